// The product editor on a copy of the large database with 300,000 products, painted offscreen.
// Each benchmark reports the median of its single runs in milliseconds:
//  - BM_OpenProductEditor: the editor shown on the active products and painted, its lists,
//    stock row, options, extra barcodes and recipe read (target: under 100 ms);
//  - BM_FindByBarcode: a product's own barcode scanned into the code field, the product and its
//    stock row shown (target: under 100 ms);
//  - BM_FindByExtraBarcode: the same through an extra barcode.
// The product list reads what the chooser shows; the counter "rows_read" says how many rows it held.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/support/WindowBench.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajamodosit.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>

namespace {

// gendb_large.sh gives product n the barcode "59" + n in 11 digits, every tenth one an extra
// barcode "29" + n in 10 digits; every fiftieth above 1,000 is inactive.
const QString kOwnBarcode = QStringLiteral("5900000123457");
const QString kExtraBarcode = QStringLiteral("290000123460");

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    ui::WindowRegistry windows;
    kelvora::TKajamodosit* editor = nullptr;

    bool start() {
        if (!attachCopy(QStringLiteral("editor.fdb"))) return false;
        openFrontDesk({"Egyseg", "Raktar", "Alk", "Ibini", "Elado"});
        windows.add(QStringLiteral("Kajaeanokfelvetel"), [this] { return new kelvora::TKajaeanokfelvetel(*dm); });
        windows.add(QStringLiteral("Kajamodosit"), [this] {
            auto* window = new kelvora::TKajamodosit(*dm, windows);
            kelvora::TKajamodosit::Dialogs dialogs;
            dialogs.extraBarcode = windows.get<kelvora::TKajaeanokfelvetel>(QStringLiteral("Kajaeanokfelvetel"));
            window->setDialogs(dialogs);
            return window;
        });
        windows.createAll();
        editor = windows.get<kelvora::TKajamodosit>(QStringLiteral("Kajamodosit"));
        editor->resize(1366, 740);
        return true;
    }

    void showEditor() {
        if (editor->isVisible()) return;
        editor->show();
        benchsupport::paint(*editor);
    }

    void scan(const QString& code) {
        editor->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(code);
        editor->ProcessCodeField();
        benchsupport::paint(*editor);
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

int rowsRead(Desk& d) { return d.dm->dataset(QStringLiteral("Kaja")).recordCount(); }

void BM_OpenProductEditor(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.editor->hide();
            d.dm->dataset(QStringLiteral("Kaja")).close();
        },
        [](Desk& d) { d.showEditor(); });
    if (Desk* d = desk()) state.counters["rows_read"] = rowsRead(*d);
}

// `code` scanned with the editor shown on the first product.
void findBy(benchmark::State& state, const QString& code) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.showEditor();
            d.dm->dataset(QStringLiteral("Kaja")).first();
        },
        [&code](Desk& d) { d.scan(code); });
    if (Desk* d = desk()) state.counters["rows_read"] = rowsRead(*d);
}

void BM_FindByBarcode(benchmark::State& state) { findBy(state, kOwnBarcode); }

void BM_FindByExtraBarcode(benchmark::State& state) { findBy(state, kExtraBarcode); }

BENCHMARK(BM_OpenProductEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindByBarcode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindByExtraBarcode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
