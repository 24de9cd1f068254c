// Physical-education certificates on a real database: the visit lists of the three kinds with
// their inclusive date window, the workbooks read back, the seeded exit-time fill and its clamp
// to the entry's day, certificates for the chosen member and for every print-marked one,
// clearing the flags and leaving the member list at the active members.
#include "core/CodeFieldRegistry.h"
#include "database/DataModule.h"
#include "frontdesk/members/PeCertificates.h"
#include "frontdesk/members/Tesi.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "shared/Workbook.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kelvora;

namespace {

// The PE certificates window's controls, by their designer names.
constexpr char kExit[] = "BitBtn1";
constexpr char kMemberExport[] = "BitBtn2";
constexpr char kAllCertificates[] = "BitBtn3";
constexpr char kFillExitTimes[] = "BitBtn4";
constexpr char kMemberCertificate[] = "BitBtn5";
constexpr char kClearCertificate[] = "BitBtn8";
constexpr char kUniversityExport[] = "BitBtn9";
constexpr char kAllMembersExport[] = "BitBtn10";
constexpr char kOnlyGroup[] = "CheckBox1";
constexpr char kFromDate[] = "DateTimePicker1";
constexpr char kToDate[] = "DateTimePicker2";
constexpr char kCode[] = "Edit1";
constexpr char kFilledCount[] = "Label10";

// The day the fixture's clock stands on and the day of every entry in the pure exit-time tests.
// The "Lekérdezve" lines expected below are built from it, so moving it means changing those texts
// too.
const QDate kToday(2026, 3, 10);

// minutes and seconds are the two drawn parts that go on top of a fixed hour; exit is the
// resulting time, with no date, which is why a result past midnight has to be clamped.
struct ExitCase : NamedCase {
    QTime entry;
    int minutes;
    int seconds;
    QTime exit;
};

class FilledExit : public ::testing::TestWithParam<ExitCase> {};

// The draw is passed in by hand here, so the arithmetic is checked without any random numbers;
// ExitTimeFillerSeed covers the drawing itself.
TEST_P(FilledExit, IsAnHourAndTheDrawnPartsAfterEntryWithinItsDay) {
    const ExitCase& c = GetParam();
    EXPECT_EQ(FilledExitTime(QDateTime(kToday, c.entry), c.minutes, c.seconds), c.exit);
}

// The drawn seconds count twice: as seconds and again as milliseconds. "Largest" is 10:00 plus an
// hour and 89 minutes, 12:29, plus 119 seconds, 12:30:59, with 119 as the milliseconds. 23:30 plus
// 1:05 would be 00:35 of the next day and becomes 23:59:59.999, while 22:00 with 59 and 59 ends at
// 23:59:59.059, just below the clamp.
INSTANTIATE_TEST_SUITE_P(
    Times, FilledExit,
    ::testing::Values(ExitCase{{"Smallest"}, QTime(10, 0), 0, 0, QTime(11, 0)},
                      ExitCase{{"Largest"}, QTime(10, 0), 89, 119, QTime(12, 30, 59, 119)},
                      ExitCase{{"SecondsCarry"}, QTime(9, 15, 30), 10, 75, QTime(10, 26, 45, 75)},
                      ExitCase{{"LateEntryStaysInItsDay"}, QTime(23, 30), 5, 0, QTime(23, 59, 59, 999)},
                      ExitCase{{"JustBeforeMidnight"}, QTime(22, 0), 59, 59, QTime(23, 59, 59, 59)}),
    CaseName());

// StayText takes seconds and drops the odd ones: 3600 + 1500 + 59 is 01:25. A negative stay, an
// exit before its entry, reads as zero. TotalStayText takes minutes and does not wrap at a day:
// 1565 minutes are 26 hours and 5 minutes. The window runs from midnight of the first day to
// midnight after the last.
TEST(PeCertificateTexts, StaysAndTotals) {
    EXPECT_EQ(StayText(3600 + 25 * 60 + 59), "01:25");
    EXPECT_EQ(StayText(-300), "00:00");
    EXPECT_EQ(TotalStayText(26 * 60 + 5), "26 óra 5 perc");
    const VisitWindow w = VisitWindowOf(QDate(2026, 3, 1), QDate(2026, 3, 10));
    EXPECT_EQ(w.from, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(w.to, QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
}

// Both fillers must be asked in step, since each call moves a filler on to its next draw. The
// bounds are the smallest and largest draw from 17:00: one hour gives 18:00, an hour with 89
// minutes and 119 seconds gives 19:30:59.119.
TEST(ExitTimeFillerSeed, SameSeedDrawsTheSameTimes) {
    ExitTimeFiller a(42), b(42);
    const QDateTime entry(kToday, QTime(17, 0));
    for (int i = 0; i < 20; ++i) {
        const QTime t = a.next(entry);
        EXPECT_EQ(t, b.next(entry));
        EXPECT_GE(t, QTime(18, 0));
        EXPECT_LE(t, QTime(19, 30, 59, 119));
    }
}

// Runs the real window on a real database, with only the printing and the clock replaced. The
// three members differ in their certificate flag and print mark, and the two pass types in how
// many groups they belong to; the tests draw their expectations from these differences.
class PeCertificatesTest : public frontdesktest::FrontDeskTest {
protected:
    // The rows go in first, then the data module is opened and placed on the operator, the
    // workstation and the university group, and only then is the session provided and the window
    // built.
    void SetUp() override {
        FrontDeskTest::SetUp();
        clock.setNow(QDateTime(kToday, QTime(16, 45, 10)));
        op = frontdesktest::addOperator(harness(), {{"NEV", "Szabó Petra"}});
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERA4", "A4 nyomtató"}});
        // The seller the desk prints with, whichever row it is.
        if (count("ELADO") == 0) insert("ELADO", {{"AKTIV", "T"}});
        // There is no where clause, so each ELADO row gets the name and texts that the university
        // workbook and the certificates are expected to show.
        exec("update ELADO set NEV = 'Vellomar Sport Kft.', TESISZOVEG1 = :T1, TESISZOVEG2 = 'sportvezető'",
             {{"T1", "Igazoljuk, hogy a hallgató a foglalkozásokon részt vett."}});
        uni = insert("BERLETCSOP", {{"MEGNEV", "Egyetemi tesi"}, {"ALKAZON", 1}});
        gym = insert("BERLETCSOP", {{"MEGNEV", "Kondi"}, {"ALKAZON", 1}});
        // A visit on the single pass belongs to one group, a visit on the combined pass to two.
        // That second membership is what can make one visit appear twice in a list.
        single = passType("Tesi bérlet", {uni});
        combined = passType("Kombi bérlet", {uni, gym});
        // The last two arguments are the certificate flag and the print mark. Anna has both, Béla
        // only the certificate, Cili only the print mark, so a query that looks at the wrong
        // column picks the wrong member.
        anna = member("Alföldi Anna", "2000000001", "T", "T");
        bela = member("Bíró Béla", "2000000002", "T", "F");
        cili = member("Cseh Cili", "2000000003", "F", "T");
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Ibini", "Tagok", "Berletcsop"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Berletcsop").locate("AZON", uni);
        frontdesktest::ProvideSession(windows, *dm);
        // Taken before the window exists, so the last tests can tell whether the window has
        // changed the shared member list's query.
        activeSql = dm->dataset("Tagok").sql();
        window = std::make_unique<TTesi>(*dm, windows, registry, &clock);
        testedWindow = window.get();
        // Certificates are collected instead of printed. Both lists grow together, so the printer
        // at an index belongs to the report at the same index.
        window->setCertificateOutput([this](const report::PreparedReport& r, const QString& printer) {
            prints.push_back(r);
            printers << printer;
        });
    }
    // The window was built on the data module, and the module on the base fixture's database, so
    // they go in the reverse order.
    void TearDown() override {
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Writes one membership row for each group given; the order of the groups does not matter to
    // the tests.
    int passType(const char* name, const QList<int>& groups) {
        const int type = insert("BERLETEK", {{"MEGNEV", name}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        for (int g : groups)
            insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", type}, {"BERLETCSOPAZON", g}, {"ALKAZON", 1}});
        return type;
    }
    int member(const char* name, const char* code, const char* certificate, const char* print) {
        return insert("TAGOK", {{"NEV", name},
                                {"EAN", code},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"TESIIGAZOLAS", certificate},
                                {"NYOMTATNI", print},
                                {"SULIKAR", "Gépészmérnöki Kar"}});
    }
    // The key is counted up here, so the first visit gets 7001 and later visits have higher keys.
    // Without an exit argument the visit ends at midnight, 00:00; an empty QVariant stores NULL
    // instead. The fill test expects both to be taken as missing exits.
    int visit(int who, int type, const QDateTime& at, const QVariant& exit = QTime(0, 0)) {
        insert("BSTATTOROL", {{"AZON", ++visitKey},
                              {"TAGOKAZON", who},
                              {"BERLETEKAZON", type},
                              {"DATUM", at},
                              {"REGIDOBE", at.time()},
                              {"REGIDOKI", exit}});
        return visitKey;
    }
    // The member must be current in Tagok before FormShow, because that is how the window learns
    // whom it is opened for. The dates are set afterwards, so the tests work with 1 to 5 March
    // whatever the window starts with.
    void show(int current) {
        dm->dataset("Tagok").locate("AZON", current);
        window->FormShow();
        widget<QDateEdit>(kFromDate, window.get())->setDate(QDate(2026, 3, 1));
        widget<QDateEdit>(kToDate, window.get())->setDate(QDate(2026, 3, 5));
    }
    void onlyGroup(bool on) { widget<QCheckBox>(kOnlyGroup, window.get())->setChecked(on); }
    // The visit list as "name date".
    QStringList listed() {
        // Reads the list as it stands and does not reload it, so a test that changed a filter has
        // to call ReloadVisits first. All rows are fetched before counting, as the loop relies on
        // recordCount.
        QStringList out;
        db::Dataset& v = window->visits();
        v.fetchAll();
        for (int r = 0; r < v.recordCount(); ++r)
            out << v.value(r, 0).toString() + u' ' + v.value(r, 1).toDateTime().toString("MM.dd HH:mm:ss");
        return out;
    }
    // The file name is handed over before the click, because the export asks for it while the
    // click is being handled. A workbook that cannot be read gives an empty sheet, so the test
    // goes on to report failed texts instead of ending there. A second export by the same button
    // uses the same path.
    xlsx::SheetContents exported(const char* button) {
        const QString path = dir.filePath(QString::fromLatin1(button) + ".xlsx");
        ui::FileDialogs::setNextFileName(path);
        click(button);
        const auto book = xlsx::ReadWorkbook(path);
        EXPECT_TRUE(book.has_value()) << button;
        return book ? book->sheets.at(0) : xlsx::SheetContents{};
    }
    // A NULL exit comes back as an invalid QTime, which equals QTime(); midnight is a valid time
    // and does not.
    QTime exitOf(int visitId) {
        return value("select REGIDOKI from BSTATTOROL where AZON = :A", {{"A", visitId}}).toTime();
    }
    // NULL and blanks both read as an empty string, so a visit that was never filled needs no case
    // of its own.
    QString filledMark(int visitId) {
        return value("select REGIDOKIPOTOLVA from BSTATTOROL where AZON = :A", {{"A", visitId}}).toString().trimmed();
    }

    int op = 0, uni = 0, gym = 0, single = 0, combined = 0, anna = 0, bela = 0, cili = 0, visitKey = 7000;
    QString activeSql;
    QTemporaryDir dir;
    ui::WindowRegistry windows;
    CodeFieldRegistry registry;
    // Declared before the window, so even without TearDown the window would be destroyed first.
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TTesi> window;
    std::vector<report::PreparedReport> prints;
    QStringList printers;
};

// The window set by show runs from 1 March 00:00:00 to 6 March 00:00:00, both ends included. Of
// Anna's five visits the first is a second too early and the last a second too late, which leaves
// three.
TEST_F(PeCertificatesTest, VisitListsTakeTheWholeWindowAndTheirKind) {
    visit(anna, single, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));  // before the window
    visit(anna, single, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    visit(anna, combined, QDateTime(QDate(2026, 3, 5), QTime(20, 0)));
    visit(anna, single, QDateTime(QDate(2026, 3, 6), QTime(0, 0)));  // the start of the next day counts
    visit(anna, single, QDateTime(QDate(2026, 3, 6), QTime(0, 0, 1)));
    visit(bela, single, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    visit(cili, single, QDateTime(QDate(2026, 3, 2), QTime(11, 0)));  // no certificate
    show(anna);
    window->ReloadVisits(VisitKind::Member);
    EXPECT_EQ(listed(), (QStringList{"Alföldi Anna 03.01 00:00:00", "Alföldi Anna 03.05 20:00:00",
                                     "Alföldi Anna 03.06 00:00:00"}));
    // Anna's three and Béla's one. Cili's visit lies inside the dates but her certificate flag is
    // 'F'.
    window->ReloadVisits(VisitKind::AllMembers);
    EXPECT_EQ(listed().size(), 4);
    EXPECT_TRUE(listed().contains("Bíró Béla 03.02 10:00:00"));
    // Another group: only the combined pass counts; without "Csak ez" it stands once per group.
    dm->dataset("Berletcsop").locate("AZON", gym);
    // The window reads the current Berletcsop row at the reload, so moving the dataset is enough
    // to change the group.
    window->ReloadVisits(VisitKind::Member);
    EXPECT_EQ(listed(), QStringList{"Alföldi Anna 03.05 20:00:00"});
    // Now the group no longer filters, and the combined visit of 5 March is listed for the
    // university group and for the gym: three visits, four rows.
    onlyGroup(false);
    window->ReloadVisits(VisitKind::Member);
    EXPECT_EQ(listed(), (QStringList{"Alföldi Anna 03.01 00:00:00", "Alföldi Anna 03.05 20:00:00",
                                     "Alföldi Anna 03.05 20:00:00", "Alföldi Anna 03.06 00:00:00"}));
    // The university summary with "Mind": every certificate member's visit once.
    window->ReloadVisits(VisitKind::University);
    // The switch reaches the query as a parameter. The four rows are again four different visits,
    // as this list does not repeat the combined one.
    EXPECT_EQ(window->visits().param("Mind").toString(), "T");
    window->visits().fetchAll();
    EXPECT_EQ(window->visits().recordCount(), 4);
}

// The three visits differ in their exit: a recorded time, midnight and NULL. They fill rows 4 to 6
// under the headings in row 3, and the closing lines start at row 10.
TEST_F(PeCertificatesTest, OneMembersWorkbookHasItsRowsAndClosingLines) {
    visit(anna, single, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), QTime(9, 30));
    visit(anna, single, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    visit(anna, single, QDateTime(QDate(2026, 3, 3), QTime(8, 0)), QVariant());
    show(anna);
    const xlsx::SheetContents s = exported(kMemberExport);
    EXPECT_EQ(s.text("A1"), "Tag belépései:");
    EXPECT_EQ(s.text("A3"), "NEV");
    EXPECT_EQ(s.text("F3"), "MEGNEV");
    EXPECT_NEAR(s.columnWidths.value(0), 40, 1);
    EXPECT_EQ(s.text("A4"), "Alföldi Anna");
    EXPECT_EQ(s.text("B4"), "2026.03.01. 08:00:00");
    EXPECT_EQ(s.text("D4"), "09:30:00");
    EXPECT_EQ(s.text("F6"), "Tesi bérlet");
    // A visit without exit time leaves its cell empty.
    EXPECT_FALSE(s.cells.contains("D6"));
    EXPECT_TRUE(s.text("A7").isEmpty());
    EXPECT_EQ(s.text("A10"), "2026.03.01.-tól --> 2026.03.05.-ig.");
    EXPECT_EQ(s.text("A11"), "Kezelő: Szabó Petra");
    EXPECT_EQ(s.text("A12"), "Lekérdezve: 2026.03.10. 16:45:10");
    // lastRow counts from zero, so 11 is the sheet's row 12, the "Lekérdezve" line; nothing may
    // follow it.
    EXPECT_EQ(s.lastRow(), 11);
}

// Anna's two visits take rows 4 and 5, row 6 stays empty at the change of member, and Béla starts
// in row 7. The university sheet has the same three visits in rows 4 to 6 without a gap, so its
// closing lines begin at row 8.
TEST_F(PeCertificatesTest, AllMembersWorkbookSeparatesMembersAndUniversityAddsNoRows) {
    visit(anna, single, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    visit(anna, single, QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    visit(bela, single, QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
    show(anna);
    const xlsx::SheetContents all = exported(kAllMembersExport);
    EXPECT_EQ(all.text("A1"), "Tagok belépései:");
    EXPECT_EQ(all.text("A5"), "Alföldi Anna");
    EXPECT_TRUE(all.text("A6").isEmpty());
    EXPECT_EQ(all.text("A7"), "Bíró Béla");
    // Four rows advanced by the visits and the change of member, two more: lines from row 11.
    EXPECT_EQ(all.text("A11"), "2026.03.01.-tól --> 2026.03.05.-ig.");
    EXPECT_EQ(all.text("A13"), "Lekérdezve: 2026.03.10. 16:45:10");

    const xlsx::SheetContents university = exported(kUniversityExport);
    EXPECT_EQ(university.text("A1"), "Regisztráció helye: Vellomar Sport Kft.");
    EXPECT_EQ(university.text("B1"), "Bérletcsoport: Egyetemi tesi");
    EXPECT_EQ(university.text("A3"), "NEV");
    EXPECT_EQ(university.text("B6"), "2000000002");
    EXPECT_EQ(university.text("A8"), "2026.03.01.-tól --> 2026.03.05.-ig.");
    EXPECT_EQ(university.text("A9"), "Kezelő: Szabó Petra");
    EXPECT_EQ(university.text("A10"), "Lekérdezve: 2026.03.10. 16:45:10");
    // With the group filter off the heading must no longer name the current group, although
    // Berletcsop still stands on it.
    onlyGroup(false);
    EXPECT_EQ(exported(kUniversityExport).text("B1"), "Bérletcsoport: Mind");
}

// The refused click comes first and must change nothing. After the accepted one the times are
// compared with a fresh filler of the same seed, so the refusal may not use up a draw either, and
// the order in which visits are filled is part of what is checked.
TEST_F(PeCertificatesTest, FillAsksFirstIsRepeatableAndLeavesRecordedExitsAlone) {
    const int noExit = visit(anna, single, QDateTime(QDate(2026, 3, 1), QTime(17, 0)), QVariant());
    const int midnight = visit(bela, combined, QDateTime(QDate(2026, 3, 2), QTime(18, 0)));
    const int late = visit(anna, single, QDateTime(QDate(2026, 3, 3), QTime(23, 40)));
    const int recorded = visit(anna, single, QDateTime(QDate(2026, 3, 4), QTime(8, 0)), QTime(9, 10));
    show(anna);
    // Fixes the draws; without it the filled times could not be predicted.
    window->setFillSeed(7);
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kFillExitTimes);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban lecseréli?"});
    EXPECT_EQ(exitOf(noExit), QTime());
    ui::Messages::queueAnswer(ui::Answer::Yes);
    // Puts the combined pass's visit into the list twice. The label must still say 3, and a second
    // draw for that visit would shift the time of the late one.
    onlyGroup(false);
    click(kFillExitTimes);
    EXPECT_EQ(widget<QLabel>(kFilledCount, window.get())->text(), "3 db");
    // The same draws, in the order of the visits, as a filler of that seed makes them; the
    // combined pass's visit is filled once although it stands in two groups.
    ExitTimeFiller expected(7);
    EXPECT_EQ(exitOf(noExit), expected.next(QDateTime(QDate(2026, 3, 1), QTime(17, 0))));
    EXPECT_EQ(exitOf(midnight), expected.next(QDateTime(QDate(2026, 3, 2), QTime(18, 0))));
    EXPECT_EQ(exitOf(late), expected.next(QDateTime(QDate(2026, 3, 3), QTime(23, 40))));
    // An entry at 23:40 plus the fixed hour is past midnight whatever is drawn, so this one is
    // clamped with any seed.
    EXPECT_EQ(exitOf(late), QTime(23, 59, 59, 999));
    EXPECT_EQ(exitOf(recorded), QTime(9, 10));
    // Each filled time is marked as filled; a recorded one is not.
    for (int filled : {noExit, midnight, late}) EXPECT_EQ(filledMark(filled), "T") << filled;
    EXPECT_TRUE(filledMark(recorded).isEmpty());
}

// Béla's print mark is 'F', yet his certificate is printed because he was chosen. His stays of
// 1:35 and 0:40 add up to 2 hours 15 minutes, and the 40-minute one is expected with a star.
// Anna's visit in the same dates must stay out.
TEST_F(PeCertificatesTest, OneMembersCertificateIsTheChosenMembersEvenWithoutPrintMark) {
    visit(bela, single, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QTime(11, 35));
    visit(bela, single, QDateTime(QDate(2026, 3, 3), QTime(10, 0)), QTime(10, 40));
    visit(anna, single, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), QTime(10, 40));
    show(bela);
    click(kMemberCertificate);
    // Stops the test here if nothing was printed, as front() on an empty vector is undefined.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(printers, QStringList{"A4 nyomtató"});
    const QString text = checkintest::pdfText(prints.front());
    for (const char* part : {"Bíró Béla", "2000000002", "Gépészmérnöki Kar", "Egyetemi tesi", "01:35", "00:40 *",
                             "2 óra 15 perc", "sportvezető", "Igazoljuk, hogy"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Alföldi Anna"));
}

// Béla gets his print mark here, so he and Anna make two pages of one report. Dóra has the
// certificate flag but no mark, and Cili the mark but no certificate.
TEST_F(PeCertificatesTest, AllMembersCertificatesAreThePrintMarkedOnesPageByPage) {
    visit(anna, single, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QTime(11, 0));
    visit(bela, single, QDateTime(QDate(2026, 3, 3), QTime(10, 0)), QTime(11, 0));
    exec("update TAGOK set NYOMTATNI = 'T' where AZON = :A", {{"A", bela}});
    const int dora = member("Dávid Dóra", "2000000004", "T", "F");
    show(anna);
    click(kAllCertificates);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints.front().pages.size(), 2u);
    const QString text = checkintest::pdfText(prints.front());
    EXPECT_TRUE(text.contains("Alföldi Anna"));
    EXPECT_TRUE(text.contains("Bíró Béla"));
    EXPECT_FALSE(text.contains("Dávid Dóra")) << dora;
    // The list's member stays the one shown.
    EXPECT_EQ(window->data().members().field("AZON").toInt(), anna);
}

// The window's own member list empties with the flags while the shared Tagok dataset keeps its
// query, which shows that the two are separate. At the end the count is a lower bound: the three
// members made here must be back, and the database may hold others.
TEST_F(PeCertificatesTest, ClearingFlagsEmptiesTheListAndLeavingGivesBackTheActiveMembers) {
    show(anna);
    EXPECT_EQ(window->data().members().field("AZON").toInt(), anna);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kClearCertificate);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban törli az összes tesiigazolásos tagot a listából?"});
    EXPECT_EQ(count("TAGOK", "TESIIGAZOLAS = 'T'"), 0);
    EXPECT_TRUE(window->data().members().isEmpty());
    // Check-in and the sales go on listing the active members meanwhile.
    EXPECT_EQ(dm->dataset("Tagok").sql(), activeSql);
    click(kExit);
    db::Dataset& tagok = dm->dataset("Tagok");
    EXPECT_EQ(tagok.sql(), activeSql);
    tagok.fetchAll();
    EXPECT_GE(tagok.recordCount(), 3);
}

// Anna is chosen at first and the code is Béla's. Nothing here calls ReloadVisits, so handling the
// code has to change the member, reload the visits and empty the field for the next code.
TEST_F(PeCertificatesTest, CodeFieldShowsTheMembersVisits) {
    visit(bela, single, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QTime(11, 0));
    show(anna);
    widget<QLineEdit>(kCode, window.get())->setText("2000000002");
    window->ProcessCodeField();
    EXPECT_EQ(window->data().members().field("AZON").toInt(), bela);
    EXPECT_EQ(listed(), QStringList{"Bíró Béla 03.02 10:00:00"});
    EXPECT_TRUE(widget<QLineEdit>(kCode, window.get())->text().isEmpty());
}

}  // namespace
