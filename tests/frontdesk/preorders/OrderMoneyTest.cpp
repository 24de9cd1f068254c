// Saving a pre-order, its deposit paid in and back, deleting an order and the business
// templates, on the test's database and offscreen: each writes all of its rows or none, and
// the deposit never moves without its ledger row.
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendeleseloleg.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/Kajasablonmentes.h"
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/OrderReceipts.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using namespace preorderstest;

namespace {

// The deposit dialog's controls and the template saver's, by their designer names.
constexpr char kDepositAmount[] = "Edit1";
constexpr char kDepositCard[] = "RadioButton2";
constexpr char kDepositRefund[] = "RadioButton5";
constexpr char kDepositSign[] = "Label2";
constexpr char kDepositOk[] = "BitBtn1";
constexpr char kTemplateName[] = "Edit1";
constexpr char kTemplateSave[] = "BitBtn1";

// The order list as the entry window and the deposit dialog call it.
class RecordingOrderList : public PreOrderListServices {
public:
    void ReloadOrdersOn(int order) override { reloads << order; }
    void PrintPostReceipts() override { prints << QStringLiteral("Poszt"); }
    void PrintDepositReceipt() override { prints << QStringLiteral("R.előleg"); }
    QList<int> reloads;
    QStringList prints;
};

class OrderMoneyTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        deskAtBuffet();
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{entry.get(), depositDialog.get()})
            if (w) w->hide();
        PreOrdersTest::TearDown();
    }
    // The list's Rendjegy standing on an order, as the list's buttons find it.
    void standOn(int order) {
        OrderListFilter all;
        all.unitFilter = false;
        OrderListData(*dm).reloadOrders(all, clock.now(), order);
        ASSERT_EQ(ds("Rendjegy").field(QStringLiteral("AZON")).toInt(), order);
    }
    void openEntry(int mode) {
        entry = std::make_unique<TKajarendelesfelvetel>(*dm, deskSession());
        entry->setClock(clock);
        entry->setOrderList(&list);
        testedWindow = entry.get();
        entry->SetOpenMode(mode);
        entry->show();
        ASSERT_TRUE(testsupport::waitUntil([this] { return entry->isVisible(); }));
    }
    // A customer's new order of 10,000 in the entry, nothing printed.
    void startCustomerOrder() {
        patternLine(anna, buffet, cake, "2", "5000");
        printSwitches("F", "F");
        openEntry(TKajarendelesfelvetel::NewOrder);
        fillCustomer(QStringLiteral("Kiss Éva"), QStringLiteral("15:30"));
    }
    QLineEdit* entryField(const char* name) { return widget<QLineEdit>(QString::fromLatin1(name), entry.get()); }
    void fillCustomer(const QString& name, const QString& time) {
        entryField(kEntryName)->setText(name);
        entryField(kEntryTime)->setText(time);
    }
    // "&OK" answered Yes.
    void save() {
        answer(ui::Answer::Yes);
        click(kEntryOk, entry.get());
    }
    // The workstation's print switches, as the settings row the windows read holds them.
    void printSwitches(const char* order, const char* deposit) {
        exec(QStringLiteral("update IBINI set NYOMTATRENDELES = :R, NYOMTATELOLEG = :E"),
             {{"R", order}, {"E", deposit}});
        deskSession().setSettings(kelvora::WorkstationSettings::read(dm->connection(), 5));
        ASSERT_EQ(deskSession().workstation(), 5);
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }
    QList<QVariantMap> ledger(int order) {
        return rows(QStringLiteral("select OSSZEG, FIZMODAZON, BEKIFIZMODAZON, EGYEBMEGNEV, MEGJEGY from TTORZS "
                                   "where RENDJEGYAZON = :R order by AZON"),
                    {{"R", order}});
    }
    QString storedDeposit(int order) {
        return text(value(QStringLiteral("select ELOLEG from RENDJEGY where AZON = :A"), {{"A", order}}));
    }
    void openDeposit(int order) {
        standOn(order);
        depositDialog = std::make_unique<TKajarendeleseloleg>(*dm, deskSession());
        depositDialog->setOrderList(&list);
        testedWindow = depositDialog.get();
        depositDialog->show();
        ASSERT_TRUE(testsupport::waitUntil([this] { return depositDialog->isVisible(); }));
    }

    RecordingOrderList list;
    std::unique_ptr<TKajarendelesfelvetel> entry;
    std::unique_ptr<TKajarendeleseloleg> depositDialog;
};

