/*
 * Registers factories for the invoice dialog, the customer, article and outgoing invoice windows,
 * and the small dialogs they share. A factory fetches the dialogs its window needs, so opening one
 * window creates those it depends on. The line viewer, the copies dialog and the two add dialogs
 * serve more than one window and are looked up under the same name each time.
 */
#include "frontdesk/app/InvoiceWiring.h"

#include "core/CodeFieldRegistry.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/cashdesk/Nyomtatasrendben.h"
#include "frontdesk/cashdesk/Nyomtatdbszamla.h"
#include "frontdesk/cashdesk/Szamlacikkfelvetel.h"
#include "frontdesk/cashdesk/Szamlara.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/cashdesk/Szamlatetel.h"
#include "frontdesk/cashdesk/Vevofelvetel.h"
#include "frontdesk/invoices/Szamlacikkmodosit.h"
#include "frontdesk/invoices/Szamlak.h"
#include "frontdesk/invoices/Vevomodosit.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

// The invoice dialog with its small dialogs and the copies dialog it hands a new invoice to.
void DeclareInvoiceWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Nyomtatasrendben"), [] { return new TNyomtatasrendben; });
    windows.add(QStringLiteral("Nyomtatdbszamla"), [&] {
        // The callback decides whether the print counts as good. exec blocks until the question is
        // closed, and only then is the answer read: 1 gives true, and any other value gives false.
        // The question dialog is not created before the first time it is asked.
        return new TNyomtatdbszamla(dm, DeskSession(windows), a4PrinterOutput(), [&windows] {
            auto* question = windows.get<TNyomtatasrendben>(QStringLiteral("Nyomtatasrendben"));
            question->exec();
            return question->answer() == 1;
        });
    });
    windows.add(QStringLiteral("Vevofelvetel"), [&] { return new TVevofelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Szamlacikkfelvetel"),
                [&] { return new TSzamlacikkfelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Szamlara"), [&] {
        auto* line = new TSzamlara(dm, DeskSession(windows));
        line->setNewArticleDialog(windows.get<TSzamlacikkfelvetel>(QStringLiteral("Szamlacikkfelvetel")));
        return line;
    });
    windows.add(QStringLiteral("Szamlatetel"), [&] { return new TSzamlatetel(dm); });
    // The dialogs go in through the constructor, not through a setter, so all four must exist
    // before the invoice dialog is built.
    windows.add(QStringLiteral("Szamlatelkeszit"), [&] {
        TSzamlatelkeszit::Dialogs dialogs;
        dialogs.newCustomer = windows.get<TVevofelvetel>(QStringLiteral("Vevofelvetel"));
        dialogs.basketLine = windows.get<TSzamlara>(QStringLiteral("Szamlara"));
        dialogs.invoiceLines = windows.get<TSzamlatetel>(QStringLiteral("Szamlatetel"));
        dialogs.printing = windows.get<TNyomtatdbszamla>(QStringLiteral("Nyomtatdbszamla"));
        return new TSzamlatelkeszit(dm, DeskSession(windows), dialogs);
    });
    // The settings tab's invoicing buttons: the customers, the articles and the outgoing invoices.
    windows.add(QStringLiteral("Vevomodosit"), [&] {
        auto* editor = new TVevomodosit(dm);
        auto* added = windows.get<TVevofelvetel>(QStringLiteral("Vevofelvetel"));
        // The pointer to the add dialog is copied into the callback, which asks for lastCustomer
        // when it is called, not now. The invoice dialog uses the same Vevofelvetel, so
        // lastCustomer is asked of a dialog that both windows share.
        editor->setAddDialog(added, [added] { return added->lastCustomer(); });
        return editor;
    });
    windows.add(QStringLiteral("Szamlacikkmodosit"), [&] {
        auto* editor = new TSzamlacikkmodosit(dm);
        editor->setAddDialog(windows.get<TSzamlacikkfelvetel>(QStringLiteral("Szamlacikkfelvetel")));
        return editor;
    });
    // The line viewer and the copies dialog are the ones the invoice dialog also uses, here for
    // invoices that already exist.
    windows.add(QStringLiteral("Szamlak"), [&] {
        TSzamlak::Dialogs dialogs;
        dialogs.invoiceLines = windows.get<TSzamlatetel>(QStringLiteral("Szamlatetel"));
        dialogs.copyPrinting = windows.get<TNyomtatdbszamla>(QStringLiteral("Nyomtatdbszamla"));
        return new TSzamlak(dm, DeskSession(windows), dialogs);
    });
}

}  // namespace kelvora
