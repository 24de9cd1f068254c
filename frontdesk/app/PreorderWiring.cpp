/*
 * Declares the pre-order windows and ties them together around the order list. Several windows
 * need the list and the list needs them, so the list holds role objects that fetch their window on
 * the first call, while the others fetch the list directly in their factories. That keeps the
 * creation of one window from running in a circle back to itself. Names are resolved inside the
 * factories, so the order of the declarations does not matter, but every name must be registered
 * before a window that uses it is first made.
 */
#include "frontdesk/app/PreorderWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/preorders/Kajagyartas.h"
#include "frontdesk/preorders/Kajagyartaskalk.h"
#include "frontdesk/preorders/Kajagyartasosszkalk.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendeleseloleg.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/Kajarendelesgyartas.h"
#include "frontdesk/preorders/Kajarendelesgyartasmennyiseg.h"
#include "frontdesk/preorders/Kajarendelesgyartasnyomtatas.h"
#include "frontdesk/preorders/Kajarendelesmunkalap.h"
#include "frontdesk/preorders/Kajarendelespotegyseg.h"
#include "frontdesk/preorders/Kajarendelespottetelek.h"
#include "frontdesk/preorders/Kajasablonmentes.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajamennyiseg.h"
#include "frontdesk/products/Kajarendelestetelek.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The order list's dialogs, made the first time the list opens them: the list itself opens
// without first making every window it may reach.
template <class Window>
class PreOrderEntryOnFirstUse final : public OnFirstUse<PreOrderEntry, Window> {
public:
    using OnFirstUse<PreOrderEntry, Window>::OnFirstUse;
    // Even this setter makes the window if it does not exist yet. It has to, because the mode is
    // kept by the window and not here; showEntry then reaches the same registry name.
    void SetOpenMode(int mode) override { this->window().SetOpenMode(mode); }
    void showEntry(const QString& caption) override { this->window().showEntry(caption); }
    // Passed on without a used() check, so asking before any entry was shown would make the window
    // just to answer.
    int savedOrder() const override { return this->window().savedOrder(); }
};

// The bool comes straight from the deposit window; nothing is remembered here between calls.
template <class Window>
class DepositDialogOnFirstUse final : public OnFirstUse<DepositDialog, Window> {
public:
    using OnFirstUse<DepositDialog, Window>::OnFirstUse;
    bool showDeposit() override { return this->window().showDeposit(); }
};

// The picker's factory also fetches the item dialog Kajamennyiseg, so the first showOrderItems may
// make two windows.
template <class Window>
class OrderItemPickerOnFirstUse final : public OnFirstUse<PreOrderItemPicker, Window> {
public:
    using OnFirstUse<PreOrderItemPicker, Window>::OnFirstUse;
    void showOrderItems() override { this->window().showOrderItems(); }
};

// Both calls go to the window of one name, so the mode set first applies to the production screen
// shown next.
template <class Window>
class ProductionScreenOnFirstUse final : public OnFirstUse<ProductionScreen, Window> {
public:
    using OnFirstUse<ProductionScreen, Window>::OnFirstUse;
    void SetOpenMode(int mode) override { this->window().SetOpenMode(mode); }
    void showProduction() override { this->window().showProduction(); }
};

// The mode and unit are stored in the picker window, so SetPickMode has to come before the
// showPicker it is meant for.
template <class Window>
class SupplementPickerOnFirstUse final : public OnFirstUse<SupplementPicker, Window> {
public:
    using OnFirstUse<SupplementPicker, Window>::OnFirstUse;
    void SetPickMode(int mode, int unit) override { this->window().SetPickMode(mode, unit); }
    void showPicker(const QDateTime& deadline) override { this->window().showPicker(deadline); }
};

// The caller is passed on by reference and not kept here, so this role puts no demand on its
// lifetime beyond the call.
template <class Window>
class SearchDialogOnFirstUse final : public OnFirstUse<SearchDialog, Window> {
public:
    using OnFirstUse<SearchDialog, Window>::OnFirstUse;
    void runSearch(int mode, SearchCaller& caller) override { this->window().runSearch(mode, caller); }
};

