// Scanned codes: normalisation and the length table as pure functions; the router against
// the test database with recording windows; the main window's ProcessCodeField with real
// widgets (fields, boxes) but without the main window.
#include "core/CardReader.h"
#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/ComPort.h"
#include "core/MemberLookup.h"
#include "database/ActionGuard.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/core/RecordingTargets.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSerialPort>
#include <QTest>

using namespace kelvora;
using namespace frontdesktest;

namespace {

struct NormaliseCase : NamedCase {
    QString in, out;
};
class NormaliseTest : public ::testing::TestWithParam<NormaliseCase> {};

// Each Ö or ö becomes a 0 and nothing else changes: "Ö1ö2" gives 0102, while Ő, Ó and a plain O
// stay as they are. One character replaces one, so the length, which chooses the route, does not
// change.
TEST_P(NormaliseTest, ReplacesOnlyTheLettersO) { EXPECT_EQ(NormaliseScannedCode(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Rows, NormaliseTest,
    ::testing::Values(NormaliseCase{{"Empty"}, "", ""}, NormaliseCase{{"Digits"}, "123456", "123456"},
                      NormaliseCase{{"UpperAndLower"}, QString::fromUtf8("Ö1ö2"), "0102"},
                      NormaliseCase{{"TwoLeadingLetters"}, QString::fromUtf8("ÖÖ1234"), "001234"},
                      NormaliseCase{{"OtherAccentsStay"}, QString::fromUtf8("ŐőÓóOo"), QString::fromUtf8("ŐőÓóOo")}),
    CaseName());

struct LengthCase : NamedCase {
    QString code;
    CodeRoute route;
};
class RouteTableTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(RouteTableTest, LengthChoosesTheRoute) {
    EXPECT_EQ(RouteForCode(NormaliseScannedCode(GetParam().code)), GetParam().route);
}

// Length alone decides: 1 to 3 characters are a ticket type, 4 and 5 a member, 6 and 7 a ticket
// number, 8, 12 and 13 a product, 9, 10 and 14 a member; 0, 11, 15 and 20 fall to the pass entry.
// The table refuses nothing; the router does that for long codes, as AbsurdCodeTest shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, RouteTableTest,
    ::testing::Values(
        LengthCase{{"Empty"}, "", CodeRoute::PassEntry}, LengthCase{{"One"}, "5", CodeRoute::DayTicketType},
        LengthCase{{"Three"}, "123", CodeRoute::DayTicketType}, LengthCase{{"Four"}, "1234", CodeRoute::MemberCode},
        LengthCase{{"Five"}, "00001", CodeRoute::MemberCode}, LengthCase{{"Six"}, "500001", CodeRoute::DayTicketNumber},
        LengthCase{{"SixWithLetters"}, QString::fromUtf8("ÖÖ1234"), CodeRoute::DayTicketNumber},
        LengthCase{{"Seven"}, "1200001", CodeRoute::DayTicketNumber},
        LengthCase{{"Eight"}, "12345678", CodeRoute::ProductBarcode},
        LengthCase{{"Nine"}, "123456789", CodeRoute::MemberCode},
        LengthCase{{"Ten"}, "1234567890", CodeRoute::MemberCode},
        LengthCase{{"Eleven"}, "12345678901", CodeRoute::PassEntry},
        LengthCase{{"Twelve"}, "123456789012", CodeRoute::ProductBarcode},
        LengthCase{{"Thirteen"}, "5991234567890", CodeRoute::ProductBarcode},
        LengthCase{{"Fourteen"}, "12345678901234", CodeRoute::MemberCode},
        LengthCase{{"Fifteen"}, "123456789012345", CodeRoute::PassEntry},
        LengthCase{{"Twenty"}, "12345678901234567890", CodeRoute::PassEntry}),
    CaseName());

// The three recording targets and onMemberFound write into one log, so a comparison checks the
// order between windows as well as the calls.
class RouterTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        router = std::make_unique<CodeRouter>(db(), desk, RoutingTargets{&pass, &day, &sale});
        router->onMemberFound = [this](const MemberRecord& m) { log.add(QStringLiteral("member(%1)").arg(m.id)); };
    }
    void TearDown() override {
        router.reset();
        ProcedureTest::TearDown();
    }
    int member(const QString& ean, const QString& active = "T") {
        return insert("TAGOK", {{"NEV", "Tag " + ean}, {"EAN", ean}, {"AKTIV", active}, {"ALKAZON", 1}});
    }
    // A ticket number is the type's code followed by five digits, so code "5" with serial 00001
    // makes 500001.
    int dayTicketType(const QString& code, const QString& serial = "00001") {
        return insert("BERLETEK", {{"MEGNEV", "Napijegy " + code},
                                   {"EAN", code},
                                   {"SORSZAM", serial},
                                   {"NAPIJEGY", "T"},
                                   {"AKTIV", "T"},
                                   {"ALKALOM", 1},
                                   {"AR", 1500}});
    }
    int product(const QString& ean, const QString& active = "T") {
        return insert("KAJA", {{"MEGNEV", "Termék " + ean}, {"EAN", ean}, {"AKTIV", active}});
    }
    // Puts the code into desk.handOver first, where the router may replace it by a full ticket
    // number. The fixed day is the date seen in the LoadValidPasses entries.
    void route(const QString& code, bool fromBooking = false) {
        desk.handOver = code;
        router->RouteScannedCode(code, fromBooking, QDate(2026, 3, 15));
    }