// A new order with 3,000 deposit: ELOLEG −3,000, one ledger row of +3,000 of kind 8 with the
// order's key, the lines moved off the pattern row; the list reloads on it and prints.
TEST_F(OrderMoneyTest, NewOrderWithDepositBooksItOnceAndTakesTheLines) {
    const int line = patternLine(anna, buffet, cake, "2", "5000");
    printSwitches("T", "T");
    openEntry(TKajarendelesfelvetel::NewOrder);
    fillCustomer(QStringLiteral("Kiss Éva"), QStringLiteral("15:30"));
    entryField(kEntryDeposit)->setText(QStringLiteral("3000"));
    widget<QRadioButton>(kEntryCardPay, entry.get())->setChecked(true);  // bank card
    save();
    EXPECT_FALSE(entry->isVisible());
    const int order = entry->savedOrder();
    ASSERT_GT(order, 1);
    EXPECT_EQ(storedDeposit(order), "-3000");
    EXPECT_EQ(value(QStringLiteral("select FIZMODAZONE from RENDJEGY where AZON = :A"), {{"A", order}}).toInt(), 14);
    EXPECT_EQ(value(QStringLiteral("select HATDATUM from RENDJEGY where AZON = :A"), {{"A", order}}).toDateTime(),
              todayAt(15, 30));
    const auto rowsOfOrder = ledger(order);
    ASSERT_EQ(rowsOfOrder.size(), 1);
    EXPECT_EQ(text(rowsOfOrder[0].value(QStringLiteral("OSSZEG"))), "3000");
    EXPECT_EQ(rowsOfOrder[0].value(QStringLiteral("BEKIFIZMODAZON")).toInt(), 8);
    EXPECT_EQ(rowsOfOrder[0].value(QStringLiteral("FIZMODAZON")).toInt(), 14);
    EXPECT_EQ(rowsOfOrder[0].value(QStringLiteral("EGYEBMEGNEV")).toString(), kDepositPaidText);
    EXPECT_EQ(rowsOfOrder[0].value(QStringLiteral("MEGJEGY")).toString(), "Kiss Éva");
    EXPECT_EQ(linesOf(order), QList<int>{line});
    EXPECT_EQ(linesOf(1, anna, buffet), QList<int>{});
    EXPECT_EQ(list.reloads, QList<int>{order});
    EXPECT_EQ(list.prints, (QStringList{QStringLiteral("Poszt"), QStringLiteral("R.előleg")}));
}

// A deposit above the order's total is asked about before the order is asked for: No keeps
// the entry open with nothing written, Yes goes on to the order's own question.
TEST_F(OrderMoneyTest, ANewOrdersDepositAboveItsTotalIsAskedFirst) {
    patternLine(anna, buffet, cake, "1", "5000");
    printSwitches("F", "F");
    openEntry(TKajarendelesfelvetel::NewOrder);
    fillCustomer(QStringLiteral("Kiss Éva"), QStringLiteral("15:30"));
    entryField(kEntryDeposit)->setText(QStringLiteral("8000"));
    const QVariant before = value(QStringLiteral("select max(AZON) from RENDJEGY"));
    ui::Messages::clearShown();
    answer(ui::Answer::No);
    click(kEntryOk, entry.get());
    EXPECT_EQ(shownTexts(),
              QStringList{QString::fromUtf8("Az előleg több, mint a rendelés végösszege (5000). Valóban rögzíti?")});
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(value(QStringLiteral("select max(AZON) from RENDJEGY")), before);
    answer(ui::Answer::Yes);
    save();
    ASSERT_GT(entry->savedOrder(), 1);
    EXPECT_EQ(storedDeposit(entry->savedOrder()), "-8000");
}

// The deposit's three payment radios are one set: a person tries the others first and then
// the one meant, clicking it twice; that one alone is ticked, and the order and its till row
// carry its mode.
struct DepositRadioCase : testsupport::NamedCase {
    const char* radio;
    int mode;
};

class DepositPaymentRadios : public OrderMoneyTest, public ::testing::WithParamInterface<DepositRadioCase> {};

