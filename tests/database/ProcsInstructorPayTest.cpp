// Instructor pay: the pay rules and tables, the pay computed for the classes of a
// period (checked against a worked example), moving items to settlement, the
// settled list, and two desks moving the same pay.
#include "tests/database/ProcsFacilityFixture.h"

#include <gtest/gtest.h>
#include <QTime>
#include <algorithm>

using namespace facilitytest;

namespace {

// InstructorPayTest::SetUp() writes one set of rules, classes, entries and payments, and the
// database computes the pay from it. pay() runs the calculation and turns each row into a line of
// text, so a whole period is compared with a list of strings. move() builds the inputs that turn a
// computed item into a settlement row, after which the calculation no longer returns that item.
// Pay tables, bands and rules go in through their procedures, while classes, entries and course
// data are inserted directly. The expected figures all rest on these rows, so changing one in
// SetUp() can shift the results of several tests.
const QDate kWed(2024, 2, 28);  // weekday 4
const QDate kThu(2024, 2, 29);  // weekday 5, the leap day

// The worked example. Instructor 10 teaches yoga (type 5) in room 3 and is paid by a
// pay table with commission by head count; a course meeting of type 6 has no rule
// and pays its own amount with commission on the course's payments.
//
// Wednesday slot 1, entries: pass 12000/10 (1200), pass 10000/3 (3333.3333), day
// ticket 1500/1 with a coupon, pass 12000/10 free, and one booking only:
//   all counted      N=4: 3000 + 0.1 * 7233.3333 = 3000 + 723.3333 = 3723.3333
//   no coupon        N=3: 3000 + 0.1 * 5733.3333 = 3573.3333
//   no coupon, free  N=2: 3000 + 0.1 * 4533.3333 = 3453.3333
// Wednesday slot 5, type 7 without a rule: 0 with a note.
// Thursday slot 1, five entries of 3333.3333: band 5-9, 4500.5 + 0.1 * 16666.6665
//   = 4500.5 + 1666.6667 (1666.66665 rounded) = 6167.1667
// Thursday slot 2, eight entries of a pass without occasions (800): bands 5-9 and 8-9
//   both hold 8; the higher one holds: 9999 + 0.1 * 6400 = 10639.0000
// Course meeting on Wednesday (2 entries, one with a coupon): 2000 + 0.125 * (14000 / 4
//   meetings) = 2437.5000, whatever the head count.
class InstructorPayTest : public TwoDeskTest {
protected:
    void SetUp() override {
        // Comes first because it opens the connections. Further down, rate125_ and table_ are set
        // before the bands, the rule and the course meetings that refer to them.
        TwoDeskTest::SetUp();
        insert("OKTATOK", {{"AZON", 10}, {"NEV", "Kovács Kata"}, {"AKTIV", "T"}});
        insert("OKTATOK", {{"AZON", 11}, {"NEV", "Nagy Nóra"}, {"AKTIV", "T"}});
        insert("EDZESTIPUS", {{"AZON", 5}, {"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}});
        insert("EDZESTIPUS", {{"AZON", 6}, {"MEGNEV", "Gerinctorna"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}});
        insert("EDZESTIPUS", {{"AZON", 7}, {"MEGNEV", "Zumba"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}});
        insert("TEREM", {{"AZON", 3}, {"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        // Rates are stored as fractions, so 12.5% is 0.125.
        rate125_ = insert("KAMAT", {{"MEGNEV", "12,5%"}, {"ERTEK", 0.125}});

        call("PROC_BERTABLAFEJ_BESZURAS", {{"MEGNEV", "Jóga bér"}, {"MEGJEGY", "2024"}, {"ALKAZON", 1}});
        // The key is read back without a filter, which works because this is the only pay table at
        // this point.
        table_ = value("select AZON from BERTABLAFEJ").toInt();
        // Rate key 3 is not inserted here: it must already stand for 0.1, or none of the
        // commissions in the worked example come out.
        band(0, 4, "3000", 3);
        band(5, 9, "4500.5", 3);
        band(8, 9, "9999", 3);
        // No class set up here reaches ten heads, so this band pays nobody and matters only where
        // the bands are counted.
        band(10, 99, "6000", rate125_);
        // Covers instructor 10 with type 5 only. Types 6 and 7, and instructor 11, are left
        // without a rule, which several tests depend on.
        call("PROC_OKTATOKBER_BESZURAS", {{"OKTATOKAZON", 10},
                                          {"EDZESTIPUSAZON", 5},
                                          {"BERTABLAFEJAZON", table_},
                                          {"JUTALEK", "T"},
                                          {"JUTALEKTIPUSAZON", 2},
                                          {"ALKAZON", 1}});

        // An entry is worth the price divided by the occasions: 12000 / 10 = 1200, 10000 / 3 =
        // 3333.3333, 1500 / 1 = 1500. The last pass has 0 occasions, so nothing can be divided and
        // each entry counts with the full 800.
        const int p1 = passType("12000", 10);
        const int p2 = passType("10000", 3);
        const int day = passType("1500", 1);
        const int p4 = passType("800", 0);

        // On Wednesday slot 2 belongs to the other instructor, slot 3 is inactive and slot 5 has a
        // type without a rule, so slots 1 and 5 are the room classes expected for instructor 10.
        frozen(kWed, 1, 10, 5, "reggeli");
        frozen(kWed, 2, 11, 5);
        frozen(kWed, 3, 10, 5, nullptr, "F");
        frozen(kWed, 5, 10, 7);
        frozen(kThu, 1, 10, 5);
        frozen(kThu, 2, 10, 5);
        // A weekly row for Thursday does not make a class of a past day.
        insert("ORAREND", {{"TEREMAZON", 3},
                           {"NAPOKAZON", 5},
                           {"SORSZAM", 4},
                           {"AKTIV", "T"},
                           {"OKTATOKAZON", 10},
                           {"EDZESTIPUSAZON", 5}});

        // With everything counted the four entries are worth 1200 + 3333.3333 + 1500 + 1200 =
        // 7233.3333, the base of the commission.
        entry(kWed, 1, p1);
        entry(kWed, 1, p2);
        entry(kWed, 1, day, "T");
        entry(kWed, 1, p1, "F", "T");
        // Unlike the rows from entry(), this one has no BSTATAZON, which makes it a booking
        // without an entry. Counting it would give five heads and move the class from band 0-4 to
        // band 5-9.
        insert("AEROBIC", {{"TEREMAZON", 3},
                           {"SORSZAM", 1},
                           {"ERVDATUM", kWed},
                           {"BERLETEKAZON", p1},
                           {"KUPONOS", "F"},
                           {"INGYENES", "F"}});
        // Five heads sit exactly on the lower edge of band 5-9, so a bound treated as exclusive
        // would show here.
        for (int i = 0; i < 5; ++i) entry(kThu, 1, p2);
        for (int i = 0; i < 8; ++i) entry(kThu, 2, p4);

        const int course = insert("TANFOLYAM", {{"MEGNEV", "Gerinctorna tél"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        // The one meeting inside the tested period. Its key is kept because the calculation
        // returns it as the SORSZAM of the course item.
        meeting_ = insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", course},
                                               {"DATUMTOL", kWed},
                                               {"TEREMAZON", 3},
                                               {"OKTATOKAZON", 10},
                                               {"EDZESTIPUSAZON", 6},
                                               {"OKTATOBER", 2000},
                                               {"KAMATAZON", rate125_},
                                               {"JUTALEK", "T"},
                                               {"IDOTOL", QTime(18, 0)}});
        // These meetings lie years after the periods asked for, so they are not paid, but they
        // still count as meetings of the course. The payments are therefore split by four: 14000 /
        // 4 = 3500, and 0.125 * 3500 = 437.5 on top of the 2000.
        for (int m = 1; m <= 3; ++m)
            insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", course},
                                        {"DATUMTOL", QDate(2030, 1, m)},
                                        {"TEREMAZON", 3},
                                        {"OKTATOKAZON", 10},
                                        {"EDZESTIPUSAZON", 6},
                                        {"OKTATOBER", 2000},
                                        {"KAMATAZON", rate125_},
                                        {"JUTALEK", "T"}});
        const int m1 = insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course}, {"TAGOKAZON", 5}});
        const int m2 = insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course}, {"TAGOKAZON", 6}});
        insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", m1}, {"OSSZEG", 10000}});
        insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", m2}, {"OSSZEG", 5000}});
        // A negative payment lowers the course's income: 10000 + 5000 - 1000 = 14000.
        insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", m2}, {"OSSZEG", -1000}});
        // One entry without and one with a coupon, so leaving coupons out lowers the meeting's
        // head count from 2 to 1.
        for (const char* kupon : {"F", "T"})
            insert("TANFOLYAMBELEPES", {{"TANFOLYAMIDOPONTAZON", meeting_},
                                        {"BERLETEKAZON", p1},
                                        {"KUPONOS", kupon},
                                        {"INGYENES", "F"},
                                        {"BSTATAZON", 800}});
    }

