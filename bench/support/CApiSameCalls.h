/*
 * Takes a scanned code to a committed entry row through a chain of prepared statements, where ids
 * read from one statement's output buffers are bound into the next. One class wraps a single
 * statement with its buffers, and the other holds the whole set and runs it in order. They share
 * the caller's connection and its current transaction, which must be open before construction,
 * because preparing already uses it. Parameters are addressed by number, in the order their names
 * first appear in the SQL, so a change to a statement's text can shift the numbers used here.
 */
#pragma once
// The pass check-in's own client calls, straight through the Firebird C API: the program's
// statements (their text as the program has it, ":name" parameters as "?"), prepared once,
// each value bound in the type the server described, the same fetches, savepoint, procedure
// calls and commit. What the data layer and the check-in code add is the difference to this.
#include "bench/support/CApiCheckIn.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/SqlParams.h"
#include "frontdesk/members/PassCheckInData.h"

#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <cstring>
#include <vector>

namespace benchsupport {

// One prepared statement with its descriptors and value buffers. The descriptors hold raw pointers
// into the object's own vectors and indicator arrays, and the destructor drops the server handle,
// so a copy would point into another object and drop the same handle twice.
class CBoundStatement {
public:
    CBoundStatement(db::Connection& conn, const QString& sql) : conn_(conn) {
        // Parsing swaps the names for "?" and keeps which name stood at which place. The text is
        // then encoded in the connection's character set, since the C API takes bytes.
        parsed_ = db::parseSqlParams(sql);
        const QByteArray text = conn.charset().encode(parsed_.sql);
        ISC_STATUS_ARRAY st;
        isc_dsql_allocate_statement(st, static_cast<isc_db_handle*>(conn.dbHandlePtr()), &stmt_);
        check(st);
        out_ = alloc(outBlock_, 32);
        isc_dsql_prepare(st, tr(), &stmt_, 0, text.constData(), 3, out_);
        check(st);
        in_ = alloc(inBlock_, 32);
        isc_dsql_describe_bind(st, &stmt_, 3, in_);
        check(st);
        // sqld is the count the server needs even when it exceeds the 32 slots offered. Stopping
        // here keeps the loops below inside both the descriptors and the 32-entry null arrays.
        if (out_->sqld > 32 || in_->sqld > 32) throw db::DbError(QStringLiteral("C API: too many columns"));
        outData_.resize(static_cast<size_t>(out_->sqld));
        for (int i = 0; i < out_->sqld; ++i) {
            XSQLVAR& v = out_->sqlvar[i];
            // sqllen leaves out the two-byte length in front of a VARCHAR, hence the 2 extra
            // bytes; the minimum of 8 leaves room for the widest number or a timestamp. A VARCHAR
            // of 20 bytes gets 22, a SMALLINT gets 10.
            outData_[static_cast<size_t>(i)].resize(static_cast<size_t>(std::max<int>(v.sqllen, 8)) + 2);
            v.sqldata = outData_[static_cast<size_t>(i)].data();
            v.sqlind = &outNull_[i];
        }
        inData_.resize(static_cast<size_t>(in_->sqld));
        for (int i = 0; i < in_->sqld; ++i) {
            XSQLVAR& v = in_->sqlvar[i];
            inData_[static_cast<size_t>(i)].resize(static_cast<size_t>(std::max<int>(v.sqllen, 8)) + 2);
            v.sqldata = inData_[static_cast<size_t>(i)].data();
            // The low bit of sqltype says that the null indicator counts. With it set and the
            // indicator at -1, a parameter that has not been given a value goes to the server as
            // null.
            v.sqltype |= 1;
            inNull_[i] = -1;
            v.sqlind = &inNull_[i];
        }
        // A name used twice must fill two "?" places. With the places X, X, Y the names X and Y
        // get the lists {0, 1} and {2}.
        for (const QString& name : parsed_.names) {
            std::vector<int>& at = positions_.emplace_back();
            for (int i = 0; i < parsed_.positions.size(); ++i)
                if (parsed_.positions[i] == name) at.push_back(i);
        }
        // The reply is one item byte, a two-byte length and then the value, so the length is read
        // at offset 1 and the type at offset 3. run() needs the type to know whether there is a
        // cursor to fetch from and close.
        char info[] = {isc_info_sql_stmt_type};
        char res[16];
        isc_dsql_sql_info(st, &stmt_, sizeof info, info, sizeof res, res);
        check(st);
        type_ = isc_vax_integer(res + 3, static_cast<short>(isc_vax_integer(res + 1, 2)));
    }
    ~CBoundStatement() {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
    }
    CBoundStatement(const CBoundStatement&) = delete;
    CBoundStatement& operator=(const CBoundStatement&) = delete;

