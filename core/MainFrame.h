#pragma once
// What the start-up and the exit dialog use of the front desk's main window ("Form1") and
// of the member-photo window ("Foto"); the program connects both.
#include <QString>

class QSerialPort;

namespace kelvora {

class MainFrame {
public:
    virtual ~MainFrame() = default;
    // A line of the information list on the first tab (ListBox3).
    virtual void addInformationLine(const QString& line) = 0;
    // The card reader's port (ComPort1).
    virtual QSerialPort& cardReaderPort() = 0;
    // Shows the window modally; returns when its exit has run.
    virtual int runModal() = 0;
    // The exit has run: the program is ending.
    virtual bool exitCompleted() const = 0;
    // "Kilépés" (BitBtn2): the program's exit, with its own questions.
    virtual void exitProgram() = 0;
    // "Kijelent." (BitBtn10): the operator switch.
    virtual void switchOperator() = 0;
    // The window's caption (the program, the unit, the version).
    virtual void setCaption(const QString& caption) = 0;
    // The minute timer (Timer1) stopped; true when it was running.
    virtual bool stopMinuteTimer() = 0;
    virtual void startMinuteTimer() = 0;
};

class CameraSwitch {
public:
    virtual ~CameraSwitch() = default;
    // Set once at start: pictures from the webcam (true) or from a file (false).
    virtual void SetCameraEnabled(bool on) = 0;
    virtual bool IsCameraEnabled() const = 0;
};

}  // namespace kelvora
