/*
 * Reads and writes the pending lines kept on warehouse stock rows and turns them into a posted,
 * printable voucher. A code goes through LookUpCode to a stock row, EnterLine merges quantity and
 * price into that row, and Post hands the whole warehouse to a stored procedure. PendingTotal,
 * PendingCount and ClearOwnPendingLines regard a row as pending while its BESZERMENNY is above 0.
 * Money and quantities are carried as integers at 4 decimals, with products in 128 bits, so no
 * floating point enters a price. Writes run inside an ActionGuard and count only once its commit
 * is reached.
 */
#include "frontdesk/products/GoodsReceiptData.h"

#include "core/ReportRows.h"
#include "core/RoutingTargets.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "report/Report.h"
#include "shared/DatasetModel.h"
#include "shared/FlagColumn.h"

#include <stdexcept>

namespace kelvora {
namespace {

// VoucherKindOf falls back to the first row, so the order matters. The two kinds that take stock
// out, 2 and 3, carry the issue flag that Post passes on as KIADASIJEGY, and kinds 3 and 4 share
// one line dialog mode.
const VoucherKind kKinds[] = {
    {1, "RadioButton3", "Termék bevételezés", "Bevételez", "Valóban bevételezi?", false, 1, true},
    {2, "RadioButton4", "Termék kivételezés", "Kivételez", "Valóban kivételezi?", true, 2, true},
    {3, "RadioButton10", "Termék hiány", "Hiányt rög.", "Valóban rögzíti a hiányt?", true, 3, false},
    {4, "RadioButton11", "Termék többlet", "Többl. rög.", "Valóban rögzíti a hiányt?", false, 3, false},
};

// A pending line's worth stays within what the database multiplies and adds up exactly.
constexpr __int128 kLineWorthLimit = static_cast<__int128>(10'000'000'000LL) * 100'000'000LL;  // 10^10 at scale 8

// Left joins keep the voucher's row even when its supplier, payment mode or operator has no
// matching record; the inner form would print no header at all.
const QString kVoucherHead = QStringLiteral(
    "select BJ.AZON, BJ.BEVJEGYSZAM, BJ.MEGJEGY, BJ.DATUM, BJ.OSSZEG, BS.MEGNEV, F.MEGNEV as MEGNEV2, A.NEV "
    "from BEVJEGY BJ left join BESZALLITO BS on BS.AZON = BJ.BESZALLITOAZON "
    "left join FIZMOD F on F.AZON = BJ.FIZMODAZON left join ALK A on A.AZON = BJ.ALKAZON where BJ.AZON = :A");
// Items of a voucher, archived ones too; no line drops out for a missing product row.
const QString kVoucherItems = QStringLiteral(
    "select K.MEGNEV, KT.KAJAAR, KT.MENNYISEG, KT.MENNYISEG * KT.KAJAAR as OSSZAR from KTORZS KT "
    "left join KAJA K on K.AZON = KT.KAJAAZON where KT.BEVJEGYAZON = :A "
    "union all select K.MEGNEV, KT.KAJAAR, KT.MENNYISEG, KT.MENNYISEG * KT.KAJAAR from KTOROL KT "
    "left join KAJA K on K.AZON = KT.KAJAAZON where KT.BEVJEGYAZON = :A");

// Brings a database value to scale 4 whatever type the driver gave it. Null, such as a sum over no
// rows, and text that does not parse both become 0, so callers can't tell them from a stored 0.
db::Decimal decimalOf(const QVariant& v) {
    if (v.isNull()) return db::Decimal(0, 4);
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>().rescaled(4);
    return db::Decimal::parse(v.toString()).value_or(db::Decimal(0, 4)).rescaled(4);
}

// Exact in 128 bits up to n = 38. With n = 0 it gives 1, which unitsAt relies on when both scales
// are equal.
__int128 pow10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// n / d rounded half to even.
__int128 divideHalfEven(__int128 n, __int128 d) {
    // A negative divisor occurs when a line takes off more than is pending. Moving the sign to n
    // lets the remainder test below assume d > 0.
    if (d < 0) n = -n, d = -d;
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) r = -r;
    // Doubling the remainder compares it with half of d without a fraction. 25/10 leaves 2 and a
    // tie, and 2 is even, so it stays 2; 35/10 goes from 3 to 4. The direction comes from n
    // because q can be 0: -7/10 truncates to 0 and must become -1.
    if (2 * r > d || (2 * r == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
    return q;
}

// Units at `scale` of a value; more decimals are rounded half to even.
__int128 unitsAt(const db::Decimal& d, int scale) {
    // Widening is exact and needs no rounding. Narrowing does: 1234565 units at scale 5 (12.34565)
    // ask for 123456.5 at scale 4, and the tie goes to the even 123456, or 12.3456.
    if (scale >= d.scale()) return static_cast<__int128>(d.units()) * pow10(scale - d.scale());
    return divideHalfEven(d.units(), pow10(d.scale() - scale));
}

}  // namespace

// An unknown kind gets the first row rather than an error, so Post would write it as kind 1. The
// reference points into a static table and stays valid.
const VoucherKind& VoucherKindOf(int kind) {
    for (const VoucherKind& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// Built on the first call and kept for the program's life, so callers may hold on to the reference
// and the pointers in it.
const std::vector<PaymentChoice>& PaymentChoices() {
    static const std::vector<PaymentChoice> choices = {
        {"RadioButton1", "Készpénz", 1, true},         {"RadioButton2", "Átutalás", 2, false},
        {"RadioButton5", "Nem lesz fizetve", 6, true}, {"RadioButton6", "Csekk", 10, false},
        {"RadioButton7", "Bank befiz.", 11, true},     {"RadioButton8", "Bizományos", 12, true},
    };
    return choices;
}

// Example: 10 pending at 100 and 5 coming in at 130 give worth 100000 * 1000000 + 50000 * 1300000
// = 165000000000 over 150000, that is 1100000 units or 110.0000. With nothing pending, the old
// price has weight 0 and the new one is taken as it is.
std::optional<db::Decimal> WeightedPendingPrice(const db::Decimal& pendingQuantity, const db::Decimal& pendingPrice,
                                                const db::Decimal& quantity, const db::Decimal& price) {
    const __int128 qOld = unitsAt(pendingQuantity, 4), qIn = unitsAt(quantity, 4);
    const __int128 total = qOld + qIn;
    // Guards the division below. The sum is 0 when a negative line cancels what is pending, such
    // as 5 and -5, or when both are 0. A negative sum passes, and EnterLine refuses it.
    if (total == 0) return std::nullopt;
    // Worth at scale 8 over a quantity at scale 4 gives the price at scale 4.
    const __int128 worth = qOld * unitsAt(pendingPrice, 4) + qIn * unitsAt(price, 4);
    return db::Decimal(static_cast<std::int64_t>(divideHalfEven(worth, total)), 4);
}

db::Decimal FourDecimals(const db::Decimal& amount) {
    return db::Decimal(static_cast<std::int64_t>(unitsAt(amount, 4)), 4);
}

// A tie goes to the even whole number: 1234.5 gives 1234 and 1235.5 gives 1236. Without rounding,
// the text is left to ShortDecimalText.
QString PostedTotalText(const db::Decimal& total, bool roundToWhole) {
    if (!roundToWhole) return ui::ShortDecimalText(total);
    const auto whole = divideHalfEven(unitsAt(total, 4), 10000);
    return QString::number(static_cast<qlonglong>(whole));
}

// max over an empty table returns a row holding null, so the null test and not eof() tells that
// there are no vouchers. Nothing is reserved here: another desk can post first, and the key that
// counts is the one Post returns.
int GoodsReceiptData::NextVoucherNumber() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select max(AZON) from BEVJEGY"));
    q.open();
    const QVariant highest = q.eof() ? QVariant() : q.field(0);
    return highest.isNull() ? 0 : highest.toInt() + 1;
}

// Uses the same filter as PendingCount, so the sum and the count describe the same lines. An empty
// warehouse sums to null, which decimalOf turns into 0.
db::Decimal GoodsReceiptData::PendingTotal(int warehouse) {
    db::Query q(conn_);
    q.setSql(QStringLiteral(
        "select sum(BESZERAR * BESZERMENNY) from RAKTARKESZLET where RAKTARAZON = :R and BESZERMENNY > 0"));
    q.setParam(QStringLiteral("R"), warehouse);
    q.open();
    return decimalOf(q.eof() ? QVariant() : q.field(0));
}

int GoodsReceiptData::PendingCount(int warehouse) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select count(*) from RAKTARKESZLET where RAKTARAZON = :R and BESZERMENNY > 0"));
    q.setParam(QStringLiteral("R"), warehouse);
    q.open();
    // count(*) yields a row even when nothing matches, so there is no eof() test.
    return q.field(0).toInt();
}

// The inner join means a stock row whose product record is missing is reported as not found, just
// like an unknown id. Null quantity and price come back as 0.
std::optional<PendingStockRow> GoodsReceiptData::StockRow(int id) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("select RK.AZON, RK.KAJAAZON, K.MEGNEV, RK.BESZERMENNY, RK.BESZERAR, RK.SZAVDATUM "
                       "from RAKTARKESZLET RK join KAJA K on K.AZON = RK.KAJAAZON where RK.AZON = :A"));
    q.setParam(QStringLiteral("A"), id);
    q.open();
    if (q.eof()) return std::nullopt;
    PendingStockRow row;
    row.id = q.field(0).toInt();
    row.product = q.field(1).toInt();
    row.name = q.field(2).toString();
    row.quantity = decimalOf(q.field(3));
    row.price = decimalOf(q.field(4));
    row.bestBefore = q.field(5);
    return row;
}

// When a product has several active rows in the warehouse, the lowest key wins, so repeated calls
// settle on the same row. Inactive rows are passed over and can lead to 0.
int GoodsReceiptData::StockRowOf(int product, int warehouse) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("select first 1 AZON from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R "
                       "and AKTIV = 'T' order by AZON + 0"));
    q.setParam(QStringLiteral("K"), product);
    q.setParam(QStringLiteral("R"), warehouse);
    q.open();
    return q.eof() ? 0 : q.field(0).toInt();
}