    CallLog log;
    RecordingPassEntry pass{log};
    RecordingDayTicket day{log};
    RecordingProductSale sale{log};
    FakeFrontDesk desk;
    std::unique_ptr<CodeRouter> router;
};

TEST_F(RouterTest, MemberCodeMakesTheMemberCurrentAndOpensThePassEntry) {
    const int m = member("00042");
    desk.tab = 2;
    route("00042", true);
    // The 2 is the desk's tab and the 1 in SetFromBooking is the flag passed to route(). The
    // member is announced before the pass entry opens.
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("member(%1)").arg(m), "pass.SetFromBooking(1)",
                                      "pass.LoadValidPasses(2,00042,2026-03-15)", "pass.ShowModal"}));
}

// Without a match in the member list no member is announced, but the pass entry still opens with
// the code; eleven characters go there by their length alone.
TEST_F(RouterTest, UnknownMemberCodeAndElevenCharactersGoStraightToThePassEntry) {
    member("00042", "F");  // a withdrawn member is not in the member list
    route("00042");
    route("12345678901");
    EXPECT_EQ(log.calls, QStringList({"pass.SetFromBooking(0)", "pass.LoadValidPasses(0,00042,2026-03-15)",
                                      "pass.ShowModal", "pass.SetFromBooking(0)",
                                      "pass.LoadValidPasses(0,12345678901,2026-03-15)", "pass.ShowModal"}));
}

TEST_F(RouterTest, DayTicketTypeCodeTakesTheFirstNumberOfTheType) {
    const int t = dayTicketType("5");
    desk.tab = 1;
    route("5");
    // The desk and the dialog get the full number 500001, while SetBoardContext still gets the
    // scanned 5.
    EXPECT_EQ(desk.handOver, "500001");
    EXPECT_EQ(log.calls, QStringList({"day.SetFromBooking(0)", "day.SetBoardContext(1,5)",
                                      QStringLiteral("day.ShowModal(%1,500001)").arg(t)}));
}

// Both codes are routed as ticket types by their length, one and three characters, and neither
// falls back to the pass entry: the message appears once for each.
TEST_F(RouterTest, UnknownDayTicketTypeIsRefusedWithItsMessage) {
    dayTicketType("5");
    route("7");
    route("123");  // type codes have at most two characters
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList(2, QStringLiteral("Nem találok ilyen vonalkóddal rendelkező napijegy típust!")));
}

// The last five characters are the serial and the rest is the type: 001234 is type 0 with 01234,
// and 1200007 is type 12 with 00007. The dialog gets the code uncut.
TEST_F(RouterTest, DayTicketNumberOpensTheDialogWithTheWholeCode) {
    const int one = dayTicketType("0");
    const int two = dayTicketType("12");
    route(NormaliseScannedCode(QString::fromUtf8("ÖÖ1234")));
    route("1200007");
    EXPECT_EQ(log.calls,
              QStringList({"day.SetFromBooking(0)", "day.SetBoardContext(0,001234)",
                           QStringLiteral("day.ShowModal(%1,001234)").arg(one), "day.SetFromBooking(0)",
                           "day.SetBoardContext(0,1200007)", QStringLiteral("day.ShowModal(%1,1200007)").arg(two)}));
}

