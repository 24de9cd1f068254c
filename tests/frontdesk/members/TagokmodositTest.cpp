// The member editor "Tagokat módosít", its extra-code dialog and the card-logo window on a real
// database: the placeholder members greyed, the code normalised as it is left, the member list
// put back on leaving, a store that fails keeping the window open, extra codes added, refused
// and switched off, the card logo loaded and cancelled.
#include "core/CodeFieldRegistry.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "frontdesk/members/MemberEditorData.h"
#include "frontdesk/members/PassCheckInData.h"
#include "frontdesk/members/Tagokegyebeanfelvetel.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/members/Tagsagikartya.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;

namespace {

// The member editor's controls, by their designer names.
constexpr char kEditorExit[] = "BitBtn1";
constexpr char kEditorCamera[] = "BitBtn6";
constexpr char kEditorDeletePhoto[] = "BitBtn7";
constexpr char kEditorTopUp[] = "BitBtn9";
constexpr char kEditorPrintCard[] = "BitBtn15";
constexpr char kEditorExtraCodes[] = "GroupBox4";
constexpr char kEditorActiveMembers[] = "RadioGroup1";
constexpr char kEditorActiveExtraCodes[] = "RadioGroup2";
constexpr char kEditorCodeSearch[] = "Edit1";
constexpr char kEditorMembers[] = "DBLookupComboBox1";
constexpr char kEditorPhoto[] = "Image1";
constexpr char kEditorExtraCodeActive[] = "MyDBCheckBox16";
// The editor's member fields by their number (DBEdit1 … DBEdit27), and its tick boxes'.
constexpr int kNameField = 1;
constexpr int kAddressField = 2;
constexpr int kCodeField = 9;
constexpr int kBirthDateField = 10;
constexpr int kStudentCardField = 12;
constexpr int kRegisteredField = 23;
constexpr int kKeyField = 24;
constexpr int kRecorderField = 25;
constexpr int kBalanceField = 26;
constexpr int kCreditLimitField = 27;
constexpr int kActiveTick = 10;
// The extra-code dialog's.
constexpr char kExtraCodeName[] = "Edit1";
constexpr char kExtraCode[] = "Edit2";
constexpr char kExtraCodeHolder[] = "Edit3";
constexpr char kExtraCodeOk[] = "BitBtn1";
constexpr char kExtraCodeExit[] = "BitBtn2";
constexpr char kExtraCodeStored[] = "DBEdit2";
// The card logo window's.
constexpr char kLogoFront[] = "Image1";

// The size can be chosen because the card test needs a picture that is not square, to see whether
// it has been turned.
QByteArray pictureBytes(const QColor& colour, int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// As typing does: the field's text, and the edit signal the data-aware fields write on.
void type(QLineEdit* field, const QString& text) {
    // setText() emits textChanged only; textEdited is kept for the user's typing. Without the
    // second line a data-aware field would show the text but not write it to its dataset.
    field->setText(text);
    emit field->textEdited(text);
}

// An editor with its extra-code dialog over three members: Anna, on whom it opens, Béla, and Rita,
// who is inactive. Cards are collected in `cards` and `printers` and not sent to a printer.
class MemberEditorTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness());
        // The card printer's name comes from the workstation's row; the printing test expects this
        // same text back.
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERKARTYA", "Kártyanyomtató"}});
        anna = insert("TAGOK",
                      {{"NEV", "Kovács Anna"}, {"EAN", "1000000001"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"DIAK", "F"}});
        bela = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"EAN", "1000000002"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        gone = insert("TAGOK", {{"NEV", "Régi Rita"}, {"EAN", "1000000003"}, {"AKTIV", "F"}, {"ALKAZON", 1}});
        dm = frontdesktest::frontDeskModule(db());
        // The operator, workstation and member rows are made current before the session and the
        // windows are set up from the module.
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").open();
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Tagok").open();
        // Tests that do not move the editor expect it to show Anna, the module's current member
        // when it opens.
        dm->dataset("Tagok").locate("AZON", anna);
        frontdesktest::ProvideSession(windows, *dm);
        // Made before the editor, which is given a bare pointer to it; the fixture keeps
        // ownership, so TearDown drops the editor first.
        codeDialog = std::make_unique<TTagokegyebeanfelvetel>(*dm, windows, registry);
        editor = std::make_unique<TTagokmodosit>(*dm, windows, registry, folder.path());
        MemberEditorDialogs dialogs;
        dialogs.extraCode = codeDialog.get();
        editor->setDialogs(dialogs);
        // Receives the finished card and the printer's name in place of printing, so that tests
        // can look into both.
        editor->setCardOutput([this](const report::PreparedReport& card, const QString& printer) {
            cards.push_back(card);
            printers << printer;
        });
    }
    void TearDown() override {
        editor.reset();
        codeDialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    void show() {
        editor->show();
        editor->activateWindow();
        // Focus and key events reach a window only once it is active, so showing waits for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    // The editor's own member list, which its fields edit.
    db::Dataset& tagok() { return editor->data().members(); }
    // What another connection sees: only what was committed.
    QVariant stored(const QString& column, int member) {
        // The column name is put into the text because a bound parameter can take the place of a
        // value only; the member's number is bound.
        return value(QStringLiteral("select %1 from TAGOK where AZON = :A").arg(column), {{"A", member}});
    }

    int op = 0, anna = 0, bela = 0, gone = 0;
    QTemporaryDir folder;
    ui::WindowRegistry windows;
    CodeFieldRegistry registry;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TTagokegyebeanfelvetel> codeDialog;
    std::unique_ptr<TTagokmodosit> editor;
    std::vector<report::PreparedReport> cards;
    QStringList printers;
};

TEST_F(MemberEditorTest, PlaceholderMembersAreGreyedAndRealOnesEditable) {
    show();
    // The lists never show members 1 and 2; another window may still leave Tagok on one.
    tagok().close();
    // The same join without the filter on members, so that member 1 can be reached at all.
    tagok().setSql(QStringLiteral("select * from TAGOK T, Alk A where T.alkazon=A.azon order by T.azon"));
    tagok().open();
    ASSERT_TRUE(tagok().locate("AZON", 1));
    // Called by hand for member 1; for Anna below, locate() alone has to be enough to make the
    // fields editable again.
    editor->ApplyEditability();
    EXPECT_FALSE(editor->memberField(kNameField)->isEnabled());
    // The colour is checked along with the enabled state, as both have to change together in
    // either direction.
    EXPECT_EQ(ui::fieldColour(editor->memberField(kNameField)), ui::kSilver);
    EXPECT_FALSE(editor->tickBox(kActiveTick)->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(kEditorCamera, editor.get())->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(kEditorDeletePhoto, editor.get())->isEnabled());
    EXPECT_FALSE(widget<QWidget>(kEditorExtraCodes, editor.get())->isEnabled());

    ASSERT_TRUE(tagok().locate("AZON", anna));
    EXPECT_TRUE(editor->memberField(kNameField)->isEnabled());
    EXPECT_EQ(ui::fieldColour(editor->memberField(kNameField)), QColor(Qt::white));
    EXPECT_TRUE(editor->tickBox(kActiveTick)->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(kEditorCamera, editor.get())->isEnabled());
    EXPECT_TRUE(widget<QWidget>(kEditorExtraCodes, editor.get())->isEnabled());
    // Not a student: the student fields cannot be typed in.
    EXPECT_FALSE(editor->memberField(kStudentCardField)->isEnabled());
}

TEST_F(MemberEditorTest, WindowsFitTheFrontDeskScreen) {
    show();
    codeDialog->show();
    // The casts give both pointers one type, which a braced list in a range-for needs.
    for (QWidget* w : {static_cast<QWidget*>(editor.get()), static_cast<QWidget*>(codeDialog.get())}) {
        // Shrinks or grows the window to what its layout asks for, so the limits test that need
        // and not the size it happened to open with.
        w->adjustSize();
        EXPECT_LE(w->width(), 1366) << w->objectName().toStdString();
        EXPECT_LE(w->height(), 740) << w->objectName().toStdString();
        // CLUB_SCREENSHOT_DIR: where a look at the window is saved.
        if (const QString dir = qEnvironmentVariable("CLUB_SCREENSHOT_DIR"); !dir.isEmpty())
            w->grab().save(QDir(dir).filePath(w->objectName() + ".png"));
    }
}

TEST_F(MemberEditorTest, CodeIsNormalisedAndStoredWhenLeft) {
    show();
    QLineEdit* code = editor->memberField(kCodeField);
    code->setFocus();
    type(code, QStringLiteral("Ö1234"));
    // Leaving the field normalises, stores and commits in one step: "Ö1234" turns into "01234" and
    // is in the database with no click on the exit button.
    editor->CodeFieldLeft();
    EXPECT_EQ(code->text(), "01234");
    EXPECT_EQ(stored("EAN", anna).toString(), "01234");
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(MemberEditorTest, CodeOfAnotherMemberIsStoredAndWarnedAbout) {
    show();
    QLineEdit* code = editor->memberField(kCodeField);
    type(code, QStringLiteral("1000000002"));
    editor->CodeFieldLeft();
    // A code that Béla already has is stored all the same and only warned about. An extra code
    // held by someone else is refused instead, as the later tests show.
    EXPECT_EQ(stored("EAN", anna).toString(), "1000000002");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kDuplicateMemberCode});
}