// nullopt means there is no such row, while a row with a null price gives 0.
std::optional<db::Decimal> GoodsReceiptData::SupplierPrice(int supplierProduct) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select BESZERAR from KAJABESZALLITO where AZON = :A"));
    q.setParam(QStringLiteral("A"), supplierProduct);
    q.open();
    if (q.eof()) return std::nullopt;
    return decimalOf(q.field(0));
}

// Reads the row under lock, computes the merged line, and writes only after the checks have
// passed. The guard must come first, because the lock lasts only as long as the transaction.
// Refusals return their text before any update has run and without a commit.
QString GoodsReceiptData::EnterLine(const EnteredLine& line) {
    db::ActionGuard guard(conn_);
    db::Query row(conn_);
    // Another desk entering the same row waits for this one: no quantity is lost between them.
    row.setSql(QStringLiteral("select BESZERMENNY, BESZERAR from RAKTARKESZLET where AZON = :A with lock"));
    row.setParam(QStringLiteral("A"), line.stockRow);
    row.open();
    if (row.eof()) return QStringLiteral("A termék ebben a raktárban nincs nyilvántartva!");
    db::Decimal pending = decimalOf(row.field(0));
    // A negative stored quantity counts as nothing pending: with -2 stored, a line of 5 leaves 5
    // and not 3, and the old price gets no weight.
    if (pending < db::Decimal(0, 4)) pending = db::Decimal(0, 4);
    const db::Decimal pendingPrice = decimalOf(row.field(1));
    row.close();
    const auto price = WeightedPendingPrice(pending, pendingPrice, line.quantity, line.price);
    if (!price) return QStringLiteral("A mennyiség nem lehet 0!");
    const db::Decimal quantity = pending + line.quantity.rescaled(4);
    // A line may be negative to take quantity back: 10 pending and -3 leave 7. With 3 pending, -5
    // gives -2 and is refused here, after the exact 0 was caught above.
    if (quantity < db::Decimal(0, 4)) return QStringLiteral("A mennyiség nem lehet kevesebb 0-nál!");
    // Two scale 4 factors multiply to scale 8, the scale of the limit. 100000 pieces at 100000
    // reach exactly 10^18 and are refused. The test uses the merged quantity and price, since
    // those are what PendingTotal multiplies.
    if (unitsAt(quantity, 4) * unitsAt(*price, 4) >= kLineWorthLimit)
        return QStringLiteral("A tétel összértéke túl nagy!");
    db::Query update(conn_);
    update.setSql(
        QStringLiteral("update RAKTARKESZLET set BESZERMENNY = :Q, BESZERAR = :P, SZAVDATUM = :D, "
                       "AKTIV = 'T', BESZERALKAZON = :O where AZON = :A"));
    update.setParam(QStringLiteral("Q"), QVariant::fromValue(quantity));
    update.setParam(QStringLiteral("P"), QVariant::fromValue(*price));
    // An invalid date is written as null, so it overwrites an earlier best-before date rather than
    // keeping it. An operator key of 0 becomes null in the same way.
    update.setParam(QStringLiteral("D"), line.bestBefore.isValid() ? QVariant(line.bestBefore) : QVariant());
    update.setParam(QStringLiteral("O"), line.operatorKey ? QVariant(line.operatorKey) : QVariant());
    update.setParam(QStringLiteral("A"), line.stockRow);
    update.execSql();
    if (line.supplierProduct) {
        db::Query supplier(conn_);
        supplier.setSql(QStringLiteral("update KAJABESZALLITO set BESZERAR = :P where AZON = :A"));
        // The supplier's row gets the price just entered, not the weighted average stored on the
        // stock row.
        supplier.setParam(QStringLiteral("P"), QVariant::fromValue(line.price.rescaled(4)));
        supplier.setParam(QStringLiteral("A"), line.supplierProduct);
        // The row locked above is this line's own; the supplier's row another desk may be changing.
        db::runAgainWhenADeskCommitted(conn_, [&supplier] { supplier.execSql(); });
    }
    guard.commit();
    return {};
}

