/*
 * Registers the factories of the desk's member, entry and sale windows under their designer names
 * and links those windows to one another. The two declare functions only store lambdas, so a
 * factory can name a window that is added further down, as long as both are declared before it
 * runs. Inside a factory, `get` fetches the windows that the new one works with.
 * ConnectMemberEditor adds hooks that run on a window's creation and supply what needs the placed
 * main tab or the member editor. The lambdas hold references to the registry, the data module and
 * the tab, which therefore must live as long as the lambdas can be called.
 */
#include "frontdesk/app/MemberWiring.h"

#include "core/AmountDisplay.h"
#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "core/MemberLists.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Elojegyzesesbelepes.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/Hitelfelvetel.h"
#include "frontdesk/members/Hitelosszeg.h"
#include "frontdesk/members/Kulcs.h"
#include "frontdesk/members/MemberCreditWindows.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagokcsopbelepes.h"
#include "frontdesk/members/Tagokcsopfelvetel.h"
#include "frontdesk/members/Tagokcsopmodosit.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel2.h"
#include "frontdesk/members/Tagokegyebeanfelvetel.h"
#include "frontdesk/members/Tagokkeres.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/members/Tagokpaciens.h"
#include "frontdesk/members/Tagokpaciensfelvetel.h"
#include "frontdesk/members/Tagsagikartya.h"
#include "frontdesk/members/Tagsagiraosszeg.h"
#include "frontdesk/members/Tesi.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/passes/Diakothosszabbit.h"
#include "frontdesk/settings/Logok.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The amount a sale or an entry charged goes to the "Főmenü" tab's customer display (the unit
// price shows it, the running total grows by it), once the tab is placed.
std::function<void(const db::Decimal&)> CustomerDisplay(const ui::WindowRegistry& windows) {
    // The display is looked up at each amount, not when the function is made, so a window may
    // receive this function before the tab is placed. While the lookup gives null, the amount is
    // dropped and not kept for later.
    return [&windows](const db::Decimal& amount) {
        if (AmountDisplay* display = FindAmountDisplay(windows)) display->AddSoldAmount(amount, true);
    };
}

// The member editor's camera: the photo window, then whether it kept a picture.
class EditorPhotoWindow final : public QObject, public MemberPhotoDialog {
public:
    // The editor is passed in as QObject parent, so this object is deleted with it; the photo
    // window is only referenced and must outlive it.
    EditorPhotoWindow(db::DataModule& dm, TFoto& photo, QObject* owner) : QObject(owner), dm_(dm), photo_(photo) {}
    bool takeMemberPhoto() override {
        // The row the members list stands on at the moment of the call decides whose picture is
        // taken.
        db::Dataset& members = MemberLists(dm_).members();
        // The open test comes first, so a closed list is never asked for its row. Standing on a
        // row whose AZON is 42 prepares the window for 42; a closed list or a current index of -1
        // prepares it for 0.
        photo_.PrepareForMember(
            members.isOpen() && members.currentIndex() >= 0 ? members.field(QStringLiteral("AZON")).toInt() : 0);
        // The dialog is modal: preparation has to come before it, and whether a picture was kept
        // can only be asked after it returns.
        photo_.exec();
        return photo_.PhotoTaken();
    }

private:
    db::DataModule& dm_;
    TFoto& photo_;
};

}  // namespace