    // Both bounds belong to the band. The amount is passed as text, so 4500.5 does not become a
    // floating-point number on its way to the procedure. table_ must be set before the first call.
    void band(int from, int to, const char* fixed, int rate) {
        call("PROC_BERTABLA_BESZURAS", {{"FOTOL", from},
                                        {"FOIG", to},
                                        {"OKTATOBER", fixed},
                                        {"KAMATAZON", rate},
                                        {"BERTABLAFEJAZON", table_},
                                        {"ALKAZON", 1}});
    }
    // Returns the new key, which entry() takes as its pass.
    int passType(const char* price, int occasions) {
        return insert("BERLETEK", {{"MEGNEV", "Bérlet"}, {"AR", price}, {"ALKALOM", occasions}, {"AKTIV", "T"}});
    }
    // Writes one slot of a frozen day in room 3. Qt numbers the weekdays from Monday 1 to Sunday
    // 7, and % 7 + 1 turns that into Sunday 1 to Saturday 7: Wednesday 3 becomes 4, Sunday 7
    // becomes 1. Without a note MEGJEGY is stored as null and not as an empty text.
    void frozen(const QDate& day, int slot, int instructor, int type, const char* note = nullptr,
                const char* active = "T") {
        insert("ORARENDZAR", {{"TEREMAZON", 3},
                              {"ERVDATUM", day},
                              {"NAPOKAZON", day.dayOfWeek() % 7 + 1},
                              {"SORSZAM", slot},
                              {"AKTIV", active},
                              {"OKTATOKAZON", instructor},
                              {"EDZESTIPUSAZON", type},
                              {"MEGJEGY", note ? QVariant(note) : QVariant()}});
    }
    // Room, day and slot are what tie an entry to its class, so they have to match a frozen() row.
    // The filled BSTATAZON is what makes it count as a head.
    void entry(const QDate& day, int slot, int pass, const char* kupon = "F", const char* ingyenes = "F") {
        insert("AEROBIC", {{"TEREMAZON", 3},
                           {"SORSZAM", slot},
                           {"ERVDATUM", day},
                           {"BERLETEKAZON", pass},
                           {"BSTATAZON", 900},
                           {"KUPONOS", kupon},
                           {"INGYENES", ingyenes}});
    }
    // The computed items as "kind day slot head-count amount", sorted.
    QStringList pay(const QVariant& instructor, const QVariant& coupons = "T", const QVariant& free = "T",
                    const QDate& from = QDate(2024, 2, 1), const QDate& to = kThu) {
        QStringList out;
        // The instructor and both settings are QVariants so that a test can leave one null, which
        // a plain key or text could not express.
        for (const Row& r : select("PROC_OKTATOKKIFIZ_LEKERDEZ", {{"DATUMTOL", from},
                                                                  {"DATUMIG", to},
                                                                  {"OKTATOKAZON", instructor},
                                                                  {"KUPONTBESZAMOL", coupons},
                                                                  {"INGYENESTBESZAMOL", free}})) {
            // A course item carries the meeting's key here, and that key is given out by the
            // database. The expected lists write -1 for the meeting of the period, and a course
            // item for another meeting shows as -2 and fails the comparison.
            const int slot = r["ORATIPUS"].toString() == QLatin1String("Tanfolyam")
                                 ? (r["SORSZAM"].toInt() == meeting_ ? -1 : -2)
                                 : r["SORSZAM"].toInt();
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r["ORATIPUS"].toString(), r["ORADATUM"].toDate().toString(Qt::ISODate))
                       .arg(slot)
                       .arg(r["LETSZAM"].toInt())
                       .arg(money4(r["OSSZEG"]));
        }
        // Sorting as text makes the result independent of the order the procedure returns. The ISO
        // dates keep the days of one kind in time order.
        out.sort();
        return out;
    }
    // Head count, type and amount stay the same whatever class is named, so the stored 3723 can be
    // told from the computed 3723.3333. For a course item the slot argument is the meeting's key.
    Row move(const char* kind, const QDate& day, int slot, int room = 3) const {
        return {{"TEREMAZON", room}, {"ORADATUM", day},       {"SORSZAM", slot}, {"OKTATOKAZON", 10},
                {"TAGLETSZAM", 4},   {"EDZESTIPUSAZON", 5},   {"OSSZEG", 3723},  {"FIZMODAZON", 1},
                {"ORATIPUS", kind},  {"MEGJEGY2", "reggeli"}, {"ALKAZON", 1}};
    }

    int table_ = 0;
    int rate125_ = 0;
    int meeting_ = 0;
};

