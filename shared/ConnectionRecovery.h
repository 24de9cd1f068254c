#pragma once
// A program whose database server went away (a restart, a crash) attaches again by itself.
// The failure that found the connection gone is shown once, with what the operator must do:
// check the interrupted action and repeat it if it did not land (nothing is repeated for them:
// a commit cut off on its way may have landed). The attempts then run from the event loop at
// a growing distance (db::Reconnect) while every further failure of the lost connection is
// only logged, so timers and lists do not fill the screen with errors. Once attached again,
// "Az adatbázis szerver újra elérhető." tells the operator, unless the first message is still
// open then. A program that never attached, or an embedded file, sees nothing of this.
#include "database/Connection.h"
#include "database/Reconnect.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace db {
class DbError;
}

namespace ui {

class ConnectionRecovery : public QObject {
    Q_OBJECT
public:
    // Watches the program's connection from now on; one per program.
    explicit ConnectionRecovery(db::Connection& connection, QObject* parent = nullptr);
    ~ConnectionRecovery() override;

    // The program's recovery, or null.
    static ConnectionRecovery* current();
    // The error backstop asks first: true when `e` is the program's lost connection, which is
    // then taken care of here (said once, attached again); false for every other failure.
    static bool takeOver(const db::DbError& e);

    bool recovering() const { return recovering_; }
    int attempts() const { return reconnect_.attempts(); }

    static const QString kLostMessage;

signals:
    // Attached again: lists may be read anew.
    void reconnected();

private:
    bool handle(const db::DbError& e);
    void attempt();

    db::Connection& connection_;
    db::ConnectionParams params_;
    db::Reconnect reconnect_;
    QTimer timer_;
    bool recovering_ = false;
    bool messageOpen_ = false;
};

}  // namespace ui
