/*
 * Records, changes, deletes and totals the lines and options of a sale, mostly through stored
 * procedures of the data module. An option chosen before its line exists is stored as temporary
 * under its operator and workstation; RecordNewLine then inserts the line and attaches those
 * options to it, while DropTemporaryOptions discards them. The KMOTorzs dataset is shared by two
 * views, temporary options and the options of the current line, so whichever Show function ran
 * last decides what it holds. Each function that writes commits before it returns.
 */
#include "frontdesk/products/SaleLines.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "shared/FlagColumn.h"
#include "shared/NumberField.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kelvora {
namespace {

const QString kLineOptionsSql =
    QStringLiteral("select * from KMOTORZS where Kmtorzsazon=:azon and Temp='F' order by Megnev");
// Only the owner's: another desk may be composing a line at the same moment.
const QString kTemporaryOptionsSql = QStringLiteral(
    "select * from KMOTORZS where Temp='T' and Alkazon=:Alkazon and Ibiniazon=:Ibiniazon order by Megnev");

// Key 0 stands for "none" in the callers' integers, and the database expects null for that.
QVariant orNull(int key) { return key ? QVariant(key) : QVariant(); }

// Half to even at `decimals`, as the lines' quantities are kept.
db::Decimal roundHalfEven(const db::Decimal& d, int decimals) {
    if (d.scale() <= decimals) return d.rescaled(decimals);
    std::int64_t divisor = 1;
    for (int i = d.scale(); i > decimals; --i) divisor *= 10;
    const std::int64_t units = d.units();
    std::int64_t q = units / divisor;
    const std::int64_t r = units % divisor;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // Division truncates toward zero, so the correction moves away from zero by the sign of the
    // units: -1.00015 gives q = -10001 and becomes -1.0002. The test is q % 2 != 0 because the
    // remainder of a negative odd number is -1.
    if (twice > divisor || (twice == divisor && q % 2 != 0)) q += units < 0 ? -1 : 1;
    return db::Decimal(q, decimals);
}

}  // namespace

// A closed dataset, no current row and a missing column all give an invalid value, so callers can
// read a field without checking the dataset first.
QVariant CurrentField(db::Dataset& ds, const char* field) {
    const QString name = QString::fromLatin1(field);
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(name)) return {};
    return ds.field(name);
}

// Takes out only the first plus and the first minus: "+1+2-3-" becomes "1+23-".
QString WithoutKeypadSigns(const QString& text) {
    QString t = text;
    const int plus = t.indexOf(u'+');
    if (plus >= 0) t.remove(plus, 1);
    const int minus = t.indexOf(u'-');
    if (minus >= 0) t.remove(minus, 1);
    return t;
}

namespace {

// Returning true swallows the key press before the field sees it. Only the keypad's plus and minus
// are stopped; the same signs on the main keys still reach the field.
class KeypadSignFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->modifiers().testFlag(Qt::KeypadModifier) &&
               (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus);
    }
};

}  // namespace

// The filter is a child of the field, so it is deleted along with it.
void KeepKeypadSignsOut(QLineEdit* field) { field->installEventFilter(new KeypadSignFilter(field)); }

// Empty when the text is no number. The size is not checked here; that is left to
// LineQuantityRefusal.
std::optional<db::Decimal> TypedQuantity(const QString& text) {
    const auto parsed = db::Decimal::parse(text.trimmed());
    if (!parsed) return std::nullopt;
    return roundHalfEven(*parsed, 4);
}

QString LineQuantityRefusal(const db::Decimal& quantity) {
    return ui::numberRefusal(quantity.toString(), QStringLiteral("Mennyiség"), {ui::kQuantityRoom.digits, 4, false});
}

// A number is rounded before it is judged, so extra decimals alone do not get it refused. Text
// that does not parse goes to the same check as typed, so that the refusal speaks of what the
// operator wrote. The limits here have to stay equal to those in LineQuantityRefusal.
QString TypedQuantityRefusal(const QString& text) {
    const auto quantity = TypedQuantity(text);
    return quantity ? LineQuantityRefusal(*quantity)
                    : ui::numberRefusal(text, QStringLiteral("Mennyiség"), {ui::kQuantityRoom.digits, 4, false});
}

// The master is taken off before the SQL changes, because ShowLineOptions may have left this
// dataset following the order lines, and these options belong to no line yet.
void ShowTemporaryOptions(db::DataModule& dm, const OptionOwner& owner) {
    db::Dataset& options = dm.dataset(QStringLiteral("KMOTorzs"));
    options.close();
    options.setMaster(nullptr);
    options.setSql(kTemporaryOptionsSql);
    options.setParam(QStringLiteral("Alkazon"), owner.operatorKey);
    options.setParam(QStringLiteral("Ibiniazon"), owner.workstation);
    options.open();
    options.fetchAll();
}

