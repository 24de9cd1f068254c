// The pass check-in dialog driven as the receptionist drives it: a code, the passes shown,
// "Igen" or "Nem", the receipt on the roll.
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "report/ReportPrinter.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace checkintest;

namespace {

// The pass check-in's controls, by their designer names.
constexpr char kPassEntryLockerKey[] = "Edit1";
constexpr char kPassEntryMessage[] = "Edit2";
constexpr char kPassEntryMemberName[] = "Edit3";
constexpr char kPassEntryDate[] = "DateTimePicker1";
constexpr char kPassEntrySurcharge[] = "CheckBox2";
constexpr char kPassEntrySurchargeAmount[] = "Edit4";
constexpr char kPassEntryMobile[] = "DBEdit7";
constexpr char kPassEntryRegularCustomer[] = "MyDBCheckBox9";
constexpr char kPassEntryEnter[] = "BitBtn1";
constexpr char kPassEntryNextPass[] = "BitBtn3";

// The dialog runs against a host that records what it is asked to do, and receipts are caught in a
// list, so a test can check calls, closings, display amounts and print-outs without other windows
// or a printer.
class CheckInDialog : public CheckInTest {
protected:
    void SetUp() override {
        CheckInTest::SetUp();
        dm = frontdesktest::frontDeskModule(db());
        dialog = std::make_unique<TBerletesbelepes>(*dm, host, clock);
        testedWindow = dialog.get();
        // Takes the place of the printer: the prepared receipt and the name of the printer it was
        // meant for are kept side by side, in the same order.
        dialog->setReceiptSink([this](const report::PreparedReport& r, const QString& printer) {
            receipts.push_back(r);
            printers << printer;
        });
        // Member and pass type are ready, but no pass is: each test adds what it needs, and a test
        // that adds none gets the refusal.
        m = member(QStringLiteral("Vendég Vilma"), QStringLiteral("33333"));
        gymType = passType(QStringLiteral("Konditerem 10"), {1});
    }
    // The dialog holds the data module by reference and its receipt sink writes into this fixture,
    // so it is destroyed first, then the module, then what the base fixture set up.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        CheckInTest::TearDown();
    }

    // The router's part: prepare, then show.
    void open(const QString& code, int tab = TabFomenu) {
        // The host and the dialog have to be told the same tab; the passes are loaded before the
        // window is shown, as of the test clock's date. Events are then processed once, so work
        // the dialog put off until it is visible is done before the test goes on.
        host.tab = tab;
        dialog->LoadValidPasses(tab, code, clock.now().date());
        dialog->show();
        QCoreApplication::processEvents();
    }
    bool igenEnabled() { return widget<QPushButton>(kPassEntryEnter)->isEnabled(); }
    // The member's pass of yoga course 7, whose type asks 800 Ft and the yoga class 500 Ft at
    // entry, and the courses tab on the course's appointment 70 today; the pass's key.
    int yogaCoursePass() {
        const int yoga = insert(
            QStringLiteral("EDZESTIPUS"),
            {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"ENGEDELYKOTELES", "F"}, {"ORAHOSSZ", QTime(1, 0)}, {"ALKAZON", 1}});
        // Two amounts that differ on purpose: 800 on the pass type and 500 for this type together
        // with the yoga class. Which of them the dialog offers shows which rule won.
        const int courseType = passType(QStringLiteral("Jóga tanfolyam"), {9}, {{"RAFIZET", 800}});
        insert(QStringLiteral("BERLETRERAFIZET"), {{"BERLETEKAZON", courseType},
                                                   {"EDZESTIPUSAZON", yoga},
                                                   {"OSSZEG", 500},
                                                   {"FIZMODAZON", 1},
                                                   {"ALKAZON", 1}});
        // The board has to point to the same course (7) as the pass returned below, and to the
        // class type the 500 Ft belongs to; otherwise the pass or its surcharge would not match.
        host.board.date = today;
        host.board.course = 7;
        host.board.courseDate = 70;
        host.board.classType = yoga;
        host.board.instructor = 1;
        host.board.resource = 2;
        return pass(m, courseType, {{"TANFOLYAMAZON", 7}});
    }

    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TBerletesbelepes> dialog;
    std::vector<report::PreparedReport> receipts;
    QStringList printers;
    int m = 0, gymType = 0;
};