// The road of a code read at the desk: who it is, the entry it makes, the sale it needs.
void DeclareCheckInWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // DeskSession is called inside the factory, here and below, so the session is looked up when
    // the window is made and not when it is declared. The name and type given here must match
    // those of the `get` calls, since the compiler can't check the string.
    windows.add(QStringLiteral("Foto"), [&] { return new TFoto(dm, SessionDeskKeys(DeskSession(windows))); });
    windows.add(QStringLiteral("Tagfelvetel"), [&] {
        auto* newMember = new TTagfelvetel(dm, SessionDeskKeys(DeskSession(windows)));
        newMember->setWorkstationWriter(SessionWorkstationWriter(dm, DeskSession(windows)));
        // Asking for the photo window here means that it is fetched along with the new member
        // window, before the first picture is wanted.
        newMember->setPhotoWindow(windows.get<TFoto>(QStringLiteral("Foto")));
        return newMember;
    });
    windows.add(QStringLiteral("Berletesbelepes"), [&] {
        // The host is built first and its hooks are set while this factory still owns it; the
        // window then takes it over.
        auto host = std::make_unique<FrontDeskCheckInHost>(windows, dm, DeskSession(windows));
        host->customerDisplayHook = CustomerDisplay(windows);
        // The code that matched nobody, as it was routed here.
        host->newMemberHook = [&windows](const QString& code) {
            // The new member window is fetched only when an unknown code arrives, and its answer
            // goes back to the host unchanged.
            return windows.get<TTagfelvetel>(QStringLiteral("Tagfelvetel"))->NewMemberForCode(code);
        };
        // A new member of an unknown code goes on to the pass sale through the main window's
        // "+" (F2), with its rights test, whichever tab's code field read the code.
        host->passSaleHook = [&windows] { windows.get<MainWindow>(QStringLiteral("Form1"))->sellPass(); };
        // From here the window owns the host, so `host` must not be used after the move.
        return new TBerletesbelepes(dm, std::move(host));
    });
    windows.add(QStringLiteral("Egyebfizmod"), [&] { return new TEgyebfizmod(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Napijegyesbelepes"), [&] {
        auto host = std::make_unique<FrontDeskCheckInHost>(windows, dm, DeskSession(windows));
        host->customerDisplayHook = CustomerDisplay(windows);
        auto* dayTicket = new TNapijegyesbelepes(dm, std::move(host));
        // The adapter gets the registry and a name instead of the window itself, so making the day
        // ticket window doesn't fetch the payment window. The card balance below is handed over in
        // the same way.
        dayTicket->setSplitPayment(
            new SplitPaymentOnFirstUse<TEgyebfizmod>(windows, QStringLiteral("Egyebfizmod"), dayTicket));
        dayTicket->setCardBalanceDialog(
            new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), dayTicket));
        return dayTicket;
    });
    windows.add(QStringLiteral("Tagsagiraosszeg"), [&] { return new TTagsagiraosszeg(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Hitelfelvetel"), [&] { return new THitelfelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Hitelosszeg"), [&] { return new THitelosszeg(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Diakothosszabbit"), [&] { return new TDiakothosszabbit(dm); });
    windows.add(QStringLiteral("Elojegyzesesbelepes"), [&] {
        // Both entry windows are dereferenced at once, so they have to be declared and of these
        // types by the time this factory runs.
        return new TElojegyzesesbelepes(dm, *windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes")),
                                        *windows.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes")),
                                        CodeFieldRegistry::shared());
    });
    windows.add(QStringLiteral("Berleteladas"), [&] {
        auto host = std::make_unique<FrontDeskPassSaleHost>(windows, dm, DeskSession(windows));
        host->customerDisplayHook = CustomerDisplay(windows);
        // Both dialogs must be set before the host is moved into the sale window. Unlike the day
        // ticket window, this one fetches its dialogs and the payment window as soon as it is
        // made.
        host->setCardBalanceDialog(windows.get<TTagsagiraosszeg>(QStringLiteral("Tagsagiraosszeg")));
        host->setStudentCardDialog(windows.get<TDiakothosszabbit>(QStringLiteral("Diakothosszabbit")));
        return new TBerleteladas(dm, std::move(host), windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
    });
}

void DeclareMemberWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Tagokkeres"), [&] { return new TTagokkeres(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Tagokegyebeanfelvetel"),
                [&] { return new TTagokegyebeanfelvetel(dm, windows, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Tagokmodosit"), [&] {
        // The editor leaves this factory without its dialogs; the hook in ConnectMemberEditor
        // hands them over, because some of them come from the main tab.
        auto* editor = new TTagokmodosit(dm, windows, CodeFieldRegistry::shared());
        editor->setWorkstationWriter(SessionWorkstationWriter(dm, DeskSession(windows)));
        return editor;
    });
    windows.add(QStringLiteral("Tagsagikartya"), [&] { return new TTagsagikartya(dm, windows); });
    // Member groups: the editor with its two add dialogs, the member editor's group dialog
    // and the pool board's group entry.
    windows.add(QStringLiteral("Tagokcsopfelvetel"), [&] { return new TTagokcsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokcsoptagsagfelvetel2"),
                [&] { return new TTagokcsoptagsagfelvetel2(dm, windows, CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Tagokcsopmodosit"), [&] {
        auto* editor = new TTagokcsopmodosit(dm, windows);
        // Both add dialogs are fetched with the editor, so neither of their factories may ask for
        // Tagokcsopmodosit in turn, or creation would run in a circle.
        editor->setDialogs(windows.get<TTagokcsopfelvetel>(QStringLiteral("Tagokcsopfelvetel")),
                           windows.get<TTagokcsoptagsagfelvetel2>(QStringLiteral("Tagokcsoptagsagfelvetel2")));
        return editor;
    });
    windows.add(QStringLiteral("Tagokcsoptagsagfelvetel"), [&] { return new TTagokcsoptagsagfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokcsopbelepes"), [&] { return new TTagokcsopbelepes(dm); });
    windows.add(QStringLiteral("Kulcs"), [&] { return new TKulcs(dm.connection()); });
    windows.add(QStringLiteral("Belepesek"), [&] { return new TBelepesek(dm); });
    windows.add(QStringLiteral("Tagokpaciensfelvetel"), [&] { return new TTagokpaciensfelvetel(dm, windows); });
    windows.add(QStringLiteral("Tagokpaciens"), [&] {
        return new TTagokpaciens(dm, windows, CodeFieldRegistry::shared(),
                                 *windows.get<TTagokpaciensfelvetel>(QStringLiteral("Tagokpaciensfelvetel")));
    });
    windows.add(QStringLiteral("Tesi"), [&] { return new TTesi(dm, windows, CodeFieldRegistry::shared()); });
}

// The member editor with the dialogs it opens; the main window's "Tagok" opens it.
void ConnectMemberEditor(ui::WindowRegistry& windows, db::DataModule& dm, TFomenuTab& fomenu) {
    // A new member's card is the editor's card print.
    windows.whenCreated<TTagfelvetel>(QStringLiteral("Tagfelvetel"), [&windows](TTagfelvetel* newMember) {
        // A name is passed instead of the editor, because fetching the editor here would also run
        // the hook below with its seven window lookups.
        newMember->setCardPrint(
            new MemberCardPrintOnFirstUse<TTagokmodosit>(windows, QStringLiteral("Tagokmodosit"), newMember));
    });
    windows.whenCreated<TTagokmodosit>(QStringLiteral("Tagokmodosit"), [&windows, &dm, &fomenu](TTagokmodosit* editor) {
        MemberEditorDialogs dialogs;
        // The adapter wraps the same registered photo window that the new member window uses, and
        // the editor becomes its parent.
        dialogs.photo = new EditorPhotoWindow(dm, *windows.get<TFoto>(QStringLiteral("Foto")), editor);
        // This one comes from the main tab and not from the registry, so the tab has to exist
        // before the editor is created.
        dialogs.newMember = &fomenu.newMemberWizard();
        dialogs.extraCode = windows.get<TTagokegyebeanfelvetel>(QStringLiteral("Tagokegyebeanfelvetel"));
        dialogs.search = windows.get<TKeres>(QStringLiteral("Keres"));
        dialogs.groups = windows.get<TTagokcsoptagsagfelvetel>(QStringLiteral("Tagokcsoptagsagfelvetel"));
        dialogs.balance = windows.get<TTagsagiraosszeg>(QStringLiteral("Tagsagiraosszeg"));
        // Credit from the member editor; the main tab's credit list follows it.
        dialogs.credit = new MemberCreditWindows(*windows.get<THitelfelvetel>(QStringLiteral("Hitelfelvetel")),
                                                 *windows.get<THitelosszeg>(QStringLiteral("Hitelosszeg")),
                                                 [&fomenu] { fomenu.onCreditListClicked(); });
        // The tab is asked for its pass list at each reload, so no pointer to the list is kept
        // here.
        dialogs.passListReloaded = [&fomenu] { fomenu.passList()->AutoSizeColumns(); };
        // The set is handed over in one move, so a new dialog has to be filled in above this line.
        editor->setDialogs(std::move(dialogs));
    });
    windows.whenCreated<TLogok>(QStringLiteral("Logok"), [&windows](TLogok* logos) {
        // The card window is fetched when the logo window is created, so Tagsagikartya must be
        // declared by then.
        logos->setMembershipCardLogo(windows.get<TTagsagikartya>(QStringLiteral("Tagsagikartya")));
    });
}

}  // namespace kelvora
