// Kelvora: the front-desk program. Started by the launcher with the argument string;
// started without it, it starts the launcher and ends.
#include "frontdesk/app/KelvoraProgram.h"
#include "shared/Connect.h"
#include "shared/ConnectionRecovery.h"
#include "shared/FileVersion.h"
#include "shared/GuardedApplication.h"
#include "shared/Messages.h"
#include "shared/ProgramStart.h"

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    ui::PrepareProgram(app);
    SetOwnFileVersion();
    kelvora::KelvoraProgram program;
    // A server restarted under the desk: attached again, said once.
    ui::ConnectionRecovery recovery(program.connection());
    ui::on(&program, &kelvora::KelvoraProgram::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!ui::runGuarded([&program] { program.start(); })) return 1;
    return app.exec();
}
