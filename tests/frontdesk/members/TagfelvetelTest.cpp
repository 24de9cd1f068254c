// The new-member form on a real database: what a save writes (with the staged photo),
// the generated code, the refusals that keep the operator's input, the student expiry,
// the mobile number, and what follows a save.
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/Decimal.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/PhotoStaging.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/members/FakeCamera.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

// The new-member form's controls, by their designer names.
constexpr char kNewMemberName[] = "Edit1";
constexpr char kNewMemberAddress[] = "Edit2";
constexpr char kNewMemberCode[] = "Edit9";
constexpr char kNewMemberStudentCard[] = "Edit12";
constexpr char kNewMemberEmployee[] = "CheckBox2";
constexpr char kNewMemberStudent[] = "CheckBox3";
constexpr char kNewMemberForeign[] = "CheckBox5";
constexpr char kNewMemberPeCertificate[] = "CheckBox6";
constexpr char kNewMemberNewsletter[] = "CheckBox8";
constexpr char kNewMemberMothersNewsletter[] = "CheckBox9";
constexpr char kNewMemberSignUpSheet[] = "CheckBox10";
constexpr char kNewMemberPrintCard[] = "MyDBCheckBox1";
constexpr char kNewMemberPhoto[] = "Image1";
constexpr char kNewMemberOk[] = "BitBtn1";
constexpr char kNewMemberGenerateCode[] = "BitBtn5";
constexpr char kNewMemberBlinkTimer[] = "Timer2";

// Takes the place of the card printer and keeps each request as text, such as "card 12", so a test
// can check both the member and that nothing else was printed.
class RecordingFollowUps : public MemberCardPrint {
public:
    QStringList calls;
    void PrintMemberCard(int memberId) override { calls << QStringLiteral("card %1").arg(memberId); }
};

// Builds the form over a real data module, with a fixed clock and a workstation whose two switches
// start off. Tests that need a switch on change the IBINI row before open().
class TagfelvetelTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The fixed date makes the student expiry predictable: 14 December 2026 plus 180 days is
        // 12 June 2027.
        clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        op = frontdesktest::addOperator(harness());
        frontdesktest::addWorkstation(harness(), 1, {{"VONALKODGENTAG", "F"}, {"NYOMTATTAGSAGI", "F"}});
        // A saved member takes his credit limit, 15000, from this seller, whose id reaches the
        // form through DeskKeys.
        seller = insert("ELADO", {{"NEV", "Klub Kft."}, {"HITELKERET", 15000}, {"AKTIV", "T"}});
        dm = frontdesktest::frontDeskModule(db());
        form = std::make_unique<TTagfelvetel>(
            *dm,
            [this] {
                return DeskKeys{1, op, seller};
            },
            clock);
        form->setCardPrint(&followUps);
        // The switches and the photo folder are stored through the session's writer.
        dm->dataset(QStringLiteral("Ibini")).open();
        ASSERT_TRUE(dm->dataset(QStringLiteral("Ibini")).locate(QStringLiteral("AZON"), 1));
        session.takeFrom(*dm);
        form->setWorkstationWriter(SessionWorkstationWriter(*dm, session));
    }
    void TearDown() override {
        // The form refers to the data module, so it goes first, and both go before the base class
        // tears down its own part.
        form.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    QWidget* mainWindow() const override { return form.get(); }
    QLineEdit* edit(const char* name) { return widget<QLineEdit>(name); }
    // Opened as the caller does: fields cleared (the code too unless given), then shown.
    void open(const QString& code = {}) {
        form->ClearFields(code.isEmpty() ? 1 : 0);
        // Set before show(), as opening may replace it: with code generation on, 4444 is already
        // 00042 when open() returns.
        if (!code.isEmpty()) form->SetBarcode(code);
        form->show();
        // Drops messages raised while opening, so a test sees those of its own steps.
        ui::Messages::clearShown();
    }
    // Leaves out ids 1 and 2, which are not members added by these tests, so the count starts at
    // 0.
    int members() { return count("TAGOK", "AZON > 2"); }

    int op = 0;
    int seller = 0;
    RecordingFollowUps followUps;
    std::unique_ptr<db::DataModule> dm;
    kelvora::Session session;
    std::unique_ptr<TTagfelvetel> form;
};

