#pragma once
// The query program Vaduv: its data module and its windows, made once at start in a fixed
// order (data module, query window, printer dialog, forced-exit dialog), wired through
// their roles; the query window connects from the argument string and is shown.
#include "database/Connection.h"
#include "database/DataModule.h"
#include "shared/Clock.h"
#include "shared/WindowRegistry.h"

#include <QObject>
#include <memory>

namespace ui {
class ExitCountdownDialog;
class RightsRegistry;
}  // namespace ui

namespace vaduv {

class ForcedExitCountdown;
class TLekerdezes;

class VaduvProgram : public QObject {
    Q_OBJECT
public:
    explicit VaduvProgram(const kelvora::Clock& clock = kelvora::Clock::system());
    ~VaduvProgram() override;

    // The data module and every window, in their order.
    void create();
    // create(), then the start-up of the query window; shows it when it connected. False
    // when the program ends at once (ended() has been emitted then).
    bool start(const QStringList& arguments, const QString& programFile = {});

    db::Connection& connection() { return connection_; }
    db::DataModule& dm() { return *dm_; }
    ui::WindowRegistry& windows() { return windows_; }
    TLekerdezes& queryWindow();
    ui::ExitCountdownDialog& countdownDialog();

signals:
    // The program has ended (its exit ran, or the start-up gave up).
    void ended();

private:
    db::Connection connection_;
    const kelvora::Clock& clock_;
    std::unique_ptr<db::DataModule> dm_;
    ui::WindowRegistry windows_;
    std::unique_ptr<ForcedExitCountdown> countdown_;
    std::unique_ptr<ui::RightsRegistry> rights_;
    bool created_ = false;
};

}  // namespace vaduv
