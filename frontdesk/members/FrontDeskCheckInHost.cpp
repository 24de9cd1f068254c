#include "frontdesk/members/FrontDeskCheckInHost.h"

#include "core/FrontDeskTabs.h"
#include "core/FrontDeskWindows.h"
#include "core/Session.h"
#include "frontdesk/members/FotoUnit.h"
#include "shared/WindowRegistry.h"

#include <QTabWidget>

namespace kelvora {

Session* FrontDeskCheckInHost::session() const { return FindSession(windows_); }

int FrontDeskCheckInHost::activeTab() const {
    QWidget* main = windows_.find(QStringLiteral("Form1"));
    auto* pages = main ? main->findChild<QTabWidget*>(QStringLiteral("PageControl1")) : nullptr;
    return pages ? pages->currentIndex() : TabFomenu;
}

CheckInBoard* FrontDeskCheckInHost::board(int tab) const {
    FrontDeskFrame* frame = FindFrontDeskFrame(windows_);
    return frame ? dynamic_cast<CheckInBoard*>(frame->tabHooks(tab)) : nullptr;
}

BoardSelection FrontDeskCheckInHost::boardSelection(int tab) const {
    if (tab == TabTanfolyamok && courseSelectionHook) return courseSelectionHook();
    // A board that answers for itself comes before the hooks.
    if (const CheckInBoard* b = board(tab)) return b->checkInSelection();
    if (boardHook) return boardHook(tab);
    BoardSelection b;
    if (const Session* s = session()) {
        const BoardUnits& u = s->boards();
        switch (tab) {
            case TabAerobic: b.slot = u.GetSelectedAerobicSlot(); break;
            case TabSzoli: b.slot = u.GetSelectedSunbed(); break;
            case TabFallabda: b.slot = u.GetSelectedCourt(); break;
            case TabMasszazs: b.slot = u.GetSelectedMassageBed(); break;
            case TabUszas: b.slot = u.GetSelectedPoolSlot(); break;
            default: break;
        }
    }
    return b;
}

void FrontDeskCheckInHost::refreshBoard(int tab) {
    if (tab == TabTanfolyamok && courseRefreshHook)
        courseRefreshHook();
    else if (CheckInBoard* b = board(tab))
        b->refreshSelected();
    else if (refreshBoardHook)
        refreshBoardHook(tab);
}

bool FrontDeskCheckInHost::newMemberForCode(const QString& code) {
    if (newMemberHook) return newMemberHook(code);
    NotYetAvailable();
    return false;
}

bool FrontDeskCheckInHost::takeMemberPhoto() {
    auto* photo = windows_.get<TFoto>(QStringLiteral("Foto"));
    if (!photo || !photo->IsCameraEnabled()) return false;
    photo->exec();
    return photo->PhotoTaken();
}

int FrontDeskCheckInHost::operatorId() const {
    const Session* s = session();
    return s ? s->operatorKey() : 0;
}

int FrontDeskCheckInHost::unitId() const {
    const Session* s = session();
    return s ? s->unitKey() : 0;
}

int FrontDeskCheckInHost::workstationId() const {
    const Session* s = session();
    return s ? s->workstation() : 0;
}

}  // namespace kelvora