// Type 9 does not exist here. Unlike an unknown type code, an unknown ticket number is not refused
// but handed to the pass entry.
TEST_F(RouterTest, DayTicketNumberOfNoTypeGoesToThePassEntry) {
    route("900001");
    EXPECT_EQ(log.calls,
              QStringList({"pass.SetFromBooking(0)", "pass.LoadValidPasses(0,900001,2026-03-15)", "pass.ShowModal"}));
}

TEST_F(RouterTest, ProductBarcodeOpensTheSale) {
    const int p = product("5991234567890");
    route("5991234567890");
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("sale.OpenForProduct(%1)").arg(p)}));
}

// The router only passes the withdrawn mark on. ReactivateProduct sets AKTIV, and it has to run
// inside the sale's own ActionGuard so that activation and sale stand or fall together.
TEST_F(RouterTest, WithdrawnProductGoesToTheSaleAndOnlyTheSaleActivatesIt) {
    const int p = product("12345678", "F");
    route("12345678");
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("sale.OpenForProduct(%1,withdrawn)").arg(p)}));
    // The router wrote and committed nothing.
    db().rollback();
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from KAJA where AZON = %1").arg(p)).toString(), "F");
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = :A"), {{"A", p}}).toString(), "F");

    // A sale that is not made leaves it withdrawn; the sale made activates it with its own rows.
    {
        // The block ends without commit(), so the guard undoes the activation and the product is
        // still F afterwards.
        db::ActionGuard refused(db());
        ReactivateProduct(db(), p);
    }
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = :A"), {{"A", p}}).toString(), "F");
    {
        db::ActionGuard sale(db());
        ReactivateProduct(db(), p);
        sale.commit();
    }
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from KAJA where AZON = %1").arg(p)).toString(), "T");
}

// The withdrawn row is inserted first, so a search that simply took the first match could return
// the wrong product.
TEST_F(RouterTest, ActiveProductWinsOverAWithdrawnOneOfTheSameBarcode) {
    product("12345678", "F");
    const int p = product("12345678");
    route("12345678");
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("sale.OpenForProduct(%1)").arg(p)}));
}

// An extra barcode points to a product and brings its own quantity and price: KAJAEANOK gives 6
// and 1200, and the sale opens with the product's key, not the key of the extra row.
TEST_F(RouterTest, ExtraBarcodeSellsItsQuantityAndPrice) {
    const int p = product("11111111");
    insert("KAJAEANOK", {{"KAJAAZON", p}, {"EAN", "222222222222"}, {"AKTIV", "T"}, {"MENNYISEG", 6}, {"AR", 1200}});
    route("222222222222");
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("sale.OpenForExtraCode(%1,6.0000,1200.0000)").arg(p)}));
}

// AKTIV of the extra barcode decides whether it is found, AKTIV of its product does not. The first
// code is active and opens the sale for a withdrawn product; the second is withdrawn and finds
// nothing although its product is active, so it ends at the pass entry.
TEST_F(RouterTest, ActiveExtraBarcodeFindsEvenAWithdrawnProductAndAWithdrawnCodeNothing) {
    const int gone = product("11111111", "F");
    insert("KAJAEANOK", {{"KAJAAZON", gone}, {"EAN", "222222222222"}, {"AKTIV", "T"}, {"MENNYISEG", 1}, {"AR", 10}});
    const int p = product("33333333");
    insert("KAJAEANOK", {{"KAJAAZON", p}, {"EAN", "4444444444444"}, {"AKTIV", "F"}, {"MENNYISEG", 1}, {"AR", 10}});
    route("222222222222");
    route("4444444444444");
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("sale.OpenForExtraCode(%1,withdrawn,1.0000,10.0000)").arg(gone),
                                      "pass.SetFromBooking(0)", "pass.LoadValidPasses(0,4444444444444,2026-03-15)",
                                      "pass.ShowModal"}));
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = :A"), {{"A", gone}}).toString(), "F");
}