    // The "?" positions of each parameter name, by the names' order of first appearance.
    const std::vector<int>& positionsOf(int name) const { return positions_[static_cast<size_t>(name)]; }
    // The number is stored in the width the server described, because the server reads exactly
    // that many bytes. The scale is not applied: n is the raw stored integer.
    void setInt(int name, int n) {
        const std::vector<int>& at = positionsOf(name);
        for (int i : at) {
            XSQLVAR& v = in_->sqlvar[i];
            inNull_[i] = 0;
            switch (v.sqltype & ~1) {
            case SQL_SHORT: put(v, static_cast<short>(n)); break;
            case SQL_INT64: put(v, static_cast<ISC_INT64>(n)); break;
            default: put(v, static_cast<ISC_LONG>(n)); break;
            }
        }
    }
    // Firebird counts days from 17 November 1858. 1 January 2000 is Julian day 2451545, so 51544
    // is stored. Four bytes are written whatever the described type, so the parameter must be a
    // DATE; a TIMESTAMP takes setTimestamp().
    void setDate(int name, const QDate& d) {
        const std::vector<int>& at = positionsOf(name);
        for (int i : at) {
            inNull_[i] = 0;
            put(in_->sqlvar[i], static_cast<ISC_DATE>(d.toJulianDay() - 2400001));
        }
    }
    // ISC_TIME counts ten-thousandths of a second: 22:00 is 79,200,000 ms and is stored as
    // 792,000,000.
    void setTime(int name, const QTime& t) {
        const std::vector<int>& at = positionsOf(name);
        for (int i : at) {
            inNull_[i] = 0;
            put(in_->sqlvar[i], static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10);
        }
    }
    // The second half is the time of day, so the value is midnight at the start of the day.
    void setTimestamp(int name, const QDate& d) {
        const std::vector<int>& at = positionsOf(name);
        for (int i : at) {
            inNull_[i] = 0;
            put(in_->sqlvar[i], ISC_TIMESTAMP{static_cast<ISC_DATE>(d.toJulianDay() - 2400001), 0});
        }
    }
    void setText(int name, const QByteArray& text) {
        const std::vector<int>& at = positionsOf(name);
        for (int i : at) {
            XSQLVAR& v = in_->sqlvar[i];
            inNull_[i] = 0;
            char* p = v.sqldata;
            // A VARCHAR carries its length in the first two bytes. A CHAR has no length of its
            // own, so it is filled with spaces up to sqllen and longer text is cut: "AB" for four
            // bytes goes as "AB" and two spaces.
            if ((v.sqltype & ~1) == SQL_VARYING) {
                const short len = static_cast<short>(text.size());
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, text.constData(), static_cast<size_t>(len));
            } else {
                std::memset(p, ' ', static_cast<size_t>(v.sqllen));
                std::memcpy(p, text.constData(), std::min<size_t>(static_cast<size_t>(text.size()), v.sqllen));
            }
        }
    }
    // Only the indicator changes. Values and nulls stay from one run to the next until they are
    // set again.
    void setNull(int name) {
        for (int i : positionsOf(name)) inNull_[i] = -1;
    }

