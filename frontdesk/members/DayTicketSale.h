#pragma once
// Sells a day ticket and lets the buyer in as one action: the card debit, the sale row with
// its payment and purchase mode (credit raised), the split-payment lines, the entry row,
// the coupon spent, the coupons it gives and the board's booking row land together or not at all. A number
// another desk took meanwhile is numbered again and the whole action retried.
#include "core/DayTicketNumbers.h"
#include "core/DayTicketRules.h"
#include "core/ProcedureModes.h"
#include "database/Decimal.h"
#include "frontdesk/members/EntryWriter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

class CouponService;
class SplitPayment;

struct DayTicketSaleRequest {
    int tab = 0;
    BoardSelection board;
    bool preBooking = false;   // "Előjegyzés": the board row only
    bool fromBooking = false;  // the booking row stands on the board already
    DayTicketType type;
    QString routedCode;  // the code the dialog was opened with
    QString name;
    QString mobile;
    QString remark;
    QString key;
    QString memberCode;  // the payer's code field
    int occasions = 1;   // length entry index + 1
    QDate validDate;
    QDate expiry;
    QTime from, until;
    PaymentMode payment = PaymentMode::Cash;
    int payerId = 0;                                 // the member whose card pays or who takes the credit
    db::Decimal price;                               // what the buyer pays, after the coupon
    db::Decimal creditRate;                          // ERTEK of the chosen rate: a credit sale is raised by it
    int rateId = 1;                                  // KAMATAZON
    int purchaseMode = procmode::purchase::kNormal;  // VASMODAZON
    std::optional<int> coupon;                       // an accepted coupon, spent with the sale
    bool free = false;
    int buyerMemberId = 0;  // NAPIJEGYTAGOKAZON, 0 none
    int splitMemberId = 0;  // whose card the split payment's card part debits
    int course = 0;
    std::optional<int> warehouse;
    std::optional<int> gate;
    std::optional<int> building;
    bool withTrainer = false;
    int instructor = 1;
    int classType = 1;
    std::optional<int> extraCode;
    int unitId = 0;
    int operatorId = 0;
    int workstation = 0;  // IBINI row: automatic coupons
};

struct DayTicketSaleResult {
    int ticketId = 0;      // BTORZS key; 0 for a pre-booking
    int entryId = 0;       // BSTATAZON
    QString number;        // the ticket number sold
    db::Decimal recorded;  // BERLETAR
    bool couponUsed = false;
    QList<int> issuedCoupons;  // coupons the sale gave, issued in its action
};

// The amount written with a sale: the price, raised for credit.
db::Decimal DayTicketRecordedPrice(PaymentMode payment, const db::Decimal& price, const db::Decimal& creditRate);

class DayTicketSale {
public:
    DayTicketSale(db::Connection& connection, CouponService& coupons, SplitPayment* split,
                  const Clock& clock = Clock::system());
    ~DayTicketSale();

    // nullopt when no number could be had (the operator was told). Throws db::DbError.
    std::optional<DayTicketSaleResult> sell(const DayTicketSaleRequest& r);

private:
    DayTicketSaleResult sellOnce(const DayTicketSaleRequest& r, const QString& number);
    void book(const DayTicketSaleRequest& r, const QString& code, int entryId, bool couponUsed);

    db::Connection& conn_;
    CouponService& coupons_;
    SplitPayment* split_;
    EntryWriter writer_;
};

// Texts of the sale.
inline const QString kDayTicketCardShort = QStringLiteral("A tag kártyáján nincs elég összeg a napijegy árára!");
inline const QString kDayTicketNumberSold =
    QStringLiteral("Ez a napijegy sorszám már el van adva, nem adható el újra!");
inline const QString kDayTicketSaleFailed =
    QStringLiteral("A napijegy eladását nem sikerült rögzíteni, semmi nem került mentésre!");
inline const QString kDayTicketSaleBusy = QStringLiteral(
    "A napijegy eladását nem sikerült rögzíteni, mert egy másik gép éppen ugyanezt a tagot vagy kártyát kezeli. "
    "Semmi nem került mentésre, kérem próbálja újra!");

// What the operator reads when a sale failed: a full disk, the database's own refusal or a desk
// holding the same member says so; only what has no words of its own gets the general sentence.
QString DayTicketSaleFailure(const db::DbError& e);

// Told after a sale whose ticket got another number than the dialog showed (another desk sold
// the shown one meanwhile); empty when the numbers agree.
QString DayTicketNumberChangedNotice(const QString& shown, const QString& sold);

}  // namespace kelvora
