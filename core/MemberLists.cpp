/*
 * Maps each role of a member list to the dataset name it has in the data module, so that windows
 * need not know those names. Every call asks the module again and nothing is kept here but the
 * reference to it, so the module must outlive this object.
 */
#include "core/MemberLists.h"

#include "database/DataModule.h"

namespace kelvora {

db::Dataset& MemberLists::members() const { return dm_.dataset(QStringLiteral("Tagok")); }
db::Dataset& MemberLists::memberGroups() const { return dm_.dataset(QStringLiteral("Tagokcsop")); }
db::Dataset& MemberLists::groupMemberships() const { return dm_.dataset(QStringLiteral("Tagokcsoptagsag")); }
db::Dataset& MemberLists::extraCodes() const { return dm_.dataset(QStringLiteral("Tagokeanok")); }
db::Dataset& MemberLists::healthEntries() const { return dm_.dataset(QStringLiteral("Tagokpaciens")); }
db::Dataset& MemberLists::creditMembers() const { return dm_.dataset(QStringLiteral("Hitel")); }
// The open credit items are split over two datasets, HTorzs and HTorzs2; a window that moves an
// item from one to the other has to refresh both.
db::Dataset& MemberLists::openCreditItems() const { return dm_.dataset(QStringLiteral("HTorzs")); }
db::Dataset& MemberLists::settlingCreditItems() const { return dm_.dataset(QStringLiteral("HTorzs2")); }
db::Dataset& MemberLists::sellers() const { return dm_.dataset(QStringLiteral("Elado")); }
db::Dataset& MemberLists::passList() const { return dm_.dataset(QStringLiteral("BTorzsQuery1")); }

// The same names as above, but returned as pointers that callers must test before use. The till's
// entries can be reached only this way.
db::Dataset* MemberLists::findMembers() const { return dm_.findDataset(QStringLiteral("Tagok")); }
db::Dataset* MemberLists::findMemberGroups() const { return dm_.findDataset(QStringLiteral("Tagokcsop")); }
db::Dataset* MemberLists::findSellers() const { return dm_.findDataset(QStringLiteral("Elado")); }
db::Dataset* MemberLists::findHealthEntries() const { return dm_.findDataset(QStringLiteral("Tagokpaciens")); }
db::Dataset* MemberLists::findPassList() const { return dm_.findDataset(QStringLiteral("BTorzsQuery1")); }
db::Dataset* MemberLists::findCreditMembers() const { return dm_.findDataset(QStringLiteral("Hitel")); }
db::Dataset* MemberLists::findTillEntries() const { return dm_.findDataset(QStringLiteral("TTorzs")); }

}  // namespace kelvora
