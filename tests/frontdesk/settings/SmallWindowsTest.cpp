// The small windows of the settings tab: the special day, the logos menu, the release
// notes and the grid print dialog printing a real list to PDF.
#include "core/SettingsRoles.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Frissites.h"
#include "frontdesk/settings/Logok.h"
#include "frontdesk/settings/Napokfelvetel.h"
#include "report/Nyomtatas.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The special day dialog's controls, by their designer names.
constexpr char kSpecialDayDate[] = "MaskEdit1";
constexpr char kSpecialDayRemark[] = "Edit1";
constexpr char kSpecialDayOk[] = "BitBtn1";
constexpr char kSpecialDayCancel[] = "BitBtn2";
// The logos menu's.
constexpr char kLogosExit[] = "BitBtn1";
// The same designer name means different buttons in different windows: BitBtn2 is Cancel in the
// special day dialog and the card button here. A lookup therefore needs the right window as its
// second argument.
constexpr char kLogosCard[] = "BitBtn2";
constexpr char kLogosReceipt[] = "BitBtn3";
constexpr char kLogosA4[] = "BitBtn4";
// The release notes'.
constexpr char kReleaseNotesText[] = "Memo1";

// The name sits in the base NamedCase, so a case is written with an inner pair of braces first,
// then the shown and the stored text.
struct DayCase : NamedCase {
    const char* shown;
    const char* stored;  // empty: refused
};

class SpecialDayTextTest : public ::testing::TestWithParam<DayCase> {};

// An accepted day comes back unchanged with both points, and a refused one as an empty string, so
// one comparison covers both outcomes.
TEST_P(SpecialDayTextTest, TakesMonthAndDayWithTheirPoints) {
    EXPECT_EQ(SpecialDayText(QString::fromLatin1(GetParam().shown)), QString::fromLatin1(GetParam().stored));
}

// "02.29." is accepted without any year being given, while "02.30." is refused. "1.0." and ".."
// are what a masked line edit returns when positions are left blank, because QLineEdit drops the
// blanks from text().
INSTANTIATE_TEST_SUITE_P(Days, SpecialDayTextTest,
                         ::testing::Values(DayCase{{"NewYear"}, "01.01.", "01.01."},
                                           DayCase{{"ChristmasEve"}, "12.24.", "12.24."},
                                           DayCase{{"LeapDay"}, "02.29.", "02.29."},
                                           DayCase{{"NoSuchDay"}, "02.30.", ""}, DayCase{{"NoSuchMonth"}, "13.01.", ""},
                                           DayCase{{"DayZero"}, "05.00.", ""}, DayCase{{"Unfilled"}, "1.0.", ""},
                                           DayCase{{"Empty"}, "..", ""}),
                         CaseName());

class SmallWindowsTest : public settingstest::SettingsTest {};

