#pragma once
// The least a pass check-in needs, as five statements straight through the Firebird C API
// (no data layer): the member by his code, his first valid pass, its occasion used, the
// ticket number, the entry row; then the commit. Prepared once, run on the handles of an
// attachment and transaction the caller owns (the same attachment as the program's road).
#include "database/Connection.h"

#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

namespace benchsupport {

// An XSQLDA of `n` columns in `block`.
inline XSQLDA* xsqldaIn(std::vector<char>& block, int n) {
    block.assign(XSQLDA_LENGTH(n), 0);
    auto* da = reinterpret_cast<XSQLDA*>(block.data());
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(n);
    return da;
}

inline void checkCApi(const ISC_STATUS* st) {
    db::checkStatus(reinterpret_cast<const long*>(st), QStringLiteral("C API"));
}

class CStatement {
public:
    CStatement(db::Connection& conn, const char* sql) : conn_(conn) {
        ISC_STATUS_ARRAY st;
        isc_dsql_allocate_statement(st, static_cast<isc_db_handle*>(conn.dbHandlePtr()), &stmt_);
        check(st);
        out_ = alloc(8);
        isc_dsql_prepare(st, tr(), &stmt_, 0, sql, 3, out_);
        check(st);
        if (out_->sqld > out_->sqln) {
            out_ = alloc(out_->sqld);
            isc_dsql_describe(st, &stmt_, 1, out_);
            check(st);
        }
        in_ = alloc(8);
        isc_dsql_describe_bind(st, &stmt_, 1, in_);
        check(st);
        if (in_->sqld > in_->sqln) {
            in_ = alloc(in_->sqld);
            isc_dsql_describe_bind(st, &stmt_, 1, in_);
            check(st);
        }
        // Outputs into buffers of their own types; inputs are given as text.
        for (int i = 0; i < out_->sqld; ++i) {
            XSQLVAR& v = out_->sqlvar[i];
            buffers_.emplace_back(static_cast<size_t>(v.sqllen) + 2);
            v.sqldata = buffers_.back().data();
            v.sqlind = &outNull_[i];
        }
        texts_.resize(static_cast<size_t>(in_->sqld));
        char info[] = {isc_info_sql_stmt_type};
        char res[16];
        isc_dsql_sql_info(st, &stmt_, sizeof info, info, sizeof res, res);
        check(st);
        select_ = isc_vax_integer(res + 3, static_cast<short>(isc_vax_integer(res + 1, 2))) == isc_info_sql_stmt_select;
    }
    ~CStatement() {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
    }
    void set(int i, const QByteArray& text) {
        texts_[static_cast<size_t>(i)] = text;
        XSQLVAR& v = in_->sqlvar[i];
        v.sqltype = SQL_TEXT + 1;
        v.sqlsubtype = 0;
        v.sqlscale = 0;
        v.sqllen = static_cast<ISC_SHORT>(texts_[static_cast<size_t>(i)].size());
        v.sqldata = texts_[static_cast<size_t>(i)].data();
        inNull_[i] = 0;
        v.sqlind = &inNull_[i];
    }
    void set(int i, int n) { set(i, QByteArray::number(n)); }
    // Runs the statement; a select stands on its first row. False when it has none.
    bool run() {
        ISC_STATUS_ARRAY st;
        if (!select_) {
            isc_dsql_execute2(st, tr(), &stmt_, 3, in_, out_->sqld ? out_ : nullptr);
            check(st);
            return true;
        }
        isc_dsql_execute(st, tr(), &stmt_, 3, in_);
        check(st);
        const ISC_STATUS rc = isc_dsql_fetch(st, &stmt_, 3, out_);
        const bool row = rc == 0;
        if (rc != 100) check(st);
        isc_dsql_free_statement(st, &stmt_, DSQL_close);
        return row;
    }
    int integer(int i) const {
        const XSQLVAR& v = out_->sqlvar[i];
        if (outNull_[i]) return 0;
        switch (v.sqltype & ~1) {
        case SQL_SHORT: return *reinterpret_cast<const short*>(v.sqldata);
        case SQL_LONG: return *reinterpret_cast<const ISC_LONG*>(v.sqldata);
        case SQL_INT64: return static_cast<int>(*reinterpret_cast<const ISC_INT64*>(v.sqldata));
        default: return 0;
        }
    }
    QByteArray text(int i) const {
        const XSQLVAR& v = out_->sqlvar[i];
        if (outNull_[i]) return {};
        if ((v.sqltype & ~1) == SQL_VARYING)
            return QByteArray(v.sqldata + 2, *reinterpret_cast<const short*>(v.sqldata));
        return QByteArray(v.sqldata, v.sqllen);
    }

private:
    isc_tr_handle* tr() { return static_cast<isc_tr_handle*>(conn_.trHandlePtr()); }
    XSQLDA* alloc(int n) { return xsqldaIn(das_.emplace_back(), n); }
    static void check(const ISC_STATUS* st) { checkCApi(st); }