TEST_F(CheckInDialog, IgenEntersTheMemberAndReportsIt) {
    const int p = pass(m, gymType);
    open(QStringLiteral("33333"));
    ASSERT_EQ(dialog->passes().size(), 1);
    EXPECT_TRUE(igenEnabled());
    widget<QLineEdit>(kPassEntryLockerKey)->setText(QStringLiteral("12"));
    // Enter in the locker-key field is enough to let the member in: the receptionist need not
    // reach for the button.
    QTest::keyClick(widget<QLineEdit>(kPassEntryLockerKey), Qt::Key_Return);
    // Starts at -1, so the 0 checked below must have been written by EntryDone() and is not left
    // over from the start.
    int coupon = -1;
    EXPECT_TRUE(dialog->EntryDone(coupon));
    EXPECT_EQ(coupon, 0);
    EXPECT_FALSE(dialog->isVisible());
    // One entry takes one occasion: the pass had 10 and has 9.
    EXPECT_EQ(value(QStringLiteral("select ALKALOM from BTORZS where AZON = :A"), {{"A", p}}).toInt(), 9);
    const Row e = row(QStringLiteral("select KULCS, EAN2, BELEPESIVNK from BSTAT where BTORZSAZON = :A"), {{"A", p}});
    EXPECT_EQ(e["KULCS"].toString(), QStringLiteral("12"));
    EXPECT_EQ(e["EAN2"].toString(), QStringLiteral("33333"));  // the scanned code, for the check-out
    // This workstation is not set to print entries, so no receipt is made, and EAN2 keeps the
    // scanned code instead of a number of its own.
    EXPECT_TRUE(receipts.empty());
    EXPECT_TRUE(host.calls.isEmpty());                           // tab 0 books no board
    EXPECT_EQ(host.closings, QStringList{QStringLiteral("0")});  // the pass list shows 9 through the host
}

TEST_F(CheckInDialog, TwoPassesBlinkAndBrowseAround) {
    pass(m, gymType);
    pass(m, passType(QStringLiteral("Konditerem havi"), {6}));
    open(QStringLiteral("33333"));
    ASSERT_EQ(dialog->passes().size(), 2);
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("Több bérlete is van !")));
    // The running timer is what makes the warning about several passes blink.
    EXPECT_TRUE(widget<QTimer>("Timer2")->isActive());
    // Stepping wraps at both ends. With two passes, next goes from 0 to 1 and back to 0, and the
    // step back from 0 lands on 1, the last.
    click(kPassEntryNextPass);
    EXPECT_EQ(dialog->passIndex(), 1);
    EXPECT_EQ(widget<QLineEdit>("DBEdit2")->text(), QStringLiteral("Konditerem havi"));
    click(kPassEntryNextPass);
    EXPECT_EQ(dialog->passIndex(), 0);
    click("BitBtn4");
    EXPECT_EQ(dialog->passIndex(), 1);
}

TEST_F(CheckInDialog, UnknownCodeOpensTheNewMemberFormAndCloses) {
    // The host will answer that the new member was saved; that is the case in which a pass sale
    // follows.
    host.savesNewMember = true;
    open(QStringLiteral("8888"));
    // The unknown code is handed on to the form, so it need not be typed again, and the sale
    // starts only after the form.
    EXPECT_EQ(host.calls, (QStringList{"newMember 8888", "startPassSale"}));
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("Nincs ilyen vonalkódú tag!")));
    // The dialog closes itself from the event loop, some time after open() returns, so the test
    // waits for it instead of looking once.
    QTRY_VERIFY(!dialog->isVisible());
    int coupon = 0;
    // Enrolling someone is not an entry: the caller must not take this closing for a check-in.
    EXPECT_FALSE(dialog->EntryDone(coupon));
}

// Opened without a code there is nobody to enrol: no new-member form waits on the desk.
TEST_F(CheckInDialog, NoCodeOffersNoNewMemberForm) {
    // Set although no form is expected: were one offered, it would succeed and leave its calls in
    // the list checked below.
    host.savesNewMember = true;
    open(QString());
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join('|').toStdString();
    QTRY_VERIFY(!dialog->isVisible());
}

