#pragma once
// The health history sheet (A4): the seller's logo and page background, the member's data and
// photo, his history entries newest first, the print time and the operator's signature line.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace kelvora {

struct HealthSheetData {
    QVariantMap member;          // the TAGOK row
    QList<QVariantMap> entries;  // TAGOKPACIENS rows, newest first
    QImage logo;                 // the seller's TESILOGOKEP
    QImage background;           // the seller's TESIHATLAPKEP; null: none
    QString operatorName;        // Memo2
};

// What the sheet of `member` prints, with the seller row the program prints with.
HealthSheetData ReadHealthSheet(db::Connection& connection, int member, const QVariantMap& seller,
                                const QString& operatorName);

report::PreparedReport PrepareHealthSheet(const HealthSheetData& data, const QDateTime& now,
                                          QStringList* warnings = nullptr);

}  // namespace kelvora
