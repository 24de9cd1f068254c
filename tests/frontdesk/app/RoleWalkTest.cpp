// The windows the front desk's windows reach, walked in the started program: a role whose
// window the program has is connected to it (using the role opens that window), and a role
// whose window is not built yet says "Ez a funkció még nem érhető el." through the one
// stand-in. A window added to the program but left unconnected fails its row here. The
// boards' roles and the customer display are walked in StartupProgramTest.
#include "core/FrontDeskTabs.h"
#include "core/PassRoles.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/mainwindow/BeallitasokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagokcsopmodosit.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/passes/Berletcsopmodosit.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/products/Kajabevjegyek.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/products/Szekrenymodosit.h"
#include "frontdesk/settings/Logok.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvora;

namespace {

using kelvoratest::kFomenuLowerValue;
using kelvoratest::kFomenuUpperValue;
using kelvoratest::kMainPages;

// Declared ahead because the two types need each other: RoleCase stores a function taking a
// RoleWalk&, and RoleWalk derives from WithParamInterface<RoleCase>, which needs RoleCase
// complete.
class RoleWalk;
// One row of the walk. It is an aggregate with a base, so a row is written {{name}, window, use},
// the inner braces filling NamedCase.
struct RoleCase : NamedCase {
    // Only the pointer is kept, so the text must outlive the registered tests; the rows below pass
    // string literals or the texts of the settings list. It names the window expected to open,
    // which is not always the one holding the button.
    const char* window;  // the window that plays the role, by its name in the program
    // Called once by the test body with the running fixture. It may prepare data first, but its
    // last step must be the one that uses the role, because the messages and dialogs are read
    // straight afterwards.
    std::function<void(RoleWalk&)> use;
};

// Fixture of the walk. prepareDatabase() seeds the member, group and pass that the roles act on,
// the click verbs reach a button by its component name within one tab or window, and the single
// TEST_P judges what came of it. Component names such as "BitBtn1" repeat from window to window,
// so a verb needs the right container as well as the right name.
class RoleWalk : public kelvoratest::PreparedFrontDesk, public ::testing::WithParamInterface<RoleCase> {
public:
    // A button of the "Főmenü" tab, clicked as the receptionist does.
    void click(const char* button) { clickOnTab(TabFomenu, button); }
    // One the tab's design hides: its handler still runs.
    void clickHidden(const char* button) {
        // The qualification is needed: this class's own clickHidden(const char*) hides the
        // inherited two-argument one, and an unqualified call would not compile.
        GuiVerbs::clickHidden(QString::fromLatin1(button), frontdesktest::TabPage(form, TabFomenu));
    }
    // A button of the "Beállítások" tab, and one its design hides.
    void clickSetting(const char* button) { clickOnTab(TabBeallitasok, button); }
    // Looks the button up on the "Beállítások" page alone, since the same component names are used
    // on other pages too.
    void clickHiddenSetting(const char* button) {
        GuiVerbs::clickHidden(QString::fromLatin1(button), frontdesktest::TabPage(form, TabBeallitasok));
    }
    // "+" of the "Pénzugy" tab with the list's entry chosen.
    void addOnMoneyPanel(int entry) {
        // The page is brought to the front before the list is touched, as a receptionist would do
        // it, and the entry has to be chosen before "+" is clicked because the entry decides what
        // "+" opens.
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabPenzugy);
        // The search for "ComboBox1" starts at the page, not the form, so that a list of the same
        // name elsewhere is not picked up.
        widget<QComboBox>(QStringLiteral("ComboBox1"), frontdesktest::TabPage(form, TabPenzugy))
            ->setCurrentIndex(entry);
        // Clicked last: the handler works with the entry chosen just above.
        clickOnTab(TabPenzugy, "BitBtn63");
    }
    // A button of the main window's frame.
    void clickFrame(const char* button) { GuiVerbs::click(QString::fromLatin1(button), form); }
    // A button of a window that is not shown: its handler still runs.
    void clickHiddenIn(const char* window, const char* button) {
        // `window` is where the button sits and has to be in the program already. Only the window
        // that the button opens may be absent, and the test body looks that one up separately.
        GuiVerbs::clickHidden(QString::fromLatin1(button), program->windows().find(QString::fromLatin1(window)));
    }

