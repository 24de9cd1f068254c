/*
 * Posts a list's pending row inside an ActionGuard, or hooks afterPost so that each later post
 * ends in a retaining commit.
 */
#include "database/ListActions.h"

#include "database/ActionGuard.h"
#include "database/Dataset.h"

namespace db {

void StoreEdits(Dataset& list) {
    ActionGuard action(list.connection());
    if (list.state() == Dataset::State::Edit || list.state() == Dataset::State::Insert) list.post();
    action.commit();
}

void CommitEachPost(Dataset& list) {
    list.afterPost = [](Dataset& posted) { posted.connection().commitRetaining(); };
}

}  // namespace db