TEST_F(TagfelvetelTest, SaveWritesTheMemberWithTheStagedPhoto) {
    open("4444");
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("tag.jpg");
    ASSERT_TRUE(memberstest::FixedPicture().save(jpeg, "JPG"));
    ui::FileDialogs::setNextFileName(jpeg);
    form->onPhotoFromFileClicked();
    EXPECT_FALSE(widget<QLabel>(kNewMemberPhoto)->pixmap().isNull());
    // Choosing a file also stores its folder for the workstation, with a closing slash.
    EXPECT_EQ(value("select FENYKEPPATH from IBINI where AZON = 1").toString(), dir.path() + "/");

    edit(kNewMemberName)->setText("Kovács Éva");
    edit(kNewMemberAddress)->setText("Budapest, Fő utca 1.");
    edit("Edit4")->setText("06 30 123 4567");
    // setText() moves no focus, so the leave handler is called by hand. The number ends up as
    // (30)123-45-67: the 06 prefix is dropped and the nine digits are regrouped.
    form->onMobileLeft();
    edit("Edit10")->setText("Tartozás!");
    widget<QDateEdit>("DateTimePicker1")->setDate(QDate(1990, 5, 17));
    widget<QCheckBox>(kNewMemberStudent)->setChecked(true);
    edit(kNewMemberStudentCard)->setText("D123");
    form->onOkClicked();

    QString code;
    int id = 0;
    // GetNewMember() tells whether a member was saved and hands out his code and id; if not, the
    // texts shown to the operator go into the test log.
    ASSERT_TRUE(form->GetNewMember(&code, &id)) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(code, "4444");
    const Row r = row("select * from TAGOK where AZON = :A", {{"A", id}});
    EXPECT_EQ(r["NEV"].toString(), "Kovács Éva");
    EXPECT_EQ(r["EAN"].toString(), "4444");
    EXPECT_EQ(r["CIM"].toString(), "Budapest, Fő utca 1.");
    EXPECT_EQ(r["MOBIL"].toString(), "(30)123-45-67");
    EXPECT_EQ(r["FIGYELMEZTETES"].toString(), "Tartozás!");
    EXPECT_EQ(r["SZULDATUM"].toDate(), QDate(1990, 5, 17));
    EXPECT_EQ(r["DIAK"].toString(), "T");
    EXPECT_EQ(r["DIAKIGSZAM"].toString(), "D123");
    // No date was typed: ticking the student box set it, counted from the fixed clock.
    EXPECT_EQ(r["DIAKDATUM"].toDate(), QDate(2026, 12, 14).addDays(180));
    // NEME and ALTALANOSHIRLEVEL come from the state the form has after opening, since the test
    // touches neither.
    EXPECT_EQ(r["NEME"].toString(), "T");
    EXPECT_EQ(r["ALTALANOSHIRLEVEL"].toString(), "T");
    EXPECT_EQ(r["ALKAZON"].toInt(), op);
    EXPECT_EQ(r["HITELKERET"].value<db::Decimal>().rescaled(0).toString(), "15000");
    QFile picture(jpeg);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    // The picture reaches TAGOK byte for byte as in the file; it is not encoded again on the way.
    EXPECT_EQ(r["KEP"].toByteArray(), picture.readAll());

    // Half a second later the member is the current one and the form has closed.
    QTRY_VERIFY(!form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), id);
    EXPECT_TRUE(followUps.calls.isEmpty());  // the workstation prints no card
}

