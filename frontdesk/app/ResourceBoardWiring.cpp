/*
 * Builds the three resource-group boards, puts each on its tab of the main window and gives them a
 * shared set of actions, pass entry for bookings and member search. It also adds each board's code
 * field to the main window's code handling and sets the main tab's search button.
 */
#include "frontdesk/app/ResourceBoardWiring.h"

#include "core/CodeRouting.h"
#include "core/EgysegvaltasUnit.h"
#include "database/DataModule.h"
#include "frontdesk/app/TimetableBoardWiring.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "frontdesk/members/BerletesbelepesUnit.h"
#include "frontdesk/members/NapijegyesbelepesUnit.h"
#include "frontdesk/members/TagokkeresUnit.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// The two dialogs are not owned and either may be null; the parent deletes this object.
FrontDeskBoardActions::FrontDeskBoardActions(ui::WindowRegistry& windows, TBerletesbelepes* passEntry,
                                             TNapijegyesbelepes* dayTicket, QObject* parent)
    : QObject(parent), windows_(windows), passEntry_(passEntry), dayTicket_(dayTicket) {}

void FrontDeskBoardActions::switchBusinessUnit() {
    OpenBusinessUnitSwitch(windows_);
}

// Both dialogs get the flag, because this object does not know which one the member will enter
// through. A missing dialog is skipped.
void FrontDeskBoardActions::allowTrainer() {
    if (passEntry_) passEntry_->SetTrainerAllowed(true);
    if (dayTicket_) dayTicket_->SetTrainerAllowed(true);
}

void PlaceResourceGroupBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form, TFomenuTab& fomenu,
                              FomenuCodeHandling& codes) {
    auto* passEntry = windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes"));
    auto* actions = new FrontDeskBoardActions(
        windows, passEntry, windows.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes")), &form);
    // The adapter holds a reference to the pass entry, so without that dialog the boards get a
    // null booked entry.
    auto* booked = passEntry ? new PassEntryForBooking(codes.router(), codes, *passEntry, &form) : nullptr;
    auto* search = windows.get<TTagokkeres>(QStringLiteral("Tagokkeres"));
    for (const ResourceBoardDesign* design : {&SunbedBoardDesign(), &CourtBoardDesign(), &MassageBoardDesign()}) {
        auto* board = new TResourceGroupBoard(dm, *design, form.session());
        board->setActions(actions);
        board->setBookedEntry(booked);
        board->setMemberSearch(search);
        form.setTabContent(design->tab, board);
        // The tab must be the one the board was placed on above. The day is passed as a function,
        // so code handling reads the board's current day at each use and not the day at start.
        codes.addTabField({design->tab, board->codeField(), [board] { return board->day(); }, board->preBooking()});
    }
    // The "Főmenü" tab's "T": the member found goes into its code field.
    fomenu.setButtonAction(QStringLiteral("Button1"), [search, &fomenu] {
        if (!search) {
            NotYetAvailable();
            return;
        }
        // A search that returns false leaves the typed code as it was, but the focus still goes
        // back to the field, provided it is enabled.
        if (search->searchMember()) fomenu.Edit1()->setText(search->chosenMemberCode());
        if (fomenu.Edit1()->isEnabled()) fomenu.Edit1()->setFocus();
    });
}

}  // namespace kelvora
