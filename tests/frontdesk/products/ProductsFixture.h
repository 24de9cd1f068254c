#pragma once
// What the product and stock windows' tests share: the settings windows' fixture (front
// desk data module, workstations 5 and 6, operators Anna and Béla, a main window holding
// the session) with a second warehouse and a few products whose stock the tests set.
#include "database/Decimal.h"
#include "report/PreparedReport.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QProcess>
#include <QTemporaryDir>

namespace productstest {

// A printed receipt as pdftotext lays it out, line by line, blanks squeezed: what stands on one
// line of the roll stands together here.
inline QString receiptText(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("blokk.pdf"));
    QString error;
    if (!prepared.writePdf(pdf, &error)) return error;
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << QString(line).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
    return lines.join(QLatin1Char('\n'));
}

inline QVariant dec(const char* text) { return QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(text))); }

class ProductsTest : public settingstest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        counter = insert(QStringLiteral("RAKTAR"), {{"MEGNEV", "Pult"}, {"AKTIV", "T"}});
    }
    // A product through the database's own insert, with its stock rows in every warehouse.
    int product(const QString& name, const QString& barcode = {}, const char* price = "100") {
        return call(QStringLiteral("PROC_KAJA_BESZURAS"), {{"MEGNEV", name},
                                                           {"EAN", barcode},
                                                           {"AFAKULCSAZON", 6},
                                                           {"KAJACSOPAZON", 1},
                                                           {"MERTEKEAZON", 1},
                                                           {"AR", dec(price)},
                                                           {"BESZERAR", dec("50")},
                                                           {"ALKAZON", anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    void setStock(int product, int warehouse, const char* quantity, const char* price = nullptr) {
        exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = :M%1 where KAJAAZON = :K and RAKTARAZON = :R")
                 .arg(price ? QStringLiteral(", AR = :A") : QString()),
             price ? testsupport::Row{{"M", dec(quantity)}, {"A", dec(price)}, {"K", product}, {"R", warehouse}}
                   : testsupport::Row{{"M", dec(quantity)}, {"K", product}, {"R", warehouse}});
    }
    QString stockOf(int product, int warehouse, const char* column = "MENNYISEG") {
        const QVariant v = value(QStringLiteral("select %1 from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R")
                                     .arg(QString::fromLatin1(column)),
                                 {{"K", product}, {"R", warehouse}});
        return v.value<db::Decimal>().rescaled(0).toString();
    }

    int counter = 0;  // warehouse "Pult"; warehouse 1 is "Főraktár"
};

}  // namespace productstest