TEST_F(MemberEditorTest, NameOfAnotherMemberIsStoredAndWarnedAbout) {
    show();
    QLineEdit* name = editor->memberField(kNameField);
    type(name, QStringLiteral("Nagy Béla"));
    // The name works like the code: stored first, then the warning, which carries the name typed.
    editor->NameFieldLeft();
    EXPECT_EQ(stored("NEV", anna).toString(), "Nagy Béla");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kDuplicateMemberName + "Nagy Béla2!"});
}

TEST_F(MemberEditorTest, BirthDateIsTypedInHungarianFormAndAWrongOneRefused) {
    show();
    auto* birth = qobject_cast<ui::TDBDateEdit*>(editor->memberField(kBirthDateField));
    // qobject_cast gives null for any other class, so this has to stop the test before the pointer
    // is used.
    ASSERT_NE(birth, nullptr);
    birth->setText(QStringLiteral("2001.02.03."));
    // commitText() puts the date into the dataset; the exit click then stores it, so the second
    // half starts from a known value, 2001-02-03.
    EXPECT_TRUE(birth->commitText());
    click(kEditorExit, editor.get());
    EXPECT_EQ(stored("SZULDATUM", anna).toDate(), QDate(2001, 2, 3));

    // The exit click closed the window, so it is shown again for the refused date.
    show();
    birth->setText(QStringLiteral("2001.13.40."));
    // There is no month 13, so nothing is written: the field keeps the wrong text for correcting
    // while the dataset keeps the earlier date.
    EXPECT_FALSE(birth->commitText());
    EXPECT_EQ(birth->text(), "2001.13.40.");
    // Messages are counted from the start of the test, so a single one also shows that the valid
    // date raised none.
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(tagok().field("SZULDATUM").toDate(), QDate(2001, 2, 3));
}

