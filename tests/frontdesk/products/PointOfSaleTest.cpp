// The point-of-sale screen: views, item lists, totals, lines added, changed and deleted, the
// barcode, the payment's hand-over and the till buttons, with recording doubles for the
// windows it opens.
#include "core/SaleReceipt.h"
#include "frontdesk/products/DaySummaryPanel.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using kelvora::TKajaeladas2;

// The point-of-sale screen's controls, by their designer names.
constexpr char kScreenBarcode[] = "Edit1";
constexpr char kScreenViewTag[] = "Edit2";
constexpr char kScreenTableCaption[] = "Memo1";
constexpr char kScreenCounter[] = "Panel35";
constexpr char kScreenProductsTotal[] = "Panel6";
constexpr char kScreenOptionsTotal[] = "Panel3";
constexpr char kScreenGrandTotal[] = "Panel4";
constexpr char kScreenLines[] = "GroupBox1";
constexpr char kScreenSummary[] = "GroupBox2";
constexpr char kScreenProducts[] = "DBGrid1";
constexpr char kScreenItems[] = "DBGrid2";
constexpr char kScreenChangeLine[] = "BitBtn5";
constexpr char kScreenReceipt[] = "BitBtn6";
constexpr char kScreenFullTicket[] = "BitBtn8";
constexpr char kScreenTable[] = "BitBtn9";
constexpr char kScreenPartTicket[] = "BitBtn10";
constexpr char kScreenPrintedMark[] = "BitBtn11";
constexpr char kScreenSplitPayment[] = "BitBtn17";

// The day summary's inside "Összesítő:".
constexpr char kSummaryByPerson[] = "CheckBox1";
constexpr char kSummaryByUnit[] = "CheckBox2";
constexpr char kSummaryByPaymentMode[] = "CheckBox4";
constexpr char kSummaryReceipts[] = "DBGrid4";

// Holds what the screen passed to SetItemMode, apart from the unnamed fifth argument, which the
// double drops.
struct ItemCall {
    int view, mode, table;
    bool orderFlag;
    int unit, counter;
};

// Answers as if the operator had confirmed the dialog, without changing anything. A test that
// needs an effect puts it into onShow, which runs while the screen is still waiting for the dialog
// to return.
class RecordingItemDialog : public kelvora::SaleItemDialog {
public:
    void SetItemMode(int view, int mode, int table, bool orderFlag, bool, int unit, int counter) override {
        calls.push_back({view, mode, table, orderFlag, unit, counter});
    }
    bool showItemQuantity() override {
        if (onShow) onShow();
        return true;
    }
    std::vector<ItemCall> calls;
    std::function<void()> onShow;
};

// The table picker hands the typed table (and a pending key) back as the real one does.
class RecordingTablePicker : public kelvora::TablePicker {
public:
    // Keeps the table the screen proposes, apart from choose, which is the table the double
    // answers with. A test can thus expect 1 to be offered and 3 to be picked.
    void SetTable(int table) override { offered << table; }
    void showTablePicker() override {
        ++shown;
        // The doubles exist before the screen does; SetUp fills in this pointer after the window
        // has been made.
        if (!screen) return;
        screen->SetTable(choose, QString());
        screen->SetTableCaption(QString::number(choose));
        // std::exchange empties key while handing it over, so a key set by a test is pressed in
        // one showing and does not come back in the next.
        if (!key.isEmpty()) screen->SetPendingHotKey(std::exchange(key, QString()));
    }
    QString tableNumberText() const override { return QString::number(choose); }
    kelvora::PointOfSaleServices* screen = nullptr;
    QList<int> offered;
    int choose = 3;
    QString key;
    int shown = 0;
};

// Showing this list selects no order. A test has to place Rendjegy on the order itself before it
// switches to the pre-order view.
class RecordingOrderList : public kelvora::PreOrderList {
public:
    void SetOpenMode(int mode) override { modes << mode; }
    void showOrderList() override { ++shown; }
    QList<int> modes;
    int shown = 0;
};

class RecordingPayment : public kelvora::SalePaymentDialog {
public:
    void SetPaymentKind(int kind, int table, int counter, const QString& total) override {
        // Packs the four arguments into one text, kind/table/counter/total: "1/5/0/700" is kind 1,
        // table 5, no counter, 700 to pay.
        kinds << QStringLiteral("%1/%2/%3/%4").arg(kind).arg(table).arg(counter).arg(total);
    }
    // Reports success but writes nothing, so the lines that were "paid" are still open in the
    // database afterwards.
    bool showPayment() override { return true; }
    QStringList kinds;
};

// The three windows write into one list, so a test checks the order of the calls as well as which
// window was opened. For the main till the sign itself, "+" or "-", is the entry.
class RecordingCashDesk : public kelvora::PointOfSaleCashDesk {
public:
    void showTill() override { calls << QStringLiteral("till"); }
    void openMainTillCash(const QString& sign) override { calls << sign; }
    void showClosingSummary() override { calls << QStringLiteral("closing"); }
    QStringList calls;
};

class RecordingSplitLines : public kelvora::SplitPaymentLines {
public:
    void showSplitLines(int receipt) override { receipts << receipt; }
    QList<int> receipts;
};