// The probe runs before the guard, so the usual empty case opens no action. The inner block also
// ends that query before the writing starts.
void GoodsReceiptData::ClearOwnPendingLines(int warehouse, int operatorKey) {
    // Mostly there is nothing of this operator's to drop: then nothing is written.
    {
        db::Query pending(conn_);
        pending.setSql(
            QStringLiteral("select first 1 1 from RAKTARKESZLET where RAKTARAZON = :R and BESZERMENNY > 0"
                           " and BESZERALKAZON = :A"));
        pending.setParam(QStringLiteral("R"), warehouse);
        pending.setParam(QStringLiteral("A"), operatorKey);
        pending.open();
        if (pending.eof()) return;
    }
    db::ActionGuard guard(conn_);
    db::Query q(conn_);
    q.setSql(QStringLiteral("execute procedure PROC_RAKTARKESZLET_NULLAZAS(:RAKTARAZON, :ALKAZON)"));
    q.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    q.setParam(QStringLiteral("ALKAZON"), operatorKey);
    db::runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
    guard.commit();
}

void GoodsReceiptData::RemovePendingLine(int stockRow) {
    db::ActionGuard guard(conn_);
    db::Query q(conn_);
    // A quantity of 0 takes the row out of the pending filters, and the cleared operator key stops
    // it counting as anyone's entry. BESZERAR is left alone: with 0 pending it has no weight when
    // EnterLine averages the next line.
    q.setSql(QStringLiteral("update RAKTARKESZLET set BESZERMENNY = 0, BESZERALKAZON = null where AZON = :A"));
    q.setParam(QStringLiteral("A"), stockRow);
    db::runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
    guard.commit();
}