TEST_F(TagfelvetelTest, NameOfAnotherMemberIsRefusedWhateverTheLetterCase) {
    insert("TAGOK", {{"NEV", "Kovács Éva"}, {"EAN", "00001"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    open();
    edit(kNewMemberName)->setText("KOVÁCS éva");
    form->onNameLeft();
    // Leaving the field warns and OK refuses, with texts that differ in one word. Both propose the
    // name as typed with a 2 added, here KOVÁCS éva2.
    EXPECT_EQ(
        ui::Messages::shownTexts(),
        QStringList{"Már van ilyen nevű tag, ezért nem tudom majd rögzíteni!\n\nVálassz másik nevet pl. KOVÁCS éva2!"});
    ui::Messages::clearShown();
    form->onOkClicked();
    EXPECT_EQ(
        ui::Messages::shownTexts(),
        QStringList{"Már van ilyen nevű tag, ezért nem tudom rögzíteni!\n\nVálassz másik nevet pl. KOVÁCS éva2!"});
    EXPECT_FALSE(form->GetNewMember());
    EXPECT_EQ(members(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit(kNewMemberName)->text(), "KOVÁCS éva");
    // OK must be usable again after the refusal, or the operator could not correct the name and
    // retry.
    EXPECT_TRUE(widget<QPushButton>(kNewMemberOk)->isEnabled());
}

TEST_F(TagfelvetelTest, FailedSaveKeepsTheFormAndTheInput) {
    // The holder of 4444 is inactive, and the code is still refused: a member who has left keeps
    // his code reserved.
    insert("TAGOK", {{"NEV", "Régi Rita"}, {"EAN", "4444"}, {"AKTIV", "F"}, {"ALKAZON", 1}});
    open("4444");
    edit(kNewMemberName)->setText("Új Ödön");
    edit(kNewMemberAddress)->setText("Szeged");
    widget<QPushButton>(kNewMemberOk)->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Ezzel a vonalkóddal már van tag, másik vonalkód kell!"});
    EXPECT_FALSE(form->GetNewMember());
    EXPECT_EQ(members(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit(kNewMemberName)->text(), "Új Ödön");
    EXPECT_EQ(edit(kNewMemberAddress)->text(), "Szeged");
    EXPECT_TRUE(widget<QPushButton>(kNewMemberOk)->isEnabled());
}

// "OK" clicked with the mouse and refused: the focus is on the field at fault, not on
// "Mégse", so the next Enter does not throw the form away.
TEST_F(TagfelvetelTest, ARefusalClickedWithTheMouseFocusesTheFieldAtFault) {
    insert("TAGOK", {{"NEV", "Régi Rita"}, {"EAN", "4444"}, {"AKTIV", "F"}, {"ALKAZON", 1}});
    insert("TAGOK", {{"NEV", "Kovács Éva"}, {"EAN", "00001"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    const int before = members();
    struct Fault {
        const char* name;
        const char* code;
        const char* field;
    };
    // The first round fails on the name, typed in another letter case with no code; the second has
    // a free name and fails on the code. Each must put the focus on its own field.
    for (const Fault& f : {Fault{"KOVÁCS éva", "", kNewMemberName}, Fault{"Új Ödön", "4444", kNewMemberCode}}) {
        SCOPED_TRACE(f.field);
        open(QString::fromUtf8(f.code));
        edit(kNewMemberName)->setText(QString::fromUtf8(f.name));
        ui::Messages::clearShown();
        auto* ok = widget<QPushButton>(kNewMemberOk);
        // Focus starts on OK, so finding it on the field afterwards proves that the refusal moved
        // it.
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(ui::Messages::shown().size(), 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->focusWidget(), edit(f.field));
        EXPECT_EQ(members(), before);
        form->reject();
    }
}

TEST_F(TagfelvetelTest, NamelessMemberIsNotSaved) {
    open();
    form->onOkClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Add meg a tag nevét!"});
    EXPECT_EQ(members(), 0);
}

TEST_F(TagfelvetelTest, GeneratedCodeReplacesTheScannedOneAtOpeningAndAgainAtSaving) {
    // Changed in the table after SetUp handed the session its values, and the form still follows
    // it at opening.
    exec("update IBINI set VONALKODGENTAG = 'T' where AZON = 1");
    insert("TAGOK", {{"NEV", "Első"}, {"EAN", "00041"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    open("4444");
    // The highest code is 00041, so the form offers 00042 in place of the scanned 4444.
    EXPECT_EQ(edit(kNewMemberCode)->text(), "00042");
    EXPECT_TRUE(widget<QPushButton>(kNewMemberGenerateCode)->isEnabled());
    // Another desk takes 00042 meanwhile.
    insert("TAGOK", {{"NEV", "Második"}, {"EAN", "00042"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    edit(kNewMemberName)->setText("Harmadik");
    form->onOkClicked();
    QString code;
    ASSERT_TRUE(form->GetNewMember(&code));
    // At saving the code is generated again: 00042 is taken by then, so the member gets 00043 and
    // the save is not refused.
    EXPECT_EQ(code, "00043");
}

TEST_F(TagfelvetelTest, WithoutGenerationTheScannedCodeStays) {
    open("4444");
    EXPECT_EQ(edit(kNewMemberCode)->text(), "4444");
    EXPECT_FALSE(widget<QPushButton>(kNewMemberGenerateCode)->isEnabled());
}

TEST_F(TagfelvetelTest, CodeThatCannotBeGeneratedStopsTheSave) {
    exec("update IBINI set VONALKODGENTAG = 'T' where AZON = 1");
    // 99999 is the last five-digit code; one more gives 100000, which is not accepted.
    insert("TAGOK", {{"NEV", "Utolsó"}, {"EAN", "99999"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    open();
    edit(kNewMemberName)->setText("Új Ödön");
    form->onOkClicked();
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
    EXPECT_TRUE(ui::Messages::shownTexts().first().contains("(100000)"));
    EXPECT_EQ(members(), 1);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TagfelvetelTest, CodeOfAnotherMemberIsWarnedWhenLeavingTheField) {
    insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "01234"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    open();
    // The leading Ö is read as 0, so Ö1234 becomes 01234 and is recognised as Kiss Anna's code.
    edit(kNewMemberCode)->setText("Ö1234");
    form->onCodeLeft();
    EXPECT_EQ(edit(kNewMemberCode)->text(), "01234");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Kiss Anna tagnak ugyanez a vonalkódja!"});
}

TEST_F(TagfelvetelTest, StudentBoxSetsTheExpiryHalfAYearAhead) {
    open();
    auto* expiry = widget<QDateEdit>("DateTimePicker2");
    EXPECT_FALSE(expiry->isEnabled());
    EXPECT_FALSE(edit(kNewMemberStudentCard)->isEnabled());
    widget<QCheckBox>(kNewMemberStudent)->setChecked(true);
    EXPECT_EQ(expiry->date(), QDate(2027, 6, 12));
    EXPECT_TRUE(expiry->isEnabled());
    EXPECT_TRUE(edit(kNewMemberStudentCard)->isEnabled());
    widget<QCheckBox>(kNewMemberStudent)->setChecked(false);
    // Clearing the box puts the date back to the clock's day as well as disabling the field.
    EXPECT_EQ(expiry->date(), QDate(2026, 12, 14));
    EXPECT_FALSE(expiry->isEnabled());
}

TEST_F(TagfelvetelTest, ShowingResetsTheBoxesAndClearsTheStagedPicture) {
    {
        db::ActionGuard guard(db());
        PhotoStaging(db(), {1, op, 0}).stage("old picture");
        guard.commit();
    }
    // These boxes are put in the state opposite to the one expected after opening, so a reset that
    // does nothing would be noticed.
    for (const char* box : {kNewMemberEmployee, kNewMemberForeign, kNewMemberPeCertificate, kNewMemberMothersNewsletter,
                            kNewMemberSignUpSheet})
        widget<QCheckBox>(box)->setChecked(true);
    widget<QCheckBox>(kNewMemberNewsletter)->setChecked(false);
    open();
    for (const char* box : {kNewMemberEmployee, kNewMemberForeign, kNewMemberPeCertificate, kNewMemberMothersNewsletter,
                            kNewMemberSignUpSheet})
        EXPECT_FALSE(widget<QCheckBox>(box)->isChecked()) << box;
    EXPECT_TRUE(widget<QCheckBox>(kNewMemberNewsletter)->isChecked());
    EXPECT_TRUE(widget<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_TRUE(value("select KEP from TEMP_KEP where IBINIAZON = 1").isNull());
    EXPECT_TRUE(widget<QTimer>(kNewMemberBlinkTimer, form.get())->isActive());
}

TEST_F(TagfelvetelTest, CancelAfterAnEarlierSaveReportsNoMember) {
    open();
    edit(kNewMemberName)->setText("Első Ede");
    form->onOkClicked();
    // The form closes by itself about half a second after a save. Reopened sooner, it could be
    // shut by that delayed close in the middle of the second round.
    QTRY_VERIFY(!form->isVisible());
    ASSERT_TRUE(form->GetNewMember());
    open();
    form->onCancelClicked();
    // The success of the first save must not be reported for the cancelled second one.
    EXPECT_FALSE(form->GetNewMember());
    EXPECT_FALSE(widget<QTimer>(kNewMemberBlinkTimer, form.get())->isActive());
}

TEST_F(TagfelvetelTest, WorkstationThatPrintsCardsPrintsTheNewMembersCard) {
    exec("update IBINI set NYOMTATTAGSAGI = 'T' where AZON = 1");
    open();
    EXPECT_TRUE(widget<QCheckBox>(kNewMemberPrintCard)->isChecked());
    edit(kNewMemberName)->setText("Kártyás Kata");
    form->onOkClicked();
    int id = 0;
    ASSERT_TRUE(form->GetNewMember(nullptr, &id));
    QTRY_VERIFY(!form->isVisible());
    EXPECT_EQ(followUps.calls, QStringList{QStringLiteral("card %1").arg(id)});
    // The box is the workstation's switch, stored at once.
    open();
    // The box opens ticked, so one click turns it off, and the row reads F without a save.
    widget<QCheckBox>(kNewMemberPrintCard)->click();
    EXPECT_EQ(value("select NYOMTATTAGSAGI from IBINI where AZON = 1").toString(), "F");
}

// The form tells its caller whether a member was saved; the sale that follows "T" is the
// main window's, through "+" and its right.
TEST_F(TagfelvetelTest, NewMemberFormReportsTheSaveAndStartsNothingItself) {
    // startNewMember() does not return until the form closes, so the input is queued beforehand
    // and runs from its event loop.
    QTimer::singleShot(0, [this] {
        edit(kNewMemberName)->setText("Új Ödön");
        form->onOkClicked();
    });
    EXPECT_TRUE(form->startNewMember());
    EXPECT_EQ(count("TAGOK", "NEV = 'Új Ödön'"), 1);
    EXPECT_TRUE(followUps.calls.isEmpty());
    QTimer::singleShot(0, [this] { form->onCancelClicked(); });
    EXPECT_FALSE(form->startNewMember());
    EXPECT_TRUE(followUps.calls.isEmpty());
}

TEST_F(TagfelvetelTest, CameraPictureTakenForTheNewMemberIsSavedWithHim) {
    auto log = std::make_shared<memberstest::CameraLog>();
    // The photo window gets the same DeskKeys as the form. The picture is staged under that
    // workstation, which is how the form finds it.
    TFoto foto(
        *dm,
        [this] {
            return DeskKeys{1, op, seller};
        },
        std::make_unique<memberstest::FakeCamera>(log));
    foto.SetCameraEnabled(true);
    form->setPhotoWindow(&foto);
    open();
    // Queued because onCameraClicked() holds until the photo window closes. Capture comes first,
    // as OK accepts the picture taken.
    QTimer::singleShot(0, [&foto] {
        foto.onCaptureClicked();
        foto.onOkClicked();
    });
    form->onCameraClicked();
    EXPECT_FALSE(widget<QLabel>(kNewMemberPhoto)->pixmap().isNull());
    edit(kNewMemberName)->setText("Fotós Fanni");
    form->onOkClicked();
    int id = 0;
    ASSERT_TRUE(form->GetNewMember(nullptr, &id));
    const QImage stored = QImage::fromData(value("select KEP from TAGOK where AZON = :A", {{"A", id}}).toByteArray());
    // Compares dimensions, not bytes, since a camera picture has to be encoded before it is
    // stored, and encoding may change the pixels.
    EXPECT_EQ(stored.size(), memberstest::FixedPicture().size());
}

}  // namespace
