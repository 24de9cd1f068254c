#include "bench/soak/SoakDesk.h"

#include "bench/soak/SoakFixtures.h"
#include "bench/soak/SoakLog.h"
#include "bench/support/CheckInRoad.h"
#include "core/CouponService.h"
#include "core/Money.h"
#include "core/PassChangeWriter.h"
#include "core/ShiftRecords.h"
#include "core/TillReport.h"
#include "database/ActionGuard.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/Reconnect.h"
#include "database/StoredProc.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/cashdesk/SalePaymentRecorder.h"
#include "frontdesk/mainwindow/MainTabData.h"
#include "frontdesk/members/DayTicketSale.h"
#include "frontdesk/members/EntryListData.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "frontdesk/preorders/OrderListFilter.h"
#include "frontdesk/products/ProductSaleRecorder.h"
#include "shared/Clock.h"
#include "shared/Messages.h"

#include <unistd.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace soak {

namespace {

constexpr long kUserException = 335544517;  // isc_except: the database's own refusal

// A desk's mix of work: a draw below 100 picks the first kind whose bound is above it. The till is
// closed once, when the desk's day is over.
constexpr std::pair<int, Kind> kMix[] = {
    {33, Kind::CheckIn},   {41, Kind::ProductSale}, {47, Kind::CounterSale}, {51, Kind::PreOrder},
    {64, Kind::DayTicket}, {75, Kind::PassSale},    {80, Kind::CardTopUp},   {84, Kind::CashMove},
    {88, Kind::Invoice},   {91, Kind::Shift},       {94, Kind::Rename},      {97, Kind::PassDeletion},
    {100, Kind::Figures},
};

Kind kindOfDraw(int draw) {
    for (const auto& [bound, kind] : kMix)
        if (draw < bound) return kind;
    return Kind::Shift;
}

// An action the desk's rules or the database turned down: nothing was written. busy: because
// another desk held or took what it needed, which the program's own waiting must have overcome.
struct Refusal {
    QString message;
    bool busy = false;
};

// The database's refusals that name another desk at work: the program gave up waiting for it.
bool refusedForAnotherDesk(const db::DbError& e) {
    return e.isLockConflict() || e.exceptionName().endsWith(QLatin1String("_MASIK_GEP")) ||
           e.isException(QStringLiteral("E_SZAMLA_SORSZAM_FOGLALT"));
}

struct Done {
    qint64 key = 0;
    QString amount = QStringLiteral("0");
    QString extra;
    bool split = false;  // paid "Vegyes"
};

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Numbers the actions of the process: a desk run again in the same process (the check's
// test does) must not repeat an earlier run's ids.
qint64 actionsOfThisProcess = 0;

// The mixed payment as the split-payment dialog writes it, with the parts the desk chose.
class SplitParts : public kelvora::SplitPayment {
public:
    SplitParts(db::Connection& conn, int op) : conn_(conn), op_(op) {}
    // Cash and bank card, a random share each, summing to the amount.
    void share(int amount, QRandomGenerator& rng) {
        amounts_ = {};
        const int cash = 100 * int(rng.bounded(amount / 100 + 1));
        amounts_[kelvora::SplitCash] = db::Decimal::fromInt(cash);
        amounts_[kelvora::SplitBankCard] = db::Decimal::fromInt(amount - cash);
    }
    // The cash part of the last share, as the log keeps it for the check.
    QString cashPart() const { return amounts_[kelvora::SplitCash].toString(); }
    void SetAmountDue(const QString&) override {}
    bool showSplitPayment() override { return true; }
    bool WasConfirmed() const override { return true; }
    void RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment, int receipt,
                            int purchaseMode, int member, const QString& sign, const QString& dayTicketFlag) override {
        kelvora::WriteSplitLines(conn_, amounts_, op_, {passOrTicket, productMove, ledgerEntry, coursePayment, receipt},
                                 purchaseMode, member, sign, dayTicketFlag);
    }

private:
    db::Connection& conn_;
    int op_;
    kelvora::SplitAmounts amounts_{};
};

// The operator's message for a database error, as the desk's message service words it.
QString deskMessage(const db::DbError& e) {
    ui::Messages::clearShown();
    ui::runGuarded([&] { throw e; });
    const QStringList shown = ui::Messages::shownTexts();
    return shown.isEmpty() ? e.message() : shown.last();
}

// What a desk holds while attached: the connection and the classes the windows call.
struct Session {
    db::Connection conn;
    Fixtures fx;
    std::unique_ptr<benchsupport::CheckInRoad> road;
    std::unique_ptr<kelvora::CouponService> coupons;
    std::unique_ptr<SplitParts> split;
    std::unique_ptr<kelvora::DayTicketSale> dayTickets;
    std::unique_ptr<kelvora::PassSaleRecorder> passSales;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<kelvora::ProductSaleRecorder> productSales;
    std::unique_ptr<db::StoredProc> saleLine;
    kelvora::DayTicketType dayType;
};

class Desk {
public:
    explicit Desk(const DeskOptions& o) : o_(o), op_(operatorOfDesk(o.desk)), log_(o.logPath) {
        rng_.seed(quint32(::getpid()) ^ quint32(nowMs()));
    }

