/*
 * Hands the window registry one factory per year and schedule window, then joins the built windows
 * to the main window and its schedule page. Declaring must come first, because wiring fetches each
 * window by the name it was added under; a name or type changed in one function has to change in
 * the other.
 */
#include "staff/ScheduleWiring.h"

#include "shared/Connect.h"
#include "staff/Evesnaptar.h"
#include "staff/Evfelvetel.h"
#include "staff/Munkaido.h"
#include "staff/MunkaidoTab.h"
#include "staff/StaffNapokfelvetel.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozabeosztasfeltoltes.h"
#include "staff/Zovozamodosit.h"

namespace zovoza {

void DeclareScheduleWindows(ZovozaProgram& program) {
    db::DataModule& dm = program.dm();
    StaffLists& lists = program.lists();
    ui::WindowRegistry& windows = program.windows();
    // The session is read through the main window when this factory runs, not when it is added, so
    // the main window must exist by then.
    windows.add(QStringLiteral("Evfelvetel"),
                [&program, &dm, &lists] { return new TEvfelvetel(dm, program.mainWindow()->session(), lists); });
    windows.add(QStringLiteral("Napokfelvetel"), [&dm, &lists] { return new TStaffNapokfelvetel(dm, lists); });
    windows.add(QStringLiteral("Munkaido"), [&dm] { return new TMunkaido(dm); });
    windows.add(QStringLiteral("Evesnaptar"), [&dm] { return new TEvesnaptar(dm); });
    windows.add(QStringLiteral("Zovozabeosztasfeltoltes"),
                [&dm, &lists] { return new TZovozabeosztasfeltoltes(dm, lists); });
}

void WireScheduleWindows(ZovozaProgram& program) {
    ui::WindowRegistry& windows = program.windows();
    TZovozamodosit* main = program.mainWindow();
    auto* year = windows.get<TEvfelvetel>(QStringLiteral("Evfelvetel"));
    year->setHolidayEntry(windows.get<TStaffNapokfelvetel>(QStringLiteral("Napokfelvetel")));
    main->setSettingsDialog(QStringLiteral("BitBtn11"), year);
    main->setSettingsDialog(QStringLiteral("BitBtn6"), windows.get<TMunkaido>(QStringLiteral("Munkaido")));
    main->setSettingsDialog(QStringLiteral("BitBtn23"), windows.get<TEvesnaptar>(QStringLiteral("Evesnaptar")));
    ui::on(year, &TEvfelvetel::yearStepDone, main, &TZovozamodosit::yearsChanged);
    auto* fill = windows.get<TZovozabeosztasfeltoltes>(QStringLiteral("Zovozabeosztasfeltoltes"));
    TMunkaidoTab* page = main->munkaido();
    page->setFillDialog(fill);
    // The page pointer is copied into the callback, which runs long after this function has
    // returned; the page must therefore outlive the fill dialog's use of it.
    fill->setAfterFill([page] { page->reloadDays(); });
}

}  // namespace zovoza
