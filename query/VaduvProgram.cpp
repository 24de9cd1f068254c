/*
 * Builds the query program and starts it. create() makes the data module, registers a maker for
 * each window, has them all made, then hands the query window its printer dialog, countdown and
 * rights. start() calls create(), lets the window connect from the arguments and shows it. The end
 * is announced through ended(), either after the window's exitDone or when that connection fails.
 */
#include "query/VaduvProgram.h"

#include "database/Catalogue.h"
#include "query/ForcedExit.h"
#include "query/Lekerdezes.h"
#include "query/QueryData.h"
#include "query/QueryRightsKinds.h"
#include "report/Nyomtatas.h"
#include "shared/Connect.h"
#include "shared/ExitCountdownDialog.h"
#include "shared/Messages.h"
#include "shared/Rights.h"

#include <QCoreApplication>

namespace vaduv {

namespace {

// The query lists' Aktív ticks are kept at once, not only at the exit's commit.
db::ProgramRules QueryDataRules() {
    db::ProgramRules rules;
    // The handlers capture the data module by reference, so they must not be run after it is gone.
    rules.installHandlers = [](db::DataModule& dm) {
        for (const char* name : {"Lekerdezescsop", "Lekerdezes"})
            dm.dataset(QLatin1String(name)).afterPost = [&dm](db::Dataset&) { dm.commitRetaining(); };
    };
    return rules;
}

}  // namespace

VaduvProgram::VaduvProgram(const kelvora::Clock& clock) : clock_(clock) {}

VaduvProgram::~VaduvProgram() = default;

TLekerdezes& VaduvProgram::queryWindow() { return *windows_.get<TLekerdezes>(QStringLiteral("Lekerdezes")); }

ui::ExitCountdownDialog& VaduvProgram::countdownDialog() {
    return *windows_.get<ui::ExitCountdownDialog>(QStringLiteral("Kilepes"));
}

void VaduvProgram::create() {
    // A repeated call does nothing, so create() may be called on its own before start() calls it
    // again.
    if (created_) return;
    created_ = true;
    // Made before the windows, whose makers dereference dm_.
    dm_ =
        std::make_unique<db::DataModule>(connection_, QStringLiteral("Vaduv"), db::Catalogue::load(), QueryDataRules());
    windows_.add(QStringLiteral("Lekerdezes"), [this] { return new TLekerdezes(*dm_, clock_); });
    windows_.add(QStringLiteral("Nyomtatas"), [] { return new TNyomtatas; });
    windows_.add(QStringLiteral("Kilepes"), [this] {
        // At 0 the countdown runs the query window's "Kilépés", as the operator would.
        return new ui::ExitCountdownDialog(QueryData(*dm_).systemRow(),
                                           [this] { ui::runGuarded([this] { queryWindow().onExitClicked(); }); });
    });
    windows_.createAll();

    TLekerdezes& window = queryWindow();
    window.setPrinterDialog(windows_.get<TNyomtatas>(QStringLiteral("Nyomtatas")));
    // Has to follow createAll(), as it needs the finished dialog. The query window gets a plain
    // pointer; this object keeps the ownership.
    countdown_ = std::make_unique<SharedForcedExit>(QueryData(*dm_).systemRow(), countdownDialog());
    window.setCountdown(countdown_.get());
    // Nobody's rights until the query window is told who started the program.
    rights_ = std::make_unique<ui::RightsRegistry>(*dm_, windows_, ui::RightsRegistry::kNobody, QueryRightsKinds());
    window.setRights(rights_.get());
    ui::on(&window, &TLekerdezes::exitDone, this, &VaduvProgram::ended);
}

bool VaduvProgram::start(const QStringList& arguments, const QString& programFile) {
    create();
    TLekerdezes& window = queryWindow();
    window.setProgramFile(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile);
    if (!window.ConnectFromCommandLine(arguments)) {
        // Emitted before start() returns, so a listener has to be connected before the call to
        // hear it.
        emit ended();
        return false;
    }
    window.show();
    // For whoever watches the program's start from outside (the desktop's log, tests).
    qInfo("Vaduv: query window open, operator %d", window.operatorKey());
    return true;
}

}  // namespace vaduv