    // Runs the statement; a select's rows are fetched to the end, or the first only with
    // `firstOnly` (as the program's single-row reads close after it). The rows fetched.
    int run(bool firstOnly = false) {
        ISC_STATUS_ARRAY st;
        // Without a cursor there is nothing to fetch: a procedure's returned values arrive with
        // the execute itself, and count as one row. The output descriptor is passed only when the
        // statement has columns.
        if (type_ != isc_info_sql_stmt_select) {
            isc_dsql_execute2(st, tr(), &stmt_, 3, in_, out_->sqld ? out_ : nullptr);
            check(st);
            return out_->sqld ? 1 : 0;
        }
        isc_dsql_execute(st, tr(), &stmt_, 3, in_);
        check(st);
        int rows = 0;
        // 100 is the fetch's end-of-rows code, not an error, so it is tested before check(). Each
        // row overwrites the one before it, so integer() and text() afterwards give the last row
        // fetched.
        for (;;) {
            const ISC_STATUS rc = isc_dsql_fetch(st, &stmt_, 3, out_);
            if (rc == 100) break;
            check(st);
            ++rows;
            // Done before the next fetch, which would overwrite the blob ids in the row.
            readBlobs();
            if (firstOnly) break;
        }
        // Closes the cursor but keeps the statement prepared; executing again with the cursor
        // still open would fail.
        isc_dsql_free_statement(st, &stmt_, DSQL_close);
        return rows;
    }
    // Null and types other than the whole numbers give 0, so a caller cannot tell them from a
    // stored 0.
    int integer(int i) const {
        const XSQLVAR& v = out_->sqlvar[i];
        if (outNull_[i]) return 0;
        switch (v.sqltype & ~1) {
        case SQL_SHORT: return get<short>(v);
        case SQL_LONG: return get<ISC_LONG>(v);
        case SQL_INT64: return static_cast<int>(get<ISC_INT64>(v));
        default: return 0;
        }
    }
    // A CHAR column comes back at its full width, padding spaces included; null gives an empty
    // array.
    QByteArray text(int i) const {
        const XSQLVAR& v = out_->sqlvar[i];
        if (outNull_[i]) return {};
        if ((v.sqltype & ~1) == SQL_VARYING) return QByteArray(v.sqldata + 2, get<short>(v));
        return QByteArray(v.sqldata, v.sqllen);
    }
    // The match is exact, and Firebird turns unquoted names into capitals, so ask for "AZON". The
    // name is cut by its length field because it need not end in a zero byte. Returns -1 when no
    // column matches.
    int column(const char* alias) const {
        for (int i = 0; i < out_->sqld; ++i)
            if (QByteArray(out_->sqlvar[i].aliasname, out_->sqlvar[i].aliasname_length) == alias) return i;
        return -1;
    }

private:
    // Copying bytes avoids reading or writing a char buffer through a pointer of another type,
    // which has alignment and aliasing rules.
    template <class T>
    static void put(XSQLVAR& v, const T& x) {
        std::memcpy(v.sqldata, &x, sizeof x);
    }
    template <class T>
    static T get(const XSQLVAR& v) {
        T x;
        std::memcpy(&x, v.sqldata, sizeof x);
        return x;
    }
    // The program reads a row's blobs (the member's photo) with the row.
    void readBlobs() {
        for (int i = 0; i < out_->sqld; ++i) {
            const XSQLVAR& v = out_->sqlvar[i];
            if ((v.sqltype & ~1) != SQL_BLOB || outNull_[i]) continue;
            ISC_QUAD id = get<ISC_QUAD>(v);
            ISC_STATUS_ARRAY st;
            isc_blob_handle bh = 0;
            isc_open_blob2(st, static_cast<isc_db_handle*>(conn_.dbHandlePtr()), tr(), &bh, &id, 0, nullptr);
            check(st);
            char chunk[32768];
            unsigned short got = 0;
            // isc_segment means that the segment was longer than the chunk and its rest comes with
            // the next call: 40,000 bytes arrive as 32,768 and then 7,232. Other codes, the end of
            // the blob among them, end the loop. The bytes are dropped, as only the transfer
            // matters.
            while (isc_get_segment(st, &bh, &got, sizeof chunk, chunk) == 0 || st[1] == isc_segment) {}
            isc_close_blob(st, &bh);
        }
    }
    isc_tr_handle* tr() { return static_cast<isc_tr_handle*>(conn_.trHandlePtr()); }
    static XSQLDA* alloc(std::vector<char>& block, int n) { return xsqldaIn(block, n); }
    static void check(const ISC_STATUS* st) { checkCApi(st); }

