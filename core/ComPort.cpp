/*
 * Turns the reader's port number and baud rate text into a device path and a number, and opens the
 * serial port with them. OpenComPort calls the other two functions, so a change of environment
 * variables takes effect at the next opening.
 */
#include "core/ComPort.h"

#include <QSerialPort>
#include <QStringList>

namespace kelvora {

QString ComPortDevice(int number) {
    // A variable that is set but empty counts as unset. COM1 then gives /dev/ttyS0, as do 0 and
    // negative numbers.
    const QString configured = qEnvironmentVariable(qPrintable(QStringLiteral("CLUB_SERIAL_COM%1").arg(number)));
    if (!configured.isEmpty()) return configured;
    return QStringLiteral("/dev/ttyS%1").arg(number > 0 ? number - 1 : 0);
}

qint32 ComPortBaudRate(const QString& text) {
    static const QStringList names = {"110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",  "14400",
                                      "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
    // The text is not trimmed, so 19200 with a leading space matches no name and ends at 9600.
    for (const QString& name : names)
        if (name.compare(text, Qt::CaseInsensitive) == 0) return name.toInt();
    if (text.compare(QStringLiteral("Custom"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const qint32 custom = qEnvironmentVariableIntValue("CLUB_SERIAL_CUSTOM_BAUD", &ok);
        if (ok && custom > 0) return custom;
    }
    return 9600;
}

bool OpenComPort(QSerialPort& port, int number, const QString& baudText) {
    if (port.isOpen()) port.close();
    port.setPortName(ComPortDevice(number));
    port.setBaudRate(ComPortBaudRate(baudText));
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (port.open(QIODevice::ReadWrite)) return true;
    port.close();
    return false;
}

}  // namespace kelvora
