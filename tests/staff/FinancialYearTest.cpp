// Financial years on a real database: the calendar of a year with its holidays, a
// second run that changes nothing, a refused year name, every operator's schedule
// rows, a month filled and cleared for a group or one operator, and the month's
// work-day counts.
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "staff/FinancialYear.h"
#include "staff/ScheduleRules.h"
#include "tests/staff/StaffFixture.h"

#include <QTime>

using testsupport::ProcedureTest;

namespace {

// Runs the year and schedule functions of zovoza against a live test database and checks the rows
// they leave behind. Each test gets a new DataModule over the fixture's database and one operator,
// whose key goes into the actor for the calls that need one. Results are read back with plain SQL
// through count and value rather than through the module under test, so the checks don't depend on
// its datasets. ScheduleFillTest builds on this setup with a group, two more operators and a
// finished year.
class FinancialYearTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // Function-local static, so the catalogue is loaded once for the whole run and later tests
        // reuse it; only the module on top of it is rebuilt.
        static const db::Catalogue catalogue = db::Catalogue::load();
        dm = std::make_unique<db::DataModule>(db(), QStringLiteral("Zovoza"), catalogue);
        op = stafftest::addOperator(harness(), {{"NEV", "Év Elek"}});
    }
    void TearDown() override {
        // The module was built on db(), so it is destroyed before the base class takes its own
        // fixture down.
        dm.reset();
        ProcedureTest::TearDown();
    }
    zovoza::StaffActor actor() const { return {op, 1}; }
    int calendarDays(const QVariant& year) { return count("EVESNAPTAR", "EVEKAZON = :E", {{"E", year}}); }
    QString kindOf(const QVariant& year, int month, int day) {
        return value("select MEGJEGY from EVESNAPTAR where EVEKAZON = :E and HONAPOKAZON = :M and HANYADIKA = :D",
                     {{"E", year}, {"M", month}, {"D", day}})
            .toString();
    }

    std::unique_ptr<db::DataModule> dm;
    int op = 0;
};

TEST_F(FinancialYearTest, ALeapYearGets366DaysWithItsHolidaysAndASecondRunChangesNothing) {
    // The holidays must be in NAPOK before the year is created, because the calendar's day kinds
    // are written in that call. Both well-formed names are month.day and fall on weekdays in 2024,
    // a Wednesday and a Monday, so a holiday mark there can't be mistaken for a weekend.
    call("PROC_NAPOK_BESZURAS", {{"MEGNEV", "10.23."}, {"MEGJEGY", "Nemzeti ünnep"}, {"ALKAZON", 1}});
    call("PROC_NAPOK_BESZURAS", {{"MEGNEV", "01.01."}, {"MEGJEGY", "Újév"}, {"ALKAZON", 1}});
    call("PROC_NAPOK_BESZURAS", {{"MEGNEV", "5 .01."}, {"MEGJEGY", "Elgépelt"}, {"ALKAZON", 1}});
    QList<int> steps;
    // The callback collects the step numbers; they have to arrive once each and in rising order,
    // which the list comparison below checks in one go.
    const zovoza::YearStepResult first =
        zovoza::CreateOrCompleteYear(*dm, "2024", "Próba", actor(), [&](int s) { steps << s; });
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.daysAdded, 366);
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(calendarDays(first.yearKey), 366);
    EXPECT_EQ(kindOf(first.yearKey, 10, 23), zovoza::kHoliday);
    EXPECT_EQ(kindOf(first.yearKey, 1, 1), zovoza::kHoliday);
    EXPECT_EQ(kindOf(first.yearKey, 1, 6), zovoza::kFreeDay);  // a Saturday
    EXPECT_EQ(kindOf(first.yearKey, 5, 1), zovoza::kWorkDay);  // the mistyped holiday matches nothing
    // NAPTIPUSAZON is 1 on all 366 calendar days, weekends and holidays included. In the calendar
    // the kind of a day is told apart by MEGJEGY, which is why kindOf reads that column.
    EXPECT_EQ(count("EVESNAPTAR", "EVEKAZON = :E and NAPTIPUSAZON = 1", {{"E", first.yearKey}}), 366);
    // Every operator has his days, the revenue book its rows.
    EXPECT_EQ(count("ALKBEOSZTAS", "EVEKAZON = :E and ALKAZON = :A", {{"E", first.yearKey}, {"A", op}}), 366);
    // Whole-table counts, not filtered by year or operator, so a row the second run added for
    // anybody would show up.
    const int schedule = count("ALKBEOSZTAS");
    const int revenue = count("EGYSEGBEVETEL");
    // Without this the later comparison of the revenue rows could pass as 0 against 0.
    EXPECT_GT(revenue, 0);

    // The note differs from the first run on purpose: the last check of the test still finds
    // "Próba", so completing an existing year leaves its note alone. No step callback is passed
    // here, as it is optional.
    const zovoza::YearStepResult second = zovoza::CreateOrCompleteYear(*dm, "2024", "Újra", actor());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.yearKey, first.yearKey);
    EXPECT_EQ(second.daysAdded, 0);
    EXPECT_EQ(count("EVEK"), 1);
    EXPECT_EQ(calendarDays(first.yearKey), 366);
    EXPECT_EQ(count("ALKBEOSZTAS"), schedule);
    EXPECT_EQ(count("EGYSEGBEVETEL"), revenue);
    EXPECT_EQ(value("select MEGJEGY from EVEK").toString(), "Próba");
}

