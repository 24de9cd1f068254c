#pragma once
// The printers a test's programs see, whatever the machine has: by default none (the test
// main sets so); a test that needs one names it here with the PDF file it prints into, a
// file in a missing folder making a printer that fails.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace testsupport {

class Printers {
public:
    explicit Printers(const QList<std::pair<QString, QString>>& printers) : previous_(qgetenv("CLUB_PRINTERS")) {
        QStringList entries;
        for (const auto& [name, file] : printers) entries << name + QLatin1Char('=') + file;
        qputenv("CLUB_PRINTERS", entries.join(QLatin1Char(';')).toLocal8Bit());
    }
    ~Printers() { qputenv("CLUB_PRINTERS", previous_); }
    Printers(const Printers&) = delete;
    Printers& operator=(const Printers&) = delete;

private:
    QByteArray previous_;
};

}  // namespace testsupport