    db::Connection& conn_;
    db::ParsedSql parsed_;
    std::vector<std::vector<int>> positions_;
    // Must be zero before the allocate call, which fills it in.
    isc_stmt_handle stmt_ = 0;
    // These blocks own the memory that in_ and out_ point into.
    std::vector<char> outBlock_, inBlock_;
    XSQLDA* in_ = nullptr;
    XSQLDA* out_ = nullptr;
    std::vector<std::vector<char>> outData_, inData_;
    short inNull_[32] = {};
    short outNull_[32] = {};
    int type_ = 0;
};

// The whole check-in on statements prepared once in the constructor, so enter() can be repeated
// without preparing again. The connection must outlive it.
class CApiSameCalls {
public:
    CApiSameCalls(db::Connection& conn, int operatorId, int unitId)
        : conn_(conn), operator_(operatorId), unit_(unitId),
          card_(conn, QStringLiteral("select first 1 AZON, NEV, EAN from TAGOK where UPPER(EAN) = :C and AKTIV = 'T' "
                                     "and AZON + 0 > 2")),
          member_(conn, QStringLiteral("select NEV, EAN, MOBIL, FIGYELMEZTETES, FIGYELMEZTETESVAN, HITELOSSZEG, KEP, "
                                       "NEFENYKEP, TORZSVASARLO from TAGOK where AZON = :A")),
          extra_(conn, QStringLiteral("select AZON, NEV, EAN from TAGOKEANOK where TAGOKAZON = :T and AKTIV = 'T' "
                                      "order by AZON")),
          passes_(conn, kelvora::PassCheckInData::validPassSql(kelvora::TabFomenu, false)),
          facts_(conn, kelvora::PassCheckInData::ruleFactsSql()),
          windows_(conn, QStringLiteral("select Napokazon,Tol,Ig from Berletbelephet where Berletekazon=:Berlet order "
                                        "by AZON")),
          savepoint_(conn, QStringLiteral("SAVEPOINT ACTION_1")),
          release_(conn, QStringLiteral("RELEASE SAVEPOINT ACTION_1")),
          use_(conn, QStringLiteral("execute procedure PROC_BTORZS_MODOSITAS_ALKALOM(:MELYIK, :ALKALOM, :LEJARNAP, "
                                    ":ERVNAP, :ERVNAPTOL)")),
          ticket_(conn, QStringLiteral("select EAN2 from PROC_BSTAT_BELEPOJEGY_KOV")),
          entry_(conn, QStringLiteral(
                           "execute procedure PROC_BSTAT_BESZURAS_REGIDOBE(:TAGOKAZON, :BERLETEKAZON, :BTORZSAZON, "
                           ":ALKALOM, :KULCS, :LEJARDATUM, :ERVDATUM, :ERVIDOTOL, :ERVIDOIG, :REGIDOKI, :EAN, :EAN2, "
                           ":KAPUAZON, :BERLETCSOPAZON, :EPULETAZON, :OKTATOKAZON, :EDZESTIPUSAZON, :TAGOKEANOKAZON, "
                           ":SZEMELYIEDZO, :BELEPESIVNK, :EGYSEGAZON, :ALKAZON)")) {
        // The pass query's text comes from the program, so its columns are found by name and may
        // move. Its parameter numbers in enter() are fixed and must follow that text.
        passId_ = passes_.column("AZON");
        passTypeId_ = passes_.column("BERLETEKAZON");
    }