// Builds the real screen on the test database and replaces the windows it would open with
// recording members. Calls on the screen can therefore be checked without a modal window stopping
// the test.
class PointOfSaleTest : public productstest::SaleDeskTest {
protected:
    void SetUp() override {
        SaleDeskTest::SetUp();
        // The factory passes in the addresses of fixture members. They outlive the screen's use
        // because gtest runs TearDown before the members are destroyed.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajaeladas2"), [&w, this] {
                auto* s = new TKajaeladas2(*dm, kelvora::DeskSession(w));
                s->setItemDialog(&items);
                s->setTablePicker(&tables);
                s->setPreOrderList(&orders);
                s->setPayment(&payment);
                s->setCashDesk(&till);
                s->setSplitLines(split);
                // Printing and previewing end in text lists instead of a device, and the screen
                // takes its time from the test clock, so receipts that depend on the date come out
                // the same on each run.
                s->setReceiptOutputs(
                    [this](const report::PreparedReport& r, const QString& printer) {
                        printed << productstest::receiptText(r);
                        printers << printer;
                    },
                    [this](const report::PreparedReport& r, const QString&) {
                        previewed << productstest::receiptText(r);
                    },
                    &clock);
                return s;
            });
        });
        screen = windows->get<TKajaeladas2>(QStringLiteral("Kajaeladas2"));
        // Closes the circle between picker and screen: without it showTablePicker would count the
        // showing but choose no table.
        tables.screen = screen;
    }
    void TearDown() override {
        // gtest calls TearDown even when SetUp stopped with a fatal failure, so the screen may
        // still be null here. It is hidden before the base fixture takes the windows down.
        if (screen) screen->hide();
        SaleDeskTest::TearDown();
    }
    // Processes pending events after show, so that work queued by showing the window is done
    // before a test reads the lists. Lines inserted before this call are in the first listing.
    void open() {
        screen->show();
        QCoreApplication::processEvents();
    }
    // A counter receipt Anna took in unit 1 at 11 o'clock.
    int paidCounterReceipt(int amount) {
        // AKTIV "F" makes the head a closed one, and with no discount OSSZEG and OSSZESEN are
        // equal. It is paid at 11, an hour before the fixture's clock.
        return insert(QStringLiteral("RENDJEGY"), {{"NEV", "Pult Anna"},
                                                   {"ELADASHONNAN", 0},
                                                   {"OSSZEG", amount},
                                                   {"OSSZESEN", amount},
                                                   {"KEDV", 0},
                                                   {"FIZMODAZON", 1},
                                                   {"AKTIV", "F"},
                                                   {"HIBAS", "F"},
                                                   {"SABLON", "F"},
                                                   {"RENDELES", "F"},
                                                   {"EGYSEGAZON", 1},
                                                   {"ALKFIZ", anna},
                                                   {"ALKAZON", anna},
                                                   {"FIZDATUM", at(11)},
                                                   {"DATUM", at(11)}});
    }
    int countOf(const QString& sql) { return value(sql).toInt(); }
    // Reads the names straight from the dataset behind the item grid, an option as a row of its
    // own after its line.
    QStringList itemNames() {
        QStringList out;
        db::Dataset& d = ds("KMTorzs_Lekerdez");
        for (int r = 0; r < d.recordCount(); ++r) out << d.value(r, d.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        return out;
    }

    // Member initialisers run before SetUp, so the clock already stands at 12 when the screen's
    // factory takes its address.
    frontdesktest::TestClock clock{at(12)};
    RecordingItemDialog items;
    RecordingTablePicker tables;
    RecordingOrderList orders;
    RecordingPayment payment;
    RecordingCashDesk till;
    RecordingSplitLines split;
    // Printing adds one entry to both printed and printers, so equal indexes belong together. A
    // preview records its text alone.
    QStringList printed, previewed, printers;
    TKajaeladas2* screen = nullptr;
};

// --- Receipts --------------------------------------------------------------------------------

class PointOfSaleReceiptTest : public PointOfSaleTest {
protected:
    // A paid head as the payment writes it, with one line of `price` sold into it.
    int receipt(int origin, const QString& name, const testsupport::Row& more = {}) {
        // Origin 2 stands for an order here: it alone gets AKTIV and RENDELES "T", while other
        // origins give a closed receipt.
        testsupport::Row r{{"NEV", name},
                           {"AKTIV", origin == 2 ? "T" : "F"},
                           {"HIBAS", "F"},
                           {"RENDELES", origin == 2 ? "T" : "F"},
                           {"SABLON", "F"},
                           {"FIZMODAZON", 1},
                           {"KAMATAZON", 1},
                           {"ALKAZON", anna},
                           {"ALKFELVETTE", anna},
                           {"EGYSEGAZON", 1},
                           {"ELADASHONNAN", origin},
                           {"OSSZEG", productstest::dec("1000")},
                           {"OSSZESEN", productstest::dec("1000")},
                           {"KEDV", productstest::dec("0")},
                           {"ELOLEG", productstest::dec("0")}};
        // Inserting under an existing key replaces the default, so a test names just the columns
        // it cares about, for instance KAMATAZON 3 in place of 1.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) r.insert(it.key(), it.value());
        const int key = insert(QStringLiteral("RENDJEGY"), r);
        // Table and counter are both 0, because the line hangs on the head through the key given
        // last.
        line(burger, 0, 0, "1000", key);
        return key;
    }
    // Narrows Rendjegy to the one head, so the receipt buttons work from that record. The
    // statement stays replaced for the rest of the test; call this again to move to another head.
    void onHead(int key) {
        db::Dataset& heads = ds("Rendjegy");
        heads.close();
        heads.setSql(QStringLiteral("select * from RENDJEGY where AZON = :A"));
        heads.setParam(QStringLiteral("A"), key);
        heads.open();
    }
};