    int run() {
        if (!connect()) return 0;
        loggedIn_ = false;
        perform(Kind::Shift);  // the log-in row of the shift
        // SOAK_ONLY=<kind> narrows the mix to one action, to hunt a fault down.
        Kind only = Kind::CheckIn;
        const bool narrowed = kindFromName(qEnvironmentVariable("SOAK_ONLY"), only);
        while (nowMs() < o_.untilMs) {
            if (!s_ && !connect()) break;  // the connection broke in the last action
            const int r = int(rng_.bounded(100));
            perform(narrowed ? only : kindOfDraw(r));
        }
        // The desk's day is over: its till closed, the log-out of the shift.
        if (s_ && o_.closeTill) perform(Kind::TillClosing);
        if (s_ && loggedIn_) perform(Kind::Shift);
        return 0;
    }

private:
    // Attaches (again after the server went away), until it works or the time is up: at a
    // growing distance, said once when it begins and once when it is back.
    bool connect() {
        s_.reset();
        db::Reconnect reconnect({[this](const QString&, const QString& detail) {
                                     std::fprintf(stderr, "desk %d: reconnecting: %s\n", o_.desk, qPrintable(detail));
                                 },
                                 [this](const QString&) { std::fprintf(stderr, "desk %d: back\n", o_.desk); }});
        while (nowMs() < o_.untilMs) {
            try {
                auto s = std::make_unique<Session>();
                if (!reconnect.attach(s->conn, o_.params, [this] { return nowMs() < o_.untilMs; })) return false;
                s->fx = loadFixtures(s->conn);
                s->road = std::make_unique<benchsupport::CheckInRoad>(s->conn, op_, 1);
                s->coupons = std::make_unique<kelvora::CouponService>(s->conn);
                s->split = std::make_unique<SplitParts>(s->conn, op_);
                s->dayTickets = std::make_unique<kelvora::DayTicketSale>(s->conn, *s->coupons, s->split.get());
                s->passSales = std::make_unique<kelvora::PassSaleRecorder>(s->conn, *s->coupons, s->split.get());
                s->dm = std::make_unique<db::DataModule>(s->conn, QStringLiteral("Kelvora"), db::Catalogue::load());
                s->productSales = std::make_unique<kelvora::ProductSaleRecorder>(s->conn, *s->coupons, s->split.get(),
                                                                                 nullptr, kelvora::Clock::system());
                s->saleLine = std::make_unique<db::StoredProc>(s->conn, QStringLiteral("P_KMTorzs_Beszuras"),
                                                               QStringLiteral("PROC_KMTORZS_BESZURAS"));
                const auto type = kelvora::DayTicketNumbers(s->conn).findType(kDayTicketCode);
                if (!type) throw std::runtime_error("no day-ticket type");
                s->dayType = *type;
                s_ = std::move(s);
                return true;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "desk %d: attach: %s\n", o_.desk, e.what());
                QThread::msleep(200);
            }
        }
        return false;
    }