// The :azon parameter is not set here: it comes from the current row of the master, the order
// lines. Setting the master may already open the dataset, hence the test before open.
void ShowLineOptions(db::DataModule& dm) {
    db::Dataset& options = dm.dataset(QStringLiteral("KMOTorzs"));
    options.close();
    options.setSql(kLineOptionsSql);
    options.setMaster(&OrderLists(dm).lines());
    if (!options.isOpen()) options.open();
    options.fetchAll();
}

// The line has to be inserted first, since its new key is what the temporary options are attached
// to. There is one commit after both calls, so the line and its options are saved together. The
// owner has to be the same operator and workstation under which the options were recorded.
int RecordNewLine(db::DataModule& dm, const NewSaleLine& line, const OptionOwner& owner) {
    db::StoredProc& insert = dm.proc(QStringLiteral("Proc_KMTorzs_Beszuras"));
    insert.clearParams();
    insert.setParam(QStringLiteral("KAJAAZON"), line.product);
    insert.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(line.quantity));
    insert.setParam(QStringLiteral("KAJAAR"), line.price);
    insert.setParam(QStringLiteral("ASZTALSZAM"), line.table);
    insert.setParam(QStringLiteral("RENDJEGYAZON"), line.order);
    insert.setParam(QStringLiteral("RENDELES"), flagText(line.ordered));
    insert.setParam(QStringLiteral("EGYSEGAZON"), line.unit);
    insert.setParam(QStringLiteral("DOLGOZOAZON"), QVariant());
    insert.setParam(QStringLiteral("PULTSZAM"), line.counter);
    insert.setParam(QStringLiteral("ALKAZON"), owner.operatorKey);
    insert.execute();
    const int key = insert.output(QStringLiteral("AZONOSITO")).toInt();
    db::StoredProc& attach = dm.proc(QStringLiteral("Proc_KMOTorzs_Modosit"));
    attach.clearParams();
    attach.setParam(QStringLiteral("MELYIK"), procmode::optionattach::kToLine);
    attach.setParam(QStringLiteral("KMTORZSAZON"), key);
    attach.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(line.quantity));
    attach.setParam(QStringLiteral("ALKAZON"), owner.operatorKey);
    attach.setParam(QStringLiteral("IBINIAZON"), owner.workstation);
    attach.execute();
    dm.commitRetaining();
    return key;
}

void DropTemporaryOptions(db::DataModule& dm, const OptionOwner& owner) {
    db::StoredProc& drop = dm.proc(QStringLiteral("P_KMOTorzs_Torles"));
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::optiondelete::kTemporary);
    drop.setParam(QStringLiteral("KMOTORZSAZON"), QVariant());
    drop.setParam(QStringLiteral("ALKAZON"), owner.operatorKey);
    drop.setParam(QStringLiteral("IBINIAZON"), owner.workstation);
    drop.execute();
    dm.commitRetaining();
}

// Writes the quantity as given, so the caller checks it with LineQuantityRefusal beforehand. False
// means that no row was updated: the line is gone, or it belongs to an order that is no longer an
// active open one.
bool ChangeLineQuantity(db::DataModule& dm, int line, const db::Decimal& quantity) {
    // A line another desk has meanwhile paid keeps what its receipt sold.
    db::Query q(dm.connection());
    q.setSql(QStringLiteral(
        "update KMTORZS set MENNYISEG = :M where AZON = :A and (RENDJEGYAZON is null or RENDJEGYAZON = 1 or "
        "exists (select 1 from RENDJEGY R where R.AZON = KMTORZS.RENDJEGYAZON and R.RENDELES = 'T' and "
        "R.AKTIV = 'T'))"));
    q.setParam(QStringLiteral("M"), QVariant::fromValue(quantity));
    q.setParam(QStringLiteral("A"), line);
    // The update can run more than once, so the condition on the order sits in the statement
    // itself: each run judges the line's state afresh.
    db::runAgainWhenADeskCommitted(dm.connection(), [&q] { q.execSql(); });
    const bool changed = q.rowsAffected() > 0;
    dm.commitRetaining();
    return changed;
}

void RecordOption(db::DataModule& dm, const ChosenOption& option, const OptionOwner& owner) {
    const bool temporary = option.line == 0;
    db::StoredProc& insert = dm.proc(QStringLiteral("Proc_KMOTorzs_Beszuras"));
    insert.clearParams();
    insert.setParam(QStringLiteral("MEGNEV"), option.name);
    insert.setParam(QStringLiteral("OSSZEG"), option.price);
    insert.setParam(QStringLiteral("ASZTALSZAM"), option.table);
    insert.setParam(QStringLiteral("RENDJEGYAZON"), option.order);
    insert.setParam(QStringLiteral("TEMP"), flagText(temporary));
    insert.setParam(QStringLiteral("KMTORZSAZON"), orNull(option.line));
    insert.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(option.quantity));
    insert.setParam(QStringLiteral("KAJARARAFIZETAZON"), option.definition);
    insert.setParam(QStringLiteral("KAJAAZON"), option.optionProduct);
    insert.setParam(QStringLiteral("EGYSEGAZON"), option.unit);
    insert.setParam(QStringLiteral("DOLGOZOAZON"), QVariant());
    insert.setParam(QStringLiteral("PULTSZAM"), option.counter);
    insert.setParam(QStringLiteral("ALKAZON"), owner.operatorKey);
    insert.setParam(QStringLiteral("IBINIAZON"), temporary ? QVariant(owner.workstation) : QVariant());
    insert.execute();
    dm.commitRetaining();
}

