/*
 * Assembles the front desk program: it registers window factories, creates the loading window and
 * the main window behind a splash, then connects tabs, buttons and dialogs. Control runs from
 * start or create through createStartWindows, which builds the data module before any factory
 * captures it, to connectWindows. The parts meet in one window registry, and many are given
 * on-first-use roles or callables instead of windows, so dialogs are not built at start. Once the
 * start windows exist, a creation hook applies the logged-in operator's rights to windows as they
 * are made.
 */
#include "frontdesk/app/KelvoraProgram.h"

#include "core/About.h"
#include "core/Backup.h"
#include "core/Backupuzenet.h"
#include "core/CardReader.h"
#include "core/CodeFieldRegistry.h"
#include "core/Egysegvaltas.h"
#include "core/FrontDeskTabs.h"
#include "core/Keres.h"
#include "core/Kijelentkezes.h"
#include "core/Kilepes.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/EarlyAttach.h"
#include "frontdesk/app/BoardWiring.h"
#include "frontdesk/app/CatalogueWiring.h"
#include "frontdesk/app/CourseWiring.h"
#include "frontdesk/app/FacilityWindows.h"
#include "frontdesk/app/GoodsReceiptWiring.h"
#include "frontdesk/app/InstructorWindows.h"
#include "frontdesk/app/InvoiceWiring.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/app/MemberWiring.h"
#include "frontdesk/app/PassWiring.h"
#include "frontdesk/app/PreorderWiring.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/app/SettingsTabWiring.h"
#include "frontdesk/app/SettingsWindows.h"
#include "frontdesk/app/TillWiring.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"
#include "frontdesk/cashdesk/Egysegcsopmodosit.h"
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"
#include "frontdesk/cashdesk/Egysegfelvetel.h"
#include "frontdesk/cashdesk/Egysegmodosit.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/cashdesk/Kasszarendjegy.h"
#include "frontdesk/cashdesk/PenzugyCashDialogs.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/cashdesk/TillCashWindows.h"
#include "frontdesk/courses/Oktatokbekifizetese.h"
#include "frontdesk/courses/Orarendvalt.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/facilities/RoomTimetableWindow.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/PenzugyTab.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Elojegyzesesbelepes.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/Hitelfelvetel.h"
#include "frontdesk/members/Hitelosszeg.h"
#include "frontdesk/members/Kapumodosit.h"
#include "frontdesk/members/Kulcs.h"
#include "frontdesk/members/MemberCreditWindows.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagkijelentkezes.h"
#include "frontdesk/members/Tagokcsopbelepes.h"
#include "frontdesk/members/Tagokcsopmodosit.h"
#include "frontdesk/members/Tagokkeres.h"
#include "frontdesk/members/Tagokpaciens.h"
#include "frontdesk/members/Tagsagiraosszeg.h"
#include "frontdesk/members/Tesi.h"
#include "frontdesk/passes/Berletcsopmodosit.h"
#include "frontdesk/passes/Berletekmodosit.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/passes/Berletepulet.h"
#include "frontdesk/passes/Dijszabas.h"
#include "frontdesk/passes/Kuponok.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/products/Kajaasztal.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajaraktarkeszlet.h"
#include "frontdesk/products/Kajaturmix.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Emailcimekfelvetel.h"
#include "frontdesk/settings/Rendszer.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DateFieldWidth.h"
#include "shared/Rights.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <memory>
#include <optional>

namespace kelvora {
namespace {

// The point-of-sale screen's till buttons; their windows are made at the first press.
class TillButtonsOnFirstUse final : public PointOfSaleCashDesk {
public:
    // Keeps only the reference, which must outlive this object; no window is looked up until a
    // button is pressed.
    explicit TillButtonsOnFirstUse(const ui::WindowRegistry& windows) : windows_(windows) {}
    void showTill() override { buttons().showTill(); }
    void openMainTillCash(const QString& sign) override { buttons().openMainTillCash(sign); }
    void showClosingSummary() override { buttons().showClosingSummary(); }

private:
    // The first call fetches the three till windows, creating those that do not exist yet, and
    // keeps the object built on them. Later calls return the same object, so the windows are
    // looked up once whichever button comes first.
    PointOfSaleCashDesk& buttons() {
        if (!buttons_)
            buttons_ = std::make_unique<PointOfSaleTillButtons>(
                *windows_.get<TKassza>(QStringLiteral("Kassza")),
                *windows_.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek")),
                *windows_.get<TKasszarendjegy>(QStringLiteral("Kasszarendjegy")));
        return *buttons_;
    }

