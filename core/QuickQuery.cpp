/*
 * Runs the statements stored in a query record and derives column titles, alignment and totals
 * from that same record. The rows go into the caller's dataset through run, the totals through a
 * scratch query, and both paths pass checkedSelect before they bind the five parameters and open.
 * The check has two steps, the first word of the text and then the kind of the prepared statement,
 * and both must pass.
 */
#include "core/QuickQuery.h"

#include "database/Dataset.h"
#include "database/Query.h"
#include "core/AmountDisplay.h"
#include "shared/Messages.h"

namespace kelvora {
namespace {

// Only an upper-case "T" sets a flag; null, empty or "t" leaves it off.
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
    r.unit = flag(q, "EGYSEGEK");
    r.titles = q.field(QStringLiteral("FEJLEC")).toString();
    r.alignment = q.field(QStringLiteral("IGAZITAS")).toString();
    return r;
}

// Titles "A,B,C" with alignment "b, x" and two columns give A left and B unset: C falls beyond the
// count, and an unknown or missing letter sets nothing.
std::vector<QuickQueryColumn> QuickQueryColumns(const QString& titles, const QString& alignment, int columnCount) {
    const QStringList names = titles.split(QLatin1Char(','));  // "" gives one empty entry
    const QStringList letters = alignment.isEmpty() ? QStringList() : alignment.split(QLatin1Char(','));
    std::vector<QuickQueryColumn> out;
    for (int i = 0; i < names.size() && i < columnCount; ++i) {
        QuickQueryColumn c{names[i], std::nullopt};
        if (i < letters.size()) {
            const QString a = letters[i].trimmed().toUpper();
            if (a == QLatin1String("B")) c.align = ColumnAlign::Left;
            else if (a == QLatin1String("J")) c.align = ColumnAlign::Right;
            else if (a == QLatin1String("K")) c.align = ColumnAlign::Centre;
        }
        out.push_back(c);
    }
    return out;
}

void BindQuickQueryParams(const QuickQueryRecord& r, const QuickQueryValues& v,
                          const std::function<void(const QString&, const QVariant&)>& set) {
    // An invalid date is bound as null, just like an unflagged one. With both flags set, the same
    // day is both ends of the range.
    const QVariant day = v.day.isValid() ? QVariant(v.day) : QVariant();
    set(QStringLiteral("Datumtol"), r.dateFrom ? day : QVariant());
    set(QStringLiteral("Datumig"), r.dateTo ? day : QVariant());
    set(QStringLiteral("Zovoza"), r.operatorKey ? v.operatorKey : QVariant());
    set(QStringLiteral("Tag"), r.member ? v.memberKey : QVariant());
    set(QStringLiteral("Egysegek"), r.unit ? v.unitKey : QVariant());
}

QuickQueryRunner::QuickQueryRunner(db::Connection& connection) : conn_(connection) {}

QuickQueryRunner::~QuickQueryRunner() = default;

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
    // "with" opens a common table expression; whether it ends in a plain select is left to the
    // prepared probe.
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

bool QuickQueryRunner::checkedSelect(const QString& sql) {
    // Prepared apart first: a statement that is not a plain select never executes. An
    // "execute block" that suspends is described as a select too, hence the first word.
    if (StartsAsSelect(sql)) {
        // The probe is a query of its own and is never opened here, so checking a statement does
        // not run it.
        db::Query probe(conn_, QStringLiteral("LekerdezesProbe"));
        probe.setSql(sql);
        if (probe.isPlainSelect()) return true;
    }
    ui::Messages::warning(kQuickQueryNotSelect);
    return false;
}

bool QuickQueryRunner::run(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result) {
    // Closed ahead of the check, so that a refused statement leaves no rows of the previous query
    // on display.
    result.close();
    result.setSql(record.select);
    if (!checkedSelect(record.select)) return false;
    BindQuickQueryParams(record, values, [&](const QString& n, const QVariant& v) { result.setParam(n, v); });
    result.open();
    return true;
}

std::optional<QuickQueryTotals> QuickQueryRunner::totals(const QuickQueryRecord& record,
                                                         const QuickQueryValues& values, db::Query& scratch) {
    // A blank totals statement is a normal case, answered without a message and without touching
    // the scratch query.
    if (record.totals.trimmed().isEmpty()) return QuickQueryTotals{QStringLiteral("0"), QStringLiteral("0")};
    if (!checkedSelect(record.totals)) return std::nullopt;
    scratch.close();
    // The scratch query may come from an earlier use, so its old parameters go before the new text
    // is set.
    scratch.clearParams();
    scratch.setSql(record.totals);
    BindQuickQueryParams(record, values, [&](const QString& n, const QVariant& v) { scratch.setParam(n, v); });
    scratch.open();
    // Stays unset when no row comes back. A single column is taken as the count, with an empty
    // total; columns after the second are ignored.
    std::optional<QuickQueryTotals> out;
    if (!scratch.eof() && scratch.fieldCount() >= 2) out = QuickQueryTotals{AmountText(scratch.field(0)), AmountText(scratch.field(1))};
    else if (!scratch.eof() && scratch.fieldCount() == 1) out = QuickQueryTotals{AmountText(scratch.field(0)), QString()};
    scratch.close();
    return out;
}

}  // namespace kelvora
