/*
 * Puts the windows for passes, coupons and discount rules into the window registry and connects
 * them to the main tab, the entries window and each other. The Declare functions give the registry
 * a factory under a name; the Connect functions attach dialogs through whenCreated callbacks,
 * button actions and role objects that fetch their window late. Windows are looked up by name, so
 * the type asked for must match the one declared under that name. Factories and callbacks keep
 * references to the registry, the data module and the tab, which therefore have to outlive them.
 */
#include "frontdesk/app/PassWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Session.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Kapumodosit.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/passes/Berletalkalomnovel.h"
#include "frontdesk/passes/Berletbeleptetfelvetel.h"
#include "frontdesk/passes/Berletcsopfelvetel.h"
#include "frontdesk/passes/Berletcsopmodosit.h"
#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"
#include "frontdesk/passes/Berletekmodosit.h"
#include "frontdesk/passes/Berletepulet.h"
#include "frontdesk/passes/Berletetervenyesit.h"
#include "frontdesk/passes/Berletethosszabbit.h"
#include "frontdesk/passes/Berletfelvetel.h"
#include "frontdesk/passes/Berlethezkaja.h"
#include "frontdesk/passes/Berletkulcs.h"
#include "frontdesk/passes/Berletnyomtatas.h"
#include "frontdesk/passes/Berletrerafizet.h"
#include "frontdesk/passes/Berletreszlet.h"
#include "frontdesk/passes/Berletszunetel.h"
#include "frontdesk/passes/Dijszabas.h"
#include "frontdesk/passes/Dijszabasfelvetel.h"
#include "frontdesk/passes/Fuggoberletfelvetel.h"
#include "frontdesk/passes/Kuponok.h"
#include "frontdesk/passes/Kuponokervenyesit.h"
#include "frontdesk/passes/Kuponokfelvetel.h"
#include "frontdesk/passes/Modositasok.h"
#include "frontdesk/passes/Torlesoka.h"
#include "shared/DBGrid.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The pass and day-ticket type editor with the dialogs of its lists.
void DeclarePassTypeWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // DeskSession is called inside the factory, so the session is asked for when the dialog is
    // made, not while windows are being declared. Capturing by reference works because windows and
    // dm are themselves references to longer-lived objects; a local variable captured this way
    // would be gone by the time the factory runs.
    windows.add(QStringLiteral("Berletcsoptagsagfelvetel"),
                [&] { return new TBerletcsoptagsagfelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Berlethezkaja"), [&] { return new TBerlethezkaja(dm, windows); });
    windows.add(QStringLiteral("Fuggoberletfelvetel"), [&] { return new TFuggoberletfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletrerafizet"), [&] { return new TBerletrerafizet(dm, windows); });
    windows.add(QStringLiteral("Berletbeleptetfelvetel"), [&] { return new TBerletbeleptetfelvetel(dm, windows); });
    windows.add(QStringLiteral("Berletfelvetel"), [&] { return new TBerletfelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Berletekmodosit"), [&] { return new TBerletekmodosit(dm, windows); });
    // The pass groups with their new-group dialog, the types' buildings and the gates' types.
    windows.add(QStringLiteral("Berletcsopfelvetel"), [&] { return new TBerletcsopfelvetel(dm, windows); });
    // Asking for the group window brings in both of its dialogs, since they are fetched inside the
    // factory. The membership dialog is fetched under the same name by the pass-type editor.
    windows.add(QStringLiteral("Berletcsopmodosit"), [&] {
        auto* groups = new TBerletcsopmodosit(dm);
        groups->setDialogs(windows.get<TBerletcsopfelvetel>(QStringLiteral("Berletcsopfelvetel")),
                           windows.get<TBerletcsoptagsagfelvetel>(QStringLiteral("Berletcsoptagsagfelvetel")));
        return groups;
    });
    windows.add(QStringLiteral("Berletepulet"), [&] { return new TBerletepulet(dm, windows); });
    windows.add(QStringLiteral("Kapumodosit"), [&] { return new TKapumodosit(dm, windows); });
}

// The entries window's "I" and "K" of a removed pass.
class RemovedPassCoupons final : public QObject, public RemovedPassWindows {
public:
    // The owner becomes the QObject parent, so the entries window deletes this object along with
    // itself. No window is fetched here; each show method looks its window up when it is called.
    RemovedPassCoupons(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    void showRemovedPassHistory(int removedPass) override {
        windows_.get<TModositasok>(QStringLiteral("Modositasok"))->showRemovedPass(removedPass);
    }
    void showRemovedPassCoupons(int removedPass) override {
        windows_.get<TKuponok>(QStringLiteral("Kuponok"))->showDeletedPassCoupons(removedPass);
    }

private:
    const ui::WindowRegistry& windows_;
};

}  // namespace

// The pass-type editor's dialogs; leaving it fits the "Főmenü" tab's pass list.
void ConnectPassTypeEditor(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    // The six dialogs are fetched in the callback, so connecting the editor does not by itself ask
    // for them.
    windows.whenCreated<TBerletekmodosit>(
        QStringLiteral("Berletekmodosit"), [&windows, &fomenu](TBerletekmodosit* editor) {
            PassTypeEditorDialogs dialogs;
            dialogs.newType = windows.get<TBerletfelvetel>(QStringLiteral("Berletfelvetel"));
            dialogs.membership = windows.get<TBerletcsoptagsagfelvetel>(QStringLiteral("Berletcsoptagsagfelvetel"));
            dialogs.product = windows.get<TBerlethezkaja>(QStringLiteral("Berlethezkaja"));
            dialogs.dependency = windows.get<TFuggoberletfelvetel>(QStringLiteral("Fuggoberletfelvetel"));
            dialogs.surcharge = windows.get<TBerletrerafizet>(QStringLiteral("Berletrerafizet"));
            dialogs.entryWindow = windows.get<TBerletbeleptetfelvetel>(QStringLiteral("Berletbeleptetfelvetel"));
            // This refits the columns of the tab's list, not of a list in the editor. The tab is
            // captured by reference and used whenever the editor calls back, so it must still
            // exist then.
            dialogs.passListReloaded = [&fomenu] { fomenu.passList()->AutoSizeColumns(); };
            editor->setDialogs(std::move(dialogs));
        });
}

// The change dialogs of the pass selected in the "Főmenü" tab's list.
void DeclarePassChangeWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // Every call builds a new host, so each dialog gets one of its own and receives it as a
    // unique_ptr. The factories below capture this lambda by copy because it is a local: a
    // reference to it would dangle once this function has returned.
    auto host = [&windows, &dm] {
        return std::make_unique<FrontDeskPassChangeHost>(windows, dm, DeskSession(windows));
    };
    windows.add(QStringLiteral("Berletethosszabbit"), [&windows, &dm, host] {
        auto* expiry = new TBerletethosszabbit(dm, host());
        // The split payment window is fetched directly, so it comes into being with this dialog at
        // the latest. Egyebfizmod must be in the registry before the dialog is first opened; the
        // same holds for Berletreszlet and Berletszunetel.
        expiry->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return expiry;
    });
    // The registry is not captured here because the copied host lambda already carries the
    // reference it needs.
    windows.add(QStringLiteral("Berletetervenyesit"), [&dm, host] { return new TBerletetervenyesit(dm, host()); });
    windows.add(QStringLiteral("Berletalkalomnovel"), [&dm, host] { return new TBerletalkalomnovel(dm, host()); });
    windows.add(QStringLiteral("Berletkulcs"), [&dm, host] { return new TBerletkulcs(dm, host()); });
    windows.add(QStringLiteral("Berletreszlet"), [&windows, &dm, host] {
        auto* instalments = new TBerletreszlet(dm, host());
        instalments->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return instalments;
    });
    windows.add(QStringLiteral("Torlesoka"), [&dm, host] { return new TTorlesoka(dm, host()); });
    // No host is passed: the caller says what to show, either a source number through the history
    // role or a removed pass through showRemovedPass.
    windows.add(QStringLiteral("Modositasok"), [&dm] { return new TModositasok(dm); });
    windows.add(QStringLiteral("Berletnyomtatas"), [&windows, &dm] {
        auto* reprint = new TBerletnyomtatas(dm, DeskSession(windows));
        // The right check is built with the same name the window is registered under. They are
        // separate literals, so a rename has to consider both.
        reprint->setRightCheck(DeskRightCheck(dm, windows, QStringLiteral("Berletnyomtatas")));
        return reprint;
    });
    windows.add(QStringLiteral("Berletszunetel"), [&windows, &dm, host] {
        auto* suspension = new TBerletszunetel(dm, DeskSession(windows), host());
        suspension->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return suspension;
    });
}

// Building the roles makes no window, because each one stores only the registry and a name. When
// the tab calls roles.expiry, for example, the role asks the registry for Berletethosszabbit,
// whose factory then makes the dialog with its host and split payment. The tab is the parent of
// all nine roles and deletes them with itself.
void ConnectPassChangeWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    PassWindows roles;
    roles.expiry =
        new SoldPassChangeOnFirstUse<TBerletethosszabbit>(windows, QStringLiteral("Berletethosszabbit"), &fomenu);
    roles.validity =
        new SoldPassChangeOnFirstUse<TBerletetervenyesit>(windows, QStringLiteral("Berletetervenyesit"), &fomenu);
    roles.occasions =
        new SoldPassChangeOnFirstUse<TBerletalkalomnovel>(windows, QStringLiteral("Berletalkalomnovel"), &fomenu);
    roles.lockerKey = new SoldPassChangeOnFirstUse<TBerletkulcs>(windows, QStringLiteral("Berletkulcs"), &fomenu);
    roles.instalments = new SoldPassChangeOnFirstUse<TBerletreszlet>(windows, QStringLiteral("Berletreszlet"), &fomenu);
    roles.suspension =
        new SoldPassChangeOnFirstUse<TBerletszunetel>(windows, QStringLiteral("Berletszunetel"), &fomenu);
    // Deletion, history and reprint have role types of their own because their calls differ: the
    // six changes above take a sign, deletion and reprint take nothing, and history takes a source
    // number.
    roles.deletion = new PassDeletionOnFirstUse<TTorlesoka>(windows, QStringLiteral("Torlesoka"), &fomenu);
    roles.history = new PassHistoryOnFirstUse<TModositasok>(windows, QStringLiteral("Modositasok"), &fomenu);
    roles.reprint = new PassReprintOnFirstUse<TBerletnyomtatas>(windows, QStringLiteral("Berletnyomtatas"), &fomenu);
    // The reprint's "Tagsági" is the member editor's card print.
    windows.whenCreated<TBerletnyomtatas>(QStringLiteral("Berletnyomtatas"), [&windows](TBerletnyomtatas* reprint) {
        // The role is parented to the reprint window and goes away with it. The member editor
        // itself is not fetched until a card is printed.
        reprint->setMemberCardPrint(
            new MemberCardPrintOnFirstUse<TTagokmodosit>(windows, QStringLiteral("Tagokmodosit"), reprint));
    });
    // Handed over last, when all nine pointers are filled in.
    fomenu.setPassWindows(roles);
}

// The coupons with their dialogs, the discount rules, and the pass types.
void DeclarePricingWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Kuponok"), [&] { return new TKuponok(dm, windows); });
    windows.add(QStringLiteral("Kuponokfelvetel"), [&] { return new TKuponokfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kuponokervenyesit"), [&] { return new TKuponokervenyesit(dm); });
    windows.add(QStringLiteral("Dijszabas"), [&] { return new TDijszabas(dm); });
    windows.add(QStringLiteral("Dijszabasfelvetel"), [&] { return new TDijszabasfelvetel(dm, DeskSession(windows)); });
    // The pass-type windows are declared through this call only, as the helper is local to this
    // file. Their dialogs are attached separately by ConnectPassTypeEditor.
    DeclarePassTypeWindows(windows, dm);
}

// The coupons window with its two dialogs ("K" of the pass list and of the entries window),
// and the discount rules with their entry dialog.
void ConnectPricingWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu) {
    // Whichever way the coupons window is first reached, from the button below or from a removed
    // pass in the entries window, this one callback gives it its dialogs.
    windows.whenCreated<TKuponok>(QStringLiteral("Kuponok"), [&windows](TKuponok* coupons) {
        coupons->setDialogs(windows.get<TKuponokfelvetel>(QStringLiteral("Kuponokfelvetel")),
                            windows.get<TKuponokervenyesit>(QStringLiteral("Kuponokervenyesit")));
    });
    // The window is looked up on the click, so the button costs nothing until it is used.
    fomenu.setButtonAction(QStringLiteral("BitBtn127"),
                           [&windows] { windows.get<TKuponok>(QStringLiteral("Kuponok"))->showPassCoupons(); });
    windows.whenCreated<TBelepesek>(QStringLiteral("Belepesek"), [&windows](TBelepesek* entries) {
        // Parented to the entries window, so the helper lives exactly as long as the window that
        // calls it, unless deleted earlier.
        entries->setRemovedPassWindows(new RemovedPassCoupons(windows, entries));
    });
    windows.whenCreated<TDijszabas>(QStringLiteral("Dijszabas"), [&windows](TDijszabas* rules) {
        rules->setEntryDialog(windows.get<TDijszabasfelvetel>(QStringLiteral("Dijszabasfelvetel")));
    });
}

}  // namespace kelvora
