/*
 * Writes the SQL of the day summary and turns its result values into what the panel shows.
 * DaySummarySql joins one receipts() select for each of the two receipt tables with the ledger()
 * selects that apply, wraps the union as TB, and filters by origin and sorts outside it. The list
 * and the totals come from the same union, so the same filter covers the same rows in both.
 * ReceiptHeadOfRow reads back the origin number and key that those selects put into a row.
 */
#include "frontdesk/products/DaySummary.h"

#include "core/ProcedureModes.h"
#include "core/TillReport.h"

#include <QStringList>

namespace kelvora {
namespace {

// The 31 column names come from the first select of the union. The other selects are matched by
// position, so a column added here needs a value at the same place in receipts() and in ledger().
const QString kColumns = QStringLiteral(
    "TB.AZON,TB.OSSZEG,TB.ROVIDMEGNEV,TB.NEV,TB.FIZDATUM,TB.DATUM,TB.ALKNEV,TB.ELADASHONNAN,TB.FIZMODAZON,"
    "TB.MEGNEV,TB.KEDV,TB.OSSZESEN,TB.DOLGOZONEV,TB.IRANYITO,TB.VAROS,TB.CIM,TB.TEL,TB.HATDATUM,TB.ROVIDNEV,"
    "TB.KEDVSZAZALEK,TB.KEDVNEV,TB.KEDVEAN,TB.ELOLEG,TB.MEGJEGY,TB.FELIRAT,TB.FELIRAT2,TB.FELIRAT3,TB.KISZIDO,"
    "TB.INTRENDSZAM,TB.STATUS,TB.EGYSEGRNEV");

// One receipt table's heads paid in the period, joined with payment mode, the operator who
// took the payment and the unit.
QString receipts(const QString& table, const DaySummaryFilter& f) {
    // The key test Azon>1 is the one ReceiptHeadOfRow repeats for a listed row.
    QStringList s;
    s << QStringLiteral(
             "select RJ.AZON,RJ.OSSZEG,F.ROVIDMEGNEV,RJ.NEV,RJ.FIZDATUM,RJ.DATUM,A.NEV as ALKNEV,RJ.ELADASHONNAN,"
             "RJ.FIZMODAZON,E.MEGNEV,RJ.KEDV,RJ.OSSZESEN,RJ.DOLGOZONEV,RJ.IRANYITO,RJ.VAROS,RJ.CIM,RJ.TEL,"
             "RJ.HATDATUM,RJ.ROVIDNEV,RJ.KEDVSZAZALEK,RJ.KEDVNEV,RJ.KEDVEAN,RJ.ELOLEG,RJ.MEGJEGY,RJ.FELIRAT,"
             "RJ.FELIRAT2,RJ.FELIRAT3,RJ.KISZIDO,RJ.INTRENDSZAM,RJ.STATUS,E.ROVIDMEGNEV as EGYSEGRNEV")
      << QStringLiteral("from %1 RJ, FIZMOD F, ALK A, EGYSEG E").arg(table)
      << QStringLiteral("where RJ.Fizmodazon=F.Azon") << QStringLiteral("and RJ.Alkfiz=A.Azon")
      << QStringLiteral("and RJ.Egysegazon=E.Azon") << QStringLiteral("and RJ.Hibas='F'");
    if (f.employees) s << QStringLiteral("and RJ.Aktiv='F'");
    // The period is half open, so a payment at any time on the last day counts: with Datumig 3
    // May, everything before 4 May 00:00 is in.
    s << QStringLiteral("and RJ.Sablon='F'") << QStringLiteral("and RJ.Azon+0>1")
      << QStringLiteral("and RJ.Fizdatum >= cast(:Datumtol as date)")
      << QStringLiteral("and RJ.Fizdatum < dateadd(1 day to cast(:Datumig as date))");
    // Both kinds of person share the parameter Alkazon, compared with Dolgozoazon for employees
    // and with Alkfiz for operators. Without a chosen person the employees' list still needs some
    // Dolgozoazon, or ordinary sales would show up in it.
    if (f.employees)
        s << (f.byPerson ? QStringLiteral("and RJ.Dolgozoazon=:Alkazon")
                         : QStringLiteral("and RJ.Dolgozoazon is not null"));
    else if (f.byPerson)
        s << QStringLiteral("and RJ.Alkfiz=:Alkazon");
    if (f.byUnit) s << QStringLiteral("and RJ.Egysegazon=:Egysegazon");
    if (f.byPaymentMode) s << QStringLiteral("and RJ.Fizmodazon=:Fizmodazon");
    return s.join(u'\n');
}

// Cash-ledger entries of one kind: order deposits (under the order's key) or main-till
// movements (under their own key, named "KASSZA").
QString ledger(int kind, const DaySummaryFilter& f) {
    const bool deposit = kind == procmode::ledger::kDeposit;
    QStringList s;
    // Values stand in the order of kColumns, with blanks or zeros where the ledger has nothing to
    // give. The first arg call fills %1 and %2 together, and the second fills the remaining %3
    // with the origin number.
    s << QStringLiteral(
             "select %1,TT.OSSZEG,F.ROVIDMEGNEV,%2,TT.DATUM,TT.DATUM,A.NEV,%3,TT.FIZMODAZON,E.MEGNEV,0,TT.OSSZEG,"
             "'','','','','',TT.DATUM,'','','','',0,'','','','','','',0,E.ROVIDMEGNEV")
             .arg(deposit ? QStringLiteral("TT.RENDJEGYAZON") : QStringLiteral("TT.AZON"),
                  deposit ? QStringLiteral("coalesce(TT.MEGJEGY,'') || ' ELŐLEG'") : QStringLiteral("'KASSZA'"))
             .arg(deposit ? kDepositRow : kTillRow)
      << QStringLiteral("from TTORZS TT, FIZMOD F, ALK A, EGYSEG E") << QStringLiteral("where TT.Fizmodazon=F.Azon")
      << QStringLiteral("and TT.Alkazon=A.Azon") << QStringLiteral("and TT.Egysegazon=E.Azon")
      << QStringLiteral("and TT.Bekifizmodazon=%1").arg(kind)
      << QStringLiteral("and cast(TT.Datum as date) between :Datumtol and :Datumig");
    if (f.byPerson) s << QStringLiteral("and TT.Alkazon=:Alkazon");
    if (f.byUnit) s << QStringLiteral("and TT.Egysegazon=:Egysegazon");
    if (f.byPaymentMode) s << QStringLiteral("and TT.Fizmodazon=:Fizmodazon");
    return s.join(u'\n');
}

}  // namespace

QString DaySummarySql(const DaySummaryFilter& f, bool totals) {
    QStringList parts{receipts(QStringLiteral("RENDJEGY"), f), receipts(QStringLiteral("RENDJEGYT"), f)};
    // Employees' consumption lists receipts only.
    if (!f.employees) {
        parts << ledger(procmode::ledger::kDeposit, f);
        if (f.tillMoves) parts << ledger(procmode::ledger::kMainTill, f);
    }
    QStringList s;
    s << (totals ? QStringLiteral("select sum(TB.OSSZEG),count(*),sum(TB.KEDV),sum(TB.OSSZESEN),sum(TB.ELOLEG) from")
                 : QStringLiteral("select %1 from").arg(kColumns))
      << u'(' + parts.join(QStringLiteral("\nunion all\n")) + QStringLiteral(") as TB");
    // Deposit rows carry origin 3, so they are listed with the pre-orders. OriginAll is also 3 but
    // takes the default branch and adds no condition; till movements, origin 4, show up only
    // there.
    switch (f.origin) {
    case OriginCounter: s << QStringLiteral("where TB.Eladashonnan=0"); break;
    case OriginTable: s << QStringLiteral("where TB.Eladashonnan=1"); break;
    case OriginPreOrder: s << QStringLiteral("where ((TB.Eladashonnan=2) or (TB.Eladashonnan=3))"); break;
    default: break;
    }
    if (!totals) {
        // Indexed by SummarySort; a sort outside 0 to 2 falls back to the payment date.
        static const char* const orders[] = {"order by TB.Azon", "order by TB.Nev", "order by TB.Fizdatum"};
        s << QString::fromLatin1(orders[f.sort >= 0 && f.sort <= 2 ? f.sort : SortByPaid]);
    }
    return s.join(u'\n');
}

DaySummaryTotals SummaryTotalsText(const QVariant& paid, const QVariant& count, const QVariant& discount,
                                   const QVariant& total, const QVariant& deposits) {
    DaySummaryTotals t;
    // A sum over no rows is null in SQL, so an empty period keeps the "0" texts.
    if (paid.isNull() || !paid.isValid()) return t;
    auto amount = [](const QVariant& v) { return v.isNull() || !v.isValid() ? db::Decimal() : v.value<db::Decimal>(); };
    t.paid = PlainAmount(amount(paid));
    t.count = QString::number(count.toLongLong());
    t.discount = PlainAmount(amount(discount));
    // The deposits are added with their sign: totals of 5000 and deposits of -2000 give 3000.
    t.total = PlainAmount(amount(total) + amount(deposits));
    return t;
}

std::optional<int> ReceiptHeadOfRow(const QVariant& origin, const QVariant& key) {
    if (origin.isNull() || key.isNull() || !origin.isValid() || !key.isValid()) return std::nullopt;
    const int kind = origin.toInt();
    // Origins 0 to 3 lead to a head; a till movement, 4, has a key of its own that must not be
    // taken for a receipt's.
    if (kind < OriginCounter || kind > kDepositRow) return std::nullopt;
    const int head = key.toInt();
    return head > 1 ? std::optional<int>(head) : std::nullopt;
}

QString OrderWeekdayName(const QDate& day) {
    static const char* const names[] = {"Hétfö", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"};
    // QDate counts the days from Monday as 1 to Sunday as 7, hence the minus one. An invalid date
    // gives 0 and would index before the array, so it is tested first.
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() - 1]) : QString();
}

}  // namespace kelvora
