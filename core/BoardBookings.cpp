/*
 * Writes booking rows for whichever board tab the object was made for, taking the procedure names
 * from that tab's descriptor. Deleting passes the back-dating rule and a confirmation before its
 * procedure runs; entering a booked person first writes the entry, then marks the booking with the
 * entry's key. The button gate at the end is separate and keeps its state on the button itself.
 */
#include "core/BoardBookings.h"

#include "core/FrontDeskTabs.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

bool BackDatedDeleteRefused(const QVariant& right, const QDate& day, const QDate& today) {
    // With today the 14th, a row of the 14th passes without the right, while one of the 13th needs
    // exactly "T".
    return day < today && right.toString() != QLatin1String("T");
}

BoardBookings::BoardBookings(db::DataModule& dm, int tab) : dm_(dm), tab_(tab) {}

QVariant BoardBookings::backDatingRight(const QVariant& operatorKey) const {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select VISSZABELEPTETHET from ALK where AZON = :AZON"));
    q.setParam(QStringLiteral("AZON"), operatorKey);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

bool BoardBookings::deleteRow(const QVariant& booking, const QDate& day, const QDate& today,
                              const QVariant& operatorKey) {
    // The right is read afresh for each delete and checked before the booking key, so a past day
    // is refused even when no row is selected.
    if (BackDatedDeleteRefused(backDatingRight(operatorKey), day, today)) {
        ui::Messages::info(kNoBackDatedDelete);
        return false;
    }
    if (booking.isNull() || !ui::Messages::confirmDelete()) return false;
    ui::BusyCursor busy;
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QLatin1String(TabInfo(tab_).deleteProc));
    // The procedure object belongs to the data module, so values left from an earlier use are
    // cleared before new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), booking);
    p.execute();
    guard.commit();
    return true;
}

bool BoardBookings::enterBooked(BookedPersonEntry& entry, int slot, const BookedRow& row, const QDate& day) {
    if (row.entered) {
        ui::Messages::info(kAlreadyEntered);
        return false;
    }
    if (row.key.isNull()) return false;
    ui::BusyCursor busy;
    // The entry and its mark are one action: a mark that fails takes the entry back with it.
    db::ActionGuard action(dm_.connection());
    const auto entered = row.member == 1 ? entry.EnterBookedGuest(tab_, slot, row.code, row.name, row.phone, day)
                                         : entry.EnterBookedMember(row.code, day);
    // Without an entry there is no key to store, so the booking stays unmarked and the result is
    // false.
    if (entered) markEntered(row.key, *entered);
    action.commit();
    return entered.has_value();
}

void BoardBookings::markEntered(const QVariant& booking, const BookedPersonEntry::Entered& entered) {
    // This guard serves direct calls; from enterBooked() it runs inside the guard already open
    // there.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QLatin1String(TabInfo(tab_).markProc));
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), booking);
    p.setParam(QStringLiteral("BSTATAZON"), entered.entryKey);
    p.setParam(QStringLiteral("TEL"), entered.mobile);
    p.setParam(QStringLiteral("KUPON"), flagText(entered.coupon));
    p.setParam(QStringLiteral("INGYENES"), flagText(entered.free));
    p.execute();
    guard.commit();
}

void BoardBookings::keepSlotChange() { dm_.commitRetaining(); }

void EnterButtonGate::allowByRow(QPushButton* button, bool allowed) {
    static const char* const kOffByRow = "offByRow";
    if (!allowed) {
        // Only a button found enabled gets the mark. Repeated refusals keep it, and the next
        // allowed row clears it and enables the button; one that was already off gets no mark, so
        // an allowed row leaves it off.
        if (button->isEnabled()) button->setProperty(kOffByRow, true);
        button->setEnabled(false);
    } else if (button->property(kOffByRow).toBool()) {
        button->setProperty(kOffByRow, false);
        button->setEnabled(true);
    }
}

}  // namespace kelvora
