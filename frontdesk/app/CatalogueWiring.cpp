/*
 * Registers the factories of the catalogue, stock and sale windows under their names and links
 * each window to the dialogs it opens. A Declare function creates no window itself: the registry
 * runs a factory when its window is asked for. A factory that needs another window fetches it from
 * the registry by name, so the order of the declarations does not matter as long as the needed
 * name is registered by then. Where a dialog should wait until it is really opened, the factory
 * passes a small adapter that looks it up later. The factories hold the registry and the data
 * module by reference, so both must outlive them.
 */
#include "frontdesk/app/CatalogueWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/EarlyAttach.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/members/Tagsagiraosszeg.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/products/Kajaasztal.h"
#include "frontdesk/products/Kajaasztalcsere.h"
#include "frontdesk/products/Kajacsopfelvetel.h"
#include "frontdesk/products/Kajacsopmodosit.h"
#include "frontdesk/products/Kajadobozbont.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajafelvetel.h"
#include "frontdesk/products/Kajagyartascsop.h"
#include "frontdesk/products/Kajagyartascsopfelvetel.h"
#include "frontdesk/products/Kajagyartasposzt.h"
#include "frontdesk/products/Kajagyartasposztfelvetel.h"
#include "frontdesk/products/Kajagyarto.h"
#include "frontdesk/products/Kajagyartomodosit.h"
#include "frontdesk/products/Kajaimport.h"
#include "frontdesk/products/Kajamennyiseg.h"
#include "frontdesk/products/Kajamennyisegopcio.h"
#include "frontdesk/products/Kajamixtemp.h"
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Kajaopciomennyiseg.h"
#include "frontdesk/products/Kajaraktarkeszlet.h"
#include "frontdesk/products/Kajararafizetbetoltes.h"
#include "frontdesk/products/Kajararafizetfelvetel.h"
#include "frontdesk/products/Kajararafizetmodosit.h"
#include "frontdesk/products/Kajatapanyag.h"
#include "frontdesk/products/Kajaturmix.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "frontdesk/products/Kajaturmixmodosit.h"
#include "frontdesk/products/Meroeszkoz.h"
#include "frontdesk/products/Meroeszkozfelvetel.h"
#include "frontdesk/products/MixComposerLinks.h"
#include "frontdesk/products/Raktarfelvetel.h"
#include "frontdesk/products/StockMoveWindows.h"
#include "frontdesk/products/Szekrenybeki.h"
#include "frontdesk/products/Szekrenyfelvetel.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/products/Szekrenykeszletmodosit.h"
#include "frontdesk/products/Szekrenymodosit.h"
#include "report/ReportPrinter.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The "+" beside the product group and the manufacturer of the product windows.
class CatalogueAddWindows : public QObject, public CatalogueAddDialogs {
public:
    // Keeps just the registry; the two windows are looked up at each call. The owner is the dialog
    // that uses this object, which therefore deletes it too.
    CatalogueAddWindows(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    void addProductGroup() override {
        // The result of get is used unchecked, so the name must be registered with exactly this
        // window type.
        windows_.get<TKajacsopfelvetel>(QStringLiteral("Kajacsopfelvetel"))->addLookupRow();
    }
    void addManufacturer() override { windows_.get<TKajagyarto>(QStringLiteral("Kajagyarto"))->addLookupRow(); }

private:
    const ui::WindowRegistry& windows_;
};

}  // namespace

