// Courses: a new course with its meetings laid out, its copy for a later run, moving
// its meetings, members, payments and entries, and what may not be deleted.
#include "tests/database/ProcsFacilityFixture.h"

#include <gtest/gtest.h>
#include <QTime>

using namespace facilitytest;

namespace {

// Checks the course procedures against stored rows, with helpers that build a course, add
// meetings, enrol a member and describe an entry. A test usually creates its course with
// newCourse(), changes it through one procedure, and compares meetingDays() or a few columns with
// literal values. Those literals rest on the constants inside the helpers, such as the fee of
// 24000.5, room 3, instructor 10 and the code 7000001, so changing a helper changes what several
// tests expect. Tests with two desks leave a call pending here and run the other one at desk B.
class CourseTest : public TwoDeskTest {
protected:
    int passType(int occasions) {
        return insert("BERLETEK", {{"MEGNEV", "Tanfolyam bérlet"},
                                   {"AR", 20000},
                                   {"ALKALOM", occasions},
                                   {"AKTIV", "T"},
                                   {"TANFOLYAM", "T"}});
    }
    // Lays out a course through the procedure under test. The pass type's occasions and the days
    // between meetings decide how many meetings appear; a null pass or zero days leaves just the
    // one on the first day, which many tests use to start from a single known date. The fee is
    // passed as text with a fraction so that its decimals can be checked afterwards.
    int newCourse(const QVariant& pass, const QVariant& days, const QDate& first) {
        return call("PROC_TANFOLYAM_BESZURAS", {{"MEGNEV", "Gerinctorna"}, {"MEGJEGY", "kezdő"},
                                                {"LETSZAM", 12},           {"DIJ", "24000.5"},
                                                {"KEDVDIJ", 18000},        {"BERLETEKAZON", pass},
                                                {"NAPSZAM", days},         {"DATUMTOL", first},
                                                {"IDOTOL", QTime(18, 0)},  {"IDOIG", QTime(19, 0)},
                                                {"TEREMAZON", 3},          {"OKTATOKAZON", 10},
                                                {"EDZESTIPUSAZON", 5},     {"OKTATOBER", 0},
                                                {"KAMATAZON", 1},          {"JUTALEK", "F"},
                                                {"ALAPBERLET", "T"},       {"TANFOLYAMCSOPAZON", 2},
                                                {"EGYSEGAZON", 1},         {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    }
    // Adds one meeting by hand, from 17:00 and not the 18:00 of newCourse(), with the same room
    // and instructor, so checks on those two columns cover both kinds of meeting.
    int meeting(int course, const QDate& day) {
        return call("PROC_TANFOLYAMIDOPONT_BESZURAS", {{"TANFOLYAMAZON", course},
                                                       {"DATUMTOL", day},
                                                       {"IDOTOL", QTime(17, 0)},
                                                       {"IDOIG", QTime(18, 0)},
                                                       {"TEREMAZON", 3},
                                                       {"OKTATOKAZON", 10},
                                                       {"EDZESTIPUSAZON", 5},
                                                       {"OKTATOBER", 0},
                                                       {"KAMATAZON", 1},
                                                       {"JUTALEK", "F"},
                                                       {"EGYSEGAZON", 1},
                                                       {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    }
    // Folds a course's meeting dates into one string, such as 2024-02-15,2024-02-22, so a single
    // comparison catches a missing, extra or wrongly moved meeting. The dates are sorted in the
    // inner query because the list is built from its rows. A course without meetings gives an
    // empty string.
    QString meetingDays(int course) {
        return value(
                   "select list(D, ',') from (select cast(DATUMTOL as varchar(10)) as D from TANFOLYAMIDOPONT "
                   "where TANFOLYAMAZON = :C order by DATUMTOL)",
                   {{"C", course}})
            .toString();
    }
    // The name and the code 7000001 are the same whichever member is enrolled; the sign-up cases
    // rely on that code to tell a kept one from a replaced one.
    int enrol(int course, int member) {
        return call("PROC_TANFOLYAMTAGOK_BESZURAS", {{"TANFOLYAMAZON", course},
                                                     {"TAGOKAZON", member},
                                                     {"NEV", "Tanuló Tóbiás"},
                                                     {"EAN", "7000001"},
                                                     {"KEDVEZMENYES", "F"},
                                                     {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    }
    // Only builds the inputs, so the same entry can be made and committed at once or left pending
    // at this desk. The date is fixed at 27 February 2024, the day of the first meeting in the
    // tests that use it.
    Row entryAt(int meetingKey) const {
        return {{"NEV", "Tanuló Tóbiás"},
                {"TAGOKAZON", 5},
                {"ERVDATUM", QDate(2024, 2, 27)},
                {"TANFOLYAMIDOPONTAZON", meetingKey},
                {"BSTATAZON", 700},
                {"ALKAZON", 1}};
    }
};

// ---- a new course -----------------------------------------------------------------

struct LayoutCase : NamedCase {
    int occasions;  // of the full option's pass type; 0 for none named
    // Days from one meeting to the next, not the length of the course: 4 occasions 7 days apart
    // from 15 February run to 7 March.
    int days;
    const char* meetings;
};

// Runs the course helpers once per layout, with the expected dates written out in the case and not
// computed, so the test does not repeat the procedure's arithmetic.
class CourseLayoutTest : public CourseTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CourseLayoutTest, MeetingsAreLaidOutFromTheFirstDay) {
    const LayoutCase& c = GetParam();
    // Zero occasions becomes a null pass, not a pass type with no occasions.
    const int course =
        newCourse(c.occasions ? QVariant(passType(c.occasions)) : QVariant(), c.days, QDate(2024, 2, 15));
    EXPECT_EQ(meetingDays(course), c.meetings);
    const Row t = row("select AKTIV, DIJ, LETSZAM, EGYSEGAZON from TANFOLYAM where AZON = :C", {{"C", course}});
    EXPECT_EQ(t["AKTIV"].toString(), "T");
    EXPECT_EQ(money4(t["DIJ"]), "24000.5000");
    EXPECT_EQ(t["LETSZAM"].toInt(), 12);
    // Comparing the two counts requires every meeting laid out to carry the course's room,
    // instructor, start and unit, however many the case produces.
    EXPECT_EQ(count("TANFOLYAMIDOPONT",
                    "TANFOLYAMAZON = :C and TEREMAZON = 3 and OKTATOKAZON = 10 and "
                    "IDOTOL = '18:00' and EGYSEGAZON = 1",
                    {{"C", course}}),
              count("TANFOLYAMIDOPONT", "TANFOLYAMAZON = :C", {{"C", course}}));
}

// 2024 is a leap year, so weekly steps from 15 February land on the 22nd, the 29th and then 7
// March. The last two cases lack one factor each, the gap or the pass type, and both fall back to
// the first day alone.
INSTANTIATE_TEST_SUITE_P(
    Courses, CourseLayoutTest,
    ::testing::Values(LayoutCase{{"WeeklyOverTheLeapDay"}, 4, 7, "2024-02-15,2024-02-22,2024-02-29,2024-03-07"},
                      LayoutCase{{"EveryOtherDay"}, 3, 2, "2024-02-15,2024-02-17,2024-02-19"},
                      LayoutCase{{"NoDaysApartGivesOneMeeting"}, 3, 0, "2024-02-15"},
                      LayoutCase{{"NoPassTypeGivesOneMeeting"}, 0, 7, "2024-02-15"}),
    CaseName());

// ---- clone and shift ---------------------------------------------------------------

struct DateMoveCase : NamedCase {
    // Added to each meeting's date; both the clone and the shift are run with the same cases and
    // must give the same dates.
    int days;
    const char* meetings;
};

class CourseDateMoveTest : public CourseTest, public ::testing::WithParamInterface<DateMoveCase> {
protected:
    // Makes three meetings, on 30 January and on 27 and 28 February. They sit just before month
    // ends, so small moves cross into February, onto the leap day or into March, and the uneven
    // gaps show that each date is moved by itself and not laid out anew.
    int source() {
        const int course = newCourse(QVariant(), 0, QDate(2024, 1, 30));
        meeting(course, QDate(2024, 2, 27));
        meeting(course, QDate(2024, 2, 28));
        return course;
    }
};

TEST_P(CourseDateMoveTest, CloneMovesTheCopiedMeetings) {
    const int from = source();
    // The source gets a linked pass type and a member before it is copied, because the copy must
    // take over the first and leave out the second.
    call("PROC_TANFOLYAMBERLET_BESZURAS", {{"TANFOLYAMAZON", from}, {"BERLETEKAZON", 41}, {"ALKAZON", 1}});
    enrol(from, 5);
    const int copy = call("PROC_TANFOLYAM_KLONOZAS", {{"MEGNEV", "Gerinctorna tavasz"},
                                                      {"MEGJEGY", "2. félév"},
                                                      {"NAPSZAM", GetParam().days},
                                                      {"TANFOLYAMAZON", from},
                                                      {"EGYSEGAZON", 2},
                                                      {"ALKAZON", 4}})["AZONOSITO"]
                         .toInt();
    EXPECT_EQ(meetingDays(copy), GetParam().meetings);
    // Cloning must read the source without moving it; its own dates stay as source() made them.
    EXPECT_EQ(meetingDays(from), "2024-01-30,2024-02-27,2024-02-28");
    const Row t =
        row("select MEGNEV, MEGJEGY, AKTIV, DIJ, KEDVDIJ, ALAPBERLET, TANFOLYAMCSOPAZON, EGYSEGAZON "
            "from TANFOLYAM where AZON = :C",
            {{"C", copy}});
    EXPECT_EQ(t["MEGNEV"].toString(), "Gerinctorna tavasz");
    EXPECT_EQ(t["MEGJEGY"].toString(), "2. félév");
    EXPECT_EQ(money4(t["DIJ"]), "24000.5000");
    EXPECT_EQ(money4(t["KEDVDIJ"]), "18000.0000");
    EXPECT_EQ(t["ALAPBERLET"].toString(), "T");
    EXPECT_EQ(t["TANFOLYAMCSOPAZON"].toInt(), 2);
    // The unit comes from the call, 2 here against the source's 1, while fees, group and base pass
    // flag come from the source. The same split is checked on the three meetings, which have the
    // new unit but keep instructor 10.
    EXPECT_EQ(t["EGYSEGAZON"].toInt(), 2);
    EXPECT_EQ(count("TANFOLYAMIDOPONT", "TANFOLYAMAZON = :C and EGYSEGAZON = 2 and OKTATOKAZON = 10", {{"C", copy}}),
              3);
    EXPECT_EQ(count("TANFOLYAMBERLET", "TANFOLYAMAZON = :C and BERLETEKAZON = 41", {{"C", copy}}), 1);
    EXPECT_EQ(count("TANFOLYAMTAGOK", "TANFOLYAMAZON = :C", {{"C", copy}}), 0);
}

TEST_P(CourseDateMoveTest, ShiftMovesEveryMeeting) {
    const int course = source();
    // A second course meets on 28 February, a date the shifted course also has, so a shift that
    // picked meetings by date or ignored the course would show up here.
    const int other = newCourse(QVariant(), 0, QDate(2024, 2, 28));
    call("PROC_TANFOLYAMIDOPONT_TOLAS", {{"NAPSZAM", GetParam().days}, {"TANFOLYAMAZON", course}});
    EXPECT_EQ(meetingDays(course), GetParam().meetings);
    EXPECT_EQ(meetingDays(other), "2024-02-28");
}

// With two days, 30 January becomes 1 February, 27 February the leap day and 28 February 1 March.
// The zero case must leave the dates as they were and still be accepted.
INSTANTIATE_TEST_SUITE_P(
    Courses, CourseDateMoveTest,
    ::testing::Values(DateMoveCase{{"OneDayOntoTheLeapDay"}, 1, "2024-01-31,2024-02-28,2024-02-29"},
                      DateMoveCase{{"TwoDaysOverTheMonthEnd"}, 2, "2024-02-01,2024-02-29,2024-03-01"},
                      DateMoveCase{{"AWeek"}, 7, "2024-02-06,2024-03-05,2024-03-06"},
                      DateMoveCase{{"None"}, 0, "2024-01-30,2024-02-27,2024-02-28"}),
    CaseName());

TEST_F(CourseTest, ShiftOfANegativeCountMovesEarlier) {
    const int course = newCourse(QVariant(), 0, QDate(2024, 3, 1));
    // One day back from 1 March 2024 is 29 February, so the move crosses the month end in the
    // other direction too.
    call("PROC_TANFOLYAMIDOPONT_TOLAS", {{"NAPSZAM", -1}, {"TANFOLYAMAZON", course}});
    EXPECT_EQ(meetingDays(course), "2024-02-29");
}

TEST_F(CourseTest, CloneOfAMissingCourseIsRefused) {
    const db::DbError e = callRefused("PROC_TANFOLYAM_KLONOZAS",
                                      {{"MEGNEV", "x"}, {"NAPSZAM", 1}, {"TANFOLYAMAZON", 999}, {"ALKAZON", 1}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAM_NINCS")) << e.message().toStdString();
    // The refusal must leave nothing behind, not even a course row without meetings.
    EXPECT_EQ(count("TANFOLYAM"), 0);
}

// ---- entries hold the meetings ----------------------------------------------------

TEST_F(CourseTest, ACourseSomeoneEnteredIsNotShiftedAndItsMeetingNotDeleted) {
    const int course = newCourse(QVariant(), 0, QDate(2024, 2, 27));
    const int held = value("select AZON from TANFOLYAMIDOPONT where TANFOLYAMAZON = :C", {{"C", course}}).toInt();
    const int later = meeting(course, QDate(2024, 3, 5));
    // Only the first meeting gets an entry. That is enough to block the shift and the deletion of
    // the whole course, while the later meeting stays free.
    call("PROC_TANFOLYAMBELEPES_BESZURAS", entryAt(held));

    db::DbError e = callRefused("PROC_TANFOLYAMIDOPONT_TOLAS", {{"NAPSZAM", 7}, {"TANFOLYAMAZON", course}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAM_NEM_TOLHATO")) << e.message().toStdString();
    e = callRefused("PROC_TANFOLYAMIDOPONT_TORLES", {{"MELYIK", held}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAMIDOPONT_BELEPES")) << e.message().toStdString();
    e = callRefused("PROC_TANFOLYAM_TORLES", {{"MELYIK", course}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAM_HASZNALATBAN")) << e.message().toStdString();
    // Both meetings are still in place after three refusals, so no attempt was carried out in
    // part.
    EXPECT_EQ(meetingDays(course), "2024-02-27,2024-03-05");

    // Deletion of a meeting looks at that meeting's own entries: the later one goes although the
    // course has been entered elsewhere.
    call("PROC_TANFOLYAMIDOPONT_TORLES", {{"MELYIK", later}});
    EXPECT_EQ(meetingDays(course), "2024-02-27");
    // The entry of the board's "-" goes; then the course may move again.
    call("PROC_TANFOLYAMBELEPES_TORLES", {{"MELYIK", value("select AZON from TANFOLYAMBELEPES").toInt()}});
    // With the last entry gone the shift that was refused before is accepted, and 27 February plus
    // two days gives the leap day.
    call("PROC_TANFOLYAMIDOPONT_TOLAS", {{"NAPSZAM", 2}, {"TANFOLYAMAZON", course}});
    EXPECT_EQ(meetingDays(course), "2024-02-29");
}

TEST_F(CourseTest, AnEntryBeingWrittenAtAnotherDeskHoldsTheCourseToo) {
    const int course = newCourse(QVariant(), 0, QDate(2024, 2, 27));
    const int held = value("select AZON from TANFOLYAMIDOPONT where TANFOLYAMAZON = :C", {{"C", course}}).toInt();
    // Desk B waits for the entry and is refused by it once it is committed.
    const struct {
        const char* procedure;
        Row inputs;
        const char* refusal;
    } cases[] = {
        {"PROC_TANFOLYAMIDOPONT_TOLAS", {{"NAPSZAM", 7}, {"TANFOLYAMAZON", course}}, "E_TANFOLYAM_NEM_TOLHATO"},
        {"PROC_TANFOLYAMIDOPONT_TORLES", {{"MELYIK", held}}, "E_TANFOLYAMIDOPONT_BELEPES"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Each round must start without an entry. The one committed in the round before would
        // refuse desk B straight away, and the wait for a pending entry would go untested.
        exec("delete from TANFOLYAMBELEPES");
        // The entry is written but not committed, so desk B cannot decide yet; it has to wait and
        // then take the committed entry into account.
        pending("PROC_TANFOLYAMBELEPES_BESZURAS", entryAt(held));
        const auto refused = onBAfterThisDeskCommits(c.procedure, c.inputs);
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->message().contains(QLatin1String(c.refusal))) << refused->message().toStdString();
    }
    // One entry remains, from the last round, and the meeting is still there on its old date, so
    // neither refused call changed anything.
    EXPECT_EQ(b().value("select count(*) from TANFOLYAMBELEPES").toInt(), 1);
    EXPECT_EQ(meetingDays(course), "2024-02-27");
}

TEST_F(CourseTest, AnUnusedCourseGoesWithItsMeetingsPassTypesAndMembers) {
    const int course = newCourse(passType(3), 7, QDate(2030, 1, 7));
    call("PROC_TANFOLYAMBERLET_BESZURAS", {{"TANFOLYAMAZON", course}, {"BERLETEKAZON", 41}, {"ALKAZON", 1}});
    const int member = enrol(course, 5);
    // A payment of zero writes no payment row, so the course still counts as unused and can be
    // deleted with its member.
    call("PROC_TANFOLYAMBEFIZETES_B", {{"TANFOLYAMTAGOKAZON", member}, {"OSSZEG", 0}, {"ALKAZON", 1}});
    const int kept = newCourse(QVariant(), 0, QDate(2030, 1, 7));
    call("PROC_TANFOLYAM_TORLES", {{"MELYIK", course}});
    EXPECT_EQ(count("TANFOLYAM"), 1);
    // The second course must survive with its meeting. It has no pass types or members of its own,
    // which is why those two tables can be checked for being empty as a whole.
    EXPECT_EQ(count("TANFOLYAMIDOPONT", "TANFOLYAMAZON <> :K", {{"K", kept}}), 0);
    EXPECT_EQ(count("TANFOLYAMBERLET"), 0);
    EXPECT_EQ(count("TANFOLYAMTAGOK"), 0);
}

// ---- members and payments ----------------------------------------------------------

TEST_F(CourseTest, AMemberIsEnrolledOnceAndTheDayTicketPlaceholdersAnyNumberOfTimes) {
    const int course = newCourse(QVariant(), 0, QDate(2030, 1, 7));
    enrol(course, 5);
    const db::DbError e = callRefused("PROC_TANFOLYAMTAGOK_BESZURAS", {{"TANFOLYAMAZON", course}, {"TAGOKAZON", 5}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAMTAG_MAR")) << e.message().toStdString();
    // Member 1 stands for the placeholder and is accepted twice in one course, while member 5 is
    // refused the second time.
    enrol(course, 1);
    enrol(course, 1);
    enrol(newCourse(QVariant(), 0, QDate(2030, 1, 7)), 5);
    // Three are member 5 once and member 1 twice. Member 5's enrolment in the other course is
    // allowed too but is not counted here.
    EXPECT_EQ(count("TANFOLYAMTAGOK", "TANFOLYAMAZON = :C", {{"C", course}}), 3);
    const Row r =
        row("select RENDEZVE, LEMONDTA, AKCIOS, OSSZEG, NEV, EAN from TANFOLYAMTAGOK where TAGOKAZON = 5 "
            "and TANFOLYAMAZON = :C",
            {{"C", course}});
    // None of these flags nor the total is passed by enrol(), so this checks what a new enrolment
    // starts with.
    EXPECT_EQ(r["RENDEZVE"].toString(), "F");
    EXPECT_EQ(r["LEMONDTA"].toString(), "F");
    EXPECT_EQ(r["AKCIOS"].toString(), "F");
    EXPECT_EQ(money4(r["OSSZEG"]), "0.0000");
    EXPECT_EQ(r["NEV"].toString(), "Tanuló Tóbiás");
}

// pass is null when the link is to be removed, and 0 is a value of its own that must be stored as
// 0. An empty code leaves the stored one alone, which is why three cases expect 7000001 again and
// only the one with a code expects 8000008.
struct PassLinkCase : NamedCase {
    QVariant pass;
    const char* code;
    const char* promo;
    const char* expectedCode;
};

class CoursePassLinkTest : public CourseTest, public ::testing::WithParamInterface<PassLinkCase> {};

// "T", "B+", "B++" and "B-" of the sign-up window.
TEST_P(CoursePassLinkTest, TheEnrolmentTakesThePassMemberCodeAndFlag) {
    const int member = enrol(newCourse(QVariant(), 0, QDate(2030, 1, 7)), 1);
    // Links pass 77 first, so that the removal case has something to clear; without it the column
    // could be null already and the check would prove nothing.
    call("PROC_TANFOLYAMTAGOK_MODOSITAS", {{"MELYIK", member}, {"BTORZSAZON", 77}, {"TAGOKAZON", 1}});
    const PassLinkCase& c = GetParam();
    call("PROC_TANFOLYAMTAGOK_MODOSITAS", {{"MELYIK", member},
                                           {"BTORZSAZON", c.pass},
                                           {"TAGOKAZON", 8},
                                           {"VNK", c.code},
                                           {"AKCIOS", c.promo},
                                           {"ALKAZON", 1}});
    const Row r = row("select BTORZSAZON, TAGOKAZON, EAN, AKCIOS from TANFOLYAMTAGOK where AZON = :A", {{"A", member}});
    // Null needs its own check because a null value converts to 0, and a stored 0 would then pass
    // for a removed link.
    if (c.pass.isNull())
        EXPECT_TRUE(r["BTORZSAZON"].isNull());
    else
        EXPECT_EQ(r["BTORZSAZON"].toInt(), c.pass.toInt());
    EXPECT_EQ(r["TAGOKAZON"].toInt(), 8);
    EXPECT_EQ(r["EAN"].toString(), c.expectedCode);
    EXPECT_EQ(r["AKCIOS"].toString(), c.promo);
}

INSTANTIATE_TEST_SUITE_P(SignUp, CoursePassLinkTest,
                         ::testing::Values(PassLinkCase{{"NewMember"}, QVariant(0), "8000008", "F", "8000008"},
                                           PassLinkCase{{"PassSold"}, QVariant(90), "", "F", "7000001"},
                                           PassLinkCase{{"PromotionalPassSold"}, QVariant(91), "", "T", "7000001"},
                                           PassLinkCase{{"PassRemoved"}, QVariant(), "", "F", "7000001"}),
                         CaseName());

TEST_F(CourseTest, PaymentsKeepTheEnrolmentsTotalAndAZeroAmountOnlyRecounts) {
    const int course = newCourse(QVariant(), 0, QDate(2030, 1, 7));
    const int member = enrol(course, 5);
    // Returns the key of the new payment, which is null when no payment was written. Amounts go in
    // as text so that fractions such as 10000.25 reach the procedure exactly.
    auto pay = [&](const char* amount, int mode) {
        return call("PROC_TANFOLYAMBEFIZETES_B", {{"TANFOLYAMTAGOKAZON", member},
                                                  {"OSSZEG", amount},
                                                  {"FIZMODAZON", mode},
                                                  {"MEGJEGY", "részlet"},
                                                  {"ALKALMATFIZET", "F"},
                                                  {"ALKAZON", 1}})["AZONOSITO"];
    };
    EXPECT_FALSE(pay("10000.25", 1).isNull());
    EXPECT_FALSE(pay("-2500", 2).isNull());
    // 10000.25 less 2500 is 7500.25: a negative amount is stored as a payment of its own and
    // lowers the total. That is below the fee of 24000.50, so the enrolment is not yet settled.
    EXPECT_EQ(money4(value("select OSSZEG from TANFOLYAMTAGOK where AZON = :A", {{"A", member}})), "7500.2500");
    EXPECT_EQ(value("select RENDEZVE from TANFOLYAMTAGOK where AZON = :A", {{"A", member}}).toString(), "F");

    // A payment written by hand (an older desk) is counted at the next recount.
    insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", member}, {"OSSZEG", "16500.25"}, {"FIZMODAZON", 1}});
    // Zero returns no key and adds no row, so three payments remain, but the total is summed again
    // from them: 7500.25 and 16500.25 make 24000.50, exactly the fee, and the settled flag turns
    // to T.
    EXPECT_TRUE(pay("0", 1).isNull());
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 3);
    const Row r = row("select OSSZEG, RENDEZVE from TANFOLYAMTAGOK where AZON = :A", {{"A", member}});
    EXPECT_EQ(money4(r["OSSZEG"]), "24000.5000");
    EXPECT_EQ(r["RENDEZVE"].toString(), "T");

    // An enrolment with payments must stay, or the money taken would lose the member it belongs
    // to.
    const db::DbError e = callRefused("PROC_TANFOLYAMTAGOK_TORLES", {{"MELYIK", member}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAMTAG_BEFIZETETT")) << e.message().toStdString();
    EXPECT_EQ(count("TANFOLYAMTAGOK"), 1);
}

TEST_F(CourseTest, TwoDesksTakingPaymentsOfOneMemberNeverLoseOneFromTheTotal) {
    const int member = enrol(newCourse(QVariant(), 0, QDate(2030, 1, 7)), 5);
    const Row first{{"TANFOLYAMTAGOKAZON", member}, {"OSSZEG", 6000}, {"FIZMODAZON", 1}, {"ALKAZON", 1}};
    const Row second{{"TANFOLYAMTAGOKAZON", member}, {"OSSZEG", 4000}, {"FIZMODAZON", 2}, {"ALKAZON", 2}};
    // The first payment stays open while desk B takes the second. Desk B must wait and then count
    // both, 6000 and 4000 making 10000; a total summed without the pending row would end at 4000.
    pending("PROC_TANFOLYAMBEFIZETES_B", first);
    const auto failed = onBAfterThisDeskCommits("PROC_TANFOLYAMBEFIZETES_B", second);
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(money4(b().value("select OSSZEG from TANFOLYAMTAGOK where AZON = :A", {{"A", member}})), "10000.0000");
    EXPECT_EQ(b().value("select count(*) from TANFOLYAMBEFIZETES").toInt(), 2);
}

TEST_F(CourseTest, AnEnrolmentWithoutPaymentsIsDeleted) {
    const int member = enrol(newCourse(QVariant(), 0, QDate(2030, 1, 7)), 5);
    // The zero amount runs the recount without leaving a payment, so it must not block the
    // deletion that follows.
    call("PROC_TANFOLYAMBEFIZETES_B", {{"TANFOLYAMTAGOKAZON", member}, {"OSSZEG", 0}, {"ALKAZON", 1}});
    call("PROC_TANFOLYAMTAGOK_TORLES", {{"MELYIK", member}});
    EXPECT_EQ(count("TANFOLYAMTAGOK"), 0);
}

TEST_F(CourseTest, AGroupWithCoursesStaysAndAnEmptyOneGoes) {
    call("PROC_TANFOLYAMCSOP_BESZURAS", {{"MEGNEV", "Gyerek"}, {"MEGJEGY", "nyári"}, {"ALKAZON", 1}});
    call("PROC_TANFOLYAMCSOP_BESZURAS", {{"MEGNEV", "Felnőtt"}, {"ALKAZON", 1}});
    const int used = value("select AZON from TANFOLYAMCSOP where MEGNEV = 'Gyerek'").toInt();
    const int empty = value("select AZON from TANFOLYAMCSOP where MEGNEV = 'Felnőtt'").toInt();
    newCourse(QVariant(), 0, QDate(2030, 1, 7));
    // newCourse() always names group 2, so the one course is moved to the group under test, whose
    // key is known only after it was inserted. No filter is needed while there is a single course.
    exec("update TANFOLYAM set TANFOLYAMCSOPAZON = :G", {{"G", used}});
    const db::DbError e = callRefused("PROC_TANFOLYAMCSOP_TORLES", {{"MELYIK", used}});
    EXPECT_TRUE(e.message().contains("E_TANFOLYAMCSOP_HASZNALATBAN")) << e.message().toStdString();
    call("PROC_TANFOLYAMCSOP_TORLES", {{"MELYIK", empty}});
    EXPECT_EQ(value("select list(MEGNEV) from TANFOLYAMCSOP").toString(), "Gyerek");
}

TEST_F(CourseTest, SavedLettersAreWrittenWholeAndDeleted) {
    // The accented ending follows 3000 plain letters, so a text cut short or stored in the wrong
    // character set fails the comparison.
    const QString text = QString(3000, QLatin1Char('a')) + QStringLiteral(" — üdvözlettel");
    call("PROC_EMAILKI_BESZURAS",
         {{"TARGY", "Tanfolyam kezdés"}, {"SZOVEG", text}, {"CSATOLMANY", "orarend.pdf"}, {"ALKAZON", 3}});
    const Row r = row("select AZON, TARGY, SZOVEG, CSATOLMANY, AKTIV, ALKAZON from EMAILKI");
    EXPECT_EQ(r["SZOVEG"].toString(), text);
    EXPECT_EQ(r["CSATOLMANY"].toString(), "orarend.pdf");
    // The active flag is not among the inputs; a saved letter gets it from the procedure.
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    call("PROC_EMAILKI_TORLES", {{"MELYIK", r["AZON"]}});
    EXPECT_EQ(count("EMAILKI"), 0);
}

}  // namespace