// ---- the worked example --------------------------------------------------------------

struct PayCase : NamedCase {
    // 'T' counts the entries made with a coupon and 'F' leaves them out; null must act like 'T'.
    QVariant coupons;
    // The same choice for free entries.
    QVariant free;
    // Must be written in the text form and the sort order that pay() produces.
    QStringList expected;
};

class PayCalculationTest : public InstructorPayTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayCalculationTest, ComputesEachClassOfThePeriodFromThePayRules) {
    // With the default period both days are covered, so the inactive slot, the other instructor's
    // slot and Thursday's weekly row could all appear and must not.
    EXPECT_EQ(pay(10, GetParam().coupons, GetParam().free), GetParam().expected);
}

// Only Wednesday's slot 1 and the course item differ between the cases, as coupon and free entries
// exist nowhere else. Leaving out the coupon takes 1500 from the base and 0.1 * 1500 = 150 from
// the pay, 3723.3333 to 3573.3333; leaving out the free entry takes another 0.1 * 1200 = 120, to
// 3453.3333. The course item loses a head but keeps its pay, because its commission comes from
// payments.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, PayCalculationTest,
    ::testing::Values(PayCase{{"EveryEntryCounts"},
                              "T",
                              "T",
                              {"Allando 2024-02-28 1 4 3723.3333", "Allando 2024-02-28 5 0 0.0000",
                               "Allando 2024-02-29 1 5 6167.1667", "Allando 2024-02-29 2 8 10639.0000",
                               "Tanfolyam 2024-02-28 -1 2 2437.5000"}},
                      PayCase{{"SettingsLeftEmptyCountEverything"},
                              QVariant(),
                              QVariant(),
                              {"Allando 2024-02-28 1 4 3723.3333", "Allando 2024-02-28 5 0 0.0000",
                               "Allando 2024-02-29 1 5 6167.1667", "Allando 2024-02-29 2 8 10639.0000",
                               "Tanfolyam 2024-02-28 -1 2 2437.5000"}},
                      PayCase{{"CouponsLeftOut"},
                              "F",
                              "T",
                              {"Allando 2024-02-28 1 3 3573.3333", "Allando 2024-02-28 5 0 0.0000",
                               "Allando 2024-02-29 1 5 6167.1667", "Allando 2024-02-29 2 8 10639.0000",
                               "Tanfolyam 2024-02-28 -1 1 2437.5000"}},
                      PayCase{{"CouponsAndFreeLeftOut"},
                              "F",
                              "F",
                              {"Allando 2024-02-28 1 2 3453.3333", "Allando 2024-02-28 5 0 0.0000",
                               "Allando 2024-02-29 1 5 6167.1667", "Allando 2024-02-29 2 8 10639.0000",
                               "Tanfolyam 2024-02-28 -1 1 2437.5000"}}),
    CaseName());