TEST_F(CheckInDialog, MemberWithoutPassSeesWhyInRed) {
    open(QStringLiteral("33333"));
    // With no pass in the table the member is known but cannot enter, so "Igen" is off while his
    // name and the reason are still shown.
    EXPECT_FALSE(igenEnabled());
    EXPECT_EQ(dialog->dialogColour(), kColourRed);
    // The name field is asked about its visibility within the dialog, because it is there for this
    // case, in which no pass is shown.
    EXPECT_TRUE(widget<QLineEdit>(kPassEntryMemberName)->isVisibleTo(dialog.get()));
    EXPECT_EQ(widget<QLineEdit>(kPassEntryMemberName)->text(), QStringLiteral("Vendég Vilma"));
    EXPECT_EQ(dialog->messages().first(), QStringLiteral("Nincs érvényes bérlete!"));
}

TEST_F(CheckInDialog, RequiredLockerKeyStopsTheEntry) {
    // The workstation's setting is changed before the dialog opens, so it holds however early the
    // dialog reads it.
    exec(QStringLiteral("update IBINI set KULCSKOTELEZO = 'T' where AZON = 1"));
    const int p = pass(m, gymType);
    open(QStringLiteral("33333"));
    click(kPassEntryEnter);
    EXPECT_TRUE(ui::Messages::shownTexts().contains(QStringLiteral("Öltözőkulcs megadása kötelező!")));
    // The refusal comes before anything is written: no entry, the occasions still at 10, and the
    // dialog left open so that the key can be given.
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
    EXPECT_EQ(value(QStringLiteral("select ALKALOM from BTORZS where AZON = :A"), {{"A", p}}).toInt(), 10);
    EXPECT_TRUE(dialog->isVisible());
}

// The entry's message holds 40 characters: a longer one is refused by name and kept, never cut;
// no entry is written until it fits.
TEST_F(CheckInDialog, AMessageLongerThanItsColumnIsRefusedNotCut) {
    const int p = pass(m, gymType);
    open(QStringLiteral("33333"));
    // Far over the limit of 40, so a length limit on the input field itself, which would cut the
    // text silently, would be found out by the comparison of the text below.
    const QString longer(2000, u'x');
    widget<QLineEdit>(kPassEntryMessage)->setText(longer);
    click(kPassEntryEnter);
    // The whole list of messages is compared: one refusal naming the field, and no database error
    // after it.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("\"Megjegyzés\" legfeljebb 40 karakter lehet!")});
    EXPECT_EQ(widget<QLineEdit>(kPassEntryMessage)->text(), longer);
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
    EXPECT_EQ(value(QStringLiteral("select ALKALOM from BTORZS where AZON = :A"), {{"A", p}}).toInt(), 10);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CheckInDialog, BackdatingWithoutTheRightDisablesIgen) {
    pass(m, gymType);
    open(QStringLiteral("33333"));
    ASSERT_TRUE(igenEnabled());
    // The date is changed after the passes were loaded, so the dialog has to check the right again
    // on each change, not just on opening. One day back is enough.
    widget<QDateTimeEdit>(kPassEntryDate)->setDateTime(clock.now().addDays(-1));
    EXPECT_FALSE(igenEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Return);  // Igen is off: Enter writes nothing
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
}

