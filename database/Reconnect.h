#pragma once
// Attaching again after the server went away (a restart, a crash): the attempts come at a
// growing distance, from a tenth of a second up to two seconds, and the operator is told once
// that the connection is being made again and once that it is back, never at every attempt
// (a server coming up refuses logins for a few seconds; a desk asking every 200 ms filled the
// screen and the log with "Error occurred during login").
#include "database/Connection.h"

#include <QString>
#include <functional>

namespace db {

// The error of a connection whose server is gone or not (yet) taking logins.
bool IsConnectionLost(const std::exception& e);

class Reconnect {
public:
    struct Notices {
        // Once, at the first failed attempt: the message and the failure's detail.
        std::function<void(const QString& message, const QString& detail)> lost;
        // Once, when attached again after a failure.
        std::function<void(const QString& message)> back;
    };
    static constexpr int kFirstDelayMs = 100;
    static constexpr int kLongestDelayMs = 2000;

    explicit Reconnect(Notices notices = {}, std::function<void(int ms)> wait = {});

    // Detaches what is left of the old attachment and attaches again until it works or
    // `keepTrying` says no more (asked before each wait). True when attached.
    bool attach(Connection& connection, const ConnectionParams& params, const std::function<bool()>& keepTrying);
    // Attempts made by the last attach().
    int attempts() const { return attempts_; }

    static const QString kLostMessage;
    static const QString kBackMessage;

private:
    Notices notices_;
    std::function<void(int)> wait_;
    int attempts_ = 0;
};

}  // namespace db
