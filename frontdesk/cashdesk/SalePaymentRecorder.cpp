/*
 * Turns one confirmed payment into database rows by running stored procedures under a single
 * action guard. Record() first settles which receipt is paid, inserting a head for a counter or
 * table sale or taking the order's key for a pre-order, because the ledger rows, the sale and the
 * split parts all refer to that key. The sale then takes the open lines and their total is checked
 * against the one the payable came from. Only after that is a pre-order closed, and the commit
 * comes last, so an exception at any step leaves nothing recorded.
 */
#include "frontdesk/cashdesk/SalePaymentRecorder.h"

#include "core/CashdeskRoles.h"
#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/StoredProc.h"
#include "shared/Clock.h"
#include "shared/FlagColumn.h"

#include <QDateTime>

namespace kelvora {
namespace {

// Key 0 stands for "none" in the record and is passed as null, so that no row refers to a key 0.
QVariant keyOrNull(int key) { return key == 0 ? QVariant() : QVariant(key); }
QVariant money(const db::Decimal& d) { return QVariant::fromValue(d); }
QVariant money(std::int64_t whole) { return QVariant::fromValue(db::Decimal::fromInt(whole)); }

// The receipt head's discount, member and employee: the same for a new head and a paid pre-order.
void setDiscountAndMember(db::StoredProc& proc, const SalePaymentRecord& p) {
    const DiscountBlock& d = p.discountBlock;
    proc.setParam(QStringLiteral("KEDV"), money(p.discount));
    proc.setParam(QStringLiteral("KEDVSZAZALEK"), d.percent);
    // The name is cut to 80 characters and the code to 14 before they are bound; a longer value is
    // shortened silently.
    proc.setParam(QStringLiteral("KEDVNEV"), d.name.left(80));
    proc.setParam(QStringLiteral("KEDVEAN"), d.code.left(14));
    proc.setParam(QStringLiteral("TAGOKAZON"), keyOrNull(d.member));
    proc.setParam(QStringLiteral("KAMATAZON"), d.rate);
    // The employee key counts only in employee mode. A key left in the record from an earlier
    // choice is passed as null in every other mode.
    proc.setParam(QStringLiteral("DOLGOZOAZON"), p.mode == PaymentMode::Employee ? keyOrNull(p.employee) : QVariant());
}

}  // namespace

// The employee test comes first, so an employee sale at table 5 carries the employee's name, while
// the same sale paid in cash is named "ASZTAL:5".
QString SaleReceiptName(const SalePaymentRecord& p) {
    if (p.mode == PaymentMode::Employee) return p.employeeName;
    if (p.kind == SalePaymentKind::Table) return QStringLiteral("ASZTAL:") + QString::number(p.table);
    return QStringLiteral("PULT");
}

// The connection, the split recorder and the clock are borrowed and must outlive this object.
// `split` may be null, and Record() tests it before use.
SalePaymentRecorder::SalePaymentRecorder(db::Connection& connection, SplitPayment* split, const Clock& clock)
    : conn_(connection), split_(split), clock_(clock) {}

// Adds one ledger row tied to the receipt. It has no commit of its own and relies on the guard
// that Record() holds. The amount is stored with the sign it comes with, so the caller decides the
// direction.
void SalePaymentRecorder::writeLedger(const SalePaymentRecord& p, const QString& name, const QString& remark,
                                      const db::Decimal& amount, int kind, int receipt) {
    db::StoredProc entry(conn_, QStringLiteral("Proc_TTorzs_Beszuras"));
    // Parameters that have no meaning for a discount or a deposit row are bound as null
    // explicitly.
    for (const char* empty : {"TAGOKAZON", "OKTATOKAZON", "KAMATERTEK", "BSTATAZON", "BTORZSAZON", "DATUMTOL",
                              "DATUMIG", "OKTATOKKIFIZAZON", "ALKAZON2"})
        entry.setParam(QString::fromLatin1(empty), QVariant());
    // The ledger's name column takes 40 characters.
    entry.setParam(QStringLiteral("EGYEBMEGNEV"), name.left(40));
    entry.setParam(QStringLiteral("MEGJEGY"), remark.left(100));
    entry.setParam(QStringLiteral("OSSZEG"), money(amount));
    entry.setParam(QStringLiteral("FIZMODAZON"), paymentKey(p.mode));
    entry.setParam(QStringLiteral("BEKIFIZMODAZON"), kind);
    entry.setParam(QStringLiteral("EGYSEGAZON"), p.unit);
    entry.setParam(QStringLiteral("RENDJEGYAZON"), receipt);
    entry.setParam(QStringLiteral("ALKAZON"), p.operatorKey);
    entry.execute();
}

// The sale took the lines open now, under its lock; they must be the lines the payable was
// worked out from, or a line another desk added meanwhile would be sold unpaid.
void SalePaymentRecorder::requireTotalledLines(const SalePaymentRecord& p, int receipt) {
    db::StoredProc totals(conn_, QStringLiteral("P_KMTorzs_Ar"));
    // Totals by receipt key, not by table or date, so this works only after the sale has put the
    // lines on that receipt.
    totals.setParam(QStringLiteral("MELYIK"), procmode::basketprice::kReceiptLines);
    totals.setParam(QStringLiteral("RENDJEGYAZON"), receipt);
    for (const char* none : {"ASZTALSZAM", "DATUMTOL", "DATUMIG"})
        totals.setParam(QString::fromLatin1(none), QVariant());
    totals.setParam(QStringLiteral("EGYSEGAZON"), p.unit);
    totals.setParam(QStringLiteral("ALKAZON"), p.operatorKey);
    totals.execute();
    // Lines and options come back as two sums and are compared together, exactly and without
    // rounding. If the screen totalled 3000 and another desk added a line of 500 before the sale,
    // 3500 is not 3000 and the exception ends the whole action.
    const db::Decimal sold = totals.output(QStringLiteral("KAJAAR")).value<db::Decimal>() +
                             totals.output(QStringLiteral("EGYSEGAR")).value<db::Decimal>();
    if (sold != p.linesTotal) throw db::DbError(kLinesChangedMeanwhile);
}

int SalePaymentRecorder::Record(const SalePaymentRecord& p) {
    // Everything below runs inside this guard. Leaving the method by an exception skips the commit
    // at the end, so the head, ledger rows and sale are undone together.
    db::ActionGuard guard(conn_);
    const int mode = paymentKey(p.mode);
    const DiscountBlock& d = p.discountBlock;
    // Tests for non-zero rather than for a sign: a member discount is negative, while the "100%"
    // discount is positive.
    const bool discounted = !p.discount.isZero();
    const QString discountName = QStringLiteral("Termék fizetés kedvezmény (") + d.code + QStringLiteral(")");
    int receipt = 0;
    // A pre-order already has its receipt head, so a new one is inserted only for counter and
    // table sales.
    if (p.kind != SalePaymentKind::PreOrder) {
        db::StoredProc head(conn_, QStringLiteral("Proc_Rendjegy_Beszuras"));
        head.setParam(QStringLiteral("NEV"), SaleReceiptName(p));
        for (const char* empty : {"IRANYITO", "VAROS", "CIM", "TELJESCIM", "TEL", "MOBIL", "FAX", "EMAIL", "MEGJEGY",
                                  "FELIRAT", "FELIRAT2", "FELIRAT3", "ROVIDNEV", "KISZIDO", "INTRENDSZAM"})
            head.setParam(QString::fromLatin1(empty), QString());
        // The payable is already net of the discount, which is passed separately through
        // setDiscountAndMember(); it must not be subtracted again.
        head.setParam(QStringLiteral("OSSZEG"), money(p.payable));
        head.setParam(QStringLiteral("FIZMODAZONE"), procmode::payment::kCash);
        head.setParam(QStringLiteral("ELOLEG"), money(db::Decimal()));
        head.setParam(QStringLiteral("FIZMODAZON"), mode);
        head.setParam(QStringLiteral("FIZMODAZONK"), mode);
        head.setParam(QStringLiteral("HATRALEK"), QVariant());
        head.setParam(QStringLiteral("FIZMODAZONH"), QVariant());
        head.setParam(QStringLiteral("HATDATUM"), QVariant());
        head.setParam(QStringLiteral("EGYSEGAZON"), p.unit);
        head.setParam(QStringLiteral("FIZDATUM"), clock_.now());
        for (const char* op : {"ALKFIZ", "ALKFELVETTE", "ALKAZON"})
            head.setParam(QString::fromLatin1(op), p.operatorKey);
        for (const char* no : {"RENDELES", "AKTIV", "UZLET", "SABLON"})
            head.setParam(QString::fromLatin1(no), QStringLiteral("F"));
        head.setParam(QStringLiteral("ELADASHONNAN"), static_cast<int>(p.kind));
        setDiscountAndMember(head, p);
        head.setParam(QStringLiteral("NTAKKASSZA"), flagText(p.tillBox));
        head.execute();
        // The new key exists only once the procedure has run, which is why the discount row and
        // the sale come after it.
        receipt = head.output(QStringLiteral("AZONOSITO")).toInt();
        // The remark names the place of sale even for an employee sale, where the head's NEV holds
        // the employee's name instead.
        if (discounted)
            writeLedger(p, discountName,
                        p.kind == SalePaymentKind::Table ? QStringLiteral("ASZTAL:") + QString::number(p.table)
                                                         : QStringLiteral("PULT"),
                        p.discount, 1, receipt);
    } else {
        // From here on the order's own key plays the part of the receipt key, and it is also what
        // the caller gets back.
        receipt = p.order;
        if (discounted) writeLedger(p, discountName, p.orderName, p.discount, 1, receipt);
        // The deposit is stored negative and goes into the ledger unchanged: a deposit of 2000
        // paid earlier is written as -2000 under kind 9, apart from the discount's kind 1.
        if (!p.orderDeposit.isZero())
            writeLedger(p, QStringLiteral("Termék rendelés előleg vissza"), p.orderName, p.orderDeposit, 9, receipt);
    }

    db::StoredProc sale(conn_, QStringLiteral("Proc_KMTorzs_Eladas"));
    sale.setParam(QStringLiteral("MELYIK"), static_cast<int>(p.kind));
    // One parameter serves two kinds: it holds the counter number for a counter sale and the table
    // number for a table sale. A pre-order passes 0 and is identified by its receipt key.
    sale.setParam(QStringLiteral("ASZTALSZAM"), p.kind == SalePaymentKind::Counter ? p.counter
                                                : p.kind == SalePaymentKind::Table ? p.table
                                                                                   : 0);
    sale.setParam(QStringLiteral("RENDJEGYAZON"), receipt);
    sale.setParam(QStringLiteral("RAKTARAZON"), p.warehouse);
    sale.setParam(QStringLiteral("EGYSEGAZON"), p.unit);
    sale.setParam(QStringLiteral("FIZMODAZON"), mode);
    sale.setParam(QStringLiteral("ALKAZON"), p.operatorKey);
    sale.execute();
    // Must stand between the sale and the commit: before the sale the receipt has no lines of this
    // payment to total, and after the commit a mismatch could no longer be undone.
    requireTotalledLines(p, receipt);

    if (p.kind == SalePaymentKind::PreOrder) {
        // Settles the existing head with the payment mode, payable, discount and member that a new
        // head receives at insertion, and sets AKTIV to 'F'.
        db::StoredProc order(conn_, QStringLiteral("Proc_Rendjegy_Modosit"));
        order.setParam(QStringLiteral("MELYIK"), procmode::orderchange::kPayment);
        order.setParam(QStringLiteral("RENDJEGYAZON"), p.order);
        order.setParam(QStringLiteral("AKTIV"), QStringLiteral("F"));
        order.setParam(QStringLiteral("HIBAS"), QStringLiteral("F"));
        order.setParam(QStringLiteral("FIZMODAZONE"), QVariant());
        order.setParam(QStringLiteral("ELOLEG"), QVariant());
        order.setParam(QStringLiteral("FIZMODAZON"), mode);
        order.setParam(QStringLiteral("FIZMODAZONK"), mode);
        order.setParam(QStringLiteral("OSSZEG"), money(p.payable));
        setDiscountAndMember(order, p);
        order.setParam(QStringLiteral("ALKFIZ"), p.operatorKey);
        order.execute();
        // A new head gets its till-box flag at insertion; for a pre-order the flag goes through
        // this separate procedure, in the same action.
        db::StoredProc flags(conn_, QStringLiteral("Proc_Rendjegy_Modosit_Ntak"));
        flags.setParam(QStringLiteral("RENDJEGYAZON"), p.order);
        flags.setParam(QStringLiteral("NTAKJSON"), QStringLiteral("F"));
        flags.setParam(QStringLiteral("NTAKUPLOAD"), QStringLiteral("F"));
        flags.setParam(QStringLiteral("NTAKKASSZA"), flagText(p.tillBox));
        flags.execute();
    }

    // The split parts belong to the same action as the receipt they pay.
    if (p.mode == PaymentMode::Mixed && split_)
        split_->RecordSplitPayment(0, 0, 0, 0, receipt, 1, p.splitMember, QStringLiteral("+"), QString());
    // Reached only when every step above has passed, so the returned key belongs to a fully
    // recorded payment.
    guard.commit();
    return receipt;
}

}  // namespace kelvora
