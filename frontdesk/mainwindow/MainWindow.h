#pragma once
// MainWindow: the front desk's main window. Nine tabs, whose contents other windows of the
// front desk fill (setTabContent); around them the frame: the information panel of
// "Főmenü", the running text, the minute and hourly timers, the function keys, and
// the program's exit ("Kilépés", BitBtn2). The start-up shows it modally once and the
// program ends when its exit has run. A close request shows the exit dialog instead.
// Its frame is laid out in code around the tab pages that the areas fill.
#include "core/CashdeskRoles.h"
#include "core/FrontDeskTabs.h"
#include "core/MainFrame.h"
#include "core/MainWindowRoles.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "frontdesk/mainwindow/MainWindowData.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSerialPort;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class IdleSource;
class RunningText;
class TKeyState;

class MainWindow : public QDialog, public MainFrame, public SessionOwner, public FrontDeskFrame {
    Q_OBJECT
public:
    MainWindow(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Test seams: the time, the idle time and the setting of the workstation's clock.
    void setClock(const Clock& clock) { clock_ = &clock; }
    void setIdleSource(const IdleSource& idle) { idle_ = &idle; }
    void setPcClockSetter(std::function<bool(const QDateTime&)> setter) { setPcClock_ = std::move(setter); }

    // Windows of other areas, connected by the program when they exist.
    void setTillWindow(TillWindow* till) { till_ = till; }
    TillWindow* tillWindow() const override { return &*till_; }
    void setBackupQuestion(BackupQuestion* backup) { backup_ = backup; }
    BackupQuestion* backupQuestion() const { return backup_.get(); }
    // The "Főmenü" tab as the window's keys and minute timer reach it.
    void setMainTab(MainTab& tab) { mainTab_ = &tab; }
    // The pass sale as F2 starts it: the "Főmenü" tab's "+" with its rights test; every other
    // road to a sale (a new member of an unknown code) comes here.
    void sellPass() { mainTab_->sellPass(); }
    void setCodeFieldProcessor(CodeFieldProcessor* processor) { codeProcessor_ = processor; }
    // The exit dialog (TKilepes) and the operator switch (TKijelentkezes).
    // Made when first asked for.
    void setExitDialog(std::function<QDialog*()> dialog) { exitDialog_ = std::move(dialog); }
    void setLogInDialog(std::function<QDialog*()> dialog) { logInDialog_ = std::move(dialog); }
    void setExitDialog(QDialog& dialog) {
        exitDialog_ = [&dialog] { return &dialog; };
    }
    void setLogInDialog(QDialog& dialog) {
        logInDialog_ = [&dialog] { return &dialog; };
    }

    // A tab page's content, by its page index (FrontDeskTab), replacing an earlier content.
    // On "Főmenü" the content goes beside the frame's information panel.
    void setTabContent(int page, QWidget* content);
    QWidget* tabContent(int page) const;

    // MainFrame
    void addInformationLine(const QString& line) override;
    QSerialPort& cardReaderPort() override { return *cardReader_; }
    int runModal() override { return exec(); }
    bool exitCompleted() const override { return exitCompleted_; }
    // As the buttons do: a failure is shown and the caller goes on.
    void exitProgram() override;
    void switchOperator() override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    bool stopMinuteTimer() override;
    void startMinuteTimer() override;

    // SessionOwner
    Session& session() override { return *session_; }
    // When the current operator's shift began: at creation and at every operator switch.
    QDateTime SessionStart() const { return session_->SessionStart(); }
    void setSessionStart(const QDateTime& start) { session_->setSessionStart(start); }

    int GetSelectedSunbed() const { return session_->boards().GetSelectedSunbed(); }
    int GetSelectedCourt() const { return session_->boards().GetSelectedCourt(); }
    int GetSelectedAerobicSlot() const { return session_->boards().GetSelectedAerobicSlot(); }
    int GetSelectedMassageBed() const { return session_->boards().GetSelectedMassageBed(); }
    int GetSelectedPoolSlot() const { return session_->boards().GetSelectedPoolSlot(); }

    TKeyState& keyState() const { return *keyState_; }

    // FrontDeskFrame
    void ShowOperator() override;
    void setUnitLine(const QString& line) override;
    bool tabShown(int page) const override;
    TabContent* tabHooks(int page) const override;
    int activeTab() const override;
    CheckInBoard* checkInBoard(int page) const override;
    void focusTabCodeField(int page) const override;

    void FormShow();                 // once, when first shown
    void TillGate();                 // after the first showing: the till to be opened first
    void onExitClicked();            // "Kilépés": the program's exit
    void onSwitchOperatorClicked();  // "Kijelent.": operator switch
    void onMinuteTimer();            // every minute
    void onHourTimer();              // every hour
    void FormClose();                // a request to close the window
    // The window's keys, seen before its controls; true when a key was acted on.
    bool FormKeyDown(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc is a close request too.
    void reject() override;

private:
    QWidget* buildInformationPanel();
    void showExitDialog();
    void zeroStockWhenAsked();
    bool tillCheckLetsExit();
    bool tillControlled();
    void showTab(int page, bool checkVisible);
    QLineEdit* focusedCodeField() const;
    void moveResource(bool forward);

    db::DataModule& dm_;
    MainWindowData data_{dm_};
    ui::WindowRegistry& windows_;
    Session* session_;
    const Clock* clock_ = &Clock::system();
    const IdleSource* idle_;
    std::function<bool(const QDateTime&)> setPcClock_;
    ui::Wired<TillWindow> till_{"MainWindow.till_"};
    ui::Wired<BackupQuestion> backup_{"MainWindow.backup_"};
    MainTab* mainTab_ = &standIn<MainTab>();
    CodeFieldProcessor* codeProcessor_ = &standIn<CodeFieldProcessor>();
    std::function<QDialog*()> exitDialog_;
    std::function<QDialog*()> logInDialog_;

    bool shown_ = false;
    bool exitRunning_ = false;
    bool exitCompleted_ = false;
    TKeyState* keyState_;
    QTabWidget* tabs_;
    std::array<QVBoxLayout*, kFrontDeskTabCount> contentLayouts_{};
    std::array<QWidget*, kFrontDeskTabCount> contents_{};
    QLabel* weekdayPanel_;
    QLabel* clockPanel_;
    QDateEdit* datePicker_;
    QListWidget* spareList_;
    QListWidget* operatorList_;
    QListWidget* informationList_;
    QPushButton* exitButton_;
    QPushButton* switchOperatorButton_;
    std::array<QToolButton*, 4> speedButtons_{};
    RunningText* runningText_;
    QTimer* minuteTimer_;
    QTimer* hourTimer_;
    QSerialPort* cardReader_;
};

}  // namespace kelvora
