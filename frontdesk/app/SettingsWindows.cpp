/*
 * Registers a factory under a fixed name for each settings window, so that declaring builds none
 * of them here. The factories run later, when the registry needs a window, and most take the data
 * module, some the registry as well. They hold both by reference, so the registry and the data
 * module must outlive any use of these factories.
 */
#include "frontdesk/app/SettingsWindows.h"

#include "core/CodeFieldRegistry.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/cashdesk/Eladomodosit.h"
#include "frontdesk/cashdesk/Tesilogo.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Emailcimekfelvetel.h"
#include "frontdesk/settings/Frissites.h"
#include "frontdesk/settings/Logok.h"
#include "frontdesk/settings/Napokfelvetel.h"
#include "frontdesk/settings/Rendszer.h"
#include "report/Nyomtatas.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

void DeclareSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // The session and the two datasets are looked up when this factory runs, not when the window
    // is declared.
    windows.add(QStringLiteral("Rendszer"), [&] {
        return new TRendszer(dm, windows, DeskSession(windows),
                             {dm.dataset(QStringLiteral("Ibini")), dm.dataset(QStringLiteral("Alk"))});
    });
    windows.add(QStringLiteral("Emailcimek"), [&] { return new TEmailcimek(dm, windows); });
    windows.add(QStringLiteral("Emailcimekfelvetel"), [&] { return new TEmailcimekfelvetel(dm, windows); });
    windows.add(QStringLiteral("Frissites"), [] { return new TFrissites; });
    windows.add(QStringLiteral("Tesilogo"), [&] { return new TTesilogo(dm); });
    windows.add(QStringLiteral("Eladomodosit"), [&] { return new TEladomodosit(dm); });
    // The logo editor is fetched while this window is being built, so the order of the
    // declarations does not matter, only that "Tesilogo" is declared by then.
    windows.add(QStringLiteral("Logok"), [&] {
        auto* logos = new TLogok;
        logos->setDocumentLogoEditor(windows.get<TTesilogo>(QStringLiteral("Tesilogo")));
        return logos;
    });
    windows.add(QStringLiteral("Nyomtatas"), [] { return new TNyomtatas; });
    windows.add(QStringLiteral("Napokfelvetel"), [&] { return new TNapokfelvetel(dm, windows); });
}

}  // namespace kelvora
