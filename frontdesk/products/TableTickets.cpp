/*
 * Prints table tickets from the gathered item list and keeps the printed mark of its sale lines.
 * PrintTableTicket notes the line keys, lets the caller's callback print, and on success marks
 * those keys through MarkLinesPrinted. PrepareTableTicket builds the report from the same list, so
 * the list must already be loaded in the mode TicketItemMode gives for the kind of ticket.
 */
#include "frontdesk/products/TableTickets.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/SaleReceipt.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "report/Report.h"

#include <stdexcept>

#include <algorithm>

namespace kelvora {

int TicketItemMode(TicketKind kind) {
    return kind == TicketKind::Full ? procmode::basketlines::kTable : procmode::basketlines::kTableUnprinted;
}

QString TicketTitle(TicketKind kind, const QString& tableNumberText) {
    return (kind == TicketKind::Full ? QStringLiteral("TELJES ASZTAL : ") : QStringLiteral("RÉSZ ASZTAL : ")) +
           tableNumberText;
}

// Collects keys in list order and skips nulls and repeats: rows with 12, 12, null, 15 give {12,
// 15}. A closed list or one without the key column gives an empty result, which later marks
// nothing.
std::vector<int> TicketLines(db::Dataset& items) {
    std::vector<int> lines;
    if (!items.isOpen()) return lines;
    // All rows are fetched first, so that the count in the loop covers the whole list and not just
    // the part read so far.
    items.fetchAll();
    const int column = items.fieldIndex(QStringLiteral("KMTORZSAZON"));
    if (column < 0) return lines;
    for (int r = 0; r < items.recordCount(); ++r) {
        const QVariant key = items.value(r, column);
        if (key.isNull()) continue;
        if (std::find(lines.begin(), lines.end(), key.toInt()) == lines.end()) lines.push_back(key.toInt());
    }
    return lines;
}

namespace {

// Turns one line's mark over, whatever it was; a caller that needs a definite state has to test it
// first. Old parameters are cleared because the procedure object comes from the data module and
// may have been used before.
void callPrinted(db::DataModule& dm, int line, int table, int operatorKey) {
    db::StoredProc& mark = dm.proc(QStringLiteral("P_Kmtorzs_Nyomtatva"));
    mark.clearParams();
    mark.setParam(QStringLiteral("MELYIK"), procmode::ticketprinted::kTurnLine);
    mark.setParam(QStringLiteral("KMTORZSAZON"), line);
    mark.setParam(QStringLiteral("ASZTAL"), table);
    mark.setParam(QStringLiteral("ALKAZON"), operatorKey);
    mark.execute();
}

}  // namespace

// Tests every line again just before turning it, since the keys were gathered before printing.
// With {12, 15} and 15 marked at another desk meanwhile, only 12 is turned; turning 15 too would
// make it unprinted again. A line that has got a receipt (RENDJEGYAZON set) is skipped as well.
void MarkLinesPrinted(db::DataModule& dm, const std::vector<int>& lines, int table, int operatorKey) {
    if (lines.empty()) return;
    db::ActionGuard action(dm.connection());
    db::Query unprinted(dm.connection(), QStringLiteral("TableTicketUnprinted"));
    unprinted.setSql(
        QStringLiteral("select AZON from KMTORZS where AZON = :AZON and RENDJEGYAZON is null and "
                       "coalesce(NYOMTATVA, 'F') <> 'T'"));
    for (int line : lines) {
        // The one query serves all lines, so it is closed before the next key is set.
        unprinted.close();
        unprinted.setParam(QStringLiteral("AZON"), line);
        unprinted.open();
        const bool open = !unprinted.eof();
        unprinted.close();
        // The procedure turns the mark over: only an unprinted line is turned.
        if (open) callPrinted(dm, line, table, operatorKey);
    }
    // An exception from any line leaves the loop before both commits, so they run only when every
    // line went through.
    dm.commitRetaining();
    action.commit();
}

// Makes no test of the present state, so calling it twice brings the mark back to where it was.
void ToggleLinePrinted(db::DataModule& dm, int line, int table, int operatorKey) {
    db::ActionGuard action(dm.connection());
    callPrinted(dm, line, table, operatorKey);
    dm.commitRetaining();
    action.commit();
}

report::PreparedReport PrepareTableTicket(db::DataModule& dm, const TableTicketText& text, const QDateTime& now) {
    report::Report r;
    QString error;
    // A template that fails to load ends in an exception, so no half-built report is returned.
    if (!r.load(QStringLiteral(":/reports/pult_blokk.xml"), &error)) throw std::runtime_error(error.toStdString());
    // Open lines have no receipt head yet: the header names the unit only.
    QVariantMap unit = FirstRow(dm.connection(),
                                QStringLiteral("select MEGNEV as MEGNEV1, TELJESCIM as TELJESCIM1, TEL as TEL2 "
                                               "from EGYSEG where AZON = :A"),
                                text.unit);
    // These two head fields are present but null, so the template finds them empty.
    unit.insert(QStringLiteral("AZON"), QVariant());
    unit.insert(QStringLiteral("MEGNEV"), QVariant());
    RowSource head(QStringLiteral("frxDBRendjegy"), unit);
    // The report is given pointers to these local sources, so prepare() has to run before the
    // function returns.
    DatasetSource lines(QStringLiteral("frxDBKMTorzs_Lekerdez"), OrderLists(dm).gathered());
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(dm.connection(), text.sellerId));
    for (report::ReportDataSource* s : std::initializer_list<report::ReportDataSource*>{&head, &lines, &seller})
        r.setDataSource(s);
    r.setText(QStringLiteral("Memo16"), text.operatorName);
    r.setText(QStringLiteral("Memo26"), text.total);
    r.setText(QStringLiteral("Memo29"), text.total);
    r.setBandVisible(QStringLiteral("MasterData1"), false);
    r.setBandVisible(QStringLiteral("PageFooter1"), true);
    r.setBandVisible(QStringLiteral("Footer1"), false);
    r.setText(QStringLiteral("Memo30"), text.title);
    for (const char* hidden : {"Memo32", "Memo14", "Memo12", "Memo61"})
        r.setVisible(QString::fromLatin1(hidden), false);
    r.setText(QStringLiteral("Memo25"), QStringLiteral("Fizetendö összesen :"));
    for (const char* empty : {"Memo51", "Memo52", "Memo53", "Memo32"}) r.setText(QString::fromLatin1(empty), QString());
    StyleSaleLines(r);
    return r.prepare(now);
}

// The kind only chooses the title here; which lines are printed and marked depends on how the list
// was loaded.
bool PrintTableTicket(db::DataModule& dm, TicketKind kind, const QString& tableNumberText, int table, int operatorKey,
                      const std::function<bool(const QString& title)>& print) {
    // Taken before the callback runs, so a reload of the list during printing cannot change which
    // lines get marked.
    const std::vector<int> lines = TicketLines(OrderLists(dm).gathered());
    if (!print(TicketTitle(kind, tableNumberText))) return false;
    MarkLinesPrinted(dm, lines, table, operatorKey);
    return true;
}

}  // namespace kelvora
