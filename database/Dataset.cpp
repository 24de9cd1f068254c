/*
 * Reads a select statement row by row into memory and lets callers walk, search and edit those
 * rows while signals keep views in step. Opening starts a cursor, either at the top of the list or
 * at a place found through an index, and rows arrive in rows_ as they are asked for: fetchMore
 * extends the list downwards, fetchBefore upwards. An edit works on buffer_, and post writes it
 * with SQL built from the field descriptions; moving to another row posts first. A detail list
 * takes parameters from its master's current row and reopens when that row changes. Cursors closed
 * by a hard commit are resumed at the next read.
 */
#include "database/Dataset.h"

#include "database/DbError.h"
#include "database/RunAgain.h"
#include "database/SeekUpper.h"
#include "database/SqlParams.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <optional>

namespace db {
namespace {

// NULL equals only NULL. If either side is a Decimal, the other is parsed to one and text that
// does not parse is unequal; otherwise a string on either side makes it a text comparison without
// letter case, so the number 12 matches "12".
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.userType() == qMetaTypeId<Decimal>() || b.userType() == qMetaTypeId<Decimal>()) {
        auto da = a.userType() == qMetaTypeId<Decimal>() ? std::optional<Decimal>(a.value<Decimal>())
                                                         : Decimal::parse(a.toString());
        auto dbv = b.userType() == qMetaTypeId<Decimal>() ? std::optional<Decimal>(b.value<Decimal>())
                                                          : Decimal::parse(b.toString());
        return da && dbv && *da == *dbv;
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

// Whether an edit left a value as it was read: letter case counts (it is written).
bool unchanged(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // Correcting "kovács" to "Kovács" has to reach the database, although sameValue finds the two
    // equal.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    return sameValue(a, b) && (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString);
}

// Columns a where clause can compare with the value read.
bool comparable(FieldKind kind) { return kind != FieldKind::Blob && kind != FieldKind::TextBlob; }

// The text a lookup index files a key under: equal for the values sameValue finds equal
// in the cases keys take (whole numbers of any width, decimals, codes in any letter case).
QString keyText(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Decimal>()) {
        QString t = v.value<Decimal>().toString();
        // Zeros are cut only behind a decimal point: "12.50" becomes "12.5" and "12.00" becomes
        // "12", the text of the whole number 12, while "100" keeps its zeros.
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
            if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        }
        return t;
    }
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(v.toULongLong());
    // Folding the case lets a code typed "ab1" find the row stored as "AB1", in line with
    // sameValue.
    default: return v.toString().toCaseFolded();
    }
}

// The capitalisations a typed beginning is looked for in: an index orders letter cases apart.
QStringList caseVariants(const QString& text) {
    // Duplicates and empty texts are dropped, since each variant costs its callers a query. "tóth
    // h" gives five: "tóth h", "Tóth h", "Tóth H", "tóth H" and "TÓTH H".
    QStringList out;
    auto add = [&out](const QString& v) {
        if (!v.isEmpty() && !out.contains(v)) out << v;
    };
    add(text);
    add(text.left(1).toUpper() + text.mid(1));
    add(text.left(1).toUpper() + text.mid(1).toLower());
    // Names: each word capitalised ("tóth h" finds "Tóth Hanna").
    QString words = text.toLower();
    for (int i = 0; i < words.size(); ++i)
        if (i == 0 || words[i - 1].isSpace() || words[i - 1] == QLatin1Char('-')) words[i] = words[i].toUpper();
    add(words);
    // A name stored with a small first letter and capitals after it ("kovács Béla").
    add(words.left(1).toLower() + words.mid(1));
    add(text.toUpper());
    add(text.toLower());
    return out;
}

// Order of texts that differ at most in letter case as the database's binary order puts
// them: a capital before its small letter.
bool listOrderLess(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        // The first difference decides even when it is only one of case, so "Tóth" comes before
        // "tóth"; different letters are ordered by their character codes.
        if (a[i].toCaseFolded() == b[i].toCaseFolded()) return a[i].isUpper();
        return a[i] < b[i];
    }
    // When one text is the beginning of the other, the shorter comes first.
    return a.size() < b.size();
}

}  // namespace

Dataset::Dataset(Connection& connection, const QString& name, const QString& sql, DatasetOptions options)
    : conn_(connection), name_(name), sql_(sql), options_(std::move(options)) {
    setObjectName(name);
}

// The commit listener captures this object, so the connection must forget it before the object
// goes.
Dataset::~Dataset() {
    if (commitListener_) conn_.removeCommitListener(commitListener_);
}

// The queries are dropped because they carry SQL made from the old statement. active_ points into
// one of them and must be cleared with them, and clausesRead_ makes canSeek split the new text.
void Dataset::setSql(const QString& sql) {
    close();
    sql_ = sql;
    cursor_.reset();
    seekCursor_.reset();
    helper_.reset();
    beforeCursor_.reset();
    rowQuery_.reset();
    afterQuery_.reset();
    topQuery_.reset();
    active_ = nullptr;
    clausesRead_ = false;
}

// Upper-cased name of the table that edits are written to. Without writesTable the first "from" in
// the text decides, so "select * from cikk c" gives CIKK; a statement with a subquery ahead of its
// main "from" needs writesTable set.
QString Dataset::table() const {
    if (!options_.writesTable.isEmpty()) return options_.writesTable.toUpper();
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql_);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Names are kept upper-cased. A new value takes effect when a query is next bound, not on rows
// already read.
void Dataset::setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }
QVariant Dataset::param(const QString& name) const { return params_.value(name.toUpper()); }
QStringList Dataset::paramNames() { return parseSqlParams(sql_).names; }

// Splits the statement on first use and keeps the result until setSql. The callers that build seek
// statements from clauses_ rely on this having run and returned true.
bool Dataset::canSeek() const {
    if (!options_.seek.isValid()) return false;
    if (!clausesRead_) {
        clauses_ = SplitSelect(sql_);
        clausesRead_ = true;
    }
    // A shared list given another statement does not seek on a column it is not ordered by.
    return clauses_.ok && OrderedBySeekColumn(clauses_, options_.seek);
}

void Dataset::open() { openCursor(nullptr); }

// Opens the list at the given seek column value. The same value is bound for both directions:
// SEEK_FROM for the rows read now, SEEK_BEFORE for those fetchBefore reads later.
void Dataset::openAt(const QVariant& from) {
    if (!canSeek()) throw ProgrammerError(QStringLiteral("A(z) %1 adathalmaz nem kereshető indexen").arg(name_), name_);
    const SeekStart start{SeekFromStatement(clauses_, options_.seek),
                          SeekBeforeStatement(clauses_, options_.seek),
                          {{QStringLiteral("SEEK_FROM"), from}, {QStringLiteral("SEEK_BEFORE"), from}}};
    openCursor(&start);
}