// The registration and the other recorded facts are shown, not edited; the time in the
// Hungarian form, not the engine's ISO text.
TEST_F(MemberEditorTest, TheRegistrationTimeIsShownInHungarianAndNotEditable) {
    exec("update TAGOK set DATUM = '2026-12-14 19:31:51.707' where AZON = :A", {{"A", anna}});
    // The row was changed behind the dataset's back, so it is opened again to read it; the
    // position is then looked up anew.
    tagok().close();
    tagok().open();
    ASSERT_TRUE(tagok().locate("AZON", anna));
    show();
    auto* registered = editor->memberField(kRegisteredField);
    // The seconds are cut off, not rounded: 19:31:51.707 is shown as 19:31.
    EXPECT_EQ(registered->text(), "2026.12.14. 19:31");
    for (int shownOnly : {kRegisteredField, kKeyField, kRecorderField, kBalanceField})
        EXPECT_TRUE(editor->memberField(shownOnly)->isReadOnly()) << shownOnly;
    EXPECT_FALSE(editor->memberField(kNameField)->isReadOnly());
}

TEST_F(MemberEditorTest, LeavingPutsTheActiveMembersBackOnTheMemberShownAtOpening) {
    show();
    // Item 0 lists the active members and item 1 the inactive ones; changing the item is enough to
    // change the editor's SQL.
    widget<ui::TRadioGroup>(kEditorActiveMembers, editor.get())->setItemIndex(1);
    ASSERT_TRUE(tagok().sql().contains("Aktiv='F'"));
    // Check-in and the sales go on listing the active members.
    EXPECT_TRUE(dm->dataset("Tagok").sql().contains("Aktiv='T'"));
    // Rita has AKTIV 'F', so she can be found only after the switch above.
    ASSERT_TRUE(tagok().locate("AZON", gone));
    type(editor->memberField(kAddressField), QStringLiteral("Fő utca 1."));
    // One click has to do several things in order: store the edit on the inactive member, then put
    // back the active list and the member shown at opening.
    click(kEditorExit, editor.get());
    EXPECT_FALSE(editor->isVisible()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("CIM", gone).toString(), "Fő utca 1.");
    EXPECT_TRUE(tagok().sql().contains("Aktiv='T'"));
    // Rita is no longer in the list. The failed search must not move the row either, as the next
    // line expects Anna.
    EXPECT_FALSE(tagok().locate("AZON", gone));
    EXPECT_EQ(tagok().field("AZON").toInt(), anna);
    EXPECT_EQ(widget<ui::TRadioGroup>(kEditorActiveMembers, editor.get())->itemIndex(), 0);
    // The pass types are the ones the sales list again.
    EXPECT_TRUE(dm->dataset("Berletek").sql().contains("napijegy='F'"));
}

