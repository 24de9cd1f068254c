#pragma once
// The reader of saved queries may not read the operators' table, which holds their code
// hashes and personal data; it reads the view ALK_NYILVANOS instead. A saved statement
// that names ALK ("select * from ALK", "join ALK A on ...") is run with the view in its
// place, so the operators' names and units still come out and the secrets cannot.
#include <QString>

namespace db {

inline const QString kOperatorTable = QStringLiteral("ALK");
inline const QString kPublicOperatorView = QStringLiteral("ALK_NYILVANOS");

// `sql` with every name ALK (plain or quoted; not a column after a dot, a parameter, nor
// inside a string literal or a comment) replaced by the view; everything else as it stands.
QString ReaderStatement(const QString& sql);

}  // namespace db
