#pragma once
// The point-of-sale receipt or order sheet (72 mm roll) of one receipt head and its lines:
// printed by the payment dialog when a sale lands, and reprinted by the point-of-sale screen.
#include "report/PreparedReport.h"
#include "shared/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace kelvora {

struct SaleReceiptData {
    int receipt = 0;             // RENDJEGY.AZON (an archived receipt too)
    QString title;               // Memo30
    bool customerBlock = false;  // the order's buyer, address, deadline and texts
    bool deadline = false;       // "Határidö :" with the deadline
    QString weekday;             // Memo32
    QString payLabel = QStringLiteral("Fizetendö összesen :");
    bool payModeName = true;  // the payment mode's name in the header
    // The amounts printed; unset: the head's OSSZEG and OSSZESEN.
    std::optional<QString> payable, total;
    std::array<QString, 4> vat;  // Memo51 … Memo54
    // A pre-order's production posts: the count (Memo11), the post's name (Memo42) with the
    // frame around them, and the post whose lines alone are listed (null: all).
    bool postMarks = false;
    QString postCount;
    QString postName;
    QVariant post;
    QString operatorName;  // Memo16
    int sellerId = 0;      // 0: the first active seller
};

// The deposit receipt of a pre-order: its deposit payments and their total.
struct DepositReceiptData {
    int order = 0;
    QString amount;   // Memo21, also behind "18% : " in Memo34
    QString weekday;  // Memo32
    QString operatorName;
    int sellerId = 0;
};

// The lines of the roll receipt's template: a product bold in 12 points, its options regular in 10.
void StyleSaleLines(report::Report& report);

// "Vasárnap" … "Szombat" of a day.
QString HungarianWeekday(const QDate& day);

class SaleReceipt {
public:
    static report::PreparedReport prepare(db::Connection& connection, const SaleReceiptData& data,
                                          const QDateTime& now = Clock::system().now());
    static report::PreparedReport prepareDeposit(db::Connection& connection, const DepositReceiptData& data,
                                                 const QDateTime& now = Clock::system().now());
};

}  // namespace kelvora
