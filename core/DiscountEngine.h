#pragma once
// The discount engine: the price of one sale line (a pass, a day ticket or a product) for
// the current member from the pricing rules of DIJSZABAS in force at this moment, before
// the operator's own discount. The rules are fetched apart from the arithmetic, so the
// arithmetic is a pure function of rule rows, occasions, base price, flags and clock.
//
// Groups: 1 time of day on a pass type (summed), 2 holders of a pass type (highest),
// 3 the member (highest; moves the rate list), 4 the member's turnover (summed),
// 5 fixed amount for holders of a pass type (highest), 7 the member on a pass type (highest).
#include "database/Decimal.h"
#include "shared/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace kelvora {

enum class SaleKind { PassOrDayTicket = 1, Product = 2 };

// The six group flags of ComputeDiscountRate, in the callers' order 1, 2, 3, 4, 5, 7.
struct RuleGroups {
    bool g1 = false, g2 = false, g3 = false, g4 = false, g5 = false, g7 = false;
    static RuleGroups all() { return {true, true, true, true, true, true}; }
    static RuleGroups timeOfDayOnly() { return {true, false, false, false, false, false}; }
    static RuleGroups memberOnly() { return {false, false, true, false, false, false}; }
};

// The current rows the engine prices for: pass type (Berletek), member (Tagok), class type
// (Edzestipus) and the main window's active tab.
struct SaleContext {
    int passTypeId = 0;
    int passTypeOccasions = 0;  // BERLETEK.ALKALOM
    int passMainGroup = 1;      // BERLETEK.BERLETFOCSOPAZON: 1 regular, else course
    int memberId = 0;
    int classTypeId = 0;
    int activeTab = 0;
};

// One rule row with the rate of the sale's kind already joined from KAMAT.
struct PricingRule {
    int id = 0;
    int group = 0;
    int rateId = 0;     // KAMAT.AZON of the kind's rate
    double rate = 0.0;  // its ERTEK (0.1 is ten per cent)
    bool hasRate = false;
    QTime from, to;  // group 1
    int dayId = 0;   // group 1: weekday 1 (Sunday) … 7, or a special day of NAPOK
    int passTypeId = 0;
    int memberId = 0;
    int days = 0;  // group 4: NAPSZAM
    db::Decimal turnoverFrom, turnoverTo;
    bool fromSale = false;                                   // ELADASTOL = 'T'
    bool regular = false;                                    // ALLANDO = 'T'
    bool course = false;                                     // TANFOLYAMI = 'T'
    db::Decimal passAmount, dayTicketAmount, productAmount;  // group 5
};

// A pass the member bought (BTORZS with TAGOKAZON = the member).
struct MemberPass {
    int passTypeId = 0;
    QDate validFrom, validTo;  // ERVDATUM, ERVDATUMIG
};

// Everything the arithmetic reads.
struct PricingFacts {
    QDateTime now;                   // the database's date and time (group 1 time of day, group 2 validity)
    int weekday = 0;                 // 1 Sunday … 7 Saturday
    int specialDayId = 0;            // today's active special day in NAPOK, 0 when none
    std::vector<PricingRule> rules;  // active rules of the requested groups, in database order
    std::vector<MemberPass> memberPasses;
    std::map<int, db::Decimal> turnoverByDays;  // group 4: the member's turnover over NAPSZAM days
    db::Decimal surcharge;                      // class surcharges of the pass type (tabs 1, 5, 6)
};

struct PricingRequest {
    SaleKind kind = SaleKind::PassOrDayTicket;
    int occasions = 0;
    db::Decimal basePrice;
    RuleGroups groups;
    bool dayTicket = false;
    SaleContext context;
};

struct PricingResult {
    db::Decimal price;                // not rounded; never below 0
    double rate = 0.0;                // the combined rate, within [0, 1]
    db::Decimal fixedDiscount;        // group 5
    db::Decimal surcharge;            // added to day tickets only
    std::optional<int> memberRateId;  // group 3: the rate the rate list (Kamat) moves to
};

// The arithmetic alone.
PricingResult PriceSaleLine(const PricingRequest& request, const PricingFacts& facts);

// Tab indexes whose day tickets carry the class surcharge: aerobic, swimming, courses.
bool TabCarriesSurcharge(int tab);

// Fetches the facts for a request (the rules of the member, the pass type and its holders,
// the turnover, the surcharge, the database's time) and prices the line.
class DiscountEngine {
public:
    // Without a clock the database's own date and time count; a test clock replaces both.
    explicit DiscountEngine(db::Connection& connection, const Clock* clock = nullptr);
    ~DiscountEngine();

    // The shared operation. Returns the price; the group-3 rate goes to onRateListMove.
    db::Decimal ComputeDiscountRate(SaleKind kind, int occasions, const db::Decimal& basePrice, RuleGroups groups,
                                    bool dayTicket, const SaleContext& context);
    // The callers rely on the rate list (Kamat) standing on the member's group-3 rate afterwards.
    std::function<void(int rateId)> onRateListMove;

    PricingFacts fetchFacts(const PricingRequest& request);
    const PricingResult& lastResult() const { return last_; }

private:
    struct Statements;
    db::Connection& conn_;
    const Clock* clock_;
    std::unique_ptr<Statements> s_;
    PricingResult last_;
};

// A discount rate as a receipt head stores and a window shows it: "-10%" for a rate off the
// price, "0%" for none (a minus before nothing reads as a surcharge's opposite).
inline QString DiscountPercentText(const QString& rate) {
    QString bare = rate.trimmed();
    if (bare.startsWith(u'-')) bare.remove(0, 1);
    QString number = bare;
    number.remove(u'%');
    bool isNumber = false;
    const double value = number.trimmed().replace(u',', u'.').toDouble(&isNumber);
    if (bare.isEmpty() || (isNumber && value == 0)) return QStringLiteral("0%");
    return QStringLiteral("-") + bare;
}

}  // namespace kelvora