TEST_F(InstructorPayTest, RowsCarryTheNamesTheListsShow) {
    // The first and last day are the same, and the day's classes are still expected, so both ends
    // of the period are included.
    const Rows rows = select("PROC_OKTATOKKIFIZ_LEKERDEZ", {{"DATUMTOL", kWed},
                                                            {"DATUMIG", kWed},
                                                            {"OKTATOKAZON", 10},
                                                            {"KUPONTBESZAMOL", "T"},
                                                            {"INGYENESTBESZAMOL", "T"}});
    // Rows are looked up by kind and slot and not by position, since no row order is assumed.
    const auto slot1 = std::find_if(rows.begin(), rows.end(), [](const Row& r) {
        return r["ORATIPUS"].toString() == QLatin1String("Allando") && r["SORSZAM"].toInt() == 1;
    });
    // The iterator is read below, which is not allowed for end(), so the test has to stop here if
    // the row is missing.
    ASSERT_NE(slot1, rows.end());
    EXPECT_EQ((*slot1)["OKTATONEV"].toString(), "Kovács Kata");
    EXPECT_EQ((*slot1)["OKTAZON"].toInt(), 10);
    EXPECT_EQ((*slot1)["TEREMAZON"].toInt(), 3);
    EXPECT_EQ((*slot1)["TEREMMEGNEV"].toString(), "Nagyterem");
    EXPECT_EQ((*slot1)["EDZESTIPUSAZON"].toInt(), 5);
    EXPECT_EQ((*slot1)["ORAMEGNEV"].toString(), "Jóga");
    // The note stored with the frozen slot is passed on to the list.
    EXPECT_EQ((*slot1)["MEGJEGY"].toString(), "reggeli");
    const auto slot5 = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r["SORSZAM"].toInt() == 5; });
    ASSERT_NE(slot5, rows.end());
    // The pay of this class is 0, and the note is what tells it apart from a class that earned
    // nothing under a rule.
    EXPECT_EQ((*slot5)["MEGJEGY"].toString(), "Nincs bérbeállítás erre az óratípusra");
    const auto course = std::find_if(
        rows.begin(), rows.end(), [](const Row& r) { return r["ORATIPUS"].toString() == QLatin1String("Tanfolyam"); });
    ASSERT_NE(course, rows.end());
    // In a course item MEGJEGY carries the course's name, while ORAMEGNEV still names the training
    // type.
    EXPECT_EQ((*course)["MEGJEGY"].toString(), "Gerinctorna tél");
    EXPECT_EQ((*course)["ORAMEGNEV"].toString(), "Gerinctorna");
}

