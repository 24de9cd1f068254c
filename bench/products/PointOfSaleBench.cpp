// The point-of-sale screen on the large database, offscreen. Each benchmark reports the
// median of its single runs in milliseconds:
//  - BM_ScanToTableRedrawn: a scanned barcode found on the offered products, its line
//    recorded on a table of 30 open lines, the list and totals reread and the screen painted
//    (target: under 50 ms);
//  - BM_PaymentToReceipt: "OK" of a cash payment of that table: the receipt head, the sale of
//    the lines and the receipt prepared (target: under 100 ms);
//  - BM_OpenScreen and BM_CloseScreen: the screen shown and painted with its product list,
//    and "Kilépés" giving the shared stock list back (target: each under 100 ms, whatever the
//    number of products); peak_rss_mb is the process's peak memory after the runs.
#include "bench/support/WindowBench.h"
#include "core/FrontDeskTabs.h"
#include "core/Session.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QWidget>

namespace {

const QString kBarcode = QStringLiteral("5999000000024");
constexpr int kTable = 7;

// The main window as the screen sees it: its session.
class SessionHolder : public QWidget, public kelvora::SessionOwner {
public:
    kelvora::Session& session() override { return session_; }

private:
    kelvora::Session session_;
};

// The quantity dialog's work without its window: the new line of the current product.
class LineRecorder : public kelvora::SaleItemDialog {
public:
    explicit LineRecorder(db::DataModule& dm) : dm_(dm) {}
    void SetItemMode(int, int, int table, bool, bool, int unit, int) override {
        table_ = table;
        unit_ = unit;
    }
    bool showItemQuantity() override {
        db::Dataset& stock = dm_.dataset(QStringLiteral("Raktarkeszlet"));
        kelvora::NewSaleLine line;
        line.product = kelvora::CurrentField(stock, "KAJAAZON").toInt();
        line.quantity = db::Decimal::fromInt(1);
        line.price = kelvora::CurrentField(stock, "AR");
        line.table = table_;
        line.unit = unit_;
        kelvora::RecordNewLine(dm_, line, {1, 1});
        dm_.commitRetaining();
        return true;
    }

private:
    db::DataModule& dm_;
    int table_ = 0, unit_ = 1;
};

class Picker : public kelvora::TablePicker {
public:
    void SetTable(int) override {}
    void showTablePicker() override {
        if (screen) screen->SetTable(kTable, QString());
    }
    QString tableNumberText() const override { return QString::number(kTable); }
    kelvora::PointOfSaleServices* screen = nullptr;
};

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    ui::WindowRegistry windows;
    std::unique_ptr<LineRecorder> lines;
    Picker picker;
    kelvora::TKajaeladas2* screen = nullptr;
    kelvora::TKajaeladas2fizetes* payment = nullptr;

    bool start() {
        if (!open([](db::Connection& c) {
                c.executeImmediate(
                    QStringLiteral("update KAJA set KESZTERMEK = 'T', ELADASNAL = 'T', KAJACSOPAZON = 1, EAN = '%1' "
                                   "where AZON = (select min(AZON) from KAJA where AKTIV = 'T')")
                        .arg(kBarcode));
                c.executeImmediate(QStringLiteral("update IBINI set NYOMTATKAJA2 = 'T'"));
                c.commit();
            }))
            return false;
        for (const char* name : {"Alk", "Raktar", "Ibini", "Elado"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset(QStringLiteral("Raktar")).locate(QStringLiteral("AZON"), 1);
        lines = std::make_unique<LineRecorder>(*dm);
        windows.add(QStringLiteral("Form1"), [] { return new SessionHolder; });
        kelvora::ProvideMainWindowRoles(windows, QStringLiteral("Form1"));
        windows.add(QStringLiteral("Kajaeladas2fizetes"), [this] {
            return new kelvora::TKajaeladas2fizetes(*dm, kelvora::DeskSession(windows),
                                                    [](const report::PreparedReport&, const QString&) {});
        });
        windows.add(QStringLiteral("Kajaeladas2"),
                    [this] { return new kelvora::TKajaeladas2(*dm, kelvora::DeskSession(windows)); });
        windows.createAll();
        kelvora::FindSession(windows)->takeFrom(*dm);
        screen = windows.get<kelvora::TKajaeladas2>(QStringLiteral("Kajaeladas2"));
        payment = windows.get<kelvora::TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes"));
        picker.screen = screen;
        screen->setItemDialog(lines.get());
        screen->setTablePicker(&picker);
        payment->setPointOfSale(screen);
        screen->resize(1366, 768);
        screen->show();
        QCoreApplication::processEvents();
        screen->SelectView(kelvora::TKajaeladas2::Table);
        return true;
    }
    // The table view of table 7 holds 30 open lines before each run (the screen shown again
    // after "Kilépés" starts in another view).
    void fillTable() {
        if (screen->view() != kelvora::TKajaeladas2::Table) screen->SelectView(kelvora::TKajaeladas2::Table);
        db::Dataset& stock = dm->dataset(QStringLiteral("Raktarkeszlet"));
        while (dm->dataset(QStringLiteral("KMTorzs")).recordCount() < 30) {
            stock.locate(QStringLiteral("EAN"), kBarcode);
            lines->SetItemMode(1, 1, kTable, false, false, 1, 0);
            lines->showItemQuantity();
            screen->LoadItems(1);
        }
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

void BM_ScanToTableRedrawn(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.fillTable(); },
        [](Desk& d) {
            d.screen->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(kBarcode);
            d.screen->LookupBarcode();
            benchsupport::paint(*d.screen);
        });
}

void BM_PaymentToReceipt(benchmark::State& state) {
    ui::Messages::clearShown();
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.fillTable();
            d.payment->SetPaymentKind(1, kTable, 0, d.screen->ComputeViewTotals());
            d.payment->show();
            QCoreApplication::processEvents();
        },
        [](Desk& d) {
            ui::Messages::queueAnswer(ui::Answer::Yes);
            // A refused payment shows its message, as at the desk, and ends this benchmark only.
            ui::runGuarded([&] { d.payment->onOkClicked(); });
        });
    for (const ui::ShownMessage& m : ui::Messages::shown())
        if (m.kind == ui::ShownMessage::Error || m.kind == ui::ShownMessage::Warning)
            return state.SkipWithError(qPrintable(m.text));
}

void BM_OpenScreen(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.screen->onExitClicked(); },
        [](Desk& d) {
            d.screen->show();
            benchsupport::paint(*d.screen);
        });
    state.counters["peak_rss_mb"] = benchsupport::peakMegabytes();
}

void BM_CloseScreen(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.screen->show();
            QCoreApplication::processEvents();
        },
        [](Desk& d) {
            d.screen->onExitClicked();
            QCoreApplication::processEvents();
        });
    state.counters["peak_rss_mb"] = benchsupport::peakMegabytes();
    // The benchmarks after this one work on the shown screen.
    if (Desk* d = desk()) {
        d->screen->show();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_OpenScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CloseScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ScanToTableRedrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PaymentToReceipt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