// Returns whether the list now stands on the key. On false the list is open all the same: at its
// top if it was closed before, otherwise normally as it stood.
bool Dataset::openAtKey(const QVariant& key) {
    if (!canSeek() || options_.seek.key.isEmpty())
        throw ProgrammerError(QStringLiteral("A(z) %1 adathalmaz nem kereshető indexen").arg(name_), name_);
    if (!key.isNull() && seekKey(key)) return true;
    if (!isOpen()) open();
    return false;
}

// The master's values are also stored in params_, where masterMoved later compares them with the
// master's new row.
void Dataset::bindListParams(Query& q) {
    // Parameters the master has a field for follow its current row; the others keep what the code set.
    if (master_)
        for (const QString& p : paramNames())
            if (master_->hasField(p)) params_.insert(p, masterValue(p));
    // This wipes every parameter of the query, so the SEEK_ parameters have to be set after this
    // call, as its callers do.
    q.clearParams();
    for (auto it = params_.constBegin(); it != params_.constEnd(); ++it) q.setParam(it.key(), it.value());
}

// One query serves all the index lookups and is replaced when another SQL text is asked for. A
// reference from an earlier call is then dead, so finish with one statement before asking for the
// next.
Query& Dataset::helperQuery(const QString& sql) {
    if (!helper_ || helper_->sql() != sql) {
        helper_ = std::make_unique<Query>(conn_, name_ + QLatin1String(" (index)"));
        helper_->setSql(sql);
    }
    helper_->setReadOnlyTransaction(options_.readOnlyTransaction);
    return *helper_;
}

// Common end of open, openAt and seekPlace; a null start means the whole list from its top.
// Whatever was open is closed first, which drops an unposted edit.
void Dataset::openCursor(const SeekStart* start) {
    if (isOpen()) close();
    // The plain and the seeking statement have a query each, so going back and forth between them
    // does not replace the SQL every time.
    std::unique_ptr<Query>& slot = start ? seekCursor_ : cursor_;
    const QString& sql = start ? start->fromSql : sql_;
    if (!slot) slot = std::make_unique<Query>(conn_, name_);
    if (slot->sql() != sql) slot->setSql(sql);
    slot->setReadOnlyTransaction(options_.readOnlyTransaction);
    slot->setSnapshotTransaction(options_.snapshotTransaction);
    Query& cursor = *slot;
    bindListParams(cursor);
    if (start)
        for (auto it = start->params.begin(); it != start->params.end(); ++it) cursor.setParam(it.key(), it.value());
    cursor.open();
    active_ = &cursor;
    // A list opened at a place has unread rows above it; one opened at the top has none, so both
    // flags for the upper part start out as done.
    positioned_ = start != nullptr;
    beforeSql_ = start ? start->beforeSql : QString();
    seekParams_ = start ? start->params : QVariantMap();
    aboveRead_ = !positioned_;
    allBeforeFetched_ = !positioned_;
    fields_ = cursor.fields();
    fieldIndex_.clear();
    // A name that occurs twice leads to its last column.
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) fieldIndex_.insert(fields_[i].name, i);
    // Lookup fields go behind the cursor's own fields. value() counts on them being the tail of
    // fields_, and their cells in rows_ stay empty.
    for (const auto& l : lookups_) {
        FieldInfo f;
        f.name = l->name.toUpper();
        fieldIndex_.insert(f.name, static_cast<int>(fields_.size()));
        fields_.push_back(f);
    }
    rows_.clear();
    allFetched_ = false;
    parked_ = false;
    takenFromCursor_ = 0;
    lastTakenKey_ = QVariant();
    takenAbove_ = 0;
    state_ = State::Browse;
    // A hard commit ends the cursors of the one transaction; the read-only one and a snapshot go on.
    if (!commitListener_ && !options_.readOnlyTransaction && !options_.snapshotTransaction)
        commitListener_ = conn_.addCommitListener([this] { parkCursors(); });
    // The first row is covered by rowsReset below, so fetchMore must not announce it as an
    // appended row as well.
    quiet_ = true;
    try {
        fetchOne();
    } catch (...) {
        // A first row that cannot be read leaves no half-open list for a view to fetch from.
        quiet_ = false;
        // A failure while closing is swallowed here so that the caller gets the error that stopped
        // the opening.
        try {
            close();
        } catch (...) {}
        throw;
    }
    quiet_ = false;
    // Lookup lists are read before the signals go out, as a view may ask for lookup values the
    // moment it hears of the rows.
    readLookups();
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit rowsReset();
    emit opened();
    emit currentChanged(current_);
}

// Drops the rows and any unposted edit without writing it. Field descriptions, parameters and the
// queries stay for the next open. The state is already Inactive when the signals go out, so
// listeners see a closed list.
void Dataset::close() {
    if (state_ == State::Inactive) return;
    if (active_) active_->close();
    if (beforeCursor_ && beforeCursor_->isOpen()) beforeCursor_->close();
    positioned_ = false;
    allBeforeFetched_ = true;
    rows_.clear();
    allFetched_ = true;
    current_ = -1;
    bof_ = eof_ = true;
    state_ = State::Inactive;
    modified_ = false;
    emit rowsReset();
    emit closed();
    emit currentChanged(-1);
}

// Remembers the key of the current row, not its index, because rows may have come or gone in
// between. If the row is no longer in the list, the first row stays current.
void Dataset::reopenKeepPosition() {
    const QString key = options_.keyField;
    QVariant remembered = isOpen() && current_ >= 0 && hasField(key) ? field(key) : QVariant();
    close();
    open();
    if (!remembered.isNull()) locate(key, remembered);
}

// Brings single rows up to date without reopening the list. It needs an order by seek column and
// then key, since a row's place is worked out from those two. On false the keys handled before the
// failing one are already applied, so the caller has to reread the list to be sure of it.
bool Dataset::rereadKeys(const QVariantList& keys) {
    if (state_ != State::Browse || !canSeek() || !OrderedBySeekThenKey(clauses_, options_.seek)) return false;
    if (fieldIndex(options_.keyField) < 0 || fieldIndex(options_.seek.field) < 0) return false;
    for (const QVariant& key : keys)
        if (!rereadKey(key)) return false;
    return true;
}

// The SQL is set only when the slot is created, so a slot must belong to one statement text and be
// reset when sql_ changes. Calling this again rebinds the list parameters, which is why extra
// parameters are set on the returned query.
Query& Dataset::listQuery(std::unique_ptr<Query>& slot, const QString& role, const QString& sql) {
    if (!slot) {
        slot = std::make_unique<Query>(conn_, name_ + role);
        slot->setSql(sql);
    }
    slot->setReadOnlyTransaction(options_.readOnlyTransaction);
    bindListParams(*slot);
    return *slot;
}

