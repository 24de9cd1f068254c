/*
 * Turns a receipt or a pre-order's deposits into a prepared report by filling a template. Both
 * prepare methods first build a Sources, which queries the head, the rows and the seller, loads
 * the template and registers the three as its data. They then set the template's memos from the
 * caller's data and hook a styling step to the detail band before preparing.
 */
#include "core/SaleReceipt.h"

#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "report/Report.h"

#include <stdexcept>

namespace kelvora {
namespace {

// The head with its unit's name, address and phone and its payment mode's name.
const QString kHead = QStringLiteral(
    "select RJ.*, E.MEGNEV as MEGNEV1, E.TELJESCIM as TELJESCIM1, E.TEL as TEL2, F.MEGNEV as MEGNEV "
    "from PROC_RENDJEGY_LEKERDEZ(:A) RJ left join EGYSEG E on E.AZON = RJ.EGYSEGAZON "
    "left join FIZMOD F on F.AZON = RJ.FIZMODAZON");
// Its lines, each product followed by its options.
const QString kLines = QStringLiteral(
    "select MEGNEV, EGYSEGAR, MENNYISEG, KAJAAR, OPCIO, KAJAGYPOSZTAZON from PROC_KMTORZS_LEKERDEZ(3, :A, null, "
    "null, null, null, null)");

// The order's deposit payments, the latest marked by UTOLSO; "+0" sorts the order's few rows
// instead of walking the ledger's date index past every row.
const QString kDeposits =
    QStringLiteral(
        "select TT.OSSZEG, F.ROVIDMEGNEV, cast(TT.DATUM as date) as DATUM, TT.UTOLSO from TTORZS TT, FIZMOD F "
        "where TT.FIZMODAZON = F.AZON and TT.RENDJEGYAZON = :A and TT.BEKIFIZMODAZON = %1 order by TT.DATUM + 0")
        .arg(procmode::ledger::kDeposit);

// The lines made at one production post; every line when no post is given.
QList<QVariantMap> onPost(QList<QVariantMap> rows, const QVariant& post) {
    // Null means no post was chosen. Any other value filters, even 0, and a line with an empty
    // post converts to 0, so it drops out of a list made for a nonzero post.
    if (post.isNull()) return rows;
    rows.removeIf([&post](const QVariantMap& row) {
        return row.value(QStringLiteral("KAJAGYPOSZTAZON")).toInt() != post.toInt();
    });
    return rows;
}

// The template with the head, its rows and the seller as sources, alive while the report is prepared.
struct Sources {
    // In the initialisers the head passed to FirstRow and AllRows is the int parameter, not the
    // member of that name. The report is handed the addresses of the members, so this object must
    // stay in place until prepare has returned.
    Sources(db::Connection& conn, report::Report& r, const QString& file, int head, int sellerId,
            const QString& rowsName, const QString& rowsSql, const QVariant& post = {})
        : head(QStringLiteral("frxDBRendjegy"), FirstRow(conn, kHead, head)),
          rows(rowsName, onPost(AllRows(conn, rowsSql, head), post)),
          seller(QStringLiteral("frxDBElado"), SellerRow(conn, sellerId)) {
        QString error;
        if (!r.load(file, &error)) throw std::runtime_error(error.toStdString());
        for (report::ReportDataSource* s :
             std::initializer_list<report::ReportDataSource*>{&this->head, &rows, &seller})
            r.setDataSource(s);
    }
    RowSource head;
    RowsSource rows;
    RowSource seller;
};

}  // namespace

// The data source name written here must match the rows name that prepare passes to Sources.
void StyleSaleLines(report::Report& r) {
    r.setBeforePrint(QStringLiteral("DetailData1"), [](report::Report& rep) {
        const bool product = rep.value(QStringLiteral("frxDBKMTorzs_Lekerdez"), QStringLiteral("OPCIO")).toString() ==
                             QLatin1String("F");
        for (const char* name : {"Memo17", "Memo18", "Memo19", "Memo20"}) {
            report::ReportObject* o = rep.object(QString::fromLatin1(name));
            if (!o) continue;
            // Both cases write the font, because the same object serves row after row and an
            // option would otherwise keep the bold 12 points of the product before it.
            o->font.bold = product;
            o->font.size = product ? 12 : 10;
        }
    });
}

QString HungarianWeekday(const QDate& day) {
    static const char* const names[] = {"Hétfö", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Wednesday, 3, takes names[2]. An
    // invalid day gives 0, which would index before the array, hence the test.
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() - 1]) : QString();
}

report::PreparedReport SaleReceipt::prepareDeposit(db::Connection& conn, const DepositReceiptData& data,
                                                   const QDateTime& now) {
    report::Report r;
    Sources sources(conn, r, QStringLiteral(":/reports/pult_eloleg.xml"), data.order, data.sellerId,
                    QStringLiteral("frxDBEloleg"), kDeposits);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    r.setText(QStringLiteral("Memo21"), data.amount);
    r.setText(QStringLiteral("Memo34"), QStringLiteral("18% : ") + data.amount);
    r.setText(QStringLiteral("Memo32"), data.weekday);
    r.setBeforePrint(QStringLiteral("DetailData1"), [](report::Report& rep) {
        const bool latest =
            rep.value(QStringLiteral("frxDBEloleg"), QStringLiteral("UTOLSO")).toString() == QLatin1String("T");
        // The flag is written for every row, so the bold of the latest payment does not carry over
        // to another one.
        for (const char* name : {"Memo17", "Memo18", "Memo19", "Memo20"})
            if (report::ReportObject* o = rep.object(QString::fromLatin1(name))) o->font.bold = latest;
    });
    return r.prepare(now);
}

report::PreparedReport SaleReceipt::prepare(db::Connection& conn, const SaleReceiptData& data, const QDateTime& now) {
    report::Report r;
    Sources sources(conn, r, QStringLiteral(":/reports/pult_blokk.xml"), data.receipt, data.sellerId,
                    QStringLiteral("frxDBKMTorzs_Lekerdez"), kLines, data.post);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    r.setText(QStringLiteral("Memo30"), data.title);
    r.setBandVisible(QStringLiteral("MasterData1"), data.customerBlock);
    r.setBandVisible(QStringLiteral("Footer1"), true);
    r.setVisible(QStringLiteral("Memo61"), data.payModeName);
    r.setVisible(QStringLiteral("Memo12"), data.deadline);
    r.setVisible(QStringLiteral("Memo14"), data.deadline);
    r.setText(QStringLiteral("Memo32"), data.weekday);
    r.setText(QStringLiteral("Memo25"), data.payLabel);
    // An unset amount leaves the memo as the template has it; an empty string that is set would
    // blank it.
    if (data.payable) r.setText(QStringLiteral("Memo26"), *data.payable);
    if (data.total) r.setText(QStringLiteral("Memo29"), *data.total);
    // i = 0 fills Memo51 and i = 3 fills Memo54.
    for (int i = 0; i < 4; ++i) r.setText(QStringLiteral("Memo5%1").arg(i + 1), data.vat[i]);
    // The two texts and the lines framing them are switched together, so a receipt without posts
    // shows no empty frame.
    for (const char* mark :
         {"Memo11", "Memo42", "Line14", "Line19", "Line20", "Line23", "Line24", "Line25", "Line26", "Line27"})
        r.setVisible(QString::fromLatin1(mark), data.postMarks);
    if (data.postMarks) {
        r.setText(QStringLiteral("Memo11"), data.postCount);
        r.setText(QStringLiteral("Memo42"), data.postName);
    }
    StyleSaleLines(r);
    return r.prepare(now);
}

}  // namespace kelvora
