/*
 * Decides whether a pass admits its member now, and works out the messages, colours and time
 * window that go with the decision. The evaluation first tests the pass's own dates and occasions;
 * a usable pass then goes through the type, class, time and unit checks, while an unusable one
 * collects its reasons for refusal. Both paths compute a window through the same helper, which
 * separates occasion-counted types from minute-counted ones. Nothing is stored between calls:
 * results depend on the input alone, plus the current start of the window when the operator picks
 * another item.
 */
#include "core/EntryRules.h"

namespace kelvora {

namespace {

// A null time counts as zero length, so an unset duration adds nothing.
qint64 msOfDay(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() : 0; }

// A time of day on today's date, so that lengths may run past midnight.
QDateTime onToday(const QDateTime& now, const QTime& t) { return QDateTime(now.date(), t.isValid() ? t : QTime(0, 0)); }

// Works on a full date-time, so 23:30 plus 1:00 gives 0:30 on the next day.
QDateTime plus(const QDateTime& at, const QTime& length) { return at.addMSecs(msOfDay(length)); }

bool isClassBoard(int tab) { return tab == TabAerobic || tab == TabUszas; }

// The window of an occasion-counted type: around the class on a class board (opened no later than
// now when earlyOpen), else from now to the entry length or closing.
void occasionWindow(const EntryRuleInput& in, bool earlyOpen, QDateTime& from, QDateTime& until, QString& label) {
    const PassTypeFacts& t = in.type;
    label = QStringLiteral("Alk :");
    if (isClassBoard(in.tab)) {
        const QDateTime slotFrom = onToday(in.now, in.slotFrom);
        // Before the class starts an early opening begins now; once it has started the slot's own
        // start is used, so a late arrival does not shorten the window.
        const QDateTime start = earlyOpen ? std::min(in.now, slotFrom) : slotFrom;
        // The duration widens the window at both ends. For a slot of 18:00 to 19:00 with a
        // duration of 0:15, an early opening at 17:30 gives 17:15 to 19:15. An entry length of
        // 1:30 counts from the slot's start and moves the end to 19:45.
        from = start.addMSecs(-msOfDay(t.duration));
        until = entryLengthSet(t.entryLength) ? plus(plus(slotFrom, t.entryLength), t.duration)
                                              : plus(onToday(in.now, in.slotUntil), t.duration);
    } else {
        from = in.now;
        until = entryLengthSet(t.entryLength) ? plus(in.now, t.entryLength) : onToday(in.now, t.closing);
    }
}

}  // namespace

QString checkInDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString(); }

QString checkInAmount(const db::Decimal& amount) {
    const db::Decimal whole = amount.rescaled(0);
    // Whole amounts leave here, so the zero trimming below only meets text with a real fraction:
    // 1500 keeps its zeros, while "1500.50" becomes "1500,5".
    if (whole == amount) return QString::number(whole.units());
    QString text = amount.toString();
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text.replace(u'.', u',');
}

// Widening before the multiplication keeps large minute counts from overflowing int.
QDateTime AddMinutes(const QDateTime& at, int minutes) { return at.addSecs(qint64(minutes) * 60); }

bool entryLengthSet(const QTime& t) { return t.isValid() && msOfDay(t) != 0; }

void EntryRules::entryWindow(const EntryRuleInput& in, QDateTime& from, QDateTime& until, QString& label) {
    const PassTypeFacts& t = in.type;
    if (t.minutes == 1) {
        occasionWindow(in, true, from, until, label);
        return;
    }
    label = QStringLiteral("Perc :");
    from = in.now;
    // A set entry length replaces both duration and minutes. From 10:00, a duration of 0:10 and 30
    // minutes end at 10:40; an entry length of 2:00 ends at 12:00.
    until =
        entryLengthSet(t.entryLength) ? plus(in.now, t.entryLength) : AddMinutes(plus(in.now, t.duration), t.minutes);
}

// For minute types the start is read and left alone, so it must already hold the current window's
// start. For occasion types it is recomputed without early opening, and the index plays no part.
void EntryRules::changeOccasions(const EntryRuleInput& in, int index, QDateTime& from, QDateTime& until,
                                 QString& label) {
    const PassTypeFacts& t = in.type;
    if (t.minutes == 1) {
        occasionWindow(in, false, from, until, label);
        return;
    }
    label = QStringLiteral("Perc :");
    // With a start of 10:00, a duration of 0:10, 30 minutes and index 2, the end is 10:00 + 0:10 +
    // 90 minutes = 11:40.
    until = entryLengthSet(t.entryLength) ? plus(in.now, t.entryLength)
                                          : AddMinutes(plus(from, t.duration), t.minutes * (index + 1));
}

