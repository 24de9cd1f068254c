#include "core/OpenCreditList.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"

#include <QObject>
#include <algorithm>

namespace kelvora {
namespace {

const QString kCreditList = QStringLiteral("Hitel");
const QString kFollowerName = QStringLiteral("creditChangeFollower");

// The follower lives with the list it follows.
class ListFollower : public QObject {
public:
    using QObject::QObject;
    CreditChangeFollower follower;
};

void readWhole(db::Dataset& list, CreditChangeFollower& follower) {
    // The count and the log before the list: a change meanwhile is followed again the next time.
    const qint64 count = CreditChangeCount(list.connection());
    const std::vector<CreditChange> inIt =
        CreditChangesAfter(list.connection(), count - CreditChangeFollower::kLateWindow,
                           static_cast<int>(CreditChangeFollower::kLateWindow));
    list.reopenKeepPosition();
    follower.readWholeAt(count, inIt);
}

}  // namespace

void CreditChangeFollower::readWholeAt(qint64 count, const std::vector<CreditChange>& inIt) {
    readAt_ = count;
    followed_.clear();
    for (const CreditChange& c : inIt)
        if (c.number <= count) followed_.insert(c.number);
}

QList<int> CreditChangeFollower::follow(const std::vector<CreditChange>& changes) {
    QList<int> members;
    for (const CreditChange& c : changes) {
        if (c.number <= lookAfter() || followed_.contains(c.number)) continue;
        followed_.insert(c.number);
        readAt_ = std::max(readAt_, c.number);
        if (!members.contains(c.member)) members << c.member;
    }
    followed_.removeIf([this](qint64 n) { return n <= lookAfter(); });
    return members;
}

qint64 CreditChangeCount(db::Connection& connection) {
    db::Query q(connection, QStringLiteral("CreditChangeCount"));
    q.setSql(QStringLiteral("select gen_id(GEN_HTORZS_VALTOZAS, 0) from RDB$DATABASE"));
    q.open();
    const qint64 count = q.field(0).toLongLong();
    q.close();
    return count;
}

std::vector<CreditChange> CreditChangesAfter(db::Connection& connection, qint64 after, int limit) {
    db::Query q(connection, QStringLiteral("CreditChanges"));
    q.setSql(QStringLiteral("select first %1 SORSZAM, TAGOKAZON from HTORZS_VALTOZAS where SORSZAM > :AFTER "
                            "order by SORSZAM")
                 .arg(limit));
    q.setParam(QStringLiteral("AFTER"), after);
    std::vector<CreditChange> out;
    for (q.open(); !q.eof(); q.next()) out.push_back({q.field(0).toLongLong(), q.field(1).toInt()});
    q.close();
    return out;
}

void FollowCreditChanges(db::DataModule& dm) {
    db::Dataset* list = dm.findDataset(kCreditList);
    if (!list || !list->isOpen() || list->state() != db::Dataset::State::Browse) return;
    // Found by its name: a class without a meta-object of its own is no type findChild can tell.
    auto* holder = dynamic_cast<ListFollower*>(list->findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly));
    if (!holder) {
        holder = new ListFollower(list);
        holder->setObjectName(kFollowerName);
    }
    CreditChangeFollower& follower = holder->follower;
    // The list read at the start was read at no known count.
    if (!follower.started()) return readWhole(*list, follower);
    const int limit = CreditChangeFollower::kMostChanges + 1;
    const std::vector<CreditChange> changes = CreditChangesAfter(list->connection(), follower.lookAfter(), limit);
    if (static_cast<int>(changes.size()) >= limit) return readWhole(*list, follower);
    const QList<int> members = follower.follow(changes);
    if (members.isEmpty()) return;
    QVariantList keys;
    for (int m : members) keys << m;
    if (!list->rereadKeys(keys)) list->reopenKeepPosition();
}

}  // namespace kelvora
