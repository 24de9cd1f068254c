// Every forint of a day at the desk, through the program's own windows and the data classes its
// sale dialogs record with: one sale of each kind (single product with a deposit fee and a
// discounted price, counter and table at the point of sale, a pre-order paid against its
// deposit, day ticket, pass, invoice) in each payment mode its window offers, split ones
// through the program's split dialog, money into and out of the tills; a split product sale
// deleted and passes and a day ticket deleted as sold in error. Then the till report (in all
// and by each payment mode), the closing summary, the split-lines viewer, the invoices, the
// member's card and credit and the stock all agree with the money taken, to the forint.
// The other half: one sale of each road in each mode is taken back as the desk takes it back
// (deleted from today's products, a pass or day ticket deleted as sold in error, a course
// payment paid back, an invoice cancelled), and after each every figure is as before the sale.
#include "core/CouponService.h"
#include "core/PassChangeWriter.h"
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/ProductLineActions.h"
#include "frontdesk/members/DayTicketSale.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/MainPages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

using kelvoratest::kFomenuInvoice;

// The product sale's controls, by their designer names.
constexpr char kProductSaleQuantity[] = "Edit2";
constexpr char kProductSalePrice[] = "Edit3";
constexpr char kProductSaleMemberCode[] = "Edit5";
constexpr char kProductSaleCashPay[] = "RadioButton1";
constexpr char kProductSaleTransferPay[] = "RadioButton2";
constexpr char kProductSaleMembershipPay[] = "RadioButton3";
constexpr char kProductSaleCreditPay[] = "RadioButton4";
constexpr char kProductSaleMixedPay[] = "RadioButton5";
constexpr char kProductSaleOk[] = "BitBtn1";

// The point-of-sale screen's.
constexpr char kPointOfSalePay[] = "BitBtn4";
constexpr char kPointOfSaleExit[] = "BitBtn1";

// The table picker's.
constexpr char kPickerTable[] = "Edit1";
constexpr char kPickerExit[] = "BitBtn2";

// The sale payment dialog's.
constexpr char kSalePayOk[] = "BitBtn1";

// The split payment's parts, its card code and its "OK".
constexpr char kSplitCash[] = "Edit1";
constexpr char kSplitTransfer[] = "Edit2";
constexpr char kSplitHolidayCheque[] = "Edit3";
constexpr char kSplitVoucher[] = "Edit4";
constexpr char kSplitMemberCard[] = "Edit7";
constexpr char kSplitCardCode[] = "Edit8";
constexpr char kSplitBankCard[] = "Edit9";
constexpr char kSplitOk[] = "BitBtn1";

// The other payments viewer's.
constexpr char kPaymentsGrid[] = "DBGrid1";
constexpr char kPaymentsClose[] = "BitBtn1";

// The cash in/out dialog's.
constexpr char kCashMoveCash[] = "RadioButton1";
constexpr char kCashMoveTransfer[] = "RadioButton2";
constexpr char kCashMoveRemark[] = "Edit1";
constexpr char kCashMoveAmount[] = "Edit2";
constexpr char kCashMoveOk[] = "BitBtn1";

// The invoice dialog's.
constexpr char kInvoiceCustomer[] = "DBLookupComboBox1";
constexpr char kInvoiceCash[] = "RadioButton1";
constexpr char kInvoiceTransfer[] = "RadioButton2";
constexpr char kInvoiceOk[] = "BitBtn1";

QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(text))); }
// Whole forints, as text a failed expectation prints.
std::string whole(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString().toStdString(); }

// The parts typed into the split-payment dialog, by its fields.
struct SplitParts {
    const char* cash = "0";
    const char* holidayCheque = "0";
    const char* voucher = "0";
    const char* bankCard = "0";
    const char* memberCard = "0";
    const char* transfer = "0";
    // The parts by payment mode (FIZMOD key), as the till report books them.
    QMap<int, int> byMode() const {
        QMap<int, int> out;
        const std::pair<int, const char*> parts[] = {{1, cash},      {7, holidayCheque}, {8, voucher},
                                                     {14, bankCard}, {3, memberCard},    {2, transfer}};
        for (const auto& [mode, part] : parts)
            if (const int v = QByteArray(part).toInt()) out[mode] += v;
        return out;
    }
};

// Payment modes by their FIZMOD keys.
enum Mode : int {
    Cash = 1,
    Transfer = 2,
    MemberCard = 3,
    Credit = 4,
    HolidayCheque = 7,
    Voucher = 8,
    Mixed = 9,
    BankCard = 14
};

enum class Kind { Single, Counter, Table, PreOrder, DayTicket, Pass, Invoice, Course };

// One sale of the day: its kind, the mode chosen in its window, what the customer pays
// (a pre-order: what is paid on top of its 2000 cash deposit), and for "Vegyes" the parts
// typed into the split dialog. A single product sale's quantity and typed price.
struct Sale {
    Kind kind;
    Mode mode;
    int taken;
    SplitParts parts{};
    const char* quantity = "1";
    const char* price = nullptr;
    // What the sale takes by payment mode.
    QMap<int, int> byMode() const { return mode == Mixed ? parts.byMode() : QMap<int, int>{{mode, taken}}; }
    bool product() const {
        return kind != Kind::DayTicket && kind != Kind::Pass && kind != Kind::Invoice && kind != Kind::Course;
    }
};

constexpr int kPreOrderDeposit = 2000;

