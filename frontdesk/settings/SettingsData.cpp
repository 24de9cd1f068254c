#include "frontdesk/settings/SettingsData.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "database/Query.h"

namespace kelvora {

db::Dataset& SettingsData::systemRow() const { return dm_.dataset(QStringLiteral("Rendszer")); }
db::Dataset& SettingsData::currencies() const { return dm_.dataset(QStringLiteral("Valuta")); }
db::Dataset& SettingsData::sellers() const { return dm_.dataset(QStringLiteral("Elado")); }
db::Dataset& SettingsData::emailAddresses() const { return dm_.dataset(QStringLiteral("Emailcim")); }
db::Dataset& SettingsData::days() const { return dm_.dataset(QStringLiteral("Napok")); }

void SettingsData::setEveryMembersCreditLimit(const db::Decimal& amount) const {
    {
        db::ActionGuard guard(dm_.connection());
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        q.clearParams();
        q.setSql(QStringLiteral("UPDATE TAGOK Set HITELKERET=:Osszeg"));
        q.setParam(QStringLiteral("Osszeg"), QVariant::fromValue(amount));
        q.execSql();
        guard.commit();
    }
    if (db::Dataset* members = dm_.findDataset(QStringLiteral("Tagok")); members && members->isOpen())
        members->reopenKeepPosition();
}

}  // namespace kelvora
