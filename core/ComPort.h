#pragma once
// The serial card reader's port as the workstation settings name it: "COM" and a
// number, with the baud rate written as text. Here "COM<n>" is a device path: the
// environment variable CLUB_SERIAL_COM<n> when it is set, else /dev/ttyS<n-1>.
#include <QString>

class QSerialPort;

namespace kelvora {

QString ComPortDevice(int number);

// The rate names the reader's settings accept ("110" … "256000", and "Custom" for the
// port's custom rate: CLUB_SERIAL_CUSTOM_BAUD, else 9600), letter case ignored; any
// other text gives 9600.
qint32 ComPortBaudRate(const QString& text);

// Closes the port when open, sets device and rate (8 data bits, no parity, one stop bit,
// no flow control) and opens it. False, with the port closed, when it cannot
// be opened.
bool OpenComPort(QSerialPort& port, int number, const QString& baudText);

}  // namespace kelvora