TEST_F(InstructorPayTest, WithoutAnInstructorEveryInstructorsClassesAreListed) {
    // A null instructor lifts the filter, so slot 2 of instructor 11 joins the list. It pays 0
    // because the rule for type 5 belongs to instructor 10. Slot 3 stays out because it is
    // inactive, whoever teaches it.
    EXPECT_EQ(pay(QVariant(), "T", "T", kWed, kWed),
              (QStringList{"Allando 2024-02-28 1 4 3723.3333", "Allando 2024-02-28 2 0 0.0000",
                           "Allando 2024-02-28 5 0 0.0000", "Tanfolyam 2024-02-28 -1 2 2437.5000"}));
}

// Today is paid from the weekly timetable until today is frozen; later days are not paid.
TEST_F(InstructorPayTest, TodayComesFromTheWeeklyTimetableUntilFrozenAndLaterDaysNotAtAll) {
    const QDate day = today();
    // The weekly row from SetUp() falls on a Thursday and would add a class whenever the test runs
    // on that weekday.
    exec("delete from ORAREND");
    // Today and tomorrow get the same class, and the period asked for below covers both, so
    // tomorrow's absence comes from the calculation and not from the dates passed.
    for (int d = 0; d <= 1; ++d)
        insert("ORAREND", {{"TEREMAZON", 4},
                           {"NAPOKAZON", day.addDays(d).dayOfWeek() % 7 + 1},
                           {"SORSZAM", 6},
                           {"AKTIV", "T"},
                           {"OKTATOKAZON", 10},
                           {"EDZESTIPUSAZON", 5}});
    // Nobody has entered, so the head count of 0 falls into band 0-4 and the pay is 3000 + 0.1 * 0
    // = 3000.
    const QString todays = QStringLiteral("Allando %1 6 0 3000.0000").arg(day.toString(Qt::ISODate));
    EXPECT_EQ(pay(10, "T", "T", day, day.addDays(1)), QStringList{todays});

    // Freezing copies today's weekly rows. The copy is then given to instructor 11 while the
    // weekly row still names 10, so the empty result shows that the frozen row alone decides from
    // then on.
    call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", day.dayOfWeek() % 7 + 1}, {"ERVDATUM", day}, {"ALKAZON", 1}});
    exec("update ORARENDZAR set OKTATOKAZON = 11 where ERVDATUM = :D", {{"D", day}});
    EXPECT_EQ(pay(10, "T", "T", day, day.addDays(1)), QStringList{});
}

