// Vaduv: the query program. Started by the launcher or the front desk with the argument
// string; started without it, it starts the launcher and ends.
#include "query/VaduvProgram.h"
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
    vaduv::VaduvProgram program;
    // A server restarted under the program: attached again, said once.
    ui::ConnectionRecovery recovery(program.connection());
    ui::on(&program, &vaduv::VaduvProgram::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    bool started = false;
    if (!ui::runGuarded([&] { started = program.start(QCoreApplication::arguments().mid(1)); })) return 1;
    if (!started) return 0;
    return app.exec();
}