TEST_P(DepositPaymentRadios, TheDepositIsBookedInTheModeTicked) {
    startCustomerOrder();
    entryField(kEntryDeposit)->setText(QStringLiteral("1500"));
    const QStringList radios{QStringLiteral("RadioButton4"), QStringLiteral("RadioButton5"),
                             QStringLiteral("RadioButton6")};
    const QString meant = QString::fromLatin1(GetParam().radio);
    for (const QString& other : radios)
        if (other != meant) click(other, entry.get());
    click(meant, entry.get());
    click(meant, entry.get());
    for (const QString& radio : radios)
        EXPECT_EQ(widget<QRadioButton>(radio, entry.get())->isChecked(), radio == meant) << radio.toStdString();
    save();
    const int order = entry->savedOrder();
    ASSERT_GT(order, 1);
    EXPECT_EQ(value(QStringLiteral("select FIZMODAZONE from RENDJEGY where AZON = :A"), {{"A", order}}).toInt(),
              GetParam().mode);
    const auto till = ledger(order);
    ASSERT_EQ(till.size(), 1);
    EXPECT_EQ(text(till[0].value(QStringLiteral("OSSZEG"))), "1500");
    EXPECT_EQ(till[0].value(QStringLiteral("FIZMODAZON")).toInt(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, DepositPaymentRadios,
                         ::testing::Values(DepositRadioCase{{"Cash"}, "RadioButton4", 1},
                                           DepositRadioCase{{"BankCard"}, "RadioButton5", 14},
                                           DepositRadioCase{{"Transfer"}, "RadioButton6", 2}),
                         testsupport::CaseName());

// What the deposit field cannot take is refused by its name, never dropped: typed, the first
// key it cannot take is said with the key and the text stays as it was before it; pasted, "OK"
// refuses the whole text by name. Nothing is stored either way.
struct DepositTextCase : testsupport::NamedCase {
    const char* text;
    const char* keptBeforeTheKey;
    const char* refusedKey;
};

class DepositRefusals : public OrderMoneyTest, public ::testing::WithParamInterface<DepositTextCase> {};

TEST_P(DepositRefusals, AKeyOrTextTheDepositCannotTakeIsRefusedByName) {
    startCustomerOrder();
    const QVariant lastOrder = value(QStringLiteral("select max(AZON) from RENDJEGY"));
    const int tillRows = count(QStringLiteral("select count(*) from TTORZS"));
    QLineEdit* deposit = entryField(kEntryDeposit);
    deposit->setFocus();
    deposit->clear();
    ui::Messages::clearShown();
    // Typed key by key; a person reads the refusal before typing on.
    const QString typed = QString::fromUtf8(GetParam().text);
    for (const QChar key : typed) {
        QTest::keyClicks(deposit, QString(key));
        if (!ui::Messages::shownTexts().isEmpty()) break;
    }
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1) << deposit->text().toStdString();
    EXPECT_EQ(
        ui::Messages::shownTexts().first(),
        QStringLiteral("\"Előleg\": csak számjegy írható, \"%1\" nem!").arg(QString::fromUtf8(GetParam().refusedKey)));
    EXPECT_EQ(deposit->text(), QString::fromUtf8(GetParam().keptBeforeTheKey));

    // Pasted whole, then "OK".
    ui::Messages::clearShown();
    deposit->setText(typed);
    answer(ui::Answer::Yes);
    click(kEntryOk, entry.get());
    EXPECT_TRUE(entry->isVisible());
    ASSERT_FALSE(ui::Messages::shownTexts().isEmpty());
    EXPECT_TRUE(ui::Messages::shownTexts().first().startsWith(QStringLiteral("\"Előleg\"")))
        << ui::Messages::shownTexts().first().toStdString();
    EXPECT_EQ(deposit->text(), typed);
    EXPECT_EQ(value(QStringLiteral("select max(AZON) from RENDJEGY")), lastOrder);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TTORZS")), tillRows);
}

INSTANTIATE_TEST_SUITE_P(Texts, DepositRefusals,
                         ::testing::Values(DepositTextCase{{"DecimalComma"}, "12,5", "12", ","},
                                           DepositTextCase{{"Negative"}, "-100", "", "-"},
                                           DepositTextCase{{"Letters"}, "12ab", "12", "a"}),
                         testsupport::CaseName());

// The editing keys work in the deposit without a word: select all, copy, cut, paste, undo,
// arrows, Home/End, Backspace and Delete.
TEST_F(OrderMoneyTest, TheDepositTakesTheEditingKeys) {
    openEntry(TKajarendelesfelvetel::NewOrder);
    QLineEdit* deposit = entryField(kEntryDeposit);
    deposit->setFocus();
    deposit->setText(QStringLiteral("1500"));
    ui::Messages::clearShown();
    QTest::keyClick(deposit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(deposit->selectedText(), QStringLiteral("1500"));
    QTest::keyClick(deposit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(deposit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), QString());
    QTest::keyClick(deposit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), QStringLiteral("1500"));
    QTest::keyClick(deposit, Qt::Key_Home);
    QTest::keyClick(deposit, Qt::Key_Delete);
    QTest::keyClick(deposit, Qt::Key_End);
    QTest::keyClick(deposit, Qt::Key_Left);
    QTest::keyClick(deposit, Qt::Key_Backspace);
    EXPECT_EQ(deposit->text(), QStringLiteral("50"));
    QTest::keyClick(deposit, Qt::Key_Right);
    QTest::keyClicks(deposit, QStringLiteral("7"));
    EXPECT_EQ(deposit->text(), QStringLiteral("507"));
    QTest::keyClick(deposit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), QStringLiteral("50"));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
}