// The catalogue's lookup lists: their editors, each with its "+" dialog.
void DeclareCatalogueWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // These "+" dialogs are plain factories without links of their own, which lets the editors
    // below fetch them without any circle of creation.
    windows.add(QStringLiteral("Kajacsopfelvetel"), [&] { return new TKajacsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyarto"), [&] { return new TKajagyarto(dm, windows); });
    windows.add(QStringLiteral("Raktarfelvetel"), [&] { return new TRaktarfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyartascsopfelvetel"), [&] { return new TKajagyartascsopfelvetel(dm, windows); });
    windows.add(QStringLiteral("Kajagyartasposztfelvetel"), [&] { return new TKajagyartasposztfelvetel(dm, windows); });
    windows.add(QStringLiteral("Meroeszkozfelvetel"), [&] { return new TMeroeszkozfelvetel(dm, windows); });
    // A local helper that outlives this function only as a copy: the editor factories capture it
    // by value, since they run after DeclareCatalogueWindows has returned. The registry inside it
    // is held by reference.
    const auto editorWith = [&windows](LookupListEditor* editor, const char* addDialog) {
        // The registry's find gives a general window pointer, so the cast looks for the add-dialog
        // interface at run time. A window without that interface gives null, and the editor is
        // then given null as its add dialog. A misspelt name would therefore not be caught by the
        // compiler.
        editor->setAddDialog(dynamic_cast<LookupRowAddDialog*>(windows.find(QString::fromLatin1(addDialog))));
        return editor;
    };
    // For example, asking for "Kajacsopmodosit" first makes the editor, then looks up
    // "Kajacsopfelvetel" and attaches it, and only then hands the finished editor to the registry.
    windows.add(QStringLiteral("Kajacsopmodosit"),
                [&dm, editorWith] { return editorWith(new TKajacsopmodosit(dm), "Kajacsopfelvetel"); });
    windows.add(QStringLiteral("Kajagyartomodosit"),
                [&dm, editorWith] { return editorWith(new TKajagyartomodosit(dm), "Kajagyarto"); });
    windows.add(QStringLiteral("Kajaraktarkeszlet"),
                [&dm, editorWith] { return editorWith(new TKajaraktarkeszlet(dm), "Raktarfelvetel"); });
    windows.add(QStringLiteral("Kajagyartascsop"),
                [&dm, editorWith] { return editorWith(new TKajagyartascsop(dm), "Kajagyartascsopfelvetel"); });
    windows.add(QStringLiteral("Kajagyartasposzt"),
                [&dm, editorWith] { return editorWith(new TKajagyartasposzt(dm), "Kajagyartasposztfelvetel"); });
    windows.add(QStringLiteral("Meroeszkoz"),
                [&dm, editorWith] { return editorWith(new TMeroeszkoz(dm), "Meroeszkozfelvetel"); });
    windows.add(QStringLiteral("Kajafelvetel"), [&] {
        auto* dialog = new TKajafelvetel(dm, windows);
        // The dialog is the adapter's parent, so no separate cleanup is needed. Neither "+" window
        // is fetched here; that happens at the first press.
        dialog->setAddDialogs(new CatalogueAddWindows(windows, dialog));
        return dialog;
    });
    windows.add(QStringLiteral("Kajaeanokfelvetel"), [&] { return new TKajaeanokfelvetel(dm); });
    windows.add(QStringLiteral("Kajaturmixfelvetel"), [&] { return new TKajaturmixfelvetel(dm); });
    windows.add(QStringLiteral("Kajaturmixmodosit"), [&] { return new TKajaturmixmodosit(dm); });
    windows.add(QStringLiteral("Kajararafizetfelvetel"), [&] { return new TKajararafizetfelvetel(dm); });
    windows.add(QStringLiteral("Kajararafizetmodosit"), [&] { return new TKajararafizetmodosit(dm); });
    windows.add(QStringLiteral("Kajararafizetbetoltes"), [&] { return new TKajararafizetbetoltes(dm); });
    windows.add(QStringLiteral("Kajatapanyag"), [&] { return new TKajatapanyag(dm); });
    windows.add(QStringLiteral("Kajaimport"), [&] { return new TKajaimport(dm); });
    windows.add(QStringLiteral("Kajamodosit"), [&] {
        auto* editor = new TKajamodosit(dm, windows);
        // Same lookup as in the list editors, but returning the dialog itself, because this editor
        // takes four add dialogs in one structure. It is used only while this factory runs, so
        // holding the registry by reference is enough.
        const auto addDialog = [&windows](const char* name) {
            return dynamic_cast<LookupRowAddDialog*>(windows.find(QString::fromLatin1(name)));
        };
        TKajamodosit::Dialogs dialogs;
        // These dialogs are fetched with the editor rather than on first use, so opening the
        // product editor also creates those not yet made. None of their factories may ask for
        // "Kajamodosit" in turn, or the creation would run in a circle.
        dialogs.newProduct = windows.get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
        dialogs.addProductGroup = addDialog("Kajacsopfelvetel");
        dialogs.addManufacturer = addDialog("Kajagyarto");
        dialogs.addProductionGroup = addDialog("Kajagyartascsopfelvetel");
        dialogs.addProductionPost = addDialog("Kajagyartasposztfelvetel");
        dialogs.measuringDevices = windows.get<TMeroeszkoz>(QStringLiteral("Meroeszkoz"));
        // The search window is the registry's shared one, fetched by the same name as in the
        // course manager, so a setting left in it by one user of the window is seen by the next.
        dialogs.search = windows.get<TKeres>(QStringLiteral("Keres"));
        dialogs.extraBarcode = windows.get<TKajaeanokfelvetel>(QStringLiteral("Kajaeanokfelvetel"));
        dialogs.addRecipeLine = windows.get<TKajaturmixfelvetel>(QStringLiteral("Kajaturmixfelvetel"));
        dialogs.changeRecipeLine = windows.get<TKajaturmixmodosit>(QStringLiteral("Kajaturmixmodosit"));
        dialogs.addOption = windows.get<TKajararafizetfelvetel>(QStringLiteral("Kajararafizetfelvetel"));
        dialogs.changeOption = windows.get<TKajararafizetmodosit>(QStringLiteral("Kajararafizetmodosit"));
        dialogs.loadFromProduct = windows.get<TKajararafizetbetoltes>(QStringLiteral("Kajararafizetbetoltes"));
        dialogs.nutrients = windows.get<TKajatapanyag>(QStringLiteral("Kajatapanyag"));
        dialogs.productWorkbook = windows.get<TKajaimport>(QStringLiteral("Kajaimport"));
        // Handed over once, after the last field is filled; a dialog added to the structure has to
        // be set above this line.
        editor->setDialogs(dialogs);
        return editor;
    });
}

// The cabinets' stock with its move dialogs, the box breaking and the mixes.
void DeclareStockWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Szekrenykeszlet"), [&] {
        // The session is asked for inside the factory, so at the moment the window is created and
        // not when the windows are declared. The other factories here that need a session do the
        // same.
        auto* stock = new TSzekrenykeszlet(dm, windows, DeskSession(windows));
        // The stock window is passed as the owner of its move dialogs' adapter, so it has to exist
        // before the adapter can be made.
        stock->setMoveDialogs(new StockMoveWindows(windows, stock));
        return stock;
    });
    windows.add(QStringLiteral("Kajadobozbont"), [&] { return new TKajadobozbont(dm, windows); });
    windows.add(QStringLiteral("Kajamixtemp"), [&] { return new TKajamixtemp(dm, windows); });
    windows.add(QStringLiteral("Kajaturmix"), [&] {
        auto* mix = new TKajaturmix(dm, windows);
        // The links object gets the registry and finds its windows through it, whereas the mix
        // item dialog on the next line is fetched at once and so exists whenever the mix window
        // does.
        mix->setLinks(new MixComposerLinks(windows, mix));
        mix->setMixItemDialog(windows.get<TKajamixtemp>(QStringLiteral("Kajamixtemp")));
        return mix;
    });
    windows.add(QStringLiteral("Szekrenybeki"), [&] { return new TSzekrenybeki(dm, windows); });
    windows.add(QStringLiteral("Szekrenykeszletmodosit"), [&] { return new TSzekrenykeszletmodosit(dm, windows); });
    windows.add(QStringLiteral("Szekrenyfelvetel"), [&] { return new TSzekrenyfelvetel(dm, windows); });
    windows.add(QStringLiteral("Szekrenymodosit"), [&] {
        auto* cabinets = new TSzekrenymodosit(dm);
        // Fetched by its exact type, unlike the lookup editors' "+" dialogs, so no interface cast
        // is needed.
        cabinets->setAddDialog(windows.get<TSzekrenyfelvetel>(QStringLiteral("Szekrenyfelvetel")));
        return cabinets;
    });
}

