#pragma once
// What the sale dialogs' tests share: the products fixture with a coffee on stock in the
// main warehouse, its two options, the three item dialogs in a registry as the program
// makes them, and a script that answers nested modal dialogs one after another.
#include "frontdesk/products/Kajamennyiseg.h"
#include "frontdesk/products/Kajamennyisegopcio.h"
#include "frontdesk/products/Kajaopciomennyiseg.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>

namespace saleitemtest {

// Steps run one after another, each once its dialog is the active modal window; a step may
// open the next dialog itself. What is still up when the time runs out is closed, so a
// broken step fails the test instead of hanging it.
class ModalScript {
public:
    void then(QWidget* dialog, std::function<void()> step) { steps_.push_back({dialog, std::move(step)}); }
    void start(int timeoutMs = 8000) {
        deadline_ = QDeadlineTimer(timeoutMs);
        poll();
    }
    bool finished() const { return steps_.empty() && !expired_; }

private:
    void poll() {
        // Tied to the script: a test that ends drops its pending turns.
        QTimer::singleShot(5, &context_, [this] {
            if (!steps_.empty() && deadline_.hasExpired()) {
                expired_ = true;
                steps_.clear();
            }
            if (steps_.empty()) {
                // Whatever a broken step left up is closed, one dialog a turn.
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    modal->reject();
                    poll();
                }
                return;
            }
            if (QApplication::activeModalWidget() != steps_.front().first) return poll();
            auto step = std::move(steps_.front().second);
            steps_.pop_front();
            poll();
            step();
        });
    }
    std::deque<std::pair<QWidget*, std::function<void()>>> steps_;
    QDeadlineTimer deadline_;
    bool expired_ = false;
    QObject context_;
};

class SaleItemTest : public productstest::ProductsTest {
protected:
    // The quantity dialog's controls (Kajamennyiseg), by their designer names.
    static constexpr char kQuantityNewLine[] = "GroupBox1";
    static constexpr char kQuantityChangeLine[] = "GroupBox2";
    static constexpr char kQuantityNew[] = "Edit1";
    static constexpr char kQuantityChanged[] = "Edit2";
    static constexpr char kQuantityOk[] = "BitBtn1";
    static constexpr char kQuantityExit[] = "BitBtn2";
    static constexpr char kQuantityAddOption[] = "BitBtn3";
    // The option picker's (Kajamennyisegopcio).
    static constexpr char kPickerOptions[] = "DBGrid1";
    // The option quantity's (Kajaopciomennyiseg).
    static constexpr char kOptionQuantity[] = "Edit1";

    void SetUp() override {
        ProductsTest::SetUp();
        coffee = product(QStringLiteral("Kávé"), QStringLiteral("5999000000011"), "450");
        milk = product(QStringLiteral("Tej"), {}, "80");
        setStock(coffee, 1, "40");
        foam = option(QStringLiteral("Tejhab"), "1", "100");
        cinnamon = option(QStringLiteral("Fahéj"), "0.5", "50");
        for (const char* name : {"Egyseg", "Raktar", "Kaja"}) ds(name).open();
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Raktarkeszlet").open();
        makeWindows([this](ui::WindowRegistry& w) { declareDialogs(w, *dm); });
        quantity = windows->get<kelvora::TKajamennyiseg>(QStringLiteral("Kajamennyiseg"));
        picker = windows->get<kelvora::TKajamennyisegopcio>(QStringLiteral("Kajamennyisegopcio"));
        optionQuantity = windows->get<kelvora::TKajaopciomennyiseg>(QStringLiteral("Kajaopciomennyiseg"));
    }
    // The three dialogs wired as the program wires them.
    static void declareDialogs(ui::WindowRegistry& w, db::DataModule& module) {
        w.add(QStringLiteral("Kajaopciomennyiseg"), [] { return new kelvora::TKajaopciomennyiseg; });
        w.add(QStringLiteral("Kajamennyisegopcio"), [&w, &module] {
            auto* p = new kelvora::TKajamennyisegopcio(module, kelvora::DeskSession(w));
            p->setQuantityDialog(w.get<kelvora::TKajaopciomennyiseg>(QStringLiteral("Kajaopciomennyiseg")));
            return p;
        });
        w.add(QStringLiteral("Kajamennyiseg"), [&w, &module] {
            auto* q = new kelvora::TKajamennyiseg(module, kelvora::DeskSession(w));
            q->setOptionPicker(w.get<kelvora::TKajamennyisegopcio>(QStringLiteral("Kajamennyisegopcio")));
            return q;
        });
    }
    int option(const QString& name, const char* perItem, const char* price) {
        return call(QStringLiteral("PROC_KAJARARAFIZET_BESZURAS"), {{"MEGNEV", name},
                                                                    {"KAJAAZON", coffee},
                                                                    {"MENNYISEG", productstest::dec(perItem)},
                                                                    {"OSSZEG", productstest::dec(price)},
                                                                    {"FIZMODAZON", 1},
                                                                    {"KAJAAZON2", milk},
                                                                    {"ALKAZON", anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    void onStock(int product) { ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), product)); }

    // Script steps: "+" in the quantity dialog, then the option `name` chosen in the picker
    // and its quantity confirmed as proposed (or as `typed`); `proposed` receives the proposal.
    void addOption(ModalScript& script, const QString& name, QString* proposed = nullptr, const QString& typed = {}) {
        script.then(quantity, [this] { click(kQuantityAddOption, quantity); });
        script.then(picker, [this, name] {
            ds("Kajararafizet_Lekerdez").locate(QStringLiteral("MEGNEV"), name);
            QTest::keyClick(widget<QWidget>(kPickerOptions, picker), Qt::Key_Return);
        });
        script.then(optionQuantity, [this, proposed, typed] {
            if (proposed) *proposed = widget<QLineEdit>(kOptionQuantity, optionQuantity)->text();
            if (!typed.isEmpty()) widget<QLineEdit>(kOptionQuantity, optionQuantity)->setText(typed);
            QTest::keyClick(widget<QLineEdit>(kOptionQuantity, optionQuantity), Qt::Key_Return);
        });
    }
    QString decimalText(const QVariant& v) {
        return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().toString();
    }

    int coffee = 0, milk = 0, foam = 0, cinnamon = 0;
    kelvora::TKajamennyiseg* quantity = nullptr;
    kelvora::TKajamennyisegopcio* picker = nullptr;
    kelvora::TKajaopciomennyiseg* optionQuantity = nullptr;
};

}  // namespace saleitemtest
