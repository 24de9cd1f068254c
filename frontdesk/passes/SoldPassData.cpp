#include "frontdesk/passes/SoldPassData.h"

#include "database/DataModule.h"
#include "database/Query.h"

namespace kelvora {
namespace {

void reopenIfOpen(db::DataModule& dm, const QString& name) {
    if (db::Dataset* d = dm.findDataset(name); d && d->isOpen()) d->reopenKeepPosition();
}

}  // namespace

SoldPassData::SoldPassData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& SoldPassData::soldPasses() { return dm_.dataset(QStringLiteral("BTorzsQuery1")); }

db::Dataset* SoldPassData::selectedPass() {
    db::Dataset* list = dm_.findDataset(QStringLiteral("BTorzsQuery1"));
    return list && list->isOpen() && list->currentIndex() >= 0 ? list : nullptr;
}

int SoldPassData::selectedPassKey() {
    const db::Dataset* list = selectedPass();
    return list ? list->field(QStringLiteral("AZON")).toInt() : 0;
}

SoldPassData::CourseMember SoldPassData::courseMemberShown() {
    db::Dataset* members = dm_.findDataset(QStringLiteral("Tanfolyamtagok"));
    if (!members || !members->isOpen() || members->currentIndex() < 0) return {};
    return {members->field(QStringLiteral("BTORZSAZON")), members->field(QStringLiteral("TAGOKAZON")).toInt(),
            members->field(QStringLiteral("AZON")).toInt()};
}

void SoldPassData::coursePaymentsChanged() {
    reopenIfOpen(dm_, QStringLiteral("Tanfolyambefizetes"));
    // A course member being edited in the course window keeps the edit.
    if (db::Dataset* members = dm_.findDataset(QStringLiteral("Tanfolyamtagok"));
        members && members->isOpen() && members->state() == db::Dataset::State::Browse)
        members->reopenKeepPosition();
}

void SoldPassData::stockChanged() {
    reopenIfOpen(dm_, QStringLiteral("KTorzsQuery1"));
    reopenIfOpen(dm_, QStringLiteral("Raktarkeszlet"));
}

void SoldPassData::creditsChanged() { reopenIfOpen(dm_, QStringLiteral("Hitel")); }

bool SoldPassData::isActiveMember(int member) {
    db::Query q(dm_.connection(), QStringLiteral("NyomtatottTag"));
    q.setSql(QStringLiteral("select AZON from TAGOK where AZON = :A and AKTIV = 'T'"));
    q.setParam(QStringLiteral("A"), member);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

}  // namespace kelvora