    // False with `error` set when the member or his pass is not found.
    bool enter(const QString& code, QString& error) {
        // The query compares with UPPER(EAN), so a code "ab12" must be sought as "AB12". The entry
        // row later gets the code as it was scanned.
        const QByteArray upper = code.toUpper().toLatin1();
        card_.setText(0 /* C */, upper);
        if (!card_.run(true)) return noMemberOrPass(error, code);
        const int member = card_.integer(0);
        member_.setInt(0 /* A */, member);
        // The row is fetched, photo included, only for the cost of the call; nothing below uses
        // its values.
        member_.run(true);
        extra_.setInt(0 /* T */, member);
        const int extraRows = extra_.run();
        // 0 stands for no extra code and makes the entry's last-but-four parameter null further
        // down.
        const int extraId = extraRows ? extra_.integer(0) : 0;
        const QDate today = QDate::currentDate();
        passes_.setInt(0 /* TAG */, member);
        passes_.setDate(1 /* DATUM */, today);
        if (!passes_.run()) return noMemberOrPass(error, code);
        const int pass = passes_.integer(passId_), type = passes_.integer(passTypeId_);
        // The order of these calls does not matter: the number picks the parameter, and 3 is the
        // fourth name to appear in the query.
        facts_.setInt(3 /* A */, type);
        facts_.setInt(0 /* OP */, operator_);
        facts_.setInt(1 /* TAG */, member);
        facts_.setTimestamp(2 /* MA */, today);
        facts_.run(true);
        windows_.setInt(0 /* BERLET */, type);
        windows_.run();

        // Both refusals return before this point, so a refused code has written nothing and
        // commits nothing. From here the pass change, the ticket number and the entry share one
        // savepoint, released just before the commit.
        savepoint_.run();
        use_.setInt(0 /* MELYIK */, pass);
        use_.setInt(1 /* ALKALOM */, -1);
        use_.setInt(2 /* LEJARNAP */, 0);
        use_.setInt(3 /* ERVNAP */, 0);
        use_.setInt(4 /* ERVNAPTOL */, 0);
        use_.run();
        // Must come before the entry, which stores this number as EAN2.
        ticket_.run(true);
        const QByteArray number = ticket_.text(0);
        entry_.setInt(0 /* TAGOKAZON */, member);
        entry_.setInt(1 /* BERLETEKAZON */, type);
        entry_.setInt(2 /* BTORZSAZON */, pass);
        entry_.setInt(3 /* ALKALOM */, 1);
        entry_.setNull(4 /* KULCS */);
        entry_.setDate(5 /* LEJARDATUM */, today);
        entry_.setDate(6 /* ERVDATUM */, today);
        entry_.setTime(7 /* ERVIDOTOL */, QTime::currentTime());
        entry_.setTime(8 /* ERVIDOIG */, QTime(22, 0));
        entry_.setTime(9 /* REGIDOKI */, QTime(22, 0));
        entry_.setText(10 /* EAN */, code.toLatin1());
        entry_.setText(11 /* EAN2 */, number);
        entry_.setInt(12 /* KAPUAZON */, 1);
        entry_.setInt(13 /* BERLETCSOPAZON */, 1);
        entry_.setInt(14 /* EPULETAZON */, 1);
        entry_.setInt(15 /* OKTATOKAZON */, 1);
        entry_.setInt(16 /* EDZESTIPUSAZON */, 1);
        // Null has to be set explicitly, or the id bound for an earlier member would go out again.
        if (extraId)
            entry_.setInt(17 /* TAGOKEANOKAZON */, extraId);
        else
            entry_.setNull(17 /* TAGOKEANOKAZON */);
        entry_.setText(18 /* SZEMELYIEDZO */, "F");
        entry_.setText(19 /* BELEPESIVNK */, "T");
        entry_.setInt(20 /* EGYSEGAZON */, unit_);
        entry_.setInt(21 /* ALKAZON */, operator_);
        entry_.run();
        release_.run();
        // Retaining keeps the transaction handle usable for the next enter(); a plain commit would
        // end the transaction the statements run on.
        commitRetainingThroughCApi(conn_);
        return true;
    }

private:
    db::Connection& conn_;
    int operator_, unit_;
    CBoundStatement card_, member_, extra_, passes_, facts_, windows_, savepoint_, release_, use_, ticket_, entry_;
    int passId_ = 0, passTypeId_ = 0;
};

}  // namespace benchsupport