EntryDecision EntryRules::evaluate(const EntryRuleInput& in) {
    EntryDecision d;
    const QDate today = in.now.date();
    const PassFacts& p = in.pass;
    const PassTypeFacts& t = in.type;

    d.validUntilShown = p.validUntil;
    // Offers at most ten multiples: three occasions of 30 minutes give "30", "60", "90". Item 0
    // therefore stands for one occasion, as changeOccasions expects.
    for (int i = 1; i <= p.occasionsLeft && i <= 10; ++i) d.occasionChoices << QString::number(i * t.minutes);

    const bool hasOccasions = p.occasionsLeft > 0;
    // Comparisons are strict, so the last day itself still counts, and a null date sets no limit.
    // Suspension needs both of its dates and includes both.
    const bool expired = p.expiry.isValid() && today > p.expiry;
    const bool notYet = p.validFrom.isValid() && today < p.validFrom;
    const bool over = p.validUntil.isValid() && today > p.validUntil;
    const bool suspended = p.suspendedFrom.isValid() && p.suspendedUntil.isValid() && p.suspendedFrom <= today &&
                           today <= p.suspendedUntil;
    // Here everything except "F" grants the right, whereas the time-window check further down
    // demands exactly "T".
    const bool mayBackdate = in.backdating != QStringLiteral("F");
    const bool pastDay = QDateTime(today, QTime(0, 0)) > in.entryDate;
    const bool usable = hasOccasions && !expired && !notYet && !over && !suspended && (mayBackdate || !pastDay);

    if (usable) {
        // Later checks still run after a refusal, so the operator reads every reason at once.
        bool refused = false;
        // A usable pass has not expired, so the day count shown lies between 0 and 4: with expiry
        // on the 10th the warning starts on the 6th.
        if (p.expiry.isValid() && today.addDays(5) > p.expiry)
            d.messages << QStringLiteral("A bérlet %1 nap múlva lejár!").arg(today.daysTo(p.expiry));
        d.dialogColour = t.ownColour ? t.colour : in.passGroupColour;
        entryWindow(in, d.windowFrom, d.windowUntil, d.occasionLabel);
        // Only a prompt: a slot more than a millisecond longer than the class's normal length does
        // not refuse entry.
        if (isClassBoard(in.tab) && t.minutes == 1 &&
            msOfDay(in.slotUntil) - msOfDay(in.slotFrom) > msOfDay(in.classLength) + 1)
            d.messages << QStringLiteral("Ráfizetés a belépésre ?");
        if (in.classPermission && *in.classPermission == QStringLiteral("F")) {
            refused = true;
            d.messages << QStringLiteral("Nincs engedélyezve a bérlet erre az órára!");
        }
        if (p.expiry == today) d.messages << QStringLiteral("A bérlet ma lejár!");
        if (in.openCredit)
            d.messages << QStringLiteral("A tagnak %1 Ft. hitele van!").arg(checkInAmount(*in.openCredit));
        if (t.onceADay && in.entriesTodayOfType > 0) {
            refused = true;
            d.messages << QStringLiteral("1 nap csak egyszer léphet be ezzel a bérlettel!");
        }
        if (!in.windows.isEmpty()) {
            // Turns Qt's numbering into the stored one: Monday 1 becomes 2, and Sunday 7 becomes 0
            // + 1 = 1.
            const int weekday = today.dayOfWeek() % 7 + 1;  // Qt: 1 Monday … 7 Sunday
            const qint64 nowMs = msOfDay(in.now.time());
            bool inside = false;
            for (const EntryWindow& w : in.windows)
                if (w.weekday == weekday && msOfDay(w.from) < nowMs && nowMs < msOfDay(w.until)) inside = true;
            if (!inside) {
                const EntryWindow& last = in.windows.last();
                d.messages << QStringLiteral("Időkorlátos bérlet : %1->%2 !")
                                  .arg(last.from.toString(QStringLiteral("H:mm")),
                                       last.until.toString(QStringLiteral("H:mm")));
                // The back-dating right lets a member in outside the windows, and only there.
                if (in.backdating != QStringLiteral("T")) refused = true;
            }
        }
        if (t.unitOnly && t.unitId != in.currentUnit) {
            refused = true;
            d.messages << QStringLiteral("Ehhez az egységhez nem léphet be ezzel a bérlettel !");
        }
        d.allowed = !refused;
    } else {
        d.allowed = false;
        // Silver is the default for a refused pass and gives way to yellow when the occasions
        // themselves have run out.
        d.occasionsSilver = true;
        if (!hasOccasions) {
            d.messages << QStringLiteral("A bérleten 0 alkalom van!");
            d.occasionsYellow = true;
            d.occasionsSilver = false;
        }
        if (expired) d.messages << QStringLiteral("A bérlet %1-én lejárt!").arg(checkInDate(p.expiry));
        if (notYet) {
            d.messages << QStringLiteral("A bérlet %1-tól érvényes!").arg(checkInDate(p.validFrom));
            d.entryDateShown = p.validFrom;
            d.entryDateYellow = true;
            d.dialogColour = kColourSilver;
        }
        if (over) {
            d.messages << QStringLiteral("A bérlet %1-ig érvényes!").arg(checkInDate(p.validUntil));
            d.entryDateShown = p.validFrom;
            d.validUntilYellow = true;
            d.dialogColour = kColourSilver;
        }
        if (suspended) {
            d.messages << QStringLiteral("A bérlet %1 -> %2 szünetel!")
                              .arg(checkInDate(p.suspendedFrom), checkInDate(p.suspendedUntil));
            d.dialogColour = kColourSilver;
        }
        if (in.memberDebt > db::Decimal::fromInt(0))
            d.messages << QStringLiteral("A tagnak %1 Ft. tartozása van!").arg(checkInAmount(in.memberDebt));
        // The window still shows something sensible for a refused pass.
        entryWindow(in, d.windowFrom, d.windowUntil, d.occasionLabel);
    }

    // Carried over for refused passes too, so the surcharge line can follow the reasons for
    // refusal.
    d.surcharge = in.surcharge;
    if (!in.surcharge.isZero())
        d.messages << QStringLiteral("Belépésre ráfizet :%1 Ft.").arg(checkInAmount(in.surcharge));
    return d;
}

}  // namespace kelvora