    void perform(Kind kind) {
        const QString id = QStringLiteral("%1.%2.%3").arg(o_.desk).arg(::getpid()).arg(++actionsOfThisProcess);
        const Member member = s_->fx.members[int(rng_.bounded(qsizetype(s_->fx.members.size())))];
        int product = s_->fx.products[int(rng_.bounded(qsizetype(s_->fx.products.size())))];
        int warehouse = kDeskWarehouse;
        // Every third product sale is the first of a product in a warehouse without its stock row:
        // the first such pair, so the desks meet on it.
        if (kind == Kind::ProductSale && rng_.bounded(3) == 0) {
            // Read before the action is logged: a connection the server broke here leaves nothing
            // in doubt, and the desk attaches again instead of ending.
            try {
                if (const auto pair = firstSaleWithoutStockRow()) std::tie(product, warehouse) = *pair;
            } catch (const db::DbError&) {
                s_.reset();
                return;
            }
        }
        qint64 attr = 0;
        if (kind == Kind::CheckIn || kind == Kind::PassSale || kind == Kind::CardTopUp) attr = member.id;
        if (kind == Kind::ProductSale) attr = product;
        // The pass a deletion takes is chosen before the action is logged, as the first sales' pair.
        if (kind == Kind::PassDeletion) {
            try {
                attr = ownPassToDelete();
            } catch (const db::DbError&) {
                s_.reset();
                return;
            }
            if (attr == 0) return;  // nothing of this desk's to delete yet
        }
        log_.intent(id, kind, attr);
        QElapsedTimer t;
        t.start();
        // Each action is tried once, as an operator's click: the program's own waiting and running
        // again is all it gets, and a refusal it shows is logged as one.
        try {
            Done d;
            switch (kind) {
            case Kind::CheckIn: d = checkIn(member); break;
            case Kind::DayTicket: d = dayTicket(id, member); break;
            case Kind::CardTopUp: d = cardTopUp(id, member); break;
            case Kind::CashMove: d = cashMove(id); break;
            case Kind::PassSale: d = passSale(id, member); break;
            case Kind::ProductSale: d = productSale(id, product, warehouse); break;
            case Kind::Shift: d = shift(); break;
            case Kind::Invoice: d = invoice(id); break;
            case Kind::CounterSale: d = counterSale(product); break;
            case Kind::PreOrder: d = preOrder(id, product); break;
            case Kind::Rename: d = rename(id, member, product); break;
            case Kind::PassDeletion: d = passDeletion(int(attr)); break;
            case Kind::Figures: d = figures(); break;
            case Kind::TillClosing: d = tillClosing(); break;
            }
            log_.acknowledged(id, d.key, d.amount, t.nsecsElapsed() / 1e6, d.extra, d.split,
                              d.split ? s_->split->cashPart() : QString());
        } catch (const Refusal& r) {
            log_.refused(id, r.busy, r.message);
        } catch (const db::DbError& e) {
            if (e.isLockConflict() || e.gdsCode() == kUserException || e.gdsCode() == 0) {
                log_.refused(id, refusedForAnotherDesk(e), deskMessage(e));
                return;
            }
            // The connection broke: whether the action landed is for the check to tell.
            log_.inDoubt(id, db::errorDetail(e));
            s_.reset();
        }
    }

    Done checkIn(const Member& m) {
        // A check-in takes a fraction of a millisecond here: one desk letting the same pass in
        // twice within one millisecond is what the checker reads as one entry written twice.
        // A receptionist never scans that fast.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now <= lastCheckInMs_) QThread::msleep(static_cast<unsigned long>(lastCheckInMs_ - now + 1));
        QString refusal;
        const auto entry = s_->road->enter(m.code, refusal);
        lastCheckInMs_ = QDateTime::currentMSecsSinceEpoch();
        if (!entry) throw Refusal{refusal};
        return {entry->entryId, QStringLiteral("0"), entry->ticketNumber};
    }

    // Paid in cash, from a member's card, on a member's credit or part in cash, part by bank
    // card: the card and the credit limit are where two desks race for the last forints.
    Done dayTicket(const QString& id, const Member& payer) {
        kelvora::DayTicketSaleRequest r;
        const int how = int(rng_.bounded(4));
        if (how == 1 || how == 2) {
            r.payment = how == 1 ? kelvora::PaymentMode::MemberCard : kelvora::PaymentMode::Credit;
            r.payerId = payer.id;
        } else if (how == 3) {
            r.payment = kelvora::PaymentMode::Mixed;
            s_->split->share(2000, rng_);
        }
        r.type = s_->dayType;
        r.routedCode = s_->dayType.code;
        r.name = QStringLiteral("Vendég");
        r.remark = id;
        r.validDate = QDate::currentDate();
        r.expiry = r.validDate;
        r.from = QTime(0, 0);
        r.until = QTime(23, 59);
        r.price = db::Decimal::fromInt(2000);
        r.unitId = 1;
        r.operatorId = op_;
        ui::Messages::clearShown();
        const auto sold = s_->dayTickets->sell(r);
        if (!sold) {
            const QStringList shown = ui::Messages::shownTexts();
            const QString message = shown.isEmpty() ? QStringLiteral("no day ticket") : shown.last();
            throw Refusal{message, message == kelvora::kNoFreeDayTicketNumber};
        }
        return {sold->ticketId, sold->recorded.toString(), sold->number, how == 3};
    }