TEST_F(SmallWindowsTest, SpecialDayIsStoredAsShownWithItsPoints) {
    makeWindows([this](ui::WindowRegistry& w) {
        // The registry builds the dialog from this factory under the name used by get() below, and
        // is itself handed to the dialog.
        w.add(QStringLiteral("Napokfelvetel"), [this, &w] { return new TNapokfelvetel(*dm, w); });
    });
    auto* dialog = windows->get<TNapokfelvetel>(QStringLiteral("Napokfelvetel"));
    ds("Napok").open();
    dialog->show();
    EXPECT_EQ(widget<QLineEdit>(kSpecialDayDate, dialog)->text(), QStringLiteral("01.01."));
    // Six characters are two digits, a point, two digits and a point.
    EXPECT_EQ(widget<QLineEdit>(kSpecialDayDate, dialog)->maxLength(), 6);
    typeInto(widget<QLineEdit>(kSpecialDayRemark, dialog), QStringLiteral("Újév"));
    click(kSpecialDayOk, dialog);
    EXPECT_FALSE(dialog->isVisible());
    // The call needs this-> because the variable being declared is also called row and already
    // hides the fixture's method in its own initializer. The key condition keeps rows with keys up
    // to 7 out of the result.
    const auto row =
        this->row(QStringLiteral("select AZON, MEGNEV, MEGJEGY, ALKAZON, AKTIV from NAPOK where AZON > 7"));
    EXPECT_GT(row.value("AZON").toInt(), 7);
    EXPECT_EQ(row.value("MEGNEV").toString(), QStringLiteral("01.01."));
    EXPECT_EQ(row.value("MEGJEGY").toString(), QStringLiteral("Újév"));
    EXPECT_EQ(row.value("ALKAZON").toInt(), anna);

    // The mask takes digits only and keeps the points; the last text stays for the next showing.
    dialog->show();
    EXPECT_EQ(widget<QLineEdit>(kSpecialDayDate, dialog)->text(), QStringLiteral("01.01."));
    widget<QLineEdit>(kSpecialDayDate, dialog)->setFocus();
    widget<QLineEdit>(kSpecialDayDate, dialog)->setCursorPosition(0);
    widget<QLineEdit>(kSpecialDayDate, dialog)->selectAll();
    // The letters a and x are dropped and the digits 1, 2, 2, 4 fill the four places, with the
    // cursor stepping over the points, which gives "12.24.". Selecting everything first makes the
    // typing replace the old day.
    QTest::keyClicks(widget<QLineEdit>(kSpecialDayDate, dialog), QStringLiteral("a1x224"));
    EXPECT_EQ(widget<QLineEdit>(kSpecialDayDate, dialog)->text(), QStringLiteral("12.24."));
    click(kSpecialDayOk, dialog);
    EXPECT_EQ(count(QStringLiteral("NAPOK"), QStringLiteral("MEGNEV = '12.24.'")), 1);

    // A day that does not exist is refused with a message, the dialog stays.
    dialog->show();
    // This text fits the mask, so only the calendar check behind OK can refuse it: February never
    // has 31 days.
    widget<QLineEdit>(kSpecialDayDate, dialog)->setText(QStringLiteral("02.31."));
    click(kSpecialDayOk, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui::Messages::shown().last().kind, ui::ShownMessage::Warning);
    EXPECT_EQ(count(QStringLiteral("NAPOK"), QStringLiteral("MEGNEV = '02.31.'")), 0);
    click(kSpecialDayCancel, dialog);
    EXPECT_FALSE(dialog->isVisible());
}

// One object stands in for both interfaces, so the calls to either land in a single list and their
// order can be compared.
class RecordingLogos : public MembershipCardLogo, public DocumentLogoEditor {
public:
    void showMembershipCardLogo() override { calls << QStringLiteral("card"); }
    void LoadLogoImages(int kind) override { calls << QStringLiteral("load %1").arg(kind); }
    void showLogoEditor() override { calls << QStringLiteral("editor"); }
    QStringList calls;
};

TEST_F(SmallWindowsTest, LogosMenuOpensTheEditorsItIsGiven) {
    TLogok logos;
    EXPECT_EQ(logos.windowTitle(), QStringLiteral("Logók"));
    logos.show();
    // With no editor given yet the handler throws. It is called directly and not through a click,
    // because an exception must not travel through Qt's signal delivery.
    EXPECT_THROW(logos.TagsagiClick(), std::logic_error);

    RecordingLogos rec;
    logos.setMembershipCardLogo(&rec);
    logos.setDocumentLogoEditor(&rec);
    click(kLogosCard, &logos);
    click(kLogosReceipt, &logos);
    click(kLogosA4, &logos);
    // The card button makes a single call. The receipt button loads kind 2 and the A4 button kind
    // 1, each before the editor is shown.
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("card"), QStringLiteral("load 2"), QStringLiteral("editor"),
                                      QStringLiteral("load 1"), QStringLiteral("editor")}));
    EXPECT_EQ(widget<QPushButton>(kLogosExit, &logos)->text(), QStringLiteral("Kiliépés"));
    click(kLogosExit, &logos);
    EXPECT_FALSE(logos.isVisible());
}