    // The listed pass sold in 6 instalments, 2 of them open.
    void makeInstalmentPass() {
        // Changes the row that prepareDatabase() inserted under the fixed key 5001. The program's
        // open datasets do not see the new values until they are read again, so the caller reopens
        // the pass list afterwards.
        exec("update BTORZS set OSSZESRESZLET = 6, RESZLET = 2, ERVNAP = 30 where AZON = 5001");
    }

    // A receipt voucher of today, listed by the vouchers list.
    void listGoodsVoucher() {
        // The date is bound from the fixture's clock and not taken from the database server, so
        // the voucher falls on the day the test runs under, whatever the real date is.
        exec(
            "insert into BEVJEGY (AZON, JEGYEKAZON, FIZMODAZON, EGYSEGAZON, ELSZAMOLMODAZON, ALKAZON, DATUM, OSSZEG, "
            "AKTIV) values (500, 1, 10, 1, 2, 1, :D, 300, 'T')",
            {{"D", clock.now()}});
        // The list is read again after the insert; without this the new voucher would not be among
        // its rows and the buttons that act on a voucher would have nothing to work on.
        window<TKajabevjegyek>(QStringLiteral("Kajabevjegyek"))->ReloadSlips();
    }

    // Key of the seeded member, 0 until prepareDatabase() has run. The pass sale's card top-up
    // passes it on as the member whose card is charged.
    int member = 0;

protected:
    // Seeds what the roles need to get as far as their window. A handler that finds no pass,
    // member or permission may stop with a message of its own, and the row would then fail for a
    // reason that has nothing to do with the connection being tested.
    void prepareDatabase() override {
        // The operator may suspend a pass twice ("Sz+" refuses every suspension without a limit).
        exec("update ALK set BERLETSZUNSZER = 2 where AZON = :A", {{"A", op}});
        // The key is kept because the pass below refers to it. The member's code "33333" is given
        // to the pass too, while "44444", used by the new-member role, belongs to nobody seeded
        // here.
        member = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "33333"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        // Gives the member group roles a group to work on; "MemberGroupsAddMember" opens the group
        // dataset and adds to a group.
        insert("TAGOKCSOP", {{"MEGNEV", "Úszó osztály"}, {"ALKAZON", 1}});
        // A pass on the "Főmenü" tab's pass list, for the buttons that act on the selected pass.
        const int type = insert("BERLETEK", {{"MEGNEV", "Konditerem 10"},
                                             {"AR", 10000},
                                             {"ALKALOM", 10},
                                             {"NAPIJEGY", "F"},
                                             {"AKTIV", "T"},
                                             {"ALKAZON", 1}});
        // The key is fixed at 5001, not generated, so that makeInstalmentPass() can address the
        // row. The pass is valid from today for 30 days with its 10 occasions, matching its type,
        // so it is neither expired nor used up when a button acts on it.
        insert("BTORZS", {{"AZON", 5001},
                          {"TAGOKAZON", member},
                          {"BERLETEKAZON", type},
                          {"ALKALOM", 10},
                          {"BERLETAR", 10000},
                          {"DATUM", clock.now()},
                          {"ERVDATUM", today},
                          {"LEJARDATUM", today.addDays(30)},
                          {"ERVDATUMIG", today.addDays(30)},
                          {"EAN", "33333"},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", 1},
                          {"EGYSEGAZON", 1}});
    }
};

// One body serves both states of a role. Which half applies is asked of the program, not written
// in the row, so a row stays as it is when its window is added: from then on it demands the window
// instead of the message. GoogleTest builds a new fixture for each row, so no row depends on what
// another opened or changed.
TEST_P(RoleWalk, OpensItsWindowOrSaysItIsNotAvailable) {
    const QString window = QString::fromLatin1(GetParam().window);
    // Taken before the role is used, so that nothing the role does can affect which outcome is
    // expected.
    const bool built = program->windows().find(window) != nullptr;
    // The dialogs opened in here are closed by the fixture, which notes their names in
    // closedDialogs; the call therefore returns with no one at the screen.
    GetParam().use(*this);
    // Lets posted events run, so that a window or message which the role only queued is counted
    // before the results are read.
    QCoreApplication::processEvents();
    // Read once after the events, so both branches and the failure texts speak of the same list.
    const QStringList shown = ui::Messages::shownTexts();
    if (built) {
        // Only the not-available text is forbidden. Other messages are allowed, since some roles
        // ask a question on their way, as the new pre-order does.
        EXPECT_FALSE(shown.contains(QStringLiteral("Ez a funkció még nem érhető el.")))
            << window.toStdString() << " is in the program, the role is not connected to it";
        // Contains, not equals: a role may open other windows before its own. On failure the names
        // and messages show where it went instead.
        EXPECT_TRUE(closedDialogs.contains(window))
            << "opened: " << closedDialogs.join('|').toStdString() << ", messages: " << shown.join('|').toStdString();
    } else {
        // Compared with a list of exactly one text, so a message shown twice, or a second message
        // beside it, fails as well.
        EXPECT_EQ(shown, QStringList{QStringLiteral("Ez a funkció még nem érhető el.")});
        // A role without its window must stop at the message; opening some other dialog in its
        // place is a failure.
        EXPECT_TRUE(closedDialogs.isEmpty()) << closedDialogs.join('|').toStdString();
    }
}

