#include "shared/ConnectionRecovery.h"

#include "database/DbError.h"
#include "database/StoppedDesks.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <ibase.h>

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {

ConnectionRecovery* installed = nullptr;

}  // namespace

const QString ConnectionRecovery::kLostMessage = QStringLiteral(
    "Megszakadt a kapcsolat az adatbázis szerverrel. A program újra kapcsolódik, amint a szerver elérhető. "
    "Az éppen végzett műveletet utána ellenőrizze, és ha nem került rögzítésre, ismételje meg!");

ConnectionRecovery::ConnectionRecovery(db::Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    timer_.setSingleShot(true);
    on(&timer_, &QTimer::timeout, this, &ConnectionRecovery::attempt);
    installed = this;
}

ConnectionRecovery::~ConnectionRecovery() {
    if (recovering_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    if (installed == this) installed = nullptr;
}

ConnectionRecovery* ConnectionRecovery::current() { return installed; }

bool ConnectionRecovery::takeOver(const db::DbError& e) { return installed && installed->handle(e); }

bool ConnectionRecovery::handle(const db::DbError& e) {
    // A program that never attached fails its start its own way; an embedded file has no
    // server to come back.
    if (connection_.attachment() == 0 || db::IsEmbeddedDatabase(connection_.params().database)) return false;
    // While attaching again every database failure is the same loss, whatever the client calls
    // it by then (a handle it already let go, no attachment at all): logged, not shown again.
    if (recovering_) {
        qWarning("Database connection still lost: %s", qPrintable(db::errorDetail(e)));
        return true;
    }
    // A handle the client let go after its server went away is the same loss. Another
    // attachment's failure (the saved queries' reader refused its login) is not: the program's
    // own still answers and keeps what it holds.
    if (!(db::IsConnectionLost(e) || e.gdsCode() == isc_bad_db_handle) || connection_.answers()) return false;
    qWarning("Database connection lost: %s", qPrintable(db::errorDetail(e)));
    recovering_ = true;
    params_ = connection_.params();
    reconnect_.restart();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    // The attempts run while the message is open.
    timer_.start(0);
    messageOpen_ = true;
    Messages::error(kLostMessage, ShownErrorDetail(e));
    messageOpen_ = false;
    return true;
}

void ConnectionRecovery::attempt() {
    if (!recovering_) return;
    // An action still unwinding inside a dialog's event loop keeps its savepoints: not under it.
    if (connection_.guardDepth() > 0 || !reconnect_.attempt(connection_, params_)) {
        timer_.start(reconnect_.nextDelayMs());
        return;
    }
    recovering_ = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    qWarning("Database connection back after %d attempts", reconnect_.attempts());
    emit reconnected();
    if (!messageOpen_) Messages::info(db::Reconnect::kBackMessage);
}

}  // namespace ui