// A deposit of "0" or none writes no ledger row and prints no deposit receipt.
TEST_F(OrderMoneyTest, WithoutDepositNoLedgerRow) {
    printSwitches("F", "T");
    for (const char* typed : {"0", ""}) {
        list.prints.clear();
        openEntry(TKajarendelesfelvetel::NewOrder);
        fillCustomer(QStringLiteral("Nagy Ádám"), QStringLiteral("10:00"));
        entryField(kEntryDeposit)->setText(QString::fromLatin1(typed));
        save();
        const int order = entry->savedOrder();
        ASSERT_GT(order, 1) << typed;
        EXPECT_EQ(storedDeposit(order), "0") << typed;
        EXPECT_TRUE(ledger(order).isEmpty()) << typed;
        EXPECT_TRUE(list.prints.isEmpty()) << typed;
    }
}

// Each refusal keeps the window open with what was typed and writes nothing.
TEST_F(OrderMoneyTest, SaveRefusesAMissingNameOrDeadline) {
    const struct {
        const char* name;
        const char* day;
        const char* time;
        const char* message;
    } cases[] = {
        {"", "15", "10:00", "Név és határidő megadása kötelező!"},
        {"Kiss Éva", "", "10:00", "Név és határidő megadása kötelező!"},
        {"Kiss Éva", "15", "", "Név és határidő megadása kötelező!"},
        {"Kiss Éva", "31", "10:00", "A határidő nem érvényes dátum!"},
    };
    for (const auto& c : cases) {
        openEntry(TKajarendelesfelvetel::NewOrder);
        entryField(kEntryName)->setText(QString::fromUtf8(c.name));
        entryField(kEntryMonth)->setText(QStringLiteral("02"));
        entryField(kEntryDay)->setText(QString::fromLatin1(c.day));
        entryField(kEntryTime)->setText(QString::fromLatin1(c.time));
        ui::Messages::clearShown();
        click(kEntryOk, entry.get());
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)}) << c.name << c.day << c.time;
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(entryField(kEntryName)->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(count(QStringLiteral("select count(*) from RENDJEGY where AZON > 1")), 0);
        entry->hide();
    }
}

// A changed order gets its new head; its deposit stays as its own actions left it.
TEST_F(OrderMoneyTest, ChangingAnOrderKeepsItsDeposit) {
    const int order = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(15), false, "-2000");
    standOn(order);
    openEntry(TKajarendelesfelvetel::ChangeOrder);
    entryField(kEntryName)->setText(QStringLiteral("Kiss Éva Mária"));
    click(kEntryStaffRate, entry.get());  // "100%"
    save();
    EXPECT_EQ(entry->savedOrder(), order);
    EXPECT_EQ(value(QStringLiteral("select NEV from RENDJEGY where AZON = :A"), {{"A", order}}).toString(),
              "Kiss Éva Mária");
    EXPECT_EQ(value(QStringLiteral("select KAMATAZON from RENDJEGY where AZON = :A"), {{"A", order}}).toInt(), 21);
    EXPECT_EQ(storedDeposit(order), "-2000");
    EXPECT_TRUE(ledger(order).isEmpty());
}

