// The front desk's own data rules: lookup grids that commit as they post, and the course
// member's e-mail address copied to the member.
#include "frontdesk/app/KelvoraDataRules.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include "club_source_root.h"

namespace {

// Checks the rules that kelvora::DataRules() adds to a data module, working on datasets directly
// with no window. Each test edits and posts through the module, then reads the table with
// committedValue, which shows only what has been committed. That difference is what the first test
// measures, while the e-mail cases commit first and then look at the member's row. Test data must
// therefore be committed before a baseline is read.
class DataRulesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        catalogue = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    }
    // Built on request rather than in SetUp, so a test can first prepare and commit its rows.
    std::unique_ptr<db::DataModule> frontDesk() {
        return std::make_unique<db::DataModule>(db(), "Kelvora", catalogue, kelvora::DataRules());
    }
    db::Catalogue catalogue;
};

TEST_F(DataRulesTest, LookupGridsCommitRightAfterAPost) {
    auto module = frontDesk();
    db::DataModule& dm = *module;
    db::Dataset& fizmod = dm.dataset("Fizmod");
    fizmod.open();
    ASSERT_TRUE(fizmod.locate("AZON", 1));
    fizmod.edit();
    fizmod.setField("MEGNEV", "Készpénz (pénztár)");
    fizmod.post();  // no commit by the caller
    EXPECT_EQ(committedValue("select MEGNEV from FIZMOD where AZON = 1").toString(), "Készpénz (pénztár)");

    // Any other dataset waits for its caller's commit.
    db::Dataset& vasmod = dm.dataset("Vasmod");
    vasmod.open();
    const QString before = committedValue("select MEGNEV from VASMOD where AZON = 1").toString();
    vasmod.locate("AZON", 1);
    vasmod.edit();
    vasmod.setField("MEGNEV", "Változott");
    // Posted but not committed, so the committed name must still equal the one read before the
    // edit.
    vasmod.post();
    EXPECT_EQ(committedValue("select MEGNEV from VASMOD where AZON = 1").toString(), before);
}

struct EmailCase {
    const char* label;
    int member;
    const char* memberEmail;  // null: no address
    const char* courseEmail;
    bool memberActive;
    // Null expects a NULL column, which is a different case from the empty string.
    const char* expected;  // the member's address afterwards
    // Tells whether the member's row was updated at all, which the address alone cannot show when
    // the same value is written again.
    bool written;
};

class CourseEmailSync : public DataRulesTest, public ::testing::WithParamInterface<EmailCase> {};

TEST_P(CourseEmailSync, MemberAddressFollowsTheCourseMember) {
    const EmailCase& c = GetParam();
    exec("update ALK set AKTIV = 'T' where AZON = 1");
    // Matching on AZON sets up the member whether or not the row already exists. A missing address
    // goes in as an unquoted null, not as the text 'null'.
    exec(QStringLiteral(
             "update or insert into TAGOK (AZON, NEV, EMAIL, AKTIV, ALKAZON) values (%1, 'Kiss Anna', %2, '%3', 1) "
             "matching (AZON)")
             .arg(c.member)
             .arg(c.memberEmail ? QStringLiteral("'%1'").arg(c.memberEmail) : QStringLiteral("null"))
             .arg(c.memberActive ? "T" : "F"));
    exec("insert into TANFOLYAM (AZON, MEGNEV, AKTIV, EGYSEGAZON) values (500, 'Jóga', 'T', 1)");
    // The enrolment starts with an address that no case uses, so the post below changes the field
    // in every case, even where the new address equals the member's.
    exec(QStringLiteral("insert into TANFOLYAMTAGOK (AZON, TANFOLYAMAZON, TAGOKAZON, EMAIL, ALKAZON, DATUM) "
                        "values (700, 500, %1, 'regi@example.hu', 1, current_timestamp)")
             .arg(c.member));
    db().commitRetaining();
    // Firebird gives a row a new record version when a transaction updates it, even with identical
    // values, so comparing versions reveals a needless write.
    const QVariant versionBefore =
        committedValue(QStringLiteral("select rdb$record_version from TAGOK where AZON = %1").arg(c.member));

    auto module = frontDesk();
    db::DataModule& dm = *module;
    dm.dataset("Tagok").open();
    dm.dataset("Egyseg").open();
    ASSERT_TRUE(dm.dataset("Egyseg").locate("AZON", 1));
    db::Dataset& tanfolyam = dm.dataset("Tanfolyam");
    tanfolyam.open();
    // The course is located before its members are opened. No locate follows on the members, so
    // the edit falls on the row that is current after opening.
    ASSERT_TRUE(tanfolyam.locate("AZON", 500));
    db::Dataset& members = dm.dataset("Tanfolyamtagok");
    members.open();
    ASSERT_FALSE(members.isEmpty());
    members.edit();
    members.setField("EMAIL", QString::fromUtf8(c.courseEmail));
    members.post();
    // Tanfolyamtagok is committed by the caller here, and committedValue could not see the result
    // without it.
    dm.commitRetaining();

    const QVariant email = committedValue(QStringLiteral("select EMAIL from TAGOK where AZON = %1").arg(c.member));
    if (c.expected)
        EXPECT_EQ(email.toString(), QString::fromUtf8(c.expected));
    else
        EXPECT_TRUE(email.isNull());
    const QVariant versionAfter =
        committedValue(QStringLiteral("select rdb$record_version from TAGOK where AZON = %1").arg(c.member));
    // In same_address_untouched the versions must match, giving false against written = false; in
    // new_address_copied they must differ.
    EXPECT_EQ(versionAfter != versionBefore, c.written);
}

// Four cases use active member 10, where any difference is copied, including an emptied address or
// a changed capital letter. The last two expect no write: member 10 made inactive, and member 2,
// which stays without an address although it is active.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseEmailSync,
    ::testing::Values(
        EmailCase{"same_address_untouched", 10, "anna@example.hu", "anna@example.hu", true, "anna@example.hu", false},
        EmailCase{"new_address_copied", 10, "anna@example.hu", "uj@example.hu", true, "uj@example.hu", true},
        EmailCase{"empty_address_copied", 10, "anna@example.hu", "", true, "", true},
        EmailCase{"letter_case_counts", 10, "anna@example.hu", "Anna@example.hu", true, "Anna@example.hu", true},
        EmailCase{"inactive_member_untouched", 10, "anna@example.hu", "uj@example.hu", false, "anna@example.hu", false},
        EmailCase{"pseudo_member_untouched", 2, nullptr, "uj@example.hu", true, nullptr, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
