#include "core/ChangeLog.h"

#include "database/Snapshot.h"

#include <algorithm>

namespace kelvora {

void ChangeLogFollower::readWholeAt(const LookTime& snapshot, qint64 highest, const std::vector<LoggedChange>& recent) {
    highest_ = std::max<qint64>(highest, 0);
    missing_.clear();
    start_.reset();
    // Every transaction but the snapshot's own had ended: nothing below can come later.
    if (snapshot.oldestActive >= snapshot.transaction && snapshot.transaction > 0) return;
    Start start;
    start.oldest = snapshot.oldestActive;
    start.before = snapshot.transaction;
    start.highest = highest_;
    for (const LoggedChange& c : recent)
        if (c.number <= highest_) start.seen.insert(c.number);
    start_ = std::move(start);
}

QList<qint64> ChangeLogFollower::missing() const {
    QList<qint64> numbers;
    numbers.reserve(static_cast<qsizetype>(missing_.size()));
    for (const auto& [number, before] : missing_) numbers << number;
    return numbers;
}

std::vector<LoggedChange> ChangeLogFollower::follow(const LookTime& look, std::vector<LoggedChange> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const LoggedChange& a, const LoggedChange& b) { return a.number < b.number; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const LoggedChange& a, const LoggedChange& b) { return a.number == b.number; }),
               rows.end());
    std::vector<LoggedChange> fresh;
    qint64 top = highest_;
    QSet<qint64> above;
    for (const LoggedChange& c : rows) {
        if (c.number > highest_) {
            above.insert(c.number);
            top = c.number;
            fresh.push_back(c);
        } else if (missing_.erase(c.number) > 0) {
            fresh.push_back(c);
        } else if (start_ && c.number <= start_->highest && !start_->seen.contains(c.number)) {
            start_->seen.insert(c.number);
            fresh.push_back(c);
        }
    }
    // A number skipped below the highest seen was taken before that one, which had committed
    // when the look began: its writer began before the look, so is older than the look's own.
    for (qint64 n = highest_ + 1; n < top && !tooManyMissing(); ++n)
        if (!above.contains(n)) missing_.emplace(n, look.transaction);
    highest_ = top;
    // A writer older than the oldest transaction active at the look had ended before it: what
    // it committed the look has read; a number of it still missing was undone.
    std::erase_if(missing_, [&](const auto& entry) { return entry.second <= look.oldestActive; });
    if (start_) {
        if (look.oldestActive >= start_->before) {
            start_.reset();
        } else {
            start_->oldest = std::max(start_->oldest, look.oldestActive);
        }
    }
    return fresh;
}

const ChangeLogTable& CreditChangeLog() {
    static const ChangeLogTable log{QStringLiteral("HTORZS_VALTOZAS"), QStringLiteral("TAGOKAZON")};
    return log;
}

const ChangeLogTable& PassChangeLog() {
    static const ChangeLogTable log{QStringLiteral("BTORZS_VALTOZAS"), QString()};
    return log;
}

const ChangeLogTable& ProductLineChangeLog() {
    static const ChangeLogTable log{QStringLiteral("KTORZS_VALTOZAS"), QString()};
    return log;
}

namespace {

// The missing numbers are asked for this many at a time, so the statement stays the same.
constexpr int kNumbersAtOnce = 16;

QString rowsOf(const ChangeLogTable& log, const QString& where, const QString& first = QString()) {
    const QString member = log.memberColumn.isEmpty() ? QStringLiteral("0") : log.memberColumn;
    return QStringLiteral("select %1 SORSZAM, TRANZAKCIO, %2 from %3 where %4")
        .arg(first, member, log.table, where)
        .simplified();
}

void readRows(db::Snapshot& look, const QString& sql, const std::vector<qint64>& params,
              std::vector<LoggedChange>& out) {
    for (const std::vector<qint64>& r : look.rows(sql, params)) out.push_back({r[0], r[1], static_cast<int>(r[2])});
}

LookTime timeOf(const db::Snapshot& look) { return {look.transaction(), look.oldestActive()}; }

// The rows of transactions from `oldest` on, numbered up to `highest`: through the transaction's
// index, as those are the few recent ones. Numbers up to the highest are nearly the whole log, and
// through them (the engine's choice, the key being unique) every look read every change ever noted.
std::vector<LoggedChange> recentRows(db::Snapshot& look, const ChangeLogTable& log, qint64 oldest, qint64 highest) {
    std::vector<LoggedChange> out;
    readRows(look, rowsOf(log, QStringLiteral("TRANZAKCIO >= ? and SORSZAM + 0 <= ?")), {oldest, highest}, out);
    return out;
}

}  // namespace

void StartFollowing(db::Connection& connection, const ChangeLogTable& log, ChangeLogFollower& follower) {
    db::Snapshot look(connection);
    const auto top = look.rows(QStringLiteral("select first 1 SORSZAM from %1 order by SORSZAM desc").arg(log.table));
    const qint64 highest = top.empty() ? 0 : top[0][0];
    follower.readWholeAt(timeOf(look), highest, recentRows(look, log, look.oldestActive(), highest));
}

std::optional<std::vector<LoggedChange>> LookAtLog(db::Connection& connection, const ChangeLogTable& log,
                                                   ChangeLogFollower& follower) {
    if (!follower.started() || follower.tooManyMissing()) return std::nullopt;
    db::Snapshot look(connection);
    std::vector<LoggedChange> rows;
    readRows(look,
             rowsOf(log, QStringLiteral("SORSZAM > ? order by SORSZAM"),
                    QStringLiteral("first %1").arg(ChangeLogFollower::kMostChanges + 1)),
             {follower.after()}, rows);
    if (static_cast<int>(rows.size()) > ChangeLogFollower::kMostChanges) return std::nullopt;
    const QList<qint64> missing = follower.missing();
    if (!missing.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < kNumbersAtOnce; ++i) marks << QStringLiteral("?");
        const QString sql = rowsOf(log, QStringLiteral("SORSZAM in (%1)").arg(marks.join(QStringLiteral(", "))));
        for (qsizetype from = 0; from < missing.size(); from += kNumbersAtOnce) {
            std::vector<qint64> numbers;
            for (qsizetype at = from; at < from + kNumbersAtOnce; ++at)
                numbers.push_back(at < missing.size() ? missing[at] : missing[from]);
            readRows(look, sql, numbers, rows);
        }
    }
    if (follower.followsStart()) {
        const std::vector<LoggedChange> recent = recentRows(look, log, follower.startOldest(), follower.startHighest());
        rows.insert(rows.end(), recent.begin(), recent.end());
    }
    std::vector<LoggedChange> fresh = follower.follow(timeOf(look), std::move(rows));
    if (follower.tooManyMissing()) return std::nullopt;
    return fresh;
}

}  // namespace kelvora