CodeLookup GoodsReceiptData::LookUpCode(const QString& code, int warehouse) {
    CodeLookup out;
    // The default result is Unknown with both keys 0, so an empty code never reaches the queries.
    if (code.isEmpty()) return out;
    // upper(EAN) reads the computed index; the products come first and their stock row after, each
    // through its own index ("+ 0" sorts the few rows found instead of walking the key's index).
    std::vector<int> marked;
    {
        db::Query q(conn_);
        q.setSql(
            QStringLiteral("select AZON from KAJA where upper(EAN) = upper(:C) and AKTIV = 'T' "
                           "and BEVETELEZESNEL = 'T' order by AZON + 0"));
        q.setParam(QStringLiteral("C"), code);
        for (q.open(); !q.eof(); q.next()) marked.push_back(q.field(0).toInt());
    }
    // Several products may share a barcode; the lowest key that also has a stock row here wins. If
    // none is stocked, the search goes on to the withdrawn and extra barcodes instead of stopping.
    for (int product : marked)
        if (const int row = StockRowOf(product, warehouse)) {
            out.match = CodeMatch::StockBarcode;
            out.product = product;
            out.stockRow = row;
            return out;
        }
    db::Query withdrawn(conn_);
    withdrawn.setSql(
        QStringLiteral("select first 1 AZON from KAJA where AKTIV = 'F' and upper(EAN) = upper(:C) order by AZON + 0"));
    withdrawn.setParam(QStringLiteral("C"), code);
    withdrawn.open();
    if (!withdrawn.eof()) {
        out.match = CodeMatch::Reactivated;
        out.product = withdrawn.field(0).toInt();
        db::ActionGuard guard(conn_);
        // A lookup can therefore write: the product is made active and committed before the caller
        // sees the result, even if it turns out to have no stock row here.
        ReactivateProduct(conn_, out.product);
        guard.commit();
    } else {
        db::Query extra(conn_);
        extra.setSql(
            QStringLiteral("select first 1 KE.KAJAAZON from KAJAEANOK KE join KAJA K on K.AZON = KE.KAJAAZON "
                           "where KE.EAN = :C and KE.AKTIV = 'T' order by KE.AZON + 0"));
        extra.setParam(QStringLiteral("C"), code);
        extra.open();
        if (extra.eof()) return out;
        out.match = CodeMatch::ExtraBarcode;
        out.product = extra.field(0).toInt();
    }
    // Unlike the first search, these two matches do not require stock. The product is reported
    // with stockRow 0 when the warehouse has no active row for it, so callers must test that
    // field.
    out.stockRow = StockRowOf(out.product, warehouse);
    return out;
}

