#pragma once
// The roll-paper prints of the pre-order list: the counter list ("&P", the listed orders with
// their lines, in parts of N orders) and the production summaries ("&G" everything ordered,
// "&N" what is not produced yet), each once or once per production post.
#include "frontdesk/preorders/OrderListFilter.h"
#include "frontdesk/preorders/OrderReceipts.h"
#include "frontdesk/preorders/ProductionPrint.h"

#include <QList>
#include <QVariantMap>
#include <optional>

namespace db {
class DataModule;
}

namespace kelvora {

// How many parts of at most `perPart` orders `orders` listed orders print in (at least one).
int CounterListParts(int orders, int perPart);
// The orders-per-part field's number; nothing for an empty, zero or unreadable field.
std::optional<int> OrdersPerPart(const QString& field);

enum class SummaryFamily { Ordered, Unproduced };  // "&G", "&N"

// What a summary code names: the procedure of the family for the kind and the mode passed.
struct SummaryChoice {
    QString procedure;
    int mode = 0;  // Melyik: 6, 7, 14-19
    OrderKind kind = OrderKind::All;
    bool window = false;   // the deadline window goes to the procedure
    bool perPost = false;  // the post's key travels in Asztalszam
};
// The code is the mode followed by 1 ("Vevő") or 2 ("Üzlet"), the mode alone for "Mind".
int SummaryCode(bool perPost, bool window, bool unitFilter, OrderKind kind);
// Nothing for a code outside the 24 the buttons make.
std::optional<SummaryChoice> SummaryOf(SummaryFamily family, int code);
// "MIND (Összes megrendelt)", "VEVÖ (Nincs legyártva)" and so on.
QString SummaryTitle(SummaryFamily family, OrderKind kind);
// "2026.12.15. 00:00 -> 2026.12.15. 23:59": the window as its fields show it.
QString DeadlineWindowText(const QDate& firstDate, const QString& firstTime, const QDate& secondDate,
                           const QString& secondTime);

// What the list hands every print: its filters and what heads the roll.
struct OrderPrintSetup {
    OrderListFilter filter;
    QDateTime now;         // the print time and the "1 órás" clock
    bool perPost = false;  // print scope "Poszt"
    QString unitCaption;   // Memo25 / Memo30: the chosen unit or "ÖSSZES EGYSÉG"
    QString windowText;    // Memo11, empty without the deadline window
    QString operatorName;  // Memo16
    int ownUnit = 0;       // the operator's unit the procedures receive
    int operatorKey = 0;
    int headUnit = 0;  // whose address and phone head the roll
    int seller = 0;    // ELADO row of the logo and tax number (0: the first active one)
    QString printer;   // the workstation's receipt printer
};

class OrderPrints {
public:
    OrderPrints(db::DataModule& dm, ReportOutput output) : dm_(dm), output_(std::move(output)) {}

    // The counter list in parts of `perPart` orders; every part keeps the list's filter and sort.
    // Answers how many rolls went out.
    int printCounterList(const OrderPrintSetup& setup, int perPart);
    // The summary of the family, once or, scope "Poszt" with two or more posts, once per post.
    int printSummary(const OrderPrintSetup& setup, SummaryFamily family);

    // The reads behind them, public for the tests of what they print.
    QList<QVariantMap> listedOrders(const OrderListFilter& filter, const QDateTime& now);
    // The lines of every active order (Proc_KMTorzs_Lekerdez 4 in the window, 5 without).
    QList<QVariantMap> activeOrderLines(const OrderPrintSetup& setup);
    // The posts that make lines of the active orders; `printedOnly` also asks Nyomtatni='T'.
    QList<ReceiptPost> activePosts(const OrderPrintSetup& setup, bool printedOnly);
    QList<QVariantMap> summaryRows(const OrderPrintSetup& setup, const SummaryChoice& choice, int post);

private:
    void printCounterPart(const OrderPrintSetup& setup, const QList<QVariantMap>& orders,
                          const QList<QVariantMap>& lines, const QString& postMark, const QString& postName);
    void printSummaryRoll(const OrderPrintSetup& setup, SummaryFamily family, const QList<QVariantMap>& rows,
                          const QString& postMark, const QString& postName);
    QVariantMap headUnitRow(int unit);

    db::DataModule& dm_;
    ReportOutput output_;
};

}  // namespace kelvora