TEST_F(PointOfSaleReceiptTest, CounterReceiptHasNoCustomerBlock) {
    open();
    onHead(receipt(0, QStringLiteral("PULT")));
    screen->onReceiptClicked();
    ASSERT_EQ(printed.size(), 1);
    const QString text = printed[0];
    EXPECT_TRUE(text.contains(QStringLiteral("PULT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fizetendö összesen :"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Hamburger"))) << text.toStdString();
    // The 1000 is a gross price. At 27% it contains 1000 × 27 / 127 = 212.6 of tax, which the
    // receipt shows as the whole number 213.
    EXPECT_TRUE(text.contains(QStringLiteral("27% : 213"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Vevö :"))) << text.toStdString();
}

TEST_F(PointOfSaleReceiptTest, VatLinesFollowTheReceiptsOwnMember) {
    const int member = memberWithTenPerCent();
    open();
    // The member list stands on nobody; the receipt was paid with Kata's ten per cent.
    onHead(receipt(1, QStringLiteral("ASZTAL:2"), {{"TAGOKAZON", member}, {"KAMATAZON", 3}}));
    screen->onReceiptClicked();
    ASSERT_EQ(printed.size(), 1);
    // Kata's ten per cent lowers the tax line from 213 to 192. Computing it from the discounted
    // 900 would give 191.3, so a change in where the rounding happens can move this figure by one.
    EXPECT_TRUE(printed[0].contains(QStringLiteral("27% : 192"))) << printed[0].toStdString();
    // A receipt paid as "100%" has no VAT to show.
    printed.clear();
    onHead(receipt(0, QStringLiteral("Dolgozó Dóra"), {{"KAMATAZON", 21}}));
    screen->onReceiptClicked();
    EXPECT_FALSE(printed[0].contains(QStringLiteral("27% :"))) << printed[0].toStdString();
}

TEST_F(PointOfSaleReceiptTest, OrderSheetFromTheOrderListCarriesItsAmountsAndWeekday) {
    // Two days ahead of the clock's day is near enough for the weekday to be printed. The second
    // head is set exactly seven days later, which falls on a weekday of the same name, so its
    // absence there can be due to the distance alone.
    const QDateTime deadline = at(10, 30).addDays(2);
    open();
    onHead(receipt(2, QStringLiteral("Torta Tibor"), {{"HATDATUM", deadline}, {"TEL", "06301234567"}}));
    screen->SetTable(0, QStringLiteral("ELÖRENDELÉS"));
    // The amounts come from the caller, not from the head: the head was stored with 1000, yet the
    // sheet has to show 3000 due on collection and 5000 in total.
    screen->SetOrderReceiptAmounts(2, QStringLiteral("3000"), QStringLiteral("5000"));
    screen->onReceiptClicked();
    ASSERT_EQ(printed.size(), 1);
    const QString text = printed[0];
    EXPECT_TRUE(text.contains(QStringLiteral("ELÖRENDELÉS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vevö : Torta Tibor"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Átvételkor fizetendö : 3000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen : 5000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kelvora::HungarianWeekday(deadline.date()))) << text.toStdString();
    // This order is not settled at the till yet, and the sheet must not name a payment mode even
    // though its head has FIZMODAZON 1.
    EXPECT_FALSE(text.contains(QStringLiteral("Készpénz"))) << text.toStdString();
    // A week away: no weekday.
    printed.clear();
    onHead(receipt(2, QStringLiteral("Távoli Tamás"), {{"HATDATUM", deadline.addDays(7)}}));
    screen->SetOrderReceiptAmounts(2, QStringLiteral("1000"), QStringLiteral("1000"));
    screen->onReceiptClicked();
    EXPECT_FALSE(printed[0].contains(kelvora::HungarianWeekday(deadline.addDays(7).date())))
        << printed[0].toStdString();
    // Reprinted after the summary: "SZÁMLA MÁSOLAT".
    printed.clear();
    screen->SetTable(1, QString());
    screen->onReceiptClicked();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("SZÁMLA MÁSOLAT"))) << printed[0].toStdString();
}

TEST_F(PointOfSaleReceiptTest, DepositReceiptShowsTheDepositPositive) {
    open();
    // The head keeps the deposit as a negative number, while the TTORZS row inserted next holds
    // the same 5000 as a positive one and points back to the order.
    const int order = receipt(2, QStringLiteral("Torta Tibor"), {{"ELOLEG", productstest::dec("-5000")}});
    insert(QStringLiteral("TTORZS"), {{"OSSZEG", productstest::dec("5000")},
                                      {"FIZMODAZON", 1},
                                      {"BEKIFIZMODAZON", 8},
                                      {"RENDJEGYAZON", order},
                                      {"UTOLSO", "T"},
                                      {"ALKAZON", anna},
                                      {"EGYSEGAZON", 1},
                                      {"DATUM", at(9)}});
    onHead(order);
    // Both order amounts are handed over as 0, so the 5000 expected below cannot have come from
    // them.
    screen->SetOrderReceiptAmounts(2, QStringLiteral("0"), QStringLiteral("0"));
    screen->onAdvanceReceiptClicked();
    ASSERT_EQ(printed.size(), 1);
    const QString text = printed[0];
    EXPECT_TRUE(text.contains(QStringLiteral("ELÖLEG"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen : 5000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("18% : 5000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Elörendelés elöleg"))) << text.toStdString();
}

TEST_F(PointOfSaleTest, CounterViewListsTheCountersOpenLinesWithTotals) {
    // The two counters get different goods, so a listing that mixed them would show at once.
    // Counter 1 has 1200 plus an option of 150, making 1350, and counter 2 has 400.
    const int l = line(burger, 0, 1, "1200");
    optionOf(l, "150");
    line(cola, 0, 2, "400");
    open();
    EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
    EXPECT_EQ(widget<QLineEdit>(kScreenViewTag, screen)->text(), QStringLiteral("PULT"));
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Hamburger"), QStringLiteral("Sajt")}));
    EXPECT_EQ(widget<QLabel>(kScreenProductsTotal, screen)->text(), QStringLiteral("1200"));
    EXPECT_EQ(widget<QLabel>(kScreenOptionsTotal, screen)->text(), QStringLiteral("150"));
    EXPECT_EQ(widget<QLabel>(kScreenGrandTotal, screen)->text(), QStringLiteral("1350"));
    // Table tickets make no sense at the counter, so their button is hidden in this view; the
    // table tests check that it comes back.
    EXPECT_TRUE(widget<QPushButton>(kScreenFullTicket, screen)->isHidden());
    // The keypad "+" goes to counter 2 and back; any other caption becomes "1".
    screen->ToggleCounter();
    EXPECT_EQ(widget<QLabel>(kScreenCounter, screen)->text(), QStringLiteral("2"));
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Kóla")});
    EXPECT_EQ(widget<QLabel>(kScreenGrandTotal, screen)->text(), QStringLiteral("400"));
    screen->ToggleCounter();
    EXPECT_EQ(widget<QLabel>(kScreenCounter, screen)->text(), QStringLiteral("1"));
    widget<QLabel>(kScreenCounter, screen)->setText(QStringLiteral("x"));
    screen->ToggleCounter();
    EXPECT_EQ(widget<QLabel>(kScreenCounter, screen)->text(), QStringLiteral("1"));
}

TEST_F(PointOfSaleTest, TableViewOffersTableOneAfterAnOrderAndShowsTheChosenTable) {
    line(burger, 3, 0, "1200");
    open();
    // Leaves the screen as a pre-order does, with table 0. The picker must then be offered 1 and
    // not 0, after which the table it answers with, 3, becomes the current one.
    screen->SetTable(0, QStringLiteral("ELÖRENDELÉS"));
    screen->SelectView(TKajaeladas2::Table);
    EXPECT_EQ(tables.offered, QList<int>{1});
    EXPECT_EQ(screen->currentTable(), 3);
    EXPECT_EQ(widget<QPlainTextEdit>(kScreenTableCaption, screen)->toPlainText(), QStringLiteral("3"));
    EXPECT_EQ(widget<QLineEdit>(kScreenViewTag, screen)->text(), QStringLiteral("ASZT"));
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Hamburger")});
    EXPECT_FALSE(widget<QPushButton>(kScreenFullTicket, screen)->isHidden());
    // F1 in the picker: the counter view, table buttons hidden, nothing pending.
    tables.key = QStringLiteral("F1");
    screen->SelectView(TKajaeladas2::Table);
    EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
    EXPECT_TRUE(widget<QPushButton>(kScreenFullTicket, screen)->isHidden());
    EXPECT_TRUE(screen->pendingHotKey().isEmpty());
    EXPECT_TRUE(screen->ViewRadio(0)->isChecked());
}

TEST_F(PointOfSaleTest, PreOrderViewTakesTheOrderFromTheList) {
    // The local variable hides the fixture's order() method, hence the explicit this->.
    const int order = this->order(QStringLiteral("Torta Tibor"), {{"CIM", "Fő utca 1."}, {"TEL", "123"}});
    line(cola, 0, 0, "400", order);
    open();
    // The real list would leave Rendjegy on the chosen order. The double does not, so the dataset
    // is reopened to include the new head and located by hand before the view is switched.
    ds("Rendjegy").close();
    ds("Rendjegy").open();
    ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), order));
    screen->SelectView(TKajaeladas2::PreOrder);
    EXPECT_EQ(orders.modes, QList<int>{1});
    EXPECT_EQ(screen->receiptKind(), 2);
    EXPECT_EQ(widget<QPlainTextEdit>(kScreenTableCaption, screen)->toPlainText(),
              QStringLiteral("Torta Tibor\nFő utca 1.\n123"));
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Kóla")});
    EXPECT_EQ(widget<QLabel>(kScreenGrandTotal, screen)->text(), QStringLiteral("400"));
    // Adding from this view must tell the item dialog that the line goes to an order: view 2, the
    // order flag set and no table.
    screen->onAddLineClicked();
    ASSERT_EQ(items.calls.size(), 1u);
    EXPECT_EQ(items.calls[0].view, 2);
    EXPECT_TRUE(items.calls[0].orderFlag);
    EXPECT_EQ(items.calls[0].table, 0);
}

TEST_F(PointOfSaleTest, DeletingALineAsksFirst) {
    const int l = line(burger, 0, 1, "1200");
    const int o = optionOf(l, "150");
    line(cola, 0, 1, "400");
    open();
    // Locating by KMOTORZSAZON selects the option's row and not the line's. The same delete button
    // then removes the option first and, once the selection has moved to the line, the line
    // itself.
    ASSERT_TRUE(ds("KMTorzs_Lekerdez").locate(QStringLiteral("KMOTORZSAZON"), o));
    ui::Messages::queueAnswer(ui::Answer::No);
    screen->onDeleteLineClicked();
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMOTORZS")), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    screen->onDeleteLineClicked();
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMOTORZS")), 0);
    // The selection stays on the option's line.
    EXPECT_EQ(ds("KMTorzs_Lekerdez").field(QStringLiteral("KMTORZSAZON")).toInt(), l);
    ui::Messages::clearShown();
    ui::Messages::queueAnswer(ui::Answer::No);
    screen->onDeleteLineClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban törli?")});
    // After the refused question both lines are still there. The Yes that follows takes the burger
    // with its 1200, leaving the cola's 400 as the total.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMTORZS")), 2);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    screen->onDeleteLineClicked();
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Kóla")});
    EXPECT_EQ(widget<QLabel>(kScreenGrandTotal, screen)->text(), QStringLiteral("400"));
}

TEST_F(PointOfSaleTest, ChangingKeepsTheLineSelected) {
    line(burger, 0, 1, "1200");
    const int c = line(cola, 0, 1, "400");
    open();
    ASSERT_TRUE(ds("KMTorzs_Lekerdez").locate(QStringLiteral("KMTORZSAZON"), c));
    // Plays the operator's part while the dialog is open. It first checks that KMTorzs has
    // followed the selection to the cola, since the dialog would edit that record, then sets the
    // quantity to 3.
    items.onShow = [this, c] {
        EXPECT_EQ(ds("KMTorzs").field(QStringLiteral("AZON")).toInt(), c);
        exec(QStringLiteral("update KMTORZS set MENNYISEG = 3 where AZON = :A"), {{"A", c}});
    };
    screen->onChangeLineClicked();
    ASSERT_EQ(items.calls.size(), 1u);
    EXPECT_EQ(items.calls[0].mode, 2);
    EXPECT_EQ(items.calls[0].counter, 1);
    // The list had to be read again to show the new quantity, which could have sent the selection
    // back to the burger in the first row. The total is 1200 + 3 × 400 = 2400.
    EXPECT_EQ(ds("KMTorzs_Lekerdez").field(QStringLiteral("KMTORZSAZON")).toInt(), c);
    EXPECT_EQ(widget<QLabel>(kScreenGrandTotal, screen)->text(), QStringLiteral("2400"));
}

TEST_F(PointOfSaleTest, BarcodeFindsTheProductOrSaysSoAndStillAdds) {
    open();
    widget<QLineEdit>(kScreenBarcode, screen)->setFocus();
    // Signs typed among the digits must not reach the field: "5999+000000-035" leaves the thirteen
    // digits of the cola's code.
    QTest::keyClicks(widget<QLineEdit>(kScreenBarcode, screen), QStringLiteral("5999+000000-035"));
    EXPECT_EQ(widget<QLineEdit>(kScreenBarcode, screen)->text(), QStringLiteral("5999000000035"));
    screen->LookupBarcode();
    ASSERT_EQ(items.calls.size(), 1u);
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    EXPECT_EQ(items.calls[0].counter, 1);
    EXPECT_TRUE(widget<QLineEdit>(kScreenBarcode, screen)->text().isEmpty());
    // With an unknown code the product selection does not move. The message appears and the item
    // dialog still opens, on the cola found by the previous code.
    widget<QLineEdit>(kScreenBarcode, screen)->setText(QStringLiteral("1234567890123"));
    screen->LookupBarcode();
    EXPECT_TRUE(ui::Messages::shownTexts().contains(kelvora::kNoSuchFoodCode));
    EXPECT_EQ(items.calls.size(), 2u);
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
}

TEST_F(PointOfSaleTest, PaymentHandsOverTheViewsTotalOrSaysNothingIsOpen) {
    open();
    screen->onPayClicked();
    EXPECT_TRUE(ui::Messages::shownTexts().contains(kelvora::kNothingToPay));
    EXPECT_TRUE(payment.kinds.isEmpty());
    // The line is inserted behind the screen's back, with no refresh called. The 1233 handed to
    // the payment therefore shows that the click works from the current state of the database.
    line(burger, 0, 1, "1233");
    screen->onPayClicked();
    EXPECT_EQ(payment.kinds, QStringList{QStringLiteral("0/0/1/1233")});
    EXPECT_EQ(screen->receiptKind(), 1);
    // Changing to the table view runs the picker, so choose has to be set before SelectView. The
    // payment then gets kind 1, table 5 and counter 0.
    line(burger, 5, 0, "700");
    tables.choose = 5;
    screen->SelectView(TKajaeladas2::Table);
    screen->onPayClicked();
    EXPECT_EQ(payment.kinds.last(), QStringLiteral("1/5/0/700"));
    // After paying the table the picker opens again on the same table.
    EXPECT_EQ(tables.offered.last(), 5);
}

TEST_F(PointOfSaleTest, TillButtonsOpenTheCashDeskWindows) {
    open();
    // The buttons are clicked in the order 12, 14, 13, 16; the expected list follows that order,
    // with 14 opening the main till for "+" and 13 for "-".
    for (int b : {12, 14, 13, 16}) click(QStringLiteral("BitBtn%1").arg(b), screen);
    EXPECT_EQ(till.calls, (QStringList{QStringLiteral("till"), QStringLiteral("+"), QStringLiteral("-"),
                                       QStringLiteral("closing")}));
}

// The summary view holds the day summary: "&Blokk", "&Előleg" and "Vegyes" follow its selected row.
TEST_F(PointOfSaleTest, SummaryViewsSelectedRowDrivesReprintAndSplitLines) {
    const int paid = paidCounterReceipt(1200);
    open();
    screen->SelectView(TKajaeladas2::Summary);
    kelvora::DaySummaryPanel* panel = screen->summaryPanel();
    // ASSERT, because the lines below use the pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), widget<QGroupBox>(kScreenSummary, screen));
    // Every person, unit and payment mode.
    for (const char* box : {kSummaryByPerson, kSummaryByUnit, kSummaryByPaymentMode})
        panel->findChild<QCheckBox*>(box)->setChecked(false);
    // Unticking the boxes does not count as asking: the query is run explicitly before the list is
    // read.
    panel->onQueryClicked();
    db::Dataset& list = panel->summary();
    // Looks the receipt up by key instead of trusting its position. If it is not listed, row stays
    // -1 and the ASSERT stops the test before a wrong row is selected.
    int row = -1;
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.value(r, list.fieldIndex(QStringLiteral("AZON"))).toInt() == paid) row = r;
    ASSERT_GE(row, 0);
    list.setCurrentIndex(row);
    // Lets whatever follows the change of row run before the buttons are tried.
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget<QPushButton>(kScreenReceipt, screen)->isEnabled());
    click(kScreenSplitPayment, screen);
    EXPECT_EQ(split.receipts, QList<int>{paid});
}

TEST_F(PointOfSaleTest, FunctionKeysSwitchViewsAndThePendingKeyIsClearedOnEachChange) {
    open();
    // F3 is left pending on purpose. F4 must win over it and also clear it, or the screen would go
    // on to a further view.
    screen->SetPendingHotKey(QStringLiteral("F3"));
    screen->HandleKey(Qt::Key_F4, Qt::NoModifier);
    EXPECT_EQ(screen->view(), TKajaeladas2::Summary);
    EXPECT_TRUE(screen->pendingHotKey().isEmpty());
    EXPECT_TRUE(widget<QGroupBox>(kScreenLines, screen)->isHidden());
    EXPECT_FALSE(widget<QGroupBox>(kScreenSummary, screen)->isHidden());
    screen->HandleKey(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
    EXPECT_FALSE(widget<QGroupBox>(kScreenLines, screen)->isHidden());
    // The barcode field is passed as the widget holding the focus. Even there the keypad "+"
    // switches the counter, and the return value true says that the key has been used up.
    EXPECT_TRUE(screen->HandleKey(Qt::Key_Plus, Qt::KeypadModifier, widget<QLineEdit>(kScreenBarcode, screen)));
    EXPECT_EQ(widget<QLabel>(kScreenCounter, screen)->text(), QStringLiteral("2"));
}

// --- Table tickets -------------------------------------------------------------------------------

class TableTicketButtonsTest : public PointOfSaleTest {
protected:
    void SetUp() override {
        PointOfSaleTest::SetUp();
        // The screen already exists when this row is updated, so the tests also rely on the
        // printer name being looked up later than the screen's construction.
        exec(QStringLiteral("update IBINI set PRINTERBLOKK = 'Konyha' where AZON = 5"));
        tables.choose = 3;
    }
    QString mark(int line) {
        // A line that has not been on a ticket may hold null or "F" in NYOMTATVA; coalesce makes
        // the two read the same.
        return value(QStringLiteral("select coalesce(NYOMTATVA, 'F') from KMTORZS where AZON = :A"), {{"A", line}})
            .toString();
    }
};

TEST_F(TableTicketButtonsTest, FullThenPartialTicketPrintOnlyWhatTheKitchenHasNotSeen) {
    // The burger is on table 3, the one the picker answers with. The cola on table 4 is there to
    // prove that a full ticket stops at its own table.
    const int first = line(burger, 3, 0, "1200");
    line(cola, 4, 0, "400");  // another table's
    open();
    screen->SelectView(TKajaeladas2::Table);
    for (int b : {8, 9, 10, 11})
        EXPECT_FALSE(widget<QPushButton>(QStringLiteral("BitBtn%1").arg(b), screen)->isHidden()) << b;
    click(kScreenFullTicket, screen);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("TELJES ASZTAL : 3"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Hamburger"))) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains(QStringLiteral("Kóla"))) << printed[0].toStdString();
    // A ticket carries no totals and no customer block.
    EXPECT_FALSE(printed[0].contains(QStringLiteral("Fizetendö"))) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains(QStringLiteral("Vevö :"))) << printed[0].toStdString();
    EXPECT_EQ(printers, QStringList{QStringLiteral("Konyha")});
    EXPECT_EQ(mark(first), QStringLiteral("T"));

    // Inserted after the full ticket, so the cola is unmarked while the burger carries "T". The
    // partial ticket selects by that mark, prints the cola alone and then marks it too.
    const int added = line(cola, 3, 0, "400");
    click(kScreenPartTicket, screen);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains(QStringLiteral("RÉSZ ASZTAL : 3"))) << printed[1].toStdString();
    EXPECT_TRUE(printed[1].contains(QStringLiteral("Kóla"))) << printed[1].toStdString();
    EXPECT_FALSE(printed[1].contains(QStringLiteral("Hamburger"))) << printed[1].toStdString();
    EXPECT_EQ(mark(added), QStringLiteral("T"));
    // The table's whole list comes back, its boxes ticked.
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Hamburger"), QStringLiteral("Kóla")}));
    // This local name hides the fixture's item dialog double; from here to the end of the test
    // items means the list behind the grid.
    db::Dataset& items = ds("KMTorzs_Lekerdez");
    for (int r = 0; r < items.recordCount(); ++r)
        EXPECT_EQ(items.value(r, items.fieldIndex(QStringLiteral("NYOMTATVA"))).toString(), QStringLiteral("T"));

    // Nothing new: an empty partial ticket, no mark changed.
    click(kScreenPartTicket, screen);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_FALSE(printed[2].contains(QStringLiteral("Kóla"))) << printed[2].toStdString();
    // Both of the table's lines, and no others on it, still carry their mark after the empty
    // ticket.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMTORZS where ASZTALSZAM = 3 and NYOMTATVA = 'T'")), 2);
}

TEST_F(TableTicketButtonsTest, NyTurnsTheSelectedLinesMarkAndKeepsItSelected) {
    line(burger, 3, 0, "1200");
    const int c = line(cola, 3, 0, "400");
    open();
    screen->SelectView(TKajaeladas2::Table);
    // The button acts on the selected line, so the cola is chosen first. Marking it by hand has
    // the same effect as having printed it.
    ASSERT_TRUE(ds("KMTorzs_Lekerdez").locate(QStringLiteral("KMTORZSAZON"), c));
    click(kScreenPrintedMark, screen);
    EXPECT_EQ(mark(c), QStringLiteral("T"));
    EXPECT_EQ(ds("KMTorzs_Lekerdez").field(QStringLiteral("KMTORZSAZON")).toInt(), c);
    EXPECT_EQ(ds("KMTorzs_Lekerdez").field(QStringLiteral("NYOMTATVA")).toString(), QStringLiteral("T"));
    // Its next partial ticket leaves it out.
    click(kScreenPartTicket, screen);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(printed[0].contains(QStringLiteral("Kóla"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Hamburger"))) << printed[0].toStdString();
    // The partial ticket has read the list again in between, so the cola is selected anew before
    // its mark is turned back.
    ASSERT_TRUE(ds("KMTorzs_Lekerdez").locate(QStringLiteral("KMTORZSAZON"), c));
    click(kScreenPrintedMark, screen);
    EXPECT_EQ(mark(c), QStringLiteral("F"));
}

TEST_F(TableTicketButtonsTest, AsztalAsksForAnotherTable) {
    open();
    screen->SelectView(TKajaeladas2::Table);
    // Entering the table view has already shown the picker, so the count is taken after it and the
    // button must add exactly one showing.
    const int before = tables.shown;
    tables.choose = 7;
    click(kScreenTable, screen);
    EXPECT_EQ(tables.shown, before + 1);
    EXPECT_EQ(screen->currentTable(), 7);
    EXPECT_EQ(screen->view(), TKajaeladas2::Table);
}

TEST_F(TableTicketButtonsTest, ATicketThatFailsMarksNothing) {
    const int l = line(burger, 3, 0, "1200");
    open();
    screen->SelectView(TKajaeladas2::Table);
    // The ticket does not get out: nothing is marked and the table's list stays whole.
    screen->setReceiptOutputs(
        [](const report::PreparedReport&, const QString&) { throw std::runtime_error("nincs papír"); }, {}, &clock);
    // The handler is called directly instead of clicking the button, since Qt does not support
    // exceptions passing through its event handling. The mark staying "F" shows that lines are
    // marked after the printing has succeeded, not before.
    EXPECT_THROW(screen->onFullTicketClicked(), std::runtime_error);
    EXPECT_EQ(mark(l), QStringLiteral("F"));
    EXPECT_EQ(itemNames(), QStringList{QStringLiteral("Hamburger")});
}

// --- Keys, search and colours ------------------------------------------------------------------------

TEST_F(PointOfSaleTest, KeysInTheGridsAddChangeDeleteAndSwitch) {
    const int l = line(burger, 0, 1, "1200");
    open();
    // Return and Insert in the product grid both add, which is mode 1; Insert in the item grid
    // changes the selected line, mode 2. The size of calls grows through the whole test, so an
    // unchanged 3 further down means that the dialog did not open.
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen), Qt::Key_Return);
    ASSERT_EQ(items.calls.size(), 1u);
    EXPECT_EQ(items.calls[0].mode, 1);
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen), Qt::Key_Insert);
    EXPECT_EQ(items.calls.size(), 2u);
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenItems, screen), Qt::Key_Insert);
    ASSERT_EQ(items.calls.size(), 3u);
    EXPECT_EQ(items.calls[2].mode, 2);
    // Insert never appends a row, Enter on an empty code field adds nothing.
    EXPECT_EQ(ds("KMTorzs_Lekerdez").recordCount(), 1);
    QTest::keyClick(widget<QLineEdit>(kScreenBarcode, screen), Qt::Key_Return);
    EXPECT_EQ(items.calls.size(), 3u);
    // The change button switched off leaves Enter to the grid.
    widget<QPushButton>(kScreenChangeLine, screen)->setEnabled(false);
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenItems, screen), Qt::Key_Return);
    EXPECT_EQ(items.calls.size(), 3u);
    widget<QPushButton>(kScreenChangeLine, screen)->setEnabled(true);
    // The answer has to be waiting before the key is sent, because Delete asks the same question
    // as the delete button.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenItems, screen), Qt::Key_Delete);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMTORZS where AZON = %1").arg(l)), 0);
    // The keypad "+" in a grid is the counter, not a search letter.
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(widget<QLabel>(kScreenCounter, screen)->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->productSearch()->title(), QStringLiteral("MEGNEVEZÉS :"));
    // F4 and F1 wherever the focus is; F12 pays.
    QTest::keyClick(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen), Qt::Key_F4);
    EXPECT_EQ(screen->view(), TKajaeladas2::Summary);
    QTest::keyClick(screen, Qt::Key_F1);
    EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
    // The earlier keypad "+" left the screen on counter 2, and the trip through the summary did
    // not reset it. The new line goes to that counter, and F12 hands over "0/0/2/400".
    line(cola, 0, 2, "400");
    QTest::keyClick(widget<QLineEdit>(kScreenBarcode, screen), Qt::Key_F12);
    EXPECT_EQ(payment.kinds, QStringList{QStringLiteral("0/0/2/400")});
}