// Adds the options to each table's lines: lines of 2 × 1500 and 1 × 800 with one option of 200
// give 3800 + 200 = 4000. The tables come from the lines alone, so one holding nothing but options
// is not listed. Table 0 is left out, as are the temporary options of lines still being composed.
std::vector<OpenTable> OpenTables(db::Connection& connection, int unit) {
    std::vector<OpenTable> tables;
    db::Query lines(connection);
    lines.setSql(
        QStringLiteral("select Asztalszam, sum(Kajaar*Mennyiseg) from KMTorzs where Asztalszam<>0 and "
                       "Rendjegyazon is null and Egysegazon=:Egysegazon group by Asztalszam order by "
                       "Asztalszam"));
    lines.setParam(QStringLiteral("Egysegazon"), unit);
    db::Query options(connection);
    options.setSql(
        QStringLiteral("select sum(Osszeg*Mennyiseg) from KMOTorzs where Asztalszam=:Asztal and "
                       "Rendjegyazon is null and Egysegazon=:Egysegazon and Temp='F'"));
    for (lines.open(); !lines.eof(); lines.next()) {
        OpenTable t;
        t.table = lines.field(0).toInt();
        t.amount = AmountOf(lines.field(1));
        options.setParam(QStringLiteral("Asztal"), t.table);
        options.setParam(QStringLiteral("Egysegazon"), unit);
        // A sum without grouping returns exactly one row, null when the table has no options, so
        // no end test is needed. The query is closed on each pass so that the next open runs with
        // the next table's number.
        options.open();
        t.amount += AmountOf(options.field(0));
        options.close();
        tables.push_back(t);
    }
    lines.close();
    return tables;
}

// A unit of 0 goes to the procedure as null, unlike in DeleteLine, which passes the unit as it is.
void MoveTable(db::DataModule& dm, int from, int to, int unit, int operatorKey) {
    db::StoredProc& move = dm.proc(QStringLiteral("Proc_KMTorzs_Asztalcsere"));
    move.clearParams();
    move.setParam(QStringLiteral("MELYIK"), procmode::tablemove::kToTable);
    move.setParam(QStringLiteral("ASZTALROL"), from);
    move.setParam(QStringLiteral("ASZTALRA"), to);
    move.setParam(QStringLiteral("ALKAZON"), operatorKey);
    move.setParam(QStringLiteral("EGYSEGAZON"), orNull(unit));
    move.execute();
    dm.commitRetaining();
}

void DeleteOption(db::DataModule& dm, int option) {
    db::StoredProc& drop = dm.proc(QStringLiteral("P_KMOTorzs_Torles"));
    // DropTemporaryOptions uses the same procedure with an operator and a workstation. Clearing
    // keeps those values from riding along into the deletion of a single option.
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::optiondelete::kOneOption);
    drop.setParam(QStringLiteral("KMOTORZSAZON"), option);
    drop.execute();
    dm.commitRetaining();
}

void DeleteLine(db::DataModule& dm, int line, int unit, int operatorKey) {
    db::StoredProc& drop = dm.proc(QStringLiteral("P_KMTorzs_Torles"));
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::linedelete::kOneLine);
    drop.setParam(QStringLiteral("KMTORZSAZON"), line);
    drop.setParam(QStringLiteral("RENDJEGYAZON"), QVariant());
    drop.setParam(QStringLiteral("EGYSEGAZON"), unit);
    drop.setParam(QStringLiteral("ALKAZON"), operatorKey);
    drop.execute();
    dm.commitRetaining();
}

// Order 1 is the open order, as in the condition of ChangeLineQuantity, and has its own mode; any
// other key is totalled as a given order. Nothing is committed here, so the caller's pending
// changes stay pending.
db::Decimal OrderTotal(db::DataModule& dm, int order, int unit, int operatorKey) {
    db::StoredProc& total = dm.proc(QStringLiteral("P_KMTorzs_Ar"));
    total.clearParams();
    total.setParam(QStringLiteral("MELYIK"), order == 1 ? procmode::basketprice::kOpenOrderWithOptions
                                                        : procmode::basketprice::kOrderWithOptions);
    total.setParam(QStringLiteral("RENDJEGYAZON"), order);
    total.setParam(QStringLiteral("ASZTALSZAM"), QVariant());
    total.setParam(QStringLiteral("DATUMTOL"), QVariant());
    total.setParam(QStringLiteral("DATUMIG"), QVariant());
    total.setParam(QStringLiteral("EGYSEGAZON"), unit);
    total.setParam(QStringLiteral("ALKAZON"), operatorKey);
    total.execute();
    return AmountOf(total.output(QStringLiteral("KAJAAR")));
}

}  // namespace kelvora
