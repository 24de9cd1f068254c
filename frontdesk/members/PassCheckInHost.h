#pragma once
// What the pass check-in needs of the main window: the active tab, the boards' selection,
// the course make-up box, the board refresh, the customer display and the new-member road.
// The main window implements it; tests hand in a recording double.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace kelvora {

// The selection of one board as the entry reads it.
struct BoardSelection {
    QDate date;              // the board's date; tab 0 has none
    int slot = 0;            // SORSZAM: class slot 1..6 or unit 1..4
    QTime from;              // the weekly timetable slot (tabs 1, 5)
    QTime until;
    int classType = 1;       // weekly row's EDZESTIPUSAZON / OKTATOKAZON (tabs 1, 5), the course date's (6)
    int instructor = 1;
    bool hasFrozen = false;  // a frozen row exists for the board's day (tabs 1, 5)
    int frozenClassType = 1;
    int frozenInstructor = 1;
    int resource = 0;        // room (1, 6), sunbed (2), court (3), massage bed (4), pool (5)
    int group = 0;           // sunbed, court or massage-bed group (2, 3, 4)
    int course = 0;          // current course (6)
    int courseDate = 0;      // current course date (6)
};

// A board tab's content as the entry dialogs book on it: the host asks the main window's
// tab for it when no hook of its own answers.
class CheckInBoard {
public:
    virtual ~CheckInBoard() = default;
    virtual BoardSelection checkInSelection() const = 0;
    // After an entry dialog wrote a row on the board's selected slot or item.
    virtual void refreshSelected() = 0;
};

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
    // The customer display: the unit price shows the amount, the running total grows by it.
    virtual void showOnCustomerDisplay(const db::Decimal& amount) = 0;
    // An unknown code: the new-member form with the code; true when a member was saved
    // (the caller then opens the pass sale for him).
    virtual bool newMemberForCode(const QString& code) = 0;
    virtual void startPassSale() = 0;
    // A member without a photo who does not refuse one: the photo window, when the
    // workstation has a camera. True when a picture was taken and staged for the member.
    virtual bool takeMemberPhoto() { return false; }
    // The logged-in operator, the business unit and the workstation (ALK, EGYSEG, IBINI keys).
    virtual int operatorId() const = 0;
    virtual int unitId() const = 0;
    virtual int workstationId() const = 0;
};

}  // namespace kelvora