// ---- moving to settlement ------------------------------------------------------------

TEST_F(InstructorPayTest, AMovedClassLeavesTheCalculationAndIsMovedOnce) {
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1));
    // The meeting's key takes the place of the slot, and type 6 replaces the 5 that move() fills
    // in.
    Row course = move("Tanfolyam", kWed, meeting_);
    course.insert("EDZESTIPUSAZON", 6);
    call("PROC_OKTATOKKIFIZ_BESZURAS", course);
    // Slot 5 of the same day and instructor stays, so a move takes out one class and not the whole
    // day.
    EXPECT_EQ(pay(10), (QStringList{"Allando 2024-02-28 5 0 0.0000", "Allando 2024-02-29 1 5 6167.1667",
                                    "Allando 2024-02-29 2 8 10639.0000"}));
    // Room, day, slot and kind are the same as in the first call, which makes this a repeat.
    const db::DbError e = callRefused("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1));
    EXPECT_TRUE(e.message().contains("E_OKTATOKKIFIZ_MAR")) << e.message().toStdString();

    const Row item =
        row("select KIFIZETVE, ELLENORIZVE, OSSZEG, FIZMODAZON, MEGJEGY2 from OKTATOKKIFIZ "
            "where ORATIPUS = 'Allando'");
    // A moved item starts unpaid and unchecked; moving it does not settle it.
    EXPECT_EQ(item["KIFIZETVE"].toString(), "F");
    EXPECT_EQ(item["ELLENORIZVE"].toString(), "F");
    // The amount is stored as passed and not computed again, which would give 3723.3333.
    EXPECT_EQ(money4(item["OSSZEG"]), "3723.0000");
    EXPECT_EQ(item["MEGJEGY2"].toString(), "reggeli");

    // The same slot in another room is another class; a hand-made item is never a repeat.
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1, 4));
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Egyéb", kWed, 1));
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Egyéb", kWed, 1));
    // The class, the course meeting, the class in room 4 and two hand-made items make five, so the
    // refused repeat left no row behind.
    EXPECT_EQ(count("OKTATOKKIFIZ"), 5);
}