// The production plan with its two calculation windows.
void DeclareProductionPlanWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The three plan windows form a chain in one direction: Kajagyartas fetches Kajagyartaskalk,
    // which fetches Kajagyartasosszkalk. Opening the plan therefore makes all three, and since
    // none of these factories looks back up the chain, direct fetching is enough here.
    windows.add(QStringLiteral("Kajagyartasosszkalk"),
                [&] { return new TKajagyartasosszkalk(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kajagyartaskalk"), [&] {
        auto* calculation = new TKajagyartaskalk(dm, DeskSession(windows));
        calculation->setIngredientWindow(windows.get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk")));
        return calculation;
    });
    windows.add(QStringLiteral("Kajagyartas"), [&] {
        auto* plan = new TKajagyartas(dm, DeskSession(windows));
        plan->setCalculationWindow(windows.get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk")));
        return plan;
    });
}

}  // namespace

// A factory may name a window declared further down. Kajarendeleseloleg asks for Kajarendeles
// before that name is added below, which works because the lookup waits until the dialog is made.
void DeclarePreorderWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The deposit dialog and the entry window reload and print through the order list.
    windows.add(QStringLiteral("Kajarendeleseloleg"), [&] {
        auto* deposit = new TKajarendeleseloleg(dm, DeskSession(windows));
        // A direct fetch is possible only because the list holds the deposit dialog as a lazy
        // role. If the deposit dialog is made first, this makes the list, the list stores just the
        // name Kajarendeleseloleg, and creation ends there. With direct fetches on both sides each
        // factory would call for the other.
        deposit->setOrderList(windows.get<TKajarendeles>(QStringLiteral("Kajarendeles")));
        return deposit;
    });
    windows.add(QStringLiteral("Kajasablonmentes"), [&] { return new TKajasablonmentes(dm, DeskSession(windows)); });
    // The order list with its entry window and deposit dialog, which reload and print through it.
    windows.add(QStringLiteral("Kajarendeles"), [&] {
        auto* orders = new TKajarendeles(dm, DeskSession(windows));
        // The roles are parented to the list and deleted with it. Entry, deposit, production and
        // returns must stay lazy, because their factories lead back to this list; the others are
        // lazy so that opening the list stays cheap.
        orders->setEntryWindow(new PreOrderEntryOnFirstUse<TKajarendelesfelvetel>(
            windows, QStringLiteral("Kajarendelesfelvetel"), orders));
        orders->setDepositDialog(
            new DepositDialogOnFirstUse<TKajarendeleseloleg>(windows, QStringLiteral("Kajarendeleseloleg"), orders));
        orders->setItemDialog(
            new SaleItemDialogOnFirstUse<TKajamennyiseg>(windows, QStringLiteral("Kajamennyiseg"), orders));
        orders->setItemPicker(new OrderItemPickerOnFirstUse<TKajarendelestetelek>(
            windows, QStringLiteral("Kajarendelestetelek"), orders));
        // This role also titles the sale screen when a receipt is what first creates it.
        orders->setReceiptPrinter(
            new OrderReceiptsOnFirstUse<TKajaeladas2>(windows, QStringLiteral("Kajaeladas2"), orders));
        orders->setProductionScreen(new ProductionScreenOnFirstUse<TKajarendelesgyartas>(
            windows, QStringLiteral("Kajarendelesgyartas"), orders));
        orders->setReturnsPicker(new SupplementPickerOnFirstUse<TKajarendelespotegyseg>(
            windows, QStringLiteral("Kajarendelespotegyseg"), orders));
        // The one window fetched at once, so it is made with the list. Its factory must therefore
        // never ask for Kajarendeles.
        orders->setWorkSheet(windows.get<TKajarendelesmunkalap>(QStringLiteral("Kajarendelesmunkalap")));
        orders->setSearchDialog(new SearchDialogOnFirstUse<TKeres>(windows, QStringLiteral("Keres"), orders));
        return orders;
    });
    // Production and receiving with its quantity dialog, the delivery list and the
    // supplementary orders and returns.
    windows.add(QStringLiteral("Kajarendelesgyartasmennyiseg"),
                [&] { return new TKajarendelesgyartasmennyiseg(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kajarendelesgyartasnyomtatas"),
                [&] { return new TKajarendelesgyartasnyomtatas(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kajarendelesmunkalap"),
                [&] { return new TKajarendelesmunkalap(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Kajarendelespottetelek"), [&] {
        auto* items = new TKajarendelespottetelek(dm, DeskSession(windows));
        items->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        // When the chain starts from the list's returns picker, the list already exists and is
        // simply handed back. When this window is made first, the fetch creates the list, which
        // does not reach back here because it holds only a role for the picker.
        items->setOrderList(windows.get<TKajarendeles>(QStringLiteral("Kajarendeles")));
        return items;
    });
    windows.add(QStringLiteral("Kajarendelespotegyseg"), [&] {
        auto* picker = new TKajarendelespotegyseg(dm, DeskSession(windows));
        // Makes the items window too, and through it the order list if there is none yet.
        picker->setItemsDialog(windows.get<TKajarendelespottetelek>(QStringLiteral("Kajarendelespottetelek")));
        return picker;
    });
    windows.add(QStringLiteral("Kajarendelesgyartas"), [&] {
        auto* production = new TKajarendelesgyartas(dm, DeskSession(windows));
        production->setQuantityDialog(
            windows.get<TKajarendelesgyartasmennyiseg>(QStringLiteral("Kajarendelesgyartasmennyiseg")));
        production->setDeliveryList(
            windows.get<TKajarendelesgyartasnyomtatas>(QStringLiteral("Kajarendelesgyartasnyomtatas")));
        // Reaches the order list in two more steps, through the picker and its items window. This
        // is why the list must not fetch the production screen directly.
        production->setSupplementPicker(windows.get<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg")));
        return production;
    });
    DeclareProductionPlanWindows(windows, dm);
    windows.add(QStringLiteral("Kajarendelestetelek"), [&] {
        auto* orderItems = new TKajarendelestetelek(dm, DeskSession(windows));
        // The same item dialog name is used by the list, the entry window and the supplementary
        // items, so its mode has to be set anew before each showing.
        orderItems->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        return orderItems;
    });
    windows.add(QStringLiteral("Kajarendelesfelvetel"), [&] {
        auto* entry = new TKajarendelesfelvetel(dm, DeskSession(windows));
        // Once the list exists, the deposit dialog fetched next finds it ready. The order of these
        // two lines is not critical, as either one would bring the list into being.
        entry->setOrderList(windows.get<TKajarendeles>(QStringLiteral("Kajarendeles")));
        entry->setDepositDialog(windows.get<TKajarendeleseloleg>(QStringLiteral("Kajarendeleseloleg")));
        entry->setItemPicker(windows.get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek")));
        entry->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        entry->setTemplateSaveDialog(windows.get<TKajasablonmentes>(QStringLiteral("Kajasablonmentes")));
        // Registration happens in the factory, so the entry window's code field joins the shared
        // registry only once the window exists.
        entry->registerCodeField(CodeFieldRegistry::shared());
        return entry;
    });
}

}  // namespace kelvora