// A save that fails half-way leaves nothing: the head is not kept without its ledger row.
TEST_F(OrderMoneyTest, AFailedDepositRowTakesTheOrderWithIt) {
    patternLine(anna, buffet, cake, "1", "5000");
    OrderHead head;
    head.name = QStringLiteral("Félbemaradt");
    head.deadline = todayAt(12);
    head.unit = buffet;
    // The ledger refuses an operator it does not know.
    OrderWriter writer(*dm, 999999, buffet);
    EXPECT_ANY_THROW(writer.saveNew(head, db::Decimal::fromInt(1000), PaymentMode::Cash));
    EXPECT_EQ(count(QStringLiteral("select count(*) from RENDJEGY where NEV = 'Félbemaradt'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TTORZS")), 0);
}

// Refund 5,000 on a 5,000 deposit: 0 left and a ledger row of −5,000; a pay-in of 2,000 by
// bank card on an order without deposit: −2,000 and +2,000 by card; the list reloads.
TEST_F(OrderMoneyTest, DepositPayInAndRefundMoveTheOrderAndTheLedgerTogether) {
    const int held = saveOrder(anna, buffet, QStringLiteral("Torta Tibor"), todayAt(15), false, "-5000");
    openDeposit(held);
    EXPECT_EQ(widget<QLineEdit>(kDepositAmount, depositDialog.get())->text(), "5000");
    click(kDepositRefund, depositDialog.get());
    EXPECT_EQ(widget<QLabel>(kDepositSign, depositDialog.get())->text(), "-");
    click(kDepositOk, depositDialog.get());
    EXPECT_FALSE(depositDialog->isVisible());
    EXPECT_EQ(storedDeposit(held), "0");
    auto booked = ledger(held);
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(text(booked[0].value(QStringLiteral("OSSZEG"))), "-5000");
    EXPECT_EQ(booked[0].value(QStringLiteral("EGYEBMEGNEV")).toString(), kDepositRefundText);
    EXPECT_EQ(list.reloads, QList<int>{held});

    const int bare = saveOrder(anna, buffet, QStringLiteral("Üres Ödön"), todayAt(16));
    openDeposit(bare);
    click(kDepositCard, depositDialog.get());  // bank card
    settingstest::typeInto(widget<QLineEdit>(kDepositAmount, depositDialog.get()), QStringLiteral("2000"));
    // An order of no lines costs nothing yet: a deposit above that is asked about first.
    answer(ui::Answer::Yes);
    click(kDepositOk, depositDialog.get());
    EXPECT_EQ(storedDeposit(bare), "-2000");
    EXPECT_EQ(value(QStringLiteral("select FIZMODAZONE from RENDJEGY where AZON = :A"), {{"A", bare}}).toInt(), 14);
    booked = ledger(bare);
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(text(booked[0].value(QStringLiteral("OSSZEG"))), "2000");
    EXPECT_EQ(booked[0].value(QStringLiteral("FIZMODAZON")).toInt(), 14);
}

// The deposit is booked for the operator on duty when it is written, not for the one on duty
// when the dialog was made: Béla takes over the desk after Anna opened it.
TEST_F(OrderMoneyTest, DepositIsBookedForTheOperatorOnDutyWhenWritten) {
    const int held = saveOrder(anna, buffet, QStringLiteral("Torta Tibor"), todayAt(15), false, "-5000");
    openDeposit(held);
    deskSession().setOperator(bela, QStringLiteral("Béla"), todayAt(10));
    click(kDepositRefund, depositDialog.get());
    click(kDepositOk, depositDialog.get());
    EXPECT_EQ(storedDeposit(held), "0");
    EXPECT_EQ(value(QStringLiteral("select ALKAZON from TTORZS where RENDJEGYAZON = :R"), {{"R", held}}).toInt(), bela);
}

// A refund beyond the deposit, and an amount of nothing, are refused: the dialog stays with
// the amount typed, nothing is written, nothing printed.
TEST_F(OrderMoneyTest, DepositRefusesNothingAndRefundsBeyondTheDeposit) {
    printSwitches("F", "T");
    const int held = saveOrder(anna, buffet, QStringLiteral("Torta Tibor"), todayAt(15), false, "-5000");
    const struct {
        bool refund;
        const char* amount;
        const char* message;
    } cases[] = {
        {true, "6000", "Legfeljebb a befizetett előleg (5000) adható vissza!"},
        {true, "0", "Mennyiség nem lehet semmi!"},
        {false, "0.0", "Mennyiség nem lehet semmi!"},
        {false, "", "Mennyiség nem lehet semmi!"},
        {false, "-100", "\"Összeg\" nem lehet negatív!"},
    };
    for (const auto& c : cases) {
        openDeposit(held);
        if (c.refund) click(kDepositRefund, depositDialog.get());
        widget<QLineEdit>(kDepositAmount, depositDialog.get())->setText(QString::fromLatin1(c.amount));
        ui::Messages::clearShown();
        click(kDepositOk, depositDialog.get());
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)}) << c.amount;
        EXPECT_TRUE(depositDialog->isVisible()) << c.amount;
        EXPECT_EQ(widget<QLineEdit>(kDepositAmount, depositDialog.get())->text(), QString::fromLatin1(c.amount));
        depositDialog->hide();
    }
    EXPECT_EQ(storedDeposit(held), "-5000");
    EXPECT_TRUE(ledger(held).isEmpty());
    EXPECT_TRUE(list.prints.isEmpty());
}

