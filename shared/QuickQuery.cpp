/*
 * Runs saved select statements over a second database connection with its own user and role, and
 * turns the stored titles, alignment letters and flags into column settings and parameters. In
 * QuickQueryRunner, prepare and totals both attach the reader, pass the statement through
 * ReaderStatement, check it with checkedSelect and bind its parameters before anything is opened.
 * The table kParameters drives both the list of flagged names and the binding.
 * ShowQuickQueryColumns works on the grid's model separately, from the same record.
 */
#include "shared/QuickQuery.h"

#include "database/Connection.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/ReaderStatement.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

#include <stdexcept>

namespace kelvora {
namespace {

// Exactly an upper-case T counts as set; any other text, an empty one included, leaves the flag
// off.
bool flag(const db::Dataset& d, const char* name) {
    return d.field(QString::fromLatin1(name)).toString() == QLatin1String("T");
}

}  // namespace

QuickQueryRecord QuickQueryRecordOf(const db::Dataset& q) {
    QuickQueryRecord r;
    r.select = q.field(QStringLiteral("SZELEKT")).toString();
    r.totals = q.field(QStringLiteral("SZELEKT2")).toString();
    r.dateFrom = flag(q, "DATUMTOL");
    r.dateTo = flag(q, "DATUMIG");
    r.operatorKey = flag(q, "ZOVOZA");
    r.member = flag(q, "TAG");
    r.instructor = flag(q, "OKTATO");
    r.product = flag(q, "KAJAK");
    r.supplier = flag(q, "BESZALLITOK");
    r.unit = flag(q, "EGYSEGEK");
    r.unitGroup = flag(q, "EGYSEGCSOPOK");
    r.store = flag(q, "RAKTAR");
    r.productGroup = flag(q, "KAJACSOPOK");
    r.paymentMode = flag(q, "FIZETESMODOK");
    r.titles = q.field(QStringLiteral("FEJLEC")).toString();
    r.alignment = q.field(QStringLiteral("IGAZITAS")).toString();
    return r;
}

// With titles "Név,Ár,", alignment "B,J" and at least two columns, the split gives three names,
// the empty last one is dropped, and two entries result: Név left, Ár right. Only one trailing
// empty entry goes, so "A,," still yields "A" and an untitled second column. Fewer letters than
// titles leave align unset for the rest.
std::vector<QuickQueryColumn> QuickQueryColumns(const QString& titles, const QString& alignment, int columnCount) {
    QStringList names = titles.split(QLatin1Char(','));  // "" gives one empty entry
    // A trailing comma leaves nothing behind it: no further column.
    if (names.size() > 1 && names.last().isEmpty()) names.removeLast();
    const QStringList letters = alignment.isEmpty() ? QStringList() : alignment.split(QLatin1Char(','));
    std::vector<QuickQueryColumn> out;
    for (int i = 0; i < names.size() && i < columnCount; ++i) {
        QuickQueryColumn c{names[i], std::nullopt};
        if (i < letters.size()) {
            const QString a = letters[i].toUpper();
            if (a == QLatin1String("B"))
                c.align = ColumnAlign::Left;
            else if (a == QLatin1String("J"))
                c.align = ColumnAlign::Right;
            else if (a == QLatin1String("K"))
                c.align = ColumnAlign::Centre;
        }
        out.push_back(c);
    }
    return out;
}

void ShowQuickQueryColumns(ui::DatasetModel& model, const QuickQueryRecord& record) {
    const auto columns = QuickQueryColumns(record.titles, record.alignment, model.columnCount());
    for (int i = 0; i < int(columns.size()); ++i) {
        model.setColumnTitle(i, columns[size_t(i)].title);
        if (!columns[size_t(i)].align) continue;
        switch (*columns[size_t(i)].align) {
        case ColumnAlign::Left: model.setColumnAlignment(i, Qt::AlignLeft); break;
        case ColumnAlign::Right: model.setColumnAlignment(i, Qt::AlignRight); break;
        case ColumnAlign::Centre: model.setColumnAlignment(i, Qt::AlignHCenter); break;
        }
    }
}

namespace {

// One row ties a parameter's name to its record flag and to the function that picks its value. A
// new parameter needs a row in kParameters; listing and binding then follow without further
// change.
struct ParameterBinding {
    const char* name;
    bool QuickQueryRecord::*flag;
    QVariant (*value)(const QuickQueryValues&);
};

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// In the order the query program binds them.
const ParameterBinding kParameters[] = {
    {"Datumtol", &QuickQueryRecord::dateFrom, [](const QuickQueryValues& v) { return dateValue(v.day); }},
    {"Datumig", &QuickQueryRecord::dateTo,
     [](const QuickQueryValues& v) { return dateValue(v.dayTo.isValid() ? v.dayTo : v.day); }},
    {"Zovoza", &QuickQueryRecord::operatorKey, [](const QuickQueryValues& v) { return v.operatorKey; }},
    {"Tag", &QuickQueryRecord::member, [](const QuickQueryValues& v) { return v.memberKey; }},
    {"Oktato", &QuickQueryRecord::instructor, [](const QuickQueryValues& v) { return v.instructorKey; }},
    {"Kaja", &QuickQueryRecord::product, [](const QuickQueryValues& v) { return v.productKey; }},
    {"Beszallito", &QuickQueryRecord::supplier, [](const QuickQueryValues& v) { return v.supplierKey; }},
    {"Egysegek", &QuickQueryRecord::unit, [](const QuickQueryValues& v) { return v.unitKey; }},
    {"Egysegcsopok", &QuickQueryRecord::unitGroup, [](const QuickQueryValues& v) { return v.unitGroupKey; }},
    {"Raktar", &QuickQueryRecord::store, [](const QuickQueryValues& v) { return v.storeKey; }},
    {"Kajacsopok", &QuickQueryRecord::productGroup, [](const QuickQueryValues& v) { return v.productGroupKey; }},
    {"Fizetesmodok", &QuickQueryRecord::paymentMode, [](const QuickQueryValues& v) { return v.paymentModeKey; }},
};

}  // namespace

QStringList FlaggedParameters(const QuickQueryRecord& r) {
    QStringList names;
    for (const ParameterBinding& p : kParameters)
        if (r.*p.flag) names << QString::fromLatin1(p.name);
    return names;
}

void BindQuickQueryParams(const QuickQueryRecord& r, const QuickQueryValues& v,
                          const std::function<void(const QString&, const QVariant&)>& set) {
    // Unflagged parameters are passed on too, with an invalid QVariant, so a value present in v is
    // not bound unless its flag is set.
    for (const ParameterBinding& p : kParameters) set(QString::fromLatin1(p.name), r.*p.flag ? p.value(v) : QVariant());
}

db::ConnectionParams QueryReaderParams(const db::ConnectionParams& program) {
    db::ConnectionParams reader = program;
    reader.user = kQueryReaderUser;
    reader.role = kQueryReaderRole;
    return reader;
}

// The reader object exists from the start but is attached only by attachReader. Its address stays
// the same through detaching and attaching again, so datasets can be made on it early and prepare
// can compare against it.
QuickQueryRunner::QuickQueryRunner(db::Connection& connection)
    : conn_(connection), reader_(std::make_unique<db::Connection>()) {}

QuickQueryRunner::~QuickQueryRunner() { detach(); }

// Does nothing when not attached, so it can be called repeatedly. Standard exceptions are logged
// and kept here because the destructor calls this, and an exception leaving a destructor ends the
// program.
void QuickQueryRunner::detach() {
    if (!reader_->isAttached()) return;
    try {
        reader_->detach();
    } catch (const std::exception& e) {
        // Nothing was written through it: the server drops the attachment anyway.
        qWarning("Saved queries: detach: %s", e.what());
    }
}

void QuickQueryRunner::attachReader() {
    const db::ConnectionParams wanted = QueryReaderParams(conn_.params());
    // The program may have moved to another database since the last query, or attached again
    // after its server went away: the reader's attachment went with it.
    if (reader_->isAttached() && reader_->params().database == wanted.database &&
        programAttachment_ == conn_.attachment())
        return;
    detach();
    reader_->attach(wanted);
    // Recorded only after attach succeeds. The next call compares it with the program's current
    // number: 3 stored against 4 now means the program attached again, so the reader does too,
    // even for the same database name.
    programAttachment_ = conn_.attachment();
}

bool StartsAsSelect(const QString& sql) {
    int i = 0;
    const int n = sql.size();
    // Blanks and comments before the first word.
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_'))) ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

// Needs an attached reader, so callers run attachReader first. The probe is a separate query that
// is not opened here, and the text passed in must be the one that will run, after ReaderStatement.
bool QuickQueryRunner::checkedSelect(const QString& sql) {
    // Prepared apart first: a statement that is not a plain select never executes. An
    // "execute block" that suspends is described as a select too, hence the first word.
    if (StartsAsSelect(sql)) {
        db::Query probe(*reader_, QStringLiteral("LekerdezesProbe"));
        probe.setReadOnlyTransaction(true);
        probe.setSql(sql);
        if (probe.isPlainSelect()) return true;
    }
    ui::Messages::warning(kQuickQueryNotSelect);
    return false;
}

bool QuickQueryRunner::prepare(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result) {
    // Only the reader's attachment keeps a saved query from writing.
    if (&result.connection() != reader_.get())
        throw std::logic_error("a saved query's result must be a dataset of the reader's attachment");
    // Closed before attachReader, which may end the attachment the open result belongs to.
    result.close();
    attachReader();
    // A statement naming the operators' table reads their public view.
    const QString sql = db::ReaderStatement(record.select);
    result.setSql(sql);
    db::DatasetOptions options = result.options();
    options.readOnlyTransaction = true;
    result.setOptions(options);
    // A refusal leaves result closed, with the new statement set but no parameters bound.
    if (!checkedSelect(sql)) return false;
    BindQuickQueryParams(record, values, [&](const QString& n, const QVariant& v) { result.setParam(n, v); });
    return true;
}

bool QuickQueryRunner::run(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result) {
    if (!prepare(record, values, result)) return false;
    result.open();
    return true;
}

std::optional<QuickQueryTotals> QuickQueryRunner::totals(const QuickQueryRecord& record,
                                                         const QuickQueryValues& values) {
    if (record.totals.trimmed().isEmpty()) return QuickQueryTotals{QStringLiteral("0"), QStringLiteral("0")};
    attachReader();
    const QString sql = db::ReaderStatement(record.totals);
    if (!checkedSelect(sql)) return std::nullopt;
    db::Query sums(*reader_, QStringLiteral("LekerdezesOsszeg"));
    sums.setReadOnlyTransaction(true);
    sums.setSql(sql);
    BindQuickQueryParams(record, values, [&](const QString& n, const QVariant& v) { sums.setParam(n, v); });
    sums.open();
    std::optional<QuickQueryTotals> out;
    // Only the first row and its first two columns count: 12 and 3400 give both texts, while a
    // lone 12 gives the count and an empty total. Without a row, out stays unset.
    if (!sums.eof() && sums.fieldCount() >= 2)
        out = QuickQueryTotals{ui::ValueText(sums.field(0)), ui::ValueText(sums.field(1))};
    else if (!sums.eof() && sums.fieldCount() == 1)
        out = QuickQueryTotals{ui::ValueText(sums.field(0)), QString()};
    return out;
}

}  // namespace kelvora
