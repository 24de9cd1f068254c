/*
 * Lets the sale work on lists it shares with other windows through the data module, together with
 * their current rows. The list getters other than membersAsTheyStand open a closed list, while the
 * current-key readers treat a closed list as having no row. The pass-type list can be narrowed for
 * a sale and has to be restored afterwards, since its SQL is shared too.
 */
#include "frontdesk/passes/PassSaleData.h"

#include "core/CourseLists.h"
#include "core/MemberLists.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "database/Query.h"
#include "frontdesk/passes/CouponData.h"
#include "frontdesk/passes/SoldPassData.h"

namespace kelvora {
namespace {

const QString kPassTypes = QStringLiteral("Berletek");
// Unlike the narrowed query in offerPassTypesOfMainGroup, this one includes day tickets and every
// main group.
const QString kAllActiveTypes = QStringLiteral("select * from BERLETEK where aktiv='T' order by megnev");

}  // namespace

PassSaleData::PassSaleData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& PassSaleData::opened(const QString& name) { return db::opened(dm_, name); }

db::Dataset& PassSaleData::members() { return db::opened(MemberLists(dm_).members()); }
db::Dataset& PassSaleData::membersAsTheyStand() { return MemberLists(dm_).members(); }
db::Dataset& PassSaleData::memberGroups() { return db::opened(MemberLists(dm_).memberGroups()); }
db::Dataset& PassSaleData::rates() { return opened(QStringLiteral("Kamat")); }
db::Dataset& PassSaleData::passTypes() { return opened(kPassTypes); }
db::Dataset& PassSaleData::course() { return db::opened(CourseLists(dm_).courses()); }
db::Dataset& PassSaleData::courseMembers() { return db::opened(CourseLists(dm_).enrolments()); }

std::optional<QVariant> PassSaleData::currentKey(const QString& name) const {
    return currentKey(dm_.findDataset(name));
}

// A null pointer counts as no row. An optional that holds a null value is a different answer:
// there is a current row, but its AZON is null.
std::optional<QVariant> PassSaleData::currentKey(const db::Dataset* list) {
    if (!list || !list->isOpen() || list->currentIndex() < 0) return std::nullopt;
    return list->field(QStringLiteral("AZON"));
}

std::optional<QVariant> PassSaleData::currentMemberKey() const { return currentKey(MemberLists(dm_).findMembers()); }
std::optional<QVariant> PassSaleData::currentGroupKey() const {
    return currentKey(MemberLists(dm_).findMemberGroups());
}
std::optional<QVariant> PassSaleData::currentRateKey() const { return currentKey(QStringLiteral("Kamat")); }
std::optional<QVariant> PassSaleData::currentPassTypeKey() const { return currentKey(kPassTypes); }

// A result of 0 does not tell a missing row from a type whose price is 0.
db::Decimal PassSaleData::currentBasePrice() const {
    const db::Dataset* b = dm_.findDataset(kPassTypes);
    return b && b->isOpen() && b->currentIndex() >= 0 ? AmountOf(b->field(QStringLiteral("AR"))) : db::Decimal();
}

// The key is read before close, while the current row can still be asked for. The new SQL may
// leave that type out, for example a day ticket once the list is narrowed, and then locate has
// nothing to match. A list that was closed or empty has no key to look for.
void PassSaleData::reopenPassTypes(const QString& sql) {
    db::Dataset& b = dm_.dataset(kPassTypes);
    const QVariant current = b.isOpen() && b.currentIndex() >= 0 ? b.field(QStringLiteral("AZON")) : QVariant();
    b.close();
    b.setSql(sql);
    b.open();
    b.fetchAll();
    if (current.isValid()) b.locate(QStringLiteral("AZON"), current);
}

void PassSaleData::offerPassTypesOfMainGroup(int mainGroup) {
    // The group is an int written straight into the text, because reopenPassTypes takes finished
    // SQL and sets no parameters.
    reopenPassTypes(
        QStringLiteral(
            "select * from BERLETEK where napijegy='F' and aktiv='T' and berletfocsopazon=%1 order by megnev")
            .arg(mainGroup));
}

void PassSaleData::restoreActivePassTypes() { reopenPassTypes(kAllActiveTypes); }

QVariant PassSaleData::firstCourseDay(const QVariant& course) {
    db::Query first(dm_.connection(), QStringLiteral("Query1"));
    first.setSql(QStringLiteral("select min(datumtol) from tanfolyamidopont where tanfolyamazon=:tazon"));
    first.setParam(QStringLiteral("tazon"), course);
    first.open();
    // min without grouping returns one row even for a course without appointments, so the null
    // then comes from the field itself and not from the eof branch.
    return first.eof() ? QVariant() : first.field(0);
}

std::optional<QString> PassSaleData::couponOfPassType(int passType) {
    db::Query coupon(dm_.connection(), QStringLiteral("Query1"));
    coupon.setSql(
        QStringLiteral("Select kuponszam,napszam,eladastol from Dijszabas where Berletekazon=:Berletekazon "
                       "and Dijszabascsopazon=6 and Aktiv='T'"));
    coupon.setParam(QStringLiteral("Berletekazon"), passType);
    coupon.open();
    // No rule gives nullopt, while a rule with a null kuponszam gives an empty string, so the
    // caller can tell the two apart.
    if (coupon.eof()) return std::nullopt;
    return coupon.field(0).toString();
}

int PassSaleData::membersOfGroup(const QVariant& group) {
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select count(azon) from tagokcsoptagsag where tagokcsopazon=:tcsazon"));
    q.setParam(QStringLiteral("tcsazon"), group);
    q.open();
    // count returns a row with 0 for a group without members; the eof branch only covers a result
    // with no row.
    return q.eof() ? 0 : q.field(0).toInt();
}

void PassSaleData::couponsChanged() { CouponData(dm_).couponsChanged(); }
void PassSaleData::stockChanged() { SoldPassData(dm_).stockChanged(); }
void PassSaleData::creditsChanged() { SoldPassData(dm_).creditsChanged(); }

}  // namespace kelvora
