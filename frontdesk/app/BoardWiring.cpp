/*
 * Places the booking boards on the main window and supplies two of the roles they call.
 * PlaceBoards builds each board, hands it the role objects and registers its code field with the
 * main window's code handling. When a board enters a booked person, a member's code goes through
 * the router and the pass entry is read afterwards, while a guest goes to a dialog of his own. The
 * trainer permission is remembered here, because the entry dialogs it concerns may be created
 * later.
 */
#include "frontdesk/app/BoardWiring.h"

#include "core/CodeRouting.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "frontdesk/mainwindow/AerobicTab.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"
#include "frontdesk/mainwindow/UszasTab.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Elojegyzesesbelepes.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace kelvora {

PassEntryForBooking::PassEntryForBooking(CodeRouter& router, FrontDeskView& view, PassEntryWindow passEntry,
                                         QObject* parent)
    : QObject(parent), router_(router), view_(view), passEntry_(std::move(passEntry)) {}

std::optional<BookedPersonEntry::Entered> PassEntryForBooking::EnterBookedMember(const QString& code,
                                                                                 const QDate& day) {
    // Fetched before the routing, so that the id noted next is the one from before this code; the
    // same window is read again afterwards.
    TBerletesbelepes& passEntry = passEntry_();
    const int before = passEntry.lastEntry().entryId;
    // The hand-over field holds the code just for the routing call and is emptied straight after
    // it.
    view_.SetHandOverCode(code);
    router_.RouteScannedCode(code, true, day);
    view_.SetHandOverCode(QString());
    int coupon = 0;
    // With 41 before and 42 now, the result is entry 42; 41 again or 0 gives nullopt, even if
    // EntryDone says yes.
    const int entry = passEntry.lastEntry().entryId;
    // A code that went another way leaves the pass entry's last answer behind: only a
    // new entry counts.
    if (!passEntry.EntryDone(coupon) || entry == 0 || entry == before) return std::nullopt;
    return Entered{entry, coupon != 0, passEntry.currentMember().mobile};
}

std::optional<BookedPersonEntry::Entered> PassEntryForBooking::EnterBookedGuest(int tab, int slot, const QString& code,
                                                                                const QString& name,
                                                                                const QString& phone,
                                                                                const QDate& day) {
    TElojegyzesesbelepes* guest = guest_ ? guest_() : nullptr;
    if (!guest) return standIn<BookedPersonEntry>().EnterBookedGuest(tab, slot, code, name, phone, day);
    guest->SetBookingContext(tab, slot, phone, name, code, day);
    guest->exec();
    return guest->Entered();
}

EntryDialogsTrainerBoxes::EntryDialogsTrainerBoxes(ui::WindowRegistry& windows, QObject* parent)
    : QObject(parent), windows_(windows) {
    // The callbacks keep this object's address, so it must outlive any later creation of the two
    // dialogs. Until a tab has given an answer they leave a new dialog's own setting alone.
    windows.whenCreated<TBerletesbelepes>(QStringLiteral("Berletesbelepes"), [this](TBerletesbelepes* w) {
        if (allowed_) w->SetTrainerAllowed(*allowed_);
    });
    windows.whenCreated<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes"), [this](TNapijegyesbelepes* w) {
        if (allowed_) w->SetTrainerAllowed(*allowed_);
    });
}

void EntryDialogsTrainerBoxes::SetTrainerAllowed(bool allowed) {
    allowed_ = allowed;
    // Asked first so that a mere change of permission does not bring up a dialog nobody has used;
    // the stored answer reaches it on creation.
    if (windows_.isCreated(QStringLiteral("Berletesbelepes")))
        windows_.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes"))->SetTrainerAllowed(allowed);
    if (windows_.isCreated(QStringLiteral("Napijegyesbelepes")))
        windows_.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes"))->SetTrainerAllowed(allowed);
}

void PlaceBoards(db::DataModule& dm, MainWindow& form, FomenuCodeHandling& codes, const BoardRoles& roles) {
    // The role pointers are dereferenced unchecked, so none may be null.
    for (TTimetableBoard* board : {static_cast<TTimetableBoard*>(new TAerobicTab(dm, form.session())),
                                   static_cast<TTimetableBoard*>(new TUszasTab(dm, form.session()))}) {
        board->setBookedEntry(*roles.bookedEntry);
        board->setSlotChange(*roles.slotChange);
        board->setMemberSearch(*roles.memberSearch);
        board->setUnitSwitch(*roles.unitSwitch);
        board->setTrainerBoxes(*roles.trainerBoxes);
        if (board->design().groupEntry) board->setGroupEntry(*roles.groupEntry);
        form.setTabContent(board->design().page, board);
        // The lambda copies the board pointer and asks for the day at each call, so a code is
        // handled with the day the board shows then.
        codes.addTabField(
            {board->design().page, board->CodeField(), [board] { return board->Day(); }, board->PreBooking()});
    }
    for (const ResourceBoardDesign* design : {&SunbedBoardDesign(), &CourtBoardDesign(), &MassageBoardDesign()}) {
        auto* board = new TResourceGroupBoard(dm, *design, form.session());
        board->setBookedEntry(*roles.bookedEntry);
        board->setMemberSearch(*roles.memberSearch);
        board->setUnitSwitch(*roles.unitSwitch);
        board->setTrainerBoxes(*roles.trainerBoxes);
        form.setTabContent(design->tab, board);
        codes.addTabField({design->tab, board->codeField(), [board] { return board->day(); }, board->preBooking()});
    }
}

}  // namespace kelvora
