#include "frontdesk/settings/SettingsContext.h"

#include "core/Session.h"
#include "database/DataModule.h"

namespace kelvora {
namespace {

int currentKey(db::DataModule& dm, const char* dataset) {
    db::Dataset* ds = dm.findDataset(QString::fromLatin1(dataset));
    if (!ds || !ds->isOpen() || ds->currentIndex() < 0) return 0;
    return ds->field(QStringLiteral("AZON")).toInt();
}

}  // namespace

int LoggedInOperator(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->operatorKey() > 0)
        return session->operatorKey();
    return currentKey(dm, "Alk");
}

int OwnWorkstation(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->workstation() > 0)
        return session->workstation();
    return currentKey(dm, "Ibini");
}

}  // namespace kelvora
