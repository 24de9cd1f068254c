// Zovoza: the staff program. Started by the launcher or the front desk with the argument
// string; started without it, it starts the launcher and ends.
#include "shared/Connect.h"
#include "shared/ConnectionRecovery.h"
#include "shared/FileVersion.h"
#include "shared/GuardedApplication.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/ProgramStart.h"
#include "staff/ZovozaProgram.h"

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    ui::PrepareProgram(app);
    SetOwnFileVersion();
    zovoza::ZovozaProgram program;
    // A server restarted under the program: attached again, said once.
    ui::ConnectionRecovery recovery(program.connection());
    ui::on(&program, &zovoza::ZovozaProgram::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    const ReceivedArguments received = ReceiveLauncherArguments(QCoreApplication::arguments().mid(1));
    bool started = false;
    if (!ui::runGuarded([&] { started = program.start(received, QCoreApplication::applicationFilePath()); }) ||
        !started)
        return 0;
    return app.exec();
}
