/*
 * Turns an order list's filter and print setup into reports for the receipt roll. Both print
 * entries read the posts if the scope asks for them, fall back to one plain roll when fewer than
 * two are found, then build, fill, prepare and output one report per roll. The counter list reads
 * its orders and lines once and slices them, so its parts agree with each other; a summary queries
 * again for each post. Summary settings are packed into one integer code and unpacked into a
 * procedure name and flags. Data sources are locals of the method that prepares the report, so it
 * must prepare before returning.
 */
#include "frontdesk/preorders/OrderPrints.h"

#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderRows.h"
#include "report/Report.h"

namespace kelvora {
namespace {

// Both roll layouts are fed under the name in kLineSource: the counter list supplies the lines of
// one order at a time, the summary a flat list of rows.
const QString kOrderSource = QStringLiteral("frxDBRendjegy");
const QString kLineSource = QStringLiteral("frxDBKMTorzs_Lekerdez");
const QString kLineProcedure = QStringLiteral("Proc_KMTorzs_Lekerdez");
// The arguments are positional for the procedure but bound by name, so each placeholder here needs
// a key of the same name in procedureParams.
const QString kProcedureArguments =
    QStringLiteral("(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon)");

// The parameters of the line-view procedures; the window only when `window`.
QVariantMap procedureParams(const OrderPrintSetup& setup, int mode, bool window, const QVariant& table, int unit) {
    // No order key is passed, and both dates stay null without the window. The table slot is null
    // too, except when a per-post summary puts the post's key there.
    return {{QStringLiteral("Melyik"), mode},
            {QStringLiteral("Rendjegyazon"), QVariant()},
            {QStringLiteral("Asztalszam"), table},
            {QStringLiteral("Datumtol"), window ? QVariant(setup.filter.from) : QVariant()},
            {QStringLiteral("Datumig"), window ? QVariant(setup.filter.to) : QVariant()},
            {QStringLiteral("Egysegazon"), unit},
            {QStringLiteral("Alkazon"), setup.operatorKey}};
}

// The mode and the dates hang on the same flag, so the due mode gets its dates and the other mode
// gets nulls. The unit is the operator's own even when the list filters on another one;
// summaryRows chooses differently.
QVariantMap activeLineParams(const OrderPrintSetup& setup) {
    const bool window = setup.filter.deadlineWindow;
    return procedureParams(setup, window ? procmode::basketlines::kEveryActiveDue : procmode::basketlines::kEveryActive,
                           window, QVariant(), setup.ownUnit);
}

// A part's lines under the order the band prints: the lines of every order, handed out by
// the order row the report stands on.
class OrderLinesSource : public report::ReportDataSource {
public:
    // Keeps references to the order list and the report, so both must outlive this source. The
    // order list must also be the one behind the order source, because rows are matched by
    // position.
    OrderLinesSource(const QList<QVariantMap>& orders, const QList<QVariantMap>& lines, const report::Report& report)
        : ReportDataSource(kLineSource), orders_(orders), report_(report) {
        // Grouping once up front makes each order change a hash lookup instead of a scan. Lines of
        // orders outside this part are grouped too and simply never asked for.
        for (int i = 0; i < lines.size(); ++i)
            byOrder_[lines[i].value(QStringLiteral("RJEGYAZON")).toInt()] << lines[i];
    }
    // The count changes as the report moves from order to order, so it is worked out at each call
    // and must not be cached.
    int rowCount() const override { return int(current().size()); }
    // There is no cursor of its own here: the answer is the first line if the order has lines, or
    // -1 if it has none.
    int currentRow() const override { return current().isEmpty() ? -1 : 0; }
    bool hasField(const QString& field) const override {
        return field.compare(QStringLiteral("MEGNEV"), Qt::CaseInsensitive) == 0 ||
               field.compare(QStringLiteral("MENNYISEG"), Qt::CaseInsensitive) == 0 ||
               field.compare(QStringLiteral("OPCIO"), Qt::CaseInsensitive) == 0;
    }
    // Rows come from RowsOf with upper-cased names, hence the toUpper. A row outside the current
    // order's lines gives an empty value instead of an index error.
    QVariant value(int row, const QString& field) const override {
        const QList<QVariantMap>& lines = current();
        return row >= 0 && row < lines.size() ? lines[row].value(field.toUpper()) : QVariant();
    }

private:
    // Finds the lines in two steps: the report's row in the order source gives the order, and that
    // order's AZON gives the group. With the report on row 2 and orders_[2] holding AZON 57, the
    // result is byOrder_[57].
    const QList<QVariantMap>& current() const {
        // The function returns a reference, so "no lines" needs a list that outlives the call.
        static const QList<QVariantMap> none;
        const int row = report_.row(kOrderSource);
        // The report may stand on no order row, or on one beyond this part; both count as having
        // no lines.
        if (row < 0 || row >= orders_.size()) return none;
        const auto it = byOrder_.find(orders_[row].value(QStringLiteral("AZON")).toInt());
        return it == byOrder_.end() ? none : it.value();
    }

