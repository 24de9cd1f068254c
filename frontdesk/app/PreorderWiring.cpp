#include "frontdesk/app/PreorderWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/invoices/Szamlacikkmodosit.h"
#include "frontdesk/invoices/Vevomodosit.h"
#include "frontdesk/members/Tesi.h"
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
#include "frontdesk/products/Kajamennyisegopcio.h"
#include "frontdesk/products/Kajarendelestetelek.h"
#include "frontdesk/settings/Emailcimek.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The production plan with its two calculation windows.
void DeclareProductionPlanWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Kajagyartasosszkalk"), [&] { return new TKajagyartasosszkalk(dm, windows); });
    windows.add(QStringLiteral("Kajagyartaskalk"), [&] {
        auto* calculation = new TKajagyartaskalk(dm, windows);
        calculation->setIngredientWindow(windows.get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk")));
        return calculation;
    });
    windows.add(QStringLiteral("Kajagyartas"), [&] {
        auto* plan = new TKajagyartas(dm, windows);
        plan->setCalculationWindow(windows.get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk")));
        return plan;
    });
}

}  // namespace

void DeclarePreorderWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Kajarendeleseloleg"), [&] { return new TKajarendeleseloleg(dm, windows); });
    windows.add(QStringLiteral("Kajasablonmentes"), [&] { return new TKajasablonmentes(dm, windows); });
    // The order list with its entry window and deposit dialog, which reload and print through it.
    windows.add(QStringLiteral("Kajarendeles"), [&] {
        auto* orders = new TKajarendeles(dm, windows);
        auto* entry = windows.get<TKajarendelesfelvetel>(QStringLiteral("Kajarendelesfelvetel"));
        auto* deposit = windows.get<TKajarendeleseloleg>(QStringLiteral("Kajarendeleseloleg"));
        orders->setEntryWindow(entry);
        orders->setDepositDialog(deposit);
        orders->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        orders->setItemPicker(windows.get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek")));
        orders->setReceiptPrinter(
            new OrderReceiptsOnFirstUse<TKajaeladas2>(windows, QStringLiteral("Kajaeladas2"), orders));
        entry->setOrderList(orders);
        entry->setDepositDialog(deposit);
        deposit->setOrderList(orders);
        orders->setProductionScreen(windows.get<TKajarendelesgyartas>(QStringLiteral("Kajarendelesgyartas")));
        orders->setReturnsPicker(windows.get<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg")));
        orders->setWorkSheet(windows.get<TKajarendelesmunkalap>(QStringLiteral("Kajarendelesmunkalap")));
        orders->setSearchDialog(windows.get<TKeres>(QStringLiteral("Keres")));
        windows.get<TKajarendelespottetelek>(QStringLiteral("Kajarendelespottetelek"))->setOrderList(orders);
        return orders;
    });
    // Production and receiving with its quantity dialog, the delivery list and the
    // supplementary orders and returns.
    windows.add(QStringLiteral("Kajarendelesgyartasmennyiseg"),
                [&] { return new TKajarendelesgyartasmennyiseg(dm, windows); });
    windows.add(QStringLiteral("Kajarendelesgyartasnyomtatas"),
                [&] { return new TKajarendelesgyartasnyomtatas(dm, windows); });
    windows.add(QStringLiteral("Kajarendelesmunkalap"), [&] { return new TKajarendelesmunkalap(dm, windows); });
    windows.add(QStringLiteral("Kajarendelespottetelek"), [&] {
        auto* items = new TKajarendelespottetelek(dm, windows);
        items->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        return items;
    });
    windows.add(QStringLiteral("Kajarendelespotegyseg"), [&] {
        auto* picker = new TKajarendelespotegyseg(dm, windows);
        picker->setItemsDialog(windows.get<TKajarendelespottetelek>(QStringLiteral("Kajarendelespottetelek")));
        return picker;
    });
    windows.add(QStringLiteral("Kajarendelesgyartas"), [&] {
        auto* production = new TKajarendelesgyartas(dm, windows);
        production->setQuantityDialog(
            windows.get<TKajarendelesgyartasmennyiseg>(QStringLiteral("Kajarendelesgyartasmennyiseg")));
        production->setDeliveryList(
            windows.get<TKajarendelesgyartasnyomtatas>(QStringLiteral("Kajarendelesgyartasnyomtatas")));
        production->setSupplementPicker(windows.get<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg")));
        return production;
    });
    DeclareProductionPlanWindows(windows, dm);
    windows.add(QStringLiteral("Kajarendelestetelek"), [&] {
        auto* orderItems = new TKajarendelestetelek(dm, windows);
        orderItems->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        return orderItems;
    });
    windows.add(QStringLiteral("Kajarendelesfelvetel"), [&] {
        auto* entry = new TKajarendelesfelvetel(dm, windows);
        entry->setItemPicker(windows.get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek")));
        entry->setItemDialog(windows.get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
        entry->setTemplateSaveDialog(windows.get<TKajasablonmentes>(QStringLiteral("Kajasablonmentes")));
        entry->registerCodeField(CodeFieldRegistry::shared());
        return entry;
    });
}

}  // namespace kelvora
