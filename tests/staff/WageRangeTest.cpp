// The wage fields of the staff program given what a desk meets where a wage belongs: a product
// barcode scanned in, twenty digits, the highest wage and one forint more. Each is refused by
// the field's caption with nothing written and the text kept, or stored exactly as shown.
#include "shared/DBControls.h"
#include "staff/BerTab.h"
#include "staff/DolgozoTab.h"
#include "staff/StaffControls.h"
#include "staff/Zovozabermodosit.h"
#include "tests/staff/StaffFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

using namespace stafftest;
using testsupport::NamedCase;

namespace {

// Prepares one employee with a wage row for the test's month and opens the program on that
// employee. The starting figures lie inside the limits and differ from the typed ones, so a
// wrongly stored entry is visible.
class WageRangeTest : public StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        setDay(QDate(2026, 3, 10), QTime(9, 0));
        insert("ALKMUNKAIDO", {{"MEGNEV", "Teljes"}, {"ORASZAM", 8}, {"MAXTULORA", 4}});
        const int group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}});
        year = stafftest::addYear(harness(), today.year());
        worker = stafftest::addOperator(harness(), {{"NEV", "Bér Borbála"}, {"KEZDOBRUTTOBER", 300000}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        insert("ALKKIBELEPES", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", worker}});
        // The procedure call comes first because an update changes only rows that exist. The same
        // three keys, with today.month() as HONAPOKAZON, select the row in held() and storedRow(),
        // so they have to be changed together.
        exec(
            "update ALKBER set ORASZAM = 10, NETTOORABER = 2000, NETTOHAVIBER = 400000, NETTOTULORABER = 3000, "
            "HETVEGI = 5000, POTLEK = 7000 where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H",
            {{"A", worker}, {"E", year}, {"H", today.month()}});
        ASSERT_TRUE(start(arguments()));
        // Messages from the start are dropped because the tests compare the whole list of shown
        // texts. The operator is chosen after the clearing, so a message raised there would still
        // count against the test.
        ui::Messages::clearShown();
        ASSERT_TRUE(page().chooseOperator(worker));
    }
    // The wage row of the month and the operator's row, as the database holds them.
    QString held() {
        const auto text = [](const QVariant& v) { return v.value<db::Decimal>().toString(); };
        const testsupport::Row wage =
            row("select NETTOORABER, NETTOHAVIBER, NETTOTULORABER from ALKBER "
                "where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H",
                {{"A", worker}, {"E", year}, {"H", today.month()}});
        // The starting wage belongs to the employee in ALK, not to the month in ALKBER, so it
        // needs a second query. With it in the joined text, one comparison shows whether an entry
        // on either page changed a wage.
        const QVariant starting = value("select KEZDOBRUTTOBER from ALK where AZON = :A", {{"A", worker}});
        return QStringList{text(wage["NETTOORABER"]), text(wage["NETTOHAVIBER"]), text(wage["NETTOTULORABER"]),
                           text(starting)}
            .join(QLatin1Char('/'));
    }
    // Keys filled in by SetUp(): year is what addYear() returned and goes into EVEKAZON, not the
    // calendar year handed to it.
    int year = 0, worker = 0;
};

// With a refusal, shown is ignored. With an empty refusal, shown must be text that
// ParseStaffNumber accepts, because the test dereferences its result.
struct WageCase : NamedCase {
    const char* page;     // the tab holding the field
    const char* edit;     // the field
    const char* typed;    // as typed or scanned, then the field left
    const char* refusal;  // empty: taken
    const char* shown;    // taken: the field afterwards, and what the row then holds
};

// The fixture already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class WageRange : public WageRangeTest, public ::testing::WithParamInterface<WageCase> {};

TEST_P(WageRange, RefusedByCaptionOrStoredAsShown) {
    const WageCase& c = GetParam();
    // The tab is brought forward first because a widget on a hidden page does not get the focus
    // until that page is shown.
    widget<QTabWidget>(kPages, &main())->setCurrentWidget(widget(QString::fromLatin1(c.page), &main()));
    auto* edit = widget<zovoza::TStaffNumberEdit>(QString::fromLatin1(c.edit), &main());
    // Both are read before typing. The field's link could take a new value while the database is
    // untouched, so a refusal is checked against each of them.
    const QString before = held();
    const QVariant linked = edit->link()->value();
    edit->setFocus();
    edit->setText(QString::fromLatin1(c.typed));
    // QLineEdit sends textEdited() only for the user's own edits and not for setText(), so the
    // test emits it by hand. editingFinished() follows to stand for leaving the field.
    emit edit->textEdited(edit->text());
    emit edit->editingFinished();
    if (*c.refusal) {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->link()->value(), linked);
        EXPECT_EQ(held(), before);
    } else {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit->link()->value().value<db::Decimal>(), *zovoza::ParseStaffNumber(QString::fromLatin1(c.shown)));
    }
}

