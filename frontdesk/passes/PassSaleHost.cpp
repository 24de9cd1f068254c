/*
 * Serves the pass sale from the session, the database and the main window. Identity comes from the
 * session, rights from a stored procedure, and member dialogs through roles that are set later.
 */
#include "frontdesk/passes/PassSaleHost.h"

#include "core/FrontDeskTabs.h"
#include "core/MemberLists.h"
#include "core/MemberRoles.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

int FrontDeskPassSaleHost::operatorId() const { return session_.operatorKey(); }

QString FrontDeskPassSaleHost::operatorName() const { return session_.operatorName(); }

int FrontDeskPassSaleHost::unitId() const { return session_.unitKey(); }

int FrontDeskPassSaleHost::warehouseId() const { return session_.warehouseKey(); }

int FrontDeskPassSaleHost::workstationId() const { return session_.workstation(); }

// The procedure object is shared by name, so parameters of an earlier call are cleared first.
// Trimming keeps padding from turning a granted "T" into a refusal; any other answer, null
// included, refuses.
bool FrontDeskPassSaleHost::hasRight(const QString& component) {
    db::StoredProc& proc = dm_.proc(QStringLiteral("P_Komponens_Engedely"));
    proc.clearParams();
    proc.setParam(QStringLiteral("FORMNAME"), QStringLiteral("Berleteladas"));
    proc.setParam(QStringLiteral("KOMPNAME"), component);
    proc.setParam(QStringLiteral("ALKAZON"), operatorId());
    proc.execute();
    dm_.commitRetaining();
    return proc.output(QStringLiteral("ENGEDELY")).toString().trimmed() == QLatin1String("T");
}

// A hook replaces the reload entirely. Without one, a closed or missing list is left alone.
void FrontDeskPassSaleHost::passListChanged() {
    if (passListHook) {
        passListHook();
        return;
    }
    if (db::Dataset* list = MemberLists(dm_).findPassList(); list && list->isOpen()) list->reopenKeepPosition();
}

// If the frame or its tab is not there, the focus stays where it is.
void FrontDeskPassSaleHost::focusMainCodeField() {
    if (FrontDeskFrame* frame = FindFrontDeskFrame(windows_))
        if (TabContent* fomenu = frame->tabHooks(TabFomenu)) fomenu->focusCodeField();
}

void FrontDeskPassSaleHost::showStudentCard() { studentCard_->showStudentCard(); }

void FrontDeskPassSaleHost::topUpCard(int memberId) { TopUpCardOf(dm_, *cardBalance_, memberId); }

}  // namespace kelvora
