#include "staff/ZovozaProgram.h"

#include "database/Catalogue.h"
#include "shared/LauncherArguments.h"
#include "staff/DolgozoTab.h"
#include "staff/KilepesUnit.h"
#include "staff/StaffRightsKinds.h"
#include "staff/UjzovozaUnit.h"
#include "staff/ZovozamodositUnit.h"

#include <QCoreApplication>

namespace zovoza {

ZovozaProgram::ZovozaProgram() = default;

// Members go in reverse: the windows before the data module they use, the data module
// before its connection.
ZovozaProgram::~ZovozaProgram() = default;

void ZovozaProgram::create() {
    if (dm_) return;
    static const db::Catalogue catalogue = db::Catalogue::load();
    dm_ = std::make_unique<db::DataModule>(connection_, QStringLiteral("Zovoza"), catalogue);
    db::DataModule& dm = *dm_;
    windows_.add(QStringLiteral("Zovozamodosit"), [&dm] { return new TZovozamodosit(dm); });
    windows_.add(QStringLiteral("Ujzovoza"), [&dm] { return new TUjzovoza(dm); });
    windows_.add(QStringLiteral("Kilepes"), [this, &dm] {
        return new TKilepes(dm.dataset(QStringLiteral("Rendszer")), [this] { mainWindow()->BitBtn1Click(); });
    });
    windows_.createAll();
    rights_ = std::make_unique<ui::RightsRegistry>(dm, windows_, StaffRightsKinds());

    TZovozamodosit* main = mainWindow();
    main->setRights(rights_.get());
    main->setForcedExit(forcedExit());
    main->dolgozo()->setNewOperatorEntry(newOperatorDialog());
    connect(main, &TZovozamodosit::exitCompleted, this, &ZovozaProgram::ended);
}

void ZovozaProgram::setToday(std::function<QDate()> today) {
    mainWindow()->setToday(today);
    newOperatorDialog()->setToday(today);
}

bool ZovozaProgram::start(const ReceivedArguments& received, const QString& programFile) {
    create();
    if (!mainWindow()->ConnectFromCommandLine(received, programFile)) return false;
    mainWindow()->show();
    return true;
}

TZovozamodosit* ZovozaProgram::mainWindow() const { return windows_.get<TZovozamodosit>(QStringLiteral("Zovozamodosit")); }
TUjzovoza* ZovozaProgram::newOperatorDialog() const { return windows_.get<TUjzovoza>(QStringLiteral("Ujzovoza")); }
TKilepes* ZovozaProgram::forcedExit() const { return windows_.get<TKilepes>(QStringLiteral("Kilepes")); }

}  // namespace zovoza
