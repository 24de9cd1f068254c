#pragma once
// The day ticket's rules without a database: the price of a length, the texts of the price
// field, whether the type may be sold here and now, the payer line of the remark, the
// mobile layout and the purchase mode written with the sale.
#include "core/EntryRules.h"
#include "core/PaymentMode.h"
#include "core/ProcedureModes.h"
#include "database/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kelvora {

// To a whole number, halves to the even number (200.5 -> 200, 201.5 -> 202).
db::Decimal RoundHalfEven(const db::Decimal& v);
// The whole forints of an amount, the fraction cut off (814.5 -> 814).
db::Decimal WholePart(const db::Decimal& v);
// List price of length entry `index` (0 = one unit): AR, or AR + ARk rounded half to even.
db::Decimal DayTicketListPrice(const db::Decimal& price, const std::array<db::Decimal, 10>& extras, int index);
// The extra charge of length entry `index` (0 for the first entry).
db::Decimal DayTicketExtraCharge(const std::array<db::Decimal, 10>& extras, int index);
// A price as the price field shows it: plain, no thousands separator, decimals only when
// there are some, with a decimal comma ("814,5").
QString PriceText(const db::Decimal& v);

// "Tagsági: Név(EAN)", "Hitel: …", "Egyéb: …", empty for cash and transfer.
QString PayerLine(PaymentMode mode, const QString& name, const QString& code);

// Purchase mode (VASMODAZON): 2 free, 10 coupon, 4 price differs from the list price, else 1.
int DayTicketPurchaseMode(bool free, bool couponAccepted, const db::Decimal& price, const db::Decimal& listPrice);

// The mobile field when left: "06" and separators dropped, laid out as (AB)CDE-FG-HI.
QString FormatMobile(const QString& text);
// The key field: the first "+" goes with as many characters as its position, then the first "-".
QString StripKeySigns(const QString& text);

// A date-time as the refusals show it ("2026.12.13. 9:05:00").
QString DayTicketDateTimeText(const QDateTime& at);

// What the opening's entry rules weigh (read before, so the rules stay pure).
struct DayTicketRuleFacts {
    int tab = 0;
    QDateTime now;
    QDate validDate;
    std::optional<QString> classPermission;  // MEHET on tabs 1, 5, 6
    QString backdating;                      // VISSZABELEPTETHET as stored
    std::optional<QDateTime> soldAt;         // the ticket number among the sold or deleted tickets
    QList<int> mainGroups;                   // FOCSOPORTSZAM of the type's main groups
    bool courseType = false;                 // TANFOLYAM = 'T'
    bool ownColour = false;                  // EGYENISZIN = 'T'
    int colour = 0;                          // SZIN
    int passGroupColour = 0;
    QList<EntryWindow> windows;  // BERLETBELEPHET rows in their order
    bool unitOnly = false;
    int typeUnit = 0;
    int currentUnit = 0;
};

struct DayTicketVerdict {
    bool allowed = true;
    QStringList notices;
    std::optional<int> colour;
    bool startCouponTimer = false;  // a refusal re-renders the price through the coupon check
    bool alreadySold = false;
};

// Whether a main group number belongs on the tab (6: the course type fits).
bool DayTicketFitsTab(int tab, const QList<int>& mainGroups, bool courseType);
// The rules that follow the window part of CheckTicketRules, in their order.
DayTicketVerdict CheckDayTicketRules(const DayTicketRuleFacts& f);

}  // namespace kelvora
