/*
 * Decides from plain values whether a pass may be changed or deleted, and computes the days and
 * texts such a change needs. The refusal functions return the message to show, or nothing when the
 * action may go on; the caller shows the message and stops. No dataset or window is touched here,
 * so the caller must read the fields and the day beforehand.
 */
#include "frontdesk/mainwindow/FomenuPassActions.h"

#include <algorithm>

namespace kelvora {
namespace {

bool missing(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

std::optional<QString> ValidityChangeRefusal(const QVariant& allInstalments) {
    if (!missing(allInstalments)) return kInstalmentPassRefused;
    return std::nullopt;
}

std::optional<QString> InstalmentChangeRefusal(bool pay, const QVariant& allInstalments,
                                               const QVariant& openInstalments) {
    // The null test must precede the conversions, as a null count would read as 0.
    if (missing(allInstalments)) return kNotInstalmentPass;
    const int open = openInstalments.toInt();
    // Paying needs an instalment still open. Taking one back needs more than one paid: with 6 in
    // all and 4 open, 6 <= 5 fails and it is allowed; with 5 open, 6 <= 6 refuses.
    if (pay ? open == 0 : allInstalments.toInt() <= open + 1) return kNoOpenInstalment;
    return std::nullopt;
}

QString SuspensionRange(const QDate& from, const QDate& until) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return from.toString(format) + QStringLiteral(" -> ") + until.toString(format);
}

std::optional<QString> CurrentSuspensionRefusal(const QDate& today, const QDate& from, const QDate& until) {
    // The last day still counts as suspended, so the refusal ends on the day after it.
    if (!from.isValid() || today > until) return std::nullopt;
    return QStringLiteral("Van jelenleg a bérletre megadva érvényes szüneteltetés (") + SuspensionRange(from, until) +
           QStringLiteral(") , ezért ezt előbb törölni kell (<Sz-> gomb)!");
}

std::optional<QString> SuspensionLimitRefusal(const QVariant& limitApplies, const QVariant& limit, int earlier) {
    // 'F' frees the operator from the limit; a limit never set allows no suspension at all.
    if (limitApplies.toString() == QLatin1String("F")) return std::nullopt;
    const bool set = limit.isValid() && !limit.isNull();
    // The new suspension must fit too: with a limit of 2, one earlier is accepted and two are
    // refused.
    if (set && earlier < limit.toInt()) return std::nullopt;
    return QStringLiteral("Maximum : %1x szüneteltethető a bérlet és ezt már túlléptük!")
        .arg(set ? QString::number(limit.toInt()) : QString());
}

int SuspensionDaysToGiveBack(const QDate& today, const QDate& from, const QDate& until) {
    // For 2026.12.10 to 12.19 seen on 12.14, counting starts at the 14th: 5 days apart plus 1
    // gives 6. Seen on 12.08 it gives the full 10. The caller must rule out an ended suspension
    // first.
    const QDate start = today > from ? today : from;
    return 1 + static_cast<int>(start.daysTo(until));
}

PassDeletionDecision DecidePassDeletion(const PassDeletionFacts& f) {
    PassDeletionDecision d;
    // The seller rule comes first, so a foreign sale is refused for that reason even when the pass
    // has also expired.
    if (f.onlyOwnSales && f.soldBy != f.operatorId) {
        d.refusal =
            QStringLiteral("Csak a ") + f.operatorName + QStringLiteral(" által eladott termékeket törölheted!");
        return d;
    }
    // A missing expiry counts as used up, and so does the expiry day from midnight on.
    const bool usedUp = !f.expiry.isValid() || f.now >= QDateTime(f.expiry, QTime(0, 0)) || f.occasions <= 0;
    if (usedUp && !f.dayTicket) {
        d.refusal = kExpiredPassNotDeleted;
        return d;
    }
    if (f.coursePass) {
        d.refusal = kCoursePassNotDeleted;
        return d;
    }
    if (f.groups.isEmpty()) {
        // Without a group the board test below has nothing to look at, so the deletion goes on
        // with a notice.
        d.notice = kTypeWithoutGroup;
        return d;
    }
    // A day ticket of a board's pass group is deleted on its own tab.
    static const QList<int> facility = {2, 3, 4, 5, 7, 8, 9};
    const bool onBoard = std::any_of(f.groups.begin(), f.groups.end(), [](int g) { return facility.contains(g); });
    // A pass of such a group that is not a day ticket may still be deleted here.
    if (onBoard && f.dayTicket) d.refusal = kFacilityDayTicketNotDeleted;
    return d;
}

std::optional<int> ActivationDays(const QDate& today, const QDate& validFrom) {
    // Valid from today counts as already valid, so the result is at least 1: from 12.14 to 12.20
    // it is 6.
    if (!validFrom.isValid() || !(today < validFrom)) return std::nullopt;
    return static_cast<int>(today.daysTo(validFrom));
}

QString ActivationNote(const QDate& oldValidFrom, const QDate& today) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return oldValidFrom.toString(format) + QStringLiteral("->") + today.toString(format);
}

}  // namespace kelvora
