// The staff program's reports rendered to PDF from a real database: the wage list counts
// like the payroll page, the data and vacation sheets print a page per listed operator,
// and the vacation sheet brings SZABIJAR up to date first.
#include "database/DataModule.h"
#include "staff/StaffReports.h"
#include "tests/report/ReportTestUtil.h"
#include "tests/staff/StaffFixture.h"

using testsupport::Row;

namespace {

// Sets up one year with an hourly and a monthly paid operator whose month 3 rows also hold figures
// that must not be counted, so that a report mixing the two kinds of pay gives a wrong sum.
class StaffReportsTest : public stafftest::StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        // Replaces the December day set by the base and so has to follow its SetUp. The year stays
        // 2026.
        setDay(QDate(2026, 3, 10), QTime(9, 0));
        group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}});
        year = stafftest::addYear(harness(), today.year());
        hourly = stafftest::addOperator(
            harness(),
            {{"NEV", "Órabéres Olga"}, {"SZULDATUM", QDate(1990, 5, 1)}, {"CIM", "Fő utca 1."}, {"TAJ", "123456789"}});
        monthly = stafftest::addOperator(harness(), {{"NEV", "Havibéres Henrik"}, {"SZULDATUM", QDate(1980, 5, 1)}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", hourly}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        // The older period is inserted first, so a sheet that prints the newest first cannot owe
        // that to the order of insertion. The other operator gets no period at all.
        insert("ALKKIBELEPES", {{"ALKAZON", hourly},
                                {"ALKCSOPAZON", group},
                                {"BELEPESDATUM", QDate(2020, 1, 6)},
                                {"KILEPESDATUM", QDate(2021, 2, 28)}});
        insert("ALKKIBELEPES", {{"ALKAZON", hourly}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2022, 4, 1)}});
        // Makes the wage rows that the updates below fill in. Without them the updates would match
        // nothing and raise no error.
        for (int who : {hourly, monthly}) call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", who}});
        // Deductions and fines are stored as negative amounts, so a total is a plain sum. The
        // 90000 monthly wage is there to be ignored, because HAVIBERESE is 'F'.
        exec(
            "update ALKBER set HAVIBERESE = 'F', NETTOORABER = 1500, ORASZAM = 100, NETTOHAVIBER = 90000, "
            "NETTOTULORABER = 2000, TULORASZAM = 5, LEVONAS = -3000, BUNTETES = -1000, JUTTATAS = 5000, POTLEK = 0, "
            "HETVEGI = 0 where ALKAZON = :A and HONAPOKAZON = 3",
            {{"A", hourly}});
        // The opposite case: 160 hours at 1000 would make 160.000, which must not be added to the
        // monthly 250.000.
        exec(
            "update ALKBER set HAVIBERESE = 'T', NETTOORABER = 1000, ORASZAM = 160, NETTOHAVIBER = 250000, "
            "NETTOTULORABER = 0, TULORASZAM = 0, LEVONAS = 0, BUNTETES = 0, JUTTATAS = 0, POTLEK = 0, HETVEGI = 0 "
            "where ALKAZON = :A and HONAPOKAZON = 3",
            {{"A", monthly}});
        // The rows are in place before the program starts. The two datasets are positioned
        // afterwards, because the reports take their period from the current month and year rows.
        ASSERT_TRUE(start(arguments()));
        ASSERT_TRUE(dataset("Honapok").locate("AZON", 3));
        ASSERT_TRUE(dataset("Evek").locate("AZON", year));
    }
    // Warnings are read after prepare(), so those raised while preparing are included. The check
    // is not fatal and the text is returned either way. Page breaks remain in it as form feeds, at
    // which the tests cut out a single operator's page.
    QString pdf(zovoza::StaffReport& r) {
        const QString text = reporttest::squeeze(reporttest::pdfText(r.report.prepare()));
        EXPECT_TRUE(r.report.warnings().isEmpty()) << r.report.warnings().join("; ").toStdString();
        return text;
    }

    int group = 0, year = 0, hourly = 0, monthly = 0;
};

TEST_F(StaffReportsTest, TheWageListCountsEachLineLikeThePayrollPage) {
    const zovoza::ReportPeriod period = zovoza::ChosenPeriod(program->dm());
    EXPECT_EQ(period.monthKey, 3);
    auto r = zovoza::PayrollReport(program->dm(), period, "Teszt klub");
    const QString text = pdf(*r);
    EXPECT_TRUE(text.contains("BÉR")) << text.toStdString();
    EXPECT_TRUE(text.contains("Teszt klub"));
    EXPECT_TRUE(text.contains(QString::number(today.year())));
    // Hourly: 100 x 1.500 + 5 x 2.000 + 5.000 - 3.000 - 1.000 = 161.000 paid, 165.000 before
    // deductions and fines; the monthly wage of an hourly row is not paid.
    EXPECT_TRUE(text.contains("Órabéres Olga 150.000 0 10.000 -3.000 -1.000 5.000 161.000 165.000"))
        << text.toStdString();
    // Monthly: only the monthly wage, never the hours as well.
    EXPECT_TRUE(text.contains("Havibéres Henrik 0 250.000 0 0 0 0 250.000 250.000")) << text.toStdString();
    // The totals add both lines: 161.000 + 250.000 = 411.000 paid and 165.000 + 250.000 = 415.000
    // before deductions and fines.
    EXPECT_TRUE(text.contains("Összesen : 150.000 250.000 10.000 -3.000 -1.000 5.000 411.000 415.000"))
        << text.toStdString();
}