class MoneyEndToEndTest : public frontdesktest::FrontDeskGuiTest {
protected:
    testsupport::Row workstationColumns() const override {
        testsupport::Row columns = frontdesktest::allTillSections();
        columns.insert({{"VALUTAAZON", 2},
                        {"NYOMTATKAJA", "F"},
                        {"NYOMTATKAJA2", "F"},
                        {"NYOMTATHITEL", "F"},
                        {"AUTKUPONKIAD", "F"},
                        {"KAJAENTER", "F"},
                        {"SZAMLAFIZHATIDO", 8}});
        return columns;
    }
    void prepareDatabase() override {
        cola = product("Kóla", "5999000000017", "300", "20");
        exec("update KAJA set BETETES = 'T', BETETDIJ = 50 where AZON = :K", {{"K", cola}});
        coffee = product("Kávé", "5999000000024", "450", "30");
        cake = product("Torta", "5999000000031", "5000", "10");
        anna = insert("TAGOK", {{"NEV", "Kiss Anna"},
                                {"EAN", "12345"},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"OSSZEG", amount("20000")},
                                {"HITELOSSZEG", amount("0")},
                                {"HITELKERET", amount("10000")}});
        passType = insert("BERLETEK", {{"MEGNEV", "Havi"},
                                       {"AR", 2000},
                                       {"ALKALOM", 10},
                                       {"ERVNAP", 30},
                                       {"LEJARNAP", 30},
                                       {"NAPIJEGY", "F"},
                                       {"AKTIV", "T"},
                                       {"BERLETFOCSOPAZON", 1},
                                       {"ALKAZON", 1}});
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", passType}, {"BERLETCSOPAZON", 1}, {"ALKAZON", 1}});
        dayTicketType = insert("BERLETEK", {{"MEGNEV", "Napijegy"},
                                            {"EAN", "5"},
                                            {"SORSZAM", "00001"},
                                            {"NAPIJEGY", "T"},
                                            {"AKTIV", "T"},
                                            {"ALKALOM", 1},
                                            {"AR", 1500}});
        // The invoice's seller, customer and article.
        exec(
            "update ELADO set TELEPHELYKOD = 'VS', NEV = 'Vízpart Sport Kft.', CIM = '1117 Budapest, Őrház u. 12.', "
            "ADOSZAM = '12345678-2-42' where AZON = 1");
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."}, {"CIM", "6720 Szeged, Kárász u. 1."}, {"ALKAZON", op}});
        customer = value("select max(AZON) from VEVO").toInt();
        article =
            call("PROC_SZAMLACIKK_BESZURAS",
                 {{"MEGNEV", "Terembérlet"}, {"AFAKULCSAZON", 6}, {"MERTEKEAZON", 1}, {"ALKAZON", op}})["AZONOSITO"]
                .toInt();
    }
    int product(const char* name, const char* code, const char* price, const char* stock) {
        const int id = call("PROC_KAJA_BESZURAS", {{"MEGNEV", name},
                                                   {"EAN", code},
                                                   {"AFAKULCSAZON", 6},
                                                   {"KAJACSOPAZON", 1},
                                                   {"MERTEKEAZON", 1},
                                                   {"AR", amount(price)},
                                                   {"BESZERAR", amount("100")},
                                                   {"ALKAZON", 1}})["AZONOSITO"]
                           .toInt();
        exec("update KAJA set MENNYISEG = 1 where AZON = :K", {{"K", id}});
        exec("update RAKTARKESZLET set MENNYISEG = :M, AR = :A where KAJAAZON = :K and RAKTARAZON = 1",
             {{"M", amount(stock)}, {"A", amount(price)}, {"K", id}});
        return id;
    }

    // The dialog `name` that `open` shows, worked by `inside` once it runs its own loop (a
    // window may run the event loop before it shows its dialog). Another dialog showing up
    // instead, or the dialog still open after `inside` (a refusal kept it), fails the test with
    // what was said and is closed: nothing is left waiting.
    void inDialog(const char* name, const std::function<void()>& open, const std::function<void()>& inside) {
        const QWidget* outer = QApplication::activeModalWidget();
        bool ran = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || shown == outer) return;
            // A dialog another step waits for is that step's.
            if (shown->objectName() != QLatin1String(name) && awaited.contains(shown->objectName())) return;
            poll.stop();
            if (shown->objectName() != QLatin1String(name)) {
                ADD_FAILURE() << name << " expected, " << shown->objectName().toStdString()
                              << " shown: " << shownTexts().join('|').toStdString();
                closeDialog(shown);
                return;
            }
            ran = true;
            inside();
            if (shown->isVisible()) {
                ADD_FAILURE() << name << " stayed open: " << shownTexts().join('|').toStdString();
                closeDialog(shown);
            }
        });
        awaited.append(QLatin1String(name));
        poll.start();
        open();
        poll.stop();
        awaited.removeLast();
        EXPECT_TRUE(ran) << name << " did not open: " << shownTexts().join('|').toStdString();
    }
    QStringList awaited;  // the dialogs the steps under way wait for
    static void closeDialog(QWidget* dialog) {
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
        else
            dialog->close();
    }

    // The program's split-payment dialog, answered with `parts`; the card part from Anna's card.
    void splitInside(const SplitParts& parts) {
        auto* split = window<TEgyebfizmod>("Egyebfizmod");
        widget<QLineEdit>(kSplitCardCode, split)->setText(QStringLiteral("12345"));
        split->SelectMemberByCode();
        const std::pair<const char*, const char*> fields[] = {{kSplitCash, parts.cash},
                                                              {kSplitHolidayCheque, parts.holidayCheque},
                                                              {kSplitVoucher, parts.voucher},
                                                              {kSplitBankCard, parts.bankCard},
                                                              {kSplitMemberCard, parts.memberCard},
                                                              {kSplitTransfer, parts.transfer}};
        for (const auto& [field, value] : fields) widget<QLineEdit>(field, split)->setText(QString::fromLatin1(value));
        click(kSplitOk, split);
    }

    // The single product sale window of the program, for `product`: quantity, payment button,
    // the payer's code and the price as the receptionist types them, then "OK".
    int sellSingle(int productId, const char* quantity, const char* button, const QString& payer = {},
                   const char* price = nullptr, const SplitParts* parts = nullptr) {
        auto* sale = window<TKajaeladas>("Kajaeladas");
        inDialog(
            "Kajaeladas", [&] { sale->OpenForProduct(productId, false); },
            [&] {
                widget<QLineEdit>(kProductSaleQuantity, sale)->setText(QString::fromLatin1(quantity));
                click(QString::fromLatin1(button), sale);
                widget<QLineEdit>(kProductSaleMemberCode, sale)->setText(payer);
                if (price) widget<QLineEdit>(kProductSalePrice, sale)->setText(QString::fromLatin1(price));
                if (parts)
                    inDialog(
                        "Egyebfizmod", [&] { click(kProductSaleOk, sale); }, [&] { splitInside(*parts); });
                else
                    click(kProductSaleOk, sale);
            });
        EXPECT_NE(sale->lastMovement(), 0) << shownTexts().join('|').toStdString();
        return sale->lastMovement();
    }

    // An open line of the counter or a table as the quantity dialog writes it.
    int openLine(int productId, const char* quantity, int table) {
        return call("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", productId},
                                              {"MENNYISEG", amount(quantity)},
                                              {"KAJAAR", amount("450")},
                                              {"ASZTALSZAM", table},
                                              {"PULTSZAM", table == 0 ? 1 : 0},
                                              {"RENDELES", "F"},
                                              {"EGYSEGAZON", 1},
                                              {"ALKAZON", op}})["AZONOSITO"]
            .toInt();
    }

    // Inside the payment dialog: the mode, "OK" and "Valóban rendezi?" answered yes.
    void payInside(PaymentMode mode, const SplitParts* parts) {
        auto* pay = window<TKajaeladas2fizetes>("Kajaeladas2fizetes");
        pay->ChoosePayMode(mode);
        answer(ui::Answer::Yes);
        if (parts)
            inDialog(
                "Egyebfizmod", [&] { click(kSalePayOk, pay); }, [&] { splitInside(*parts); });
        else
            click(kSalePayOk, pay);
    }

    // The point-of-sale screen's "Számla" on its counter view, or on a table chosen with F2.
    void payAtTheScreen(int table, PaymentMode mode, const SplitParts* parts = nullptr) {
        auto* screen = window<TKajaeladas2>("Kajaeladas2");
        inDialog(
            "Kajaeladas2", [&] { screen->showPointOfSale(); },
            [&] {
                if (table != 0)
                    inDialog(
                        "Kajaasztal", [&] { QTest::keyClick(screen, Qt::Key_F2); },
                        [&] {
                            widget<QLineEdit>(kPickerTable)->setText(QString::number(table));
                            click(kPickerExit);
                        });
                const auto payment = [&] {
                    inDialog(
                        "Kajaeladas2fizetes", [&] { click(kPointOfSalePay, screen); }, [&] { payInside(mode, parts); });
                };
                if (table == 0)
                    payment();
                else  // Paid, the table view asks for the next table: the same one.
                    inDialog("Kajaasztal", payment, [&] { click(kPickerExit); });
                click(kPointOfSaleExit, screen);
            });
    }

    // What the till report adds up for the workstation's switches, every mode or one.
    std::string tillTotal(const QVariant& mode) {
        return frontdesktest::tillTotal(harness(), clock.now().date(), op, mode);
    }
    QMap<QString, std::string> closingSummary() {
        const QDate day = clock.now().date();
        QMap<QString, std::string> out;
        for (const Row& r :
             select("PROC_KASSZA_RENDJEGY",
                    {{"MELYIK", 1}, {"DATUMTOL", day}, {"DATUMIG", day}, {"IBINIAZON", 1}, {"ALKAZON", op}}))
            out.insert(r["MEGNEV"].toString(), whole(r["FIZETVEOSSZEG"]));
        return out;
    }
    // The program's split-lines viewer for a receipt: the sum of the amounts it lists.
    std::string splitLinesShown(int receipt) {
        auto* viewer = window<TEgyebfizetes>("Egyebfizetes");
        db::Decimal sum;
        int lines = 0;
        inDialog(
            "Egyebfizetes", [&] { viewer->showSplitLines(receipt); },
            [&] {
                auto* grid = widget<QAbstractItemView>(kPaymentsGrid, viewer);
                QAbstractItemModel* model = grid->model();
                lines = model->rowCount();
                for (int r = 0; r < lines; ++r) {
                    QString text = model->data(model->index(r, 0)).toString();
                    text.remove(QRegularExpression(QStringLiteral("[^0-9,.-]")))
                        .replace(QLatin1Char(','), QLatin1Char('.'));
                    sum += db::Decimal::parse(text).value_or(db::Decimal());
                }
                click(kPaymentsClose, viewer);
            });
        return QStringLiteral("%1 in %2").arg(sum.rescaled(0).toString()).arg(lines).toStdString();
    }
    std::string stock(int productId) {
        return whole(
            value("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", productId}}));
    }
    int receiptOf(int movement) {
        return value("select RENDJEGYAZON from KTORZS where AZON = :K", {{"K", movement}}).toInt();
    }

    // The program's split dialog opened for `amount` as a sale dialog opens it, answered with `parts`.
    TEgyebfizmod* splitFor(const char* amount, const SplitParts& parts) {
        auto* split = window<TEgyebfizmod>("Egyebfizmod");
        split->SetAmountDue(QString::fromLatin1(amount));
        inDialog(
            "Egyebfizmod", [&] { EXPECT_TRUE(split->showSplitPayment()); }, [&] { splitInside(parts); });
        return split;
    }

    // A day ticket sold as the day-ticket window records it, Anna paying where a payer is asked.
    int sellDayTicket(PaymentMode payment, const SplitParts* parts = nullptr) {
        DayTicketSaleRequest r;
        r.type = {dayTicketType, QStringLiteral("5"), QStringLiteral("00001")};
        r.routedCode = QStringLiteral("5");
        r.name = QStringLiteral("Vendég");
        r.validDate = r.expiry = today;
        r.from = QTime(6, 0);
        r.until = QTime(22, 0);
        r.price = db::Decimal::fromInt(1500);
        r.payment = payment;
        if (payment == PaymentMode::MemberCard || payment == PaymentMode::Credit) r.payerId = anna;
        r.splitMemberId = anna;
        r.unitId = 1;
        r.operatorId = op;
        r.workstation = 1;
        CouponService coupons(dm->connection(), clock);
        DayTicketSale sale(dm->connection(), coupons, parts ? splitFor("1500", *parts) : nullptr, clock);
        const auto sold = sale.sell(r);
        EXPECT_TRUE(sold) << shownTexts().join('|').toStdString();
        return sold ? sold->ticketId : 0;
    }

    // A pass sold to Anna as the pass-sale window records it.
    int sellPass(PaymentMode payment, const SplitParts* parts = nullptr) {
        PassSaleRecord s;
        s.passTypeId = passType;
        s.occasions = 10;
        s.payment = payment;
        s.memberId = anna;
        s.memberCode = QStringLiteral("12345");
        if (payment == PaymentMode::MemberCard || payment == PaymentMode::Credit) s.payerId = anna;
        s.splitCardMember = anna;
        s.validFrom = today;
        s.validUntil = s.expiry = today.addDays(30);
        s.price = db::Decimal::fromInt(2000);
        s.unitId = s.warehouseId = s.workstation = 1;
        s.operatorId = op;
        CouponService coupons(dm->connection(), clock);
        return PassSaleRecorder(dm->connection(), coupons, parts ? splitFor("2000", *parts) : nullptr)
            .Record(s)
            .passKey;
    }

    // "Egyéb be/kifizetések" of the "Pénzügy" tab: `amount` into ("+") or out of the till of
    // `kind`, by `button` (cash or transfer).
    void moveCash(const char* sign, const char* kind, const char* amount, const char* button) {
        auto* till = window<TEgyebbekifizetesek>("Egyebbekifizetesek");
        till->SetKindAndDirection(QString::fromLatin1(sign), QString::fromUtf8(kind));
        inDialog(
            "Egyebbekifizetesek", [&] { till->exec(); },
            [&] {
                click(QString::fromLatin1(button), till);
                widget<QLineEdit>(kCashMoveRemark, till)->setText(QStringLiteral("Próba"));
                widget<QLineEdit>(kCashMoveAmount, till)->setText(QString::fromLatin1(amount));
                click(kCashMoveOk, till);
            });
    }

    // A 5000 cake pre-order with its 2000 deposit taken in cash this morning, paid by `mode`
    // in the payment dialog; the order's key.
    int payPreOrder(PaymentMode mode, const SplitParts* parts) {
        call("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", cake},
                                       {"MENNYISEG", amount("1")},
                                       {"KAJAAR", amount("5000")},
                                       {"RENDJEGYAZON", 1},
                                       {"RENDELES", "T"},
                                       {"EGYSEGAZON", 1},
                                       {"ALKAZON", op}});
        const int order = call("PROC_RENDJEGY_BESZURAS", {{"NEV", "Torta Tibor"},
                                                          {"RENDELES", "T"},
                                                          {"AKTIV", "T"},
                                                          {"SABLON", "F"},
                                                          {"UZLET", "F"},
                                                          {"ELOLEG", amount("-2000")},
                                                          {"FIZMODAZONE", 1},
                                                          {"KAMATAZON", 1},
                                                          {"EGYSEGAZON", 1},
                                                          {"ALKAZON", op},
                                                          {"ALKFELVETTE", op},
                                                          {"ELADASHONNAN", 2}})["AZONOSITO"]
                              .toInt();
        call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", "Termék rendelés előleg"},
                                      {"OSSZEG", amount("2000")},
                                      {"FIZMODAZON", 1},
                                      {"BEKIFIZMODAZON", 8},
                                      {"EGYSEGAZON", 1},
                                      {"RENDJEGYAZON", order},
                                      {"ALKAZON", op}});
        db::Dataset& orders = dm->dataset(QStringLiteral("Rendjegy"));
        orders.close();
        orders.open();
        EXPECT_TRUE(orders.locate(QStringLiteral("AZON"), order));
        db::Dataset& lines = dm->dataset(QStringLiteral("KMTorzs"));
        lines.close();
        lines.setSql(
            QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A where KMT.Kajaazon=K.Azon and "
                           "KMT.Alkazon=A.Azon and KMT.Rendjegyazon=:Azon order by K.Megnev"));
        lines.setParam(QStringLiteral("Azon"), order);
        auto* pay = window<TKajaeladas2fizetes>("Kajaeladas2fizetes");
        pay->SetPaymentKind(2, 0, 0, QStringLiteral("5000"));
        inDialog(
            "Kajaeladas2fizetes", [&] { pay->showPayment(); }, [&] { payInside(mode, parts); });
        EXPECT_EQ(whole(value("select OSSZEG from RENDJEGY where AZON = :R", {{"R", order}})), "3000");
        return order;
    }

    // "Számla" of the main tab: one line of `price` in the operator's basket for the customer,
    // "Készpénz" or "Átutalás", "Igen" and its question answered yes; the copies dialog left
    // with Esc, nothing printed. The new invoice's key.
    int makeInvoice(Mode mode, int price) {
        call("PROC_SZAMLARA_BESZURAS", {{"SZAMLACIKKAZON", article},
                                        {"BRUTTOAR", price},
                                        {"MENNYISEG", amount("1")},
                                        {"ALKAZON", op},
                                        {"IBINIAZON", 1}});
        auto* invoices = window<TSzamlatelkeszit>("Szamlatelkeszit");
        inDialog(
            "Szamlatelkeszit", [&] { click(kFomenuInvoice, frontdesktest::TabPage(form, TabFomenu)); },
            [&] {
                auto* customers = widget<ui::DBLookupComboBox>(kInvoiceCustomer, invoices);
                const int at = customers->findData(customer);
                EXPECT_GE(at, 0);
                customers->setCurrentIndex(at);
                emit customers->activated(at);
                click(mode == Cash ? kInvoiceCash : kInvoiceTransfer, invoices);
                answer(ui::Answer::Yes);
                inDialog(
                    "Nyomtatdbszamla", [&] { click(kInvoiceOk, invoices); },
                    [&] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
            });
        return invoices->lastInvoice();
    }

    // The sale made through its window; the receipt its split lines hang on (0: none, or
    // not a product sale).
    int sell(const Sale& sale) {
        const SplitParts* parts = sale.mode == Mixed ? &sale.parts : nullptr;
        switch (sale.kind) {
        case Kind::Single: {
            const std::pair<Mode, const char*> buttons[] = {{Cash, kProductSaleCashPay},
                                                            {Transfer, kProductSaleTransferPay},
                                                            {MemberCard, kProductSaleMembershipPay},
                                                            {Credit, kProductSaleCreditPay},
                                                            {Mixed, kProductSaleMixedPay}};
            const char* button = nullptr;
            for (const auto& [mode, name] : buttons)
                if (mode == sale.mode) button = name;
            const bool payer = sale.mode == MemberCard || sale.mode == Credit;
            return receiptOf(sellSingle(cola, sale.quantity, button, payer ? QStringLiteral("12345") : QString(),
                                        sale.price, parts));
        }
        case Kind::Counter:
        case Kind::Table: {
            const int table = sale.kind == Kind::Table ? 7 : 0;
            const int line = openLine(coffee, sale.quantity, table);
            payAtTheScreen(table, PaymentMode(sale.mode), parts);
            return value("select RENDJEGYAZON from KMTORZS where AZON = :K", {{"K", line}}).toInt();
        }
        case Kind::PreOrder: return payPreOrder(PaymentMode(sale.mode), parts);
        case Kind::DayTicket: sellDayTicket(PaymentMode(sale.mode), parts); return 0;
        case Kind::Course: return 0;
        case Kind::Pass: {
            const std::pair<Mode, PaymentMode> payments[] = {{Cash, PaymentMode::Cash},
                                                             {Transfer, PaymentMode::Transfer},
                                                             {MemberCard, PaymentMode::MemberCard},
                                                             {Credit, PaymentMode::Credit},
                                                             {Mixed, PaymentMode::Mixed}};
            for (const auto& [mode, payment] : payments)
                if (mode == sale.mode) sellPass(payment, parts);
            return 0;
        }
        case Kind::Invoice: {
            const int invoice = makeInvoice(sale.mode, sale.taken);
            const Row head = row("select * from SZAMLAFEJ where AZON = :H", {{"H", invoice}});
            EXPECT_EQ(whole(head["OSSZEG"]), std::to_string(sale.taken));
            EXPECT_EQ(head["FIZMODAZON"].toInt(), sale.mode);
            EXPECT_EQ(head["FIZETVE"].toString(), sale.mode == Cash ? "T" : "F");
            EXPECT_EQ(call("PROC_SZAMLA_VEGOSSZEG", {{"FEJ", invoice}})["KEREK_BRUTTO"].toInt(), sale.taken);
            return 0;
        }
        }
        return 0;
    }

    // Every figure the day is reckoned by: the till report in all and by each mode, the closing
    // summary by receipts (its totals and every line that was paid), Anna's card and credit and
    // the stock; a report that lists nothing counts 0.
    QString dayFigures() {
        QStringList out;
        for (const QVariant& mode :
             {QVariant(), QVariant(Cash), QVariant(Transfer), QVariant(MemberCard), QVariant(Credit),
              QVariant(HolidayCheque), QVariant(Voucher), QVariant(Mixed), QVariant(BankCard)}) {
            const std::string total = tillTotal(mode);
            out << QStringLiteral("till %1: %2")
                       .arg(mode.isNull() ? QStringLiteral("all") : mode.toString(),
                            QString::fromStdString(total == "none" ? "0" : total));
        }
        const QDate day = clock.now().date();
        for (const Row& r :
             select("PROC_KASSZA_RENDJEGY",
                    {{"MELYIK", 1}, {"DATUMTOL", day}, {"DATUMIG", day}, {"IBINIAZON", 1}, {"ALKAZON", op}})) {
            const QString name = r["MEGNEV"].toString();
            const QString paid = QString::fromStdString(whole(r["FIZETVEOSSZEG"]));
            if (name == QStringLiteral("Összes Bevétel"))
                out << QStringLiteral("summary: %1 receipts, gross %2, paid %3")
                           .arg(QString::fromStdString(whole(r["MENNYISEG"])),
                                QString::fromStdString(whole(r["OSSZEG"])), paid);
            else if (name == QStringLiteral("Záró Készpénz"))
                out << QStringLiteral("summary cash: ") + paid;
            else if (paid != QLatin1String("0"))
                out << QStringLiteral("summary %1 %2: %3").arg(name, r["VASARLASIMOD"].toString(), paid);
        }
        const Row member = row("select OSSZEG, HITELOSSZEG from TAGOK where AZON = :T", {{"T", anna}});
        out << QStringLiteral("card %1, credit %2")
                   .arg(QString::fromStdString(whole(member["OSSZEG"])),
                        QString::fromStdString(whole(member["HITELOSSZEG"])));
        out << QStringLiteral("stock %1/%2/%3")
                   .arg(QString::fromStdString(stock(cola)), QString::fromStdString(stock(coffee)),
                        QString::fromStdString(stock(cake)));
        return out.join(QLatin1Char('\n'));
    }

    // A product sale taken back from "Ma eladott termékek" as its "-" does: judged, then deleted.
    void takeBackProductLine(int movement) {
        const Row k =
            row("select ALKAZON, MENNYISEG, SZEKRENYAZON, HITELRENDEZVE, BEVJEGYAZON, VASMODAZON, RENDJEGYAZON "
                "from KTORZS where AZON = :K",
                {{"K", movement}});
        ProductLine line;
        line.id = movement;
        line.sellerId = k["ALKAZON"].toInt();
        line.quantity = k["MENNYISEG"].value<db::Decimal>();
        line.priceMode = k["VASMODAZON"].toInt();
        line.cabinet = k["SZEKRENYAZON"].toInt();
        line.creditSettled = k["HITELRENDEZVE"];
        line.voucher = k["BEVJEGYAZON"].toInt();
        line.receipt = k["RENDJEGYAZON"].toInt();
        ProductLineActions actions(dm->connection());
        const LineDeletionVerdict verdict = actions.Judge(line, actions.Operator(op));
        ASSERT_TRUE(verdict.allowed) << verdict.refusals.join('|').toStdString();
        actions.Delete(line, op);
    }
    int soldLineOf(int receipt) {
        return value("select AZON from KTORZS where RENDJEGYAZON = :R", {{"R", receipt}}).toInt();
    }

    // A course payment of Anna's enrolment as the course window records it (signed: a refund
    // is negative), a card payment with its card debit or credit.
    void payCourse(int enrolment, Mode mode, int signedAmount) {
        if (mode == MemberCard)
            call("PROC_TAGSAGI_OSSZEG",
                 {{"TAGOKAZON", anna}, {"OSSZEG", QVariant::fromValue(db::Decimal::fromInt(-signedAmount))}});
        call("PROC_TANFOLYAMBEFIZETES_B", {{"TANFOLYAMTAGOKAZON", enrolment},
                                           {"OSSZEG", QVariant::fromValue(db::Decimal::fromInt(signedAmount))},
                                           {"FIZMODAZON", int(mode)},
                                           {"MEGJEGY", "Úszás"},
                                           {"ALKALMATFIZET", "F"},
                                           {"ALKAZON", op}});
    }

    // The invoice cancelled by its storno invoice, as "Storno" of the invoice window makes it.
    void cancelInvoice(int invoice) {
        const Row head = row("select * from SZAMLAFEJ where AZON = :H", {{"H", invoice}});
        call("PROC_SZAMLAT_ELKESZIT", {{"IBINIAZON", 1},
                                       {"SZAMLATIPUSAZON", 3},
                                       {"SZAMLAKELTE", today},
                                       {"SZAMLATOMBAZON", 1},
                                       {"SZAMLANYELVAZON", head["SZAMLANYELVAZON"]},
                                       {"MEGJEGY", ""},
                                       {"ALKAZON", op},
                                       {"VEVOAZON", head["VEVOAZON"]},
                                       {"FIZMODAZON", head["FIZMODAZON"]},
                                       {"TELJESITESDATUMA", head["TELJESITESDATUMA"]},
                                       {"FIZETESIHATARIDO", head["FIZETESIHATARIDO"]},
                                       {"STORNOSZAMLAAZON", invoice},
                                       {"STORNOOKA", head["SORSZAM"]},
                                       {"STORNOZOTT", "T"}});
    }

    int cola = 0, coffee = 0, cake = 0, anna = 0, passType = 0, dayTicketType = 0, customer = 0, article = 0;
};