void DeclareProductSaleWindow(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The order in this factory matters: the sale takes its services and its host in the
    // constructor, so both must be complete before it is built.
    windows.add(QStringLiteral("Kajaeladas"), [&] {
        // Its split payment and card balance are created when the sale first asks for them.
        auto* split = new SplitPaymentOnFirstUse<TEgyebfizmod>(windows, QStringLiteral("Egyebfizmod"), nullptr);
        // Like the split payment, made without a parent because the sale that will own it does not
        // exist yet.
        auto* cardBalance =
            new CardBalanceOnFirstUse<TTagsagiraosszeg>(windows, QStringLiteral("Tagsagiraosszeg"), nullptr);
        TKajaeladas::Services services;
        services.split = split;
        // Unlike the two adapters, the deposits window is a real window fetched now, so it is
        // created together with the sale if it was not there before.
        services.deposits = windows.get<TEgyebbekifizetesek>(QStringLiteral("Egyebbekifizetesek"));
        auto host = std::make_unique<FrontDeskProductSaleHost>(windows, dm, DeskSession(windows));
        // Must come before the host is moved into the sale, since the local pointer is empty
        // afterwards.
        host->setCardBalanceDialog(cardBalance);
        auto* sale = new TKajaeladas(dm, std::move(host), services);
        // Now that the sale exists it takes over both adapters and deletes them with itself;
        // without this they would stay behind when the sale goes.
        split->setParent(sale);
        cardBalance->setParent(sale);
        return sale;
    });
}

void DeclarePointOfSaleWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The sale line's quantity with its option picker and option quantity.
    windows.add(QStringLiteral("Kajaopciomennyiseg"), [] { return new TKajaopciomennyiseg; });
    // The quantity dialogs form a chain: asking for "Kajamennyiseg" fetches "Kajamennyisegopcio",
    // which fetches "Kajaopciomennyiseg", so one request can create three windows, the innermost
    // being finished first.
    windows.add(QStringLiteral("Kajamennyisegopcio"), [&] {
        auto* picker = new TKajamennyisegopcio(dm, DeskSession(windows));
        picker->setQuantityDialog(windows.get<TKajaopciomennyiseg>(QStringLiteral("Kajaopciomennyiseg")));
        return picker;
    });
    windows.add(QStringLiteral("Kajamennyiseg"), [&] {
        auto* quantity = new TKajamennyiseg(dm, DeskSession(windows));
        quantity->setOptionPicker(windows.get<TKajamennyisegopcio>(QStringLiteral("Kajamennyisegopcio")));
        return quantity;
    });
    // The table view's table picker with its table change.
    windows.add(QStringLiteral("Kajaasztalcsere"), [&] { return new TKajaasztalcsere(dm, DeskSession(windows)); });
    // The table change is created along with the picker, but the picker itself waits for the sale
    // screen to open it, so the pair costs nothing until tables are used.
    windows.add(QStringLiteral("Kajaasztal"), [&] {
        auto* tables = new TKajaasztal(dm, DeskSession(windows));
        tables->setMoveDialog(windows.get<TKajaasztalcsere>(QStringLiteral("Kajaasztalcsere")));
        return tables;
    });
    // The point-of-sale payment with its split payment.
    windows.add(QStringLiteral("Kajaeladas2fizetes"), [&] {
        auto* payment = new TKajaeladas2fizetes(dm, DeskSession(windows));
        // The same registry window that the single product sale reaches through its adapter, so
        // both sales share one split payment dialog and whatever state it keeps.
        payment->setSplitPayment(windows.get<TEgyebfizmod>(QStringLiteral("Egyebfizmod")));
        return payment;
    });
    windows.add(QStringLiteral("Kajaeladas2"), [&] {
        auto* screen = new TKajaeladas2(dm, DeskSession(windows));
        // Its dialogs are made when the screen first opens them, not with it.
        screen->setItemDialog(
            new SaleItemDialogOnFirstUse<TKajamennyiseg>(windows, QStringLiteral("Kajamennyiseg"), screen));
        // Each adapter has the screen as its parent and carries the window's name, so a name must
        // match its declaration exactly; a wrong one would show up only when the dialog is first
        // opened, not when the screen is.
        screen->setTablePicker(new TablePickerOnFirstUse<TKajaasztal>(windows, QStringLiteral("Kajaasztal"), screen));
        screen->setPreOrderList(
            new PreOrderListOnFirstUse<TKajarendeles>(windows, QStringLiteral("Kajarendeles"), screen));
        screen->setPayment(
            new SalePaymentOnFirstUse<TKajaeladas2fizetes>(windows, QStringLiteral("Kajaeladas2fizetes"), screen));
        // A table ticket that did not print leaves its lines unmarked for "Rész".
        screen->setReceiptOutputs(checkedPrinterOutput(),
                                  [](const report::PreparedReport& prepared, const QString& printer) {
                                      // The preview is passed in as a function beside the printer
                                      // output, so the screen needs no direct tie to either way of
                                      // putting a ticket out.
                                      report::previewReport(prepared, printer);
                                  });
        return screen;
    });
}

}  // namespace kelvora
