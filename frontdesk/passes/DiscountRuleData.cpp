/*
 * Gives the discount rule windows their lists, current keys and database actions. The lists are
 * datasets shared through DataModule, so a change of SQL text or current row made here is seen by
 * other users of the same dataset. openForRules switches the day and pass type lists to its own
 * queries, and restoreLists must follow it to undo that. For a new rule, openForEntry comes first,
 * the user's picks move the current rows, and addRule combines those rows' keys with the typed
 * values.
 */
#include "frontdesk/passes/DiscountRuleData.h"

#include "core/ListEditing.h"
#include "core/MemberLists.h"
#include "core/ProductLists.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

const QString kRules = QStringLiteral("Dijszabas");
// Has no limit on Azon, unlike the query in restoreLists, so active day rows with a key of 8 or
// more are listed too.
const QString kAllDays = QStringLiteral("select * from NAPOK where aktiv='T'");
const QString kActiveTypes = QStringLiteral("select * from BERLETEK where aktiv='T' order by megnev");

}  // namespace

DiscountRuleData::DiscountRuleData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& DiscountRuleData::rules() { return dm_.dataset(kRules); }
db::Dataset& DiscountRuleData::ruleGroups() { return dm_.dataset(QStringLiteral("Dijszabascsop")); }
db::Dataset& DiscountRuleData::days() { return dm_.dataset(QStringLiteral("Napok")); }
db::Dataset& DiscountRuleData::passTypes() { return dm_.dataset(QStringLiteral("Berletek")); }
db::Dataset& DiscountRuleData::members() { return MemberLists(dm_).members(); }
db::Dataset& DiscountRuleData::products() { return ProductLists(dm_).products(); }

void DiscountRuleData::openForRules() {
    db::Dataset& allDays = days();
    // The text is set only when it differs, so a list that already has this query is not
    // disturbed.
    if (allDays.sql() != kAllDays) allDays.setSql(kAllDays);
    if (!allDays.isOpen()) allDays.open();
    allDays.fetchAll();
    db::Dataset& groups = ruleGroups();
    if (!groups.isOpen()) groups.open();
    groups.fetchAll();
    db::Dataset& list = rules();
    if (!list.isOpen()) list.open();
    list.fetchAll();
    db::Dataset& types = passTypes();
    // Must be saved before the next line replaces the text, because restoreLists has no other
    // source for it.
    keptTypes_ = types.sql();
    if (types.sql() != kActiveTypes) types.setSql(kActiveTypes);
    if (!types.isOpen()) types.open();
    types.fetchAll();
}

void DiscountRuleData::restoreLists() {
    db::Dataset& weekdays = days();
    weekdays.setSql(QStringLiteral("select * from NAPOK where aktiv='T' and Azon<8"));
    weekdays.open();
    // Other windows read the type list as the rules window found it.
    db::Dataset& types = passTypes();
    // An empty keptTypes_ means there is no saved text to put back, so the current query stays.
    if (!keptTypes_.isEmpty() && types.sql() != keptTypes_) types.setSql(keptTypes_);
    // Closing and reopening reads the types again even when the query text did not change.
    types.close();
    types.open();
    types.fetchAll();
}

// Rows already fetched do not show later changes in the table, so the list is reopened and read to
// its end.
void DiscountRuleData::reloadRules() {
    db::Dataset& list = rules();
    list.close();
    list.open();
    list.fetchAll();
}

bool DiscountRuleData::storeEdits() { return StorePendingEdits(dm_, {kRules}); }

bool DiscountRuleData::removeRule(const QVariant& rule) {
    return DeleteListRow(dm_, QStringLiteral("P_Dijszabas_Torles"), rule);
}

// Opens only what is closed and leaves SQL texts alone, so lists opened elsewhere keep their query
// and current row.
void DiscountRuleData::openForEntry() {
    for (db::Dataset* list :
         {&days(), &passTypes(), &dm_.dataset(QStringLiteral("Kamat")), &products(), &ruleGroups(), &members()})
        if (!list->isOpen()) list->open();
}

QVariant DiscountRuleData::currentKey(const QString& list) { return CurrentKey(dm_, list); }

// Looks the list up by name and leaves the checks to the overload below, which accepts the null
// pointer of an unknown list.
QString DiscountRuleData::currentText(const QString& list, const QString& column) {
    return currentText(dm_.findDataset(list), column);
}

// A missing or closed list, or one without a current row, gives an empty text, so names can be
// asked for before a choice is made.
QString DiscountRuleData::currentText(const db::Dataset* list, const QString& column) {
    if (!list || !list->isOpen() || list->currentIndex() < 0) return {};
    return list->field(column).toString();
}