TEST_F(CheckInDialog, EscapeCancelsAndKeepsTheTypedMobile) {
    pass(m, gymType);
    open(QStringLiteral("33333"));
    widget<QLineEdit>(kPassEntryMobile)->setText(QStringLiteral("+36705550000"));
    // Escape is pressed inside the field, with the number typed but the field not yet left, so the
    // saving must not depend on the focus moving on.
    QTest::keyClick(widget<QLineEdit>(kPassEntryMobile), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    int coupon = 0;
    EXPECT_FALSE(dialog->EntryDone(coupon));
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
    EXPECT_EQ(value(QStringLiteral("select MOBIL from TAGOK where AZON = :A"), {{"A", m}}).toString(),
              QStringLiteral("+36705550000"));
    // The host hears of the closing after a cancel too, just as after an entry.
    EXPECT_EQ(host.closings, QStringList{QStringLiteral("0")});
}

// A mobile number typed into the dialog is stored whatever "Igen" ends in.
enum class IgenEnd { Entered, LockerKeyMissing, PassDeletedAtAnotherDesk, EntryRefusedByTheDatabase };
// An aggregate with the case's name in its base, which is why the values below have a pair of
// braces of their own around the name.
struct MobileCase : NamedCase {
    IgenEnd end;
};

class CheckInMobile : public CheckInDialog, public ::testing::WithParamInterface<MobileCase> {};

TEST_P(CheckInMobile, IsStoredWhateverIgenEndsIn) {
    const int p = pass(m, gymType);
    // The setting goes in before the dialog opens, while the two database failures further down
    // are caused after it, when the pass is already loaded and "Igen" is on.
    if (GetParam().end == IgenEnd::LockerKeyMissing)
        exec(QStringLiteral("update IBINI set KULCSKOTELEZO = 'T' where AZON = 1"));
    open(QStringLiteral("33333"));
    widget<QLineEdit>(kPassEntryMobile)->setText(QStringLiteral("(30)123-45-67"));
    switch (GetParam().end) {
    case IgenEnd::Entered:
    case IgenEnd::LockerKeyMissing: break;
    // The dialog still shows a pass that is no longer in the table, so the failure comes to light
    // only when the entry is written.
    case IgenEnd::PassDeletedAtAnotherDesk:
        exec(QStringLiteral("delete from BTORZS where AZON = :A"), {{"A", p}});
        break;
    // The trigger refuses any insert into BSTAT, so the entry fails in the database itself, after
    // the dialog's own checks have passed.
    case IgenEnd::EntryRefusedByTheDatabase:
        ddl(QStringLiteral(
            "CREATE TRIGGER BSTAT_TELE FOR BSTAT BEFORE INSERT AS BEGIN EXCEPTION E_KUPON_FELHASZNALT; END"));
        break;
    }
    click(kPassEntryEnter);
    const bool entered = GetParam().end == IgenEnd::Entered;
    // One entry in the good case and none in the other three; the dialog stays open exactly when
    // nothing was entered.
    EXPECT_EQ(count(QStringLiteral("BSTAT")), entered ? 1 : 0);
    EXPECT_EQ(dialog->isVisible(), !entered);
    // The committed value counts: had the number been saved in the same transaction as the entry,
    // a refused entry would take it along when rolled back. It is stored as typed, with brackets
    // and dashes.
    EXPECT_EQ(committedValue(QStringLiteral("select MOBIL from TAGOK where AZON = %1").arg(m)).toString(),
              QStringLiteral("(30)123-45-67"));
}

INSTANTIATE_TEST_SUITE_P(Ends, CheckInMobile,
                         ::testing::Values(MobileCase{{"Entered"}, IgenEnd::Entered},
                                           MobileCase{{"LockerKeyMissing"}, IgenEnd::LockerKeyMissing},
                                           MobileCase{{"PassDeletedAtAnotherDesk"}, IgenEnd::PassDeletedAtAnotherDesk},
                                           MobileCase{{"EntryRefusedByTheDatabase"},
                                                      IgenEnd::EntryRefusedByTheDatabase}),
                         CaseName());

TEST_F(CheckInDialog, CustomerDisplayShowsTheSurchargeCharged) {
    const int p = yogaCoursePass();
    open(QStringLiteral("33333"), TabTanfolyamok);
    ASSERT_EQ(dialog->passes().size(), 1);
    EXPECT_TRUE(widget<QCheckBox>(kPassEntrySurcharge)->isChecked());
    // The class's 500 is offered, not the type's 800, and the tick is already set: the narrower
    // rule wins.
    EXPECT_EQ(widget<QLineEdit>(kPassEntrySurchargeAmount)->text(), QStringLiteral("500"));
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("Belépésre ráfizet :500 Ft.")));
    // The receptionist may lower the amount. From here 300 is the sum that the display and the
    // payment row must both carry.
    widget<QLineEdit>(kPassEntrySurchargeAmount)->setText(QStringLiteral("300"));
    click(kPassEntryEnter);
    ASSERT_EQ(host.display.size(), 1);
    EXPECT_EQ(host.display.first(), db::Decimal::fromInt(300));  // not the type's 800
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TTORZS where BTORZSAZON = :A"), {{"A", p}}).value<db::Decimal>(),
              db::Decimal::fromInt(300));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("refreshBoard 6")));
    // Unlike the plain entry, which closes with "0", this one also reports a row, since it was
    // written to the courses board.
    EXPECT_EQ(host.closings, QStringList{QStringLiteral("6 row")});
    // The entry is also booked on the course's appointment, 70, the one the board stood on.
    EXPECT_EQ(count(QStringLiteral("TANFOLYAMBELEPES"), QStringLiteral("TANFOLYAMIDOPONTAZON = 70")), 1);
}