TEST_F(InstructorPayTest, TwoDesksMovingTheSamePayWriteItOnce) {
    // This desk's row is not committed yet, so desk B could not find it by reading alone. B has to
    // be held back until the commit and then meet the finished row.
    pending("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1));
    const auto refused = onBAfterThisDeskCommits("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1));
    // The error is read through the optional below, so an unexpected success has to stop the test
    // here.
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->message().contains("E_OKTATOKKIFIZ_MAR")) << refused->message().toStdString();
    // Counted over desk B's connection, so the single row is one this desk has really committed.
    EXPECT_EQ(b().value("select count(*) from OKTATOKKIFIZ").toInt(), 1);
}

TEST_F(InstructorPayTest, OnlyAWaitingItemIsRemoved) {
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kWed, 1));
    call("PROC_OKTATOKKIFIZ_BESZURAS", move("Allando", kThu, 1));
    // The two items differ in their day, which is used to find the key of each.
    const int settled = value("select AZON from OKTATOKKIFIZ where ORADATUM = :D", {{"D", kWed}}).toInt();
    const int waiting = value("select AZON from OKTATOKKIFIZ where ORADATUM = :D", {{"D", kThu}}).toInt();
    // Marks the item as paid directly in the table, since this test is only about removing.
    exec("update OKTATOKKIFIZ set KIFIZETVE = 'T' where AZON = :A", {{"A", settled}});
    const db::DbError e = callRefused("PROC_OKTATOKKIFIZ_TORLES", {{"MELYIK", settled}});
    EXPECT_TRUE(e.message().contains("E_OKTATOKKIFIZ_KIFIZETVE")) << e.message().toStdString();
    call("PROC_OKTATOKKIFIZ_TORLES", {{"MELYIK", waiting}});
    // Checks the number of rows and the key at once: with two items left list() would give text
    // such as "1,2", which toInt() turns into 0.
    EXPECT_EQ(value("select list(AZON) from OKTATOKKIFIZ").toInt(), settled);
}

// ---- the settled list ------------------------------------------------------------------

struct SettledCase : NamedCase {
    // Selects the list: 1 for settled items, 2 for waiting ones.
    int melyik;
    QDate from;
    QDate to;
    const char* days;  // ORADATUMTOL of the rows, in order
};

class SettledListTest : public InstructorPayTest, public ::testing::WithParamInterface<SettledCase> {};

