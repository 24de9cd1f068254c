#pragma once
// What the pass check-in needs of the main window: the active tab, the boards' selection,
// the course make-up box, the board and pass list refresh, the customer display and the
// new-member road.
// The main window implements it; tests hand in a recording double.
#include "core/BoardBookings.h"
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace kelvora {

class Session;

class PassCheckInHost {
public:
    virtual ~PassCheckInHost() = default;
    virtual int activeTab() const = 0;
    virtual BoardSelection boardSelection(int tab) const = 0;
    // "Pótlás" of the course board: read and unticked when the course pass list is built.
    virtual bool courseMakeUp() const = 0;
    virtual void clearCourseMakeUp() = 0;
    // After a board row was written.
    virtual void refreshBoard(int tab) = 0;
    // The pass check-in closed: the tab's board shows the row its entry wrote, the main
    // window's pass list the occasions left. The front desk reloads its pass list too.
    virtual void checkInClosed(int tab, bool boardRowWritten) {
        if (boardRowWritten) refreshBoard(tab);
    }
    // The customer display: the unit price shows the amount, the running total grows by it.
    virtual void showOnCustomerDisplay(const db::Decimal& amount) = 0;
    // An unknown code: the new-member form with the code; true when a member was saved
    // (the caller then opens the pass sale for him).
    virtual bool newMemberForCode(const QString& code) = 0;
    virtual void startPassSale() = 0;
    // A member without a photo who does not refuse one: the photo window for him, when the
    // workstation has a camera. True when a picture was taken and staged for the member.
    virtual bool takeMemberPhoto(int /*memberId*/) { return false; }
    // The logged-in operator, the business unit and the workstation (ALK, EGYSEG, IBINI keys).
    virtual int operatorId() const = 0;
    virtual int unitId() const = 0;
    virtual int workstationId() const = 0;
    // The session whose workstation switches the window sets (SetWorkstationSwitch); none (a
    // test's host, a host made for its board, which only reads) stores nothing.
    virtual Session* session() { return nullptr; }
};

}  // namespace kelvora