// The surcharge is typed into "Ráfizet": a text that is no amount is refused by the field's name
// at "Igen", kept for correcting, and neither the entry nor the payment is written.
struct TypedSurchargeCase : NamedCase {
    // Both texts are UTF-8 bytes, so they are turned into QString with fromUtf8(); a Latin-1
    // conversion would spoil the accents in the expected message.
    const char* typed;
    const char* refusal;
};

class SurchargeRefusal : public CheckInDialog, public ::testing::WithParamInterface<TypedSurchargeCase> {};

TEST_P(SurchargeRefusal, IsRefusedByTheFieldsNameAndWritesNothing) {
    const int p = yogaCoursePass();
    open(QStringLiteral("33333"), TabTanfolyamok);
    ASSERT_TRUE(widget<QCheckBox>(kPassEntrySurcharge)->isChecked());
    widget<QLineEdit>(kPassEntrySurchargeAmount)->setText(QString::fromUtf8(GetParam().typed));
    // Counted beforehand and compared later, so payment rows that were there before the click do
    // not matter.
    const int ledger = count(QStringLiteral("TTORZS"));
    // Messages from opening the dialog are dropped, so that the list below can be compared as a
    // whole with the one refusal.
    ui::Messages::clearShown();
    click(kPassEntryEnter);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(GetParam().refusal)});
    EXPECT_EQ(widget<QLineEdit>(kPassEntrySurchargeAmount)->text(), QString::fromUtf8(GetParam().typed));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(count(QStringLiteral("TTORZS")), ledger);
    // The entry and its surcharge belong together: a refused amount must not let the member in
    // unpaid, nor send anything to the customer display.
    EXPECT_EQ(count(QStringLiteral("BSTAT"), QStringLiteral("BTORZSAZON = :A"), {{"A", p}}), 0);
    EXPECT_TRUE(host.display.isEmpty());
}

// One case for each rule: not a number, below zero, too large (1234567890 is over 999999999,99)
// and too fine (300,125 has three decimals). The decimal sign is a comma.
INSTANTIATE_TEST_SUITE_P(
    Typed, SurchargeRefusal,
    ::testing::Values(TypedSurchargeCase{{"LettersAfterDigits"}, "300ab", "\"Ráfizet\": \"300ab\" nem érvényes szám!"},
                      TypedSurchargeCase{{"Negative"}, "-300", "\"Ráfizet\" nem lehet negatív!"},
                      TypedSurchargeCase{{"TenDigits"}, "1234567890", "\"Ráfizet\" legfeljebb 999999999,99 lehet!"},
                      TypedSurchargeCase{{"ThreeDecimals"}, "300,125", "\"Ráfizet\" legfeljebb 2 tizedesjegyű lehet!"}),
    CaseName());

