#pragma once
// The front-desk program Kelvora: its data module and the windows the start needs, made
// while the splash counts them (the others on first use), then the loading window, which
// does the rest and ends the program when the main window's exit has run.
#include "core/About2.h"
#include "core/SettingsRoles.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kelvora {

// The front desk's windows by designer name, each with the factory that creates it.
void DeclareWindows(ui::WindowRegistry& windows, db::DataModule& dm);
// The windows the start creates before the wiring: the loading window (so it is the
// program's main window) and the main window; the others are created on first use.
void CreateStartWindows(ui::WindowRegistry& windows);
// A window created after the log-in gets the rights of the operator on duty.
void ApplyRightsOnFirstUse(ui::WindowRegistry& windows, db::DataModule& dm);
// The database's answer for one right of the operator on duty (the session's, asked at
// each question) on a component of window `form`.
std::function<bool(const QString&)> DeskRightCheck(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   const QString& form);
// Places the tabs' contents in the main window and hands it the windows it reaches
// through their roles (the exit's backup question).
void ConnectWindows(ui::WindowRegistry& windows, db::DataModule& dm);
// The windows the settings tab's buttons open ("Szek.készl.", "Rakt.készl.", "Egység",
// "Bérletek").
SettingsTabWindows SettingsTabRoles(const ui::WindowRegistry& windows);

class KelvoraProgram : public QObject {
    Q_OBJECT
public:
    KelvoraProgram();
    ~KelvoraProgram() override;

    // The splash counts the data module and the windows as they are made.
    void create();
    // The start windows, then the loading window is shown, then the wiring: the loading
    // window takes over 100 ms after it was shown, once the wiring is done.
    void start();

    // The data module and the windows the splash counted.
    int creations() const { return creations_; }
    db::Connection& connection() { return connection_; }
    db::DataModule& dm() { return *dm_; }
    ui::WindowRegistry& windows() { return windows_; }
    TAboutBox2& loader();

signals:
    // The program has ended (the loading window closed).
    void ended();

private:
    // The data module, the windows the start creates while the splash counts them, and the
    // rights of windows created later; then the rest of the wiring.
    void createStartWindows(bool connectAhead);
    void connectWindows();

    db::Connection connection_;
    std::unique_ptr<db::DataModule> dm_;
    ui::WindowRegistry windows_;
    int creations_ = 0;
    bool connected_ = false;
};

}  // namespace kelvora