TEST_F(SmallWindowsTest, ReleaseNotesShowEveryVersionNewestFirst) {
    TFrissites notes;
    EXPECT_TRUE(widget<QPlainTextEdit>(kReleaseNotesText, &notes)->isReadOnly());
    const QStringList lines = widget<QPlainTextEdit>(kReleaseNotesText, &notes)->toPlainText().split(QLatin1Char('\n'));
    QStringList versions;
    // A heading is one number or a range in angle brackets, such as <77> or <48-49>; the capture
    // holds it without the brackets.
    static const QRegularExpression versionLine(QStringLiteral("^<(\\d+(-\\d+)?)>$"));
    // A change starts with a dash and the program it concerns, and must have some text after the
    // single space.
    static const QRegularExpression changeLine(QStringLiteral("^- <(Kelvora|Zovoza|Vaduv|Verevo|Kapu)\\.exe> \\S"));
    for (int i = 0; i < lines.size(); ++i) {
        const auto m = versionLine.match(lines[i]);
        if (!m.hasMatch()) continue;
        versions << m.captured(1);
        // Each heading needs an empty line and then a first change below it. The assertion ends
        // the test before the two lines are indexed, so a heading at the very end cannot cause a
        // read past the list.
        ASSERT_LT(i + 2, lines.size());
        EXPECT_TRUE(lines[i + 1].isEmpty()) << lines[i].toStdString();
        EXPECT_TRUE(changeLine.match(lines[i + 2]).hasMatch()) << lines[i + 2].toStdString();
    }
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_EQ(versions.first(), QStringLiteral("77"));
    EXPECT_EQ(versions.last(), QStringLiteral("28"));
    EXPECT_TRUE(versions.contains(QStringLiteral("48-49")));
    // From 77 down to 28 there are 77 - 28 + 1 = 50 numbers; 48 and 49 share one heading, which
    // leaves 49.
    EXPECT_EQ(versions.size(), 49);
}

TEST_F(SmallWindowsTest, GridPrintDialogPrintsAListOfTheDatabaseToPdf) {
    call(QStringLiteral("PROC_EMAILCIM_BESZURAS"),
         {{"MEGNEV", "Recepció"}, {"EMAIL", "recepcio@klub.hu"}, {"ALKAZON", anna}});
    call(QStringLiteral("PROC_EMAILCIM_BESZURAS"),
         {{"MEGNEV", "Vezető"}, {"EMAIL", "vezeto@klub.hu"}, {"ALKAZON", anna}});
    makeWindows([this](ui::WindowRegistry& w) {
        w.add(QStringLiteral("Emailcimek"), [this, &w] { return new TEmailcimek(*dm, w); });
        w.add(QStringLiteral("Nyomtatas"), [] { return new TNyomtatas; });
    });
    auto* list = windows->get<TEmailcimek>(QStringLiteral("Emailcimek"));
    list->show();
    auto* print = windows->get<TNyomtatas>(QStringLiteral("Nyomtatas"));
    // The print dialog is pointed at the grid of the list window and does not get a copy, so that
    // window has to stay alive until printing is done.
    print->Grid = widget<ui::TAutosizeDBGrid>("DBGrid1", list);
    print->Title = QStringLiteral("E-mail címek");
    print->Heading = QStringLiteral("A klub e-mail címei");

    // The folder and the PDF in it are removed when this object goes out of scope, so the text
    // must be extracted before the test ends.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("emailcimek.pdf")));
    QString error;
    ASSERT_TRUE(print->printTo(printer, &error)) << error.toStdString();

    // The external pdftotext tool must be installed. The final "-" sends the text to standard
    // output, and UTF-8 is requested so that the accented letters compare correctly.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), printer.outputFileName(), QStringLiteral("-")});
    // This also returns false when the tool could not be started, so a missing pdftotext fails
    // here and not in the text checks below.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("A klub e-mail címei")));
    // The search is case-sensitive, so the "e-mail" in the heading cannot satisfy it.
    EXPECT_TRUE(text.contains(QStringLiteral("E-MAIL")));
    EXPECT_TRUE(text.contains(QStringLiteral("recepcio@klub.hu")));
    EXPECT_TRUE(text.contains(QStringLiteral("Vezető")));
}

}  // namespace
