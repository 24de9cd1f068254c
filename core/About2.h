#pragma once
// TAboutBox2: the loading window, the program's main window in the window system's
// sense. 100 ms after it is shown it reads the argument string, connects, prepares the
// workstation and opens what stays open for the whole run, then hides and shows the
// main window modally; when that returns the program ends. The connection is made during
// those 100 ms (begun earlier by the program), on a worker thread, with the loading's
// statements prepared and the costly ones read ahead (EarlyAttach).
// Its picture and progress are the splash's face, drawn in core/About.ui.
#include "shared/Clock.h"
#include "shared/LauncherArguments.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

namespace db {
class DataModule;
class EarlyAttach;
}  // namespace db

namespace kelvora {

class CameraSwitch;
class MainFrame;

// A connection begun before the loading window exists: the program's own argument string
// as read (once: reading it takes the password out of the environment) and the attach
// under way, if the arguments name a database.
struct ConnectionAhead {
    ReceivedArguments received;
    std::unique_ptr<db::EarlyAttach> attach;
};
ConnectionAhead ConnectAhead(db::DataModule& dm);

// The start-up values, held until the program ends.
class Session;

class TAboutBox2 : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox2(db::DataModule& dm, QWidget* parent = nullptr);
    ~TAboutBox2() override;
    // The main window it prepares and shows, and the photo window's camera; the program
    // connects both before the loading starts.
    void setMainWindow(MainFrame& mainWindow) { mainWindow_ = &mainWindow; }
    // The running program's session: whose operator is on duty when a program is started from here.
    void setSession(const Session& session) { session_ = &session; }
    void setCamera(CameraSwitch& camera) { camera_ = &camera; }

    // By default the program's own arguments and environment, its own file and the
    // workstation's clock.
    void setArguments(const QStringList& arguments, const QProcessEnvironment& environment);
    void setProgramFile(const QString& path);
    // The folder of the running program, where the programs started from here lie.
    QString programFolder() const;
    void setClock(const Clock& clock) { clock_ = &clock; }

    // The whole loading routine; runs once, from the first tick of loadTimer.
    void LoadProgram();
    // Its part up to the main window (the argument string to the last loading step).
    // False when the program has to end; what went wrong has been shown.
    bool PrepareWorkstation();
    // Its last part: hide, show the main window modally, close.
    void RunMainWindow();
    // Takes over a connection the program began before creating the window; without one,
    // showing the window begins it.
    void takeConnectionAhead(ConnectionAhead ahead);

    // The argument string for a program started from here, with the operator on duty.
    QString BuildProgramArguments() const;
    LauncherArguments ProgramArguments() const;

    const LauncherArguments& values() const { return values_; }
    int workstation() const { return workstation_; }
    int operatorKey() const { return operatorKey_; }
    bool ended() const { return ended_; }

signals:
    // The loading window has closed: the program ends.
    void programEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setStep(int step);
    void endProgram();
    // The argument string, read once: reading it takes the password out of the environment.
    const ReceivedArguments& receivedArguments();
    // While the loading waits: the connection the arguments name, made on a worker thread.
    void attachAhead();
    // The connection for the loading: the one made while waiting, else a new one.
    void attachDatabase(const db::ConnectionParams& params);

    db::DataModule& dm_;
    MainFrame* mainWindow_ = nullptr;
    const Session* session_ = nullptr;
    CameraSwitch* camera_ = nullptr;
    const Clock* clock_ = &Clock::system();
    std::optional<QStringList> arguments_;
    std::optional<ReceivedArguments> received_;
    std::unique_ptr<db::EarlyAttach> earlyAttach_;
    QProcessEnvironment environment_;
    QString programFile_;
    LauncherArguments values_;  // as received; the operator key is taken from Alk when passed on
    int workstation_ = 0;
    int operatorKey_ = 0;
    bool loaded_ = false;
    bool ended_ = false;
    QProgressBar* progress_;
    static constexpr int kBarFrameMs = 16;
    QElapsedTimer barDrawn_;
    QLabel* step_;
    int currentStep_ = 0;  // what the bar and Panel1 show, and what a failure names
    QTimer* timer_;
};

}  // namespace kelvora
