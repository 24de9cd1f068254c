/*
 * Recognises errors that mean the server is gone and attaches again in a loop with growing waits.
 * Reconnect::attach blocks its caller until an attempt works or keepTrying says no. Its local
 * `told` flag ties the two notices together: the second is sent only if an attempt failed before.
 */
#include "database/Reconnect.h"

#include "database/DbError.h"

#include <ibase.h>

#include <QThread>
#include <algorithm>

namespace db {

namespace {

// The server cannot be reached, dropped the connection or is shutting down; isc_login: it is
// up but not taking logins yet.
constexpr long kConnectionCodes[] = {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                                     isc_conn_lost,     isc_shutdown,     isc_att_shutdown,  isc_login};

}  // namespace

const QString Reconnect::kLostMessage = QStringLiteral(
    "Megszakadt a kapcsolat az adatbázis szerverrel. A program újra kapcsolódik, amint a szerver elérhető.");
const QString Reconnect::kBackMessage = QStringLiteral("Az adatbázis szerver újra elérhető.");

bool IsConnectionLost(const std::exception& e) {
    // An exception of another type has no server code to compare, so it never counts as a lost
    // connection.
    const auto* error = dynamic_cast<const DbError*>(&e);
    if (!error) return false;
    return std::find(std::begin(kConnectionCodes), std::end(kConnectionCodes), error->gdsCode()) !=
           std::end(kConnectionCodes);
}

Reconnect::Reconnect(Notices notices, std::function<void(int)> wait)
    : notices_(std::move(notices)), wait_(std::move(wait)) {
    if (!wait_) wait_ = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

bool Reconnect::attach(Connection& connection, const ConnectionParams& params,
                       const std::function<bool()>& keepTrying) {
    attempts_ = 0;
    bool told = false;
    int delay = kFirstDelayMs;
    for (;;) {
        ++attempts_;
        try {
            try {
                connection.detach();
            } catch (const DbError&) {
                // The old attachment died with its server: nothing is left to end.
            }
            connection.attach(params);
            if (told && notices_.back) notices_.back(kBackMessage);
            return true;
        } catch (const std::exception& e) {
            // Any std::exception is a failed attempt, whatever its cause; IsConnectionLost is not
            // asked here.
            if (!told && notices_.lost) notices_.lost(kLostMessage, errorDetail(e));
            told = true;
        }
        // Asked only after a failure, so at least one attempt is made.
        if (!keepTrying()) return false;
        wait_(delay);
        // The waits are 100, 200, 400, 800 and 1600 ms, then 2000 ms each time, as 3200 is cut to
        // the limit.
        delay = std::min(delay * 2, kLongestDelayMs);
    }
}

}  // namespace db