TEST_F(PointOfSaleTest, TabSwitchesTheGridsAndPutsTheSearchTitlesBack) {
    open();
    screen->activateWindow();
    widget<ui::TAutosizeDBGrid>(kScreenProducts, screen)
        ->setCurrentIndex(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen)->model()->index(0, 0));
    // The letter is taken as a search because the current cell, set just above, is in the name
    // column. The search text then replaces the column's title.
    QTest::keyClicks(widget<ui::TAutosizeDBGrid>(kScreenProducts, screen), QStringLiteral("k"));
    EXPECT_EQ(screen->productSearch()->title(), QStringLiteral("k"));
    EXPECT_TRUE(screen->HandleKey(Qt::Key_Tab, Qt::NoModifier, widget<ui::TAutosizeDBGrid>(kScreenProducts, screen)));
    EXPECT_EQ(screen->productSearch()->title(), QStringLiteral("MEGNEVEZÉS :"));
    EXPECT_TRUE(screen->HandleKey(Qt::Key_Tab, Qt::NoModifier, widget<ui::TAutosizeDBGrid>(kScreenItems, screen)));
    // In a text field Tab is refused, so it keeps its ordinary meaning of moving the focus; it is
    // used up only when one of the two grids is passed.
    EXPECT_FALSE(screen->HandleKey(Qt::Key_Tab, Qt::NoModifier, widget<QLineEdit>(kScreenBarcode, screen)));
}

