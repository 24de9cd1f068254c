#include "core/CardReader.h"

#include "core/CodeFieldRegistry.h"
#include "shared/Connect.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>
#include <utility>

namespace kelvora {

QStringList CardCodeBuffer::feed(const QByteArray& bytes) {
    QStringList codes;
    for (const char c : bytes) {
        if (c == '\n') continue;
        if (c == '\r') {
            // The reader speaks a single-byte code page; codes are digits and letters.
            if (!discarding_ && !pending_.isEmpty()) codes.append(QString::fromLatin1(pending_));
            pending_.clear();
            discarding_ = false;
            continue;
        }
        if (discarding_) continue;
        if (pending_.size() >= kMaxCodeLength) {
            pending_.clear();
            discarding_ = true;
            continue;
        }
        pending_.append(c);
    }
    return codes;
}

void CardCodeBuffer::clear() {
    pending_.clear();
    discarding_ = false;
}

CardReader::CardReader(QSerialPort& port, CodeFieldRegistry& registry, QObject* parent)
    : QObject(parent), port_(port), registry_(registry) {
    ui::on(&port, &QSerialPort::readyRead, this, &CardReader::onBytesReceived);
    // Half a code from before a reopening would glue onto the next card.
    ui::on(&port, &QIODevice::aboutToClose, this, [this] { buffer_.clear(); });
}

void CardReader::onBytesReceived() {
    const QStringList codes = buffer_.feed(port_.readAll());
    if (codes.isEmpty()) return;
    // Handed over after the port's signal has returned: the port does not signal again
    // from inside it, so a modal dialog shown by a handler would not hear the reader.
    QMetaObject::invokeMethod(
        this,
        [this, codes] {
            if (parked_.isEmpty())
                deliverAll(codes, true);
            else
                parked_ += codes;  // behind the codes already waiting for a window
        },
        Qt::QueuedConnection);
}

void CardReader::deliverAll(QStringList codes, bool mayWait) {
    QPointer<CardReader> alive(this);
    while (!codes.isEmpty()) {
        // Between a dialog closing and its parent taking the focus back no window is
        // active: the codes wait for it a moment rather than being lost.
        if (mayWait && !QApplication::activeWindow()) {
            park(codes);
            return;
        }
        deliver(codes.takeFirst());
        if (!alive) return;
    }
}

void CardReader::park(const QStringList& codes) {
    if (parked_.isEmpty()) {
        parkedUntil_ = QDeadlineTimer(kFocusWaitMs);
        ui::later(kFocusRetryMs, this, &CardReader::retryParked);
    }
    parked_ += codes;
}

void CardReader::retryParked() {
    if (parked_.isEmpty()) return;
    const bool expired = parkedUntil_.hasExpired();
    if (!QApplication::activeWindow() && !expired) {
        ui::later(kFocusRetryMs, this, &CardReader::retryParked);
        return;
    }
    deliverAll(std::exchange(parked_, {}), !expired);
}

bool CardReader::deliver(const QString& code) { return registry_.deliverToFocused(code); }

}  // namespace kelvora