TEST_F(FinancialYearTest, AYearNotOfFourDigitsIsRefusedAndNothingIsWritten) {
    // Too short, a letter among the digits, one digit too many, and empty. The streamed value
    // names the input that failed, since all four share one expectation.
    for (const char* bad : {"26", "20a6", "20266", ""}) {
        EXPECT_THROW(zovoza::CreateOrCompleteYear(*dm, bad, {}, actor()), db::DbError) << bad;
    }
    EXPECT_EQ(count("EVEK"), 0);
    EXPECT_EQ(count("EVESNAPTAR"), 0);
}

TEST_F(FinancialYearTest, TheProposedYearFollowsTheLargest) {
    // With no year stored the proposal is the year of the given date. Once 2024 and 2025 exist,
    // the one after the largest is 2025 + 1 = 2026.
    EXPECT_EQ(zovoza::ProposeYear(*dm, QDate(2026, 12, 14)), "2026");
    stafftest::addYear(harness(), 2024);
    stafftest::addYear(harness(), 2025);
    EXPECT_EQ(zovoza::ProposeYear(*dm, QDate(2026, 12, 14)), "2026");
    EXPECT_TRUE(zovoza::FindYear(*dm, "2025").isValid());
    // An unknown year comes back as a null key, not as an exception, so callers have to test the
    // key before using it.
    EXPECT_TRUE(zovoza::FindYear(*dm, "2023").isNull());
}

TEST_F(FinancialYearTest, ScheduleRowsAreMadeForEveryOperatorActiveOrNotAndKeptOnASecondRun) {
    const int inactive = stafftest::addOperator(harness(), {{"NEV", "Aktív Nem"}, {"AKTIV", "F"}});
    const int year = stafftest::addYear(harness(), 2025);
    // Counted after the inactive operator was added, so he is part of the total the callback and
    // the return value must reach.
    const int operators = zovoza::OperatorCount(*dm);
    QStringList names;
    int lastDone = 0;
    const int done = zovoza::CreateYearScheduleRows(*dm, year, [&](int n, int total, const QString& name) {
        EXPECT_EQ(total, operators);
        lastDone = n;
        names << name;
    });
    EXPECT_EQ(done, operators);
    EXPECT_EQ(lastDone, operators);
    EXPECT_TRUE(names.contains("Aktív Nem"));
    // 2025 is no leap year, hence 365 rows, and AKTIV = 'F' doesn't exclude the operator from
    // them.
    EXPECT_EQ(count("ALKBEOSZTAS", "EVEKAZON = :E and ALKAZON = :A", {{"E", year}, {"A", inactive}}), 365);
    // A typed day survives the second run.
    exec(
        "update ALKBEOSZTAS set IDOTOL = '08:00', IDOIG = '16:00', NAPTIPUSAZON = 1 "
        "where ALKAZON = :A and HONAPOKAZON = 3 and HANYADIKA = 3",
        {{"A", op}});
    // Taken after the typed hours were stored. An equal count alone would not notice a row deleted
    // and made anew, so the typed 08:00 is read back as well.
    const int before = count("ALKBEOSZTAS");
    zovoza::CreateYearScheduleRows(*dm, year);
    EXPECT_EQ(count("ALKBEOSZTAS"), before);
    EXPECT_EQ(
        value("select IDOTOL from ALKBEOSZTAS where ALKAZON = :A and HONAPOKAZON = 3 and HANYADIKA = 3", {{"A", op}})
            .toTime(),
        QTime(8, 0));
}