    db::Connection& conn_;
    isc_stmt_handle stmt_ = 0;
    std::vector<std::vector<char>> das_;
    XSQLDA* in_ = nullptr;
    XSQLDA* out_ = nullptr;
    std::vector<std::vector<char>> buffers_;
    std::vector<QByteArray> texts_;
    short inNull_[64] = {};
    short outNull_[64] = {};
    bool select_ = false;
};

// The commit-retaining that ends a check-in, through the C API.
inline void commitRetainingThroughCApi(db::Connection& conn) {
    ISC_STATUS_ARRAY st;
    isc_commit_retaining(st, static_cast<isc_tr_handle*>(conn.trHandlePtr()));
    db::checkStatus(reinterpret_cast<const long*>(st), QStringLiteral("commit"));
}

// False, with `error` naming the code no member or pass was found for.
inline bool noMemberOrPass(QString& error, const QString& code) {
    error = QStringLiteral("C API: no member or pass for ") + code;
    return false;
}

class CApiCheckIn {
public:
    explicit CApiCheckIn(db::Connection& conn)
        : conn_(conn), find_(conn, "select first 1 AZON from TAGOK where EAN = ? and AKTIV = 'T' and AZON + 0 > 2"),
          pass_(conn,
                "select first 1 AZON, BERLETEKAZON from BTORZS where TAGOKAZON = ? and ALKALOM <> 0 "
                "and ERVDATUMIG >= ? order by ERVDATUM"),
          use_(conn, "execute procedure PROC_BTORZS_MODOSITAS_ALKALOM(?, -1, 0, 0, 0)"),
          ticket_(conn, "select EAN2 from PROC_BSTAT_BELEPOJEGY_KOV"),
          entry_(conn,
                 "execute procedure PROC_BSTAT_BESZURAS_REGIDOBE(?, ?, ?, 1, null, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, "
                 "1, 1, null, 'F', 'T', 1, 2)") {}

    // False with `error` set when the member or his pass is not found.
    bool enter(const QString& code, QString& error) {
        const QByteArray c = code.toLatin1();
        find_.set(0, c);
        if (!find_.run()) return noMemberOrPass(error, code);
        const int member = find_.integer(0);
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
        pass_.set(0, member);
        pass_.set(1, today);
        if (!pass_.run()) return noMemberOrPass(error, code);
        const int pass = pass_.integer(0), type = pass_.integer(1);
        use_.set(0, pass);
        use_.run();
        ticket_.run();
        const QByteArray number = ticket_.text(0);
        const QByteArray now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
        entry_.set(0, member);
        entry_.set(1, type);
        entry_.set(2, pass);
        entry_.set(3, today);
        entry_.set(4, today);
        entry_.set(5, now);
        entry_.set(6, "22:00:00");
        entry_.set(7, "22:00:00");
        entry_.set(8, c);
        entry_.set(9, number);
        entry_.run();
        commitRetainingThroughCApi(conn_);
        return true;
    }

private:
    db::Connection& conn_;
    CStatement find_, pass_, use_, ticket_, entry_;
};

}  // namespace benchsupport