// Settled by the settlement time, from midnight of the first day to midnight of the
// last, as the tab's total counts; 2 lists the waiting items by the day of the class.
TEST_P(SettledListTest, ListsTheInstructorsItemsOfThePeriod) {
    auto item = [&](const QDate& day, const char* paid, const QDateTime& when) {
        call("PROC_OKTATOKKIFIZ_BESZURAS", move("Egyéb", day, 1));
        // The move procedure takes neither the paid flag nor the settlement time, so they are set
        // afterwards. max(AZON) finds the row just written, as keys rise and nothing else writes
        // in between.
        exec(
            "update OKTATOKKIFIZ set KIFIZETVE = :K, DATUM = :W, ALKAZON = 1 where AZON = "
            "(select max(AZON) from OKTATOKKIFIZ)",
            {{"K", paid}, {"W", when}});
    };
    // The first two items were taught in February and settled in March, so a list that filtered
    // settled items by the day of the class would give different rows.
    item(kWed, "T", QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    item(kThu, "T", QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
    item(QDate(2024, 3, 1), "F", QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    QStringList days;
    for (const Row& r : select("PROC_LEKERDEZO4", {{"MELYIK", GetParam().melyik},
                                                   {"OKTATOKAZON", 10},
                                                   {"DATUMTOL", GetParam().from},
                                                   {"DATUMIG", GetParam().to}})) {
        days << r["ORADATUMTOL"].toDate().toString(Qt::ISODate);
        // An item stands for a single class, so its first and last day are the same.
        EXPECT_EQ(r["ORADATUMIG"], r["ORADATUMTOL"]);
        EXPECT_EQ(r["TEREMMEGNEV"].toString(), "Nagyterem");
        EXPECT_EQ(r["ORAMEGNEV"].toString(), "Jóga");
        EXPECT_EQ(money4(r["OSSZEG"]), "3723.0000");
        EXPECT_EQ(r["LETSZAM"].toInt(), 4);
        EXPECT_FALSE(r["FIZMODMEGNEV"].toString().isEmpty());
        EXPECT_FALSE(r["ALKNEV"].toString().isEmpty());
    }
    // The joined text checks the number of rows and their order together. No rows join to an empty
    // text, which is what the case without settled items expects.
    EXPECT_EQ(days.join(QLatin1Char(',')), GetParam().days);
}

// An end of 11 March means the midnight that starts it, so the item settled that day at 9:00 is
// left out; with 12 March it is included. For the waiting list the two paid items also have class
// days inside the period, so it is their paid flag that keeps them out.
INSTANTIATE_TEST_SUITE_P(
    Settled, SettledListTest,
    ::testing::Values(
        SettledCase{{"EndIsMidnightOfTheLastDay"}, 1, QDate(2024, 3, 10), QDate(2024, 3, 11), "2024-02-28"},
        SettledCase{{"DefaultEndTomorrow"}, 1, QDate(2024, 3, 1), QDate(2024, 3, 12), "2024-02-28,2024-02-29"},
        SettledCase{{"NothingSettledInThePeriod"}, 1, QDate(2024, 3, 1), QDate(2024, 3, 9), ""},
        SettledCase{{"WaitingItems"}, 2, QDate(2024, 2, 1), QDate(2024, 3, 31), "2024-03-01"}),
    CaseName());

// ---- pay rules and tables --------------------------------------------------------------

TEST_F(InstructorPayTest, ASecondRuleForTheSameTypeReplacesTheFirst) {
    // The same instructor and type as the rule from SetUp(), now without commission.
    call("PROC_OKTATOKBER_BESZURAS", {{"OKTATOKAZON", 10},
                                      {"EDZESTIPUSAZON", 5},
                                      {"BERTABLAFEJAZON", table_},
                                      {"JUTALEK", "F"},
                                      {"JUTALEKTIPUSAZON", 1},
                                      {"ALKAZON", 2}});
    // Type 6 had no rule so far, so this one is added beside the other.
    call("PROC_OKTATOKBER_BESZURAS", {{"OKTATOKAZON", 10},
                                      {"EDZESTIPUSAZON", 6},
                                      {"BERTABLAFEJAZON", table_},
                                      {"JUTALEK", "F"},
                                      {"JUTALEKTIPUSAZON", 1},
                                      {"ALKAZON", 2}});
    // One rule from SetUp() and two calls would make three if the first call had added a row
    // instead of replacing one.
    EXPECT_EQ(count("OKTATOKBER"), 2);
    EXPECT_EQ(value("select JUTALEK from OKTATOKBER where EDZESTIPUSAZON = 5").toString(), "F");
    // Without commission the band's fixed amount is the pay; the course meeting now has
    // a rule too: two entries, band 0-4.
    EXPECT_EQ(pay(10, "T", "T", kWed, kWed),
              (QStringList{"Allando 2024-02-28 1 4 3000.0000", "Allando 2024-02-28 5 0 0.0000",
                           "Tanfolyam 2024-02-28 -1 2 3000.0000"}));
    // Rules are deleted by their own key, and the rule for type 5 stays.
    call("PROC_OKTATOKBER_TORLES", {{"MELYIK", value("select AZON from OKTATOKBER where EDZESTIPUSAZON = 6")}});
    EXPECT_EQ(count("OKTATOKBER"), 1);
}

TEST_F(InstructorPayTest, APayTableAnInstructorIsPaidByStaysAndAnUnusedOneGoesWithItsBands) {
    // The rule from SetUp() still points to this table, so deleting it would leave the instructor
    // without bands to be paid by.
    db::DbError e = callRefused("PROC_BERTABLAFEJ_TORLES", {{"MELYIK", table_}});
    EXPECT_TRUE(e.message().contains("E_BERTABLA_HASZNALATBAN")) << e.message().toStdString();
    // All four bands are still there, so the refused delete took nothing away.
    EXPECT_EQ(count("BERTABLA"), 4);

    // A single band may go while the table is in use. The start 8 belongs to one band only, so the
    // lookup gives one key.
    call("PROC_BERTABLA_TORLES", {{"MELYIK", value("select AZON from BERTABLA where FOTOL = 8")}});
    EXPECT_EQ(count("BERTABLA"), 3);
    // The rule has to go first, as it is what kept the table in use. The delete refused above then
    // succeeds and takes the remaining three bands along.
    call("PROC_OKTATOKBER_TORLES", {{"MELYIK", value("select AZON from OKTATOKBER")}});
    call("PROC_BERTABLAFEJ_TORLES", {{"MELYIK", table_}});
    EXPECT_EQ(count("BERTABLAFEJ"), 0);
    EXPECT_EQ(count("BERTABLA"), 0);
}

}  // namespace