// Fetches the row by key through the list's own conditions and then replaces, removes, inserts or
// moves it in rows_. False means its place cannot be told from the rows read.
bool Dataset::rereadKey(const QVariant& key) {
    const int keyCol = fieldIndex(options_.keyField), seekCol = fieldIndex(options_.seek.field);
    Query& q = listQuery(rowQuery_, QStringLiteral(" (row)"), SeekRowStatement(clauses_, options_.seek));
    q.setParam(QStringLiteral("SEEK_KEY"), key);
    q.open();
    std::optional<Row> fresh;
    if (!q.eof()) {
        // Sized by fields_, not by the query, so the row also has its empty cells for the lookup
        // fields.
        fresh.emplace(fields_.size(), QVariant());
        for (int i = 0; i < q.fieldCount(); ++i) (*fresh)[i] = q.field(i);
        q.next();
    }
    // At the end after at most one row. No row at all passes too and means the key has left the
    // list; a second row means the key does not name one row, and nothing is changed.
    const bool single = q.eof();
    q.close();
    if (!single) return false;

    int at = -1;
    for (int r = 0; r < static_cast<int>(rows_.size()) && at < 0; ++r)
        if (sameValue(rows_[r][keyCol], key)) at = r;
    // With the seek value and the key unchanged the row is replaced where it stands, without
    // looking for its neighbour.
    if (fresh && at >= 0 && sameValue(rows_[at][seekCol], (*fresh)[seekCol])) {
        rows_[at] = std::move(*fresh);
        emit rowChanged(at);
        return true;
    }
    // A moved row is taken out first and put back at its new place below. If that place turns out
    // to be unknown, the row stays out of rows_ and false is returned.
    if (at >= 0) removeReadRow(at);
    if (!fresh) return true;

    // Its place: before the row that follows it in the list, when that row has been read.
    Query& after = listQuery(afterQuery_, QStringLiteral(" (after)"), SeekAfterStatement(clauses_, options_.seek));
    after.setParam(QStringLiteral("SEEK_FROM"), (*fresh)[seekCol]);
    after.setParam(QStringLiteral("SEEK_KEY"), key);
    after.open();
    const bool last = after.eof();
    // Key of the row that follows in the list; it is looked for among the rows read to find the
    // insert position.
    const QVariant next = last ? QVariant() : after.field(0);
    after.close();
    if (last) {
        // The last of the list: in place only when the list has been read to its end.
        if (!allFetched_) return false;
        insertReadRow(static_cast<int>(rows_.size()), std::move(*fresh));
        return true;
    }
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        if (!sameValue(rows_[r][keyCol], next)) continue;
        // Above the first row read, the rows before the list's position are still to be read.
        if (r == 0 && !allBeforeFetched_) return false;
        insertReadRow(r, std::move(*fresh));
        return true;
    }
    // The following row has not been read, so the new row lies somewhere outside the part held in
    // memory.
    return false;
}

void Dataset::insertReadRow(int at, Row row) {
    emit rowAboutToBeInserted(at);
    rows_.insert(rows_.begin() + at, std::move(row));
    emit rowInserted(at);
    // Keeps the same row current: standing on row 5, an insert at 3 makes it 6. In an empty list
    // the index goes from -1 to 0, and the new row becomes current.
    if (current_ >= at || current_ < 0) {
        ++current_;
        if (current_ == 0) bof_ = true;
        eof_ = false;
        emit currentChanged(current_);
    }
}