TEST_F(CheckInDialog, MemberWithoutPhotoIsPhotographedOnce) {
    // NEFENYKEP is "F", so she does not refuse a photo, and as she has none yet the dialog asks
    // for one on opening.
    const int shy = member(QStringLiteral("Fotós Fanni"), QStringLiteral("22222"), {{"NEFENYKEP", "F"}});
    pass(shy, gymType);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Staged at this workstation; another desk's picture of the same operator stays there.
    insert(QStringLiteral("TEMP_KEP"), {{"KEP", QByteArray("other desk")}, {"ALKAZON", host.op}, {"IBINIAZON", 2}});
    insert(QStringLiteral("TEMP_KEP"), {{"KEP", png}, {"ALKAZON", host.op}, {"IBINIAZON", host.workstation}});
    host.photoTaken = true;
    open(QStringLiteral("22222"));
    EXPECT_EQ(host.calls.count(QStringLiteral("takeMemberPhoto")), 1);
    EXPECT_EQ(host.photoFor, shy);
    // The bytes arrive unchanged: the staged PNG is stored as it is, not encoded again.
    EXPECT_EQ(value(QStringLiteral("select KEP from TAGOK where AZON = :A"), {{"A", shy}}).toByteArray(), png);
    EXPECT_FALSE(widget<QLabel>("Image1")->pixmap().isNull());
    // Who refuses a photo is not asked.
    pass(m, gymType);
    exec(QStringLiteral("update TAGOK set NEFENYKEP = 'T' where AZON = :A"), {{"A", m}});
    click("BitBtn2");
    open(QStringLiteral("33333"));
    // Still one: the second member has no photo either, but her refusal keeps the camera from
    // being started.
    EXPECT_EQ(host.calls.count(QStringLiteral("takeMemberPhoto")), 1);
}

