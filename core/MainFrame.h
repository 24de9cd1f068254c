#pragma once
// What the start-up uses of the front desk's main window ("Form1") and of the
// member-photo window ("Foto"); both are made in their own areas and found by name.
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
};

class CameraSwitch {
public:
    virtual ~CameraSwitch() = default;
    // Set once at start: pictures from the webcam (true) or from a file (false).
    virtual void SetCameraEnabled(bool on) = 0;
    virtual bool IsCameraEnabled() const = 0;
};

}  // namespace kelvora