// A deposit above what the order costs is unusual: the operator is asked first; No writes
// nothing and keeps the amount, Yes books it.
TEST_F(OrderMoneyTest, ADepositAboveTheOrdersTotalIsAskedFirst) {
    printSwitches("F", "T");
    const int held = order(QStringLiteral("Nagy Ádám"), todayAt(15), buffet);
    const QString total = text(value(QStringLiteral("select OSSZEG from RENDJEGY where AZON = :A"), {{"A", held}}));
    for (const ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
        openDeposit(held);
        widget<QLineEdit>(kDepositAmount, depositDialog.get())->setText(QStringLiteral("999999"));
        ui::Messages::clearShown();
        answer(a);
        click(kDepositOk, depositDialog.get());
        ASSERT_FALSE(ui::Messages::shown().isEmpty());
        EXPECT_EQ(ui::Messages::shown().first().kind, ui::ShownMessage::Question);
        EXPECT_TRUE(ui::Messages::shown().first().text.contains(total))
            << ui::Messages::shown().first().text.toStdString();
        if (a == ui::Answer::No) {
            EXPECT_TRUE(depositDialog->isVisible());
            EXPECT_EQ(storedDeposit(held), "0");
            EXPECT_TRUE(ledger(held).isEmpty());
            depositDialog->hide();
        }
    }
    EXPECT_EQ(storedDeposit(held), "-999999");
}

TEST(DepositMoveRefusal, AmountsAboveNothingAndRefundsWithinTheDeposit) {
    const auto dec = [](const char* t) { return *db::Decimal::parse(QString::fromLatin1(t)); };
    const struct {
        const char* amount;
        bool refund;
        const char* held;
        bool refused;
    } cases[] = {{"1", false, "0", false},      {"0", false, "0", true},         {"-1", false, "0", true},
                 {"5000", true, "5000", false}, {"5000.01", true, "5000", true}, {"1", true, "0", true}};
    for (const auto& c : cases)
        EXPECT_EQ(!DepositMoveRefusal(dec(c.amount), c.refund, dec(c.held)).isEmpty(), c.refused)
            << c.amount << " " << c.refund << " " << c.held;
}

// "-" on an order: without deposit no refund question; with one, Yes books the refund and
// empties ELOLEG in the same action, No keeps the deposit on the deleted order; an order in
// production is refused.
TEST_F(OrderMoneyTest, DeletingAnOrderRefundsItsDepositOrKeepsIt) {
    const int plain = saveOrder(anna, buffet, QStringLiteral("Alfa"), todayAt(15));
    const int refunded = saveOrder(anna, buffet, QStringLiteral("Béta"), todayAt(15), false, "-2000");
    const int kept = saveOrder(anna, buffet, QStringLiteral("Gamma"), todayAt(15), false, "-2000");
    const int started = saveOrder(anna, buffet, QStringLiteral("Delta"), todayAt(15));
    setStatus(started, 1);
    TKajarendeles orders(*dm, deskSession());
    orders.setClock(clock);
    testedWindow = &orders;
    orders.show();
    const auto removeOrder = [&](int order, QList<ui::Answer> answers) {
        ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), order));
        ui::Messages::clearShown();
        for (ui::Answer a : answers) answer(a);
        click(kListDeleteOrder, &orders);
    };
    const auto state = [this](int order) {
        return value(QStringLiteral("select AKTIV || HIBAS from RENDJEGY where AZON = :A"), {{"A", order}}).toString();
    };
    removeOrder(plain, {ui::Answer::Yes});
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Valóban törli?")});
    EXPECT_EQ(state(plain), "FT");
    EXPECT_EQ(storedDeposit(plain), "0");

    removeOrder(refunded, {ui::Answer::Yes, ui::Answer::Yes});
    EXPECT_EQ(state(refunded), "FT");
    EXPECT_EQ(storedDeposit(refunded), "0");
    const auto back = ledger(refunded);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(text(back[0].value(QStringLiteral("OSSZEG"))), "-2000");
    EXPECT_EQ(back[0].value(QStringLiteral("BEKIFIZMODAZON")).toInt(), 8);
    EXPECT_EQ(back[0].value(QStringLiteral("FIZMODAZON")).toInt(), 1);
    EXPECT_EQ(back[0].value(QStringLiteral("EGYEBMEGNEV")).toString(), kDepositReturnedText);

    removeOrder(kept, {ui::Answer::Yes, ui::Answer::No});
    EXPECT_EQ(state(kept), "FT");
    EXPECT_EQ(storedDeposit(kept), "-2000");
    EXPECT_TRUE(ledger(kept).isEmpty());

    removeOrder(started, {});
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Csak nem legyártott rendelést lehet törölni!")});
    EXPECT_EQ(state(started), "TF");
    orders.hide();
}

