#pragma once
// Helpers of the report tests: PDF text through pdftotext, small item models as sources.
#include "report/PreparedReport.h"

#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <memory>

namespace reporttest {

// The report written as PDF and read back by pdftotext (layout kept, pages split by form feeds).
QString pdfText(const report::PreparedReport& prepared);

// "pdfinfo" page size of the first page in millimetres.
QSizeF pdfPageSizeMm(const report::PreparedReport& prepared);

// A seller's logo as the database keeps it: PNG bytes.
QByteArray logoPng();

// A model with the given header titles and rows of cell values.
std::unique_ptr<QStandardItemModel> makeModel(const QStringList& fields, const QList<QVariantList>& rows);

// Runs of blanks made one, ligatures ("ﬁ") split into their letters.
QString squeeze(const QString& text);
// All whitespace removed, ligatures split: for contents whose column gaps do not matter.
QString compact(const QString& text);

}  // namespace reporttest