TEST_F(MoneyEndToEndTest, TillSummarySplitLinesCardsCreditAndStockAgreeWithTheMoneyTaken) {
    showMainWindow();
    // Cola is 300 and a 50 deposit fee; coffee 450 at the counter and table 7; a pre-order is
    // 5000 against 2000 deposit; a day ticket 1500, a pass 2000. The card and credit parts are
    // Anna's.
    const Sale sales[] = {
        // A discounted 332.5 is 335 to the five forints, and its fee. Bank card, holiday cheque
        // and voucher are no mode of the single sale window: only parts of "Vegyes".
        {Kind::Single, Cash, 700, {}, "2"},
        {Kind::Single, Transfer, 385, {}, "1", "332,5"},
        {Kind::Single, MemberCard, 350},
        {Kind::Single, Credit, 350},
        {Kind::Single, Mixed, 700, {"200", "100", "100", "0", "300"}, "2"},
        // The point of sale's payment dialog offers cash, bank card, transfer and "Vegyes"
        // (its "Dolgozó" is staff eating free): holiday cheque, voucher, member card and
        // credit are only parts of "Vegyes", at the counter, a table and a pre-order alike.
        {Kind::Counter, Cash, 900, {}, "2"},
        {Kind::Counter, BankCard, 450},
        {Kind::Counter, Transfer, 450},
        {Kind::Counter, Mixed, 450, {"0", "200", "250"}},
        {Kind::Table, Cash, 450},
        {Kind::Table, BankCard, 450},
        {Kind::Table, Transfer, 450},
        {Kind::Table, Mixed, 1350, {"350", "0", "0", "1000", "0"}, "3"},
        {Kind::PreOrder, Cash, 3000},
        {Kind::PreOrder, BankCard, 3000},
        {Kind::PreOrder, Transfer, 3000},
        {Kind::PreOrder, Mixed, 3000, {"1000", "0", "0", "0", "1000", "1000"}},
        // Day tickets and passes as single products: no bank card, holiday cheque or voucher
        // of their own.
        {Kind::DayTicket, Cash, 1500},
        {Kind::DayTicket, Transfer, 1500},
        {Kind::DayTicket, MemberCard, 1500},
        {Kind::DayTicket, Credit, 1500},
        {Kind::DayTicket, Mixed, 1500, {"500", "0", "0", "500", "0", "500"}},
        {Kind::Pass, Cash, 2000},
        {Kind::Pass, Transfer, 2000},
        {Kind::Pass, MemberCard, 2000},
        {Kind::Pass, Credit, 2000},
        {Kind::Pass, Mixed, 2000, {"1000", "500", "500", "0", "0"}},
        // An invoice is paid in cash (rounded to 5 forints) or by transfer, nothing else; it
        // is a document of its own and takes nothing through the till.
        {Kind::Invoice, Cash, 2950},
        {Kind::Invoice, Transfer, 1271},
    };
    QMap<int, int> takenByMode;
    int products = 0, productsInCash = 0, splitWhole = 0;
    std::vector<std::pair<int, const Sale*>> splitReceipts;
    for (const Sale& sale : sales) {
        SCOPED_TRACE(testing::Message() << "kind " << int(sale.kind) << ", mode " << sale.mode);
        const int receipt = sell(sale);
        if (sale.kind == Kind::Invoice) continue;
        QMap<int, int> paid = sale.byMode();
        if (sale.kind == Kind::PreOrder) paid[Cash] += kPreOrderDeposit;
        for (auto it = paid.constBegin(); it != paid.constEnd(); ++it) {
            takenByMode[it.key()] += it.value();
            if (sale.product()) products += it.value();
            if (sale.product() && it.key() == Cash) productsInCash += it.value();
        }
        if (sale.mode == Mixed) splitWhole += sale.taken;
        if (sale.product() && sale.mode == Mixed) splitReceipts.emplace_back(receipt, &sale);
    }

    // Sold in error: a split product sale goes from today's products, its card part back to
    // the card; a pass from the card, a split pass with a card part, a pass on credit and a
    // split day ticket are deleted so ("Hibás" of "Törlés oka"). None of them stays in the
    // till, by any mode; the card and the credit get theirs back.
    const SplitParts cashAndCard{"50", "0", "0", "0", "300"};
    const int mixedDeleted = sellSingle(cola, "1", kProductSaleMixedPay, {}, nullptr, &cashAndCard);
    ProductLineActions actions(dm->connection());
    ProductLine deleted;
    deleted.id = mixedDeleted;
    deleted.sellerId = op;
    deleted.quantity = *db::Decimal::parse(QStringLiteral("-1"));
    deleted.receipt = receiptOf(mixedDeleted);
    actions.Delete(deleted, op);
    const int wrongOnCard = sellPass(PaymentMode::MemberCard);
    const SplitParts wrongParts{"1000", "0", "0", "500", "500"};
    const int wrongSplit = sellPass(PaymentMode::Mixed, &wrongParts);
    const int wrongOnCredit = sellPass(PaymentMode::Credit);
    const SplitParts ticketParts{"500", "0", "0", "500", "0", "500"};
    const int wrongTicket = sellDayTicket(PaymentMode::Mixed, &ticketParts);
    for (int sold : {wrongOnCard, wrongSplit, wrongOnCredit, wrongTicket}) DeletePass(dm->connection(), sold, op, true);
    // The main till: 5000 in and 2000 out in cash; 1000 other income by transfer.
    moveCash("+", "Főkassza", "5000", kCashMoveCash);
    moveCash("-", "Főkassza", "2000", kCashMoveCash);
    moveCash("+", "Egyéb", "1000", kCashMoveTransfer);
    takenByMode[Cash] += 3000;
    takenByMode[Transfer] += 1000;

    // Products 2485 (single) + 2250 (counter) + 2700 (table) + 20000 (pre-orders), day tickets
    // 7500, passes 10000, the tills 4000.
    EXPECT_EQ(tillTotal(QVariant()), "48935");
    int all = 0;
    for (auto it = takenByMode.constBegin(); it != takenByMode.constEnd(); ++it) {
        all += it.value();
        EXPECT_EQ(tillTotal(it.key()), std::to_string(it.value())) << "payment mode " << it.key();
    }
    EXPECT_EQ(all, 48935);
    // By "Vegyes" the report lists the split sales whole.
    EXPECT_EQ(tillTotal(Mixed), std::to_string(splitWhole));
    // The closing summary counts the receipts: the products, their cash alone.
    const QMap<QString, std::string> summary = closingSummary();
    EXPECT_EQ(summary.value(QStringLiteral("Összes Bevétel")), std::to_string(products));
    EXPECT_EQ(summary.value(QStringLiteral("Záró Készpénz")), std::to_string(productsInCash));
    EXPECT_EQ(products, 27435);
    EXPECT_EQ(productsInCash, 14600);
    // The split receipts as the viewer lists them: all they were paid, part by part.
    for (const auto& [receipt, sale] : splitReceipts)
        EXPECT_EQ(splitLinesShown(receipt),
                  QStringLiteral("%1 in %2").arg(sale->taken).arg(sale->parts.byMode().size()).toStdString())
            << "kind " << int(sale->kind);
    // The card and the credit: what was paid from them, the deleted sales' parts back.
    EXPECT_EQ(whole(value("select OSSZEG from TAGOK where AZON = :T", {{"T", anna}})),
              std::to_string(20000 - takenByMode.value(MemberCard)));
    EXPECT_EQ(whole(value("select HITELOSSZEG from TAGOK where AZON = :T", {{"T", anna}})),
              std::to_string(takenByMode.value(Credit)));
    EXPECT_EQ(takenByMode.value(MemberCard), 5150);
    EXPECT_EQ(takenByMode.value(Credit), 3850);
    EXPECT_EQ(stock(cola), "13");
    EXPECT_EQ(stock(coffee), "19");
    EXPECT_EQ(stock(cake), "6");
}

}  // namespace