void Dataset::removeReadRow(int at) {
    emit rowAboutToBeRemoved(at);
    rows_.erase(rows_.begin() + at);
    emit rowRemoved(at);
    if (current_ < at) return;
    // The row stood on goes: the one after it is current, as after a delete.
    if (current_ > at) --current_;
    // The removed row may have been the last one read while the list goes on, so one more row is
    // fetched before the index is cut back. An emptied list ends at -1.
    if (current_ >= static_cast<int>(rows_.size())) ensureRow(current_);
    current_ = std::min(current_, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    emit currentChanged(current_);
}

// Called at a hard commit, which ends the cursors. The rows read so far stay usable; parked_ makes
// readRow run the statement again when more are wanted.
void Dataset::parkCursors() {
    if (!isOpen() || options_.readOnlyTransaction || options_.snapshotTransaction) return;
    if (!allFetched_ && active_ && active_->isOpen()) {
        active_->close();
        parked_ = true;
    }
    if (beforeCursor_ && beforeCursor_->isOpen()) beforeCursor_->close();
}

// Runs the statement again and leaves the cursor just behind the last row taken from it.
// takenFromCursor_ is used for this and not rows_.size(), because rows put in, removed or read
// from above also change the size.
void Dataset::resumeCursor() {
    parked_ = false;
    Query& cursor = *active_;
    const auto reopen = [&] {
        bindListParams(cursor);
        for (auto it = seekParams_.begin(); it != seekParams_.end(); ++it) cursor.setParam(it.key(), it.value());
        cursor.open();
    };
    const auto skip = [&](int rows) {
        for (int i = 0; i < rows && !cursor.eof(); ++i) cursor.next();
    };
    reopen();
    // Without a key to recognise the last row by, the count of rows taken has to do.
    const int keyCol = lastTakenKey_.isNull() ? -1 : fieldIndex(options_.keyField);
    if (keyCol >= 0 && keyCol < cursor.fieldCount()) {
        // Rows other desks added or took away above it move the last row taken a little: it is
        // looked for near its place, so no row is shown twice or left out.
        constexpr int kNear = 64;
        // After 500 rows taken, 436 are skipped and up to 128 searched, so the last row is found
        // if it moved by up to about 64 places either way.
        skip(std::max(0, takenFromCursor_ - kNear));
        for (int i = 0; i < 2 * kNear && !cursor.eof(); ++i) {
            const bool last = sameValue(cursor.field(keyCol), lastTakenKey_);
            cursor.next();
            if (last) return;
        }
        cursor.close();
        reopen();
    }
    // The last row was not met near its place, perhaps because it was deleted; the cursor goes on
    // by count alone.
    skip(takenFromCursor_);
}

// Takes one row off the active cursor, reopening it first if a commit parked it. Returns false at
// the end of the list and leaves the cursor closed.
bool Dataset::readRow(Row& row) {
    if (parked_ && !allFetched_ && active_) resumeCursor();
    Query* cursor = active_;
    if (allFetched_ || !cursor || !cursor->isOpen() || cursor->eof()) {
        allFetched_ = true;
        if (cursor && cursor->isOpen()) cursor->close();
        return false;
    }
    const int n = cursor->fieldCount();
    // fetchMore passes the same row again after moving its contents out, so it is built anew each
    // time.
    row.assign(fields_.size(), QVariant());
    for (int i = 0; i < n; ++i) row[i] = cursor->field(i);
    // The count and the last key are what resumeCursor finds its way back with; they must advance
    // with each row taken.
    ++takenFromCursor_;
    if (const int keyCol = fieldIndex(options_.keyField); keyCol >= 0 && keyCol < n) lastTakenKey_ = row[keyCol];
    cursor->next();
    // The end is noticed together with the last row, so allFetched_ is true without another call
    // and the cursor is not held open.
    if (cursor->eof()) {
        allFetched_ = true;
        cursor->close();
    }
    return true;
}

bool Dataset::fetchOne() { return fetchMore(1) == 1; }

// Returns the number of rows added, which is less than count at the end of the list and 0 when
// nothing is left or the list is closed.
int Dataset::fetchMore(int count) {
    if (!isOpen()) return 0;
    // Read first, announce after: a model hears of one block, not of every row.
    std::vector<Row> block;
    Row row;
    while (static_cast<int>(block.size()) < count && readRow(row)) block.push_back(std::move(row));
    if (block.empty()) return 0;
    const int at = static_cast<int>(rows_.size()), n = static_cast<int>(block.size());
    if (!quiet_) emit rowsAboutToBeAppended(at, at + n - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    if (!quiet_) emit rowsAppended(at, at + n - 1);
    return n;
}

// Adds rows above those read, for a list opened at a place. The query for them stays open between
// calls and continues where the last call stopped. Returns the number of rows added, which can
// exceed count once the rows with a NULL seek column come in.
int Dataset::fetchBefore(int count) {
    if (!canFetchBefore() || count <= 0) return 0;
    std::vector<Row> block;  // nearest first
    if (!aboveRead_) {
        if (!beforeCursor_) beforeCursor_ = std::make_unique<Query>(conn_, name_ + QLatin1String(" (above)"));
        Query& q = *beforeCursor_;
        if (q.sql() != beforeSql_) q.setSql(beforeSql_);
        if (!q.isOpen()) {
            q.setReadOnlyTransaction(options_.readOnlyTransaction);
            bindListParams(q);
            // The place is bound again from seekParams_, so both directions start from the same
            // value even after the row there has changed.
            for (auto it = seekParams_.begin(); it != seekParams_.end(); ++it) q.setParam(it.key(), it.value());
            q.open();
            // Parked by a hard commit: past the rows taken before.
            for (int i = 0; i < takenAbove_ && !q.eof(); ++i) q.next();
        }
        const int n = q.fieldCount();
        while (static_cast<int>(block.size()) < count && q.isOpen() && !q.eof()) {
            Row row(fields_.size(), QVariant());
            for (int i = 0; i < n; ++i) row[i] = q.field(i);
            block.push_back(std::move(row));
            ++takenAbove_;
            q.next();
        }
        if (!q.isOpen() || q.eof()) {
            aboveRead_ = true;
            if (q.isOpen()) q.close();
        }
    }
    // Rows with a NULL seek column stand above all the others, so they may follow only when the
    // query for the upper rows has run out. If it ran out exactly at count, they wait for the next
    // call.
    if (aboveRead_ && static_cast<int>(block.size()) < count) {
        readNullsAbove(block);
        allBeforeFetched_ = true;
    }
    if (block.empty()) return 0;
    const int added = static_cast<int>(block.size());
    emit rowsAboutToBePrepended(added);
    // The block is nearest first and goes in reversed: 9, 8, 7 read above row 10 become 7, 8, 9,
    // 10.
    rows_.insert(rows_.begin(), std::make_move_iterator(block.rbegin()), std::make_move_iterator(block.rend()));
    // The current row moved down by the rows put above it; without the shift another row would
    // become current.
    if (current_ >= 0) current_ += added;
    bof_ = false;
    emit rowsPrepended(added);
    emit currentChanged(current_);
    return added;
}

void Dataset::readNullsAbove(std::vector<Row>& block) {
    // A comparison with the place leaves out the rows whose seek column is NULL: the ascending
    // order has them first, so they are read from the top down to the first one with a value.
    const int col = fieldIndex(options_.seek.field);
    // A column that cannot be NULL has no such rows, which saves running the whole list's
    // statement.
    if (col < 0 || !fields_[col].nullable) return;
    Query& q = listQuery(topQuery_, QStringLiteral(" (top)"), sql_);
    q.open();
    std::vector<Row> top;
    const int n = q.fieldCount();
    while (q.isOpen() && !q.eof() && col < n && q.isNull(col)) {
        Row row(fields_.size(), QVariant());
        for (int i = 0; i < n; ++i) row[i] = q.field(i);
        top.push_back(std::move(row));
        q.next();
    }
    if (q.isOpen()) q.close();
    // The rows were read from the top down but the block is nearest first, hence the reversal:
    // with 9, 8 in the block and A, B on top it becomes 9, 8, B, A.
    block.insert(block.end(), std::make_move_iterator(top.rbegin()), std::make_move_iterator(top.rend()));
}

// Reads on until the index exists, if the list is that long: with 10 rows read, index 12 asks for
// 3 more. A negative index gives false.
bool Dataset::ensureRow(int index) {
    const int missing = index + 1 - static_cast<int>(rows_.size());
    if (missing > 0) fetchMore(missing);
    return index >= 0 && index < static_cast<int>(rows_.size());
}

// Reads down to the end in blocks of 4096. Rows above an opened place are not touched; those come
// through fetchBefore.
void Dataset::fetchAll() {
    while (fetchMore(4096) > 0) {}
}

// Gate for moves and searches. The post may throw, and then the move does not happen and the row
// stays under edit.
void Dataset::requireBrowse() {
    if (state_ == State::Inactive)
        throw ProgrammerError(QStringLiteral("A(z) %1 adathalmaz nincs megnyitva").arg(name_), name_);
    if (state_ == State::Edit || state_ == State::Insert) {
        // Moving away posts the row, as the data-aware grids do.
        post();
    }
}

void Dataset::moveTo(int index) {
    if (index != current_) {
        current_ = index;
        emit currentChanged(current_);
    }
}

// Goes to the first row read, which in a list opened at a place can still have unread rows above
// it.
void Dataset::first() {
    requireBrowse();
    ensureRow(0);
    bof_ = true;
    eof_ = rows_.empty();
    moveTo(rows_.empty() ? -1 : 0);
}

// Reads a further row when needed. Past the end the last row stays current and eof_ is set, so a
// loop has to test eof_ and not the index.
void Dataset::next() {
    requireBrowse();
    bof_ = false;
    if (current_ + 1 < static_cast<int>(rows_.size()) || ensureRow(current_ + 1)) {
        moveTo(current_ + 1);
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Dataset::prior() {
    requireBrowse();
    eof_ = false;
    if (current_ > 0) {
        moveTo(current_ - 1);
        bof_ = false;
    } else {
        // bof_ is set by the attempt to go above row 0, not by arriving there, and no rows above
        // are fetched.
        bof_ = true;
    }
}

void Dataset::last() {
    requireBrowse();
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    moveTo(static_cast<int>(rows_.size()) - 1);
}

// May read from the database, because an empty rows_ alone does not prove that the list has no
// rows.
bool Dataset::isEmpty() {
    if (!isOpen()) return true;
    return rows_.empty() && !ensureRow(0);
}

// Record numbers count from 1, indexes from 0.
void Dataset::setRecNo(int recNo) { setCurrentIndex(recNo - 1); }

void Dataset::setCurrentIndex(int index) {
    // While cancel removes a new row, a view may react by choosing another one. The state is still
    // Insert at that moment, so requireBrowse would post the very row being given up.
    if (givingUpRow_) return;
    requireBrowse();
    if (index < 0) index = 0;
    // An index beyond the end lands on the last row, or on -1 in an empty list.
    if (!ensureRow(index)) index = static_cast<int>(rows_.size()) - 1;
    bof_ = index <= 0;
    eof_ = rows_.empty();
    moveTo(index);
}

bool Dataset::locate(const QString& field, const QVariant& value) { return locate(QStringList{field}, {value}); }

// Looks through the rows already read, then asks the index if the field is the key of a seeking
// list, and otherwise reads on to the end. Values are compared by sameValue, without letter case,
// and there must be at least one value for each name.
bool Dataset::locate(const QStringList& names, const QVariantList& values) {
    requireBrowse();
    std::vector<int> cols;
    for (const QString& n : names) {
        const int c = fieldIndex(n);
        if (c < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(n), name_);
        cols.push_back(c);
    }
    auto matches = [&](int r) {
        bool all = true;
        for (size_t k = 0; k < cols.size() && all; ++k) all = sameValue(value(r, cols[k]), values[static_cast<int>(k)]);
        return all;
    };
    auto found = [&](int r) {
        bof_ = eof_ = false;
        moveTo(r);
        return true;
    };
    const int read = recordCount();
    for (int r = 0; r < read; ++r)
        if (matches(r)) return found(r);
    // A key of a seeking list is found through the index, not by reading the list up to it.
    if ((canFetchMore() || positioned_) && canSeek() && !options_.seek.key.isEmpty() && names.size() == 1 &&
        names[0].compare(options_.keyField, Qt::CaseInsensitive) == 0)
        return seekKey(values[0]);
    int r = read;
    // A miss in the rows read says nothing about those above the place, so the search starts over
    // from the top. If nothing matches then either, the list stays at its top.
    if (positioned_) {
        // Rows before the position were never read.
        open();
        r = 0;
    }
    for (;; ++r) {
        if (!ensureRow(r)) return false;
        if (matches(r)) return found(r);
    }
}

// Finds the key's place with a small query and reopens the list there. A key that is not in the
// list returns false before anything is reopened.
bool Dataset::seekKey(const QVariant& key) {
    const QStringList columns = PlaceColumns(clauses_, options_.seek);
    if (!columns.isEmpty()) return seekPlace(key, columns);
    Query& q = helperQuery(SeekKeyStatement(clauses_, options_.seek));
    bindListParams(q);
    q.setParam(QStringLiteral("SEEK_KEY"), key);
    q.open();
    const bool inList = !q.eof();
    const QVariant at = inList ? q.field(0) : QVariant();
    q.close();
    if (!inList) return false;
    // A comparison with NULL finds no rows, so a key whose seek column is NULL is reached by
    // opening the list from its top.
    if (at.isNull())
        open();
    else
        openAt(at);
    return moveToKey(key);
}

// Does the same as seekKey for a list ordered by several columns: it reads the key's value in each
// of them and starts the list from that combination.
bool Dataset::seekPlace(const QVariant& key, const QStringList& columns) {
    Query& q = helperQuery(SeekPlaceStatement(clauses_, options_.seek, columns));
    bindListParams(q);
    q.setParam(QStringLiteral("SEEK_KEY"), key);
    q.open();
    const bool inList = !q.eof();
    std::vector<bool> nulls;
    QVariantMap params;
    // NULL values are noted in nulls and get no parameter. Numbers follow the column, so with the
    // second of three columns NULL, SEEK_P0 and SEEK_P2 are bound.
    for (int i = 0; inList && i < static_cast<int>(columns.size()); ++i) {
        const QVariant v = q.field(i);
        nulls.push_back(v.isNull());
        if (!v.isNull()) params.insert(QStringLiteral("SEEK_P%1").arg(i), v);
    }
    q.close();
    if (!inList) return false;
    // Finds which place column is the seek column. The loop has no other end, so columns must
    // contain it.
    int at = 0;
    while (columns[at].compare(options_.seek.column, Qt::CaseInsensitive) != 0) ++at;
    if (nulls[at]) {
        // Its place is among the rows of a NULL seek column, which the index has at the top.
        open();
    } else {
        const SeekStart start{SeekFromPlaceStatement(clauses_, options_.seek, columns, nulls),
                              SeekBeforePlaceStatement(clauses_, options_.seek, columns, nulls), params};
        openCursor(&start);
    }
    return moveToKey(key);
}

// Last step of a seek: several rows may share the place, so it reads down from there until the key
// turns up. A key that never comes costs reading the rest of the list.
bool Dataset::moveToKey(const QVariant& key) {
    const int keyCol = fieldIndex(options_.keyField);
    for (int r = 0; keyCol >= 0; ++r) {
        if (!ensureRow(r)) break;
        if (sameValue(value(r, keyCol), key)) {
            bof_ = eof_ = false;
            moveTo(r);
            return true;
        }
    }
    return false;
}

// Rows whose seek text begins with what was typed, as pairs of key and text, without moving the
// list or its current row. Empty text or a list that cannot seek gives no rows.
std::vector<std::pair<QVariant, QString>> Dataset::prefixRows(const QString& text, int limit) {
    std::vector<std::pair<QVariant, QString>> out;
    if (text.isEmpty() || !canSeek() || options_.seek.key.isEmpty()) return out;
    Query& q = helperQuery(SeekPrefixStatement(clauses_, options_.seek, limit));
    QSet<QString> seen;
    for (const QString& variant : caseVariants(text)) {
        bindListParams(q);
        q.setParam(QStringLiteral("SEEK_TEXT"), variant);
        for (q.open(); !q.eof(); q.next()) {
            const QVariant key = q.field(0);
            // A row can come up under more than one capitalisation; it is listed once.
            if (seen.contains(keyText(key))) continue;
            seen.insert(keyText(key));
            out.emplace_back(key, q.field(1).toString());
        }
        q.close();
    }
    if (out.empty()) {
        // None of the capitalisations: the upper-cased name ("mcd" finds "McDonald").
        Query& upper = helperQuery(SeekUpperPrefixStatement(clauses_, options_.seek, limit));
        bindListParams(upper);
        upper.setParam(QStringLiteral("SEEK_TEXT"), text.toUpper());
        for (upper.open(); !upper.eof(); upper.next()) out.emplace_back(upper.field(0), upper.field(1).toString());
        upper.close();
    }
    // Each capitalisation was asked for up to limit rows, so the merged rows are sorted before the
    // surplus is cut. Cutting first could drop rows that belong at the front.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return listOrderLess(a.second, b.second); });
    if (static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
    return out;
}

bool Dataset::seekPrefix(const QString& prefix) {
    // The first row of each capitalisation: the one the list shows first wins.
    Query& q = helperQuery(SeekPrefixStatement(clauses_, options_.seek, 1));
    QString best;
    bool any = false;
    for (const QString& variant : caseVariants(prefix)) {
        bindListParams(q);
        q.setParam(QStringLiteral("SEEK_TEXT"), variant);
        q.open();
        if (!q.eof()) {
            const QString v = q.field(1).toString();
            // The answers come in the order of the variants, not of the list, so the smallest has
            // to be picked: of "tóth" and "Tóth" the capital one wins.
            if (!any || listOrderLess(v, best)) best = v;
            any = true;
        }
        q.close();
    }
    if (!any) {
        // None of the capitalisations: the upper-cased name ("mcd" finds "McDonald").
        Query& upper = helperQuery(SeekUpperPrefixStatement(clauses_, options_.seek, 1));
        bindListParams(upper);
        upper.setParam(QStringLiteral("SEEK_TEXT"), prefix.toUpper());
        upper.open();
        if (!upper.eof()) {
            best = upper.field(1).toString();
            any = true;
        }
        upper.close();
    }
    if (!any) return false;
    // Opening at the text found makes the wanted row the first one read. With no match at all the
    // list was left where it stood.
    openAt(best);
    if (rows_.empty()) return false;
    bof_ = eof_ = false;
    moveTo(0);
    return true;
}

// Jumps through the index when the field is the seek column, and otherwise compares row by row.
// The slow way also works for lookup fields, since it goes through value().
bool Dataset::locatePrefix(const QString& field, const QString& prefix) {
    requireBrowse();
    const int c = fieldIndex(field);
    if (c < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(field), name_);
    if (canSeek() && field.compare(options_.seek.field, Qt::CaseInsensitive) == 0) {
        if (!prefix.isEmpty()) return seekPrefix(prefix);
        // Nothing typed: the list from its top.
        if (positioned_) open();
        if (rows_.empty()) return false;
        bof_ = eof_ = false;
        moveTo(0);
        return true;
    }
    // The first match in the list's order: the rows above a position were never read, so the list
    // is read from its top, and opens at the row it stood on again when none matches.
    QVariant stoodOn;
    if (positioned_) {
        if (current_ >= 0 && hasField(options_.keyField)) stoodOn = this->field(options_.keyField);
        open();
    }
    for (int r = 0;; ++r) {
        // Rows still to read come in blocks: a list hears of a block, not of every row.
        if (r >= recordCount() && fetchMore(256) == 0) break;
        if (value(r, c).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            bof_ = eof_ = false;
            moveTo(r);
            return true;
        }
    }
    if (!stoodOn.isNull()) locate(options_.keyField, stoodOn);
    return false;
}

// Index of a field in any letter case, or -1 for an unknown name.
int Dataset::fieldIndex(const QString& name) const { return fieldIndex_.value(name.toUpper(), -1); }

QStringList Dataset::fieldNames() const {
    QStringList out;
    for (const auto& f : fields_) out << f.name;
    return out;
}

QVariant Dataset::lookupValue(int lookupIndex, const Row& row) const {
    const Lookup& l = *lookups_[lookupIndex];
    const int keyCol = fieldIndex(l.keyField);
    if (keyCol < 0 || !l.dataset || !l.dataset->isOpen()) return {};
    // A NULL key, like a key the lookup list does not have, gives a NULL value and no error.
    const QVariant key = row[keyCol];
    if (key.isNull()) return {};
    // The index is built at the first request and again after a signal from the lookup list marked
    // it stale, so drawing many rows does not scan the list for each cell.
    if (!l.indexed) {
        // From the rows read: the lookup was read whole when it opened.
        const Dataset& ds = *l.dataset;
        const int k = ds.fieldIndex(l.lookupKey), v = ds.fieldIndex(l.lookupResult);
        l.index.clear();
        if (k >= 0 && v >= 0)
            for (int r = 0; r < ds.recordCount(); ++r) {
                const QVariant rowKey = ds.value(r, k);
                if (rowKey.isNull()) continue;
                // The first row of a key wins, as a scan from the top finds it.
                const QString t = keyText(rowKey);
                if (!l.index.contains(t)) l.index.insert(t, ds.value(r, v));
            }
        l.indexed = true;
    }
    return l.index.value(keyText(key));
}

QVariant Dataset::value(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(fields_.size())) return {};
    // While a row is being edited its values come from buffer_; rows_ holds the old ones until
    // post.
    const bool editing = (state_ == State::Edit || state_ == State::Insert) && row == current_;
    const Row* r = editing ? &buffer_ : (row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[row] : nullptr);
    if (!r) return {};
    // With 7 fields of which 2 are lookups the first lookup is column 5, so column 6 is lookup 1.
    const int firstLookup = static_cast<int>(fields_.size() - lookups_.size());
    if (column >= firstLookup) return lookupValue(column - firstLookup, *r);
    return (*r)[column];
}

// An unknown name is an error of the calling code and throws, while having no current row simply
// gives NULL.
QVariant Dataset::field(const QString& name) const {
    const int c = fieldIndex(name);
    if (c < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(name), name_);
    return value(current_, c);
}

bool Dataset::isLookupField(const QString& name) const {
    for (const auto& l : lookups_)
        if (l->name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A field can be changed if it comes from a column of the table written to and that column is not
// in ownedColumns. A new row may fill any such column, an edit only those writesColumn allows.
bool Dataset::canModify(const QString& name) const {
    if (writesRefused() || isLookupField(name)) return false;
    const int c = fieldIndex(name);
    if (c < 0) return false;
    const FieldInfo& f = fields_[c];
    if (f.relation.compare(table(), Qt::CaseInsensitive) != 0 || f.column.isEmpty()) return false;
    if (listed(options_.ownedColumns, f.column)) return false;
    return state_ == State::Insert || writesColumn(f.column);
}

bool Dataset::listed(const QStringList& columns, const QString& column) const {
    for (const QString& c : columns)
        if (c.trimmed().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An empty updateColumns means no restriction; ownedColumns wins over it.
bool Dataset::writesColumn(const QString& column) const {
    if (listed(options_.ownedColumns, column)) return false;
    return options_.updateColumns.isEmpty() || listed(options_.updateColumns, column);
}

// Compares the buffer with the row as edit found it, so a value changed and then changed back is
// not written. The names returned are field names, which can differ from the column names.
QStringList Dataset::changedColumns() const {
    QStringList out;
    for (const QString& n : tableColumns()) {
        const int c = fieldIndex(n);
        if (writesColumn(fields_[c].column) && !unchanged(buffer_[c], original_[c])) out << n;
    }
    return out;
}

void Dataset::setField(const QString& name, const QVariant& v) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw ProgrammerError(QStringLiteral("A(z) %1 adathalmaz nincs szerkesztés alatt").arg(name_), name_);
    const int c = fieldIndex(name);
    if (c < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(name), name_);
    if (isLookupField(name)) throw ProgrammerError(QStringLiteral("A(z) %1 mező nem írható").arg(name), name_);
    // Nothing is written yet; the value waits in buffer_ until post, and cancel drops it.
    buffer_[c] = v;
    modified_ = true;
    emit rowChanged(current_);
}

void Dataset::addLookupField(const QString& name, const QString& keyField, Dataset* lookup, const QString& lookupKey,
                             const QString& lookupResult) {
    auto l = std::make_unique<Lookup>();
    l->name = name;
    l->keyField = keyField;
    l->lookupKey = lookupKey;
    l->lookupResult = lookupResult;
    l->dataset = lookup;
    // The slots below keep this pointer. It stays good when lookups_ grows, because the vector
    // holds pointers and the entry itself does not move.
    Lookup* entry = l.get();
    lookups_.push_back(std::move(l));
    if (!lookup) return;
    // The signals only mark the index stale; it is rebuilt when a value is next asked for, so a
    // burst of changes costs one rebuild.
    const auto stale = [entry] { entry->indexed = false; };
    connect(lookup, &Dataset::rowsReset, this, stale);
    connect(lookup, &Dataset::rowsAppended, this, stale);
    connect(lookup, &Dataset::rowChanged, this, stale);
    connect(lookup, &Dataset::rowInserted, this, stale);
    connect(lookup, &Dataset::rowRemoved, this, stale);
    connect(lookup, &Dataset::opened, this, [this] { readLookups(); });
    readLookups();
}

// The index is built from the rows read, so a partly read lookup list would show some keys as
// having no value.
void Dataset::readLookups() {
    for (const auto& l : lookups_)
        if (l->dataset && l->dataset->isOpen() && l->dataset->canFetchMore()) l->dataset->fetchAll();
}

// For the table CIKK this is GEN_CIKK_AZON.
QString Dataset::generatorName() const { return QStringLiteral("GEN_%1_AZON").arg(table()); }

void Dataset::edit() {
    if (state_ == State::Edit || state_ == State::Insert) return;
    requireBrowse();
    if (writesRefused()) throw DbError(QStringLiteral("A(z) %1 adathalmaz csak olvasható").arg(name_), 0, 0, name_);
    if (current_ < 0) throw DbError(QStringLiteral("Nincs szerkeszthető sor"), 0, 0, name_);
    buffer_ = rows_[current_];
    // Kept beside the buffer so that post can tell what changed and check that the database still
    // holds the values the edit started from.
    original_ = buffer_;
    modified_ = false;
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::insert() {
    requireBrowse();
    startNewRow(current_ < 0 ? 0 : current_);
}

// Reads the list to its end first, so the new row really stands last and later reads do not put
// rows behind it.
void Dataset::append() {
    requireBrowse();
    fetchAll();
    startNewRow(static_cast<int>(rows_.size()));
}

void Dataset::startNewRow(int at) {
    if (writesRefused() || options_.noInsert)
        throw DbError(QStringLiteral("A(z) %1 adathalmazba nem lehet új sort felvenni").arg(name_), 0, 0, name_);
    buffer_.assign(fields_.size(), QVariant());
    original_ = buffer_;
    // The key is taken at once, so a cancelled row still uses up a generator value.
    const int keyCol = fieldIndex(options_.keyField);
    if (keyCol >= 0 && options_.keyField.compare(QLatin1String("AZON"), Qt::CaseInsensitive) == 0 &&
        conn_.generatorExists(generatorName()))
        buffer_[keyCol] = conn_.generatorNext(generatorName());
    emit rowAboutToBeInserted(at);
    rows_.insert(rows_.begin() + at, buffer_);
    // State and current_ are set before rowInserted goes out, so a view asking for the new row
    // gets the values in buffer_.
    state_ = State::Insert;
    modified_ = false;
    current_ = at;
    emit rowInserted(at);
    emit currentChanged(current_);
    emit stateChanged();
}

// The generated key is put straight into the buffer and does not count as a change, so a row
// nobody has typed into still counts as empty.
bool Dataset::isFreshEmptyRow() const { return state_ == State::Insert && !modified_; }

// Names of the fields that come from the written table; joined columns, expressions and lookup
// fields stay out of the generated SQL.
QStringList Dataset::tableColumns() const {
    QStringList cols;
    const QString t = table();
    for (const auto& f : fields_)
        if (!f.column.isEmpty() && f.relation.compare(t, Qt::CaseInsensitive) == 0) cols << f.name;
    return cols;
}

QString Dataset::insertSql() const {
    QStringList cols, marks;
    for (const QString& n : tableColumns()) {
        if (listed(options_.ownedColumns, fields_[fieldIndex(n)].column)) continue;
        cols << fields_[fieldIndex(n)].column;
        // Columns go by their name in the table, markers by the field name, because bindRow finds
        // the values by field name. The two differ when the select renames a column.
        marks << QLatin1Char(':') + n;
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table(), cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

// Changing NEV of a table T keyed by AZON gives: update T set NEV = :NEV where AZON = :OLD_AZON
// and NEV is not distinct from :OLD_NEV. If another user changed NEV meanwhile, no row matches and
// post notices it.
QString Dataset::updateSql() const {
    const QString key = options_.keyField.toUpper();
    const bool editing = state_ == State::Edit;
    const QStringList written = editing ? changedColumns() : tableColumns();
    QStringList sets, checks;
    for (const QString& n : tableColumns()) {
        const FieldInfo& f = fields_[fieldIndex(n)];
        const bool writes = written.contains(n) && writesColumn(f.column);
        // guardColumns are checked even when they are not written. "Is not distinct from" also
        // matches NULL with NULL, which "=" would not.
        if (writes) sets << QStringLiteral("%1 = :%2").arg(f.column, n);
        // The values an edit overwrites or depends on must still be the ones it read.
        if (editing && n != key && comparable(f.kind) && (writes || listed(options_.guardColumns, f.column)))
            checks << QStringLiteral(" and %1 is not distinct from :OLD_%2").arg(f.column, n);
    }
    return QStringLiteral("update %1 set %2 where %3 = :OLD_%3%4")
        .arg(table(), sets.join(QLatin1String(", ")), key, checks.join(QString()));
}

QString Dataset::deleteSql() const {
    const QString key = options_.keyField.toUpper();
    return QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(table(), key);
}

QString Dataset::refreshSql() const {
    QStringList cols;
    for (const QString& n : tableColumns()) cols << fields_[fieldIndex(n)].column;
    const QString key = options_.keyField.toUpper();
    return QStringLiteral("select %1 from %2 where %3 = :%3").arg(cols.join(QLatin1String(", ")), table(), key);
}

// Fills the parameters by name: OLD_NEV takes field NEV from the old row, NEV takes it from the
// new one. A name without a field is bound as NULL.
void Dataset::bindRow(Query& q, const Row& values, const Row* old) const {
    const QStringList wanted = q.paramNames();
    for (const QString& p : wanted) {
        if (p.startsWith(QLatin1String("OLD_")) && old) {
            const int c = fieldIndex(p.mid(4));
            q.setParam(p, c >= 0 ? (*old)[c] : QVariant());
        } else {
            const int c = fieldIndex(p);
            q.setParam(p, c >= 0 ? values[c] : QVariant());
        }
    }
}

// Rereads the row by key into the given one. Only the table's own columns are replaced; joined
// ones keep what they had. If the row is gone or has no key, it returns false and leaves the
// values alone.
bool Dataset::refreshRow(Row& row) {
    const int keyCol = fieldIndex(options_.keyField);
    if (keyCol < 0 || row[keyCol].isNull()) return false;
    Query q(conn_, name_);
    q.setSql(refreshSql());
    q.setParam(options_.keyField, row[keyCol]);
    q.open();
    if (q.eof()) return false;
    for (const QString& n : tableColumns()) row[fieldIndex(n)] = q.field(fields_[fieldIndex(n)].column);
    return true;
}

// Writes the buffer and returns to Browse. If the statement throws, the state and the buffer stay,
// so the user can correct the row and post again or cancel.
void Dataset::post() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    // Runs before the SQL is built, so fields it sets are written too.
    if (beforePost) beforePost(*this);
    Query q(conn_, name_);
    if (state_ == State::Insert) {
        q.setSql(insertSql());
        bindRow(q, buffer_, nullptr);
    } else {
        // An edit without a real difference ends here with no statement sent, and afterPost is not
        // called.
        if (!modified_ || changedColumns().isEmpty()) {
            state_ = State::Browse;
            modified_ = false;
            emit rowChanged(current_);
            emit stateChanged();
            return;
        }
        q.setSql(updateSql());
        bindRow(q, buffer_, &original_);
    }
    // An edit of a row a till's sale holds (a member let in, a product sold) waits for the sale
    // and, once the till commits, is written over its change instead of being refused.
    runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
    if (state_ == State::Edit && q.rowsAffected() == 0) {
        // Another desk changed what this edit would overwrite: its values are shown instead.
        Row fresh = original_;
        // If the row was deleted in the meantime nothing is found, and the values from before the
        // edit are shown.
        refreshRow(fresh);
        rows_[current_] = fresh;
        state_ = State::Browse;
        modified_ = false;
        emit rowChanged(current_);
        emit stateChanged();
        throw DbError(kRowChangedMessage, 0, 0, name_);
    }
    // The database may have changed values while storing them, for instance in triggers, so the
    // row is read back before it is shown.
    refreshRow(buffer_);
    rows_[current_] = buffer_;
    state_ = State::Browse;
    modified_ = false;
    emit rowChanged(current_);
    emit stateChanged();
    if (afterPost) afterPost(*this);
}

void Dataset::cancel() {
    if (state_ == State::Insert) {
        const int at = current_;
        {
            // Covers both removal signals and is taken back at the end of the block even if a
            // listener throws.
            const QScopedValueRollback giving(givingUpRow_, true);
            emit rowAboutToBeRemoved(at);
            rows_.erase(rows_.begin() + at);
            state_ = State::Browse;
            emit rowRemoved(at);
        }
        // The row that moved into the gap becomes current, or the last one if the new row stood at
        // the end.
        current_ = std::min(at, static_cast<int>(rows_.size()) - 1);
        eof_ = rows_.empty();
        emit currentChanged(current_);
    } else if (state_ == State::Edit) {
        // rows_ was not touched during the edit, so leaving the Edit state is enough to show the
        // old values again.
        state_ = State::Browse;
        emit rowChanged(current_);
    }
    modified_ = false;
    emit stateChanged();
}

// An edit in progress is posted first by requireBrowse. The row leaves rows_ only after the
// statement has run, so a refused delete leaves the list as it was.
void Dataset::remove() {
    requireBrowse();
    if (writesRefused() || options_.noDelete)
        throw DbError(QStringLiteral("A(z) %1 adathalmazból nem lehet törölni").arg(name_), 0, 0, name_);
    if (current_ < 0) return;
    Query q(conn_, name_);
    q.setSql(deleteSql());
    bindRow(q, rows_[current_], &rows_[current_]);
    runAgainWhenADeskCommitted(conn_, [&q] { q.execSql(); });
    const int at = current_;
    emit rowAboutToBeRemoved(at);
    rows_.erase(rows_.begin() + at);
    emit rowRemoved(at);
    // After deleting the last row read, the list may still go on; the next row is fetched so that
    // it can become current.
    if (at >= static_cast<int>(rows_.size())) ensureRow(at);
    current_ = std::min(at, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty();
    emit currentChanged(current_);
    if (afterDelete) afterDelete(*this);
}

// Replaces the previous master, whose signals are cut off first; null detaches the list. Nothing
// is reread here: the new master's values come in with its next signal or the next open.
void Dataset::setMaster(Dataset* master) {
    for (auto& c : masterConn_) QObject::disconnect(c);
    master_ = master;
    if (!master) return;
    masterConn_[0] = connect(master, &Dataset::currentChanged, this, [this] { masterMoved(true); });
    masterConn_[1] = connect(master, &Dataset::closed, this, [this] { masterMoved(true); });
    // A posted master row may carry new key values.
    masterConn_[2] = connect(master, &Dataset::rowChanged, this, [this](int row) {
        // Other rows of the master do not concern the detail, and while the current one is being
        // edited its values are not final yet.
        if (master_ && row == master_->currentIndex() && master_->state() == State::Browse) masterMoved(false);
    });
}

// NULL when the master is closed or has no current row; an open detail is then reread with NULL
// parameters.
QVariant Dataset::masterValue(const QString& field) const {
    return master_ && master_->isOpen() && master_->currentIndex() >= 0 ? master_->field(field) : QVariant();
}

void Dataset::masterMoved(bool force) {
    if (!master_) return;
    // A detail follows its master only while it is open itself.
    if (!isOpen()) return;
    // The unposted row belongs to the master row just left, so it is dropped instead of being
    // written under the new one.
    if (state_ == State::Edit || state_ == State::Insert) cancel();
    bool changed = force;
    for (const QString& p : paramNames()) {
        if (!master_->hasField(p)) continue;
        const QVariant v = masterValue(p);
        // NULL is compared separately because two variants can compare equal although one of them
        // is NULL, such as NULL and an empty text.
        if (!params_.contains(p) || !(params_.value(p) == v) || params_.value(p).isNull() != v.isNull()) changed = true;
    }
    // open() binds the new master values itself and announces a new current row, which carries the
    // change on to lists that have this one as their master.
    if (changed) open();
}

}  // namespace db
