#include "frontdesk/app/BoardWiring.h"

#include "core/CodeRouting.h"
#include "frontdesk/mainwindow/AerobicTab.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "frontdesk/mainwindow/UszasTab.h"
#include "frontdesk/members/BerletesbelepesUnit.h"
#include "frontdesk/members/ElojegyzesesbelepesUnit.h"
#include "frontdesk/members/NapijegyesbelepesUnit.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace kelvora {

PassEntryForBooking::PassEntryForBooking(CodeRouter& router, FrontDeskView& view, TBerletesbelepes& passEntry,
                                         QObject* parent)
    : QObject(parent), router_(router), view_(view), passEntry_(passEntry) {}

std::optional<BookedPersonEntry::Entered> PassEntryForBooking::EnterBookedMember(const QString& code,
                                                                                 const QDate& day) {
    const int before = passEntry_.lastEntry().entryId;
    view_.SetHandOverCode(code);
    router_.RouteScannedCode(code, true, day);
    view_.SetHandOverCode(QString());
    int coupon = 0;
    const int entry = passEntry_.lastEntry().entryId;
    // A code that went another way leaves the pass entry's last answer behind: only a
    // new entry counts.
    if (!passEntry_.EntryDone(coupon) || entry == 0 || entry == before) return std::nullopt;
    return Entered{entry, coupon != 0, passEntry_.currentMember().mobile};
}

std::optional<BookedPersonEntry::Entered> PassEntryForBooking::EnterBookedGuest(int tab, int slot, const QString& code,
                                                                                const QString& name,
                                                                                const QString& phone,
                                                                                const QDate& day) {
    if (!guest_) return NotBuilt().EnterBookedGuest(tab, slot, code, name, phone, day);
    guest_->SetBookingContext(tab, slot, phone, name, code, day);
    guest_->exec();
    return guest_->Entered();
}

EntryDialogsTrainerBoxes::EntryDialogsTrainerBoxes(TBerletesbelepes& passEntry, TNapijegyesbelepes& dayTicket,
                                                   QObject* parent)
    : QObject(parent), passEntry_(passEntry), dayTicket_(dayTicket) {}

void EntryDialogsTrainerBoxes::SetTrainerAllowed(bool allowed) {
    passEntry_.SetTrainerAllowed(allowed);
    dayTicket_.SetTrainerAllowed(allowed);
}

void PlaceBoards(db::DataModule& dm, TForm1& form, FomenuCodeHandling& codes, const BoardRoles& roles) {
    for (TTimetableBoard* board :
         {static_cast<TTimetableBoard*>(new TAerobicTab(dm)), static_cast<TTimetableBoard*>(new TUszasTab(dm))}) {
        board->setSession(&form.session());
        board->setBookedEntry(*roles.bookedEntry);
        board->setSlotChange(*roles.slotChange);
        board->setMemberSearch(*roles.memberSearch);
        board->setUnitSwitch(*roles.unitSwitch);
        board->setTrainerBoxes(*roles.trainerBoxes);
        if (board->design().groupEntry) board->setGroupEntry(*roles.groupEntry);
        form.setTabContent(board->design().page, board);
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
