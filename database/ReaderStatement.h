#pragma once
// The reader of saved queries may not read the operators' table, which holds their code
// hashes and personal data, nor the members' table, which holds their web passwords; it
// reads the views ALK_NYILVANOS and TAGOK_NYILVANOS instead. A saved statement that names
// ALK or TAGOK ("select * from TAGOK", "join ALK A on ...") is run with the view in its
// place, so the names and the other columns still come out and the secrets cannot.
#include <QString>

namespace db {

inline const QString kOperatorTable = QStringLiteral("ALK");
inline const QString kPublicOperatorView = QStringLiteral("ALK_NYILVANOS");
inline const QString kMemberTable = QStringLiteral("TAGOK");
inline const QString kPublicMemberView = QStringLiteral("TAGOK_NYILVANOS");

// `sql` with every name ALK or TAGOK (plain or quoted; not a column after a dot, a parameter,
// nor inside a string literal or a comment) replaced by its view; everything else as it stands.
QString ReaderStatement(const QString& sql);

}  // namespace db
