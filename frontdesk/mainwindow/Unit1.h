#pragma once
// TForm1: the front desk's main window. The start-up shows it modally once and the
// program ends when its exit ("Kilépés", BitBtn2) has run. The exit is also reached
// from the exit dialog, from the minute timer's remote exit and from a close request,
// which shows the exit dialog instead of closing.
#include "core/Clock.h"
#include "core/MainFrame.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class QSerialPort;
class QTabWidget;
class QTimer;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TKeyState;

class TForm1 : public QDialog, public MainFrame {
    Q_OBJECT
public:
    TForm1(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TForm1() override;
    void setClock(const Clock& clock) { clock_ = &clock; }

    void addInformationLine(const QString& line) override;
    QSerialPort& cardReaderPort() override { return *ComPort1_; }
    int runModal() override { return exec(); }
    bool exitCompleted() const override { return exitCompleted_; }

    // When the current operator's shift began: at creation and at every operator switch.
    QDateTime SessionStart() const { return sessionStart_; }
    void setSessionStart(const QDateTime& start) { sessionStart_ = start; }

    // True while the exit was asked for by the till window (it skips the till check).
    std::function<bool()> tillRequestedExit = [] { return false; };

    TKeyState& KeyState1() const { return *keyState_; }
    QTimer* Timer1() const { return Timer1_; }
    QTabWidget* PageControl1() const { return PageControl1_; }

    void BitBtn2Click();  // the program's exit
    void Timer1Timer();   // every minute
    void FormClose();     // a request to close the window

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc is a close request too.
    void reject() override;

private:
    void showExitDialog();
    bool tillCheckLetsExit();

    db::DataModule& dm_;
    ui::WindowRegistry& windows_;
    const Clock* clock_ = &Clock::system();
    QDateTime sessionStart_;
    bool exitRunning_ = false;
    bool exitCompleted_ = false;
    TKeyState* keyState_;
    QTabWidget* PageControl1_;
    QListWidget* ListBox3_;
    QPushButton* BitBtn2_;
    QTimer* Timer1_;
    QSerialPort* ComPort1_;
};

}  // namespace kelvora
