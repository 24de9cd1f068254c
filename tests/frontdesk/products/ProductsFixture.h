#pragma once
// What the product and stock windows' tests share: the settings windows' fixture (front
// desk data module, workstations 5 and 6, operators Anna and Béla, a main window holding
// the session) with a second warehouse and a few products whose stock the tests set.
#include "database/Decimal.h"
#include "database/Query.h"
#include "report/PreparedReport.h"
#include "tests/core/FrontDeskFixture.h"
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

    // The ingredients of the product's recipe in its order (position, then key).
    QStringList recipeOf(int product) {
        QStringList names;
        db::Query q(dm->connection());
        q.setSql(
            QStringLiteral("select K.MEGNEV from KAJATURMIX KT join KAJA K on K.AZON = KT.OSSZETEVOAZON"
                           " where KT.KAJAAZON = :P order by KT.SORSZAM, KT.AZON"));
        q.setParam(QStringLiteral("P"), product);
        for (q.open(); !q.eof(); q.next()) names << q.field(0).toString();
        return names;
    }

    int counter = 0;  // warehouse "Pult"; warehouse 1 is "Főraktár"
};

// The point-of-sale tests' desk: unit 1 and warehouse 1 current, a hamburger and a cola on
// sale, and open lines, options and orders recorded as the screen and its dialogs record them.
class SaleDeskTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        burger = product(QStringLiteral("Hamburger"), QStringLiteral("5999000000028"), "1200");
        cola = product(QStringLiteral("Kóla"), QStringLiteral("5999000000035"), "400");
        exec(QStringLiteral("update KAJA set KESZTERMEK = 'T', ELADASNAL = 'T'"));
        for (const char* name : {"Egyseg", "Raktar", "Kaja", "Tagok"}) ds(name).open();
        ds("Egyseg").locate(QStringLiteral("AZON"), 1);
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
    }
    // The test day at a time of day.
    static QDateTime at(int hour, int minute = 0) { return QDateTime(frontdesktest::testDay(), QTime(hour, minute)); }
    // Kedves Kata (code 00077), whose standing fee rule gives ten per cent (rate 3) on food.
    int memberWithTenPerCent() {
        const int member =
            insert(QStringLiteral("TAGOK"), {{"NEV", "Kedves Kata"}, {"EAN", "00077"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        insert(QStringLiteral("DIJSZABAS"), {{"DIJSZABASCSOPAZON", 3},
                                             {"TAGOKAZON", member},
                                             {"KAJAKEDVKAMATAZON", 3},
                                             {"BERLETKEDVKAMATAZON", 3},
                                             {"AKTIV", "T"},
                                             {"ALLANDO", "T"},
                                             {"TANFOLYAMI", "F"},
                                             {"ALKAZON", 1}});
        return member;
    }
    // An open line through the database's own insert (a pre-order's when `order` is set).
    int line(int product, int table, int counter, const char* price, QVariant order = {}) {
        return call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"ALKAZON", anna},
                                                              {"ASZTALSZAM", table},
                                                              {"EGYSEGAZON", 1},
                                                              {"KAJAAR", dec(price)},
                                                              {"KAJAAZON", product},
                                                              {"MENNYISEG", dec("1")},
                                                              {"PULTSZAM", counter},
                                                              {"RENDELES", "F"},
                                                              {"RENDJEGYAZON", order}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    int optionOf(int line, const char* price) {
        return insert(QStringLiteral("KMOTORZS"), {{"KMTORZSAZON", line},
                                                   {"MEGNEV", "Sajt"},
                                                   {"MENNYISEG", dec("1")},
                                                   {"OSSZEG", dec(price)},
                                                   {"TEMP", "F"},
                                                   {"ASZTALSZAM", 0},
                                                   {"ALKAZON", anna},
                                                   {"DATUM", at(9)}});
    }
    // An open pre-order taken by Anna in unit 1.
    int order(const QString& name, const testsupport::Row& more = {}) {
        testsupport::Row r{{"NEV", name},   {"AKTIV", "T"},    {"HIBAS", "F"},    {"RENDELES", "T"},
                           {"SABLON", "F"}, {"FIZMODAZON", 1}, {"ALKAZON", anna}, {"EGYSEGAZON", 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("RENDJEGY"), r);
    }

    int burger = 0, cola = 0;
};

}  // namespace productstest
