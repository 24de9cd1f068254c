// Verevo: the launcher. Logs the operator in, brings the program files up to date
// from the database and starts the chosen program.
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "shared/Connect.h"
#include "shared/ConnectionRecovery.h"
#include "shared/FileVersion.h"
#include "shared/GuardedApplication.h"
#include "shared/ProgramStart.h"

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    ui::PrepareProgram(app);
    SetOwnFileVersion();
    const QStringList arguments = QCoreApplication::arguments();
    verevo::TDM dm;
    // A server restarted while the log-in waits: attached again, said once.
    ui::ConnectionRecovery recovery(dm.IBDatabase1);
    verevo::TPassword login(dm, QCoreApplication::applicationDirPath(), arguments.value(1));
    if (login.ended()) return 0;
    ui::on(&login, &verevo::TPassword::endRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    login.show();
    return app.exec();
}
