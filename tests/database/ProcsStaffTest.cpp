// Procedures of the staff program, called as the staff program calls them: financial
// years and their calendar, schedules filled and cleared, working time and overtime,
// wages with their items, employment periods, lookup lists and rights templates.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QTime>
#include <vector>

using testsupport::ProcParam;
using testsupport::Row;
using testsupport::Rows;

namespace {

// Brings a Decimal output to four fraction digits and turns it into text, so that expected hours
// can be written as exact strings: twenty minutes reads "0.3333" and 168 hours "168.0000". No
// floating-point comparison is involved.
QString hours(const QVariant& v) { return v.value<db::Decimal>().rescaled(4).toString(); }

// The weekday key of NAPOK: 1 Sunday ... 7 Saturday.
int weekdayKey(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

// ---------------------------------------------------------------------------
// Names, inputs, outputs and types the staff program relies on.

struct SignatureCase : NamedCase {
    // Name of the procedure as the database knows it, while the case name before it only labels
    // the test.
    QString procedure;
    QStringList inputs;   // "NAME type", any order
    QStringList outputs;  // "NAME type", in order
};

// Each row of kSignatures runs as a test of its own, so one changed procedure does not hide the
// state of the others.
class StaffSignatureTest : public ProcedureTest, public ::testing::WithParamInterface<SignatureCase> {};

// Compares the parameters declared in the database with the list of the case, types included.
// Inputs are sorted on both sides because callers bind them by name, while outputs must also match
// in order. A parameter added, dropped or retyped on either side fails the test.
TEST_P(StaffSignatureTest, DeclaresTheContractParameters) {
    const SignatureCase& c = GetParam();
    // Stops here when the procedure is absent, since comparing parameter lists would then say
    // nothing useful.
    ASSERT_TRUE(harness().procedureExists(c.procedure));
    QStringList ins, outs;
    for (const ProcParam& p : harness().parameters(c.procedure))
        (p.output ? outs : ins) << p.name + QLatin1Char(' ') + p.type;
    // The parameter object of a case is const, so the sorting is done on a copy.
    QStringList expectedIns = c.inputs;
    ins.sort();
    expectedIns.sort();
    EXPECT_EQ(ins, expectedIns);
    EXPECT_EQ(outs, c.outputs);
}

// The four lists below must stay above kSignatures. Objects at namespace scope in one source file
// are initialised from top to bottom, and kSignatures copies these lists while it is being built.
const QStringList kMelyik{"MELYIK integer"};
const QStringList kYearAndOperator{"EVEKAZON integer", "ALKAZON integer"};
const QStringList kMonthOfWhom{"ALKAZON integer", "ALKCSOPAZON integer", "EVEKAZON integer", "HONAPOKAZON integer"};
const QStringList kNamedList{"MEGNEV varchar(30)", "MEGJEGY varchar(30)", "ALKAZON integer"};

// A row holds the case name, the procedure, its inputs and its outputs. An empty last list is a
// check too: the procedure must then return nothing. Callers of such a procedure have to look up
// the key of a new row themselves, as makeYear and newGroup do.
const SignatureCase kSignatures[] = {
    {"AlkbeosztasBeszuras", "PROC_ALKBEOSZTAS_BESZURAS", kYearAndOperator, {}},
    {"AlkbeosztasFeltoltes", "PROC_ALKBEOSZTAS_FELTOLTES", kMonthOfWhom, {}},
    {"AlkbeosztasNullazas", "PROC_ALKBEOSZTAS_NULLAZAS", kMonthOfWhom, {}},
    {"AlkberBeszuras", "PROC_ALKBER_BESZURAS", kYearAndOperator, {}},
    {"AlkberModositas", "PROC_ALKBER_MODOSITAS", kMelyik, {}},
    {"AlkcsopjogmentBeszuras",
     "PROC_ALKCSOPJOGMENT_BESZURAS",
     {"ALKAZON integer", "ALKCSOPAZON integer", "MEGNEV varchar(40)"},
     {}},
    {"AlkcsopjogmentBetoltes",
     "PROC_ALKCSOPJOGMENT_BETOLTES",
     {"MEGNEV varchar(40)", "ALKCSOPAZON integer", "ALKAZON integer"},
     {}},
    {"AlkcsopjogmentTorlesMind", "PROC_ALKCSOPJOGMENT_TORLES_MIND", {"MEGNEV varchar(40)"}, {}},
    {"AlkgyermekBeszuras",
     "PROC_ALKGYERMEK_BESZURAS",
     {"SZAMA integer", "SZABADNAPJAR integer", "ALKAZON integer"},
     {}},
    {"AlkgyermekTorles", "PROC_ALKGYERMEK_TORLES", kMelyik, {}},
    {"AlkszabadnapBeszuras",
     "PROC_ALKSZABADNAP_BESZURAS",
     {"KORTOL integer", "KORIG integer", "SZABADNAPJAR integer", "ALKAZON integer"},
     {}},
    {"AlkszabadnapTorles", "PROC_ALKSZABADNAP_TORLES", kMelyik, {}},
    {"AlkkibelepesKilepes", "PROC_ALKKIBELEPES_KILEPES", {"MELYIK integer", "KILEPESDATUM date"}, {}},
    {"AlkkibefizBeszuras",
     "PROC_ALKKIBEFIZ_BESZURAS",
     {"OSSZEG numeric(18,4)", "MEGJEGY varchar(100)", "MEGJEGY2 varchar(100)", "BUNTETES char(1)",
      "HONAPOKAZON integer", "EVEKAZON integer", "ALKBERAZON integer", "ALKAZON integer"},
     {}},
    {"AlkkibefizTorles", "PROC_ALKKIBEFIZ_TORLES", kMelyik, {}},
    {"AlkkibelepesBeszuras",
     "PROC_ALKKIBELEPES_BESZURAS",
     {"ALKAZON integer", "BELEPESDATUM date", "KILEPESDATUM date"},
     {}},
    {"AlkkibelepesTorles", "PROC_ALKKIBELEPES_TORLES", kMelyik, {}},
    {"AlkmnypBeszuras", "PROC_ALKMNYP_BESZURAS", kNamedList, {}},
    {"AlkmnypTorles", "PROC_ALKMNYP_TORLES", kMelyik, {}},
    {"AlkmunkaidoBeszuras",
     "PROC_ALKMUNKAIDO_BESZURAS",
     {"MEGNEV varchar(30)", "MEGJEGY varchar(30)", "ORASZAM integer", "MAXTULORA integer", "ALKAZON integer"},
     {}},
    {"AlkmunkaidoTorles", "PROC_ALKMUNKAIDO_TORLES", kMelyik, {}},
    {"AlkprgBeszuras", "PROC_ALKPRG_BESZURAS", {"ALKAZON integer", "MEGJEGY varchar(100)", "MEGNEV varchar(100)"}, {}},
    {"AlkprgTorles", "PROC_ALKPRG_TORLES", kMelyik, {}},
    {"AlktuloraSzamitas",
     "PROC_ALKTULORA_SZAMITAS",
     {"EVEKAZON integer", "HONAP integer", "ALKAZON integer"},
     {"EVESTULORA numeric(18,4)", "HAVITULORA numeric(18,4)", "MARADTULORA numeric(18,4)",
      "HAVILEDOLGOZOTTORA numeric(18,4)", "LHAVILEDOLGOZOTTORA numeric(18,4)", "HAVILEDOLGOZOTTNAP integer",
      "HAVISZABADNAP integer"}},
    {"AlkvegzettsegBeszuras", "PROC_ALKVEGZETTSEG_BESZURAS", kNamedList, {}},
    {"AlkvegzettsegTorles", "PROC_ALKVEGZETTSEG_TORLES", kMelyik, {}},
    {"EvekBeszuras", "PROC_EVEK_BESZURAS", {"ALKAZON integer", "MEGJEGY varchar(30)", "MEGNEV varchar(4)"}, {}},
    {"EvesnaptarBeszuras",
     "PROC_EVESNAPTAR_BESZURAS",
     {"EVEKAZON integer", "HANYADIKA integer", "HONAPOKAZON integer", "NAPOKAZON integer", "NAPTIPUSAZON integer",
      "MEGJEGY varchar(30)", "ALKAZON integer"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Contract, StaffSignatureTest, ::testing::ValuesIn(kSignatures), CaseName());

// ---------------------------------------------------------------------------
// Fixture: the steps of the staff program that make a year and its calendar.

class StaffTest : public ProcedureTest {
protected:
    // The base fixture has to be set up before the first insert. The operator made here signs the
    // rows the helpers create: its key goes in as ALKAZON wherever a procedure records who wrote a
    // row.
    void SetUp() override {
        ProcedureTest::SetUp();
        writer = insert("ALK", {{"NEV", "Irodai"}, {"AKTIV", "T"}});
    }
    // The procedure returns no key, so the year is looked up by its name. That works because a
    // name is stored once: a second call with "2026" leaves a single row and gives the same key
    // again.
    int makeYear(const QString& name) {
        call("PROC_EVEK_BESZURAS", {{"MEGNEV", name}, {"MEGJEGY", ""}, {"ALKAZON", writer}});
        return value("select AZON from EVEK where MEGNEV = :M", {{"M", name}}).toInt();
    }
    // The calendar of the months given as the year dialog makes it: the caller's
    // weekday and text (a day is a holiday when an active NAPOK row names it "MM.DD.").
    void makeCalendar(int yearKey, int year, int fromMonth = 1, int toMonth = 12) {
        // Walks through real dates only: daysInMonth gives 29 for February 2024 and 28 for
        // February 2025. Each day costs one query and one procedure call, so tests that need a
        // month or two pass a narrower range than the default twelve.
        for (int m = fromMonth; m <= toMonth; ++m)
            for (int d = 1; d <= QDate(year, m, 1).daysInMonth(); ++d) {
                const QDate date(year, m, d);
                // Keys 1 to 7 of NAPOK are the weekdays, so holidays are looked for above 7. The
                // pattern pads month and day to two digits and ends with a dot: 15 March becomes
                // "03.15.".
                const bool holiday = count("NAPOK", "AZON > 7 and AKTIV = 'T' and MEGNEV = :M",
                                           {{"M", date.toString(QStringLiteral("MM.dd."))}}) > 0;
                const int wd = weekdayKey(date);
                // The holiday is tested first, so it wins over a weekend: 1 January 2022 is a
                // Saturday and still gets the holiday text. The weekday key is stored unchanged
                // either way.
                const QString kind = holiday                ? QStringLiteral("Ünnepnap")
                                     : (wd == 1 || wd == 7) ? QStringLiteral("Szabadnap")
                                                            : QStringLiteral("Munkanap");
                // NAPTIPUSAZON is 1 for working days, rest days and holidays alike. The difference
                // between them is carried by MEGJEGY, and the overtime tests pick their working
                // days by that text.
                call("PROC_EVESNAPTAR_BESZURAS", {{"EVEKAZON", yearKey},
                                                  {"HANYADIKA", d},
                                                  {"HONAPOKAZON", m},
                                                  {"NAPOKAZON", wd},
                                                  {"NAPTIPUSAZON", 1},
                                                  {"MEGJEGY", kind},
                                                  {"ALKAZON", writer}});
            }
    }
    // Has to run before the calendar is made when the day should count as a holiday, because
    // makeCalendar looks the row up while it creates each day.
    void addHoliday(const QString& monthDay) {
        call("PROC_NAPOK_BESZURAS", {{"MEGNEV", monthDay}, {"MEGJEGY", "ünnep"}, {"ALKAZON", writer}});
    }
    // Inserts the operator directly, with empty working hours unless they are given. EBEDIDO
    // starts at 0, so no lunch break is taken off the worked time until a test sets one.
    int newOperator(const QString& name, const QVariant& from = {}, const QVariant& to = {}) {
        return insert("ALK", {{"NEV", name}, {"AKTIV", "T"}, {"IDOTOL", from}, {"IDOIG", to}, {"EBEDIDO", 0}});
    }
    // Group names are not assumed to be unique, so the highest key under the name is taken as the
    // row just made. The default hours are no input of this call and are written by a separate
    // update; without arguments they stay null.
    int newGroup(const QString& name, const QVariant& from = {}, const QVariant& to = {}) {
        call("PROC_ALKCSOP_BESZURAS", {{"MEGNEV", name}, {"MEGJEGY", ""}, {"ALKAZON", writer}});
        const int g = value("select max(AZON) from ALKCSOP where MEGNEV = :M", {{"M", name}}).toInt();
        exec("update ALKCSOP set IDOTOL = :T, IDOIG = :I where AZON = :G", {{"T", from}, {"I", to}, {"G", g}});
        return g;
    }
    // Membership is entered before the employment period because the period row stores a group key
    // that is taken from the operator's memberships. With the two calls swapped there would be no
    // membership to take it from. An empty end date leaves the period open.
    void employ(int alk, int group, const QDate& from, const QVariant& to = {}) {
        call("PROC_ALKCSOPTAGSAG_BESZURAS", {{"AAZON", alk}, {"ACSOPAZON", group}});
        call("PROC_ALKKIBELEPES_BESZURAS", {{"ALKAZON", alk}, {"BELEPESDATUM", from}, {"KILEPESDATUM", to}});
    }
    // Reads the schedule row of one operator and date. The year argument is the key of the EVEK
    // row, not the calendar year such as 2024.
    Row scheduleDay(int alk, int year, int month, int day) {
        return row(
            "select * from ALKBEOSZTAS where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H "
            "and HANYADIKA = :N",
            {{"A", alk}, {"E", year}, {"H", month}, {"N", day}});
    }
    // Overwrites hours and day type directly, as an edit on the schedule would leave them. The row
    // must exist already, since an update of an absent day changes nothing and reports nothing.
    // Type 1 is a working day, 2 a rest day and 3 vacation; empty times are stored as null.
    void setDay(int alk, int year, int month, int day, const QVariant& from, const QVariant& to, int kind) {
        exec(
            "update ALKBEOSZTAS set IDOTOL = :T, IDOIG = :I, NAPTIPUSAZON = :K where ALKAZON = :A "
            "and EVEKAZON = :E and HONAPOKAZON = :H and HANYADIKA = :N",
            {{"T", from}, {"I", to}, {"K", kind}, {"A", alk}, {"E", year}, {"H", month}, {"N", day}});
    }
    // The month as "day:from-to/kind" lines, for comparing whole months.
    QStringList month(int alk, int year, int m) {
        // The list is ordered by day, so in a complete month index 0 is day 1. Null times turn
        // into empty text: a working day reads "1:07:00-15:00/1" and a rest day "2:-/2". Filtering
        // by "/1" or ":-/2" therefore counts the days of one sort.
        QStringList out;
        for (const Row& r : rows("select HANYADIKA, IDOTOL, IDOIG, NAPTIPUSAZON from ALKBEOSZTAS where ALKAZON = :A "
                                 "and EVEKAZON = :E and HONAPOKAZON = :H order by HANYADIKA",
                                 {{"A", alk}, {"E", year}, {"H", m}}))
            out << QStringLiteral("%1:%2-%3/%4")
                       .arg(r["HANYADIKA"].toInt())
                       .arg(r["IDOTOL"].toTime().toString(QStringLiteral("HH:mm")),
                            r["IDOIG"].toTime().toString(QStringLiteral("HH:mm")), r["NAPTIPUSAZON"].toString());
        return out;
    }
    // Key of the operator made in SetUp; 0 until then.
    int writer = 0;
};

// ---------------------------------------------------------------------------
// Financial years and the calendar.

struct YearCase : NamedCase {
    int year;
    // Number of calendar rows expected for the whole year.
    int days;
    // Highest day number expected in February, which shows whether the leap day went where it
    // belongs and not merely that the total is right.
    int februaryDays;
};

class StaffYearCalendarTest : public StaffTest, public ::testing::WithParamInterface<YearCase> {};

// Fills a whole year, then checks it in three ways: the number of rows, the last day of February
// and the weekday stored with each date. February is made a second time at the end to show that
// existing days are not doubled.
TEST_P(StaffYearCalendarTest, HasEveryDayOfTheYearWithItsWeekday) {
    const YearCase& c = GetParam();
    const int year = makeYear(QString::number(c.year));
    makeCalendar(year, c.year);
    EXPECT_EQ(count("EVESNAPTAR", "EVEKAZON = :E", {{"E", year}}), c.days);
    EXPECT_EQ(
        value("select max(HANYADIKA) from EVESNAPTAR where EVEKAZON = :E and HONAPOKAZON = 2", {{"E", year}}).toInt(),
        c.februaryDays);
    // Every stored weekday is that of its date, 1 Sunday ... 7 Saturday.
    for (const Row& r :
         rows("select HONAPOKAZON, HANYADIKA, NAPOKAZON from EVESNAPTAR where EVEKAZON = :E", {{"E", year}})) {
        const QDate d(c.year, r["HONAPOKAZON"].toInt(), r["HANYADIKA"].toInt());
        // An assertion that ends the test at the first wrong date, because a shifted weekday would
        // otherwise be reported for hundreds of days.
        ASSERT_EQ(r["NAPOKAZON"].toInt(), weekdayKey(d)) << d.toString(Qt::ISODate).toStdString();
    }
    // Making the calendar again adds no day.
    makeCalendar(year, c.year, 2, 2);
    EXPECT_EQ(count("EVESNAPTAR", "EVEKAZON = :E", {{"E", year}}), c.days);
}

// The two century years cover both halves of the Gregorian rule: 2100 can be divided by 100 but
// not by 400 and has 365 days, while 2000 can be divided by 400 and has 366.
INSTANTIATE_TEST_SUITE_P(Years, StaffYearCalendarTest,
                         ::testing::Values(YearCase{"Leap2024", 2024, 366, 29}, YearCase{"Common2025", 2025, 365, 28},
                                           YearCase{"Century2100IsCommon", 2100, 365, 28},
                                           YearCase{"Leap2000", 2000, 366, 29}),
                         CaseName());

// A day made without the caller's weekday or text: the date decides both.
struct CalendarDayCase : NamedCase {
    QDate date;
    QString holiday;  // NAPOK row made first, "" for none
    // Weekday key that must be stored, counted from 1 for Sunday, whatever the caller passed in.
    int expectedWeekday;
    QString expectedText;
};

class StaffCalendarDayTest : public StaffTest, public ::testing::WithParamInterface<CalendarDayCase> {};

// The call leaves out MEGJEGY and NAPTIPUSAZON and passes the weekday 9, which does not exist.
// Weekday, text and day type of the stored row must therefore come from the procedure, worked out
// from the year's name, the month and the day.
TEST_P(StaffCalendarDayTest, TakesWeekdayAndKindFromTheDate) {
    const CalendarDayCase& c = GetParam();
    if (!c.holiday.isEmpty()) addHoliday(c.holiday);
    // The database starts without other days of this year and one call follows, so selecting by
    // year alone finds the right row.
    const int year = makeYear(QString::number(c.date.year()));
    // A wrong weekday from the caller does not reach the calendar.
    call("PROC_EVESNAPTAR_BESZURAS", {{"EVEKAZON", year},
                                      {"HANYADIKA", c.date.day()},
                                      {"HONAPOKAZON", c.date.month()},
                                      {"NAPOKAZON", 9},
                                      {"ALKAZON", writer}});
    const Row r = row("select * from EVESNAPTAR where EVEKAZON = :E", {{"E", year}});
    EXPECT_EQ(r["NAPOKAZON"].toInt(), c.expectedWeekday);
    EXPECT_EQ(r["MEGJEGY"].toString(), c.expectedText);
    EXPECT_EQ(r["NAPTIPUSAZON"].toInt(), 1);
}

// Examples of the mapping: 29 February 2024 is a Thursday, so 4 % 7 + 1 = 5; 23 October 2024 is a
// Wednesday and gives 4, with the holiday text on top. The entry " 5.10." does not match 10 May
// because a holiday is compared as "05.10.", so that Friday stays a working day.
INSTANTIATE_TEST_SUITE_P(
    Days, StaffCalendarDayTest,
    ::testing::Values(CalendarDayCase{"LeapDayIsThursday", QDate(2024, 2, 29), "", 5, "Munkanap"},
                      CalendarDayCase{"SundayIsOne", QDate(2025, 1, 5), "", 1, "Szabadnap"},
                      CalendarDayCase{"SaturdayIsSeven", QDate(2025, 1, 4), "", 7, "Szabadnap"},
                      CalendarDayCase{"MondayIsTwo", QDate(2025, 1, 6), "", 2, "Munkanap"},
                      CalendarDayCase{"HolidayOnSaturday", QDate(2022, 1, 1), "01.01.", 7, "Ünnepnap"},
                      CalendarDayCase{"HolidayOnWeekday", QDate(2024, 10, 23), "10.23.", 4, "Ünnepnap"},
                      CalendarDayCase{"OneDigitHolidayNeverMatches", QDate(2024, 5, 10), " 5.10.", 6, "Munkanap"},
                      CalendarDayCase{"LastDayOfLeapYear", QDate(2024, 12, 31), "", 3, "Munkanap"}),
    CaseName());

struct RefusedDayCase : NamedCase {
    QString year;
    int month;
    int day;
    // Part of the error text to look for. The database reports the name of the exception, and the
    // tests compare that name and not the wording.
    const char* exception;
};

class StaffRefusedDayTest : public StaffTest, public ::testing::WithParamInterface<RefusedDayCase> {};

// Passes a day that does not exist in the given year, such as 31 April, and expects a refusal.
// Nothing may be stored, not even under a date moved to the next month.
TEST_P(StaffRefusedDayTest, NoDayOutsideTheYear) {
    const RefusedDayCase& c = GetParam();
    const int year = makeYear(c.year);
    const db::DbError e = callRefused(
        "PROC_EVESNAPTAR_BESZURAS",
        {{"EVEKAZON", year ? year : 999}, {"HANYADIKA", c.day}, {"HONAPOKAZON", c.month}, {"ALKAZON", writer}});
    EXPECT_TRUE(e.message().contains(c.exception)) << e.message().toStdString();
    EXPECT_EQ(count("EVESNAPTAR"), 0);
}

INSTANTIATE_TEST_SUITE_P(Refused, StaffRefusedDayTest,
                         ::testing::Values(RefusedDayCase{"LeapDayOfCommonYear", "2025", 2, 29, "E_EVESNAPTAR_NAP"},
                                           RefusedDayCase{"ThirtyFirstOfApril", "2024", 4, 31, "E_EVESNAPTAR_NAP"},
                                           RefusedDayCase{"MonthThirteen", "2024", 13, 1, "E_EVESNAPTAR_NAP"},
                                           RefusedDayCase{"DayZero", "2024", 1, 0, "E_EVESNAPTAR_NAP"}),
                         CaseName());

// The day and month are valid here, so the unknown year key is the one possible reason for the
// refusal, and it has an exception of its own.
TEST_F(StaffTest, CalendarDayOfAnUnknownYearIsRefused) {
    const db::DbError e = callRefused("PROC_EVESNAPTAR_BESZURAS",
                                      {{"EVEKAZON", 999}, {"HANYADIKA", 1}, {"HONAPOKAZON", 1}, {"ALKAZON", writer}});
    EXPECT_TRUE(e.message().contains("E_EVEK_NEM_LETEZIK")) << e.message().toStdString();
}

// Follows a year from its creation to the layouts that depend on it. The group and its member are
// entered first, because making the year also makes twelve monthly layouts for each group that
// exists at that moment. A group made afterwards gets its layouts from its own insert procedure.
TEST_F(StaffTest, YearIsMadeOnceUnderFourDigitsWithTheLayoutOfEveryGroup) {
    const int group = newGroup("Recepció");
    const int anna = newOperator("Anna");
    call("PROC_ALKCSOPTAGSAG_BESZURAS", {{"AAZON", anna}, {"ACSOPAZON", group}});

    const int year = makeYear("2026");
    makeYear("2026");
    EXPECT_EQ(count("EVEK", "MEGNEV = '2026'"), 1);
    // The row keeps the key of the operator who made it, which shows that ALKAZON is stored.
    EXPECT_EQ(value("select ALKAZON from EVEK where AZON = :E", {{"E", year}}).toInt(), writer);
    // The schedule page finds a layout for every month of the group, its member shown in column 1.
    EXPECT_EQ(count("ALKMEGJELENIT", "EVEKAZON = :E and ALKCSOPAZON = :G", {{"E", year}, {"G", group}}), 12);
    const Row layout = row("select * from ALKMEGJELENIT where EVEKAZON = :E and ALKCSOPAZON = :G and HONAPOKAZON = 5",
                           {{"E", year}, {"G", group}});
    // The group has one member, so the first position holds Anna and is switched on, while the
    // second stays off.
    EXPECT_EQ(layout["ALKAZON1"].toInt(), anna);
    EXPECT_EQ(layout["AKTIV1"].toString(), "T");
    EXPECT_EQ(layout["AKTIV2"].toString(), "F");
    // A group made later gets its layout in the years there are.
    const int later = newGroup("Konyha");
    EXPECT_EQ(count("ALKMEGJELENIT", "EVEKAZON = :E and ALKCSOPAZON = :G", {{"E", year}, {"G", later}}), 12);
    // Deleting a group must take its layouts along, otherwise rows would remain that point to a
    // group which is gone.
    call("PROC_ALKCSOP_TORLES", {{"MELYIK", later}});
    EXPECT_EQ(count("ALKMEGJELENIT", "ALKCSOPAZON = :G", {{"G", later}}), 0);

    // A letter among the digits, an empty name and a name of two digits: a year name must be
    // exactly a four-digit number, because dates are later computed from it.
    for (const char* bad : {"20a6", "", "26"}) {
        const db::DbError e = callRefused("PROC_EVEK_BESZURAS", {{"MEGNEV", bad}, {"ALKAZON", writer}});
        EXPECT_TRUE(e.message().contains("E_EVEK_EVSZAM")) << bad;
    }
    // Neither the repeated call nor the three refusals left a row behind.
    EXPECT_EQ(count("EVEK"), 1);
}

// ---------------------------------------------------------------------------
// Schedules: the rows of a year, a month filled, cleared and filled again.

TEST_F(StaffTest, ScheduleRowsOfAYearAreMadeOnceAndKeepTheirEdits) {
    const int year = makeYear("2024");
    makeCalendar(year, 2024, 2, 2);
    const int bea = newOperator("Bea");
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", bea}});
    // All 366 rows are there although the calendar holds 29 days: the schedule is built from the
    // year itself and not from the calendar rows.
    EXPECT_EQ(count("ALKBEOSZTAS", "ALKAZON = :A and EVEKAZON = :E", {{"A", bea}, {"E", year}}), 366);
    // A fresh day is a rest day without times, tied to its calendar day where there is one.
    const Row leapDay = scheduleDay(bea, year, 2, 29);
    EXPECT_EQ(leapDay["NAPTIPUSAZON"].toInt(), 2);
    EXPECT_TRUE(leapDay["IDOTOL"].isNull());
    EXPECT_EQ(
        leapDay["EVESNAPTARAZON"].toInt(),
        value("select AZON from EVESNAPTAR where EVEKAZON = :E and HONAPOKAZON = 2 and HANYADIKA = 29", {{"E", year}})
            .toInt());
    // 1 March has a schedule row but no calendar row yet, so the link is null until the calendar
    // of March is made below.
    EXPECT_TRUE(scheduleDay(bea, year, 3, 1)["EVESNAPTARAZON"].isNull());
    // A calendar day made afterwards is tied to the schedule days of its date.
    makeCalendar(year, 2024, 3, 3);
    EXPECT_FALSE(scheduleDay(bea, year, 3, 1)["EVESNAPTARAZON"].isNull());

    // Two changes before the second run: one day is edited and another removed. The total must
    // return to 366 because 31 December is put back, and 29 February must still start at 09:00.
    setDay(bea, year, 2, 29, QTime(9, 0), QTime(13, 0), 1);
    exec("delete from ALKBEOSZTAS where ALKAZON = :A and HONAPOKAZON = 12 and HANYADIKA = 31", {{"A", bea}});
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", bea}});
    EXPECT_EQ(count("ALKBEOSZTAS", "ALKAZON = :A and EVEKAZON = :E", {{"A", bea}, {"E", year}}), 366);
    EXPECT_EQ(scheduleDay(bea, year, 2, 29)["IDOTOL"].toTime(), QTime(9, 0));

    // The year is valid and the operator key is not, so the refusal can only concern the operator.
    const db::DbError e = callRefused("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", 9999}});
    EXPECT_TRUE(e.message().contains("E_ALK_NEM_LETEZIK")) << e.message().toStdString();
}

// Runs the group fill over March 2024 with three members in different situations: Anna is employed
// throughout, Bea joins on the 11th and Cili left in February. The month is then cleared and
// filled again, and the second fill must give the same result as the first.
TEST_F(StaffTest, GroupMonthIsFilledClearedAndFilledAgain) {
    // Entered before the calendar, which decides the text of 15 March when it creates the day.
    addHoliday("03.15.");
    const int year = makeYear("2024");
    makeCalendar(year, 2024, 3, 3);
    // The hours 07:00 to 15:00 belong to the group. The operators are made without hours of their
    // own, so any times that show up in their months come from here.
    const int group = newGroup("Recepció", QTime(7, 0), QTime(15, 0));
    const int anna = newOperator("Anna"), bea = newOperator("Bea"), cili = newOperator("Cili");
    employ(anna, group, QDate(2020, 1, 1));
    employ(bea, group, QDate(2024, 3, 11));                      // joins in the month
    employ(cili, group, QDate(2020, 1, 1), QDate(2024, 2, 29));  // left before it
    // All three get their rows in advance. Cili's month can then be compared before and after the
    // fill, and April exists to show that it is not touched.
    for (int alk : {anna, bea, cili}) call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    setDay(anna, year, 3, 5, {}, {}, 3);  // a vacation day booked beforehand
    const QStringList cilisMonth = month(cili, year, 3);

    // Names whom the fill is for: a group key with operator 0 means the whole group. The same
    // inputs serve the fill, the clearing and the second fill.
    const Row who{{"EVEKAZON", year}, {"HONAPOKAZON", 3}, {"ALKCSOPAZON", group}, {"ALKAZON", 0}};
    call("PROC_ALKBEOSZTAS_FELTOLTES", who);
    // Kept for the comparison at the end. The index is one less than the day, so filled[14] is 15
    // March.
    const QStringList filled = month(anna, year, 3);
    ASSERT_EQ(filled.size(), 31);
    EXPECT_EQ(filled[0], "1:07:00-15:00/1");                 // Friday
    EXPECT_EQ(filled[1], "2:-/2");                           // Saturday
    EXPECT_EQ(filled[2], "3:-/2");                           // Sunday
    EXPECT_EQ(filled[4], "5:-/3");                           // the vacation stays
    EXPECT_EQ(filled[14], "15:-/2");                         // public holiday
    EXPECT_EQ(filled[30], "31:-/2");                         // Sunday
    // March 2024 has 21 days from Monday to Friday. The holiday on the 15th leaves 20, and the
    // vacation on the 5th leaves 19.
    EXPECT_EQ(filled.filter("/1").size(), 19);               // 20 working days of the calendar less the vacation
    // The 8th is a Friday and would be a working day, but Bea's employment starts on the 11th. The
    // fill gives her working hours from that day on.
    EXPECT_EQ(month(bea, year, 3)[7], "8:-/2");              // not employed yet
    EXPECT_EQ(month(bea, year, 3)[10], "11:07:00-15:00/1");  // first day at work
    EXPECT_EQ(month(cili, year, 3), cilisMonth);             // not listed in the month: untouched
    EXPECT_EQ(month(anna, year, 4).filter("/1").size(), 0);  // other months untouched

    call("PROC_ALKBEOSZTAS_NULLAZAS", who);
    const QStringList cleared = month(anna, year, 3);
    // The filter matches a day only when both times are empty and the type is 2, so one leftover
    // time would lower the count.
    EXPECT_EQ(cleared.filter(":-/2").size(), 31);  // every day a rest day, the vacation too
    EXPECT_EQ(month(bea, year, 3).filter(":-/2").size(), 31);

    // Clearing also removed the booked vacation, so it has to be entered again before the second
    // fill can equal the first.
    setDay(anna, year, 3, 5, {}, {}, 3);
    call("PROC_ALKBEOSZTAS_FELTOLTES", who);
    EXPECT_EQ(month(anna, year, 3), filled);
}

// The fill for a single operator uses the hours stored with that operator. Dóra belongs to a group
// with 07:00 to 15:00 but has 22:00 to 06:00 herself, so the result shows which of the two was
// taken. The times are stored as they are, without splitting the shift at midnight.
TEST_F(StaffTest, OperatorMonthTakesTheOperatorsHoursAndMakesMissingDays) {
    const int year = makeYear("2024");
    makeCalendar(year, 2024, 2, 2);
    const int group = newGroup("Recepció", QTime(7, 0), QTime(15, 0));
    const int dora = newOperator("Dóra", QTime(22, 0), QTime(6, 0));
    const int eva = newOperator("Éva", QTime(8, 0), QTime(16, 0));
    employ(dora, group, QDate(2020, 1, 1));
    employ(eva, group, QDate(2020, 1, 1));
    // No schedule rows yet: the fill makes the month's days first.
    call("PROC_ALKBEOSZTAS_FELTOLTES", {{"EVEKAZON", year}, {"HONAPOKAZON", 2}, {"ALKCSOPAZON", 0}, {"ALKAZON", dora}});
    const QStringList feb = month(dora, year, 2);
    ASSERT_EQ(feb.size(), 29);
    EXPECT_EQ(feb[28], "29:22:00-06:00/1");
    // February 2024 begins on a Thursday and has 29 days: four full weeks give 20 working days and
    // the 29th, again a Thursday, makes 21.
    EXPECT_EQ(feb.filter("/1").size(), 21);
    // Éva is in the same group and must have no rows at all, since the fill was asked for one
    // operator.
    EXPECT_EQ(count("ALKBEOSZTAS", "ALKAZON = :A", {{"A", eva}}), 0);

    call("PROC_ALKBEOSZTAS_NULLAZAS", {{"EVEKAZON", year}, {"HONAPOKAZON", 2}, {"ALKCSOPAZON", 0}, {"ALKAZON", dora}});
    EXPECT_EQ(month(dora, year, 2).filter(":-/2").size(), 29);
}

struct RefusedFillCase : NamedCase {
    bool group;  // the group, else the operator
    bool hours;  // default hours stored
    bool known;  // an existing group or operator
    // Name of the exception expected for this combination.
    const char* exception;
};

// Takes the same four refusals through one test body, with the flags deciding what is stored and
// which key is passed.
class StaffRefusedFillTest : public StaffTest, public ::testing::WithParamInterface<RefusedFillCase> {};

// Fills February for a group or an operator that either has no hours or does not exist. The year
// is real in every case, so it cannot be the cause of the refusal.
TEST_P(StaffRefusedFillTest, FillNeedsWhomAndTheHours) {
    const RefusedFillCase& c = GetParam();
    const int year = makeYear("2024");
    // One value serves as both start and end, because here it matters only whether hours are
    // stored. The cases with an unknown key store hours, so that absent hours cannot be the reason
    // they are refused.
    const QVariant from = c.hours ? QVariant(QTime(8, 0)) : QVariant();
    const int group = newGroup("Recepció", from, from);
    const int alk = newOperator("Anna", from, from);
    // Unknown cases pass 9999, a key that no row in the test has. The other key goes in as 0,
    // which means that it is not given.
    const int key = c.known ? (c.group ? group : alk) : 9999;
    const db::DbError e = callRefused(
        "PROC_ALKBEOSZTAS_FELTOLTES",
        {{"EVEKAZON", year}, {"HONAPOKAZON", 2}, {"ALKCSOPAZON", c.group ? key : 0}, {"ALKAZON", c.group ? 0 : key}});
    EXPECT_TRUE(e.message().contains(c.exception)) << e.message().toStdString();
    // The fill creates absent days of the month before it sets hours, so this also shows that a
    // refused fill leaves none of them behind.
    EXPECT_EQ(count("ALKBEOSZTAS"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, StaffRefusedFillTest,
    ::testing::Values(RefusedFillCase{"GroupWithoutHours", true, false, true, "E_ALKBEOSZTAS_MUNKAIDO"},
                      RefusedFillCase{"OperatorWithoutHours", false, false, true, "E_ALKBEOSZTAS_MUNKAIDO"},
                      RefusedFillCase{"UnknownGroup", true, true, false, "E_ALKCSOP_NEM_LETEZIK"},
                      RefusedFillCase{"UnknownOperator", false, true, false, "E_ALK_NEM_LETEZIK"}),
    CaseName());

// Group and operator are both 0, so nobody is named. Both procedures must refuse that instead of
// treating it as a request for everyone.
TEST_F(StaffTest, FillOrClearOfNobodyIsRefused) {
    const int year = makeYear("2024");
    for (const char* proc : {"PROC_ALKBEOSZTAS_FELTOLTES", "PROC_ALKBEOSZTAS_NULLAZAS"}) {
        const db::DbError e =
            callRefused(proc, {{"EVEKAZON", year}, {"HONAPOKAZON", 2}, {"ALKCSOPAZON", 0}, {"ALKAZON", 0}});
        EXPECT_TRUE(e.message().contains("E_ALKBEOSZTAS_KINEK")) << proc;
    }
}

// ---------------------------------------------------------------------------
// Working time and overtime of February 2024: 29 days, 21 working days.

struct Shift {
    int day;
    QTime from;
    QTime to;
    // Day type as in the schedule: 1 work, 3 vacation.
    int kind;
};

// Describes one February and the figures expected for it. The inputs come first and the results
// after them, and in every case listed the days worked and the days off add up to 29.
struct OvertimeCase : NamedCase {
    QTime workFrom;  // every working day of the calendar; null: none
    QTime workTo;
    // Applied after the regular working days, so an entry for a working day replaces it. The
    // vacation on Monday the 5th removes the shift that was set there before.
    std::vector<Shift> extra;
    double lunch;      // EBEDIDO, hours
    int dailyHours;    // of the working-time type; 0: no type (8 hours)
    QString holiday;   // "" or "MM.DD."
    int employedFrom;  // day of February the operator joined; 0: no employment period at all
    // Booked hours above the required ones, never below zero: 157.5 hours booked against 168
    // required gives "0.0000".
    const char* overtime;
    // Time worked less the lunch break of each day. From 08:00 to 17:00 with one hour of lunch, 21
    // days give 21 × 8 = 168.
    const char* booked;
    // Time between start and end with the lunch break left in, so the same month gives 21 × 9 =
    // 189.
    const char* atWork;
    // Days with both a start and an end. A working day whose end was not entered does not count.
    int days;
    // The remaining days of the month, vacation included. With one vacation day and one Saturday
    // worked, the figure stays at 8.
    int daysOff;
};

class StaffOvertimeTest : public StaffTest, public ::testing::WithParamInterface<OvertimeCase> {};

// Builds one February from scratch and reads the totals from the overtime procedure. The order
// matters: the holiday comes before the calendar, the calendar before the update that picks
// working days by their calendar text, and the irregular shifts come last so that they override
// the regular ones.
TEST_P(StaffOvertimeTest, MonthIsCountedInMinutes) {
    const OvertimeCase& c = GetParam();
    if (!c.holiday.isEmpty()) addHoliday(c.holiday);
    const int year = makeYear("2024");
    makeCalendar(year, 2024, 2, 2);
    const int alk = newOperator("Gábor");
    exec("update ALK set EBEDIDO = :E where AZON = :A", {{"E", c.lunch}, {"A", alk}});
    // With 0 there is no employment period at all, and the expected figures then treat the whole
    // month as employed.
    if (c.employedFrom)
        call("PROC_ALKKIBELEPES_BESZURAS", {{"ALKAZON", alk}, {"BELEPESDATUM", QDate(2024, 2, c.employedFrom)}});
    // The wage rows made next carry the key of a working-time type, and its ORASZAM sets the hours
    // required per day. Without a type the cases expect 8 hours.
    if (c.dailyHours)
        call("PROC_ALKMUNKAIDO_BESZURAS",
             {{"MEGNEV", "Napi"}, {"MEGJEGY", ""}, {"ORASZAM", c.dailyHours}, {"MAXTULORA", 250}, {"ALKAZON", writer}});
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    // Sets the regular hours on the days whose calendar row says working day. Weekends and
    // holidays are skipped, so a holiday is worked only when the case lists it among the extra
    // shifts.
    if (c.workFrom.isValid())
        exec(
            "update ALKBEOSZTAS B set IDOTOL = :T, IDOIG = :I, NAPTIPUSAZON = 1 where ALKAZON = :A "
            "and HONAPOKAZON = 2 and exists (select 1 from EVESNAPTAR N where N.AZON = B.EVESNAPTARAZON "
            "and N.MEGJEGY = 'Munkanap')",
            {{"T", c.workFrom}, {"I", c.workTo}, {"A", alk}});
    // A QTime that is not set is turned into an empty QVariant, so that the column receives null
    // and not some time of day.
    for (const Shift& s : c.extra)
        setDay(alk, year, 2, s.day, s.from.isValid() ? QVariant(s.from) : QVariant(),
               s.to.isValid() ? QVariant(s.to) : QVariant(), s.kind);

    const Row out = call("PROC_ALKTULORA_SZAMITAS", {{"EVEKAZON", year}, {"HONAP", 2}, {"ALKAZON", alk}});
    EXPECT_EQ(hours(out["HAVITULORA"]), c.overtime);
    EXPECT_EQ(hours(out["HAVILEDOLGOZOTTORA"]), c.booked);
    EXPECT_EQ(hours(out["LHAVILEDOLGOZOTTORA"]), c.atWork);
    EXPECT_EQ(out["HAVILEDOLGOZOTTNAP"].toInt(), c.days);
    EXPECT_EQ(out["HAVISZABADNAP"].toInt(), c.daysOff);
    // Only February is scheduled: the year's overtime is the month's.
    EXPECT_EQ(hours(out["EVESTULORA"]), c.overtime);
}

// A default-constructed QTime is null and not valid, which is how the cases say that no time is
// entered. Midnight would be a valid time and could not serve for this.
const QTime kNone;

// Required time is working days times daily hours: 21 × 8 = 168. Six hours a day need 126, so 168
// booked leaves 42 over. One vacation day or one holiday lowers the need to 160, and 168 booked
// leaves 8. Joining on the 15th leaves 11 working days, or 88 hours, and 80 over. The Saturday
// night shift adds 8.5 hours to the 168, and the twenty minutes on Sunday add 0.3333.
INSTANTIATE_TEST_SUITE_P(
    February, StaffOvertimeTest,
    ::testing::Values(
        OvertimeCase{"NothingScheduled", kNone, kNone, {}, 0, 0, "", 0, "0.0000", "0.0000", "0.0000", 0, 29},
        OvertimeCase{"DayShiftsMeetTheMonth",
                     QTime(8, 0),
                     QTime(16, 0),
                     {},
                     0,
                     0,
                     "",
                     0,
                     "0.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"NightShiftsAcrossMidnight",
                     QTime(22, 0),
                     QTime(6, 0),
                     {},
                     0,
                     0,
                     "",
                     0,
                     "0.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"ExtraSaturdayNightPastMidnight",
                     QTime(8, 0),
                     QTime(16, 0),
                     {{3, QTime(22, 0), QTime(6, 30), 1}},
                     0,
                     0,
                     "",
                     0,
                     "8.5000",
                     "176.5000",
                     "176.5000",
                     22,
                     7},
        OvertimeCase{"TwentyMinutesExactly",
                     QTime(8, 0),
                     QTime(16, 0),
                     {{4, QTime(10, 0), QTime(10, 20), 1}},
                     0,
                     0,
                     "",
                     0,
                     "0.3333",
                     "168.3333",
                     "168.3333",
                     22,
                     7},
        OvertimeCase{"ForgottenEndIsNoWork",
                     QTime(8, 0),
                     QTime(16, 0),
                     {{3, QTime(10, 0), kNone, 1}},
                     0,
                     0,
                     "",
                     0,
                     "0.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"LunchBreakIsNotBooked",
                     QTime(8, 0),
                     QTime(17, 0),
                     {},
                     1,
                     0,
                     "",
                     0,
                     "0.0000",
                     "168.0000",
                     "189.0000",
                     21,
                     8},
        OvertimeCase{"ShortMonthWithLunch",
                     QTime(8, 0),
                     QTime(16, 0),
                     {},
                     0.5,
                     0,
                     "",
                     0,
                     "0.0000",
                     "157.5000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"VacationLowersTheRequiredTime",
                     QTime(8, 0),
                     QTime(16, 0),
                     {{5, kNone, kNone, 3}, {10, QTime(8, 0), QTime(16, 0), 1}},
                     0,
                     0,
                     "",
                     0,
                     "8.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"SixHourWorkingTimeType",
                     QTime(8, 0),
                     QTime(16, 0),
                     {},
                     0,
                     6,
                     "",
                     0,
                     "42.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{"WorkOnAPublicHoliday",
                     QTime(8, 0),
                     QTime(16, 0),
                     {{14, QTime(8, 0), QTime(16, 0), 1}},
                     0,
                     0,
                     "02.14.",
                     0,
                     "8.0000",
                     "168.0000",
                     "168.0000",
                     21,
                     8},
        OvertimeCase{
            "JoinedInTheMonth", QTime(8, 0), QTime(16, 0), {}, 0, 0, "", 15, "80.0000", "168.0000", "168.0000", 21, 8}),
    CaseName());

// Works through February and March to show that the yearly figure adds up the months and is set
// against MAXTULORA. February is 8.5 hours over and March 4, so the year stands at 12.5. With a
// limit of 10 the remainder is 10 - 12.5 = -2.5, and it is reported as a negative number, not cut
// off at zero.
TEST_F(StaffTest, YearsOvertimeCountsAgainstTheLimitOfTheWorkingTimeType) {
    const int year = makeYear("2024");
    makeCalendar(year, 2024, 2, 3);
    call("PROC_ALKMUNKAIDO_BESZURAS",
         {{"MEGNEV", "Teljes"}, {"MEGJEGY", ""}, {"ORASZAM", 8}, {"MAXTULORA", 10}, {"ALKAZON", writer}});
    const int alk = newOperator("Gábor");
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    // No month is named here. The calendar holds February and March only, and the condition needs
    // a linked calendar row, so the other months stay without hours.
    exec(
        "update ALKBEOSZTAS B set IDOTOL = '08:00', IDOIG = '16:00', NAPTIPUSAZON = 1 where ALKAZON = :A "
        "and exists (select 1 from EVESNAPTAR N where N.AZON = B.EVESNAPTARAZON and N.MEGJEGY = 'Munkanap')",
        {{"A", alk}});
    // 3 February and 2 March are Saturdays. The update above left them alone, so these hours come
    // on top of a full month.
    setDay(alk, year, 2, 3, QTime(22, 0), QTime(6, 30), 1);  // 8.5 hours over in February
    setDay(alk, year, 3, 2, QTime(9, 0), QTime(13, 0), 1);   // 4 hours over in March

    const Row feb = call("PROC_ALKTULORA_SZAMITAS", {{"EVEKAZON", year}, {"HONAP", 2}, {"ALKAZON", alk}});
    EXPECT_EQ(hours(feb["HAVITULORA"]), "8.5000");
    // Asking for February already includes the hours of March: the yearly figure covers the whole
    // year and does not stop at the month asked for. The call for March must therefore return the
    // same 12.5.
    EXPECT_EQ(hours(feb["EVESTULORA"]), "12.5000");
    EXPECT_EQ(hours(feb["MARADTULORA"]), "-2.5000");
    const Row mar = call("PROC_ALKTULORA_SZAMITAS", {{"EVEKAZON", year}, {"HONAP", 3}, {"ALKAZON", alk}});
    EXPECT_EQ(hours(mar["HAVITULORA"]), "4.0000");
    EXPECT_EQ(hours(mar["EVESTULORA"]), "12.5000");
}

// ---------------------------------------------------------------------------
// Wages and their items.

TEST_F(StaffTest, WageRowsOfAYearStartFromTheLatestRow) {
    const int y2025 = makeYear("2025"), y2026 = makeYear("2026");
    const int alk = newOperator("Hanna");
    exec("update ALK set KEZDOBRUTTOBER = 350000 where AZON = :A", {{"A", alk}});
    // No working-time type yet: the rows wait for the first one.
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", y2025}, {"ALKAZON", alk}});
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", y2025}, {"ALKAZON", alk}});
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A and EVEKAZON = :E", {{"A", alk}, {"E", y2025}}), 12);
    // Counts the rows that meet all conditions at once, so a single wrong starting value in any
    // month lowers the number below 12.
    EXPECT_EQ(count("ALKBER",
                    "ALKAZON = :A and BRUTTOHAVIBER = 350000 and KIFIZETVE = 'F' and HAVIBERESE = 'F' "
                    "and LEVONAS = 0 and JUTTATAS = 0 and BUNTETES = 0",
                    {{"A", alk}}),
              12);
    // The first working-time type is also written into wage rows that have none, and the count
    // below finds it in all twelve.
    call("PROC_ALKMUNKAIDO_BESZURAS",
         {{"MEGNEV", "Teljes"}, {"MEGJEGY", ""}, {"ORASZAM", 8}, {"MAXTULORA", 250}, {"ALKAZON", writer}});
    const int type = value("select AZON from ALKMUNKAIDO where MEGNEV = 'Teljes'").toInt();
    EXPECT_EQ(count("ALKBER", "ALKMUNKAIDOAZON = :T", {{"T", type}}), 12);

    // Changes December alone, the latest row of 2025. If the new year were built from any other
    // month, the values set here would not turn up in it.
    exec(
        "update ALKBER set NETTOORABER = 1800, HAVIBERESE = 'T', ORASZAM = 160 where ALKAZON = :A "
        "and HONAPOKAZON = 12",
        {{"A", alk}});
    // Rate, monthly-wage flag and working-time type are carried over to 2026. ORASZAM is not: the
    // 160 hours belong to December, and the new months start at 0.
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", y2026}, {"ALKAZON", alk}});
    EXPECT_EQ(count("ALKBER",
                    "EVEKAZON = :E and NETTOORABER = 1800 and HAVIBERESE = 'T' and ORASZAM = 0 "
                    "and ALKMUNKAIDOAZON = :T",
                    {{"E", y2026}, {"T", type}}),
              12);
}

// Edits June 2025 and lets the procedure pass the change on. It must reach later months across the
// end of the year, but neither earlier months nor one that is already paid. The hours of each
// month stay as they were.
TEST_F(StaffTest, EditedWageRowGoesToTheLaterUnpaidRows) {
    const int y2025 = makeYear("2025"), y2026 = makeYear("2026");
    call("PROC_ALKMUNKAIDO_BESZURAS",
         {{"MEGNEV", "Teljes"}, {"MEGJEGY", ""}, {"ORASZAM", 8}, {"MAXTULORA", 250}, {"ALKAZON", writer}});
    // A second type is needed so that the change of ALKMUNKAIDOAZON can be recognised in the rows
    // that received it.
    call("PROC_ALKMUNKAIDO_BESZURAS",
         {{"MEGNEV", "Rész"}, {"MEGJEGY", ""}, {"ORASZAM", 4}, {"MAXTULORA", 100}, {"ALKAZON", writer}});
    const int part = value("select AZON from ALKMUNKAIDO where MEGNEV = 'Rész'").toInt();
    const int alk = newOperator("Ildi");
    for (int y : {y2025, y2026}) call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", y}, {"ALKAZON", alk}});
    // Gives each month a figure of its own, 106 for June and 107 for July. Had the procedure
    // copied ORASZAM along with the rates, the last check would find the wrong number in the later
    // months.
    exec("update ALKBER set ORASZAM = 100 + HONAPOKAZON where ALKAZON = :A", {{"A", alk}});
    // August 2025 is marked as paid and lies between months that must change, so the procedure has
    // to skip it and carry on behind it.
    exec("update ALKBER set KIFIZETVE = 'T' where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 8",
         {{"A", alk}, {"E", y2025}});
    const int june = value("select AZON from ALKBER where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 6",
                           {{"A", alk}, {"E", y2025}})
                         .toInt();
    exec(
        "update ALKBER set NETTOORABER = 2000, NETTOTULORABER = 3000, POTLEK = 5000, HAVIBERESE = 'T', "
        "ALKMUNKAIDOAZON = :T where AZON = :B",
        {{"T", part}, {"B", june}});
    call("PROC_ALKBER_MODOSITAS", {{"MELYIK", june}});

    // Condition shared by the three counts below. It names every column that was edited, so a row
    // counts only if it took all of them, and it needs :T and :A bound each time.
    const QString taken =
        "NETTOORABER = 2000 and NETTOTULORABER = 3000 and POTLEK = 5000 and HAVIBERESE = 'T' "
        "and ALKMUNKAIDOAZON = :T and ALKAZON = :A";
    // July to December but the paid August, and all of 2026.
    EXPECT_EQ(
        count("ALKBER", taken + " and EVEKAZON = :E and HONAPOKAZON > 6", {{"T", part}, {"A", alk}, {"E", y2025}}), 5);
    EXPECT_EQ(count("ALKBER", taken + " and EVEKAZON = :E", {{"T", part}, {"A", alk}, {"E", y2026}}), 12);
    EXPECT_EQ(
        count("ALKBER", taken + " and EVEKAZON = :E and HONAPOKAZON < 6", {{"T", part}, {"A", alk}, {"E", y2025}}), 0);
    // Each month keeps its own hours.
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A and ORASZAM = 100 + HONAPOKAZON", {{"A", alk}}), 24);
}

struct PayrollItemCase : NamedCase {
    const char* kind;  // "Juttatás", "Levonás", "Büntetés" as the dialog stores them
    // Amount as entered in the dialog, before the test applies the sign.
    int typed;
    // The one total of the wage row that must change; the other two must stay at 0.
    const char* column;
    int expected;
};

class StaffPayrollItemTest : public StaffTest, public ::testing::WithParamInterface<PayrollItemCase> {};

// Books one item, checks the totals on the wage row, deletes the item and expects the total to be
// back at zero. The wage row therefore follows its items in both directions.
TEST_P(StaffPayrollItemTest, ItemIsBookedOnTheWageRowAndLeavesWithIt) {
    const PayrollItemCase& c = GetParam();
    const int year = makeYear("2025");
    const int alk = newOperator("Judit");
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    const Row wage = row("select * from ALKBER where ALKAZON = :A and HONAPOKAZON = 4", {{"A", alk}});
    const bool allowance = QString::fromUtf8(c.kind) == "Juttatás";
    const bool fine = QString::fromUtf8(c.kind) == "Büntetés";
    // Allowances go in as typed, deductions and fines with the sign turned. A deduction of 1500 is
    // sent as -1500, and a deduction typed as -200 is sent as 200.
    call("PROC_ALKKIBEFIZ_BESZURAS", {{"OSSZEG", allowance ? c.typed : -c.typed},
                                      {"MEGJEGY", c.kind},
                                      {"MEGJEGY2", ""},
                                      {"BUNTETES", fine ? "T" : "F"},
                                      {"HONAPOKAZON", wage["HONAPOKAZON"]},
                                      {"EVEKAZON", wage["EVEKAZON"]},
                                      {"ALKBERAZON", wage["AZON"]},
                                      {"ALKAZON", alk}});
    const Row booked = row("select * from ALKBER where AZON = :B", {{"B", wage["AZON"]}});
    // Looks at all three totals, so that an amount booked in two columns or in the wrong one is
    // noticed.
    for (const char* col : {"JUTTATAS", "LEVONAS", "BUNTETES"})
        EXPECT_EQ(booked[col].value<db::Decimal>().toWhole(), QString::fromUtf8(col) == c.column ? c.expected : 0)
            << col;
    const Row item = row("select * from ALKKIBEFIZ where ALKBERAZON = :B", {{"B", wage["AZON"]}});
    EXPECT_EQ(item["BUNTETES"].toString(), fine ? "T" : "F");
    EXPECT_EQ(item["EVEKAZON"].toInt(), year);

    call("PROC_ALKKIBEFIZ_TORLES", {{"MELYIK", item["AZON"]}});
    EXPECT_EQ(count("ALKKIBEFIZ"), 0);
    EXPECT_EQ(
        row("select * from ALKBER where AZON = :B", {{"B", wage["AZON"]}})[c.column].value<db::Decimal>().toWhole(), 0);
}

// The last case shows that the sign and the fine flag choose the column and the text does not:
// "Levonás" with -200 arrives as 200 and is booked as an allowance.
INSTANTIATE_TEST_SUITE_P(Items, StaffPayrollItemTest,
                         ::testing::Values(PayrollItemCase{"Allowance", "Juttatás", 1500, "JUTTATAS", 1500},
                                           PayrollItemCase{"Deduction", "Levonás", 1500, "LEVONAS", -1500},
                                           PayrollItemCase{"Fine", "Büntetés", 1500, "BUNTETES", -1500},
                                           PayrollItemCase{"DeductionTypedNegative", "Levonás", -200, "JUTTATAS", 200}),
                         CaseName());

// Several items of one month are summed by sign: 1000 goes to JUTTATAS, while -300 and -450 make
// -750 in LEVONAS. The calls leave out ALKBERAZON, so the wage row has to be found by operator,
// year and month.
TEST_F(StaffTest, ItemsAddUpAndNeedAWageRow) {
    const int year = makeYear("2025");
    const int alk = newOperator("Kata");
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", alk}});
    // Without the row's key the operator's row of that month takes the item.
    for (int amount : {1000, -300, -450})
        call("PROC_ALKKIBEFIZ_BESZURAS", {{"OSSZEG", amount},
                                          {"MEGJEGY", "tétel"},
                                          {"BUNTETES", "F"},
                                          {"HONAPOKAZON", 7},
                                          {"EVEKAZON", year},
                                          {"ALKAZON", alk}});
    const Row wage = row("select * from ALKBER where ALKAZON = :A and HONAPOKAZON = 7", {{"A", alk}});
    EXPECT_EQ(wage["JUTTATAS"].value<db::Decimal>().toWhole(), 1000);
    EXPECT_EQ(wage["LEVONAS"].value<db::Decimal>().toWhole(), -750);

    // No wage row exists for year 999, so the item has nowhere to be booked and is refused. The
    // three earlier items remain the only ones.
    const db::DbError e = callRefused("PROC_ALKKIBEFIZ_BESZURAS",
                                      {{"OSSZEG", 10}, {"HONAPOKAZON", 7}, {"EVEKAZON", 999}, {"ALKAZON", alk}});
    EXPECT_TRUE(e.message().contains("E_ALKBER_NINCS")) << e.message().toStdString();
    EXPECT_EQ(count("ALKKIBEFIZ"), 3);
}

// ---------------------------------------------------------------------------
// Employment periods and allowed programs.

TEST_F(StaffTest, EmploymentPeriodIsOpenInTheRightsGroup) {
    const int kitchen = newGroup("Konyha"), desk = newGroup("Recepció");
    const int alk = newOperator("Laura");
    call("PROC_ALKCSOPTAGSAG_BESZURAS", {{"AAZON", alk}, {"ACSOPAZON", kitchen}});
    call("PROC_ALKCSOPTAGSAG_BESZURAS", {{"AAZON", alk}, {"ACSOPAZON", desk}});
    exec("update ALKCSOPTAGSAG set JOG = IIF(ALKCSOPAZON = :D, 'T', 'F') where ALKAZON = :A",
         {{"D", desk}, {"A", alk}});
    call("PROC_ALKKIBELEPES_BESZURAS", {{"ALKAZON", alk}, {"BELEPESDATUM", QDate(2025, 3, 1)}, {"KILEPESDATUM", {}}});
    const Row period = row("select * from ALKKIBELEPES where ALKAZON = :A", {{"A", alk}});
    EXPECT_EQ(period["BELEPESDATUM"].toDate(), QDate(2025, 3, 1));
    EXPECT_TRUE(period["KILEPESDATUM"].isNull());
    EXPECT_EQ(period["ALKCSOPAZON"].toInt(), desk);

    // A period needs a start date, while an empty end date is allowed and means that the
    // employment goes on.
    EXPECT_TRUE(callRefused("PROC_ALKKIBELEPES_BESZURAS", {{"ALKAZON", alk}, {"BELEPESDATUM", {}}})
                    .message()
                    .contains("E_ALKKIBELEPES_BELEPES"));
    EXPECT_TRUE(
        callRefused("PROC_ALKKIBELEPES_BESZURAS",
                    {{"ALKAZON", alk}, {"BELEPESDATUM", QDate(2025, 3, 1)}, {"KILEPESDATUM", QDate(2025, 2, 1)}})
            .message()
            .contains("E_ALKKIBELEPES_SORREND"));
    // One deletion empties the table, which also shows that the two refused calls stored nothing.
    call("PROC_ALKKIBELEPES_TORLES", {{"MELYIK", period["AZON"]}});
    EXPECT_EQ(count("ALKKIBELEPES"), 0);
}

// The same program may be entered twice for an operator, and each entry has its own key. Deleting
// by key therefore removes one of the two and leaves the other.
TEST_F(StaffTest, AllowedProgramsAreAddedAndRemoved) {
    const int alk = newOperator("Mari");
    call("PROC_ALKPRG_BESZURAS", {{"ALKAZON", alk}, {"MEGNEV", "Kelvora.exe"}, {"MEGJEGY", ""}});
    call("PROC_ALKPRG_BESZURAS", {{"ALKAZON", alk}, {"MEGNEV", "Kelvora.exe"}, {"MEGJEGY", ""}});
    EXPECT_EQ(count("ALKPRG", "ALKAZON = :A and MEGNEV = 'Kelvora.exe'", {{"A", alk}}), 2);
    call("PROC_ALKPRG_TORLES", {{"MELYIK", value("select min(AZON) from ALKPRG")}});
    EXPECT_EQ(count("ALKPRG"), 1);
    // Refused for the unknown operator; the program name plays no part in it.
    EXPECT_TRUE(callRefused("PROC_ALKPRG_BESZURAS", {{"ALKAZON", 9999}, {"MEGNEV", "vaduv.exe"}})
                    .message()
                    .contains("E_ALK_NEM_LETEZIK"));
}

// ---------------------------------------------------------------------------
// Lookup lists: a row is added; it leaves unless an operator or a wage row names it.

struct LookupCase : NamedCase {
    QString table;
    QString insertProc;
    // Used twice: as inputs of the insert procedure and as expected column values afterwards. Each
    // key must therefore be the name of both a parameter and a column.
    Row inputs;
    QString deleteProc;
    QString usedBy;  // "TABLE.COLUMN" naming a row of the list
};

class StaffLookupListTest : public StaffTest, public ::testing::WithParamInterface<LookupCase> {};

// Adds two equal rows, deletes the one that nothing uses, then makes another row refer to the
// second and expects its deletion to be refused.
TEST_P(StaffLookupListTest, RowIsAddedAndDeletedUnlessInUse) {
    const LookupCase& c = GetParam();
    // A list may hold rows from the start, as the pension funds do with key 1, so the test counts
    // from what it finds.
    const int before = count(c.table);
    Row in = c.inputs;
    // The writer's key is added to a copy, because the comparison below goes through the inputs of
    // the case alone.
    in.insert(QStringLiteral("ALKAZON"), writer);
    call(c.insertProc, in);
    call(c.insertProc, in);
    ASSERT_EQ(count(c.table), before + 2);
    // Ordered by falling key, so the newest row comes first.
    const Row added = row(QStringLiteral("select * from %1 order by AZON desc").arg(c.table));
    // Compared as text, which lets one loop handle names and numbers alike.
    for (auto it = c.inputs.begin(); it != c.inputs.end(); ++it)
        EXPECT_EQ(added[it.key()].toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(added["ALKAZON"].toInt(), writer);

    call(c.deleteProc, {{"MELYIK", added["AZON"]}});
    EXPECT_EQ(count(c.table), before + 1);

    const int used = value(QStringLiteral("select max(AZON) from %1").arg(c.table)).toInt();
    // Splits "ALK.ALKVEGZETTSEGAZON" at the dot into table and column.
    const QString usingTable = c.usedBy.section('.', 0, 0), column = c.usedBy.section('.', 1, 1);
    // A row with just this one reference is enough to put the list entry in use.
    insert(usingTable, {{column, used}});
    const db::DbError e = callRefused(c.deleteProc, {{"MELYIK", used}});
    EXPECT_TRUE(e.message().contains("E_ALKLISTA_HASZNALATBAN")) << e.message().toStdString();
    EXPECT_EQ(count(c.table), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StaffLookupListTest,
    ::testing::Values(LookupCase{"Education",
                                 "ALKVEGZETTSEG",
                                 "PROC_ALKVEGZETTSEG_BESZURAS",
                                 {{"MEGNEV", "Érettségi"}, {"MEGJEGY", "középfok"}},
                                 "PROC_ALKVEGZETTSEG_TORLES",
                                 "ALK.ALKVEGZETTSEGAZON"},
                      LookupCase{"WorkingTime",
                                 "ALKMUNKAIDO",
                                 "PROC_ALKMUNKAIDO_BESZURAS",
                                 {{"MEGNEV", "Napi 6"}, {"MEGJEGY", "rész"}, {"ORASZAM", 6}, {"MAXTULORA", 150}},
                                 "PROC_ALKMUNKAIDO_TORLES",
                                 "ALKBER.ALKMUNKAIDOAZON"},
                      LookupCase{"PensionFund",
                                 "ALKMNYP",
                                 "PROC_ALKMNYP_BESZURAS",
                                 {{"MEGNEV", "Aranykor"}, {"MEGJEGY", ""}},
                                 "PROC_ALKMNYP_TORLES",
                                 "ALK.ALKMNYPAZON"},
                      LookupCase{"Children",
                                 "ALKGYERMEK",
                                 "PROC_ALKGYERMEK_BESZURAS",
                                 {{"SZAMA", 2}, {"SZABADNAPJAR", 4}},
                                 "PROC_ALKGYERMEK_TORLES",
                                 "ALK.ALKGYERMEKAZON"}),
    CaseName());

// The row with key 1 exists without the test adding it and has a refusal of its own, separate from
// the one for rows in use.
TEST_F(StaffTest, NoPensionFundRowStays) {
    const db::DbError e = callRefused("PROC_ALKMNYP_TORLES", {{"MELYIK", 1}});
    EXPECT_TRUE(e.message().contains("E_ALKMNYP_NINCS_SOR")) << e.message().toStdString();
    EXPECT_EQ(count("ALKMNYP", "AZON = 1"), 1);
}

// ---------------------------------------------------------------------------
// Rights templates: saved from a group, loaded into another whole, deleted.

class StaffRightsTemplateTest : public StaffTest {
protected:
    // The base SetUp comes first because it provides the writer. Four catalogue entries are then
    // made under one window. Desk is refused entries 0 and 1 and night entry 2, so the two groups
    // differ; entry 3 is left free for tests that need one more.
    void SetUp() override {
        StaffTest::SetUp();
        call("PROC_JOGOKCSOP_BESZURAS", {{"MEGNEV", "Kassza"},
                                         {"FORMNAME", "Kassza"},
                                         {"MEGJEGY", ""},
                                         {"EXE", "Kelvora.exe"},
                                         {"ALKAZON", writer}});
        const int window = value("select max(AZON) from JOGOKCSOP").toInt();
        // The first and the last entry have the same values but separate keys, so a template must
        // tell entries apart by key and not by name.
        for (const char* exe : {"Kelvora.exe", "Zovoza.exe", "Vaduv.exe", "Kelvora.exe"})
            rights << call("PROC_JOGOK_BESZURAS", {{"MEGNEV", "Gomb"},
                                                   {"KOMPONENS", "BitBtn1"},
                                                   {"KOMPNAME", "BitBtn1"},
                                                   {"FORMNAME", "Kassza"},
                                                   {"FORMNEV", "Kassza"},
                                                   {"EXE", exe},
                                                   {"JOGOKCSOPAZON", window},
                                                   {"ALKAZON", writer}})["AZONOSITO"]
                          .toInt();
        desk = newGroup("Recepció");
        night = newGroup("Éjszakai");
        refuse(desk, rights[0]);
        refuse(desk, rights[1]);
        refuse(night, rights[2]);
    }
    // Stores one right of a group with ENGEDELY 'F', meaning that it is refused.
    void refuse(int group, int right) {
        call("PROC_ALKCSOPJOGOK_BESZURAS",
             {{"JOGOKAZON", right}, {"ALKCSOPAZON", group}, {"ENGEDELY", "F"}, {"ALKAZON", writer}});
    }
    // The lines leave out the group key and are sorted by JOGOKAZON, so the rights of two groups
    // can be compared directly for equality.
    QStringList groupRights(int group) {
        QStringList out;
        for (const Row& r : rows("select JOGOKAZON, ENGEDELY, EXE from ALKCSOPJOGOK where ALKCSOPAZON = :G "
                                 "order by JOGOKAZON",
                                 {{"G", group}}))
            out << QStringLiteral("%1 %2 %3")
                       .arg(r["JOGOKAZON"].toString(), r["ENGEDELY"].toString(), r["EXE"].toString());
        return out;
    }
    // A template takes one row per right, so distinct is needed to get each name once. The column
    // is read as MEGNEV because SQL names written without quotes come back in upper case.
    QStringList names() {
        QStringList out;
        for (const Row& r : rows("select distinct Megnev from Alkcsopjogment")) out << r["MEGNEV"].toString();
        return out;
    }
    void save(const QString& name, int group) {
        call("PROC_ALKCSOPJOGMENT_BESZURAS", {{"MEGNEV", name}, {"ALKCSOPAZON", group}, {"ALKAZON", writer}});
    }
    void load(const QString& name, int group) {
        call("PROC_ALKCSOPJOGMENT_BETOLTES", {{"MEGNEV", name}, {"ALKCSOPAZON", group}, {"ALKAZON", writer}});
    }
    // Keys of the catalogue entries in the order they were made; the tests refer to them by index.
    QList<int> rights;
    int desk = 0;
    int night = 0;
};

// Goes through the life of a template: saved, loaded into another group, saved again under the
// same name and deleted. Loading replaces the rights of the target group and does not add to them.
TEST_F(StaffRightsTemplateTest, SavedTemplateReplacesAnotherGroupsRightsAndIsDeleted) {
    const QStringList deskRights = groupRights(desk);
    // Makes sure there is something to copy, since the later comparisons would also hold between
    // two empty lists.
    ASSERT_EQ(deskRights.size(), 2);
    save("Pultos", desk);
    EXPECT_EQ(names(), QStringList{"Pultos"});

    load("Pultos", night);
    EXPECT_EQ(groupRights(night), deskRights);  // the night group's own refusal is gone
    EXPECT_EQ(groupRights(desk), deskRights);
    // The loaded rows carry the key of the operator who loaded the template.
    EXPECT_EQ(count("ALKCSOPJOGOK", "ALKCSOPAZON = :G and ALKAZON = :A", {{"G", night}, {"A", writer}}), 2);

    // Saving again under the name replaces the template; the list keeps one name.
    refuse(desk, rights[3]);
    save("Pultos", desk);
    EXPECT_EQ(names(), QStringList{"Pultos"});
    load("Pultos", night);
    EXPECT_EQ(groupRights(night).size(), 3);

    // Removes all rows stored under the name, so the name leaves the list as well.
    call("PROC_ALKCSOPJOGMENT_TORLES_MIND", {{"MEGNEV", "Pultos"}});
    EXPECT_EQ(count("ALKCSOPJOGMENT"), 0);
    EXPECT_TRUE(names().isEmpty());
}

// A group without refusals has no rights rows to copy, yet its template must still appear under
// its name. Loading it is meaningful too: it removes both refusals of the desk group.
TEST_F(StaffRightsTemplateTest, TemplateOfAGroupRefusingNothingIsListedAndClearsTheRefusals) {
    const int open = newGroup("Vezetők");
    save("Mindent szabad", open);
    EXPECT_EQ(names(), QStringList{"Mindent szabad"});
    load("Mindent szabad", desk);
    EXPECT_TRUE(groupRights(desk).isEmpty());
}

// The entry is deleted after the template was saved, so the template still refers to it. Loading
// skips it and brings over the one that remains. The program name comes back in upper case
// although it was entered as "Kelvora.exe".
TEST_F(StaffRightsTemplateTest, EntryGoneFromTheCatalogueIsNotLoaded) {
    save("Pultos", desk);
    exec("delete from JOGOK where AZON = :J", {{"J", rights[1]}});
    load("Pultos", night);
    EXPECT_EQ(groupRights(night), QStringList{QStringLiteral("%1 F KELVORA.EXE").arg(rights[0])});
}

// Loading removes the old rights and inserts new ones, so a failure in between could leave a group
// with too few. The test lets it fail in three ways and expects the rights of the night group to
// be unchanged each time.
TEST_F(StaffRightsTemplateTest, LoadIsAllOrNothing) {
    const QStringList nightRights = groupRights(night);
    save("Pultos", desk);
    // An unknown name or group leaves the group as it was.
    EXPECT_TRUE(callRefused("PROC_ALKCSOPJOGMENT_BETOLTES", {{"MEGNEV", "Nincs ilyen"}, {"ALKCSOPAZON", night}})
                    .message()
                    .contains("E_ALKCSOPJOGMENT_NINCS"));
    EXPECT_TRUE(callRefused("PROC_ALKCSOPJOGMENT_BETOLTES", {{"MEGNEV", "Pultos"}, {"ALKCSOPAZON", 9999}})
                    .message()
                    .contains("E_ALKCSOP_NEM_LETEZIK"));
    EXPECT_EQ(groupRights(night), nightRights);

    // A row the database refuses half way through: the group keeps every old right.
    exec("insert into ALKCSOPJOGMENT (MEGNEV, JOGOKAZON, ENGEDELY) values ('Pultos', :J, 'X')", {{"J", rights[3]}});
    // The constraint can be added because the rights stored so far are all 'F'.
    exec("alter table ALKCSOPJOGOK add constraint CK_TESZT_ENGEDELY check (ENGEDELY in ('T', 'F'))");
    const db::DbError e = callRefused("PROC_ALKCSOPJOGMENT_BETOLTES",
                                      {{"MEGNEV", "Pultos"}, {"ALKCSOPAZON", night}, {"ALKAZON", writer}});
    // The error comes from the database's own check and not from one of the named exceptions, so
    // it is enough that a message is there.
    EXPECT_FALSE(e.message().isEmpty());
    EXPECT_EQ(groupRights(night), nightRights);
}

// A name made of blanks counts as empty. The unknown group is tried with a valid name, so each
// refusal has a single cause, and no call leaves template rows behind.
TEST_F(StaffRightsTemplateTest, TemplateNeedsANameAndAGroup) {
    for (const char* name : {"", "   "})
        EXPECT_TRUE(callRefused("PROC_ALKCSOPJOGMENT_BESZURAS", {{"MEGNEV", name}, {"ALKCSOPAZON", desk}})
                        .message()
                        .contains("E_ALKCSOPJOGMENT_NEV"));
    EXPECT_TRUE(callRefused("PROC_ALKCSOPJOGMENT_BESZURAS", {{"MEGNEV", "Pultos"}, {"ALKCSOPAZON", 9999}})
                    .message()
                    .contains("E_ALKCSOP_NEM_LETEZIK"));
    EXPECT_EQ(count("ALKCSOPJOGMENT"), 0);
}

}  // namespace
