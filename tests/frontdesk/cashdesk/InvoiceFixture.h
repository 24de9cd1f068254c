#pragma once
// An invoicing desk: seller 1 with its tax number and site code, workstation 1 (A4
// printer "-", an 8-day payment term, euro invoices in language 2), an operator and a
// second one, a customer, two invoice articles, and the front desk's data module
// standing on the operator and the workstation.
#include "core/Session.h"
#include "database/Decimal.h"
#include "report/PreparedReport.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

namespace invoicetest {

using testsupport::Row;

inline QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
inline QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }

// The PDF of a prepared report as pdftotext reads it, blanks squeezed.
inline QString pdfText(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("szamla.pdf"));
    QString error;
    if (!prepared.writePdf(pdf, &error)) return error;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class InvoiceDeskTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        exec(
            "update ELADO set TELEPHELYKOD = 'VS', NEV = 'Vízpart Sport Kft.', CIM = '1117 Budapest, Őrház u. 12.', "
            "ADOSZAM = '12345678-2-42', BANKIBAN = 'HU42', BANKSZAMLASZAM = '11700000-22222222' where AZON = 1");
        frontdesktest::addWorkstation(harness(), 1,
                                      {{"PRINTERA4", "-"}, {"SZAMLAFIZHATIDO", 8}, {"EUROSZAMLANYELVAZON", 2}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        otherOp = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Péter"}});
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."},
                                    {"CIM", "6720 Szeged, Kárász u. 1."},
                                    {"ADOSZAM", "87654321-1-06"},
                                    {"ALKAZON", op}});
        customer = value("select max(AZON) from VEVO").toInt();
        ticket = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Belépőjegy"},
                                                   {"VTSZ", "93.11"},
                                                   {"AFAKULCSAZON", 3},
                                                   {"MERTEKEAZON", 1},
                                                   {"ALKAZON", op}})["AZONOSITO"]
                     .toInt();
        towel = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Törölköző"},
                                                  {"VTSZ", "63.02"},
                                                  {"AFAKULCSAZON", 6},
                                                  {"MERTEKEAZON", 1},
                                                  {"ALKAZON", op}})["AZONOSITO"]
                    .toInt();
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini", "Elado"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        session.takeFrom(*dm);
    }
    void TearDown() override {
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // A basket line of the operator (`who`, else the operator) put in at a workstation (0: none named).
    void basketLine(int article, const char* price, const char* quantity, int who = 0, int workstation = 0) {
        call("PROC_SZAMLARA_BESZURAS", {{"SZAMLACIKKAZON", article},
                                        {"BRUTTOAR", amount(price)},
                                        {"MENNYISEG", amount(quantity)},
                                        {"ALKAZON", who ? who : op},
                                        {"IBINIAZON", workstation ? QVariant(workstation) : QVariant()}});
    }
    // An invoice made through the data module's procedure object, as the invoice dialog makes it.
    int makeInvoice(int kind, const Row& more = {}) {
        db::StoredProc& p = dm->proc("Proc_Szamlat_Elkeszit");
        p.clearParams();
        Row in{{"FIZMODAZON", 1},
               {"VEVOAZON", customer},
               {"IBINIAZON", 1},
               {"SZAMLATIPUSAZON", kind},
               {"SZAMLAKELTE", QDate(2026, 3, 10)},
               {"TELJESITESDATUMA", QDate(2026, 3, 9)},
               {"FIZETESIHATARIDO", QDate(2026, 3, 18)},
               {"STORNOZOTT", "F"},
               {"STORNOOKA", "R-77"},
               {"SZAMLATOMBAZON", 1},
               {"SZAMLANYELVAZON", kind == 5 ? 2 : 1},
               {"MEGJEGY", "Köszönjük!"},
               {"ALKAZON", op}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        for (auto it = in.constBegin(); it != in.constEnd(); ++it) p.setParam(it.key(), it.value());
        p.execute();
        dm->commitRetaining();
        exec("delete from SZAMLARA where ALKAZON = :A", {{"A", op}});
        return p.output("SZAMLA_FEJ_AZON").toInt();
    }
    Row head(int key) { return row("select * from SZAMLAFEJ where AZON = :A", {{"A", key}}); }
    int basketCount(int who) { return count("SZAMLARA", "ALKAZON = :A", {{"A", who}}); }

    int op = 0, otherOp = 0, customer = 0, ticket = 0, towel = 0;
    std::unique_ptr<db::DataModule> dm;
    // The desk's session on the operator and workstation above.
    kelvora::Session session;
};

}  // namespace invoicetest
