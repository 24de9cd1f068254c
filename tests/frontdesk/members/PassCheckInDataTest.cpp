// Who a scanned code is, and which of his passes each tab lists, on a real database.
#include "frontdesk/members/PassCheckInData.h"
#include "tests/frontdesk/members/CheckInFixture.h"
#include "tests/support/DeskThread.h"

using namespace kelvora;
using namespace checkintest;

namespace {

struct CodeCase : NamedCase {
    const char* code;
    const char* who;  // member's name, "" when none
    Identification::Kind kind;
    bool byExtraCode;
};

// The seeded codes compete: the same text is one member's own code and another's student card
// number, so a case passes when identify() prefers the right source for that length.
class IdentificationOrder : public CheckInTest, public ::testing::WithParamInterface<CodeCase> {
protected:
    void SetUp() override {
        CheckInTest::SetUp();
        // 12345 is Anna's own code and also Béla's student card number; five characters must give
        // Anna. Her card number, D-1, has another length and is matched as a card.
        member(QStringLiteral("Kártyás Anna"), QStringLiteral("12345"), {{"DIAKIGSZAM", "D-1"}});
        member(QStringLiteral("Diák Béla"), QStringLiteral("90001"), {{"DIAKIGSZAM", "12345"}});
        // The same clash at six characters goes the other way: 123456 is stored as Csaba's code,
        // yet the scan must give Dóra, who has it as her student card.
        member(QStringLiteral("Hatos Csaba"), QStringLiteral("123456"));
        member(QStringLiteral("Diák Dóra"), QStringLiteral("90002"), {{"DIAKIGSZAM", "123456"}});
        member(QStringLiteral("Betűs Éva"), QStringLiteral("ABCD"));
        member(QStringLiteral("Kilépett Ferenc"), QStringLiteral("77777"), {{"AKTIV", "F"}});
        const int extra = member(QStringLiteral("Extrás Gábor"), QStringLiteral("90003"));
        // X12 is active and so is its owner, so it identifies him. LOST1 has the same owner, but
        // AKTIV is F on the code's own row, which makes it unknown.
        insert(QStringLiteral("TAGOKEANOK"), {{"TAGOKAZON", extra}, {"EAN", "X12"}, {"NEV", "Karóra"}, {"AKTIV", "T"}});
        insert(QStringLiteral("TAGOKEANOK"),
               {{"TAGOKAZON", extra}, {"EAN", "LOST1"}, {"NEV", "Elveszett"}, {"AKTIV", "F"}});
        // The opposite of LOST1: the extra code is active but its owner is not. The result is
        // InactiveMember, whereas an inactive member's own code, 77777, gives plain Unknown.
        const int gone = member(QStringLiteral("Passzív Hanna"), QStringLiteral("90004"), {{"AKTIV", "F"}});
        insert(QStringLiteral("TAGOKEANOK"), {{"TAGOKAZON", gone}, {"EAN", "X99"}, {"NEV", "Karkötő"}, {"AKTIV", "T"}});
        member(QStringLiteral("Hosszú Hédi"), QStringLiteral("90005"), {{"DIAKIGSZAM", "S2345678901234X"}});
    }
};

TEST_P(IdentificationOrder, FindsTheRightMember) {
    PassCheckInData data(db());
    const CodeCase& c = GetParam();
    const Identification id = data.identify(QString::fromUtf8(c.code));
    EXPECT_EQ(id.kind, c.kind);
    // With memberId 0 the name lookup is skipped and who stays a null QString, which compares
    // equal to the empty text of the cases without a member.
    const QString who = id.memberId ? data.member(id.memberId).name : QString();
    EXPECT_EQ(who, QString::fromUtf8(c.who));
    EXPECT_EQ(id.extraCodeId != 0, c.byExtraCode);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, IdentificationOrder,
    ::testing::Values(
        CodeCase{{"FiveCharsMemberCodeFirst"}, "12345", "Kártyás Anna", Identification::Member, false},
        CodeCase{{"SixCharsStudentCardOnly"}, "123456", "Diák Dóra", Identification::Member, false},
        CodeCase{{"LetterCaseIgnored"}, "abcd", "Betűs Éva", Identification::Member, false},
        CodeCase{{"StudentCardOfOtherLength"}, "d-1", "Kártyás Anna", Identification::Member, false},
        CodeCase{{"ActiveExtraCode"}, "x12", "Extrás Gábor", Identification::Member, true},
        CodeCase{{"LostExtraCodeIdentifiesNobody"}, "LOST1", "", Identification::Unknown, false},
        CodeCase{{"ExtraCodeOfInactiveMember"}, "X99", "", Identification::InactiveMember, false},
        CodeCase{{"InactiveMembersCode"}, "77777", "", Identification::Unknown, false},
        CodeCase{{"NobodysCode"}, "31337", "", Identification::Unknown, false},
        CodeCase{{"FifteenDigitsNobody"}, "123456789012345", "", Identification::Unknown, false},
        CodeCase{{"FifteenCharactersStudentCard"}, "s2345678901234x", "Hosszú Hédi", Identification::Member, false},
        CodeCase{{"LongerThanAnyCode"}, "123456789012345678901", "", Identification::Unknown, false},
        CodeCase{{"ControlCharacter"}, "1234\t5", "", Identification::Unknown, false}),
    CaseName());

// Passes of one member on every tab.
class PassLists : public CheckInTest {
protected:
    // Gives m valid passes in the service groups, then some that must drop out. The numbers given
    // to passType are the groups the tabs select by: 1 gym, 2 and 9 aerobic, 3 and 4 sunbed and
    // sauna, 5 squash, 7 massage, 8 swimming.
    void SetUp() override {
        CheckInTest::SetUp();
        m = member(QStringLiteral("Bérletes Béla"), QStringLiteral("55555"));
        const int other = member(QStringLiteral("Más Márta"), QStringLiteral("55556"));
        const int group = insert(QStringLiteral("TAGOKCSOP"), {{"MEGNEV", "Család"}, {"ALKAZON", 1}});
        insert(QStringLiteral("TAGOKCSOPTAGSAG"), {{"TAGOKAZON", m}, {"TAGOKCSOPAZON", group}, {"ALKAZON", 1}});
        const int gymType = passType(QStringLiteral("Konditerem havi"), {1});
        gym = pass(m, gymType);
        aerobic = pass(m, passType(QStringLiteral("Aerobic 10"), {2}));
        both = pass(m, passType(QStringLiteral("Aerobic és jóga"), {2, 9}));
        sunbed = pass(m, passType(QStringLiteral("Szoli 100 perc"), {3}));
        sauna = pass(m, passType(QStringLiteral("Szauna 5"), {4}));
        squash = pass(m, passType(QStringLiteral("Fallabda 10"), {5}));
        massage = pass(m, passType(QStringLiteral("Masszázs 5"), {7}));
        swim = pass(m, passType(QStringLiteral("Úszás 10"), {8}));
        pass(m, gymType, {{"ALKALOM", 0}});                     // used up: never listed
        pass(m, gymType, {{"ERVDATUMIG", today.addDays(-1)}});  // own, no longer valid
        pass(other, gymType);                                   // someone else's
        // Issued to member 2 and past its end date like m's own expired pass above, yet expected
        // in the lists: m reaches it through the group, and ERVDATUMIG does not drop it.
        groupPass = pass(2, gymType, {{"TAGOKCSOPAZON", group}, {"ERVDATUMIG", today.addDays(-1)}});
        // The course type is in group 1 like the gym type, so it is the TANFOLYAMAZON on the pass
        // that keeps these two off the TabFomenu list.
        const int courseType = passType(QStringLiteral("Tanfolyam"), {1});
        course7 = pass(m, courseType, {{"TANFOLYAMAZON", 7}});
        course8 = pass(m, courseType, {{"TANFOLYAMAZON", 8}});
    }

