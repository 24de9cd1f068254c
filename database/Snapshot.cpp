/*
 * Opens one read-only transaction on the connection's attachment, notes its number and the oldest
 * active one, and runs selects of 64-bit whole numbers inside it until the object dies. The
 * constructor either leaves a started transaction or throws with the handle freed, so rows() can
 * rely on the handle. The transaction lives on the Connection's attachment, so the Connection must
 * outlive the Snapshot. Each rows() call prepares, runs and drops its own statement, and all of
 * them see the same committed state.
 */
#include "database/Snapshot.h"

#include "database/Connection.h"
#include "database/DbError.h"

#include <ibase.h>

#include <QByteArray>
#include <memory>
#include <string>

namespace db {

namespace {

// The output block is sized by this before the select is known; a select with more columns is
// refused in rows().
constexpr int kMostColumns = 8;

// A status vector that starts with 1 and has a nonzero code next holds an error; a zero code there
// means success or only a warning.
bool failed(const ISC_STATUS* st) { return st[0] == 1 && st[1] != 0; }

// A block of described variables for `n` of them.
std::unique_ptr<char[]> descriptor(int n) {
    // XSQLDA ends in an array of variables, so the block is allocated as raw bytes of the computed
    // length and the caller casts it. It must outlive each call that uses it.
    auto block = std::make_unique<char[]>(XSQLDA_LENGTH(n));
    auto* da = reinterpret_cast<XSQLDA*>(block.get());
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(n);
    da->sqld = static_cast<ISC_SHORT>(n);
    return block;
}

}  // namespace

Snapshot::Snapshot(Connection& connection) : connection_(connection), tr_(new isc_tr_handle(0)) {
    auto* tr = static_cast<isc_tr_handle*>(tr_);
    try {
        if (!connection_.isAttached()) throw DbError(QStringLiteral("Nincs adatbázis kapcsolat"));
        connection_.checkDesksAnswer();
        // Concurrency isolation keeps the view fixed for the whole transaction; with read
        // committed, two rows() calls could see different states.
        const std::string tpb{isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        ISC_STATUS_ARRAY st;
        isc_start_transaction(st, tr, 1, static_cast<isc_db_handle*>(connection_.dbHandlePtr()),
                              static_cast<unsigned short>(tpb.size()), tpb.data());
        checkStatus(st, QStringLiteral("start snapshot"), &connection_.charset());
        const char items[] = {isc_info_tra_id, isc_info_tra_oldest_active, isc_info_end};
        char answer[64] = {};
        isc_transaction_info(st, tr, sizeof items, items, sizeof answer, answer);
        checkStatus(st, QStringLiteral("snapshot info"), &connection_.charset());
        // The answer is a run of items: one tag byte, two length bytes, then the number. The bound
        // keeps tag and length inside the 64 bytes.
        for (const char* p = answer; p < answer + sizeof answer - 3 && *p != isc_info_end;) {
            const char item = *p++;
            const auto length = static_cast<short>(isc_vax_integer(p, 2));
            p += 2;
            const qint64 value = isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), length);
            p += length;
            if (item == isc_info_tra_id) transaction_ = value;
            if (item == isc_info_tra_oldest_active) oldestActive_ = value;
        }
        // An engine that does not tell: no transaction is taken as ended.
        if (transaction_ <= 0) oldestActive_ = 0;
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so the handle is ended and freed
        // here. It is nonzero only if the start succeeded.
        if (*tr) {
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, tr);
        }
        delete tr;
        throw;
    }
}

Snapshot::~Snapshot() {
    auto* tr = static_cast<isc_tr_handle*>(tr_);
    if (*tr) {
        ISC_STATUS_ARRAY st;
        isc_commit_transaction(st, tr);
        // A failed commit leaves the transaction open, so it is rolled back; a successful one has
        // already zeroed the handle.
        if (failed(st)) isc_rollback_transaction(st, tr);
    }
    delete tr;
}

std::vector<std::vector<qint64>> Snapshot::rows(const QString& sql, const std::vector<qint64>& params) {
    auto* tr = static_cast<isc_tr_handle*>(tr_);
    auto* dbh = static_cast<isc_db_handle*>(connection_.dbHandlePtr());
    ISC_STATUS_ARRAY st;
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, dbh, &stmt);
    checkStatus(st, sql, &connection_.charset());
    // Drops the statement on every way out, including the throws below.
    const auto release = std::unique_ptr<isc_stmt_handle, void (*)(isc_stmt_handle*)>(&stmt, [](isc_stmt_handle* s) {
        ISC_STATUS_ARRAY ignored;
        if (*s) isc_dsql_free_statement(ignored, s, DSQL_drop);
    });
    const auto outBlock = descriptor(kMostColumns);
    auto* out = reinterpret_cast<XSQLDA*>(outBlock.get());
    const QByteArray text = sql.toLatin1();
    isc_dsql_prepare(st, tr, &stmt, 0, text.constData(), SQL_DIALECT_V6, out);
    checkStatus(st, sql, &connection_.charset());
    const int columns = out->sqld;
    // After prepare, sqld tells how many columns the select really has, even beyond the room
    // given. With 9 it throws here, before the loop would touch a ninth variable.
    if (columns > kMostColumns) throw DbError(QStringLiteral("Túl sok oszlop: %1").arg(sql));
    std::vector<qint64> values(static_cast<size_t>(columns));
    std::vector<ISC_SHORT> nulls(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        // The engine converts each column to a 64-bit integer; the added 1 marks it nullable, so a
        // NULL is reported through sqlind.
        v.sqltype = SQL_INT64 + 1;
        v.sqlscale = 0;
        v.sqllen = sizeof(qint64);
        v.sqldata = reinterpret_cast<char*>(&values[static_cast<size_t>(i)]);
        v.sqlind = &nulls[static_cast<size_t>(i)];
    }
    // The descriptor wants writable pointers, so the parameters are copied; the copy must live
    // until the execute.
    std::vector<qint64> inputs = params;
    const int count = static_cast<int>(inputs.size());
    const auto inBlock = descriptor(count > 0 ? count : 1);
    auto* in = reinterpret_cast<XSQLDA*>(inBlock.get());
    in->sqld = static_cast<ISC_SHORT>(count);
    for (int i = 0; i < count; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        v.sqltype = SQL_INT64;
        v.sqlscale = 0;
        v.sqllen = sizeof(qint64);
        v.sqldata = reinterpret_cast<char*>(&inputs[static_cast<size_t>(i)]);
        v.sqlind = nullptr;
    }
    connection_.checkDesksAnswer();
    isc_dsql_execute(st, tr, &stmt, SQL_DIALECT_V6, count > 0 ? in : nullptr);
    checkStatus(st, sql, &connection_.charset());
    std::vector<std::vector<qint64>> found;
    for (;;) {
        const ISC_STATUS fetched = isc_dsql_fetch(st, &stmt, SQL_DIALECT_V6, out);
        // 100 is the end of the rows, not an error, so it is tested before the status.
        if (fetched == 100) break;
        checkStatus(st, sql, &connection_.charset());
        // Each fetch overwrites the same buffers, so the row is copied out; a negative indicator
        // means NULL.
        std::vector<qint64> row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row[static_cast<size_t>(i)] = nulls[static_cast<size_t>(i)] < 0 ? 0 : values[static_cast<size_t>(i)];
        found.push_back(std::move(row));
    }
    connection_.countFetchedRows(sql, static_cast<qint64>(found.size()));
    return found;
}

}  // namespace db
