// The single product sale on a copy of the large database, offscreen. Each benchmark reports
// the median of its single runs in milliseconds:
//  - BM_ScanToSaleReady: a product barcode found as the code routing finds it, the sale
//    window prepared for it, shown with its stock, price and checks, and painted
//    (target: under 50 ms);
//  - BM_PostSale: "OK" of a cash sale: the movement, the paid receipt head and line and their
//    links written as one action (target: under 30 ms).
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh; the
// copy gets one product with a barcode and a stock row in warehouse 1.
#include "bench/support/BenchSql.h"
#include "bench/support/WindowBench.h"
#include "database/Query.h"
#include "frontdesk/products/Kajaeladas.h"

namespace {

const QString kBarcode = QStringLiteral("5999000000017");

class BenchHost : public kelvora::ProductSaleHost {
public:
    int operatorId() const override { return 1; }
    QString operatorName() const override { return QStringLiteral("Recepció"); }
    int unitId() const override { return 1; }
    int warehouseId() const override { return 1; }
    int workstationId() const override { return 1; }
    // A benchmark keeps the workstation's switches as they were set up.
    void productListChanged(int) override {}
    void creditListChanged() override {}
    void focusMainCodeField() override {}
    void showOnCustomerDisplay(const db::Decimal&, const db::Decimal&) override {}
    void topUpCard(int) override {}
};

using benchsupport::scalar;

// One product of the catalogue gets the barcode, a stock row in warehouse 1 and a price.
void prepareProduct(db::Connection& c) {
    const int product = scalar(c, QStringLiteral("select min(AZON) from KAJA where AKTIV = 'T'"));
    c.executeImmediate(QStringLiteral("update KAJA set EAN = '%1', KAJACSOPAZON = 1, MENNYISEG = 1 where AZON = %2")
                           .arg(kBarcode)
                           .arg(product));
    if (scalar(
            c,
            QStringLiteral("select count(*) from RAKTARKESZLET where RAKTARAZON = 1 and KAJAAZON = %1").arg(product)) ==
        0)
        c.executeImmediate(
            QStringLiteral(
                "insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, BESZERAR, AR2, BESZERMENNY, "
                "MENNYISEG2, MINKESZLET, AKTIV) values (gen_id(GEN_RAKTARKESZLET_AZON, 1), 1, %1, 1000000, 500, 300, "
                "0, "
                "0, 0, 0, 'T')")
                .arg(product));
    if (scalar(c, QStringLiteral("select count(*) from IBINI where AZON = 1")) == 0)
        c.executeImmediate(QStringLiteral("insert into IBINI (AZON, MEGNEV) values (1, '1.gép')"));
    c.executeImmediate(QStringLiteral("update IBINI set NYOMTATKAJA = 'F', AUTKUPONKIAD = 'F' where AZON = 1"));
    c.commit();
}

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    std::unique_ptr<kelvora::TKajaeladas> sale;

    bool start() {
        if (!attachCopy(QStringLiteral("sale.fdb"))) return false;
        prepareProduct(conn);
        openFrontDesk();
        sale =
            std::make_unique<kelvora::TKajaeladas>(*dm, std::make_unique<BenchHost>(), kelvora::TKajaeladas::Services{},
                                                   [](const report::PreparedReport&, const QString&) {});
        sale->resize(560, 520);
        return true;
    }

    // The routing's lookup of a scanned product code.
    int productOf(const QString& code) {
        db::Query q(conn, QStringLiteral("KajaByEan"));
        q.setSql(QStringLiteral(
            "select first 1 AZON, AKTIV from KAJA where EAN = :C and AKTIV in ('T', 'F') order by AKTIV desc"));
        q.setParam(QStringLiteral("C"), code);
        q.open();
        return q.eof() ? 0 : q.field(0).toInt();
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

void BM_ScanToSaleReady(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.sale->hide(); },
        [](Desk& d) {
            d.sale->SetProduct(d.productOf(kBarcode), false);
            d.sale->SetQuantityMode(false, false);
            d.sale->show();
            benchsupport::paint(*d.sale);
        });
}

void BM_PostSale(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.sale->SetProduct(d.productOf(kBarcode), false);
            d.sale->SetQuantityMode(false, false);
            d.sale->show();
            QCoreApplication::processEvents();
        },
        [](Desk& d) { d.sale->onOkClicked(); });
    if (Desk* d = desk()) state.counters["sold"] = d->sale->lastMovement() != 0;
}

BENCHMARK(BM_ScanToSaleReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PostSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
