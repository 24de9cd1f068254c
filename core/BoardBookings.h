#pragma once
// The booking boards' one core. Every board tab ("Aerobic - Jóga", "Szoli - Szauna",
// "Fallabda", "Masszázs", "Úszás") and the "Tanfolyamok" tab play the same role for the
// entry dialogs (CheckInBoard: where an entry is booked, the lists read again after it), and
// write their rows through one service (BoardBookings): a booked row marked entered by "B",
// a row deleted by "-" under the one back-dating rule. What differs per tab is data: the
// tab's row in the descriptor table (FrontDeskTabInfo).
#include "core/MemberRoles.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class QPushButton;

namespace db {
class DataModule;
}

namespace kelvora {

// The selection of one board as an entry reads it.
struct BoardSelection {
    QDate date;    // the board's date; the main tab has none
    int slot = 0;  // SORSZAM: class slot 1..6 or item 1..4
    QTime from;    // the timetable slot or course date
    QTime until;
    int classType = 1;  // weekly row's EDZESTIPUSAZON / OKTATOKAZON, the course date's
    int instructor = 1;
    bool hasFrozen = false;  // a frozen row exists for the board's day (timetabled boards)
    int frozenClassType = 1;
    int frozenInstructor = 1;
    int resource = 0;    // room, sunbed, court, massage bed or pool
    int group = 0;       // sunbed, court or massage-bed group
    int course = 0;      // current course (courses tab)
    int courseDate = 0;  // current course date (courses tab)
};

// A board tab's content as the entry dialogs book on it.
class CheckInBoard {
public:
    virtual ~CheckInBoard() = default;
    virtual BoardSelection checkInSelection() const = 0;
    // After an entry dialog wrote a row on the board's selected slot or item.
    virtual void refreshSelected() = 0;
    // "Pótlás" of the courses tab: read and unticked when the course pass list is built.
    virtual bool courseMakeUp() const { return false; }
    virtual void clearCourseMakeUp() {}
};

// The boards' tab contents by page index; the main window answers, tests hand in their own.
class CheckInBoards {
public:
    virtual ~CheckInBoards() = default;
    // Null for a tab that books on no board.
    virtual CheckInBoard* checkInBoard(int page) const = 0;
};

inline const QString kAlreadyEntered = QStringLiteral("Ez a tag már be van léptetve!");
inline const QString kNoBackDatedDelete = QStringLiteral("Nincs joga visszamenőleg törölni a beléptetést !");

// "-" on a day before today needs the operator's VISSZABELEPTETHET = 'T'; 'F', an empty or a
// missing right refuses, on every board alike.
bool BackDatedDeleteRefused(const QVariant& right, const QDate& day, const QDate& today);

// The booking row under a board's "B", as it reads it.
struct BookedRow {
    QVariant key;          // AZON
    bool entered = false;  // BSTATAZON is set
    int member = 0;        // TAGOKAZON; 1 is a booking without a member
    QString code;          // EAN
    QString name;          // NEV
    QString phone;         // TEL
};

class BoardBookings {
public:
    // `tab`: the page whose procedures (descriptor table) the board writes with.
    BoardBookings(db::DataModule& dm, int tab);

    // The operator's back-dating right as stored (VISSZABELEPTETHET); null when he has no row.
    QVariant backDatingRight(const QVariant& operatorKey) const;

    // "-": refuses a row of a past day without the right (saying so), then asks, then deletes
    // the row in one action. True when it was deleted.
    bool deleteRow(const QVariant& booking, const QDate& day, const QDate& today, const QVariant& operatorKey);

    // "B": an entered row only says so; a booking without a member goes to the booked-entry
    // window, a member enters through the pass entry; the new entry marks the row, entry and
    // mark in one action. True when the row was marked.
    bool enterBooked(BookedPersonEntry& entry, int slot, const BookedRow& row, const QDate& day);

    // A booked row takes the entry just written.
    void markEntered(const QVariant& booking, const BookedPersonEntry::Entered& entered);

    // What the slot change stored as it went is committed as the board's double click ends.
    void keepSlotChange();

private:
    db::DataModule& dm_;
    int tab_;
};

// A board's "B" follows the clicked row (no entry yet: on), but only what the board itself
// switched off comes on again: a "B" the operator's rights switched off stays off.
class EnterButtonGate {
public:
    static void allowByRow(QPushButton* button, bool allowed);
};

}  // namespace kelvora