// The limit itself is included: 100000 is taken as an hourly wage and 100001 refused. The typed
// lengths reach different integer sizes: 59900013 still fits 32 bits, fifteen digits need 64, and
// twenty nines exceed even an unsigned 64-bit integer. Each must end in the message with the
// field's own limit, so an overflow before the check must not turn into another error or a smaller
// number.
INSTANTIATE_TEST_SUITE_P(
    Rows, WageRange,
    ::testing::Values(WageCase{{"HourlyWageScanned"},
                               kPayPage,
                               kPayHourlyRate,
                               "5990000000013",
                               "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"HourlyWageOneMore"},
                               kPayPage,
                               kPayHourlyRate,
                               "100001",
                               "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"HighestHourlyWage"}, kPayPage, kPayHourlyRate, "100000", "", "100.000"},
                      WageCase{{"OvertimeWageScanned"},
                               kPayPage,
                               kPayOvertimeRate,
                               "59900013",
                               "Túlórabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"MonthlyWageScanned"},
                               kPayPage,
                               kPayMonthlyRate,
                               "5990000000013",
                               "Havibér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""},
                      WageCase{{"HighestMonthlyWage"}, kPayPage, kPayMonthlyRate, "10.000.000", "", "10.000.000"},
                      WageCase{{"HourlyWageTwentyDigits"},
                               kPayPage,
                               kPayHourlyRate,
                               "99999999999999999999",
                               "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"StartingWageScanned"},
                               kEmployeePage,
                               kStartingWage,
                               "5990000000013",
                               "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""},
                      WageCase{{"StartingWageTwentyDigits"},
                               kEmployeePage,
                               kStartingWage,
                               "99999999999999999999",
                               "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""},
                      WageCase{{"StartingWageInRange"}, kEmployeePage, kStartingWage, "450.000", "", "450.000"},
                      // Fifteen digits and more: still the field's own most, never the column's.
                      WageCase{{"HourlyWageFifteenDigits"},
                               kPayPage,
                               kPayHourlyRate,
                               "123456789012345",
                               "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"OvertimeWageTwentyDigits"},
                               kPayPage,
                               kPayOvertimeRate,
                               "99999999999999999999",
                               "Túlórabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                               ""},
                      WageCase{{"MonthlyWageFifteenDigits"},
                               kPayPage,
                               kPayMonthlyRate,
                               "123456789012345",
                               "Havibér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""},
                      WageCase{{"MonthlyWageTwentyDigits"},
                               kPayPage,
                               kPayMonthlyRate,
                               "99999999999999999999",
                               "Havibér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""},
                      WageCase{{"StartingWageFifteenDigits"},
                               kEmployeePage,
                               kStartingWage,
                               "123456789012345",
                               "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!",
                               ""}),
    testsupport::CaseName());

// The wage row editor ("Bér módosítása" on the page): each of its five figures refused by its
// own caption and its own most, however many digits are typed, the text kept and nothing
// stored: the month's row read back after the dialog is left.
struct DialogWageCase : NamedCase {
    const char* edit;
    const char* typed;
    const char* refusal;
};

class WageEditorRange : public WageRangeTest, public ::testing::WithParamInterface<DialogWageCase> {
protected:
    // Covers the five editable figures and HAVIBERESE, so a change to a neighbouring column is
    // noticed too. After SetUp() the figures come in the order 2000, 400000, 3000, 5000, 7000.
    QString storedRow() {
        const testsupport::Row wage =
            row("select NETTOORABER, NETTOHAVIBER, NETTOTULORABER, HETVEGI, POTLEK, HAVIBERESE from ALKBER "
                "where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H",
                {{"A", worker}, {"E", year}, {"H", today.month()}});
        QStringList figures;
        for (const char* column : {"NETTOORABER", "NETTOHAVIBER", "NETTOTULORABER", "HETVEGI", "POTLEK"})
            figures << wage[column].value<db::Decimal>().toString();
        return figures.join(QLatin1Char('/')) + QLatin1Char('/') + wage["HAVIBERESE"].toString();
    }
};

TEST_P(WageEditorRange, RefusedByItsCaptionAndItsMostNothingStored) {
    const DialogWageCase& c = GetParam();
    const QString before = storedRow();
    auto* editor = program->windows().get<zovoza::TZovozabermodosit>("Zovozabermodosit");
    QStringList said;
    QString kept;
    // Queued before the click, because the click has to run the dialog's event loop until it
    // closes, and the callback types into the open dialog from there. It fills said and kept
    // through references to locals, so it must have finished before click() returns and the checks
    // read them.
    QTimer::singleShot(0, editor, [&] {
        auto* edit = widget<zovoza::TStaffNumberEdit>(QString::fromLatin1(c.edit), editor);
        edit->setFocus();
        edit->setText(QString::fromLatin1(c.typed));
        emit edit->textEdited(edit->text());
        emit edit->editingFinished();
        // Message and text are copied while the dialog is still open, because closing it could
        // change either.
        said = ui::Messages::shownTexts();
        kept = edit->text();
        editor->onCloseClicked();
        // If the close handler leaves the dialog open, done() ends it, so that click() can return
        // and the checks are reached.
        if (editor->isVisible()) editor->done(QDialog::Rejected);
    });
    widget<QPushButton>(kEditWage, &page())->click();
    EXPECT_EQ(said, QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_EQ(kept, QString::fromLatin1(c.typed));
    EXPECT_EQ(storedRow(), before);
}

// Each field with fifteen and twenty digits, and one more than its most.
std::vector<DialogWageCase> WageEditorCases() {
    // most and oneMore express the same limit and must be changed together: most as the message
    // shows it, oneMore as it is typed, so 100.000 goes with 100001. field starts the test name
    // and therefore has no accents, unlike caption.
    static const struct {
        const char* edit;
        const char* field;
        const char* caption;
        const char* most;
        const char* oneMore;
    } fields[] = {{kWageHourlyRate, "HourlyWage", "Órabér", "100.000", "100001"},
                  {kWageMonthlyRate, "MonthlyWage", "Havibér", "10.000.000", "10000001"},
                  {kWageOvertimeRate, "OvertimeWage", "Túlórabér", "100.000", "100001"},
                  {kWageWeekend, "Weekend", "Hétvégi", "10.000.000", "10000001"},
                  {kWageSupplement, "Supplement", "Pótlék", "10.000.000", "10000001"}};
    // The cases point into these: a deque keeps its elements where they are.
    static std::deque<std::string> names;
    // Static as well, because the returned cases hold bare c_str() pointers that are read after
    // this function has returned. In a vector, growth could move a short string together with its
    // inner buffer and leave earlier pointers dangling.
    static std::deque<std::string> refusals;
    std::vector<DialogWageCase> cases;
    for (const auto& f : fields) {
        // One text per field serves its three cases, and refusals.back() stays that text
        // throughout the inner loop. toStdString() gives UTF-8, which the test reads back with
        // fromUtf8().
        refusals.push_back(QStringLiteral("%1: túl nagy szám, legfeljebb %2 adható meg!")
                               .arg(QString::fromUtf8(f.caption), f.most)
                               .toStdString());
        const struct {
            const char* suffix;
            const char* typed;
        } lengths[] = {
            {"OneMore", f.oneMore}, {"FifteenDigits", "123456789012345"}, {"TwentyDigits", "99999999999999999999"}};
        for (const auto& l : lengths) {
            // The name is stored before its pointer is taken; HourlyWage and OneMore give
            // HourlyWageOneMore. Five fields with three lengths make 15 distinct names, and a
            // suite needs its test names to be unique.
            names.push_back(std::string(f.field) + l.suffix);
            cases.push_back({{names.back().c_str()}, f.edit, l.typed, refusals.back().c_str()});
        }
    }
    return cases;
}

// ValuesIn() copies the cases but not the strings they point to, so it relies on the static deques
// above.
INSTANTIATE_TEST_SUITE_P(Fields, WageEditorRange, ::testing::ValuesIn(WageEditorCases()), testsupport::CaseName());

}  // namespace