    const QList<QVariantMap>& orders_;
    const report::Report& report_;
    QHash<int, QList<QVariantMap>> byOrder_;
};

// The mark alone decides: an empty mark hides the frame lines and both memos, even if a name is
// given. The texts are set in either case, so a hidden memo does not keep the layout's own text.
void showPostMarks(report::Report& r, const QStringList& lines, const char* markMemo, const char* nameMemo,
                   const QString& mark, const QString& name) {
    const bool shown = !mark.isEmpty();
    for (const QString& line : lines) r.setVisible(line, shown);
    r.setVisible(QString::fromLatin1(markMemo), shown);
    r.setVisible(QString::fromLatin1(nameMemo), shown);
    r.setText(QString::fromLatin1(markMemo), mark);
    r.setText(QString::fromLatin1(nameMemo), name);
}

}  // namespace

// Rounds up: 25 orders at 10 per part give (25 + 9) / 10 = 3. An empty list still gives one part,
// so a roll with its heading is printed. The first test also keeps a zero perPart away from the
// division.
int CounterListParts(int orders, int perPart) {
    if (perPart <= 0 || orders <= perPart) return 1;
    return (orders + perPart - 1) / perPart;
}

// Surrounding blanks are accepted, so " 12 " gives 12. Text, a negative number or one too large
// for an int gives nothing, just like an empty field.
std::optional<int> OrdersPerPart(const QString& field) {
    bool ok = false;
    const int n = field.trimmed().toInt(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

// The three flags choose one of eight modes; the kind is appended as a last decimal digit. Mode 14
// for customers becomes 14 * 10 + 1 = 141, and for all kinds it stays 14. SummaryOf has to undo
// exactly this, so the two change together.
int SummaryCode(bool perPost, bool window, bool unitFilter, OrderKind kind) {
    using namespace procmode::basketlines;
    const int base = perPost
                         ? (window ? (unitFilter ? kPostUnitActiveDue : kPostActiveDue)
                                   : (unitFilter ? kPostUnitActive : kPostActive))
                         : (window ? (unitFilter ? kUnitActiveDue : kActiveDue) : (unitFilter ? kUnitActive : kActive));
    return kind == OrderKind::All ? base : base * 10 + static_cast<int>(kind);
}

// Reverses SummaryCode and fills in what the mode implies. Code 141 splits into mode 14 and kind
// 1; code 14 is below 60 and is taken as a bare mode with kind All.
std::optional<SummaryChoice> SummaryOf(SummaryFamily family, int code) {
    SummaryChoice c;
    int base = code;
    // Bare modes end at 19 and the smallest code with a kind is 61, so 60 separates the two forms.
    // A mode numbered 60 or higher would break this test.
    if (code >= 60) {
        base = code / 10;
        const int digit = code % 10;
        // Code 60 or 143 stops here, since only the digits 1 and 2 name a kind; the cast to
        // OrderKind above relies on it.
        if (digit != 1 && digit != 2) return std::nullopt;
        c.kind = static_cast<OrderKind>(digit);
    }
    using namespace procmode::basketlines;
    // The unit and post modes are accepted as one unbroken range, the other two by name. Code 81
    // passes the digit test but fails here, because 8 is not a mode.
    if (base != kActiveDue && base != kActive && (base < kUnitActiveDue || base > kPostUnitActive)) return std::nullopt;
    c.mode = base;
    c.window = base == kActiveDue || base == kUnitActiveDue || base == kPostActiveDue || base == kPostUnitActiveDue;
    // Relies on the post modes being numbered above all the others. A new mode placed after them
    // would count as per post.
    c.perPost = base >= kPostActiveDue;
    const QString kindName = c.kind == OrderKind::Customer   ? QStringLiteral("Vevo")
                             : c.kind == OrderKind::Business ? QStringLiteral("Uzlet")
                                                             : QStringLiteral("Mind");
    // The family shows only in the name: unproduced summaries for customers read
    // Proc_KMTorzs_Gyartas_N_Vevo, ordered ones Proc_KMTorzs_Gyartas_Vevo. The mode numbers are
    // shared by both families.
    c.procedure = QStringLiteral("Proc_KMTorzs_Gyartas_") +
                  (family == SummaryFamily::Unproduced ? QStringLiteral("N_") : QString()) + kindName;
    return c;
}

QString SummaryTitle(SummaryFamily family, OrderKind kind) {
    const QString kindTitle = kind == OrderKind::Customer   ? QStringLiteral("VEVÖ")
                              : kind == OrderKind::Business ? QStringLiteral("ÜZLET")
                                                            : QStringLiteral("MIND");
    return kindTitle + (family == SummaryFamily::Unproduced ? QStringLiteral(" (Nincs legyártva)")
                                                            : QStringLiteral(" (Összes megrendelt)"));
}

// Only the dates are formatted; the times are joined in exactly as typed, without parsing. An
// invalid date turns into empty text.
QString DeadlineWindowText(const QDate& firstDate, const QString& firstTime, const QDate& secondDate,
                           const QString& secondTime) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return firstDate.toString(format) + u' ' + firstTime + QStringLiteral(" -> ") + secondDate.toString(format) + u' ' +
           secondTime;
}

// The clock is passed in, so the filter is judged at the same moment that the roll is stamped
// with.
QList<QVariantMap> OrderPrints::listedOrders(const OrderListFilter& filter, const QDateTime& now) {
    return RowsOf(dm_, OrderListSql(filter), OrderListParams(filter, now));
}

QList<QVariantMap> OrderPrints::activeOrderLines(const OrderPrintSetup& setup) {
    return RowsOf(dm_, QStringLiteral("select * from ") + kLineProcedure + kProcedureArguments,
                  activeLineParams(setup));
}

// The posts come from the active orders in general, not only from those the list shows. Lines
// without a matching Kajagyposzt row drop out in the join. Sorting by name and then by key keeps
// posts with equal names in a fixed order, which matters because the position becomes the number
// in the mark.
QList<ReceiptPost> OrderPrints::activePosts(const OrderPrintSetup& setup, bool printedOnly) {
    const QString sql = QStringLiteral("select distinct KL.Kajagyposztazon, KGY.Megnev from ") + kLineProcedure +
                        kProcedureArguments +
                        QStringLiteral(" KL, Kajagyposzt KGY where KL.Gyartasnal='T' and KL.Kajagyposztazon=KGY.Azon") +
                        (printedOnly ? QStringLiteral(" and KL.Nyomtatni='T'") : QString()) +
                        QStringLiteral(" order by KGY.Megnev, KL.Kajagyposztazon");
    QList<ReceiptPost> posts;
    for (const QVariantMap& row : RowsOf(dm_, sql, activeLineParams(setup)))
        posts.append(
            {row.value(QStringLiteral("KAJAGYPOSZTAZON")).toInt(), row.value(QStringLiteral("MEGNEV")).toString()});
    return posts;
}

QList<QVariantMap> OrderPrints::summaryRows(const OrderPrintSetup& setup, const SummaryChoice& choice, int post) {
    // The procedures sum for the unit the list shows, so the roll and its title agree.
    const int unit = setup.filter.unitFilter ? setup.filter.unit : setup.ownUnit;
    // The post's key travels in the table argument only for a per-post choice; otherwise that
    // argument is null and `post` is ignored.
    return RowsOf(
        dm_, QStringLiteral("select * from ") + choice.procedure + kProcedureArguments,
        procedureParams(setup, choice.mode, choice.window, choice.perPost ? QVariant(post) : QVariant(), unit));
}

QVariantMap OrderPrints::headUnitRow(int unit) {
    return FirstRow(dm_.connection(), QStringLiteral("select TELJESCIM, TEL from EGYSEG where AZON = :A"), unit);
}

// Prints parts times posts: 25 orders at 10 per part with three posts make 3 * 3 = 9 rolls,
// ordered by part and then by post. An invalid part size prints nothing and answers 0, before
// anything is read.
int OrderPrints::printCounterList(const OrderPrintSetup& setup, int perPart) {
    if (perPart <= 0) return 0;
    const QList<QVariantMap> orders = listedOrders(setup.filter, setup.now);
    const QList<QVariantMap> lines = activeOrderLines(setup);
    // Posts are asked for without the Nyomtatni condition here, whereas printSummary includes it.
    const QList<ReceiptPost> posts = setup.perPost ? activePosts(setup, false) : QList<ReceiptPost>();
    const int parts = CounterListParts(int(orders.size()), perPart);
    int printed = 0;
    for (int part = 0; part < parts; ++part) {
        // The last slice may be shorter: for part 2 of 25 orders, mid(20, 10) returns five.
        const QList<QVariantMap> partOrders = orders.mid(part * perPart, perPart);
        // One post or none needs no split, so the part goes out once with all its lines and no
        // mark. The empty list of the other print scope takes this path too.
        if (posts.size() < 2) {
            printCounterPart(setup, partOrders, lines, {}, {});
            ++printed;
            continue;
        }
        for (int i = 0; i < posts.size(); ++i) {
            // Only the lines are narrowed to the post. The part's orders stay complete on each
            // post's roll, even those with nothing to make there.
            QList<QVariantMap> postLines;
            for (const QVariantMap& line : lines)
                if (line.value(QStringLiteral("KAJAGYPOSZTAZON")).toInt() == posts[i].key) postLines << line;
            printCounterPart(setup, partOrders, postLines, QStringLiteral("%1/%2").arg(posts.size()).arg(i + 1),
                             posts[i].name);
            ++printed;
        }
    }
    return printed;
}

// Builds one roll from data already read; only the seller and the head unit are fetched here. An
// empty postMark means a roll without post marks.
void OrderPrints::printCounterPart(const OrderPrintSetup& setup, const QList<QVariantMap>& orders,
                                   const QList<QVariantMap>& lines, const QString& postMark, const QString& postName) {
    report::Report r;
    r.load(QStringLiteral(":/reports/pult_rendeleslista.xml"));
    report::RowsDataSource orderSource(
        kOrderSource, orders,
        {QStringLiteral("AZON"), QStringLiteral("NEV"), QStringLiteral("TELJESCIM"), QStringLiteral("TEL"),
         QStringLiteral("HATDATUM"), QStringLiteral("FELIRAT"), QStringLiteral("FELIRAT2"), QStringLiteral("MEGJEGY"),
         QStringLiteral("FELIRAT3"), QStringLiteral("ROVIDNEV"), QStringLiteral("MEGNEV1"), QStringLiteral("KISZIDO"),
         QStringLiteral("INTRENDSZAM")});
    // Has to receive the same `orders` as the order source above, since it looks up the report's
    // row number in that list.
    OrderLinesSource lineSource(orders, lines, r);
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(dm_.connection(), setup.seller));
    RowSource unit(QStringLiteral("frxDBEgyseg2"), headUnitRow(setup.headUnit));
    // The element type is spelled out because a braced list of pointers to different classes has
    // no common type to deduce.
    for (report::ReportDataSource* source :
         std::initializer_list<report::ReportDataSource*>{&orderSource, &lineSource, &seller, &unit})
        r.setDataSource(source);
    r.setText(QStringLiteral("Memo30"), QStringLiteral("ELÖRENDELÉSEK"));
    r.setText(QStringLiteral("Memo11"), setup.windowText);
    r.setText(QStringLiteral("Memo25"), setup.unitCaption);
    r.setText(QStringLiteral("Memo16"), setup.operatorName);
    showPostMarks(
        r,
        {QStringLiteral("Line6"), QStringLiteral("Line7"), QStringLiteral("Line8"), QStringLiteral("Line10"),
         QStringLiteral("Line11"), QStringLiteral("Line12"), QStringLiteral("Line13"), QStringLiteral("Line14")},
        "Memo24", "Memo23", postMark, postName);
    // An order line stands out from the options below it.
    r.setBeforePrint(QStringLiteral("DetailData1"), [](report::Report& rep) {
        // Runs before each detail band. Weight and size are set in both cases, because the memos
        // are reused and would otherwise keep the look of the row before.
        const bool orderLine = rep.value(kLineSource, QStringLiteral("OPCIO")).toString() == QLatin1String("F");
        for (const char* memo : {"MemoD0", "MemoD1"}) {
            report::ReportObject* o = rep.object(QString::fromLatin1(memo));
            o->font.bold = orderLine;
            o->font.size = orderLine ? 12 : 10;
        }
    });
    const report::PreparedReport prepared = r.prepare(setup.now);
    // With no output callback the roll is prepared and then dropped.
    if (output_) output_(prepared, setup.printer);
}

// Answers the number of rolls. Only posts that have printable lines count, and with fewer than two
// of them one unsplit summary replaces the per-post ones.
int OrderPrints::printSummary(const OrderPrintSetup& setup, SummaryFamily family) {
    const OrderListFilter& f = setup.filter;
    const QList<ReceiptPost> posts = setup.perPost ? activePosts(setup, true) : QList<ReceiptPost>();
    if (posts.size() < 2) {
        // The optional is read without a test because SummaryCode builds only codes that SummaryOf
        // accepts for the three kinds. Changing either function alone would break that.
        const std::optional<SummaryChoice> choice =
            SummaryOf(family, SummaryCode(false, f.deadlineWindow, f.unitFilter, f.kind));
        printSummaryRoll(setup, family, summaryRows(setup, *choice, 0), {}, {});
        return 1;
    }
    const std::optional<SummaryChoice> choice =
        SummaryOf(family, SummaryCode(true, f.deadlineWindow, f.unitFilter, f.kind));
    // The mode is the same for each post; only the key handed to the procedure changes. Three
    // posts are marked 3/1, 3/2 and 3/3.
    for (int i = 0; i < posts.size(); ++i)
        printSummaryRoll(setup, family, summaryRows(setup, *choice, posts[i].key),
                         QStringLiteral("%1/%2").arg(posts.size()).arg(i + 1), posts[i].name);
    return int(posts.size());
}

// Unlike the counter roll this one has a single flat band, so the rows go straight into a
// RowsDataSource. The memo numbers belong to this layout: Memo30 holds the unit caption here but
// the main heading on the counter roll.
void OrderPrints::printSummaryRoll(const OrderPrintSetup& setup, SummaryFamily family, const QList<QVariantMap>& rows,
                                   const QString& postMark, const QString& postName) {
    report::Report r;
    r.load(QStringLiteral(":/reports/gyartas_osszesito.xml"));
    report::RowsDataSource lines(kLineSource, rows,
                                 {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OPCIO")});
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(dm_.connection(), setup.seller));
    RowSource unit(QStringLiteral("frxDBEgyseg2"), headUnitRow(setup.headUnit));
    r.setDataSource(&lines);
    r.setDataSource(&seller);
    r.setDataSource(&unit);
    r.setText(QStringLiteral("Memo30"), setup.unitCaption);
    r.setText(QStringLiteral("Memo11"), setup.windowText);
    r.setText(QStringLiteral("Memo9"), SummaryTitle(family, setup.filter.kind));
    r.setText(QStringLiteral("Memo16"), setup.operatorName);
    showPostMarks(
        r,
        {QStringLiteral("Line3"), QStringLiteral("Line4"), QStringLiteral("Line6"), QStringLiteral("Line7"),
         QStringLiteral("Line8"), QStringLiteral("Line9"), QStringLiteral("Line10"), QStringLiteral("Line11")},
        "Memo6", "Memo7", postMark, postName);
    // A post's heading row is framed and centred without a quantity; options are smaller.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](report::Report& rep) {
        // OPCIO picks one of three looks: X is a heading (bold, size 12, framed, centred), T an
        // option (plain, size 10), and anything else a product line (bold, size 12, left). Each
        // property is set again for each row, so nothing carries over from the row before.
        const QString kind = rep.value(kLineSource, QStringLiteral("OPCIO")).toString();
        const bool heading = kind == QLatin1String("X");
        for (const char* line : {"Line12", "Line13", "Line14", "Line15"})
            rep.setVisible(QString::fromLatin1(line), heading);
        rep.setVisible(QStringLiteral("MemoD1"), !heading);
        for (const char* memo : {"MemoD0", "MemoD1"}) {
            report::ReportObject* o = rep.object(QString::fromLatin1(memo));
            o->font.bold = kind != QLatin1String("T");
            o->font.size = kind == QLatin1String("T") ? 10 : 12;
        }
        rep.object(QStringLiteral("MemoD0"))->align = (heading ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    });
    const report::PreparedReport prepared = r.prepare(setup.now);
    if (output_) output_(prepared, setup.printer);
}

}  // namespace kelvora
