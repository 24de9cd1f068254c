// The health history: entries added and deleted for the member shown (the add dialog starts
// empty each time, an empty text is refused), the text of an entry edited in place, the member
// found by code, and the A4 sheet read back as PDF text.
#include "core/CodeFieldRegistry.h"
#include "core/MemberLookup.h"
#include "core/ReportRows.h"
#include "database/DataModule.h"
#include "frontdesk/members/HealthSheet.h"
#include "frontdesk/members/Tagokpaciens.h"
#include "frontdesk/members/Tagokpaciensfelvetel.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvora;

namespace {

// The health history's controls, by their designer names.
constexpr char kHistoryAdd[] = "BitBtn2";
constexpr char kHistoryDelete[] = "BitBtn3";
constexpr char kHistoryPrint[] = "BitBtn4";
constexpr char kHistoryEntry[] = "DBMemo1";
constexpr char kHistoryMembers[] = "DBLookupComboBox1";
constexpr char kHistoryCode[] = "Edit1";
// The new entry dialog's.
constexpr char kNewEntryText[] = "Memo1";
constexpr char kNewEntryOk[] = "BitBtn1";

// SetUp stores an operator, workstation 1 and two members, puts the module's cursors on the
// operator, the workstation and Anna, and opens the window on them. The tests work the window
// through its controls or move the module's cursor themselves, then read the outcome back with
// SQL. Printed sheets end up in sheets and printers.
class HealthHistoryTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The clock stands still because the printed sheet carries the day: the sheet test expects
        // "2026.03.10." from it.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        op = frontdesktest::addOperator(harness(), {{"NEV", "Szabó Petra"}});
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERA4", "-"}});
        // Anna's row holds the personal details the sheet test searches for; Béla serves as the
        // other member and needs none of them.
        anna = insert("TAGOK", {{"NEV", "Kovács Anna"},
                                {"EAN", "1000000001"},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"CIM", "Budapest, Fő utca 1."},
                                {"TAJ", "123456789"},
                                {"ORVOSNEV", "Dr. Kiss Géza"},
                                {"ANYJANEVE", "Tóth Mária"}});
        bela = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"EAN", "1000000002"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Ibini", "Tagok"}) dm->dataset(QString::fromLatin1(name)).open();
        // The cursors are placed before the session and the windows are given the module, so that
        // they start from this operator, this workstation and Anna.
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Tagok").locate("AZON", anna);
        frontdesktest::ProvideSession(windows, *dm);
        // The window is handed the add dialog, so the dialog is built first and, in TearDown,
        // destroyed after the window.
        add = std::make_unique<TTagokpaciensfelvetel>(*dm, windows);
        window = std::make_unique<TTagokpaciens>(*dm, windows, registry, *add, &clock);
        // Takes the place of the printer: the prepared sheet and the printer name are kept side by
        // side, so the same index in both lists belongs to one printing.
        window->setSheetOutput([this](const report::PreparedReport& sheet, const QString& printer) {
            sheets.push_back(sheet);
            printers << printer;
        });
        testedWindow = window.get();
        // FormShow is called directly, without showing the window. A test that inserts rows later
        // and needs them in the window has to call it again.
        window->FormShow();
    }
    void TearDown() override {
        window.reset();
        add.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // "+" with the add dialog answered: the memo as it opened, then `text` typed and OK.
    QString addEntry(const QString& text) {
        QString opened;
        // The timer is set before the click, because the click returns after the dialog has
        // closed; the answer has to come from inside the dialog's own event loop. The lambda holds
        // text and opened by reference, so it must have run before addEntry returns.
        QTimer::singleShot(0, add.get(), [&] {
            opened = widget<QPlainTextEdit>(kNewEntryText, add.get())->toPlainText();
            widget<QPlainTextEdit>(kNewEntryText, add.get())->setPlainText(text);
            click(kNewEntryOk, add.get());
            // A refused text leaves the dialog open. Without this reject the click in addEntry
            // would go on waiting and the test would hang.
            if (add->isVisible()) add->reject();
        });
        click(kHistoryAdd, window.get());
        return opened;
    }
    // Sorted by key, so that a test can compare the whole list and not just look for a text in it.
    QStringList storedTexts(int member) {
        QStringList out;
        for (const auto& r :
             rows("select MEGJEGY from TAGOKPACIENS where TAGOKAZON = :M order by AZON", {{"M", member}}))
            out << r["MEGJEGY"].toString();
        return out;
    }
    // Writes the row straight to the table with a date of the test's choosing, past the dialog and
    // its checks.
    void entry(int member, const QString& text, const QDateTime& at) {
        insert("TAGOKPACIENS", {{"TAGOKAZON", member}, {"MEGJEGY", text}, {"ALKAZON", op}, {"DATUM", at}});
    }

    int op = 0, anna = 0, bela = 0;
    ui::WindowRegistry windows;
    CodeFieldRegistry registry;
    // Declared in order of dependence: members are destroyed in reverse, so even without TearDown
    // the window would go before the dialog and the dialog before the module.
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TTagokpaciensfelvetel> add;
    std::unique_ptr<TTagokpaciens> window;
    std::vector<report::PreparedReport> sheets;
    QStringList printers;
};

