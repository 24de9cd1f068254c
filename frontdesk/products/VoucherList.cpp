#include "frontdesk/products/VoucherList.h"

#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/RunAgain.h"

namespace kelvora {
namespace {

// Outer joins: a voucher stays listed whatever became of its supplier or the other rows.
// "+ 0" keeps a condition every voucher meets off its index: the list reads down the date index
// and the total finds the open and recently settled vouchers through theirs, without first
// marking every voucher of the club.
const QString kFrom = QStringLiteral(
    " from BEVJEGY BJ left join BESZALLITO BS on BS.AZON = BJ.BESZALLITOAZON"
    " left join RAKTAR R on R.AZON = BJ.RAKTARAZON left join FIZMOD F on F.AZON = BJ.FIZMODAZON"
    " left join ALK A on A.AZON = BJ.ALKAZON left join EGYSEG EG on EG.AZON = BJ.EGYSEGAZON"
    " left join ELSZAMOLMOD EM on EM.AZON = BJ.ELSZAMOLMODAZON where BJ.AZON + 0 > 1");

const QString kItemLines = QStringLiteral(
    "select K.MEGNEV, KT.MENNYISEG, M.MEGNEV as MERTEKE, KT.KAJAAR as BESZERAR, KM.MEGNEV as AFA,"
    " KT.MENNYISEG * KT.KAJAAR as OSSZESEN from %1 KT left join KAJA K on K.AZON = KT.KAJAAZON"
    " left join MERTEKE M on M.AZON = KT.MERTEKEAZON left join AFAKULCS KM on KM.AZON = KT.AFAKULCSAZON"
    " where KT.BEVJEGYAZON = :azon");

// The grid's columns; names that occur twice are numbered in join order.
const QString kListColumns = QStringLiteral(
    "select BJ.AZON, BJ.AKTIV, BS.MEGNEV, BJ.BEVJEGYSZAM, F.ROVIDMEGNEV, EM.ROVIDMEGNEV as ROVIDMEGNEV2,"
    " EG.ROVIDMEGNEV as ROVIDMEGNEV1, BJ.SZAMLAKELTEDATUM, BJ.SZAMLATELJDATUM, BJ.OSSZEG, BJ.MEGJEGY,"
    " BJ.SZAMLAFIZHATIDODATUM, A.NEV, BJ.DATUM, F.MEGNEV as MEGNEV2, R.MEGNEV as MEGNEV1, BJ.JEGYEKAZON,"
    " BJ.FIZMODAZON, BJ.BESZALLITOAZON");

db::Decimal decimalOf(const QVariant& v) {
    if (v.isNull()) return db::Decimal(0, 4);
    return v.value<db::Decimal>();
}

}  // namespace

const QString kVoucherHeaderSql = QStringLiteral("select * from BEVJEGY where AZON = :AZON");

QString VoucherItemsSql() {
    return kItemLines.arg(QStringLiteral("KTORZS")) + QStringLiteral(" union all ") +
           kItemLines.arg(QStringLiteral("KTOROL"));
}

VoucherQuery BuildVoucherQuery(const VoucherFilter& f) {
    QString where;
    VoucherQuery q;
    if (f.paymentMode) {
        where += QStringLiteral(" and BJ.FIZMODAZON = :Fizm");
        q.params[QStringLiteral("Fizm")] = *f.paymentMode;
    }
    if (f.unit) {
        where += QStringLiteral(" and BJ.EGYSEGAZON = :Egys");
        q.params[QStringLiteral("Egys")] = *f.unit;
    }
    if (f.accountingMode) {
        where += QStringLiteral(" and BJ.ELSZAMOLMODAZON = :Elszm");
        q.params[QStringLiteral("Elszm")] = *f.accountingMode;
    }
    if (f.supplier) {
        where += QStringLiteral(" and BJ.BESZALLITOAZON = :Besz");
        q.params[QStringLiteral("Besz")] = *f.supplier;
    }
    if (f.amount) {
        where += QStringLiteral(" and BJ.OSSZEG = :Ossz");
        q.params[QStringLiteral("Ossz")] = QVariant::fromValue(*f.amount);
    }
    if (f.invoiceNumber) {
        where += QStringLiteral(" and BJ.BEVJEGYSZAM like :Szszam");
        q.params[QStringLiteral("Szszam")] = QLatin1Char('%') + *f.invoiceNumber + QLatin1Char('%');
    }
    if (f.note) {
        where += QStringLiteral(" and BJ.MEGJEGY like :Megj");
        q.params[QStringLiteral("Megj")] = QLatin1Char('%') + *f.note + QLatin1Char('%');
    }
    if (f.unpaidOnly) where += QStringLiteral(" and BJ.SZAMLATELJDATUM is null");
    where += f.active ? QStringLiteral(" and BJ.AKTIV = 'T'") : QStringLiteral(" and BJ.AKTIV = 'F'");
    where += QStringLiteral(" and BJ.JEGYEKAZON = :Jegy");
    q.params[QStringLiteral("Jegy")] = f.kind;
    const QString settled = QStringLiteral(" and ((BJ.SZAMLATELJDATUM >= :Datumtol) or (BJ.SZAMLATELJDATUM is null))");
    q.params[QStringLiteral("Datumtol")] = f.from;
    // Before the end of the to-date: the next day's midnight.
    q.params[QStringLiteral("Datumig")] = QDateTime(f.to.addDays(1), QTime(0, 0));
    q.list = kListColumns + kFrom + where + settled + QStringLiteral(" and BJ.DATUM < :Datumig") +
             QStringLiteral(" order by BJ.DATUM desc, BJ.AZON desc");
    // The joins only name things: the sum reads the vouchers alone.
    q.total = QStringLiteral("select sum(BJ.OSSZEG) from BEVJEGY BJ where BJ.AZON + 0 > 1") + where + settled +
              QStringLiteral(" and BJ.DATUM + 0 < :Datumig");
    return q;
}

QColor VoucherTextColour(const VoucherRowState& row, bool dueDateCell, const QDate& today) {
    if (!row.active) return QColor(Qt::lightGray);
    // Stored as "AU", "CS", "BZ" (the sale screen colours "AU" too): letter case does not count.
    const QString kind = row.paymentShortName.trimmed().toLower();
    const bool deferred = kind == QLatin1String("au") || kind == QLatin1String("cs") || kind == QLatin1String("bz");
    if (!deferred) return QColor(Qt::blue);
    const QColor maroon(128, 0, 0);
    if (!dueDateCell || !row.settled.isNull()) return maroon;
    const QDate due = row.due.toDate();
    return !due.isValid() || today > due ? QColor(Qt::red) : maroon;
}

db::Decimal VoucherList::Total(const VoucherFilter& filter) {
    const VoucherQuery vq = BuildVoucherQuery(filter);
    db::Query q(conn_);
    q.setSql(vq.total);
    for (auto it = vq.params.cbegin(); it != vq.params.cend(); ++it) q.setParam(it.key(), it.value());
    q.open();
    return decimalOf(q.field(0));
}

void VoucherList::Delete(int voucher) {
    db::ActionGuard guard(conn_);
    db::Query q(conn_);
    q.setSql(QStringLiteral("execute procedure PROC_KTORZS_BEVJEGYTORLES(:MELYIK)"));
    q.setParam(QStringLiteral("MELYIK"), voucher);
    db::runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
    guard.commit();
}

}  // namespace kelvora
