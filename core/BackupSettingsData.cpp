/*
 * Keeps one dataset on the IBINI row whose AZON is the session's workstation. row() loads it,
 * store() posts and commits it and then hands the stored values to the session, and storeColumn()
 * chains the two for a single value.
 */
#include "core/BackupSettingsData.h"

#include "core/Session.h"
#include "core/StoredPasswords.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"

namespace kelvora {

BackupSettingsData::BackupSettingsData(db::DataModule& dm, Session& session)
    : dm_(dm), session_(session),
      row_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("BackupIbini"),
                                         QStringLiteral("select * from IBINI where AZON = :A"))) {
    // Passwords typed here are stored sealed, as the settings window stores them.
    row_->beforePost = SealPasswordFields;
}

BackupSettingsData::~BackupSettingsData() = default;

db::Dataset& BackupSettingsData::row() {
    const auto state = row_->state();
    // Reopening would drop values typed but not yet posted, so an open edit or insert is returned
    // as it stands.
    if (state != db::Dataset::State::Edit && state != db::Dataset::State::Insert) {
        row_->close();
        row_->setParam(QStringLiteral("A"), session_.workstation());
        row_->open();
    }
    return *row_;
}

void BackupSettingsData::store() {
    const auto state = row_->state();
    if (state != db::Dataset::State::Edit && state != db::Dataset::State::Insert) return;
    {
        // A failed post keeps the edit open, so nothing typed is lost.
        db::ActionGuard guard(dm_.connection());
        row_->post();
        guard.commit();
    }
    WorkstationRowStored(dm_, session_, WorkstationSettings::fromRow(*row_));
}

void BackupSettingsData::storeColumn(const QString& column, const QVariant& value) {
    db::Dataset& ib = row();
    // Without a row for this workstation nothing is stored. An edit already open is kept by row(),
    // so its other typed fields are posted along with this column.
    if (ib.isEmpty()) return;
    ib.edit();
    ib.setField(column, value);
    store();
}

}  // namespace kelvora