// Typed text with accented letters, as the keyboard sends it.
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // Key_unknown leaves the text as the sole carrier of the letter, so a grid has to search
        // by the event's text and not by its key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

TEST_F(PointOfSaleTest, TypingInTheNameColumnsSeeksProductsAndLines) {
    line(burger, 0, 1, "1200");
    line(cola, 0, 1, "400");
    open();
    ui::TAutosizeDBGrid* products = widget<ui::TAutosizeDBGrid>(kScreenProducts, screen);
    products->setCurrentIndex(products->model()->index(0, 0));
    // "K" and "Ó" are sent as two key presses and add up to one search text, which the header
    // shows while the stock moves to the cola. Backspace takes off the last letter and no more.
    typeText(products, QStringLiteral("KÓ"));
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    EXPECT_EQ(products->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("KÓ"));
    QTest::keyClick(products, Qt::Key_Backspace);
    EXPECT_EQ(products->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("K"));
    // Another column: the key is the grid's, the title stays.
    products->setCurrentIndex(products->model()->index(0, 1));
    QTest::keyClicks(products, QStringLiteral("h"));
    EXPECT_EQ(products->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("K"));

    ui::TAutosizeDBGrid* lines = widget<ui::TAutosizeDBGrid>(kScreenItems, screen);
    lines->setCurrentIndex(lines->model()->index(0, 0));
    // The lower-case "kó" must find "Kóla", so the search does not depend on case. The second
    // check makes sure that the record used for editing has moved along with the list.
    typeText(lines, QStringLiteral("kó"));
    EXPECT_EQ(ds("KMTorzs_Lekerdez").field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Kóla"));
    EXPECT_EQ(ds("KMTorzs").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    // Adding puts both titles back.
    screen->onAddLineClicked();
    EXPECT_EQ(products->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MEGNEVEZÉS :"));
    EXPECT_EQ(lines->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MEGNEVEZÉS :"));
}

TEST_F(PointOfSaleTest, ItemGridDrawsItsRowColoursAndThePrintedBox) {
    const int l = line(burger, 0, 1, "1200");
    optionOf(l, "150");
    open();
    ui::TAutosizeDBGrid* grid = widget<ui::TAutosizeDBGrid>(kScreenItems, screen);
    ASSERT_NE(dynamic_cast<kelvora::SaleItemDelegate*>(grid->itemDelegate()), nullptr);
    // Row 0 is the counter's line and row 1 its option, so the two rows call for different
    // colours: green for a line sold at the counter, grey for an option.
    EXPECT_EQ(kelvora::SaleItemDelegate::coloursOf(grid->model()->index(0, 0)).text, QColor(Qt::green));
    EXPECT_EQ(kelvora::SaleItemDelegate::coloursOf(grid->model()->index(1, 0)).text, QColor(Qt::gray));
    EXPECT_TRUE(grid->datasetModel()->isFlagColumn(1));
}

TEST_F(PointOfSaleTest, TheSitesUnitColoursMarkTheSelectedReceipt) {
    exec(QStringLiteral("update EGYSEG set ROVIDMEGNEV = 'BU' where AZON = 1"));
    const QString shortName = QStringLiteral("BU");
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(kelvora::kUnitColoursFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line of the file pairs a unit's short name with a colour. The name must match the
    // ROVIDMEGNEV given to unit 1 above, the unit that paidCounterReceipt sells in.
    file.write((shortName + QStringLiteral("=#FD8710\n")).toUtf8());
    // Closing writes the buffered text to disk before loadUnitColours reads the file.
    file.close();
    paidCounterReceipt(500);
    screen->loadUnitColours(folder.path());
    open();
    screen->SelectView(TKajaeladas2::Summary);
    kelvora::DaySummaryPanel* panel = screen->summaryPanel();
    for (const char* box : {kSummaryByPerson, kSummaryByUnit, kSummaryByPaymentMode})
        panel->findChild<QCheckBox*>(box)->setChecked(false);
    panel->onQueryClicked();
    // Makes sure that the receipt just inserted is the one in row 0, which the cell below is taken
    // from.
    ASSERT_EQ(panel->summary().recordCount(), 1);
    auto* receipts = panel->findChild<ui::TAutosizeDBGrid*>(QString::fromLatin1(kSummaryReceipts));
    ASSERT_NE(receipts, nullptr);
    auto* delegate = dynamic_cast<kelvora::SummaryReceiptDelegate*>(receipts->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex cell = receipts->model()->index(0, 0);
    // The unit's colour is used as background when the row is the selected one; the same cell
    // asked for as unselected gives no background.
    EXPECT_EQ(delegate->coloursOf(cell, true).background, QColor(0xFD, 0x87, 0x10));
    EXPECT_EQ(delegate->coloursOf(cell, false).background, std::nullopt);
}

// The totals the screen reads, per mode, from the database's own procedure.
struct TotalsCase {
    const char* name;
    int mode;
    int table;  // counter or table number
    // Says whether the order's key should be passed. The key itself cannot stand in the table, as
    // the order is created when the test runs.
    bool order;
    const char* products;
    const char* options;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class PointOfSaleTotalsTest : public PointOfSaleTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(PointOfSaleTotalsTest, ProductsAndOptionsApart) {
    // One order, one counter line and one table line, with amounts that differ in their first
    // digit, so a sum that picked up a foreign line could not pass by chance. As above, this-> is
    // needed because the variable hides the method.
    const int order = this->order(QStringLiteral("R"));
    optionOf(line(burger, 0, 1, "1000"), "100");  // counter 1
    optionOf(line(burger, 2, 0, "2000"), "200");  // table 2
    optionOf(line(burger, 0, 0, "3000", order), "300");
    const TotalsCase& c = GetParam();
    const testsupport::Row out = call(QStringLiteral("PROC_KMTORZS_AR"), {{"MELYIK", c.mode},
                                                                          {"RENDJEGYAZON", c.order ? order : 0},
                                                                          {"ASZTALSZAM", c.table},
                                                                          {"EGYSEGAZON", 1},
                                                                          {"ALKAZON", anna}});
    // The procedure returns the products' sum in KAJAAR and the options' sum in EGYSEGAR.
    // Rescaling to no decimals lets them be compared with plain whole numbers.
    EXPECT_EQ(out.value("KAJAAR").value<db::Decimal>().rescaled(0).toString(), QString::fromLatin1(c.products));
    EXPECT_EQ(out.value("EGYSEGAR").value<db::Decimal>().rescaled(0).toString(), QString::fromLatin1(c.options));
}

// Mode 10 goes by counter, 11 by table and 12 by order. The number 2 is used both as a counter and
// as a table: as a counter it has to give 0 and 0, although table 2 holds 2000 and 200.
INSTANTIATE_TEST_SUITE_P(Modes, PointOfSaleTotalsTest,
                         ::testing::Values(TotalsCase{"Counter", 10, 1, false, "1000", "100"},
                                           TotalsCase{"OtherCounter", 10, 2, false, "0", "0"},
                                           TotalsCase{"Table", 11, 2, false, "2000", "200"},
                                           TotalsCase{"Order", 12, 0, true, "3000", "300"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
