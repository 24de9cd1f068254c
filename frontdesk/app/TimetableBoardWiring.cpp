/*
 * Puts the two timetable boards on the main window and connects them with the check-in in both
 * directions. The check-in reads a board's selection and refreshes it through the two hooks, while
 * a board enters a booked member through PassEntryForBooking, which routes the code and then
 * checks the pass entry's answer. The hooks look the board up on every call, so they may be
 * installed before the boards are built. The registry is captured by reference and must outlive
 * the hooks and the boards.
 */
#include "frontdesk/app/TimetableBoardWiring.h"
#include "core/EgysegvaltasUnit.h"
#include "core/FrontDeskWindows.h"
#include "frontdesk/members/TagokkeresUnit.h"

#include "frontdesk/courses/OrarendvaltUnit.h"
#include "frontdesk/mainwindow/AerobicTab.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/UszasTab.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "frontdesk/members/BerletesbelepesUnit.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/NapijegyesbelepesUnit.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>

namespace kelvora {

namespace {

// Null means that the tab is not a timetable board, or that the main window or its board is not
// there yet; the hooks then pass the call on.
TTimetableBoard* timetableBoard(const ui::WindowRegistry& windows, int tab) {
    if (tab != TabAerobic && tab != TabUszas) return nullptr;
    auto* form = dynamic_cast<TForm1*>(windows.find(QStringLiteral("Form1")));
    return form ? dynamic_cast<TTimetableBoard*>(form->tabContent(tab)) : nullptr;
}

}  // namespace

PassEntryForBooking::PassEntryForBooking(CodeRouter& router, FrontDeskView& view, TBerletesbelepes& passEntry,
                                         QObject* parent)
    : QObject(parent), router_(router), view_(view), passEntry_(passEntry) {}

// Success is judged by comparing the pass entry's last entry id before and after routing. With 41
// before and 42 after, entry 42 is returned; if it is still 41, the code wrote no new pass entry
// and the result is empty.
std::optional<BookedPersonEntry::Entered> PassEntryForBooking::EnterBookedMember(const QString& code,
                                                                                 const QDate& day) {
    const int before = passEntry_.lastEntry().entryId;
    // The hand-over code is set only for the duration of the routing and cleared right after, so
    // that it does not linger for the next code.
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

void PassEntryForBooking::EnterBookedGuest(int, int, const QString&, const QString&, const QString&) {
    NotYetAvailable();
}

void HookTimetableBoards(FrontDeskCheckInHost& host, const ui::WindowRegistry& windows) {
    // The earlier hook is copied before it is replaced, so calls for other tabs still reach it;
    // hooks installed one after another form a chain.
    auto otherBoards = host.boardHook;
    host.boardHook = [&windows, otherBoards](int tab) {
        TTimetableBoard* board = timetableBoard(windows, tab);
        if (!board) return otherBoards ? otherBoards(tab) : FrontDeskCheckInHost(windows).boardSelection(tab);
        const TimetableCursor c = board->Cursor();
        BoardSelection b;
        b.date = c.day;
        b.slot = c.slot;
        b.from = c.from;
        b.until = c.until;
        b.resource = c.resource;
        b.classType = b.frozenClassType = c.classType;
        b.instructor = b.frozenInstructor = c.instructor;
        // The frozen fields are filled in either case, so this flag decides whether they count: a
        // frozen slot whose row was not found gives false.
        b.hasFrozen = c.frozen && c.rowFound;
        return b;
    };
    auto otherRefresh = host.refreshBoardHook;
    // For a tab without a board and with no earlier hook, the refresh does nothing.
    host.refreshBoardHook = [&windows, otherRefresh](int tab) {
        if (TTimetableBoard* board = timetableBoard(windows, tab))
            board->RefreshSelectedSlot();
        else if (otherRefresh)
            otherRefresh(tab);
    };
}

void OpenBusinessUnitSwitch(ui::WindowRegistry& windows) {
    if (auto* dialog = windows.get<TEgysegvaltas>(QStringLiteral("Egysegvaltas"))) dialog->exec();
    else NotYetAvailable();
}

void ConnectTimetableBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form,
                            FomenuCodeHandling& codeHandling) {
    auto* passEntry = windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes"));
    auto* dayTicket = windows.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes"));
    auto* slotChange = windows.get<TOrarendvalt>(QStringLiteral("Orarendvalt"));
    // One entry helper serves both boards and belongs to the main window. The pass entry is
    // dereferenced here, so its window must be declared before this function is called.
    auto* booked = new PassEntryForBooking(codeHandling.router(), codeHandling, *passEntry, &form);
    TTimetableBoard* boards[] = {new TAerobicTab(dm), new TUszasTab(dm)};
    for (TTimetableBoard* board : boards) {
        board->setSession(&form.session());
        board->setBookedEntry(booked);
        board->setSlotChange(slotChange);
        // A class or a swim has no trainer entry.
        board->setTrainerBoxes([passEntry, dayTicket] {
            passEntry->SetTrainerAllowed(false);
            dayTicket->SetTrainerAllowed(false);
        });
        // Without a search window the board simply gets no member search. An abandoned search
        // gives an empty optional, which differs from a chosen member with an empty code.
        if (auto* search = windows.get<TTagokkeres>(QStringLiteral("Tagokkeres")))
            board->setMemberSearch([search]() -> std::optional<QString> {
                if (!search->searchMember()) return std::nullopt;
                return search->chosenMemberCode();
            });
        board->setUnitSwitch([&windows] { OpenBusinessUnitSwitch(windows); });
        form.setTabContent(board->design().page, board);
        // The day is passed as a function, so the code handling reads the day the board shows at
        // that moment, not the one at start-up.
        codeHandling.addTabField(
            {board->design().page, board->CodeField(), [board] { return board->Day(); }, board->PreBooking()});
    }
}

}  // namespace kelvora
