// What the member editor lists and reads on a real database: the active and the inactive
// member list by name without the placeholders, the extra codes by their state, the members
// carrying a code or a name, the seller's default credit limit and a photo removed.
#include "database/ActionGuard.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "frontdesk/members/MemberEditorData.h"
#include "frontdesk/members/PhotoStaging.h"
#include "tests/core/FrontDeskFixture.h"

using namespace kelvora;

namespace {

// Checks the member editor's SQL statements and lookup functions against rows written to a real
// test database. Each test inserts its own members and keeps the returned keys where it has to
// recognise the rows again. The list tests run a statement through keys() and compare the key
// order, while the others call the function under test and compare its return value or the stored
// column. Rows the database already holds stay in place, so expectations are limited to the test's
// own keys, codes and names.
class MemberEditorDataTest : public ProcedureTest {
protected:
    int member(const QString& name, const char* active, const QString& code = {}) {
        return insert("TAGOK", {{"NEV", name}, {"AKTIV", active}, {"ALKAZON", 1}, {"EAN", code}});
    }
    // The keys a list statement gives, in its order; `params` fills its parameters.
    QList<int> keys(const QString& sql, const testsupport::Row& params = {}) {
        db::Query q(db());
        q.setSql(sql);
        // Parameters have to be set before open() runs the statement; an empty map leaves this
        // loop without effect.
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.setParam(it.key(), it.value());
        QList<int> out;
        for (q.open(); !q.eof(); q.next()) out << q.field(QStringLiteral("AZON")).toInt();
        return out;
    }
};

TEST_F(MemberEditorDataTest, TheMemberListsHoldActiveOrInactiveMembersByNameWithoutThePlaceholders) {
    const int nagy = member("Nagy Zoltán", "T");
    const int bak = member("Bak Béla", "T");
    const int kiss = member("Kiss Rita", "F");
    const int kovacs = member("Kovács Anna", "T");
    const int lakatos = member("Lakatos Lili", "F");
    const struct {
        const char* name;
        bool inactive;
        // Insertion order was Nagy, Bak, Kovács, so a list sorted by key would fail the active
        // case.
        QList<int> listed;
    } cases[] = {{"active", false, {bak, kovacs, nagy}}, {"inactive", true, {kiss, lakatos}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> listed = keys(MemberListSql(c.inactive));
        // This covers the rows the test did not insert as well: the placeholders hold keys 1 and 2
        // and must be missing from both lists.
        for (int key : listed) EXPECT_GT(key, 2);
        // Keeping only the test's own keys preserves their relative order, so the name order is
        // still checked when other members are listed between them.
        QList<int> ours;
        for (int key : listed)
            if (QList<int>{nagy, bak, kiss, kovacs, lakatos}.contains(key)) ours << key;
        EXPECT_EQ(ours, c.listed);
    }
}

TEST_F(MemberEditorDataTest, ExtraCodesAreListedByTheirState) {
    const int anna = member("Kovács Anna", "T");
    const int on = insert("TAGOKEANOK", {{"TAGOKAZON", anna}, {"EAN", "2000000001"}, {"AKTIV", "T"}});
    const int off = insert("TAGOKEANOK", {{"TAGOKAZON", anna}, {"EAN", "2000000002"}, {"AKTIV", "F"}});
    EXPECT_EQ(keys(ExtraCodeListSql(false), {{"azon", anna}}), QList<int>{on});
    EXPECT_EQ(keys(ExtraCodeListSql(true), {{"azon", anna}}), QList<int>{off});
}

TEST_F(MemberEditorDataTest, CodesAndNamesAreCountedAndTheSellersLimitRead) {
    member("Kovács Anna", "T", "1000000001");
    // The second holder of the code is inactive, so the count of 2 below shows that inactive
    // members count too.
    member("Kovács Anna", "F", "1000000001");
    member("Nagy Béla", "T", "1000000002");
    EXPECT_EQ(MembersWithCode(db(), "1000000001"), 2);
    EXPECT_EQ(MembersWithCode(db(), "1000000002"), 1);
    EXPECT_EQ(MembersNamed(db(), "Kovács Anna"), 2);
    EXPECT_EQ(MembersNamed(db(), "Senki Sándor"), 0);
    const int seller = value("select min(AZON) from ELADO").toInt();
    exec("update ELADO set HITELKERET = 15000 where AZON = :A", {{"A", seller}});
    // Rescaling to 0 decimals makes the text comparison independent of the scale the column is
    // stored with.
    EXPECT_EQ(SellerCreditLimit(db(), seller).value<db::Decimal>().rescaled(0).toString(), "15000");
    // No seller has the key -1, and the result is then a null value, not a limit of zero.
    EXPECT_TRUE(SellerCreditLimit(db(), -1).isNull());
}

TEST_F(MemberEditorDataTest, ARemovedPhotoLeavesTheOtherMembersPhotos) {
    const int anna = member("Kovács Anna", "T");
    const int bela = member("Nagy Béla", "T");
    for (int m : {anna, bela})
        exec("update TAGOK set KEP = :K where AZON = :A", {{"K", QByteArray("picture")}, {"A", m}});
    {
        db::ActionGuard guard(db());
        PhotoStaging(db(), {1, 0, 0}).clearMemberPhoto(anna);
        guard.commit();
    }
    EXPECT_TRUE(value("select KEP from TAGOK where AZON = :A", {{"A", anna}}).isNull());
    // Both members got the same bytes, so an update that missed its key condition would show up
    // here.
    EXPECT_EQ(value("select KEP from TAGOK where AZON = :A", {{"A", bela}}).toByteArray(), QByteArray("picture"));
}

}  // namespace