// The balance dialog works on the data module's current member: the one the editor shows,
// an inactive one too, and the lists are as before once it is closed.
TEST_F(MemberEditorTest, TheBalanceDialogGetsTheMemberShownEvenAnInactiveOne) {
    // Notes the sign it was given and, at the moment it is shown, the module's current member.
    // Looking later would miss it, because the editor puts the module back on its old row
    // afterwards.
    struct RecordingBalance : CardBalanceDialog {
        db::DataModule* dm = nullptr;
        QString sign;
        QVariant member;
        void SetDirection(const QString& s) override { sign = s; }
        void showCardBalance() override { member = dm->dataset("Tagok").field("AZON"); }
    } balance;
    balance.dm = dm.get();
    MemberEditorDialogs dialogs;
    // setDialogs() is given a whole new set, so the extra-code dialog has to be put into it again.
    dialogs.extraCode = codeDialog.get();
    dialogs.balance = &balance;
    editor->setDialogs(dialogs);
    show();
    const QString activeSql = dm->dataset("Tagok").sql();
    // Béla is looked up in the active list and Rita in the inactive one. Rita is the harder case,
    // as the module's own list holds active members only.
    for (const auto& [inactive, shown] : {std::pair{false, bela}, std::pair{true, gone}}) {
        SCOPED_TRACE(inactive ? "inactive" : "active");
        widget<ui::TRadioGroup>(kEditorActiveMembers, editor.get())->setItemIndex(inactive ? 1 : 0);
        ASSERT_TRUE(tagok().locate("AZON", shown));
        click(kEditorTopUp, editor.get());
        EXPECT_EQ(balance.sign, "+");
        EXPECT_EQ(balance.member.toInt(), shown);
        EXPECT_EQ(tagok().field("AZON").toInt(), shown);
        // After the dialog closes, the editor still stands on the member shown while the module is
        // back on its former SQL and on Anna, whom both rounds started from.
        EXPECT_EQ(dm->dataset("Tagok").sql(), activeSql);
        EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), anna);
    }
}

TEST_F(MemberEditorTest, AStoreThatFailsKeepsTheWindowOpenWithTheEdits) {
    show();
    // The dataset has to be in edit state before setField(), which bypasses the window's controls.
    tagok().edit();
    // Longer than the column takes: the database refuses the row.
    tagok().setField("TEL", QStringLiteral("06-1-234-5678-999"));
    click(kEditorExit, editor.get());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    // The row stays in edit with the value as entered, so that it can be corrected and stored
    // again; the database itself has none of it.
    EXPECT_EQ(tagok().state(), db::Dataset::State::Edit);
    EXPECT_EQ(tagok().field("TEL").toString(), "06-1-234-5678-999");
    EXPECT_TRUE(stored("TEL", anna).isNull());
}

// Another desk's committed write, made while this desk's editor shows the member.
void writeOnOtherDesk(db::Connection& other, const QString& sql, int member) {
    // The write goes through the other connection and is committed at once, so the editor's later
    // save meets it as a finished change.
    db::Query q(other);
    q.setSql(sql);
    q.setParam(QStringLiteral("A"), member);
    q.execSql();
    other.commitRetaining();
}

