/*
 * Builds the staff program and starts it. create() makes the data module, the lists on top of it,
 * the windows that use both and the rights registry over those windows, then wires pages, dialogs
 * and signals together. start() runs create(), lets the main window connect from the arguments and
 * shows it when that succeeds. Windows are looked up by the name they were added under, so the
 * lookups belong after create().
 */
#include "staff/ZovozaProgram.h"

#include "core/SessionLists.h"
#include "database/Catalogue.h"
#include "shared/Connect.h"
#include "shared/ExitCountdownDialog.h"
#include "shared/LauncherArguments.h"
#include "staff/Alkkibelepesfelvetel.h"
#include "staff/DolgozoTab.h"
#include "staff/ScheduleWiring.h"
#include "staff/SettingsWiring.h"
#include "staff/StaffLists.h"
#include "staff/StaffRightsKinds.h"
#include "staff/Ujzovoza.h"
#include "staff/Zovozabermodosit.h"
#include "staff/Zovozakibefizfelvetel.h"
#include "staff/Zovozamodosit.h"

#include <QCoreApplication>

namespace zovoza {

namespace {

// The names the lists show beside their keys.
db::ProgramRules StaffDataRules() {
    // The lambda is only stored here and works on the data module handed to it. An Alkcsoptagsag
    // row with ALKCSOPAZON 3 gets as ALKCSOPSZ the MEGNEV of the Alkcsop row whose AZON is 3;
    // Alkkibelepes gets the same text as CSOPORT.
    db::ProgramRules rules;
    rules.installHandlers = [](db::DataModule& dm) {
        db::Dataset* groups = &dm.dataset(QStringLiteral("Alkcsop"));
        dm.dataset(QStringLiteral("Alkcsoptagsag"))
            .addLookupField(QStringLiteral("ALKCSOPSZ"), QStringLiteral("ALKCSOPAZON"), groups, QStringLiteral("AZON"),
                            QStringLiteral("MEGNEV"));
        dm.dataset(QStringLiteral("Alkkibelepes"))
            .addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("ALKCSOPAZON"), groups, QStringLiteral("AZON"),
                            QStringLiteral("MEGNEV"));
    };
    return rules;
}

}  // namespace

ZovozaProgram::ZovozaProgram() = default;

// Members go in reverse: the windows before the data module they use, the data module
// before its connection.
ZovozaProgram::~ZovozaProgram() = default;

void ZovozaProgram::create() {
    // A second call changes nothing, so start() can follow an earlier create() without making the
    // windows twice.
    if (dm_) return;
    static const db::Catalogue catalogue = db::Catalogue::load();
    dm_ = std::make_unique<db::DataModule>(connection_, QStringLiteral("Zovoza"), catalogue, StaffDataRules());
    db::DataModule& dm = *dm_;
    lists_ = std::make_unique<StaffLists>(dm);
    StaffLists& lists = *lists_;
    // The factories hold references to the data module and the lists. Both live behind unique_ptr
    // members declared before windows_, so they outlast the windows.
    windows_.add(QStringLiteral("Zovozamodosit"), [&dm, &lists] { return new TZovozamodosit(dm, lists); });
    windows_.add(QStringLiteral("Zovozakibefizfelvetel"), [&dm] { return new TZovozakibefizfelvetel(dm); });
    windows_.add(QStringLiteral("Alkkibelepesfelvetel"),
                 [&dm, &lists] { return new TAlkkibelepesfelvetel(dm, lists); });
    windows_.add(QStringLiteral("Zovozabermodosit"), [&dm] { return new TZovozabermodosit(dm); });
    windows_.add(QStringLiteral("Ujzovoza"), [&dm, &lists] { return new TUjzovoza(dm, lists); });
    // The main window is looked up when the countdown calls back, not captured here, because it
    // does not exist yet while the factories are being added.
    windows_.add(QStringLiteral("Kilepes"), [this, &dm] {
        return new ui::ExitCountdownDialog(kelvora::SystemRows(dm), [this] { mainWindow()->onExitClicked(); });
    });
    DeclareScheduleWindows(*this);
    DeclareSettingsWindows(windows_, dm, lists);
    // Every declaration has to come before this call, and every lookup of a window below it.
    windows_.createAll();
    // Nobody's rights until the main window is told who started the program.
    rights_ = std::make_unique<ui::RightsRegistry>(dm, windows_, ui::RightsRegistry::kNobody, StaffRightsKinds());

    TZovozamodosit* main = mainWindow();
    main->setRights(rights_.get());
    main->setForcedExit(forcedExit());
    TDolgozoTab* page = main->dolgozo();
    page->setNewOperatorEntry(newOperatorDialog());
    page->setDialog(QStringLiteral("BitBtn10"),
                    windows_.get<TAlkkibelepesfelvetel>(QStringLiteral("Alkkibelepesfelvetel")));
    page->setDialog(QStringLiteral("BitBtn19"), windows_.get<TZovozabermodosit>(QStringLiteral("Zovozabermodosit")));
    page->setDialog(QStringLiteral("BitBtn21"),
                    windows_.get<TZovozakibefizfelvetel>(QStringLiteral("Zovozakibefizfelvetel")));
    WireScheduleWindows(*this);
    ConnectSettingsWindows(windows_, dm, lists, *main);
    ui::on(main, &TZovozamodosit::exitCompleted, this, &ZovozaProgram::ended);
}

void ZovozaProgram::setClock(const kelvora::Clock& clock) {
    // The clock goes to these three windows only, and they must already have been created.
    mainWindow()->setClock(clock);
    newOperatorDialog()->setClock(clock);
    windows_.get<TAlkkibelepesfelvetel>(QStringLiteral("Alkkibelepesfelvetel"))->setClock(clock);
}

bool ZovozaProgram::start(const ReceivedArguments& received, const QString& programFile) {
    create();
    // On false the main window stays hidden, and the caller is expected to end the program.
    if (!mainWindow()->ConnectFromCommandLine(received, programFile)) return false;
    mainWindow()->show();
    return true;
}

TZovozamodosit* ZovozaProgram::mainWindow() const {
    return windows_.get<TZovozamodosit>(QStringLiteral("Zovozamodosit"));
}
TUjzovoza* ZovozaProgram::newOperatorDialog() const { return windows_.get<TUjzovoza>(QStringLiteral("Ujzovoza")); }
ui::ExitCountdownDialog* ZovozaProgram::forcedExit() const {
    return windows_.get<ui::ExitCountdownDialog>(QStringLiteral("Kilepes"));
}

}  // namespace zovoza