    const ui::WindowRegistry& windows_;
    std::unique_ptr<PointOfSaleTillButtons> buttons_;
};

}  // namespace

// Only factories are stored here; no window is built. A factory may therefore ask for a window
// that is declared further down, as long as this whole function has run before the first window is
// created. The lambdas refer to the registry and the data module, so both must outlive the last
// creation. The names are the keys used by every later lookup, so renaming one means changing its
// get, whenCreated and isCreated calls too.
void DeclareWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("AboutBox2"), [&] { return new TAboutBox2(dm); });
    windows.add(QStringLiteral("Form1"), [&] { return new MainWindow(dm, windows); });
    ProvideMainWindowRoles(windows, QStringLiteral("Form1"));
    DeclareCheckInWindows(windows, dm);
    DeclarePassChangeWindows(windows, dm);
    windows.add(QStringLiteral("Tagkijelentkezes"), [] { return new TTagkijelentkezes; });
    // The exit dialog takes the main window by reference, so creating it would create Form1 as
    // well if that did not exist yet.
    windows.add(QStringLiteral("Kilepes"),
                [&] { return new TKilepes(dm, *windows.get<MainWindow>(QStringLiteral("Form1"))); });
    windows.add(QStringLiteral("Kijelentkezes"), [&] { return new TKijelentkezes(dm, windows, DeskSession(windows)); });
    windows.add(QStringLiteral("Egysegvaltas"), [&] { return new TEgysegvaltas(dm, windows); });
    DeclareTillWindows(windows, dm);
    windows.add(QStringLiteral("Backup"), [&] { return new TBackup(dm, DeskSession(windows)); });
    // The backup question is built on the backup window, which is created along with it.
    windows.add(QStringLiteral("Backupuzenet"),
                [&] { return new TBackupuzenet(*windows.get<TBackup>(QStringLiteral("Backup"))); });
    DeclareSettingsWindows(windows, dm);
    windows.add(QStringLiteral("Keres"), [&] { return new TKeres(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Orarendvalt"), [&] { return new TOrarendvalt(dm); });
    DeclareCourseWindows(windows, dm);
    DeclareMemberWindows(windows, dm);
    DeclareInvoiceWindows(windows, dm);
    DeclareCatalogueWindows(windows, dm);
    DeclareInstructorWindows(windows, dm);
    DeclareFacilityWindows(windows, dm);
    DeclareStockWindows(windows, dm);
    DeclareGoodsReceiptWindows(windows, dm);
    DeclareProductSaleWindow(windows, dm);
    DeclareUnitWindows(windows, dm);
    DeclarePricingWindows(windows, dm);
    DeclarePointOfSaleWindows(windows, dm);
    DeclarePreorderWindows(windows, dm);
}

// Fetching is what creates a window, so one call brings all thirteen into being. Calling it early
// would undo the saving of creating windows on first use; it belongs where the settings tab really
// needs them.
SettingsTabWindows SettingsTabRoles(const ui::WindowRegistry& windows) {
    SettingsTabWindows roles;
    roles.stock = windows.get<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
    roles.units = windows.get<TEgysegmodosit>(QStringLiteral("Egysegmodosit"));
    roles.closingSummary = windows.get<TKasszarendjegy>(QStringLiteral("Kasszarendjegy"));
    roles.coupons = windows.get<TKuponok>(QStringLiteral("Kuponok"));
    roles.discountRules = windows.get<TDijszabas>(QStringLiteral("Dijszabas"));
    roles.passTypes = windows.get<TBerletekmodosit>(QStringLiteral("Berletekmodosit"));
    roles.memberGroups = windows.get<TTagokcsopmodosit>(QStringLiteral("Tagokcsopmodosit"));
    roles.passGroups = windows.get<TBerletcsopmodosit>(QStringLiteral("Berletcsopmodosit"));
    roles.passTypeBuildings = windows.get<TBerletepulet>(QStringLiteral("Berletepulet"));
    roles.gatePassTypes = windows.get<TKapumodosit>(QStringLiteral("Kapumodosit"));
    roles.warehouses = windows.get<TKajaraktarkeszlet>(QStringLiteral("Kajaraktarkeszlet"));
    roles.aerobicRooms = windows.get<TAerobictermek>(QStringLiteral("Aerobictermek"));
    roles.pools = windows.get<TMedencek>(QStringLiteral("Medencek"));
    return roles;
}

// Connects everything around the main window, once the start windows exist. The order matters: the
// main window comes first because the roles are given it, the "Főmenü" tab before whatever sets
// its buttons, the settings tab before the goods receipt and the unit switch, and the code
// handling before the courses and the boards that use its router. Work for windows not yet made is
// left in whenCreated callbacks, so those dialogs stay uncreated here.
void ConnectWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // Only the main window and what its first screen shows are created here; every other
    // window is created on its first use, through the role that stands for it.
    MainWindow* form = windows.get<MainWindow>(QStringLiteral("Form1"));
    // One card balance role serves both the "Kártya" buttons and the finance tab's cash dialogs
    // further down.
    auto* cardBalance = new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), form);
    form->setBackupQuestion(new BackupQuestionOnFirstUse<TBackupuzenet>(windows, QStringLiteral("Backupuzenet"), form));
    auto* passSale = new PassSaleOnFirstUse<TBerleteladas>(windows, QStringLiteral("Berleteladas"), form);
    auto* newMember = new NewMemberWizardOnFirstUse<TTagfelvetel>(windows, QStringLiteral("Tagfelvetel"), form);
    // These callbacks chain. Creating Rendszer fetches Emailcimek, whose own callback then fetches
    // Emailcimekfelvetel, so a window has its dialogs before anyone uses it.
    windows.whenCreated<TEmailcimek>(QStringLiteral("Emailcimek"), [&windows](TEmailcimek* addresses) {
        addresses->setAddDialog(windows.get<TEmailcimekfelvetel>(QStringLiteral("Emailcimekfelvetel")));
    });
    windows.whenCreated<TRendszer>(QStringLiteral("Rendszer"), [&windows](TRendszer* system) {
        system->setAddressList(windows.get<TEmailcimek>(QStringLiteral("Emailcimek")));
    });
    windows.whenCreated<TEgysegmodosit>(QStringLiteral("Egysegmodosit"), [&windows](TEgysegmodosit* units) {
        units->setAddDialog(windows.get<TEgysegfelvetel>(QStringLiteral("Egysegfelvetel")));
    });
    windows.whenCreated<TEgysegcsopmodosit>(
        QStringLiteral("Egysegcsopmodosit"), [&windows](TEgysegcsopmodosit* groups) {
            groups->setDialogs(windows.get<TEgysegcsopfelvetel>(QStringLiteral("Egysegcsopfelvetel")),
                               windows.get<TEgysegcsoptagsagfelvetel>(QStringLiteral("Egysegcsoptagsagfelvetel")));
        });
    // The loading window needs the main window, the session and the camera before it starts to
    // load, so these calls have to be made in the wait after it is shown.
    auto* loader = windows.get<TAboutBox2>(QStringLiteral("AboutBox2"));
    loader->setMainWindow(*form);
    loader->setSession(DeskSession(windows));
    // The camera switch is set at start; the photo window gets it when it is created.
    auto* camera = new CameraOnFirstUse<TFoto>(windows, QStringLiteral("Foto"), form);
    windows.whenCreated<TFoto>(QStringLiteral("Foto"),
                               [camera](TFoto* photo) { photo->SetCameraEnabled(camera->IsCameraEnabled()); });
    loader->setCamera(*camera);
    // Both dialogs are passed as callables, so they are fetched when the main window asks for them
    // and not during start.
    form->setExitDialog([&windows] { return windows.get<TKilepes>(QStringLiteral("Kilepes")); });
    form->setLogInDialog([&windows] { return windows.get<TKijelentkezes>(QStringLiteral("Kijelentkezes")); });
    auto* fomenu = new TFomenuTab(dm, form->session());
    fomenu->setPassSale(*passSale);
    fomenu->setNewMemberWizard(*newMember);
    form->setTabContent(TabFomenu, fomenu);
    form->setMainTab(*fomenu);
    fomenu->setButtonAction(QStringLiteral("BitBtn4"), [&windows] {
        windows.get<TSzamlatelkeszit>(QStringLiteral("Szamlatelkeszit"))->startInvoice();
    });
    ConnectTill(windows, dm, *form, *fomenu);
    windows.whenCreated<TBelepesek>(QStringLiteral("Belepesek"), [&windows](TBelepesek* entries) {
        entries->setKeyLog(windows.get<TKulcs>(QStringLiteral("Kulcs")));
    });
    fomenu->setButtonAction(QStringLiteral("BitBtn112"),
                            [&windows] { windows.get<TKajaturmix>(QStringLiteral("Kajaturmix"))->showMixComposer(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn24"),
                            [&windows] { windows.get<TBelepesek>(QStringLiteral("Belepesek"))->showEntries(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn144"),
                            [&windows] { windows.get<TTagokpaciens>(QStringLiteral("Tagokpaciens"))->showPatient(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn9"),
                            [&windows] { windows.get<TTesi>(QStringLiteral("Tesi"))->showCertificates(); });
    // The credit list's "+" and "-": buying on credit and settling, then the list again.
    auto credit = [&windows, fomenu] {
        return MemberCreditWindows(*windows.get<THitelfelvetel>(QStringLiteral("Hitelfelvetel")),
                                   *windows.get<THitelosszeg>(QStringLiteral("Hitelosszeg")),
                                   [fomenu] { fomenu->onCreditListClicked(); });
    };
    fomenu->setButtonAction(QStringLiteral("BitBtn79"), [credit] { credit().showCreditPurchase(); });
    fomenu->setButtonAction(QStringLiteral("BitBtn109"), [credit] { credit().showOpenCredit(); });
    // "Kártya +" and "Kártya -": the member card of the current member.
    for (const auto& [button, sign] : {std::pair{"BitBtn159", "+"}, std::pair{"BitBtn160", "-"}})
        fomenu->setButtonAction(QString::fromLatin1(button), [cardBalance, s = QString::fromLatin1(sign)] {
            cardBalance->SetDirection(s);
            cardBalance->showCardBalance();
        });
    // The settings tab is returned because the next two steps need it: the goods receipt reads its
    // buttons for rights, and the unit switch works through it.
    TBeallitasokTab* settings = ConnectSettingsTab(windows, dm, *form, *fomenu);
    ConnectGoodsReceipt(windows, dm, *fomenu, *settings);
    auto* unitSwitch = new SettingsTabUnitSwitch(*settings);
    auto* courses = new TTanfolyamokTab(dm, DeskSession(windows));
    form->setTabContent(TabTanfolyamok, courses);
    auto* trainerBoxes = new EntryDialogsTrainerBoxes(windows, form);
    fomenu->setTrainerBoxes([trainerBoxes] { trainerBoxes->SetTrainerAllowed(true); });
    // The single product sale: "+" and "P" of today's products, and the scanned product codes.
    auto* productSale = new ProductSaleOnFirstUse<TKajaeladas>(windows, QStringLiteral("Kajaeladas"), form);
    fomenu->setProductSale(*productSale);
    fomenu->setProductLineReceipt(*productSale);
    windows.whenCreated<TKajaeladas>(QStringLiteral("Kajaeladas"), [fomenu](TKajaeladas* sale) {
        // The cast is not checked at run time, so the host of TKajaeladas must really be a
        // FrontDeskProductSaleHost. If the window is ever given another host, this line has to
        // change with it.
        auto& saleHost = static_cast<FrontDeskProductSaleHost&>(sale->host());
        saleHost.productListHook = [fomenu] { fomenu->productList()->AutoSizeColumns(); };
        saleHost.focusCodeFieldHook = [fomenu] {
            // A code field that is disabled is left alone, so the focus stays where it was.
            if (fomenu->codeField()->isEnabled()) fomenu->codeField()->setFocus();
        };
    });
    // The windows that sell: once one closes, the main window's lists of today's sales show
    // what it sold, so the receptionist can delete it there.
    SalesLists* sales = fomenu;
    for (const char* seller :
         {"Kajaeladas2", "Kajaeladas2fizetes", "Kajarendeles", "Napijegyesbelepes", "Berleteladas"})
        windows.whenCreated(QString::fromLatin1(seller), [fomenu, sales](QWidget* window) {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                ui::on(dialog, &QDialog::finished, fomenu, [sales] { sales->salesChanged(); });
        });
    // The targets are filled in completely before the code handling is constructed with them.
    RoutingTargets targets;
    targets.productSale = &fomenu->productSaleButton();
    targets.passEntry = new PassEntryOnFirstUse<TBerletesbelepes>(windows, QStringLiteral("Berletesbelepes"), form);
    targets.dayTicket = new DayTicketOnFirstUse<TNapijegyesbelepes>(windows, QStringLiteral("Napijegyesbelepes"), form);
    auto* codes = new FomenuCodeHandling(
        dm, *form, *fomenu, targets,
        new CheckOutNoticeOnFirstUse<TTagkijelentkezes>(windows, QStringLiteral("Tagkijelentkezes"), form),
        CodeFieldRegistry::shared());
    form->setCodeFieldProcessor(codes);
    // The courses tab's code field joins the same code handling as the main one, which is why the
    // courses tab has to be made before this point.
    codes->addTabField(courses->codeField());
    ConnectCourseWindows(windows, dm, *courses, *codes, *fomenu, *trainerBoxes, *unitSwitch);
    auto* search = new MemberSearchOnFirstUse<TTagokkeres>(windows, QStringLiteral("Tagokkeres"), form);
    BoardRoles roles;
    // It needs the router of the code handling, so it comes after it. The pass entry window and
    // the guest entry are passed as callables and are fetched when a booking is let in, not here.
    auto* bookedEntry = new PassEntryForBooking(
        codes->router(), *codes,
        [&windows]() -> TBerletesbelepes& { return *windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes")); },
        form);
    windows.whenCreated<TElojegyzesesbelepes>(
        QStringLiteral("Elojegyzesesbelepes"),
        [codes](TElojegyzesesbelepes* guest) { guest->setRouting(codes->router(), *codes); });
    bookedEntry->setGuestEntry(
        [&windows] { return windows.get<TElojegyzesesbelepes>(QStringLiteral("Elojegyzesesbelepes")); });
    roles.bookedEntry = bookedEntry;
    roles.memberSearch = search;
    roles.unitSwitch = unitSwitch;
    roles.trainerBoxes = trainerBoxes;
    roles.slotChange = new SlotChangeOnFirstUse<TOrarendvalt>(windows, QStringLiteral("Orarendvalt"), form);
    roles.groupEntry =
        new MemberGroupEntryOnFirstUse<TTagokcsopbelepes>(windows, QStringLiteral("Tagokcsopbelepes"), form);
    PlaceBoards(dm, *form, *codes, roles);
    // The group entry lets members in on the pool board's day, while its code field takes codes.
    auto* pool = dynamic_cast<TTimetableBoard*>(form->tabContent(TabUszas));
    windows.whenCreated<TTagokcsopbelepes>(QStringLiteral("Tagokcsopbelepes"), [codes, pool](TTagokcsopbelepes* group) {
        // An empty result means there is no day to let members in on: either there is no pool
        // board, or its code field is disabled. Otherwise the board's day is read at the time of
        // the call, so a change of day on the board counts.
        group->setRouting(codes->router(), *codes, [pool]() -> std::optional<QDate> {
            if (!pool || !pool->CodeField()->isEnabled()) return std::nullopt;
            return pool->Day();
        });
    });
    // The "Főmenü" tab's "T": the member found goes into its code field.
    fomenu->setButtonAction(QStringLiteral("Button1"), [search, fomenu] {
        // The search runs to its end before the focus is set, and a disabled code field does not
        // get the focus.
        SearchMemberInto(*search, *fomenu->codeField());
        if (fomenu->codeField()->isEnabled()) fomenu->codeField()->setFocus();
    });
    ConnectMemberEditor(windows, dm, *fomenu);
    ConnectPricingWindows(windows, *fomenu);
    ConnectPassTypeEditor(windows, *fomenu);
    ConnectPassChangeWindows(windows, *fomenu);
    // The counter sale's screen ("Pult" of the main window and the settings tab), which its
    // table picker, payment and pre-order list report back to: whichever of a dialog and the
    // screen is made second tells the dialog of the screen.
    const auto screenMade = [&windows]() -> TKajaeladas2* {
        // Asking with isCreated first keeps this a plain question; get alone would create the sale
        // screen whenever one of its dialogs is made.
        return windows.isCreated(QStringLiteral("Kajaeladas2"))
                   ? windows.get<TKajaeladas2>(QStringLiteral("Kajaeladas2"))
                   : nullptr;
    };
    const auto tellTables = [](TKajaasztal* tables, TKajaeladas2* screen) { tables->setPointOfSale(screen); };
    const auto tellPayment = [](TKajaeladas2fizetes* payment, TKajaeladas2* screen) {
        payment->setPointOfSale(screen);
    };
    const auto tellOrders = [](TKajarendeles* orders, TKajaeladas2* screen) {
        orders->setPointOfSale(screen);
        orders->setReceiptPrinter(screen);
    };
    // If the table picker is made first, screenMade gives null and nothing happens; when the
    // screen follows, its own callback finds the picker and tells it. If the screen is made first,
    // it finds no picker, and this callback tells the picker later. Either way the link is made
    // once, and neither creates the other.
    windows.whenCreated<TKajaasztal>(QStringLiteral("Kajaasztal"), [screenMade, tellTables](TKajaasztal* tables) {
        if (TKajaeladas2* screen = screenMade()) tellTables(tables, screen);
    });
    windows.whenCreated<TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes"),
                                             [screenMade, tellPayment](TKajaeladas2fizetes* payment) {
                                                 if (TKajaeladas2* screen = screenMade()) tellPayment(payment, screen);
                                             });
    // The pre-order list gets the screen twice, as point of sale and as receipt printer, so both
    // have to be set in either order of creation.
    windows.whenCreated<TKajarendeles>(QStringLiteral("Kajarendeles"), [screenMade, tellOrders](TKajarendeles* orders) {
        if (TKajaeladas2* screen = screenMade()) tellOrders(orders, screen);
    });
    windows.whenCreated<TKajaeladas2>(
        QStringLiteral("Kajaeladas2"), [&windows, tellTables, tellPayment, tellOrders](TKajaeladas2* screen) {
            // Only dialogs that already exist are told here; those made later tell themselves
            // through the callbacks above.
            const auto made = [&windows](const char* name) { return windows.isCreated(QString::fromLatin1(name)); };
            if (made("Kajaasztal")) tellTables(windows.get<TKajaasztal>(QStringLiteral("Kajaasztal")), screen);
            if (made("Kajaeladas2fizetes"))
                tellPayment(windows.get<TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes")), screen);
            if (made("Kajarendeles")) tellOrders(windows.get<TKajarendeles>(QStringLiteral("Kajarendeles")), screen);
            // Unlike the dialogs above, the split-payment window is fetched unconditionally, so it
            // is created together with the screen. The till windows are not: the cash desk object
            // fetches them at the first press.
            screen->setSplitLines(*windows.get<TEgyebfizetes>(QStringLiteral("Egyebfizetes")));
            screen->setCashDesk(new TillButtonsOnFirstUse(windows));
        });
    // The finance tab gets lookups instead of windows for these two, so neither dialog is created
    // with the tab. Each call returns a reference into the registry, so it is never empty.
    auto cashInOut = [&windows]() -> TEgyebbekifizetesek& {
        return *windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek"));
    };
    auto staffPay = [&windows]() -> StaffPayDialog& {
        return *windows.get<TOktatokbekifizetese>(QStringLiteral("Oktatokbekifizetese"));
    };
    form->setTabContent(
        TabPenzugy,
        new TPenzugyTab(dm, form->session(), std::make_unique<PenzugyCashDialogs>(cashInOut, *cardBalance, staffPay)));
    // The card reader on the main window's port feeds the focused code field.
    new CardReader(form->cardReaderPort(), CodeFieldRegistry::shared(), form);
}

// Creating by name is enough here, as nothing is done with the windows yet. The remaining declared
// windows are left for later, apart from those the two factories need themselves.
void CreateStartWindows(ui::WindowRegistry& windows) {
    windows.find(QStringLiteral("AboutBox2"));
    windows.find(QStringLiteral("Form1"));
}

void ApplyRightsOnFirstUse(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The session is looked up now, once, and kept by reference, so this must run when the session
    // can already be reached and the session must outlive the hook.
    windows.setCreationHook([&dm, &session = DeskSession(windows)](QWidget* window) {
        // Before the log-in there is no operator; the main window applies the rights of
        // the one who logs in to every window created by then.
        if (!session.hasOperator()) return;
        // The rights registry is given a list holding just the new window, so creating a window
        // does not go through all the others again.
        const auto created = [window] { return QList<QWidget*>{window}; };
        ui::RightsRegistry(dm, created, session.operatorKey()).ApplyRights();
    });
}

// The check returned reads the operator at each call, so the same check stays right after another
// operator logs in. The form name is copied; the data module and the registry are held by
// reference and must outlive the check.
std::function<bool(const QString&)> DeskRightCheck(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   const QString& form) {
    return [&dm, &windows, form](const QString& component) {
        return ui::RightsRegistry(dm, windows, DeskSession(windows).operatorKey()).CheckComponentRight(form, component);
    };
}

KelvoraProgram::KelvoraProgram() = default;

// Members go in reverse: the windows before the data module they use, the data module
// before its connection.
KelvoraProgram::~KelvoraProgram() = default;

// Builds and connects the windows without showing the loading window and without connecting ahead
// to the database. Both steps do nothing if they have already run.
void KelvoraProgram::create() {
    createStartWindows(false);
    connectWindows();
}

// The order gives the operator something to see early. The splash covers the creation of the
// windows, the loading window follows, and the wiring uses the time before loading begins. The
// wiring must finish first, since it gives the loading window its main window, session and camera.
void KelvoraProgram::start() {
    createStartWindows(true);
    // The loading window loads 100 ms after it is shown; the wiring runs in that wait.
    loader().show();
    // repaint draws at once; an ordinary update would wait for the event loop, which does not get
    // control while the wiring runs.
    loader().repaint();
    connectWindows();
    // The main window's style and layout are worked out in that wait too, not after the loading.
    QWidget* mainWindow = windows_.find(QStringLiteral("Form1"));
    // ensurePolished applies the style and activate works out the layout now, so the first showing
    // has less left to do. A window without a layout skips the second step.
    mainWindow->ensurePolished();
    if (mainWindow->layout()) mainWindow->layout()->activate();
}

void KelvoraProgram::createStartWindows(bool connectAhead) {
    // dm_ doubles as the mark that this step is done, so calling start after create, or the other
    // way round, does not build a second data module.
    if (dm_) return;
    QCoreApplication::setApplicationName(QStringLiteral("Vellomar"));
    ui::DateFieldWidth::watchApplication();
    // The data module must exist before DeclareWindows, because the factories capture a reference
    // to it. It takes the connection, the catalogue and the program's own data rules.
    dm_ = std::make_unique<db::DataModule>(connection_, QStringLiteral("Kelvora"), db::Catalogue::load(), DataRules());
    DeclareWindows(windows_, *dm_);
    // The connection is made while the splash shows and the windows are created: the
    // loading window takes it over when it loads.
    std::optional<ConnectionAhead> ahead;
    // Only start asks for this. With create, ahead stays empty and the loading window is handed
    // nothing.
    if (connectAhead) ahead = ConnectAhead(*dm_);
    // The splash is an ordinary object, gone before the message loop starts (also when a
    // creation fails), so it never becomes the program's main window.
    TAboutBox splash;
    splash.show();
    splash.repaint();
    // The splash counts itself as the first item, hence the 1 added to each figure. With 60
    // windows declared, the total would be 61 and would begin at 1.
    splash.startCounting(1 + windows_.declaredCount());
    splash.created(1);
    // This hook refers to the local splash, so it must not outlast this function.
    // ApplyRightsOnFirstUse below sets the rights hook in its place once the start windows are
    // made.
    windows_.setCreationHook([this, &splash](QWidget*) { splash.created(1 + windows_.createdCount()); });
    CreateStartWindows(windows_);
    if (ahead) loader().takeConnectionAhead(std::move(*ahead));
    // Only a few of the declared windows are created at start, so the total is lowered to the
    // number really made. With 2 created, both figures become 3 and the count ends full.
    splash.startCounting(1 + windows_.createdCount());
    splash.created(1 + windows_.createdCount());
    // This comes after the start windows because the hook looks up the session. Those windows are
    // made without it; the main window applies the rights to them at log-in.
    ApplyRightsOnFirstUse(windows_, *dm_);
    ui::on(&loader(), &TAboutBox2::programEnded, this, &KelvoraProgram::ended);
}

void KelvoraProgram::connectWindows() {
    // The flag is set before the work begins, so a second call, even one made during the wiring,
    // returns at once and no button or callback is connected twice.
    if (connected_) return;
    connected_ = true;
    ConnectWindows(windows_, *dm_);
    // Counted with the same extra 1 as on the splash, after the wiring, so windows that the wiring
    // created are included.
    creations_ = 1 + windows_.createdCount();
}

// get also creates the window if it does not exist, so this may only be called once DeclareWindows
// has registered the name.
TAboutBox2& KelvoraProgram::loader() { return *windows_.get<TAboutBox2>(QStringLiteral("AboutBox2")); }

}  // namespace kelvora