TEST_F(MemberEditorTest, SavingKeepsTheCardDebitAndCreditAnotherDeskMadeMeanwhile) {
    auto other = connectAgain();
    show();
    // The edit begins before desk 2 writes, so the editor is holding old amounts when it saves.
    type(editor->memberField(kAddressField), QStringLiteral("Fő utca 2."));
    // Meanwhile desk 2 takes 2,000 Ft from the card and sells 1,500 Ft on credit.
    writeOnOtherDesk(
        *other,
        "update TAGOK set OSSZEG = coalesce(OSSZEG, 0) - 2000, HITELOSSZEG = coalesce(HITELOSSZEG, 0) + 1500 "
        "where AZON = :A",
        anna);
    // The save must touch only what was edited here. Writing the whole row back would undo desk
    // 2's debit and credit with the amounts read at opening.
    click(kEditorExit, editor.get());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("CIM", anna).toString(), "Fő utca 2.");
    // Both amounts started empty, so 0 - 2000 and 0 + 1500 are expected. Rescaling to no decimals
    // keeps the comparison independent of the column's scale.
    EXPECT_EQ(stored("OSSZEG", anna).value<db::Decimal>().rescaled(0).toString(), "-2000");
    EXPECT_EQ(stored("HITELOSSZEG", anna).value<db::Decimal>().rescaled(0).toString(), "1500");
}

TEST_F(MemberEditorTest, AFieldAnotherDeskChangedMeanwhileIsNotOverwrittenButShown) {
    auto other = connectAgain();
    show();
    type(editor->memberField(kAddressField), QStringLiteral("Fő utca 3."));
    // Here both desks change the same column, unlike in the test above, so the two edits cannot be
    // merged.
    writeOnOtherDesk(*other, "update TAGOK set CIM = 'Kossuth tér 1.' where AZON = :A", anna);
    click(kEditorExit, editor.get());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{db::kRowChangedMessage});
    EXPECT_EQ(stored("CIM", anna).toString(), "Kossuth tér 1.");
    EXPECT_EQ(tagok().field("CIM").toString(), "Kossuth tér 1.");  // read again
    // The typed address is given up and the row read again; a refused or locked store, by
    // contrast, keeps the edit.
    EXPECT_EQ(tagok().state(), db::Dataset::State::Browse);
}

TEST_F(MemberEditorTest, ADeskHoldingTheMemberStopsTheSaveOnlyForTheLockTimeOutAndIsNamed) {
    db().setLockTimeout(1);
    db().commit();  // the next transaction waits at most a second
    auto other = connectAgain();
    show();
    type(editor->memberField(kAddressField), QStringLiteral("Fő utca 4."));
    // Desk 2 stopped in the middle of its own write to the member.
    db::Query held(*other);
    held.setSql(QStringLiteral("update TAGOK set TEL = '1234' where AZON = :A"));
    held.setParam(QStringLiteral("A"), anna);
    // Executed but not committed: the row stays locked by this transaction until the rollback
    // further down.
    held.execSql();
    click(kEditorExit, editor.get());
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
    const QString said = ui::Messages::shownTexts().first();
    // Both connections belong to this test process, so the holder named in the message has the
    // test's own process number.
    EXPECT_TRUE(said.contains(QStringLiteral("folyamat: %1").arg(QCoreApplication::applicationPid())))
        << said.toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(tagok().field("CIM").toString(), "Fő utca 4.");  // the edit is kept for a retry
    // Desk 2 goes on: the retry stores the edit.
    other->rollback();
    // Cleared so that the check after the retry sees only what the second click says.
    ui::Messages::clearShown();
    // The retry needs no new typing; the edit kept above is what gets stored.
    click(kEditorExit, editor.get());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored("CIM", anna).toString(), "Fő utca 4.");
}

// "H.keret" keeps what is typed (nothing dropped) and letters never block the window: Esc
// leaves even an edit the database would refuse, dropping it, and stores nothing.
TEST_F(MemberEditorTest, CreditLimitTakesOnlyNumbersAndEscAlwaysLeaves) {
    // Taken before the window opens, to compare with after Esc whatever the column's starting
    // value is.
    const QVariant limitBefore = stored("HITELKERET", anna);
    show();
    auto* limit = editor->memberField(kCreditLimitField);
    limit->setFocus();
    // Selecting first makes the keys replace the old limit, so the text can be compared as a
    // whole.
    limit->selectAll();
    QTest::keyClicks(limit, "12x5");
    EXPECT_EQ(limit->text(), "12x5");
    // The same overlong number that keeps the window open on the exit button; with Esc it must be
    // dropped without a message.
    tagok().setField("TEL", QStringLiteral("06-1-234-5678-999"));
    ui::Messages::clearShown();
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    // Back in browse state, so no half-made edit is left for the next opening to store.
    EXPECT_EQ(tagok().state(), db::Dataset::State::Browse);
    EXPECT_TRUE(stored("TEL", anna).isNull());
    EXPECT_EQ(stored("HITELKERET", anna), limitBefore);
}

