#pragma once
// The staff program Zovoza: its data module and its windows, made once at start in a
// fixed order, wired through their roles; the start reads the argument string and
// shows the main window, and the program ends when the main window's exit has run.
#include "database/Connection.h"
#include "database/DataModule.h"
#include "shared/Clock.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"

#include <QDateTime>
#include <QObject>
#include <memory>

struct ReceivedArguments;

namespace ui {
class ExitCountdownDialog;
}

namespace zovoza {

class StaffLists;
class TUjzovoza;
class TZovozamodosit;

class ZovozaProgram : public QObject {
    Q_OBJECT
public:
    ZovozaProgram();
    ~ZovozaProgram() override;

    // The data module and every window.
    void create();
    // Connects by the arguments and shows the main window; false when the program ends
    // at once (its messages shown, or the launcher started instead).
    bool start(const ReceivedArguments& received, const QString& programFile);
    // The clock the program reads (tests set their own).
    void setClock(const kelvora::Clock& clock);

    db::Connection& connection() { return connection_; }
    db::DataModule& dm() { return *dm_; }
    // The lists its pages and dialogs share.
    StaffLists& lists() { return *lists_; }
    ui::WindowRegistry& windows() { return windows_; }
    ui::RightsRegistry& rights() { return *rights_; }
    TZovozamodosit* mainWindow() const;
    TUjzovoza* newOperatorDialog() const;
    ui::ExitCountdownDialog* forcedExit() const;

signals:
    // The main window's exit has run.
    void ended();

private:
    db::Connection connection_;
    std::unique_ptr<db::DataModule> dm_;
    std::unique_ptr<StaffLists> lists_;
    ui::WindowRegistry windows_;
    std::unique_ptr<ui::RightsRegistry> rights_;
};

}  // namespace zovoza