TEST_F(CheckInDialog, PrintingWorkstationNumbersTheEntryAndPrintsTheReceipt) {
    // NYOMTATBELEPES switches the receipt on and PRINTERBLOKK names its printer; both belong to
    // the workstation, not to the operator.
    exec(QStringLiteral("update IBINI set NYOMTATBELEPES = 'T', PRINTERBLOKK = 'Blokk' where AZON = 1"));
    exec(QStringLiteral("update ALK set NEV = 'Recepciós Rita' where AZON = :A"), {{"A", host.op}});
    const int seller = insert(QStringLiteral("ELADO"), {{"NEV", "Klub Kft."},
                                                        {"CIM", "Budapest, Fő utca 1."},
                                                        {"TEL", "+3611234567"},
                                                        {"WEB", "www.klub.hu"},
                                                        {"AKTIV", "T"}});
    exec(QStringLiteral("update IBINI set ELADOAZON = :E where AZON = 1"), {{"E", seller}});
    const int p = pass(m, gymType, {{"EAN", "33333"}});
    open(QStringLiteral("33333"));
    // The tick starts from the workstation's setting, so the receipt comes without the
    // receptionist touching it.
    EXPECT_TRUE(widget<QCheckBox>("MyDBCheckBox1")->isChecked());
    click(kPassEntryEnter);
    // When a receipt is printed the entry gets a number of its own, ten digits padded with zeros,
    // where the entry without a receipt kept the scanned 33333.
    EXPECT_EQ(value(QStringLiteral("select EAN2 from BSTAT where BTORZSAZON = :A"), {{"A", p}}).toString(),
              QStringLiteral("0000000001"));
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(printers, QStringList{QStringLiteral("Blokk")});
    // Line breaks and runs of spaces in the text taken from the PDF depend on the layout;
    // simplified() makes them single spaces, so that names and addresses can be searched for.
    const QString text = pdfText(receipts.front()).simplified();
    for (const char* expected :
         {"BELÉPÉS", "Vendég Vilma", "33333", "(33333)", "Budapest, Fő utca 1.", "www.klub.hu", "Recepciós Rita"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A member without a pass still sees when he would have entered, not an empty date field.
TEST_F(CheckInDialog, RefusalShowsTheEntryTime) {
    open(QStringLiteral("33333"));
    // An exact comparison is possible because the dialog takes its time from the test's clock, not
    // from the system's.
    EXPECT_EQ(widget<QDateTimeEdit>(kPassEntryDate)->dateTime(), clock.now());
}

// What the receptionist settles in the dialog is stored for the member at once: the regular
// customer tick, and a warning talked over with him, which is then not shown again.
struct MemberEditCase : NamedCase {
    ui::Answer settled;
};

class CheckInMemberEdits : public CheckInDialog, public ::testing::WithParamInterface<MemberEditCase> {};

TEST_P(CheckInMemberEdits, AreStoredForTheMember) {
    exec(QStringLiteral("update TAGOK set FIGYELMEZTETES = 'Hozza a papírt!', FIGYELMEZTETESVAN = 'T' where AZON = :A"),
         {{"A", m}});
    pass(m, gymType);
    // Queued before open(), because the warning is put to the receptionist while the member is
    // being loaded.
    ui::Messages::queueAnswer(GetParam().settled);
    open(QStringLiteral("33333"));
    const bool settled = GetParam().settled == ui::Answer::Yes;
    // Only a yes clears the mark. After a no it stays "T", and the warning will come up again next
    // time.
    EXPECT_EQ(committedValue(QStringLiteral("select FIGYELMEZTETESVAN from TAGOK where AZON = %1").arg(m)).toString(),
              settled ? QStringLiteral("F") : QStringLiteral("T"));
    // Two clicks, there and back, with the table read after each: the tick is stored on the click
    // itself, without "Igen".
    click(kPassEntryRegularCustomer);
    EXPECT_EQ(committedValue(QStringLiteral("select TORZSVASARLO from TAGOK where AZON = %1").arg(m)).toString(),
              QStringLiteral("T"));
    click(kPassEntryRegularCustomer);
    EXPECT_EQ(committedValue(QStringLiteral("select TORZSVASARLO from TAGOK where AZON = %1").arg(m)).toString(),
              QStringLiteral("F"));
}

INSTANTIATE_TEST_SUITE_P(Answers, CheckInMemberEdits,
                         ::testing::Values(MemberEditCase{{"WarningSettled"}, ui::Answer::Yes},
                                           MemberEditCase{{"WarningNotSettled"}, ui::Answer::No}),
                         CaseName());

// An entry from a booking already on a board writes no board row: the board is not refreshed.
TEST_F(CheckInDialog, EntryFromABookingLeavesTheBoardAlone) {
    const int p = pass(m, passType(QStringLiteral("Szoli 10"), {3}));
    host.board.date = today;
    // Said before the passes are loaded, as the caller coming from a booking would do it.
    dialog->SetFromBooking(true);
    open(QStringLiteral("33333"), TabSzoli);
    ASSERT_EQ(dialog->passes().size(), 1);
    click(kPassEntryEnter);
    EXPECT_EQ(value(QStringLiteral("select ALKALOM from BTORZS where AZON = :A"), {{"A", p}}).toInt(), 9);
    // The tab alone, without the "row" seen at the courses tab: the occasion is taken from the
    // pass, but the board has nothing new to show.
    EXPECT_EQ(host.closings, QStringList{QString::number(TabSzoli)});
    EXPECT_FALSE(host.calls.contains(QStringLiteral("refreshBoard %1").arg(TabSzoli)));
}

// The front desk's host reloads the main window's pass list when a check-in closes, keeping
// its row, so the occasions left show at once.
TEST_F(CheckInDialog, FrontDeskHostReloadsThePassListOnClosing) {
    const int p = pass(m, gymType);
    db::Dataset& list = dm->dataset(QStringLiteral("BTorzsQuery1"));
    list.open();
    ASSERT_TRUE(list.locate(QStringLiteral("AZON"), p));
    // Changed past the open list, which still holds the old number of occasions; only a reload can
    // bring up the 4.
    exec(QStringLiteral("update BTORZS set ALKALOM = 4 where AZON = :A"), {{"A", p}});
    ui::WindowRegistry noWindows;
    // The real host is tried here instead of the recording one. It gets an empty window registry,
    // so the reload has to work with no board window open.
    FrontDeskCheckInHost frontDesk(noWindows, *dm);
    frontDesk.checkInClosed(TabFomenu, false);
    // A reload could leave the list on another row, and the receptionist would then be looking at
    // someone else's pass, so the key is checked before the occasions.
    EXPECT_EQ(list.field(QStringLiteral("AZON")).toInt(), p);
    EXPECT_EQ(list.field(QStringLiteral("ALKALOM")).toInt(), 4);
}

}  // namespace