    Done passSale(const QString& id, const Member& m) {
        kelvora::PassSaleRecord r;
        // Every other pass is of the type that comes with a product, sold with it.
        const bool withProduct = rng_.bounded(2) == 0;
        r.passTypeId = withProduct ? s_->fx.productPassTypeId : s_->fx.passTypeId;
        r.occasions = kSoldPassOccasions;
        r.payment = kelvora::PaymentMode::Cash;
        // Every fourth is paid part in cash, part by bank card: the pass and its product together.
        if (rng_.bounded(4) == 0) {
            r.payment = kelvora::PaymentMode::Mixed;
            s_->split->share(12000 + (withProduct ? int(kPassProductPrice) : 0), rng_);
        }
        r.memberId = m.id;
        r.memberCode = m.code;
        r.validFrom = QDate::currentDate();
        r.validUntil = r.validFrom.addDays(60);
        r.expiry = r.validUntil;
        r.remark = id;
        r.price = db::Decimal::fromInt(12000);
        r.unitId = 1;
        r.operatorId = op_;
        r.workstation = o_.desk;
        r.warehouseId = kDeskWarehouse;
        // Every third sale spends a coupon, one of the few lowest unused, as desks meet on them.
        if (rng_.bounded(3) == 0) {
            db::Query q(s_->conn);
            q.setSql(QStringLiteral("select first 1 skip %1 AZON from KUPONOK where MEGJEGY = 'soak' and "
                                    "BTORZSAZON2 is null order by AZON")
                         .arg(rng_.bounded(4)));
            q.open();
            if (!q.eof()) r.couponNumber = q.field(0).toInt();
        }
        const kelvora::PassSaleResult done = s_->passSales->Record(r);
        return {done.passKey, r.recordedAmount().toString(),
                r.couponNumber ? QString::number(r.couponNumber) : QString(), r.payment == kelvora::PaymentMode::Mixed};
    }

    // The first product and empty warehouse of the fixtures without a stock row of it yet.
    std::optional<std::pair<int, int>> firstSaleWithoutStockRow() {
        db::Query q(s_->conn);
        q.setSql(QStringLiteral(
            "select first 1 K.AZON, W.AZON from RAKTAR W cross join KAJA K where W.MEGJEGY = 'soak' and K.MEGJEGY = "
            "'soak' and not exists (select 1 from RAKTARKESZLET R where R.RAKTARAZON = W.AZON and R.KAJAAZON = "
            "K.AZON) order by W.AZON, K.AZON"));
        q.open();
        if (q.eof()) return std::nullopt;
        return std::make_pair(q.field(0).toInt(), q.field(1).toInt());
    }

    // A single product sale as the sale window records it: the movement, its paid receipt and
    // line, in cash or part in cash, part by bank card.
    Done productSale(const QString& id, int product, int warehouse) {
        kelvora::ProductSaleRecord r;
        r.productId = product;
        r.productName = QStringLiteral("Termék");
        r.quantity = db::Decimal::fromInt(1);
        r.price = db::Decimal::fromInt(650);
        r.payment = kelvora::PaymentMode::Cash;
        if (rng_.bounded(4) == 0) {
            r.payment = kelvora::PaymentMode::Mixed;
            s_->split->share(650, rng_);
        }
        r.remark = id;
        r.warehouseId = warehouse;
        r.unitId = 1;
        r.operatorId = op_;
        r.workstation = o_.desk;
        const kelvora::ProductSaleResult done = s_->productSales->Record(r);
        return {done.movement, r.lineTotal().toString(), {}, r.payment == kelvora::PaymentMode::Mixed};
    }