TEST_F(RouterTest, TargetsNotYetBuiltSayTheyAreNotAvailable) {
    // Built without RoutingTargets. Eight characters would open the sale and eleven the pass
    // entry, so the message appears twice, once for each window that is not there.
    CodeRouter bare(db(), desk);
    product("12345678");
    bare.RouteScannedCode("12345678", false, QDate(2026, 3, 15));
    bare.RouteScannedCode("12345678901", false, QDate(2026, 3, 15));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList(2, QString::fromUtf8("Ez a funkció még nem érhető el.")));
}

// A code longer than any barcode can only be a student card number: the pass entry opens for
// the member who has it, whatever the letter case.
TEST_F(RouterTest, LongCodeOpensThePassEntryOnlyAsAStudentCard) {
    // The stored number has small letters and the scanned one capitals; both have fifteen
    // characters. No member entry is logged: the pass entry gets the code as scanned.
    insert("TAGOK",
           {{"NEV", "Diák Dóra"}, {"EAN", "00077"}, {"DIAKIGSZAM", "dk1234567890123"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    route("DK1234567890123");
    EXPECT_EQ(log.calls, QStringList({"pass.SetFromBooking(0)", "pass.LoadValidPasses(0,DK1234567890123,2026-03-15)",
                                      "pass.ShowModal"}));
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

// A code no member, pass, ticket or product can carry is refused before any statement runs; a
// code too long for a barcode that is nobody's student card is refused the same way.
struct AbsurdCase : NamedCase {
    QString code;
};

class AbsurdCodeTest : public RouterTest, public ::testing::WithParamInterface<AbsurdCase> {};

TEST_P(AbsurdCodeTest, IsRefusedAsNotFoundAndNothingOpens) {
    route(GetParam().code);
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join('\n').toStdString();
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QString::fromUtf8("Nem találok ilyen vonalkóddal rendelkező tagot!")}));
}

// The NUL row gives the length 6 because without it the string would end at the NUL and become
// 00042, an ordinary member code.
INSTANTIATE_TEST_SUITE_P(Codes, AbsurdCodeTest,
                         ::testing::Values(AbsurdCase{{"FifteenDigits"}, QString(15, QLatin1Char('1'))},
                                           AbsurdCase{{"TwentyCharacters"}, QStringLiteral("ABCDEFGHIJ0123456789")},
                                           AbsurdCase{{"TwentyOneDigits"}, QString(21, QLatin1Char('1'))},
                                           AbsurdCase{{"TwoThousandCharacters"}, QString(2000, QLatin1Char('7'))},
                                           AbsurdCase{{"Tab"}, QStringLiteral("0004\t2")},
                                           AbsurdCase{{"Escape"}, QStringLiteral("\x1b[2~0042")},
                                           AbsurdCase{{"Nul"}, QString::fromLatin1("00042\0", 6)}),
                         CaseName());

// ProcessCodeField with the main window's controls as plain widgets.
class ProcessCodeFieldTest : public RouterTest {
protected:
    // Tab 1 has a pre-booking box and tab 6 none, and their days differ from the one route() uses,
    // so the log shows whose day was taken. The active-window check is a lambda so that a test can
    // change mainActive after the processor is built.
    void SetUp() override {
        RouterTest::SetUp();
        checkOut = std::make_unique<CheckOutService>(db(), &notice);
        FrontDeskCodeProcessor::Controls c;
        c.codeField = &edit1;
        c.creditCodeField = &edit8;
        c.checkOutBox = &checkOutBox;
        c.quickQueryBox = &quickQuery;
        c.tabs.push_back({1, &aerobic, [] { return QDate(2026, 4, 2); }, &aerobicPre});
        c.tabs.push_back({6, &course, [] { return QDate(2026, 4, 3); }, nullptr});
        c.isActiveWindow = [this] { return mainActive; };
        c.locateCredit = [this](const QString& code) {
            log.add("credit(" + code + ")");
            return code == "00077";
        };
        processor = std::make_unique<FrontDeskCodeProcessor>(c, desk, *router, *checkOut, registry, clock);
        processor->registerFields(&mainWindow);
    }
    void TearDown() override {
        // Taken down in the reverse order of building: the processor uses the check-out service
        // and the router, which the base class resets last.
        processor.reset();
        checkOut.reset();
        RouterTest::TearDown();
    }

    TestClock clock{QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
    RecordingNotice notice{log};
    std::unique_ptr<CheckOutService> checkOut;
    CodeFieldRegistry registry;
    QWidget mainWindow;
    QLineEdit edit1, edit8, aerobic, course;
    QCheckBox checkOutBox, quickQuery, aerobicPre;
    bool mainActive = true;
    std::unique_ptr<FrontDeskCodeProcessor> processor;
};

// On tab 1 the check-out box is unticked without a check-out, and the code is routed instead. It
// arrives normalised, Ö0042 as 00042, with the field's own day, 2026-04-02; the ticked pre-booking
// box is passed to both dialogs before the routing starts.
TEST_F(ProcessCodeFieldTest, BoardFieldHandsItsCodeOverWithItsDayAndPreBooking) {
    member("00042");
    desk.tab = 1;
    aerobic.setText(QString::fromUtf8("Ö0042"));
    aerobicPre.setChecked(true);
    checkOutBox.setChecked(true);
    quickQuery.setChecked(true);
    ASSERT_TRUE(registry.dispatch(&aerobic));
    EXPECT_FALSE(quickQuery.isChecked());
    EXPECT_FALSE(aerobicPre.isChecked());
    EXPECT_FALSE(checkOutBox.isChecked());
    EXPECT_TRUE(aerobic.text().isEmpty());
    EXPECT_TRUE(edit1.text().isEmpty());
    ASSERT_GE(log.calls.size(), 4);
    EXPECT_EQ(log.calls.mid(0, 2), QStringList({"pass.SetPreBooking(1)", "day.SetPreBooking(1)"}));
    EXPECT_TRUE(log.calls.contains("pass.LoadValidPasses(1,00042,2026-04-02)")) << log.calls.join('\n').toStdString();
}

// Here the box keeps its effect, in contrast to tab 1: the code goes to the check-out and no pass
// entry opens. The test inserts no member, which gives result 2 with empty texts. Without a
// pre-booking box the dialogs are set to 0.
TEST_F(ProcessCodeFieldTest, CourseTabKeepsTheCheckOutBoxSoTheCodeChecksOut) {
    desk.tab = 6;
    course.setText("00042");
    checkOutBox.setChecked(true);
    registry.dispatch(&course);
    EXPECT_EQ(log.calls, QStringList({"pass.SetPreBooking(0)", "day.SetPreBooking(0)", "notice.ShowCheckOutResult(2,,)",
                                      "notice.SetCloseAfter(2000)", "notice.ShowModal"}));
    EXPECT_FALSE(checkOutBox.isChecked());
}

// The field belongs to tab 1 and the desk stands on tab 0, so the code stays in the field and no
// window hears of it.
TEST_F(ProcessCodeFieldTest, FieldOfAnotherTabThanTheActiveOneIsNotHandedOver) {
    desk.tab = 0;
    aerobic.setText("00042");
    registry.dispatch(&aerobic);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(aerobic.text(), "00042");
}

// The quick query is switched off even when the active-window check stops the rest, so the code
// stays in the field, neither routed nor cleared.
TEST_F(ProcessCodeFieldTest, WithADialogInFrontOnlyTheQuickQueryIsSwitchedOff) {
    mainActive = false;
    quickQuery.setChecked(true);
    edit1.setText("00042");
    registry.dispatch(&edit1);
    EXPECT_FALSE(quickQuery.isChecked());
    EXPECT_EQ(edit1.text(), "00042");
    EXPECT_TRUE(log.calls.isEmpty());
}

// The credit search gets the code as typed: Ö0078 is not normalised on the way. The refusal has
// its own text, with a space before the exclamation mark, and the field is emptied after it.
TEST_F(ProcessCodeFieldTest, CreditFieldFindsTheDebtorOrSaysSo) {
    edit8.setText("00077");
    registry.dispatch(&edit8);
    edit8.setText(QString::fromUtf8("Ö0078"));
    registry.dispatch(&edit8);
    EXPECT_EQ(log.calls, QStringList({"credit(00077)", QString::fromUtf8("credit(Ö0078)")}));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Nem találok ilyen vonalkóddal rendelkező tagot !"}));
    EXPECT_TRUE(edit8.text().isEmpty());
}

// Both refusals come before the work: the long code reaches neither check-out nor router, and the
// tab character keeps the other from locateCredit. Each field shows its own message and is
// emptied.
TEST_F(ProcessCodeFieldTest, AbsurdCodeNeitherChecksOutNorRoutesAndTheFieldEmpties) {
    edit1.setText(QString(2000, QLatin1Char('9')));
    checkOutBox.setChecked(true);
    registry.dispatch(&edit1);
    edit8.setText(QStringLiteral("00\t77"));
    registry.dispatch(&edit8);
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join('\n').toStdString();
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QString::fromUtf8("Nem találok ilyen vonalkóddal rendelkező tagot!"),
                           QString::fromUtf8("Nem találok ilyen vonalkóddal rendelkező tagot !")}));
    EXPECT_TRUE(edit1.text().isEmpty());
    EXPECT_TRUE(edit8.text().isEmpty());
}