TEST_F(MemberEditorTest, ACodeScannedIntoTheCodeFieldShowsItsMember) {
    show();
    // The registry delivers a code to whichever registered field has the focus, so the focus has
    // to be set before it.
    widget<QLineEdit>(kEditorCodeSearch, editor.get())->setFocus();
    // With each Ö read as 0 the code is "1000000002", Béla's.
    ASSERT_TRUE(registry.deliverToFocused(QStringLiteral("1ÖÖÖÖÖÖÖÖ2")));
    EXPECT_EQ(tagok().field("AZON").toInt(), bela);
    EXPECT_TRUE(widget<QLineEdit>(kEditorCodeSearch, editor.get())->text().isEmpty());
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kEditorMembers, editor.get())->currentData().toInt(), bela);
}

TEST_F(MemberEditorTest, ExtraCodeAddedIdentifiesTheMemberUntilSwitchedOff) {
    show();
    // Mode 1 adds a new code and mode 2 edits the current one; in each test the mode is set before
    // the dialog is shown.
    codeDialog->SetMode(1);
    codeDialog->show();
    type(widget<QLineEdit>(kExtraCodeName, codeDialog.get()), QStringLiteral("Karóra"));
    type(widget<QLineEdit>(kExtraCode, codeDialog.get()), QStringLiteral("77Ö88"));
    codeDialog->onOkClicked();
    // The row belongs to Anna, whom the editor shows, and "77Ö88" was stored as "77088".
    EXPECT_EQ(count("TAGOKEANOK", "TAGOKAZON = :T and EAN = '77088' and AKTIV = 'T'", {{"T", anna}}), 1);
    PassCheckInData checkIn(db());
    // The new code has to work at check-in too, not just appear in the editor's list.
    EXPECT_EQ(checkIn.identify(QStringLiteral("77088")).memberId, anna);

    db::Dataset& codes = editor->data().extraCodes();
    ASSERT_TRUE(codes.locate("EAN", QStringLiteral("77088")));
    // The click stores at once, as the next line reads the table without any saving step between.
    widget<ui::TMyDBCheckBox>(kEditorExtraCodeActive, editor.get())->click();
    EXPECT_EQ(value("select AKTIV from TAGOKEANOK where EAN = '77088'").toString(), "F");
    // Asked of the same check-in object as before, so it must not go on answering from the earlier
    // search.
    EXPECT_NE(checkIn.identify(QStringLiteral("77088")).memberId, anna);
    // It is listed under "Inaktív" only.
    EXPECT_FALSE(codes.locate("EAN", QStringLiteral("77088")));
    widget<ui::TRadioGroup>(kEditorActiveExtraCodes, editor.get())->setItemIndex(1);
    EXPECT_TRUE(codes.locate("EAN", QStringLiteral("77088")));
}

TEST_F(MemberEditorTest, ExtraCodeThatAnotherMemberCarriesIsRefusedNamingHim) {
    insert("TAGOKEANOK", {{"TAGOKAZON", bela}, {"EAN", "55555"}, {"NEV", "Kulcstartó"}, {"AKTIV", "T"}});
    show();
    struct Case {
        QString code;
        QString holder;
    };
    // Three ways of being taken: Béla's own code, an extra code of his, and the own code of Rita,
    // who is inactive. In each case the message names the holder.
    for (const Case& c :
         {Case{"1000000002", "Nagy Béla"}, Case{"55555", "Nagy Béla"}, Case{"1000000003", "Régi Rita"}}) {
        // The texts shown add up over the test, so each round starts from an empty list.
        ui::Messages::clearShown();
        codeDialog->SetMode(1);
        codeDialog->show();
        widget<QLineEdit>(kExtraCode, codeDialog.get())->setText(c.code);
        codeDialog->onOkClicked();
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{CodeHeldMessage(c.holder)}) << c.code.toStdString();
        EXPECT_TRUE(codeDialog->isVisible());
        // The refused code is left in the field for correcting, and the dialog stays open.
        EXPECT_EQ(widget<QLineEdit>(kExtraCode, codeDialog.get())->text(), c.code);
        codeDialog->hide();
    }
    // Counted over all of Anna's codes, so no round may have left a row behind, active or not.
    EXPECT_EQ(count("TAGOKEANOK", "TAGOKAZON = :T", {{"T", anna}}), 0);
}