TEST_F(StaffReportsTest, TheDataSheetPrintsAPagePerOperatorWithPeriodsNewestFirst) {
    auto r = zovoza::DataSheetReport(program->dm(), program->lists(), "Teszt klub");
    const report::PreparedReport prepared = r->report.prepare();
    // The expected count comes from the dataset and is not a fixed number, since the base fixture
    // adds an operator besides the two made here.
    EXPECT_EQ(prepared.pageCount(), dataset("Alk").recordCount());
    const QString text = pdf(*r);
    const int olga = text.indexOf("Órabéres Olga");
    ASSERT_GE(olga, 0);
    // Takes the text from the name up to the next form feed, so that the checks below cannot be
    // met by another operator's page.
    const QString page = text.mid(olga, text.indexOf(QChar('\f'), olga) - olga);
    EXPECT_TRUE(page.contains("Munkakör : Recepció")) << page.toStdString();
    EXPECT_TRUE(page.contains("Cím : Fő utca 1.")) << page.toStdString();
    EXPECT_TRUE(page.contains("TAJ : 123456789"));
    EXPECT_TRUE(page.contains("Szül.dátum : 1990.05.01."));
    EXPECT_LT(page.indexOf("2022.04.01."), page.indexOf("2020.01.06. 2021.02.28."));
    // An operator without employment periods still gets his page.
    EXPECT_TRUE(text.contains("Havibéres Henrik"));
}

TEST_F(StaffReportsTest, TheVacationSheetUpdatesTheYearlyDaysAndCountsKindsThreeAndFour) {
    // The row spans 0 to 99 with 25 days, which is where the 25 expected below comes from.
    insert("ALKSZABADNAP", {{"KORTOL", 0}, {"KORIG", 99}, {"SZABADNAPJAR", 25}});
    // A value other than 25 gives the update something to change.
    exec("update ALK set SZABIJAR = 3 where AZON = :A", {{"A", hourly}});
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", hourly}});
    // Two days in month 2 and, below, one in month 4 make three days taken. Both lie outside the
    // chosen month 3, so the sheet has to count over the whole year.
    exec("update ALKBEOSZTAS set NAPTIPUSAZON = 3 where ALKAZON = :A and HONAPOKAZON = 2 and HANYADIKA <= 2",
         {{"A", hourly}});
    exec("update ALKBEOSZTAS set NAPTIPUSAZON = 4 where ALKAZON = :A and HONAPOKAZON = 4 and HANYADIKA = 7",
         {{"A", hourly}});
    const zovoza::ReportPeriod period = zovoza::ChosenPeriod(program->dm());

    // At least one and not exactly one, because other operators' rows may need bringing up to date
    // too.
    EXPECT_GE(zovoza::UpdateVacationDue(program->dm(), program->lists(), period, QDateTime(today, QTime(9, 0))), 1);
    EXPECT_EQ(value("select SZABIJAR from ALK where AZON = :A", {{"A", hourly}}).toInt(), 25);
    // Unchanged rows are left alone the next time.
    EXPECT_EQ(zovoza::UpdateVacationDue(program->dm(), program->lists(), period, QDateTime(today, QTime(9, 0))), 0);

    auto r = zovoza::VacationSheetReport(program->dm(), program->lists(), period, "Teszt klub");
    const QString text = pdf(*r);
    const int olga = text.indexOf("Órabéres Olga");
    ASSERT_GE(olga, 0);
    const QString page = text.mid(olga, text.indexOf(QChar('\f'), olga) - olga);
    EXPECT_TRUE(page.contains("SZABADSÁG"));
    EXPECT_TRUE(page.contains("Év: " + QString::number(today.year()))) << page.toStdString();
    // The character after "2 1" matters: without it, a day such as 2 11 would match as well.
    EXPECT_TRUE(page.contains("2 1\n") || page.contains("2 1 ")) << page.toStdString();
    EXPECT_TRUE(page.contains("4 7")) << page.toStdString();
    EXPECT_TRUE(page.contains("Összes : 25")) << page.toStdString();
    EXPECT_TRUE(page.contains("Kivett : 3")) << page.toStdString();
    // 25 due less the 3 taken leaves 22.
    EXPECT_TRUE(page.contains("Maradt : 22")) << page.toStdString();
}

}  // namespace