TEST_F(HealthHistoryTest, AddedEntriesAreStoredAndTheDialogStartsEmptyEachTime) {
    EXPECT_EQ(addEntry("Hátfájás, masszázs javasolt."), "");
    // The same member again, and then another one: the dialog never shows an earlier text.
    EXPECT_EQ(addEntry("Kontroll két hét múlva."), "");
    // The member is changed under the open window, through the dataset's cursor. The next entry
    // must go to Béla, so the window may not hold on to the member it opened with.
    dm->dataset("Tagok").locate("AZON", bela);
    EXPECT_EQ(addEntry("Térdsérülés."), "");
    EXPECT_EQ(storedTexts(anna), (QStringList{"Hátfájás, masszázs javasolt.", "Kontroll két hét múlva."}));
    EXPECT_EQ(storedTexts(bela), QStringList{"Térdsérülés."});
    EXPECT_EQ(value("select ALKAZON from TAGOKPACIENS where TAGOKAZON = :M", {{"M", bela}}).toInt(), op);
    // The newest entry is the one shown.
    EXPECT_EQ(widget<ui::DBMemo>(kHistoryEntry, window.get())->toPlainText(), "Térdsérülés.");
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(HealthHistoryTest, AnEmptyEntryIsRefusedAndNothingStored) {
    // Three spaces count as no text. addEntry closes the dialog after the refusal, so the checks
    // below run with nothing pending.
    addEntry("   ");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kRequiredMissingMessage});
    EXPECT_TRUE(storedTexts(anna).isEmpty());
}

TEST_F(HealthHistoryTest, DeleteAsksFirstAndRemovesTheSelectedEntry) {
    entry(anna, "Régi bejegyzés", QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    entry(anna, "Új bejegyzés", QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    window->FormShow();
    auto* minus = widget<QPushButton>(kHistoryDelete, window.get());
    // The answer is queued before the click, since the question is asked and answered while the
    // click is running.
    ui::Messages::queueAnswer(ui::Answer::No);
    minus->click();
    EXPECT_EQ(storedTexts(anna).size(), 2);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    minus->click();
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{"Valóban törli?", "Valóban törli?"}));
    // The entry of 1 March was the one shown, so it went first; the memo then moves on to the one
    // of 5 January.
    EXPECT_EQ(storedTexts(anna), QStringList{"Régi bejegyzés"});
    EXPECT_EQ(widget<ui::DBMemo>(kHistoryEntry, window.get())->toPlainText(), "Régi bejegyzés");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    minus->click();
    EXPECT_TRUE(storedTexts(anna).isEmpty());
    // Nothing left: nothing is asked.
    ui::Messages::clearShown();
    minus->click();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(HealthHistoryTest, AnEntryEditedInPlaceIsStoredWhenAnotherMemberIsChosen) {
    entry(anna, "Első szöveg", QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    window->FormShow();
    auto* memo = widget<ui::DBMemo>(kHistoryEntry, window.get());
    memo->setPlainText("Javított szöveg");
    // Leaving the text stores it, as going to the member list does.
    QFocusEvent left(QEvent::FocusOut);
    // The window is hidden here and gets no real focus changes, so the event is sent by hand.
    // sendEvent delivers it at once, which means the text is stored before the member changes.
    QApplication::sendEvent(memo, &left);
    auto* names = widget<ui::DBLookupComboBox>(kHistoryMembers, window.get());
    names->searchFor("Nagy");
    names->setCurrentIndex(names->findText("Nagy Béla"));
    // setCurrentIndex does not raise activated, the signal Qt keeps for a choice made by the user,
    // so the test emits it itself.
    emit names->activated(names->currentIndex());
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), bela);
    // The text must stay with Anna although Béla is the current member by now.
    EXPECT_EQ(storedTexts(anna), QStringList{"Javított szöveg"});
}