TEST_F(MemberEditorTest, ExtraCodeEditedToAnotherMembersCodeIsRefused) {
    const int own = insert("TAGOKEANOK", {{"TAGOKAZON", anna}, {"EAN", "44444"}, {"NEV", "Karkötő"}, {"AKTIV", "T"}});
    show();
    // Mode 2 works on the current row of the editor's extra codes, so the row is chosen before the
    // dialog opens.
    ASSERT_TRUE(editor->data().extraCodes().locate("AZON", own));
    codeDialog->SetMode(2);
    codeDialog->show();
    // In mode 2 the fields write straight to the row, so there is no "Ok"; the other button reads
    // "Kilépés" and leaving is where the code is checked.
    ASSERT_FALSE(widget<QPushButton>(kExtraCodeOk, codeDialog.get())->isVisible());
    EXPECT_EQ(widget<QPushButton>(kExtraCodeExit, codeDialog.get())->text(), "Kilépés");
    widget<ui::DBEdit>(kExtraCodeStored, codeDialog.get())->selectAll();
    type(widget<ui::DBEdit>(kExtraCodeStored, codeDialog.get()), QStringLiteral("1000000002"));
    // Despite its name this is the way out in mode 2, and it has to refuse to close while the code
    // belongs to someone else.
    codeDialog->onCancelClicked();
    EXPECT_TRUE(codeDialog->isVisible());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{CodeHeldMessage("Nagy Béla")});
    EXPECT_EQ(value("select EAN from TAGOKEANOK where AZON = :A", {{"A", own}}).toString(), "44444");
}

TEST_F(MemberEditorTest, AMembersCodeTypedAsNameFillsTheNoteWithHisName) {
    show();
    codeDialog->SetMode(1);
    codeDialog->show();
    type(widget<QLineEdit>(kExtraCodeName, codeDialog.get()), QStringLiteral("1000000002"));
    // Béla's code typed where a name belongs is looked up, and his name appears in the third
    // field.
    EXPECT_EQ(widget<QLineEdit>(kExtraCodeHolder, codeDialog.get())->text(), "Nagy Béla");
    // The lookup must not move the editor's member list, or the new code would go to Béla and not
    // to Anna.
    EXPECT_EQ(tagok().field("AZON").toInt(), anna);
}

TEST_F(MemberEditorTest, CardPrintsTheMembersNameAndCodeOnTheCardPrinter) {
    // An upright photo, 30 wide and 40 high; turned by a quarter it is 40 by 30, which is the size
    // looked for on the card and in the photo view.
    exec("update TAGOK set KEP = :K where AZON = :A", {{"K", pictureBytes(Qt::red, 30, 40)}, {"A", anna}});
    show();
    click(kEditorPrintCard, editor.get());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(printers, QStringList{"Kártyanyomtató"});
    ASSERT_EQ(cards[0].pageCount(), 1);
    // The card is printed upright, 53.6 wide and 85.5 high; the tolerance takes up rounding in the
    // floating-point sizes.
    EXPECT_NEAR(cards[0].pages[0].size.width(), 53.6, 0.01);
    EXPECT_NEAR(cards[0].pages[0].size.height(), 85.5, 0.01);
    bool barcode = false, photo = false;
    // Nothing is assumed about the order of the items: the whole page is searched for Anna's code
    // as a barcode and for the turned photo.
    for (const report::DrawItem& item : cards[0].pages[0].items) {
        if (item.barcode) barcode = item.barcode->text == "1000000001";
        if (item.kind == report::ObjectKind::Picture) photo = item.image.size() == QSize(40, 30);
    }
    EXPECT_TRUE(barcode);
    EXPECT_TRUE(photo);
    // The photo view shows the turned photo.
    EXPECT_EQ(widget<QLabel>(kEditorPhoto, editor.get())->pixmap().size(), QSize(40, 30));
}