namespace {

// Taken back: one sale of each road that may be deleted or cancelled, in each mode its window
// offers among cash, card, member card, credit and "Vegyes" (split ones with a card part). After
// each, the till report in all and by mode, the closing summary, the card, the credit and the
// stock are what they were before the sale; a split receipt's viewer lists nothing any more.
TEST_F(MoneyEndToEndTest, EverySaleTakenBackLeavesTheDayAsItWasBeforeIt) {
    showMainWindow();
    // Money that stays in the till all day, so that no report is empty.
    moveCash("+", "Főkassza", "5000", kCashMoveCash);
    const int course = insert("TANFOLYAM", {{"MEGNEV", "Úszás"}});
    const int enrolment = insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course}, {"TAGOKAZON", anna}});
    const Sale sales[] = {
        {Kind::Single, Cash, 350},
        {Kind::Single, MemberCard, 350},
        {Kind::Single, Credit, 350},
        {Kind::Single, Mixed, 350, {"50", "0", "0", "0", "300"}},
        {Kind::Counter, Cash, 450},
        {Kind::Counter, BankCard, 450},
        {Kind::Counter, Mixed, 450, {"200", "0", "0", "0", "250"}},
        {Kind::Table, Cash, 450},
        {Kind::Table, BankCard, 450},
        {Kind::Table, Mixed, 450, {"0", "0", "0", "200", "250"}},
        {Kind::PreOrder, Cash, 3000},
        {Kind::PreOrder, BankCard, 3000},
        {Kind::PreOrder, Mixed, 3000, {"1000", "0", "0", "1000", "1000"}},
        {Kind::Pass, Cash, 2000},
        {Kind::Pass, MemberCard, 2000},
        {Kind::Pass, Credit, 2000},
        {Kind::Pass, Mixed, 2000, {"1000", "0", "0", "500", "500"}},
        {Kind::DayTicket, Cash, 1500},
        {Kind::DayTicket, MemberCard, 1500},
        {Kind::DayTicket, Credit, 1500},
        {Kind::DayTicket, Mixed, 1500, {"500", "0", "0", "500", "500"}},
        {Kind::Course, Cash, 4000},
        {Kind::Course, Transfer, 4000},
        {Kind::Course, MemberCard, 4000},
        {Kind::Invoice, Cash, 2950},
        {Kind::Invoice, Transfer, 1271},
    };
    for (const Sale& sale : sales) {
        SCOPED_TRACE(testing::Message() << "kind " << int(sale.kind) << ", mode " << sale.mode);
        const QString before = dayFigures();
        const SplitParts* parts = sale.mode == Mixed ? &sale.parts : nullptr;
        int receipt = 0;
        std::function<void()> takeBack;
        switch (sale.kind) {
        case Kind::Single: {
            const std::pair<Mode, const char*> buttons[] = {{Cash, kProductSaleCashPay},
                                                            {MemberCard, kProductSaleMembershipPay},
                                                            {Credit, kProductSaleCreditPay},
                                                            {Mixed, kProductSaleMixedPay}};
            const char* button = nullptr;
            for (const auto& [mode, name] : buttons)
                if (mode == sale.mode) button = name;
            const bool payer = sale.mode == MemberCard || sale.mode == Credit;
            const int movement =
                sellSingle(cola, "1", button, payer ? QStringLiteral("12345") : QString(), nullptr, parts);
            receipt = receiptOf(movement);
            takeBack = [this, movement] { takeBackProductLine(movement); };
            break;
        }
        case Kind::Counter:
        case Kind::Table: {
            const int table = sale.kind == Kind::Table ? 7 : 0;
            const int line = openLine(coffee, "1", table);
            payAtTheScreen(table, PaymentMode(sale.mode), parts);
            receipt = value("select RENDJEGYAZON from KMTORZS where AZON = :K", {{"K", line}}).toInt();
            takeBack = [this, receipt] { takeBackProductLine(soldLineOf(receipt)); };
            break;
        }
        case Kind::PreOrder:
            receipt = payPreOrder(PaymentMode(sale.mode), parts);
            takeBack = [this, receipt] { takeBackProductLine(soldLineOf(receipt)); };
            break;
        case Kind::Pass: {
            const std::pair<Mode, PaymentMode> payments[] = {{Cash, PaymentMode::Cash},
                                                             {MemberCard, PaymentMode::MemberCard},
                                                             {Credit, PaymentMode::Credit},
                                                             {Mixed, PaymentMode::Mixed}};
            int pass = 0;
            for (const auto& [mode, payment] : payments)
                if (mode == sale.mode) pass = sellPass(payment, parts);
            takeBack = [this, pass] { DeletePass(dm->connection(), pass, op, true); };
            break;
        }
        case Kind::DayTicket: {
            const int ticket = sellDayTicket(PaymentMode(sale.mode), parts);
            takeBack = [this, ticket] { DeletePass(dm->connection(), ticket, op, true); };
            break;
        }
        case Kind::Course:
            payCourse(enrolment, sale.mode, sale.taken);
            takeBack = [this, enrolment, &sale] { payCourse(enrolment, sale.mode, -sale.taken); };
            break;
        case Kind::Invoice: {
            const int invoice = makeInvoice(sale.mode, sale.taken);
            takeBack = [this, invoice] {
                cancelInvoice(invoice);
                EXPECT_EQ(whole(value("select sum(OSSZEG) from SZAMLAFEJ where AZON = :H or STORNOSZAMLAAZON = :H",
                                      {{"H", invoice}})),
                          "0");
            };
            break;
        }
        }
        // An invoice is a document of its own: it takes nothing through the till.
        if (sale.kind != Kind::Invoice) {
            EXPECT_NE(dayFigures().toStdString(), before.toStdString());
        }
        const bool splitReceipt = sale.mode == Mixed && receipt != 0;
        if (splitReceipt) {
            EXPECT_EQ(splitLinesShown(receipt),
                      QStringLiteral("%1 in %2").arg(sale.taken).arg(sale.parts.byMode().size()).toStdString());
        }
        takeBack();
        EXPECT_EQ(dayFigures().toStdString(), before.toStdString());
        if (splitReceipt) {
            EXPECT_EQ(splitLinesShown(receipt), "0 in 0");
        }
    }
}