TEST_F(HealthHistoryTest, CodeFieldFindsTheMemberAndAnUnknownCodeKeepsTheOneShown) {
    window->show();
    window->activateWindow();
    // Typed keys need an active window with the focus in the code field. The rest of the test
    // would mean nothing without it, hence the assert.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* code = widget<QLineEdit>(kHistoryCode, window.get());
    code->setFocus();
    QTest::keyClicks(code, "1000000002");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), bela);
    // The field has to be empty again, or the next code would be typed onto the end of this one.
    EXPECT_TRUE(code->text().isEmpty());
    QTest::keyClicks(code, "9999999999");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kNoMemberWithCode});
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), bela);
    window->hide();
}

TEST_F(HealthHistoryTest, SheetShowsTheMemberAndHisEntriesNewestFirst) {
    // Stored oldest first, so that the order of insertion cannot pass for the expected one. The
    // window is not refreshed afterwards, yet the sheet must contain these rows. Béla's entry is
    // the newest of the four and would come first if the member were not filtered.
    entry(anna, "Első: derékfájás", QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    entry(anna, "Második: kontroll", QDateTime(QDate(2026, 2, 5), QTime(9, 0)));
    entry(anna, "Harmadik: gyógytorna", QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    entry(bela, "Béla bejegyzése", QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
    click(kHistoryPrint, window.get());
    // An assert, because front() on an empty vector is undefined.
    ASSERT_EQ(sheets.size(), 1u);
    // "-" means the default printer.
    EXPECT_EQ(printers, QStringList{"-"});
    EXPECT_EQ(sheets.front().pages.size(), 1u);
    const QString text = checkintest::pdfText(sheets.front());
    EXPECT_TRUE(text.contains("KÓRELŐZMÉNY LAP")) << text.toStdString();
    EXPECT_TRUE(text.contains("Kovács Anna (1000000001)")) << text.toStdString();
    for (const char* part :
         {"Budapest, Fő utca 1.", "123456789", "Dr. Kiss Géza", "Tóth Mária", "Szabó Petra", "Nyomtatva : 2026.03.10."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // indexOf gives -1 for a missing text. Checking the third for >= 0 is enough, as the other two
    // have to lie after it.
    const qsizetype third = text.indexOf("Harmadik"), second = text.indexOf("Második"), first = text.indexOf("Első");
    EXPECT_TRUE(third >= 0 && third < second && second < first) << text.toStdString();
    EXPECT_FALSE(text.contains("Béla bejegyzése"));
}

TEST_F(HealthHistoryTest, SheetTakesTheSellersBackgroundOnlyWhenItHasOne) {
    QImage back(20, 20, QImage::Format_RGB32);
    back.fill(Qt::green);
    // The picture goes through a buffer as JPG bytes, the form in which the seller's map holds it.
    // An empty byte array stands for a seller with no picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    back.save(&buffer, "JPG");
    const QVariantMap seller{{"TESIHATLAPKEP", bytes}};
    EXPECT_FALSE(ReadHealthSheet(db(), anna, seller, "Szabó Petra").background.isNull());
    const QVariantMap bare{{"TESIHATLAPKEP", QByteArray()}};
    EXPECT_TRUE(ReadHealthSheet(db(), anna, bare, "Szabó Petra").background.isNull());
    QStringList warnings;
    // Preparing a sheet without a background is a normal case and must not add a warning.
    PrepareHealthSheet(ReadHealthSheet(db(), anna, bare, "Szabó Petra"), clock.now(), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

}  // namespace
