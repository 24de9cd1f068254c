#pragma once
// The launcher's log-in window "Belépés": database sections of "IB.ini", the
// connection, the operator list with the last operator of the section, the code
// check, then the program updates and the start of the chosen program.
#include "launcher/DM.h"
#include "launcher/LoginThrottle.h"
#include "shared/LauncherArguments.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Password;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace verevo {

class TJelszocsere;
class TDatummodosit;

class TPassword : public QDialog {
    Q_OBJECT
public:
    // `root` is the folder of the launcher; `programArgument` the program file named on
    // its command line ("Kelvora.exe" …), empty when started by hand.
    TPassword(TDM& dm, const QString& root, const QString& programArgument, QWidget* parent = nullptr);
    ~TPassword() override;

    // True once the launcher has ended (failure, "Mégse", remote exit or after the start).
    bool ended() const { return ended_; }

    // Handlers, public so that tests can drive them as the controls do.
    void FormShow();
    void onDatabaseChanged();
    void onOperatorChosen();
    void onOkClicked();
    void onCancelClicked();
    void onStartDelayElapsed();

    bool ReadIniAndConnect(bool atStart);
    LauncherArguments BuildProgramArguments() const;
    void StartSelectedProgram();

    const QString& sectionName() const { return section_; }
    const LauncherArguments& loginValues() const { return values_; }
    // Process id of the program started last, 0 when none was started.
    qint64 startedProcess() const { return startedPid_; }
    LoginThrottle& throttle() { return throttle_; }
    TJelszocsere* jelszocsere() const { return jelszocsere_; }

signals:
    // The launcher has finished; main leaves its event loop.
    void endRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void onChangeCodeClicked();
    void buildWindow();
    void FormCreate();
    void endProgram();
    void failAndEnd(const QString& text, const QString& detail = {});
    // "Zovoza.ini" of the section: proposes its operator, creating it when missing.
    void proposeLastOperator();
    void fillOperatorList();
    // After a wrong code: "OK" and "M" wait for the throttle's delay.
    void holdAfterWrongCode();
    void showHoldLeft();
    void endHold();
    bool runUpdates(bool* updated);
    QString rootPath(const QString& name) const;

    TDM& dm_;
    QString root_;
    QString programArgument_;
    QString section_;
    QString masterCode_;  // hash from "IB.ini"; empty: no master code
    LauncherArguments values_;
    LoginThrottle throttle_;
    bool ended_ = false;
    bool shown_ = false;
    bool filling_ = false;
    bool updating_ = false;      // the updates run; the window takes no input
    bool pendingLogin_ = false;  // "OK" during the wait after a wrong code
    qint64 startedPid_ = 0;
    std::unique_ptr<Ui::Password> ui_;

    QComboBox* databaseList_ = nullptr;
    QComboBox* operatorList_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLabel* loggedInCountLabel_ = nullptr;
    QProgressBar* updateProgress_ = nullptr;
    QTimer* startDelayTimer_ = nullptr;
    QTimer* holdTimer_ = nullptr;
    QTimer* holdTick_ = nullptr;
    QLabel* holdLeftLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* changeCodeButton_ = nullptr;
    TJelszocsere* jelszocsere_ = nullptr;
    TDatummodosit* datummodosit_ = nullptr;
};

}  // namespace verevo