// "SM" twice under one name leaves one active template of the unit; the order under entry
// holds its lines once afterwards; "SB" replaces every line typed before; "ST" removes it.
TEST_F(OrderMoneyTest, TemplatesSaveReplaceLoadAndDelete) {
    TKajasablonmentes saver(*dm, deskSession());
    saver.setClock(clock);
    openEntry(TKajarendelesfelvetel::NewOrder);
    entry->setTemplateSaveDialog(&saver);
    click(kEntryKind, entry.get());  // "Üzlet"
    const auto saveAs = [&](const QString& name) {
        whileModal([&] { click(kEntrySaveTemplate, entry.get()); },
                   [&] {
                       widget<QLineEdit>(kTemplateName, &saver)->setText(name);
                       answer(ui::Answer::Yes);
                       click(kTemplateSave, &saver);
                   });
    };
    const auto active = [this](const QString& name) {
        return count(QStringLiteral("select count(*) from RENDJEGY where SABLON = 'T' and AKTIV = 'T' and NEV = :N "
                                    "and EGYSEGAZON = :E"),
                     {{"N", name}, {"E", buffet}});
    };
    patternLine(anna, buffet, cake, "3", "5000");
    saveAs(QStringLiteral("Hétfő"));
    EXPECT_EQ(active(QStringLiteral("Hétfő")), 1);
    EXPECT_EQ(linesOf(1, anna, buffet).size(), 1) << "the template's lines come back once";
    saveAs(QStringLiteral("Hétfő"));
    EXPECT_EQ(active(QStringLiteral("Hétfő")), 1);
    EXPECT_EQ(linesOf(1, anna, buffet).size(), 1);
    auto* choice = widget<QComboBox>(kEntryTemplates, entry.get());
    EXPECT_EQ(choice->currentText(), "Hétfő");
    const int monday = choice->currentData().toInt();
    EXPECT_EQ(linesOf(monday).size(), 1);

    // Lines typed before a load go.
    patternLine(anna, buffet, bread, "2", "500");
    answer(ui::Answer::Yes);
    click(kEntryLoadTemplate, entry.get());
    const auto lines = rows(QStringLiteral("select KAJAAZON, MENNYISEG from KMTORZS where RENDJEGYAZON = 1 and "
                                           "ALKAZON = :O and EGYSEGAZON = :E"),
                            {{"O", anna}, {"E", buffet}});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("KAJAAZON")).toInt(), cake);
    EXPECT_EQ(text(lines[0].value(QStringLiteral("MENNYISEG"))), "3");

    answer(ui::Answer::Yes);
    click(kEntryDeleteTemplate, entry.get());
    EXPECT_EQ(active(QStringLiteral("Hétfő")), 0);
    EXPECT_EQ(choice->findData(monday), -1);
}