// Three sets of hours that can't be confused: the group starts at 7:00, its member at 10:00 by his
// own row, the outsider at 9:00. A start time read back therefore tells which source the fill
// used. The tests work on April 2025.
class ScheduleFillTest : public FinancialYearTest {
protected:
    void SetUp() override {
        FinancialYearTest::SetUp();
        group = insert("ALKCSOP",
                       {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}, {"IDOTOL", QTime(7, 0)}, {"IDOIG", QTime(15, 0)}});
        member = stafftest::addOperator(harness(),
                                        {{"NEV", "Csoport Csaba"}, {"IDOTOL", QTime(10, 0)}, {"IDOIG", QTime(18, 0)}});
        other = stafftest::addOperator(harness(),
                                       {{"NEV", "Másik Mária"}, {"IDOTOL", QTime(9, 0)}, {"IDOIG", QTime(17, 0)}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", member}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        insert("ALKKIBELEPES", {{"ALKAZON", member}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        // Created last, because making the year also makes the schedule rows of the operators that
        // exist by then; the month tests read those rows.
        year = zovoza::CreateOrCompleteYear(*dm, "2025", {}, actor()).yearKey;
    }
    int workDays(int who) {
        return count("ALKBEOSZTAS", "ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 4 and NAPTIPUSAZON = 1",
                     {{"A", who}, {"E", year}});
    }
    // A day without hours gives a null value, which toTime() turns into an invalid QTime. The
    // tests use isValid() to recognise an empty day.
    QTime startOn(int who, int day) {
        return value(
                   "select IDOTOL from ALKBEOSZTAS where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 4 "
                   "and HANYADIKA = :D",
                   {{"A", who}, {"E", year}, {"D", day}})
            .toTime();
    }
    int group = 0, member = 0, other = 0;
    QVariant year;
};

TEST_F(ScheduleFillTest, FillingAGroupGivesItsMembersTheGroupsHoursOnWorkDaysAndClearingEmptiesThem) {
    // April 2025 starts on a Tuesday: 30 days less 4 Saturdays and 4 Sundays leaves 22 work days
    // and 8 others.
    const zovoza::MonthDayCounts april = zovoza::CountMonthDays(*dm, year, 4);
    EXPECT_EQ(april.workDays, 22);
    EXPECT_EQ(april.otherDays, 8);
    // The target reads as by-group flag, group key, operator key; the key that doesn't apply stays
    // empty. With false in front the operator key is used instead.
    zovoza::FillScheduleMonth(*dm, zovoza::FillMode::Fill, year, 4, {true, group, {}});
    EXPECT_EQ(workDays(member), 22);
    EXPECT_EQ(startOn(member, 1), QTime(7, 0));  // Tuesday
    EXPECT_FALSE(startOn(member, 5).isValid());  // Saturday
    EXPECT_EQ(workDays(other), 0);
    zovoza::FillScheduleMonth(*dm, zovoza::FillMode::Clear, year, 4, {true, group, {}});
    EXPECT_EQ(workDays(member), 0);
    EXPECT_FALSE(startOn(member, 1).isValid());
}

TEST_F(ScheduleFillTest, FillingOneOperatorUsesHisOwnHoursAndLeavesTheGroupAlone) {
    zovoza::FillScheduleMonth(*dm, zovoza::FillMode::Fill, year, 4, {false, {}, other});
    EXPECT_EQ(workDays(other), 22);
    EXPECT_EQ(startOn(other, 1), QTime(9, 0));
    EXPECT_EQ(workDays(member), 0);
    // The group is filled as well before the one operator is cleared, so the last two checks show
    // that clearing him takes nothing from the group's member.
    zovoza::FillScheduleMonth(*dm, zovoza::FillMode::Fill, year, 4, {true, group, {}});
    zovoza::FillScheduleMonth(*dm, zovoza::FillMode::Clear, year, 4, {false, {}, other});
    EXPECT_EQ(workDays(other), 0);
    EXPECT_EQ(workDays(member), 22);
}

TEST_F(ScheduleFillTest, HolidaysAreAddedAndRemoved) {
    zovoza::AddHoliday(*dm, "08.20.", "Államalapítás", op);
    const QVariant key = value("select AZON from NAPOK where MEGNEV = '08.20.'");
    ASSERT_TRUE(key.isValid());
    // A new holiday gets a key above 7, while the entry with key 1, present without this test
    // adding it, can't be deleted: the call throws and the row stays.
    EXPECT_GT(key.toInt(), 7);
    zovoza::DeleteHoliday(*dm, key);
    EXPECT_EQ(count("NAPOK", "MEGNEV = '08.20.'"), 0);
    EXPECT_THROW(zovoza::DeleteHoliday(*dm, 1), db::DbError);
    EXPECT_EQ(count("NAPOK", "AZON = 1"), 1);
}

}  // namespace
