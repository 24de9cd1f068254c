/*
 * Declares the goods receipt, voucher and supplier windows, and connects them to the buttons that
 * open them. The Declare function only stores factories; the Connect function adds callbacks that
 * run when a window is created, and actions for two main window buttons. Rights come from the
 * settings tab's buttons and are asked at the moment of use, so a change of operator counts
 * without new wiring. The shared registry links the windows, and a window that should not be
 * created just for a side effect is first checked with isCreated.
 */
#include "frontdesk/app/GoodsReceiptWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "core/ProductLists.h"
#include "core/ProgramRows.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/BeallitasokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/products/Beszallitokajafelvetel.h"
#include "frontdesk/products/Beszallitomodosit.h"
#include "frontdesk/products/Beszallitouj.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "frontdesk/products/Kajabevetelezes.h"
#include "frontdesk/products/Kajabevetmennyiseg.h"
#include "frontdesk/products/Kajabevjegyek.h"
#include "frontdesk/products/Kajabevjegymodosit.h"
#include "frontdesk/products/Kajabevjegytetelek.h"
#include "frontdesk/products/Kajafelvetel.h"
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QPushButton>

namespace kelvora {
namespace {

// The goods receipt's "M": the supplier editor while the settings tab's "Beszállító" and its
// box are enabled for the operator.
class SupplierEditorWithRight final : public QObject, public SupplierEditor {
public:
    // The owner becomes the QObject parent and deletes this object with itself. The registry and
    // the settings tab are kept by reference and must outlive it.
    SupplierEditorWithRight(const ui::WindowRegistry& windows, TBeallitasokTab& settings, QObject* owner)
        : QObject(owner), windows_(windows), settings_(settings) {}
    // The right is read again at each call. When the button is not allowed, the call ends silently
    // and the editor is not even created.
    void showSupplierEditor() override {
        if (!ui::buttonAllowed(settings_.button(QStringLiteral("BitBtn72")))) return;
        windows_.get<TBeszallitomodosit>(QStringLiteral("Beszallitomodosit"))->showSupplierEditor();
    }

private:
    const ui::WindowRegistry& windows_;
    TBeallitasokTab& settings_;
};

}  // namespace

void DeclareGoodsReceiptWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Beszallitouj"), [&] { return new TBeszallitouj(dm, windows); });
    windows.add(QStringLiteral("Beszallitokajafelvetel"),
                [&] { return new TBeszallitokajafelvetel(dm, windows, CodeFieldRegistry::shared()); });
    // Both dialogs are fetched while the editor is being built, so it never reaches a caller
    // without them.
    windows.add(QStringLiteral("Beszallitomodosit"), [&] {
        auto* editor = new TBeszallitomodosit(dm, windows);
        editor->setDialogs(windows.get<TBeszallitouj>(QStringLiteral("Beszallitouj")),
                           windows.get<TBeszallitokajafelvetel>(QStringLiteral("Beszallitokajafelvetel")));
        return editor;
    });
    windows.add(QStringLiteral("Kajabevetmennyiseg"), [&] { return new TKajabevetmennyiseg(dm, windows); });
    windows.add(QStringLiteral("Kajabevetelezes"), [&] {
        // The right check is bound to the form name Kajabevetelezes, so the component names the
        // receipt asks about are looked up on that form. The name must stay the same as the one
        // registered here.
        auto* receipt = new TKajabevetelezes(dm, DeskSession(windows),
                                             DeskRightCheck(dm, windows, QStringLiteral("Kajabevetelezes")));
        receipt->setLineDialog(windows.get<TKajabevetmennyiseg>(QStringLiteral("Kajabevetmennyiseg")));
        receipt->useCodeFields(CodeFieldRegistry::shared());
        return receipt;
    });
    windows.add(QStringLiteral("Kajabevjegymodosit"), [&] { return new TKajabevjegymodosit(dm); });
    windows.add(QStringLiteral("Kajabevjegytetelek"),
                [&] { return new TKajabevjegytetelek(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kajabevjegyek"), [&] {
        auto* vouchers = new TKajabevjegyek(dm, DeskSession(windows));
        // Creating the voucher list also creates the goods receipt, the header editor and the
        // items viewer if they do not exist yet. The receipt must therefore not fetch the voucher
        // list while it is being created, or the two factories would call each other.
        vouchers->setGoodsReceipt(windows.get<TKajabevetelezes>(QStringLiteral("Kajabevetelezes")));
        vouchers->setHeaderEditor(windows.get<TKajabevjegymodosit>(QStringLiteral("Kajabevjegymodosit")));
        vouchers->setItemsViewer(windows.get<TKajabevjegytetelek>(QStringLiteral("Kajabevjegytetelek")));
        return vouchers;
    });
}

void ConnectGoodsReceipt(ui::WindowRegistry& windows, db::DataModule& dm, TFomenuTab& fomenu,
                         TBeallitasokTab& settings) {
    windows.whenCreated<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"), [&windows,
                                                                              &settings](TKajabevetelezes* receipt) {
        // The receipt is passed as owner, so the supplier editor role goes away with it.
        receipt->setSupplierEditor(new SupplierEditorWithRight(windows, settings, receipt));
        // "+" and "M" of its products follow the rights of the settings tab's "Termékek".
        TKajabevetelezes::ProductTools tools;
        // The new-product dialog and the search are fetched now, together with the receipt, while
        // Kajamodosit waits until a product is edited. productsAllowed is a callable rather than a
        // stored bool, so it gives the button's state at the time of asking.
        tools.newProduct = windows.get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
        tools.editProduct = [&windows] { windows.get<TKajamodosit>(QStringLiteral("Kajamodosit"))->exec(); };
        tools.search = windows.get<TKeres>(QStringLiteral("Keres"));
        tools.productsAllowed = [&settings] { return ui::buttonAllowed(settings.button(QStringLiteral("BitBtn65"))); };
        receipt->setProductTools(std::move(tools));
        // Leaving the goods receipt with "Kilépés" unticks the vouchers list's supplier filter.
        ui::on(receipt, &QDialog::rejected, receipt, [&windows] {
            // A get alone would create the voucher list just to clear its filter, so the filter is
            // touched only if the list already exists.
            if (windows.isCreated(QStringLiteral("Kajabevjegyek")))
                windows.get<TKajabevjegyek>(QStringLiteral("Kajabevjegyek"))->clearSupplierFilter();
        });
    });
    windows.whenCreated<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"), [&windows](TSzekrenykeszlet* stock) {
        stock->setGoodsReceipt(windows.get<TKajabevetelezes>(QStringLiteral("Kajabevetelezes")));
    });
    // No right is checked here, as the action belongs to the very button whose state the receipt's
    // "M" asks about.
    settings.setButtonAction(QStringLiteral("BitBtn72"), [&windows] {
        windows.get<TBeszallitomodosit>(QStringLiteral("Beszallitomodosit"))->showSupplierEditor();
    });
    // "B" of today's products (off while it runs; a click reaches it only while the operator's
    // rights leave it and its box on): what this operator left pending in the warehouse goes first.
    fomenu.setButtonAction(QStringLiteral("BitBtn62"), [&windows, &dm] {
        {
            // The inner block ends the busy cursor before the receipt opens. The pending lines are
            // cleared before the stock is reopened, so the reopened list reads the warehouse
            // without them; a stock list that is closed stays closed.
            ui::BusyCursor busy;
            GoodsReceiptData(dm.connection())
                .ClearOwnPendingLines(ProgramWarehouse(windows).toInt(), ProgramOperator(windows).toInt());
            db::Dataset& stock = ProductLists(dm).stock();
            if (stock.isOpen()) stock.reopenKeepPosition();
        }
        windows.get<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"))->showGoodsReceipt();
    });
}

}  // namespace kelvora