// A sale made in a window of its own is in the main window's lists once that window closes, and
// a product line is deleted there with "-" at once.
TEST_F(MoneyEndToEndTest, TheMainWindowListsShowASaleWhenItsWindowCloses) {
    showMainWindow();
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    db::Dataset* products = fomenu->productList()->dataset();
    db::Dataset* passes = fomenu->passList()->dataset();
    ASSERT_TRUE(products && products->isOpen() && passes && passes->isOpen());
    for (const Kind kind : {Kind::Counter, Kind::Table, Kind::PreOrder}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        const int receipt = sell({kind, Cash, kind == Kind::PreOrder ? 3000 : 450});
        const int line = value("select max(AZON) from KTORZS where RENDJEGYAZON = :R", {{"R", receipt}}).toInt();
        ASSERT_NE(line, 0);
        ASSERT_TRUE(products->locate(QStringLiteral("AZON"), line)) << "the line is not in the list";
        answer(ui::Answer::Yes);
        click("BitBtn19", frontdesktest::TabPage(form, TabFomenu));  // "-"
        EXPECT_EQ(value("select count(*) from KTORZS where AZON = :L", {{"L", line}}).toInt(), 0)
            << shownTexts().join('|').toStdString();
        EXPECT_FALSE(products->locate(QStringLiteral("AZON"), line));
    }
    // The day ticket sold in its window.
    auto* dayTicket = window<TNapijegyesbelepes>("Napijegyesbelepes");
    int ticket = 0;
    inDialog(
        "Napijegyesbelepes", [&] { dayTicket->ShowModal(dayTicketType, QStringLiteral("00001")); },
        [&] {
            ticket = sellDayTicket(PaymentMode::Cash);
            dayTicket->reject();
        });
    ASSERT_NE(ticket, 0);
    EXPECT_TRUE(passes->locate(QStringLiteral("AZON"), ticket)) << "the day ticket is not in the list";
}

}  // namespace