bool GoodsReceiptData::SupplierPostsAutomatically(int supplier) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select AUTOBEVETELEZKAJA from BESZALLITO where AZON = :A"));
    q.setParam(QStringLiteral("A"), supplier);
    q.open();
    // An unknown supplier or any value other than T, null included, means no.
    return !q.eof() && q.field(0).toString() == QLatin1String("T");
}

// Runs the procedure, then checks its outcome inside the same action before committing. A null key
// or a leftover pending line leaves before the commit.
int GoodsReceiptData::Post(const VoucherPosting& v) {
    // The issue flag and JEGYEKAZON both come from this one table row, so they can't disagree.
    const VoucherKind& kind = VoucherKindOf(v.kind);
    db::ActionGuard guard(conn_);
    db::Query p(conn_);
    p.setSql(QStringLiteral(
        "execute procedure PROC_KTORZS_BEVETELEZES(:BEVJEGYSZAM, :BESZALLITOAZON, :RAKTARAZON, :FIZMODAZON, "
        ":MEGJEGY, :KIADASIJEGY, :SZAMLAKELTEDATUM, :SZAMLATELJDATUM, :SZAMLAFIZHATIDODATUM, :EGYSEGAZON, "
        ":ELSZAMOLMODAZON, :JEGYEKAZON, :OSSZESEN, :ALKAZON)"));
    p.setParam(QStringLiteral("BEVJEGYSZAM"), v.invoiceNumber);
    p.setParam(QStringLiteral("BESZALLITOAZON"), v.supplier);
    p.setParam(QStringLiteral("RAKTARAZON"), v.warehouse);
    p.setParam(QStringLiteral("FIZMODAZON"), v.paymentMode);
    p.setParam(QStringLiteral("MEGJEGY"), v.note);
    p.setParam(QStringLiteral("KIADASIJEGY"), flagText(kind.issue));
    p.setParam(QStringLiteral("SZAMLAKELTEDATUM"), v.invoiceDate);
    // Settled vouchers use the invoice date as the settlement date; for the others null is sent.
    p.setParam(QStringLiteral("SZAMLATELJDATUM"), v.settled ? QVariant(v.invoiceDate) : QVariant());
    p.setParam(QStringLiteral("SZAMLAFIZHATIDODATUM"), v.dueDate);
    p.setParam(QStringLiteral("EGYSEGAZON"), v.unit);
    p.setParam(QStringLiteral("ELSZAMOLMODAZON"), v.accountingMode);
    p.setParam(QStringLiteral("JEGYEKAZON"), kind.kind);
    p.setParam(QStringLiteral("OSSZESEN"), QVariant::fromValue(v.total.rescaled(4)));
    p.setParam(QStringLiteral("ALKAZON"), v.operatorKey);
    // A till selling one of the voucher's products holds its stock row: the posting waits for
    // the sale and, once the till commits, runs again from it.
    db::runAgainWhenADeskCommitted(conn_, [&p] { p.execSql(); });
    const QVariant voucher = p.field(QStringLiteral("AZONOSITO"));
    // 0 tells the caller that no voucher was made, and the guard is left uncommitted.
    if (voucher.isNull()) return 0;
    // The voucher stands only with its warehouse emptied of pending lines.
    if (PendingCount(v.warehouse) != 0)
        throw db::ProgrammerError(QStringLiteral("PROC_KTORZS_BEVETELEZES left pending lines"));
    guard.commit();
    return voucher.toInt();
}

// Loads the template from the program's resources and throws when it can't be read. The names
// given to the three sources are the ones the template binds to.
report::PreparedReport GoodsReceiptData::PrepareVoucher(int voucher, const QVariantMap& seller,
                                                        const QString& operatorName, const QDateTime& now,
                                                        QStringList* warnings) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/bevetelezes.xml"), &error)) throw std::runtime_error(error.toStdString());
    // The sources are locals handed over by address, so they must stay alive until prepare() has
    // read them.
    RowSource head(QStringLiteral("frxDBBevjegy"), FirstRow(conn_, kVoucherHead, voucher));
    // The query behind the items uses union all, so two identical lines of one voucher both print;
    // a plain union would merge them.
    RowsSource items(QStringLiteral("frxDBBevjegytetelek"), AllRows(conn_, kVoucherItems, voucher));
    RowSource sellerRow(QStringLiteral("frxDBElado"), seller);
    r.setDataSource(&head);
    r.setDataSource(&items);
    r.setDataSource(&sellerRow);
    r.setText(QStringLiteral("Memo16"), operatorName);
    report::PreparedReport prepared = r.prepare(now);
    if (warnings) *warnings = r.warnings();
    return prepared;
}

}  // namespace kelvora
