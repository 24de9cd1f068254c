#include "database/Reconnect.h"

#include "database/DbError.h"

#include <ibase.h>

#include <QThread>
#include <algorithm>

namespace db {

namespace {

// The server cannot be reached, dropped the connection or is shutting down; isc_login and
// isc_login_error ("Error occurred during login"): it is up but not taking logins yet.
constexpr long kConnectionCodes[] = {isc_network_error,      isc_net_read_err, isc_net_write_err,
                                     isc_lost_db_connection, isc_conn_lost,    isc_shutdown,
                                     isc_att_shutdown,       isc_login,        isc_login_error};

}  // namespace

const QString Reconnect::kLostMessage = QStringLiteral(
    "Megszakadt a kapcsolat az adatbázis szerverrel. A program újra kapcsolódik, amint a szerver elérhető.");
const QString Reconnect::kBackMessage = QStringLiteral("Az adatbázis szerver újra elérhető.");

bool IsConnectionLost(const std::exception& e) {
    const auto* error = dynamic_cast<const DbError*>(&e);
    if (!error) return false;
    return std::find(std::begin(kConnectionCodes), std::end(kConnectionCodes), error->gdsCode()) !=
           std::end(kConnectionCodes);
}

Reconnect::Reconnect(Notices notices, std::function<void(int)> wait)
    : notices_(std::move(notices)), wait_(std::move(wait)) {
    if (!wait_) wait_ = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void Reconnect::restart() {
    attempts_ = 0;
    told_ = false;
    delay_ = kFirstDelayMs;
}

bool Reconnect::attempt(Connection& connection, const ConnectionParams& params) {
    if (attempts_ > 0) delay_ = std::min(delay_ * 2, kLongestDelayMs);
    ++attempts_;
    try {
        try {
            connection.detach();
        } catch (const DbError&) {
            // The old attachment died with its server: nothing is left to end.
        }
        connection.attach(params);
        if (told_ && notices_.back) notices_.back(kBackMessage);
        return true;
    } catch (const std::exception& e) {
        if (!told_ && notices_.lost) notices_.lost(kLostMessage, errorDetail(e));
        told_ = true;
    }
    return false;
}

bool Reconnect::attach(Connection& connection, const ConnectionParams& params,
                       const std::function<bool()>& keepTrying) {
    restart();
    for (;;) {
        if (attempt(connection, params)) return true;
        if (!keepTrying()) return false;
        wait_(nextDelayMs());
    }
}

}  // namespace db
