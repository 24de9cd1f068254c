/*
 * Maps each kind of course list to a dataset of the data module by its fixed name. The name is
 * looked up again on every call and nothing is cached, so the data module must outlive this
 * object. The lookups return the module's shared datasets, so moving the current row through one
 * caller moves it for the others.
 */
#include "core/CourseLists.h"

#include "database/DataModule.h"

namespace kelvora {

db::Dataset& CourseLists::courses() const { return dm_.dataset(QStringLiteral("Tanfolyam")); }
db::Dataset& CourseLists::groups() const { return dm_.dataset(QStringLiteral("Tanfolyamcsop")); }
db::Dataset& CourseLists::sessions() const { return dm_.dataset(QStringLiteral("Tanfolyamidopont")); }
db::Dataset& CourseLists::enrolments() const { return dm_.dataset(QStringLiteral("Tanfolyamtagok")); }
db::Dataset& CourseLists::payments() const { return dm_.dataset(QStringLiteral("Tanfolyambefizetes")); }
db::Dataset& CourseLists::instructors() const { return dm_.dataset(QStringLiteral("Oktatok")); }
db::Dataset& CourseLists::trainingTypes() const { return dm_.dataset(QStringLiteral("Edzestipus")); }

// Same names as groups(), enrolments() and payments(), but asked through findDataset, so the
// caller must test the pointer.
db::Dataset* CourseLists::findGroups() const { return dm_.findDataset(QStringLiteral("Tanfolyamcsop")); }
db::Dataset* CourseLists::findEnrolments() const { return dm_.findDataset(QStringLiteral("Tanfolyamtagok")); }
db::Dataset* CourseLists::findPayments() const { return dm_.findDataset(QStringLiteral("Tanfolyambefizetes")); }

}  // namespace kelvora