// Row for a visible "Főmenü" button. The lambda copies the pointer, not the text, which is enough
// for the string literals passed here.
RoleCase button(const char* name, const char* button, const char* window) {
    return {{name}, window, [button](RoleWalk& t) { t.click(button); }};
}

// As button(), for a control that the tab's design hides and that the ordinary click could not
// reach.
RoleCase hiddenButton(const char* name, const char* button, const char* window) {
    return {{name}, window, [button](RoleWalk& t) { t.clickHidden(button); }};
}

// Row for a visible "Beállítások" button; also used by showOnlySettings() to build its rows.
RoleCase setting(const char* name, const char* button, const char* window) {
    return {{name}, window, [button](RoleWalk& t) { t.clickSetting(button); }};
}

// As setting(), for a button hidden by the design.
RoleCase hiddenSetting(const char* name, const char* button, const char* window) {
    return {{name}, window, [button](RoleWalk& t) { t.clickHiddenSetting(button); }};
}

// The names go through CaseName() into the test names and must be unique within one suite, while
// windows may repeat: the plus and minus buttons of the expiry are two roles that both expect
// "Berletethosszabbit". Roles that no plain button click reaches get a lambda calling the handler
// or the host directly.
INSTANTIATE_TEST_SUITE_P(
    Roles, RoleWalk,
    ::testing::Values(
        button("FomenuInvoice", "BitBtn4", "Szamlatelkeszit"), button("FomenuTill", "BitBtn5", "Kassza"),
        button("FomenuEntries", "BitBtn24", "Belepesek"), button("FomenuCertificates", "BitBtn9", "Tesi"),
        button("FomenuHealthHistory", "BitBtn144", "Tagokpaciens"),
        button("FomenuCounterSale", "BitBtn163", "Kajaeladas2"),
        hiddenButton("FomenuCardTopUp", "BitBtn159", "Tagsagiraosszeg"),
        hiddenButton("FomenuCardPayOut", "BitBtn160", "Tagsagiraosszeg"),
        hiddenButton("FomenuMembers", "BitBtn161", "Tagokmodosit"),
        button("FomenuPassSale", "BitBtn16", "Berleteladas"), button("FomenuNewMember", "BitBtn25", "Tagfelvetel"),
        button("FomenuProductSale", "BitBtn18", "Kajaeladas"), button("FomenuShakeSale", "BitBtn112", "Kajaturmix"),
        button("FomenuBuyOnCredit", "BitBtn79", "Hitelfelvetel"),
        button("FomenuSettleCredit", "BitBtn109", "Hitelosszeg"), button("FomenuCoupons", "BitBtn127", "Kuponok"),
        button("FomenuExpiryPlus", "BitBtn67", "Berletethosszabbit"),
        button("FomenuExpiryMinus", "BitBtn68", "Berletethosszabbit"),
        button("FomenuValidityPlus", "BitBtn108", "Berletetervenyesit"),
        button("FomenuValidityMinus", "BitBtn107", "Berletetervenyesit"),
        button("FomenuOccasionsPlus", "BitBtn21", "Berletalkalomnovel"),
        button("FomenuOccasionsMinus", "BitBtn20", "Berletalkalomnovel"),
        button("FomenuSuspension", "BitBtn125", "Berletszunetel"),
        button("FomenuLockerKey", "BitBtn157", "Berletkulcs"), button("FomenuHistory", "BitBtn69", "Modositasok"),
        button("FomenuReprint", "BitBtn22", "Berletnyomtatas"), button("FomenuMemberSearch", "Button1", "Tagokkeres"),
        RoleCase{{"OperatorSwitch"}, "Kijelentkezes", [](RoleWalk& t) { t.clickFrame("BitBtn10"); }},
        button("FomenuDelete", "BitBtn17", "Torlesoka"),
        RoleCase{{"FomenuInstalmentsPay"},
                 "Berletreszlet",
                 [](RoleWalk& t) {
                     // Three steps in a fixed order: change the row, have the list read it, click.
                     // Clicking earlier would act on a pass as it was seeded, without instalments.
                     t.makeInstalmentPass();
                     // The list keeps its position over the reopening, so the pass stays the
                     // selected one for the button.
                     t.program->dm().dataset(QStringLiteral("BTorzsQuery1")).reopenKeepPosition();
                     t.click("BitBtn91");
                 }},
        RoleCase{{"PassCheckInNewMember"},
                 "Tagfelvetel",
                 [](RoleWalk& t) {
                     // Goes through the window's host, the same object the window itself would
                     // ask, with a code that no seeded member has.
                     t.window<TBerletesbelepes>(QStringLiteral("Berletesbelepes"))->host().newMemberForCode("44444");
                 }},
        RoleCase{{"PointOfSaleSplitLines"},
                 "Egyebfizetes",
                 [](RoleWalk& t) { t.window<TKajaeladas2>(QStringLiteral("Kajaeladas2"))->onSplitPaymentClicked(); }},
        RoleCase{{"StockBrowserMove"},
                 "Szekrenybeki",
                 [](RoleWalk& t) {
                     // Kept in a pointer because two calls go to the same window: the view, then
                     // the move.
                     auto* stock = t.window<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
                     // Set explicitly so that the row does not depend on the view the window
                     // happens to start with; the move below is the one made from the cabinet
                     // view.
                     stock->SetStockView(QStringLiteral("Szekrény"));
                     // Must come after the view is set, as the handler moves stock from the view
                     // shown.
                     stock->onForwardClicked();
                 }},
        RoleCase{{"StockBrowserChange"},
                 "Szekrenykeszletmodosit",
                 [](RoleWalk& t) { t.window<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"))->onChangeStockClicked(); }},
        RoleCase{{"CabinetsAdd"},
                 "Szekrenyfelvetel",
                 [](RoleWalk& t) { t.window<TSzekrenymodosit>(QStringLiteral("Szekrenymodosit"))->onAddClicked(); }},
        RoleCase{{"TillProducts"},
                 "Kasszakaja",
                 [](RoleWalk& t) { t.window<TKassza>(QStringLiteral("Kassza"))->onProductsClicked(); }},
        RoleCase{{"LogosMembershipCard"},
                 "Tagsagikartya",
                 [](RoleWalk& t) { t.window<TLogok>(QStringLiteral("Logok"))->TagsagiClick(); }},
        RoleCase{
            {"CoursesSignUp"},
            "Tanfolyamtagok",
            [](RoleWalk& t) {
                // The button itself is clicked, so its connection to the handler is walked too.
                // The search begins at the courses tab because "BitBtn115" need only be unique
                // there.
                t.form->findChild<TTanfolyamokTab*>()->findChild<QPushButton*>(QStringLiteral("BitBtn115"))->click();
            }},
        // The enrolment dialog's "+" and the course e-mail's "Betöltés".
        RoleCase{{"CourseEnrolmentNewMember"},
                 "Tagfelvetel",
                 [](RoleWalk& t) { t.clickHiddenIn("Tanfolyamtagokfelvetel", "BitBtn3"); }},
        RoleCase{{"CourseMailSavedLetters"},
                 "Emailkibeolvas",
                 [](RoleWalk& t) { t.clickHiddenIn("Tanfolyamemail", "BitBtn4"); }},
        RoleCase{
            {"PassSaleStudentCard"},
            "Diakothosszabbit",
            [](RoleWalk& t) { t.window<TBerleteladas>(QStringLiteral("Berleteladas"))->host().showStudentCard(); }},
        RoleCase{{"MemberEditorCardTopUp"},
                 "Tagsagiraosszeg",
                 [](RoleWalk& t) { t.window<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->onTopUpClicked(); }},
        RoleCase{{"MemberEditorCardPayOut"},
                 "Tagsagiraosszeg",
                 [](RoleWalk& t) { t.window<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->onPayOutClicked(); }},
        RoleCase{{"SettingsPassTypes"},
                 "Berletekmodosit",
                 [](RoleWalk& t) { SettingsTabRoles(t.program->windows()).passTypes->showPassTypeEditor(); }},
        RoleCase{{"SunbedBoardGuest"},
                 "Elojegyzesesbelepes",
                 [](RoleWalk& t) {
                     // tabContent() returns a general type, and the cast holds only while the
                     // sunbed tab is a TResourceGroupBoard. The guest is handed over as a plain
                     // name, different from the seeded member's.
                     dynamic_cast<TResourceGroupBoard*>(t.form->tabContent(TabSzoli))
                         ->bookedEntry()
                         .EnterBookedGuest(TabSzoli, 1, "8", "Vendég Vilma", "", t.today);
                 }},
        RoleCase{{"PoolBoardGuest"},
                 "Elojegyzesesbelepes",
                 [](RoleWalk& t) {
                     // The pool's tab is a TTimetableBoard, so it needs its own cast, but its
                     // booked guest is expected in the same window as the sunbed board's.
                     dynamic_cast<TTimetableBoard*>(t.form->tabContent(TabUszas))
                         ->bookedEntry()
                         .EnterBookedGuest(TabUszas, 2, "8", "Vendég Vilma", "", t.today);
                 }},
        RoleCase{{"PoolBoardGroupEntry"},
                 "Tagokcsopbelepes",
                 [](RoleWalk& t) {
                     // Same board as the row above, through its other role: a whole group's entry,
                     // which has a window of its own.
                     dynamic_cast<TTimetableBoard*>(t.form->tabContent(TabUszas))->groupEntry().openGroupEntry();
                 }},
        RoleCase{{"PassGroupsNewGroup"},
                 "Berletcsopfelvetel",
                 [](RoleWalk& t) {
                     t.window<TBerletcsopmodosit>(QStringLiteral("Berletcsopmodosit"))->onAddGroupClicked();
                 }},
        RoleCase{{"PassGroupsAddType"},
                 "Berletcsoptagsagfelvetel",
                 [](RoleWalk& t) {
                     // The handler is called on a window that this row has not shown, so the pass
                     // group dataset is opened here first for the handler to find its group.
                     t.program->dm().dataset(QStringLiteral("Berletcsop")).open();
                     t.window<TBerletcsopmodosit>(QStringLiteral("Berletcsopmodosit"))->onAddPassClicked();
                 }},
        // No button leads to the gates' window: its role alone.
        RoleCase{{"GatePassTypes"},
                 "Kapumodosit",
                 [](RoleWalk& t) { SettingsTabRoles(t.program->windows()).gatePassTypes->showGatePassTypes(); }},
        RoleCase{{"SettingsMemberGroups"},
                 "Tagokcsopmodosit",
                 [](RoleWalk& t) { SettingsTabRoles(t.program->windows()).memberGroups->showMemberGroups(); }},
        RoleCase{
            {"MemberGroupsNewGroup"},
            "Tagokcsopfelvetel",
            [](RoleWalk& t) { t.window<TTagokcsopmodosit>(QStringLiteral("Tagokcsopmodosit"))->onNewGroupClicked(); }},
        RoleCase{{"MemberGroupsAddMember"},
                 "Tagokcsoptagsagfelvetel2",
                 [](RoleWalk& t) {
                     // Opened first for the same reason as the pass groups above: the member is
                     // added to the dataset's current group.
                     t.program->dm().dataset(QStringLiteral("Tagokcsop")).open();
                     t.window<TTagokcsopmodosit>(QStringLiteral("Tagokcsopmodosit"))->onAddMemberClicked();
                 }},
        RoleCase{{"MemberEditorGroups"},
                 "Tagokcsoptagsagfelvetel",
                 [](RoleWalk& t) { t.window<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->onAddToGroupClicked(); }},
        RoleCase{{"MemberEditorBuyOnCredit"},
                 "Hitelfelvetel",
                 [](RoleWalk& t) { t.window<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->onTakeCreditClicked(); }},
        RoleCase{{"MemberEditorSettleCredit"},
                 "Hitelosszeg",
                 [](RoleWalk& t) { t.window<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->onSettleCreditClicked(); }},
        RoleCase{
            {"PassSaleCardTopUp"},
            "Tagsagiraosszeg",
            [](RoleWalk& t) { t.window<TBerleteladas>(QStringLiteral("Berleteladas"))->host().topUpCard(t.member); }},
        // Leaving the new order asks first; Yes drops its lines.
        RoleCase{{"PreOrderListNewOrder"},
                 "Kajarendelesfelvetel",
                 [](RoleWalk& t) {
                     // Queued before the click, because the question comes up inside it and the
                     // click does not return until it is answered.
                     ui::Messages::queueAnswer(ui::Answer::Yes);
                     t.clickHiddenIn("Kajarendeles", "BitBtn2");
                 }}),
    CaseName());

// Every "Beállítások" button whose job is to show one window, as the tab lists them: a button
// added to that list is walked without a row here.
std::vector<RoleCase> showOnlySettings() {
    // Called while GoogleTest registers the parameterised tests, before a fixture exists, so the
    // list has to be available without a started program.
    std::vector<RoleCase> cases;
    // The window's name serves twice, as the test's name and as the expected window. A window
    // listed twice would therefore give two tests of the same name, which GoogleTest refuses.
    for (const ShowOnlyButton& b : showOnlySettingsButtons()) cases.push_back(setting(b.window, b.button, b.window));
    return cases;
}

// Kept as a separate suite from the hand-written settings below, so equal names in the two do not
// collide.
INSTANTIATE_TEST_SUITE_P(ShowOnlySettings, RoleWalk, ::testing::ValuesIn(showOnlySettings()), CaseName());

// The buttons that do more than show their window.
INSTANTIATE_TEST_SUITE_P(
    Settings, RoleWalk,
    ::testing::Values(
        setting("CabinetStock", "BitBtn77", "Szekrenykeszlet"),
        setting("WarehouseStock", "BitBtn155", "Szekrenykeszlet"), setting("Units", "BitBtn122", "Egysegmodosit"),
        setting("PassTypes", "BitBtn3", "Berletekmodosit"), setting("PassGroups", "BitBtn14", "Berletcsopmodosit"),
        hiddenSetting("Buildings", "BitBtn90", "Berletepulet"), setting("Members", "BitBtn11", "Tagokmodosit"),
        setting("Backup", "BitBtn78", "Backup"), setting("DiscountRules", "BitBtn121", "Dijszabas"),
        setting("Coupons", "BitBtn154", "Kuponok"), setting("PreOrders", "BitBtn156", "Kajarendeles"),
        setting("Closing", "BitBtn162", "Kasszarendjegy"), setting("Warehouses", "BitBtn66", "Kajaraktarkeszlet"),
        setting("Timetable", "BitBtn36", "Aerobictermek"), setting("Pools", "BitBtn93", "Medencek")),
    CaseName());

// What the facility windows open: their "+" dialogs, the tube-change log, the training types,
// the pass-group dialog of a permission-bound type, and the instructors.
RoleCase inWindow(const char* name, const char* window, const char* button, const char* opened) {
    // Mind the order: `window` holds the button and `opened` is what the row expects. Only
    // `opened` is stored in the row; `window` lives on in the lambda.
    return {{name}, opened, [window, button](RoleWalk& t) { t.clickHiddenIn(window, button); }};
}

// Windows that lead on to further windows are walked one step per row. "TubeLog" goes from
// "Szoligepek" to "Szolicsocsere" and "TubeChangeAdd" starts in "Szolicsocsere" directly, so a
// broken first step does not hide the second.
INSTANTIATE_TEST_SUITE_P(
    Facilities, RoleWalk,
    ::testing::Values(inWindow("SunbedGroupAdd", "Szoligepek", "BitBtn1", "Szoligepfelvetel"),
                      inWindow("TubeLog", "Szoligepek", "BitBtn2", "Szolicsocsere"),
                      inWindow("TubeChangeAdd", "Szolicsocsere", "BitBtn1", "Szolicsocsereidopont"),
                      inWindow("CourtGroupAdd", "Fallpalyak", "BitBtn1", "Fallpalyafelvetel"),
                      inWindow("BedGroupAdd", "Agyak", "BitBtn1", "Agyakfelvetel"),
                      inWindow("ClassTypeAdd", "Edzestipus", "BitBtn1", "Edzestipusfelvetel"),
                      inWindow("ClassTypePassGroups", "Edzestipus", "BitBtn2", "Berletcsoptagsagfelvetel"),
                      inWindow("RoomAdd", "Aerobictermek", "BitBtn1", "Aerobicteremfelvetel"),
                      inWindow("RoomGroupAdd", "Aerobictermek", "BitBtn2", "Teremcsopfelvetel"),
                      inWindow("RoomClassTypes", "Aerobictermek", "BitBtn4", "Edzestipus"),
                      inWindow("RoomInstructors", "Aerobictermek", "BitBtn5", "Oktatok"),
                      inWindow("PoolAdd", "Medencek", "BitBtn1", "Medencefelvetel"),
                      inWindow("PoolGroupAdd", "Medencek", "BitBtn2", "Medencecsopfelvetel"),
                      inWindow("PoolClassTypes", "Medencek", "BitBtn4", "Edzestipus"),
                      inWindow("PoolInstructors", "Medencek", "BitBtn5", "Oktatok")),
    CaseName());

// The production posts' "+".
INSTANTIATE_TEST_SUITE_P(ProductionPosts, RoleWalk,
                         ::testing::Values(inWindow("ProductionPostAdd", "Kajagyartasposzt", "BitBtn1",
                                                    "Kajagyartasposztfelvetel")),
                         CaseName());

// The production plan's calculation.
INSTANTIATE_TEST_SUITE_P(ProductionPlan, RoleWalk,
                         ::testing::Values(inWindow("ProductionCalculation", "Kajagyartas", "BitBtn1",
                                                    "Kajagyartaskalk")),
                         CaseName());

// The pre-order list's search.
INSTANTIATE_TEST_SUITE_P(PreOrderList, RoleWalk,
                         ::testing::Values(inWindow("PreOrderListSearch", "Kajarendeles", "BitBtn19", "Keres")),
                         CaseName());

// The course manager's new course and search, and the course groups' new group.
INSTANTIATE_TEST_SUITE_P(Courses, RoleWalk,
                         ::testing::Values(inWindow("CourseAdd", "Tanfolyam", "BitBtn1", "Tanfolyamfelvetel"),
                                           inWindow("CourseSearch", "Tanfolyam", "BitBtn9", "Keres"),
                                           inWindow("CourseGroupAdd", "Tanfolyamcsopmodosit", "BitBtn1",
                                                    "Tanfolyamcsopfelvetel")),
                         CaseName());

// What the instructors window and its pay tables open, and the money panel's instructor and
// employee pay-ins and pay-outs ("Pénzugy": the list entry chosen, then "+").
RoleCase moneyPanel(const char* name, int entry, const char* opened) {
    // `entry` is the list's index counted from 0, so 2 means the third entry. Inserting an entry
    // into that list shifts the numbers in the rows below.
    return {{name}, opened, [entry](RoleWalk& t) { t.addOnMoneyPanel(entry); }};
}

// The four money panel rows expect the same window, so they prove that entries 2, 3, 10 and 11
// lead to it, not which person or direction it was opened for.
INSTANTIATE_TEST_SUITE_P(Instructors, RoleWalk,
                         ::testing::Values(inWindow("NewInstructor", "Oktatok", "BitBtn3", "Oktatofelvetel"),
                                           inWindow("InstructorAssignment", "Oktatok", "BitBtn2", "Oktatokber"),
                                           inWindow("InstructorPayTables", "Oktatok", "BitBtn5", "Oktatokbertabla"),
                                           inWindow("InstructorMoveAll", "Oktatok", "BitBtn10", "Oktatokfizmod"),
                                           inWindow("NewPayTable", "Oktatokbertabla", "BitBtn1",
                                                    "Oktatokbertablafelvetel"),
                                           moneyPanel("InstructorPayIn", 2, "Oktatokbekifizetese"),
                                           moneyPanel("InstructorPayOut", 3, "Oktatokbekifizetese"),
                                           moneyPanel("EmployeePayIn", 10, "Oktatokbekifizetese"),
                                           moneyPanel("EmployeePayOut", 11, "Oktatokbekifizetese")),
                         CaseName());

// The goods vouchers list's "+", and "M" and "T" on a voucher it lists.
RoleCase onListedVoucher(const char* name, const char* button, const char* opened) {
    // For buttons that need a voucher to act on; opening a new receipt does not, and so uses
    // inWindow().
    return {{name}, opened, [button](RoleWalk& t) {
                // Has to come before the click, since it both inserts the voucher and reloads the
                // list.
                t.listGoodsVoucher();
                t.clickHiddenIn("Kajabevjegyek", button);
            }};
}

// Each row runs on its own database state, so the fixed voucher key 500 can be inserted by both
// voucher rows.
INSTANTIATE_TEST_SUITE_P(GoodsVouchers, RoleWalk,
                         ::testing::Values(inWindow("VouchersNewReceipt", "Kajabevjegyek", "BitBtn1",
                                                    "Kajabevetelezes"),
                                           onListedVoucher("VoucherHeader", "BitBtn3", "Kajabevjegymodosit"),
                                           onListedVoucher("VoucherItems", "BitBtn4", "Kajabevjegytetelek")),
                         CaseName());

// The amount an entry or a sale charges reaches the "Főmenü" tab's customer display through
// each window's own host.
class CustomerDisplay : public kelvoratest::PreparedFrontDesk {};

// Sends three amounts through three windows' hosts to the one display. The upper value must show
// the latest amount and the lower one the sum since the display was cleared.
TEST_F(CustomerDisplay, ShowsWhatEachWindowCharges) {
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    // Starts the sum from nothing; an amount left on the display would otherwise be added to the
    // total checked at the end.
    fomenu->onClearDisplayClicked();
    window<TBerletesbelepes>(QStringLiteral("Berletesbelepes"))
        ->host()
        .showOnCustomerDisplay(db::Decimal::fromInt(1200));
    // Checked after each amount and not only at the end, so a window whose host is not connected
    // is found by its own line: the previous amount would still be showing.
    EXPECT_EQ(widget<QLabel>(kFomenuUpperValue, fomenu)->text(), "1200");
    window<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes"))
        ->host()
        .showOnCustomerDisplay(db::Decimal::fromInt(800));
    EXPECT_EQ(widget<QLabel>(kFomenuUpperValue, fomenu)->text(), "800");
    window<TBerleteladas>(QStringLiteral("Berleteladas"))->host().showOnCustomerDisplay(db::Decimal::fromInt(15000));
    EXPECT_EQ(widget<QLabel>(kFomenuUpperValue, fomenu)->text(), "15000");
    // 1200 + 800 + 15000 = 17000: the sum proves that each of the three amounts arrived exactly
    // once.
    EXPECT_EQ(widget<QLabel>(kFomenuLowerValue, fomenu)->text(), "17000");
}

// After a sale the receptionist scans the next card at once: the pass sale hands the focus
// back to the "Főmenü" tab's code field through the main window.
class AfterPassSale : public kelvoratest::PreparedFrontDesk {};

// Puts the focus somewhere else first, then has the pass sale's host hand it back, and waits for
// the code field to receive it.
TEST_F(AfterPassSale, TheFomenuCodeFieldTakesTheFocus) {
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    // In Qt a widget has the keyboard focus only while its window is the active one, so without
    // this hasFocus() could stay false however well the role works.
    form->activateWindow();
    // The field may hold the focus from the start; it is taken away and given to the form, so that
    // the final check cannot pass without the role.
    fomenu->codeField()->clearFocus();
    form->setFocus();
    // An assertion, not an expectation: with the focus still in the field the rest would prove
    // nothing.
    ASSERT_FALSE(fomenu->codeField()->hasFocus());
    window<TBerleteladas>(QStringLiteral("Berleteladas"))->host().focusMainCodeField();
    // Focus can arrive through the event loop, so events are processed until the field has it, for
    // at most 1000 ms; the wait ends as soon as the condition holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fomenu->codeField()->hasFocus(); }, 1000));
}

}  // namespace

// Leaving the goods receipt with "Kilépés" unticks the vouchers list's supplier filter.
class GoodsReceiptLeft : public kelvoratest::PreparedFrontDesk {};

// Two windows take part: the tick is set in the vouchers list and the button is clicked in the
// goods receipt, so the test covers the link between them.
TEST_F(GoodsReceiptLeft, UnticksTheVouchersSupplierFilter) {
    auto* supplierBox =
        widget<QCheckBox>(QStringLiteral("CheckBox4"), window<TKajabevjegyek>(QStringLiteral("Kajabevjegyek")));
    // Ticked first, since a box that was never ticked would pass the last check without anything
    // having happened.
    supplierBox->setChecked(true);
    // The inherited clickHidden() can be called unqualified here, because this fixture declares
    // none of its own. The receipt is not opened beforehand; its "Kilépés" handler runs on the
    // window as the program created it.
    clickHidden(QStringLiteral("BitBtn2"), program->windows().find(QStringLiteral("Kajabevetelezes")));
    EXPECT_FALSE(supplierBox->isChecked());
}