    // A line on the desk's own counter, as the quantity dialog writes it (inside the caller's action).
    void counterLine(int product, int price, const QVariant& order = {}) {
        db::StoredProc& line = *s_->saleLine;
        line.clearParams();
        line.setParam(QStringLiteral("KAJAAZON"), product);
        line.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(db::Decimal::fromInt(1)));
        line.setParam(QStringLiteral("KAJAAR"), QVariant::fromValue(db::Decimal::fromInt(price)));
        line.setParam(QStringLiteral("ASZTALSZAM"), 0);
        line.setParam(QStringLiteral("PULTSZAM"), order.isNull() ? 1 : 0);
        line.setParam(QStringLiteral("RENDELES"), order.isNull() ? QStringLiteral("F") : QStringLiteral("T"));
        line.setParam(QStringLiteral("RENDJEGYAZON"), order);
        line.setParam(QStringLiteral("EGYSEGAZON"), 1);
        line.setParam(QStringLiteral("ALKAZON"), op_);
        line.execute();
    }

    // The payment dialog's record of what the screen totalled, in cash or split.
    kelvora::SalePaymentRecord payment(int total, int deposit) {
        kelvora::SalePaymentRecord p;
        p.mode = kelvora::PaymentMode::Cash;
        p.payable = kelvora::RoundPayable(db::Decimal::fromInt(total - deposit), true);
        if (rng_.bounded(3) == 0) {
            p.mode = kelvora::PaymentMode::Mixed;
            s_->split->share(int(p.payable), rng_);
        }
        p.discountBlock =
            kelvora::MakeDiscountBlock(kelvora::SaleDiscount::None, {}, kelvora::kNoDiscountRate, 0, {}, {});
        p.discount = db::Decimal::fromInt(0);
        p.linesTotal = db::Decimal::fromInt(total);
        p.unit = 1;
        p.warehouse = 1;
        p.operatorKey = op_;
        return p;
    }

    // One or two lines on the desk's counter, paid at once: the receipt and its lines sold.
    Done counterSale(int product) {
        db::ActionGuard guard(s_->conn);
        const int lines = 1 + int(rng_.bounded(2));
        for (int i = 0; i < lines; ++i) counterLine(product, 300 + 150 * i);
        kelvora::SalePaymentRecord p = payment(lines == 1 ? 300 : 750, 0);
        p.kind = kelvora::SalePaymentKind::Counter;
        p.counter = 1;
        const int receipt = kelvora::SalePaymentRecorder(s_->conn, s_->split.get(), kelvora::Clock::system()).Record(p);
        guard.commit();
        return {receipt, QString::number(p.payable), {}, p.mode == kelvora::PaymentMode::Mixed};
    }

    // A pre-order of two lines taken with a cash deposit, then paid: the deposit is given back
    // against the payable.
    Done preOrder(const QString& id, int product) {
        db::ActionGuard guard(s_->conn);
        counterLine(product, 1000, 1);
        counterLine(product, 1500, 1);
        const int deposit = 500 * int(rng_.bounded(3));
        db::StoredProc head(s_->conn, QStringLiteral("P_Rendjegy_Beszuras"), QStringLiteral("PROC_RENDJEGY_BESZURAS"));
        head.setParam(QStringLiteral("NEV"), QStringLiteral("Soak rendelés"));
        head.setParam(QStringLiteral("MEGJEGY"), id);
        head.setParam(QStringLiteral("RENDELES"), QStringLiteral("T"));
        head.setParam(QStringLiteral("AKTIV"), QStringLiteral("T"));
        head.setParam(QStringLiteral("SABLON"), QStringLiteral("F"));
        head.setParam(QStringLiteral("UZLET"), QStringLiteral("F"));
        head.setParam(QStringLiteral("ELOLEG"), QVariant::fromValue(db::Decimal::fromInt(-deposit)));
        head.setParam(QStringLiteral("FIZMODAZONE"), 1);
        head.setParam(QStringLiteral("EGYSEGAZON"), 1);
        head.setParam(QStringLiteral("ALKAZON"), op_);
        head.setParam(QStringLiteral("ALKFELVETTE"), op_);
        head.setParam(QStringLiteral("ELADASHONNAN"), 2);
        head.setParam(QStringLiteral("KAMATAZON"), 1);
        head.setParam(QStringLiteral("HATDATUM"), QDateTime::currentDateTime().addDays(1));
        head.execute();
        const int order = head.output(QStringLiteral("AZONOSITO")).toInt();
        if (deposit > 0) {
            db::StoredProc entry(s_->conn, QStringLiteral("PROC_TTORZS_BESZURAS"),
                                 QStringLiteral("PROC_TTORZS_BESZURAS"));
            entry.setParam(QStringLiteral("EGYEBMEGNEV"), QStringLiteral("Termék rendelés előleg"));
            entry.setParam(QStringLiteral("MEGJEGY"), id);
            entry.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(db::Decimal::fromInt(deposit)));
            entry.setParam(QStringLiteral("FIZMODAZON"), 1);
            entry.setParam(QStringLiteral("BEKIFIZMODAZON"), 8);
            entry.setParam(QStringLiteral("EGYSEGAZON"), 1);
            entry.setParam(QStringLiteral("RENDJEGYAZON"), order);
            entry.setParam(QStringLiteral("ALKAZON"), op_);
            entry.execute();
        }
        kelvora::SalePaymentRecord p = payment(2500, deposit);
        p.kind = kelvora::SalePaymentKind::PreOrder;
        p.order = order;
        p.orderName = QStringLiteral("Soak rendelés");
        p.orderDeposit = db::Decimal::fromInt(-deposit);
        kelvora::SalePaymentRecorder(s_->conn, s_->split.get(), kelvora::Clock::system()).Record(p);
        guard.commit();
        return {order, QString::number(p.payable), QString::number(deposit), p.mode == kelvora::PaymentMode::Mixed};
    }

    // A cash-ledger entry of the action (its id in the remark); returns its key.
    qint64 ledgerEntry(const QString& id, const QVariant& member, const QString& name, int amount, int kind) {
        db::StoredProc entry(s_->conn, QStringLiteral("PROC_TTORZS_BESZURAS"), QStringLiteral("PROC_TTORZS_BESZURAS"));
        entry.setParam(QStringLiteral("TAGOKAZON"), member);
        entry.setParam(QStringLiteral("EGYEBMEGNEV"), name);
        entry.setParam(QStringLiteral("MEGJEGY"), id);
        entry.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(db::Decimal::fromInt(amount)));
        entry.setParam(QStringLiteral("FIZMODAZON"), 1);
        entry.setParam(QStringLiteral("BEKIFIZMODAZON"), kind);
        entry.setParam(QStringLiteral("EGYSEGAZON"), 1);
        entry.setParam(QStringLiteral("ALKAZON"), op_);
        entry.execute();
        return entry.output(QStringLiteral("AZONOSITO")).toLongLong();
    }

    // Money put on a member's card: the till's "Tagsági befizetés" entry and the card's balance.
    Done cardTopUp(const QString& id, const Member& m) {
        const int amount = 1000 * (1 + int(rng_.bounded(3)));
        db::ActionGuard guard(s_->conn);
        const qint64 key = ledgerEntry(id, m.id, QStringLiteral("Próba Tag"), amount, 3);
        db::StoredProc card(s_->conn, QStringLiteral("PROC_TAGSAGI_OSSZEG"), QStringLiteral("PROC_TAGSAGI_OSSZEG"));
        card.setParam(QStringLiteral("TAGOKAZON"), m.id);
        card.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
        card.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(db::Decimal::fromInt(amount)));
        card.execute();
        guard.commit();
        return {key, QString::number(amount), {}};
    }

    // Cash into the main till or out of it ("FŐKASSZA").
    Done cashMove(const QString& id) {
        const int amount = (rng_.bounded(2) ? 1 : -1) * 5000;
        db::ActionGuard guard(s_->conn);
        const qint64 key = ledgerEntry(id, QVariant(), QStringLiteral("Főkassza"), amount, 5);
        guard.commit();
        return {key, QString::number(amount), {}};
    }

    // An invoice of one or two items to the soak's customer, made from the operator's basket as
    // the invoice window makes it: the basket, the invoice with its number and the emptied
    // basket land together. Two desks may take the same number: the later one is told to retry.
    Done invoice(const QString& id) {
        db::ActionGuard guard(s_->conn);
        db::StoredProc item(s_->conn, QStringLiteral("P_Szamlara_Beszuras"), QStringLiteral("PROC_SZAMLARA_BESZURAS"));
        db::Decimal total;
        const qsizetype items = 1 + rng_.bounded(s_->fx.invoiceItems.size());
        for (qsizetype i = 0; i < items; ++i) {
            const db::Decimal price = db::Decimal::fromInt(500 * (1 + int(rng_.bounded(6))));
            const int quantity = 1 + int(rng_.bounded(3));
            item.clearParams();
            item.setParam(QStringLiteral("SZAMLACIKKAZON"), s_->fx.invoiceItems[i]);
            item.setParam(QStringLiteral("BRUTTOAR"), QVariant::fromValue(price));
            item.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(db::Decimal::fromInt(quantity)));
            item.setParam(QStringLiteral("ALKAZON"), op_);
            item.execute();
            total += price * db::Decimal::fromInt(quantity);
        }
        db::StoredProc make(s_->conn, QStringLiteral("Proc_Szamlat_Elkeszit"), QStringLiteral("PROC_SZAMLAT_ELKESZIT"));
        const QDate today = QDate::currentDate();
        make.setParam(QStringLiteral("FIZMODAZON"), 1);
        make.setParam(QStringLiteral("VEVOAZON"), s_->fx.customerId);
        make.setParam(QStringLiteral("IBINIAZON"), QVariant());
        make.setParam(QStringLiteral("SZAMLATIPUSAZON"), 1);
        make.setParam(QStringLiteral("SZAMLAKELTE"), today);
        make.setParam(QStringLiteral("TELJESITESDATUMA"), today);
        make.setParam(QStringLiteral("FIZETESIHATARIDO"), today);
        make.setParam(QStringLiteral("STORNOSZAMLAAZON"), QVariant());
        make.setParam(QStringLiteral("STORNOZOTT"), QStringLiteral("F"));
        make.setParam(QStringLiteral("STORNOOKA"), QString());
        make.setParam(QStringLiteral("SZAMLATOMBAZON"), 1);
        make.setParam(QStringLiteral("SZAMLANYELVAZON"), 1);
        make.setParam(QStringLiteral("MEGJEGY"), id);
        make.setParam(QStringLiteral("ALKAZON"), op_);
        make.execute();
        const int key = make.output(QStringLiteral("SZAMLA_FEJ_AZON")).toInt();
        db::Query q(s_->conn);
        q.setSql(QStringLiteral("delete from SZAMLARA where ALKAZON = :A"));
        q.setParam(QStringLiteral("A"), op_);
        q.execSql();
        q.setSql(QStringLiteral("select SORSZAM from SZAMLAFEJ where AZON = :K"));
        q.setParam(QStringLiteral("K"), key);
        q.open();
        const QString number = q.eof() ? QString() : q.field(0).toString();
        q.close();
        s_->conn.commitRetaining();
        guard.commit();
        return {key, total.toString(), number};
    }

    // Log-out with the time worked, or log-in again: the shift row of the operator and day.
    Done shift() {
        db::ActionGuard guard(s_->conn);
        int key = 0;
        if (loggedIn_) {
            kelvora::WriteLogoutShiftRow(*s_->dm, op_, QTime(0, 1), QVariant());
            db::Query q(s_->conn);
            q.setSql(
                QStringLiteral("select first 1 AZON from ASTAT where ALKAZON = :A order by BELEPDATUM desc "
                               "nulls last, AZON desc"));
            q.setParam(QStringLiteral("A"), op_);
            q.open();
            key = q.eof() ? 0 : q.field(0).toInt();
        } else {
            key = kelvora::WriteLoginShiftRow(*s_->dm, op_, QVariant());
        }
        guard.commit();
        loggedIn_ = !loggedIn_;
        return {key, QStringLiteral("0"), loggedIn_ ? QStringLiteral("be") : QStringLiteral("ki")};
    }

    // One of the desk's own passes sold today that no coupon names (a deleted pass keeps its
    // coupons), among the last few; 0 when there is none yet.
    qint64 ownPassToDelete() {
        db::Query q(s_->conn);
        q.setSql(QStringLiteral("select first 1 skip %1 B.AZON from BTORZS B where B.ALKAZON = :A and B.TAGOKAZON <> 1 "
                                "and B.MEGJEGY <> 'soak' and not exists (select 1 from KUPONOK K where "
                                "K.BTORZSAZON2 = B.AZON or K.BTORZSAZON = B.AZON) order by B.AZON desc")
                     .arg(rng_.bounded(4)));
        q.setParam(QStringLiteral("A"), op_);
        q.open();
        return q.eof() ? 0 : q.field(0).toLongLong();
    }

    // A member or a product renamed as their editors store it: the name column of the row posted.
    // Other desks meanwhile let the member in, sell him passes and sell the product.
    Done rename(const QString& id, const Member& m, int product) {
        const bool member = rng_.bounded(2) == 0;
        const QString name = (member ? QStringLiteral("Tag-") : QStringLiteral("Termék-")) + id;
        db::Dataset row(s_->conn, member ? QStringLiteral("Tagok") : QStringLiteral("Kaja"),
                        member ? QStringLiteral("select AZON, NEV from TAGOK where AZON = :K")
                               : QStringLiteral("select AZON, MEGNEV from KAJA where AZON = :K"));
        row.setParam(QStringLiteral("K"), member ? m.id : product);
        row.open();
        db::ActionGuard guard(s_->conn);
        row.edit();
        row.setField(member ? QStringLiteral("NEV") : QStringLiteral("MEGNEV"), name);
        row.post();
        guard.commit();
        return {member ? m.id : product, QStringLiteral("0"), name};
    }

    // One of the desk's passes deleted as sold in error and put back, as the pass list deletes it
    // and the list of deleted passes restores it: two actions of the program, one of the desk.
    Done passDeletion(int pass) {
        kelvora::DeletePass(s_->conn, pass, op_, true);
        kelvora::EntryListData(s_->conn).putBackRemovedPass(pass);
        return {pass, QStringLiteral("0"), {}};
    }

    // The counts and totals the desk shows, as its windows read them: "B", "N" and "E", today's
    // entries, the pre-order counts and the till report.
    Done figures() {
        kelvora::MainTabData tab(*s_->dm);
        QStringList read;
        for (char kind : {'B', 'N', 'E'}) read << tab.cashTotal(kind, QDate::currentDate()).amount.toString();
        read << QString::number(kelvora::EntryListData(s_->conn).entriesOfDay(kelvora::EntryFilter::All, false));
        kelvora::OrderListFilter filter;
        filter.unit = 1;
        db::Query orders(s_->conn);
        orders.setSql(kelvora::OrderPanelCountSql(filter));
        const QVariantMap params = kelvora::OrderPanelCountParams(filter, QDateTime::currentDateTime());
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) orders.setParam(it.key(), it.value());
        orders.open();
        read << orders.field(0).toString();
        orders.close();
        db::Dataset report(s_->conn, QStringLiteral("Kassza"));
        const kelvora::TillReportTotals till =
            kelvora::RunTillReport(report, {QDate::currentDate(), QDate::currentDate(), s_->fx.workstationId, op_});
        read << (till.amount ? till.amount->toString() : QStringLiteral("-"));
        return {0, QStringLiteral("0"), read.join(QLatin1Char('/'))};
    }

    // The desk's main till closed at the end of its day, as the till window's "Zárás" does: the
    // report's cash total read, the discrepancy against the counted takings stored with the
    // closing. The counted cash is off the report by up to a few hundred forints.
    Done tillClosing() {
        db::Query day(s_->conn);
        day.setSql(
            QStringLiteral("select AZON, KASSZAZARVA, KASSZANYITO from ASTAT where ALKAZON = :A and "
                           "BELEPDATUM = :D"));
        day.setParam(QStringLiteral("A"), op_);
        day.setParam(QStringLiteral("D"), QDate::currentDate());
        day.open();
        if (day.eof()) throw Refusal{QStringLiteral("no till day")};
        const int key = day.field(0).toInt();
        if (day.field(1).toString() == QLatin1String("T")) return {key, QStringLiteral("0"), QStringLiteral("zárva")};
        const db::Decimal opening = day.isNull(2) ? db::Decimal() : day.field(2).value<db::Decimal>();
        day.close();
        db::Dataset report(s_->conn, QStringLiteral("Kassza"));
        const kelvora::TillReportTotals totals = kelvora::RunDiscrepancyReport(
            report, {QDate::currentDate(), QDate::currentDate(), s_->fx.workstationId, op_}, false);
        const db::Decimal machine = totals.amount.value_or(db::Decimal());
        const db::Decimal counted =
            opening + machine.rescaled(0) + db::Decimal::fromInt(100 * (int(rng_.bounded(7)) - 3));
        const kelvora::TillDiscrepancy d = kelvora::ComputeDiscrepancy(opening, counted, totals);
        db::ActionGuard guard(s_->conn);
        db::Query close(s_->conn);
        close.setSql(QStringLiteral(
            "update ASTAT set KASSZANYITVA = 'F', KASSZAZARVA = 'T', KASSZAZARODATUM = current_timestamp, "
            "KASSZAZARO = :Z, KASSZARHIANY = :H where AZON = :K"));
        close.setParam(QStringLiteral("Z"), QVariant::fromValue(counted));
        close.setParam(QStringLiteral("H"), QVariant::fromValue(d.discrepancy));
        close.setParam(QStringLiteral("K"), key);
        close.execSql();
        guard.commit();
        return {key, d.discrepancy.toString(), counted.toString()};
    }

    DeskOptions o_;
    int op_;
    EventLog log_;
    QRandomGenerator rng_;
    qint64 lastCheckInMs_ = 0;  // when this desk last let a pass in
    std::unique_ptr<Session> s_;
    bool loggedIn_ = false;
};

}  // namespace

int runDesk(const DeskOptions& options) {
    ui::Messages::setTestMode(true);
    try {
        Desk desk(options);
        return desk.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desk %d: %s\n", options.desk, e.what());
        return 1;
    }
}

}  // namespace soak