TEST(PostReceiptPlan, OnePlainReceiptUnlessSeveralPostsMakeTheOrder) {
    EXPECT_EQ(PostReceiptPlan({}).size(), 1);
    const QList<ReceiptPostMarks> one = PostReceiptPlan({{4, QStringLiteral("Cukrászat")}});
    ASSERT_EQ(one.size(), 1);
    EXPECT_FALSE(one[0].shown);
    EXPECT_TRUE(one[0].post.isNull());
    const QList<ReceiptPostMarks> three =
        PostReceiptPlan({{4, QStringLiteral("Cukrászat")}, {5, QStringLiteral("Konyha")}, {6, QStringLiteral("Pék")}});
    ASSERT_EQ(three.size(), 4);
    const QStringList counts{QStringLiteral("3"), QStringLiteral("3/1"), QStringLiteral("3/2"), QStringLiteral("3/3")};
    const QStringList names{QString(), QStringLiteral("Cukrászat"), QStringLiteral("Konyha"), QStringLiteral("Pék")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(three[i].shown);
        EXPECT_EQ(three[i].count, counts[i]);
        EXPECT_EQ(three[i].name, names[i]);
        EXPECT_EQ(three[i].post.isNull(), i == 0);
    }
}

// The quantity dialog and the item picker as the list's line buttons open them.
class RecordingLineDialogs : public SaleItemDialog, public PreOrderItemPicker {
public:
    void SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit, int counter) override {
        modes << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(view)
                     .arg(mode)
                     .arg(table)
                     .arg(orderFlag)
                     .arg(orderedLine)
                     .arg(unit)
                     .arg(counter);
    }
    bool showItemQuantity() override { return true; }
    void showOrderItems() override { ++pickerShown; }
    QStringList modes;
    int pickerShown = 0;
};

// The point-of-sale screen's receipts as the list hands them over.
class RecordingReceipts : public OrderReceiptPrinter {
public:
    void SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) override {
        amounts << QStringLiteral("%1 %2 %3").arg(kind).arg(payable, total);
    }
    void SetPostMarks(const ReceiptPostMarks& marks) override { shown = marks.shown; }
    void PrintOrderReceipt() override { printed << (shown ? QStringLiteral("marked") : QStringLiteral("order")); }
    void PrintDepositReceipt() override { printed << QStringLiteral("deposit"); }
    QStringList amounts, printed;
    bool shown = false;
};

// The list's line buttons: "M" changes the selected line through the quantity dialog, "+"
// opens the item picker, "-" deletes the selected line and the order stays with the rest.
// "&Blokk" and "&R.előleg" hand the point-of-sale screen the order's payable and total.
TEST_F(OrderMoneyTest, ListLineButtonsAndReceipts) {
    patternLine(anna, buffet, cake, "1", "5000");
    const int breadLine = patternLine(anna, buffet, bread, "2", "500");
    const int order = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(15), false, "-1000");
    RecordingLineDialogs dialogs;
    RecordingReceipts receipts;
    TKajarendeles orders(*dm, deskSession());
    orders.setClock(clock);
    orders.setItemDialog(&dialogs);
    orders.setItemPicker(&dialogs);
    orders.setReceiptPrinter(&receipts);
    testedWindow = &orders;
    orders.show();
    ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), order));
    db::Dataset& lines = ds("KMTorzs_Lekerdez");
    ASSERT_TRUE(lines.locate(QStringLiteral("KMTORZSAZON"), breadLine));
    click(kListChangeLine, &orders);
    EXPECT_EQ(dialogs.modes, QStringList{QStringLiteral("2 2 0 1 1 %1 0").arg(buffet)});
    EXPECT_EQ(ds("KMTorzs").field(QStringLiteral("AZON")).toInt(), breadLine);
    EXPECT_EQ(lines.field(QStringLiteral("KMTORZSAZON")).toInt(), breadLine) << "back on the same line";
    click(kListAddLines, &orders);
    EXPECT_EQ(dialogs.pickerShown, 1);

    click(kListReceipt, &orders);
    click(kListDepositReceipt, &orders);
    EXPECT_EQ(receipts.amounts, (QStringList{QStringLiteral("2 5000 6000"), QStringLiteral("2 5000 6000")}));
    EXPECT_EQ(receipts.printed, (QStringList{QStringLiteral("order"), QStringLiteral("deposit")}));

    ASSERT_TRUE(lines.locate(QStringLiteral("KMTORZSAZON"), breadLine));
    answer(ui::Answer::Yes);
    click(kListDeleteLine, &orders);
    EXPECT_EQ(linesOf(order).size(), 1);
    EXPECT_FALSE(linesOf(order).contains(breadLine));
    EXPECT_EQ(value(QStringLiteral("select AKTIV from RENDJEGY where AZON = :A"), {{"A", order}}).toString(), "T");
    EXPECT_EQ(widget<QLabel>(kListTotal, &orders)->text(), "5000");
    orders.hide();
}

}  // namespace