// The length table would send an empty code to the pass entry, so it has to be stopped before
// routing. It is tried with the box ticked and unticked because these lead to the check-out and to
// the router.
TEST_F(ProcessCodeFieldTest, EmptyCodeNeitherChecksOutNorRoutes) {
    checkOutBox.setChecked(true);
    registry.dispatch(&edit1);
    checkOutBox.setChecked(false);
    registry.dispatch(&edit1);
    EXPECT_TRUE(log.calls.isEmpty());
}

// A card read into the "Főmenü" field runs ProcessCodeField as Enter would: with the
// check-out box ticked the member is checked out.
TEST_F(ProcessCodeFieldTest, CardReadIntoTheFomenuFieldChecksOutWhileTheBoxIsTicked) {
    testsupport::PseudoTerminal pty;
    qputenv("CLUB_SERIAL_COM4", pty.device().toLocal8Bit());
    QSerialPort port;
    ASSERT_TRUE(OpenComPort(port, 4, "9600"));
    qunsetenv("CLUB_SERIAL_COM4");
    CardReader reader(port, registry);
    desk.tab = 0;
    checkOutBox.setChecked(true);
    // edit1 has no parent, so it is a window of its own and can be activated without the main
    // window.
    edit1.show();
    edit1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit1));
    edit1.setFocus();
    pty.send("00042\r");
    ASSERT_EVENTUALLY(log.calls.contains("notice.ShowModal"), 5000);
    EXPECT_EQ(log.calls,
              QStringList({"notice.ShowCheckOutResult(2,,)", "notice.SetCloseAfter(2000)", "notice.ShowModal"}));
    EXPECT_TRUE(edit1.text().isEmpty());
    EXPECT_FALSE(checkOutBox.isChecked());
}

TEST(CodeFieldRegistryTest, FieldsAreFoundByOwnerAndDropOutWhenDestroyed) {
    CodeFieldRegistry registry;
    QWidget owner;
    auto* a = new QLineEdit(&owner);
    QLineEdit b;
    int handled = 0;
    registry.add(
        a, &owner, [&](QLineEdit&) { ++handled; }, 1);
    registry.add(&b, nullptr, [&](QLineEdit& f) { handled += f.text().size(); });
    EXPECT_EQ(registry.entriesOf(&owner).size(), 1);
    EXPECT_EQ(registry.find(a)->tab, 1);
    b.setText("abc");
    EXPECT_TRUE(registry.dispatch(&b));
    EXPECT_TRUE(registry.dispatch(a));
    // The handler of a adds 1 and that of b the length of "abc", 3, which makes 4 if each ran
    // once.
    EXPECT_EQ(handled, 4);
    // Deleting the widget is enough to remove its entry; nothing is called on the registry. b
    // stays, which leaves a size of 1.
    delete a;
    EXPECT_EQ(registry.size(), 1);
    EXPECT_FALSE(registry.dispatch(&owner));
}

}  // namespace
