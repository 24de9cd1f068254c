#include "core/OpenCreditList.h"

#include "core/ChangeLog.h"
#include "core/MemberLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"

#include <QObject>

namespace kelvora {
namespace {

const QString kFollowerName = QStringLiteral("creditChangeFollower");

// The follower lives with the list it follows.
class ListFollower : public QObject {
public:
    using QObject::QObject;
    ChangeLogFollower follower;
};

}  // namespace

void FollowCreditChanges(db::DataModule& dm) {
    db::Dataset* list = MemberLists(dm).findCreditMembers();
    if (!list || !list->isOpen() || list->state() != db::Dataset::State::Browse) return;
    // Found by its name: a class without a meta-object of its own is no type findChild can tell.
    auto* holder = dynamic_cast<ListFollower*>(list->findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly));
    if (!holder) {
        holder = new ListFollower(list);
        holder->setObjectName(kFollowerName);
    }
    ChangeLogFollower& follower = holder->follower;
    const std::optional<std::vector<LoggedChange>> changes = LookAtLog(list->connection(), CreditChangeLog(), follower);
    if (!changes) {
        // The log's place first: a change meanwhile is followed again the next time.
        StartFollowing(list->connection(), CreditChangeLog(), follower);
        list->reopenKeepPosition();
        return;
    }
    QVariantList keys;
    for (const LoggedChange& c : *changes)
        if (c.member != 0 && !keys.contains(c.member)) keys << c.member;
    if (keys.isEmpty()) return;
    if (!list->rereadKeys(keys)) list->reopenKeepPosition();
}

}  // namespace kelvora
