#pragma once
// The serial card reader (ComPort1): a proximity-card reader sends each card's code
// ended by a carriage return. The codes go where a typed code would go: appended to the
// code field that has the focus (a main-window tab's or a dialog's, as the code-field
// registry knows them), whose handler then runs as if Enter had been pressed.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>

class QSerialPort;

namespace kelvora {

class CodeFieldRegistry;

// Received bytes in, finished codes out. A code ends at a CR; every code of a chunk
// comes out, in order, and a code whose CR has not come yet waits for the rest.
// Line feeds are dropped (readers set to CR LF), empty codes are skipped, and a run
// longer than kMaxCodeLength without a CR is line noise: it is dropped up to its CR.
class CardCodeBuffer {
public:
    static constexpr int kMaxCodeLength = 64;

    QStringList feed(const QByteArray& bytes);
    // The bytes of the code begun but not yet ended.
    const QByteArray& pending() const { return pending_; }
    void clear();

private:
    QByteArray pending_;
    bool discarding_ = false;
};

class CardReader : public QObject {
    Q_OBJECT
public:
    // Listens to `port` for as long as both exist; the port is opened and closed by the
    // start-up and the exit, not here.
    CardReader(QSerialPort& port, CodeFieldRegistry& registry, QObject* parent = nullptr);

    // The port's receive event: reads everything waiting and hands the finished codes
    // over one after another, each when the previous field's handler has returned. A
    // handler may show a modal dialog: the port's next read goes to that dialog's focused
    // field, and the rest of this read waits until the dialog has closed. While no window
    // of the program is active the codes wait up to a second for one.
    void onBytesReceived();

    // Appends one code to the focused code field and runs its handler; false when no code
    // field has the focus (the code is lost, as a keystroke would be).
    bool deliver(const QString& code);

    // The code begun and waiting for its CR.
    const QByteArray& pendingCode() const { return buffer_.pending(); }

private:
    void deliverAll(QStringList codes, bool mayWait);
    void park(const QStringList& codes);
    void retryParked();

    static constexpr int kFocusWaitMs = 1000;
    static constexpr int kFocusRetryMs = 20;

    QSerialPort& port_;
    CodeFieldRegistry& registry_;
    CardCodeBuffer buffer_;
    QStringList parked_;  // codes waiting for a window to take the focus
    QDeadlineTimer parkedUntil_;
};

}  // namespace kelvora