// Adds a seller with a front logo and the card-logo window to the member fixture, and collects
// printed cards in the same lists.
class CardLogoTest : public MemberEditorTest {
protected:
    void SetUp() override {
        MemberEditorTest::SetUp();
        seller = insert("ELADO", {{"NEV", "Klub Kft."},
                                  {"AKTIV", "T"},
                                  {"WEB", "www.klub.hu"},
                                  {"TAGSAGILOGOE", pictureBytes(Qt::blue)},
                                  {"TAGSAGILOGOEKIT", "jpg"}});
        dm->dataset("Elado").open();
        // The window works on the module's current seller, so that row is chosen before it is
        // built.
        dm->dataset("Elado").locate("AZON", seller);
        logos = std::make_unique<TTagsagikartya>(*dm, windows, folder.path());
        logos->setCardOutput([this](const report::PreparedReport& card, const QString& printer) {
            cards.push_back(card);
            printers << printer;
        });
    }
    void TearDown() override {
        // Before the base's TearDown, which destroys the module this window was built on.
        logos.reset();
        MemberEditorTest::TearDown();
    }
    int seller = 0;
    std::unique_ptr<TTagsagikartya> logos;
};

TEST_F(CardLogoTest, CancelledLogoDialogChangesNothing) {
    logos->show();
    const QByteArray before = value("select TAGSAGILOGOE from ELADO where AZON = :A", {{"A", seller}}).toByteArray();
    QTemporaryDir dir;
    const QString other = dir.filePath("masik.jpg");
    // A different picture in a different format, so its bytes cannot equal those of the logo
    // stored in SetUp.
    QImage(4, 4, QImage::Format_RGB32).save(other, "JPG");
    // A logo loaded once, then the dialog cancelled: the last choice is not loaded again.
    ui::FileDialogs::setNextFileName(other);
    logos->onLoadFrontClicked();
    const QByteArray loaded = value("select TAGSAGILOGOE from ELADO where AZON = :A", {{"A", seller}}).toByteArray();
    // Makes sure the first load really took place; otherwise the comparison at the end would prove
    // nothing.
    EXPECT_NE(loaded, before);
    // The old logo is put back directly in the table, so a second load of the same file would show
    // up as a difference.
    exec("update ELADO set TAGSAGILOGOE = :K where AZON = :A", {{"K", before}, {"A", seller}});
    ui::FileDialogs::setNextFileName(QString());
    logos->onLoadFrontClicked();
    EXPECT_EQ(value("select TAGSAGILOGOE from ELADO where AZON = :A", {{"A", seller}}).toByteArray(), before);
}

TEST_F(CardLogoTest, LogoKindComesFromTheFilesOwnExtension) {
    logos->show();
    QTemporaryDir dir;
    // The folder's name has a dot of its own: an extension taken from the first dot of the path
    // would be "2026/LOGO.JPG".
    ASSERT_TRUE(QDir(dir.path()).mkpath("képek.2026"));
    const QString file = dir.filePath("képek.2026/LOGO.JPG");
    QImage(4, 4, QImage::Format_RGB32).save(file, "JPG");
    ui::FileDialogs::setNextFileName(file);
    logos->onLoadFrontClicked();
    // Only what follows the file's last dot counts, and in lower case: "LOGO.JPG" gives "jpg".
    EXPECT_EQ(value("select TAGSAGILOGOEKIT from ELADO where AZON = :A", {{"A", seller}}).toString(), "jpg");
    // The window shows the new logo at once, without being opened again.
    EXPECT_FALSE(widget<QLabel>(kLogoFront, logos.get())->pixmap().toImage().isNull());
}

TEST_F(CardLogoTest, DeletedLogoAfterYes) {
    logos->show();
    // The answer is queued before the click, because the question is asked and answered inside it.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    logos->onClearFrontClicked();
    // The column is emptied to null in the database by the click itself, with no separate save.
    EXPECT_TRUE(value("select TAGSAGILOGOE from ELADO where AZON = :A", {{"A", seller}}).isNull());
}

TEST_F(CardLogoTest, PrintUsesTheFrontLogoAsBackground) {
    logos->show();
    logos->onPrintClicked();
    ASSERT_EQ(cards.size(), 1u);
    // The background comes from the logo given to the seller in SetUp; only its presence is
    // checked, not its picture.
    EXPECT_FALSE(cards[0].background.isNull());
}

}  // namespace