// The key is turned into an int; an invalid key becomes 0.
int DiscountRuleData::currentGroup() { return currentKey(QStringLiteral("Dijszabascsop")).toInt(); }
QVariant DiscountRuleData::currentPassType() { return currentKey(QStringLiteral("Berletek")); }
QVariant DiscountRuleData::currentMember() { return CurrentKey(MemberLists(dm_).findMembers()); }
QVariant DiscountRuleData::currentDay() { return currentKey(QStringLiteral("Napok")); }
QVariant DiscountRuleData::currentProduct() { return CurrentKey(ProductLists(dm_).findProducts()); }
QString DiscountRuleData::currentMemberName() {
    return currentText(MemberLists(dm_).findMembers(), QStringLiteral("NEV"));
}
QString DiscountRuleData::currentPassTypeName() {
    return currentText(QStringLiteral("Berletek"), QStringLiteral("MEGNEV"));
}
QString DiscountRuleData::currentProductName() {
    return currentText(ProductLists(dm_).findProducts(), QStringLiteral("MEGNEV"));
}

// Returns true only if the code is in TAGOK and its key is also in the member list. In that case
// the list now stands on that member, and currentMember and currentMemberName follow.
bool DiscountRuleData::findMemberByCode(const QString& code) {
    db::Query q(dm_.connection(), QStringLiteral("FindMemberByCode"));
    // The code is bound as a parameter, so quotes in scanned text cannot alter the statement.
    q.setSql(QStringLiteral("select AZON from TAGOK where EAN = :EAN"));
    q.setParam(QStringLiteral("EAN"), code);
    q.open();
    const QVariant member = q.eof() ? QVariant() : q.field(0);
    q.close();
    return !member.isNull() && members().locate(QStringLiteral("AZON"), member);
}

// Maps each trimmed rate name to its key. Rows are read without an order, and for equal names the
// last one read stays.
std::map<QString, int> DiscountRuleData::ratesByName() {
    std::map<QString, int> rates;
    db::Query q(dm_.connection(), QStringLiteral("RatesByName"));
    q.setSql(QStringLiteral("select MEGNEV, AZON from KAMAT"));
    q.open();
    while (!q.eof()) {
        rates[q.field(0).toString().trimmed()] = q.field(1).toInt();
        q.next();
    }
    q.close();
    return rates;
}

// Stores the typed values from the rule together with the keys of the current list rows. The lists
// must therefore not move between the user's choice and this call.
void DiscountRuleData::addRule(const NewDiscountRule& rule) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Dijszabas_Beszuras"));
    // The procedure object is shared by name, so no value from a previous call may remain.
    p.clearParams();
    p.setParam(QStringLiteral("MEGNEV"), rule.name);
    p.setParam(QStringLiteral("MEGJEGY"), rule.note);
    // For a list without a current row the key can be empty; it is passed on without a check here.
    p.setParam(QStringLiteral("BERLETEKAZON"), currentPassType());
    p.setParam(QStringLiteral("TAGOKAZON"), currentMember());
    p.setParam(QStringLiteral("NAPOKAZON"), currentDay());
    p.setParam(QStringLiteral("KAJAAZON"), currentProduct());
    p.setParam(QStringLiteral("TOL"), rule.from);
    p.setParam(QStringLiteral("IG"), rule.to);
    p.setParam(QStringLiteral("AR"), 0);
    p.setParam(QStringLiteral("DIJSZABASCSOPAZON"), rule.group);
    p.setParam(QStringLiteral("OSSZEGTOL"), QVariant::fromValue(rule.amountFrom));
    p.setParam(QStringLiteral("OSSZEGIG"), QVariant::fromValue(rule.amountTo));
    p.setParam(QStringLiteral("DATUMTOL"), rule.day);
    p.setParam(QStringLiteral("DATUMIG"), rule.day);
    // The order is pass, day ticket, product, the same as the caller's three entries. A rate that
    // was not found arrives as an invalid QVariant.
    p.setParam(QStringLiteral("BERLETKEDVKAMATAZON"), rule.rates[0]);
    p.setParam(QStringLiteral("NAPIJEGYKEDVKAMATAZON"), rule.rates[1]);
    p.setParam(QStringLiteral("KAJAKEDVKAMATAZON"), rule.rates[2]);
    p.setParam(QStringLiteral("NAPSZAM"), rule.validDays);
    p.setParam(QStringLiteral("KUPONSZAM"), rule.coupons);
    p.setParam(QStringLiteral("ELADASTOL"), flagText(rule.fromSale));
    p.setParam(QStringLiteral("BERLETKEDVOSSZEG"), QVariant::fromValue(rule.passAmount));
    p.setParam(QStringLiteral("NAPIJEGYKEDVOSSZEG"), QVariant::fromValue(rule.dayTicketAmount));
    p.setParam(QStringLiteral("KAJAKEDVOSSZEG"), QVariant::fromValue(rule.productAmount));
    p.setParam(QStringLiteral("KUPONCSAKALKALOM"), flagText(rule.couponOnOccasionOnly));
    p.setParam(QStringLiteral("KUPONCSAKALKALOMKOR"), rule.occasion);
    p.setParam(QStringLiteral("ALKAZON"), rule.operatorKey);
    p.execute();
    // Reached only when execute has returned normally; an exception leaves the guard without a
    // commit.
    guard.commit();
}

}  // namespace kelvora
