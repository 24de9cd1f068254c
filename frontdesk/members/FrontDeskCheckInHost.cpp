/*
 * Answers the check-in's questions by looking the front desk frame up in the window registry at
 * each call, so no frame or board pointer is kept between calls. Without a frame the board queries
 * fall back to neutral answers and the board commands do nothing. Session keys are 0 when no
 * session was handed in.
 */
#include "frontdesk/members/FrontDeskCheckInHost.h"

#include "core/FrontDeskTabs.h"
#include "core/MemberLists.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/members/Foto.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

int FrontDeskCheckInHost::activeTab() const {
    const FrontDeskFrame* frame = FindFrontDeskFrame(windows_);
    return frame ? frame->activeTab() : TabFomenu;
}

CheckInBoard* FrontDeskCheckInHost::board(int tab) const {
    const FrontDeskFrame* frame = FindFrontDeskFrame(windows_);
    return frame ? frame->checkInBoard(tab) : nullptr;
}

BoardSelection FrontDeskCheckInHost::boardSelection(int tab) const {
    const CheckInBoard* b = board(tab);
    return b ? b->checkInSelection() : BoardSelection{};
}

bool FrontDeskCheckInHost::courseMakeUp() const {
    const CheckInBoard* b = board(TabTanfolyamok);
    return b && b->courseMakeUp();
}

void FrontDeskCheckInHost::clearCourseMakeUp() {
    if (CheckInBoard* b = board(TabTanfolyamok)) b->clearCourseMakeUp();
}

void FrontDeskCheckInHost::refreshBoard(int tab) {
    if (CheckInBoard* b = board(tab)) b->refreshSelected();
}

// The board is read again only when a row was written to it, but an open pass list is reloaded in
// either case. Without a data module the work ends after the board.
void FrontDeskCheckInHost::checkInClosed(int tab, bool boardRowWritten) {
    if (boardRowWritten) refreshBoard(tab);
    if (!dm_) return;
    if (db::Dataset* list = MemberLists(*dm_).findPassList(); list && list->isOpen()) list->reopenKeepPosition();
}

bool FrontDeskCheckInHost::newMemberForCode(const QString& code) { return newMemberHook(code); }

// exec() blocks until the window closes, so PhotoTaken() is asked about this very showing. False
// also stands for a missing window or a camera switched off.
bool FrontDeskCheckInHost::takeMemberPhoto(int memberId) {
    auto* photo = windows_.get<TFoto>(QStringLiteral("Foto"));
    if (!photo || !photo->IsCameraEnabled()) return false;
    photo->PrepareForMember(memberId);
    photo->exec();
    return photo->PhotoTaken();
}

int FrontDeskCheckInHost::operatorId() const { return session_ ? session_->operatorKey() : 0; }

int FrontDeskCheckInHost::unitId() const { return session_ ? session_->unitKey() : 0; }

int FrontDeskCheckInHost::workstationId() const { return session_ ? session_->workstation() : 0; }

}  // namespace kelvora
