// The goods receipt's code field on a copy of the large database with 300,000 products. Each
// benchmark reports the median of its single runs in milliseconds:
//  - BM_ReceiptCodeByBarcode: a product's own barcode to its stock row (target: under 50 ms);
//  - BM_ReceiptCodeByExtraBarcode: the same through an extra barcode, after the two barcode
//    lookups found nothing (target: under 50 ms).
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/support/WindowBench.h"
#include "database/Query.h"
#include "frontdesk/products/GoodsReceiptData.h"

namespace {

// gendb_large.sh gives product n the barcode "59" + n in 11 digits, every tenth one an extra
// barcode "29" + n in 10 digits.
const QString kOwnBarcode = QStringLiteral("5900000123457");
const QString kExtraBarcode = QStringLiteral("290000123460");

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    std::unique_ptr<kelvora::GoodsReceiptData> data;
    int found = 0;

    bool start() {
        if (!attachCopy(QStringLiteral("receipt.fdb"))) return false;
        // The barcode's product is marked for goods receipt and stocked in warehouse 1.
        conn.executeImmediate(
            QStringLiteral("update KAJA set BEVETELEZESNEL = 'T', AKTIV = 'T' where EAN = '%1'").arg(kOwnBarcode));
        conn.executeImmediate(
            QStringLiteral("insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, BESZERAR, AR2, "
                           "BESZERMENNY, MENNYISEG2, MINKESZLET, AKTIV) select gen_id(GEN_RAKTARKESZLET_AZON, 1), 1, "
                           "K.AZON, 0, 0, 0, 0, 0, 0, 0, 'T' from KAJA K where K.EAN = '%1' and not exists "
                           "(select 1 from RAKTARKESZLET RK where RK.KAJAAZON = K.AZON and RK.RAKTARAZON = 1)")
                .arg(kOwnBarcode));
        conn.executeImmediate(QStringLiteral("update RAKTARKESZLET set AKTIV = 'T' where RAKTARAZON = 1 and "
                                             "KAJAAZON in (select AZON from KAJA where EAN = '%1')")
                                  .arg(kOwnBarcode));
        conn.commit();
        data = std::make_unique<kelvora::GoodsReceiptData>(conn);
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

void BM_ReceiptCodeByBarcode(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk&) {}, [](Desk& d) { d.found = d.data->LookUpCode(kOwnBarcode, 1).stockRow; });
    if (Desk* d = desk()) state.counters["found"] = d->found != 0;
}

void BM_ReceiptCodeByExtraBarcode(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk&) {}, [](Desk& d) { d.found = d.data->LookUpCode(kExtraBarcode, 1).product; });
    if (Desk* d = desk()) state.counters["found"] = d->found != 0;
}

BENCHMARK(BM_ReceiptCodeByBarcode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ReceiptCodeByExtraBarcode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