    // Keeps the ids in the order validPasses() returns them, repeats included, so the QList
    // comparisons in the tests check order and duplicates too.
    QList<int> listed(int tab, bool makeUp = false, int course = 7) {
        PassCheckInData data(db());
        QList<int> ids;
        for (const ValidPass& p : data.validPasses(tab, m, today, makeUp, course)) ids << p.passId;
        return ids;
    }

    int m = 0, gym = 0, aerobic = 0, both = 0, sunbed = 0, sauna = 0, squash = 0, massage = 0, swim = 0;
    int groupPass = 0, course7 = 0, course8 = 0;
};

TEST_F(PassLists, EachTabListsItsOwnGroups) {
    EXPECT_EQ(listed(TabFomenu), (QList<int>{gym, groupPass}));
    EXPECT_EQ(listed(TabAerobic), (QList<int>{aerobic, both, both}));  // a pass in two groups shows twice
    EXPECT_EQ(listed(TabSzoli), (QList<int>{sunbed, sauna}));
    EXPECT_EQ(listed(TabFallabda), (QList<int>{squash}));
    EXPECT_EQ(listed(TabMasszazs), (QList<int>{massage}));
    EXPECT_EQ(listed(TabUszas), (QList<int>{swim}));
}

TEST_F(PassLists, CourseTabListsTheCurrentCourseOrEveryCourseWithMakeUp) {
    // groupPass is given no TANFOLYAMAZON and still appears for either course, while m's own gym
    // pass does not appear here.
    EXPECT_EQ(listed(TabTanfolyamok, false, 7), (QList<int>{groupPass, course7}));
    EXPECT_EQ(listed(TabTanfolyamok, false, 8), (QList<int>{groupPass, course8}));
    // With makeUp on, the course argument stays at its default 7 and course8 is listed as well, so
    // the flag lifts the course filter.
    EXPECT_EQ(listed(TabTanfolyamok, true), (QList<int>{groupPass, course7, course8}));
}

TEST_F(PassLists, NoPassLinesTellCreditOrTheLastExpiredPass) {
    PassCheckInData data(db());
    // m holds a valid squash pass and still gets this line: noPassLines() does not repeat the list
    // check, so it is meant for use after validPasses() came back empty.
    EXPECT_EQ(data.noPassLines(m, TabFallabda), QStringList{QStringLiteral("Érvényes fallabda bérlete nincs !")});
    const int newcomer = member(QStringLiteral("Új Ubul"), QStringLiteral("66666"));
    EXPECT_EQ(data.noPassLines(newcomer, TabFomenu),
              (QStringList{QStringLiteral("Nincs érvényes bérlete!"), QStringLiteral("Utolsó lejárt bérlete:  ")}));
    insert(QStringLiteral("HTORZS"),
           {{"TAGOKAZON", newcomer}, {"MENNYISEG", 2}, {"OSSZEG", 750}, {"HITELRENDEZVE", "F"}, {"ALKAZON", 1}});
    EXPECT_EQ(data.noPassLines(newcomer, TabFomenu), QStringList{QStringLiteral("A tagnak 1500 Ft. tartozása van!")});
}

// The once-a-day rule counts the member's entries of the type made today; entries of earlier
// days count neither before nor after the start-up moved them to the archive.
TEST_F(PassLists, OnceADayCountsTodaysEntriesOfTheTypeOnly) {
    const int onceType = passType(QStringLiteral("Szauna napi egyszer"), {4}, {{"CSAK1X1NAP", "T"}});
    const int once = pass(m, onceType);
    const QDateTime now = at(12, 0);
    // Writes the entry row directly. BTORZSAZON is the same pass in every row, even for the other
    // member and the other type, so the zero counts below come from the member, type and date
    // filters.
    auto enter = [&](int memberId, int type, const QDateTime& when) {
        insert(QStringLiteral("BSTAT"), {{"TAGOKAZON", memberId},
                                         {"BERLETEKAZON", type},
                                         {"BTORZSAZON", once},
                                         {"ALKALOM", 1},
                                         {"REGIDOBE", when.time()},
                                         {"DATUM", when},
                                         {"KIJELENTKEZVE", "F"},
                                         {"BELEPESIVNK", "F"},
                                         {"ALKAZON", 1}});
    };
    // Finds the pass through validPasses(), then reads the count from ruleInput(). A missing pass
    // is reported as a failure and returns -1, which matches none of the expected counts.
    auto counted = [&] {
        PassCheckInData data(db());
        for (const ValidPass& p : data.validPasses(TabSzoli, m, now.date(), false, 0))
            if (p.passId == once)
                return data.ruleInput(p, data.member(m), TabSzoli, {}, now, now, 1, 1).entriesTodayOfType;
        ADD_FAILURE() << "the pass is not listed";
        return -1;
    };
    const int other = member(QStringLiteral("Más Mónika"), QStringLiteral("55557"));
    enter(m, onceType, now.addDays(-1));                                       // yesterday, not yet archived
    enter(other, onceType, now.addSecs(-3600));                                // someone else today
    enter(m, passType(QStringLiteral("Szauna 10"), {4}), now.addSecs(-3600));  // another type today
    EXPECT_EQ(counted(), 0);
    call(QStringLiteral("PROC_BSTATTOROL_BESZURAS_MIND"));
    // m has two entries by now, yesterday's and the one of the other type today. One row in
    // BSTATTOROL shows that just yesterday's was moved.
    EXPECT_EQ(count(QStringLiteral("BSTATTOROL"), QStringLiteral("TAGOKAZON = :T"), {{"T", m}}), 1);
    EXPECT_EQ(counted(), 0);
    enter(m, onceType, QDateTime(now.date(), QTime(0, 0)));  // just after midnight
    EXPECT_EQ(counted(), 1);
    call(QStringLiteral("PROC_BSTATTOROL_BESZURAS_MIND"));  // today's entry stays where the rule looks
    EXPECT_EQ(counted(), 1);
}

// The rules weigh the member's open credit: his own unsettled lines, neither his settled ones
// nor anyone else's; no line at all is no credit, not a zero one.
TEST_F(PassLists, OpenCreditSumsTheMembersUnsettledLinesOnly) {
    const int other = member(QStringLiteral("Más Mónika"), QStringLiteral("55557"));
    auto line = [&](int memberId, int quantity, int amount, const char* settled) {
        insert(QStringLiteral("HTORZS"), {{"TAGOKAZON", memberId},
                                          {"MENNYISEG", quantity},
                                          {"OSSZEG", amount},
                                          {"HITELRENDEZVE", settled},
                                          {"ALKAZON", 1}});
    };
    auto credit = [&] {
        PassCheckInData data(db());
        const QList<ValidPass> passes = data.validPasses(TabFomenu, m, today, false, 0);
        // An empty list has to be reported as a failure: otherwise a missing pass would look like
        // no open credit and satisfy the first expectation. The returns spell out the same
        // optional type because the lambda's return type is deduced.
        if (passes.isEmpty()) {
            ADD_FAILURE() << "no pass listed";
            return std::optional<double>();
        }
        const QDateTime now = at(12, 0);
        const auto open = data.ruleInput(passes.first(), data.member(m), TabFomenu, {}, now, now, 1, 1).openCredit;
        return open ? std::optional<double>(open->toDouble()) : std::nullopt;
    };
    line(other, 1, 500, "F");
    line(m, 1, 1000, "T");
    EXPECT_EQ(credit(), std::nullopt);
    line(m, 2, 750, "F");
    line(m, 1, 250, "F");
    // 2 times 750 plus 1 times 250 is 1750; the other member's 500 and the settled 1000 stay out.
    EXPECT_EQ(credit(), std::optional<double>(1750));
}

// The dialog stores a member's field while another desk's credit sale holds his row, not committed
// yet: the store waits for that sale and lands after it, and both changes stay.
class MemberFieldTwoDesks : public CheckInTest {};

TEST_F(MemberFieldTwoDesks, AFieldStoredWhileASaleHoldsTheMemberLandsAfterTheSale) {
    const struct {
        const char* field;
        std::function<void(PassCheckInData&, int member)> store;
        const char* column;
        const char* stored;
    } cases[] = {
        {"mobile", [](PassCheckInData& d, int m) { d.storeMobile(m, QStringLiteral("+36209999999")); }, "MOBIL",
         "+36209999999"},
        {"regular customer", [](PassCheckInData& d, int m) { d.storeRegularCustomer(m, true); }, "TORZSVASARLO", "T"},
        {"warning settled", [](PassCheckInData& d, int m) { d.clearWarning(m); }, "FIGYELMEZTETESVAN", "F"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The codes run 4001, 4002, 4003, so the three members differ. FIGYELMEZTETESVAN starts as
        // T, otherwise the clearWarning case would find F without having done anything.
        const int m = member(QStringLiteral("Kovács Anna"), QStringLiteral("%1").arg(4000 + ++round),
                             {{"FIGYELMEZTETESVAN", "T"}});
        auto till = connectAgain();
        testsupport::ProcedureHarness(*till).callPending(QStringLiteral("PROC_HITEL_FELVETEL"),
                                                         {{"TAGOKAZON", m}, {"OSSZEG", 100}});
        // The store runs in its own thread on its own connection, because it blocks until the till
        // commits. c is captured by reference, which holds since finish() is called within the
        // same round.
        testsupport::DeskThread desk(connectAgain(), [&c, m](db::Connection& conn) {
            PassCheckInData data(conn);
            c.store(data, m);
        });
        // The commit may come only once the store is seen waiting. Committed earlier, the sale
        // could be over before the store started, and the test would prove nothing about the wait.
        ASSERT_TRUE(desk.waitsInTheEngine());
        till->commit();
        const auto failed = desk.finish();
        EXPECT_FALSE(failed.has_value()) << failed->message().toStdString();
        db().commitRetaining();
        EXPECT_EQ(value(QStringLiteral("select %1 from TAGOK where AZON = :A").arg(QLatin1String(c.column)), {{"A", m}})
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(c.stored));
        // The sale's 100 is still there, so the store did not write back a balance read before the
        // sale committed.
        EXPECT_EQ(
            value(QStringLiteral("select cast(HITELOSSZEG as integer) from TAGOK where AZON = :A"), {{"A", m}}).toInt(),
            100);
    }
}

}  // namespace
