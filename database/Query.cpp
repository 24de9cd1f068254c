/*
 * Runs one SQL statement through the engine's C client API and turns rows and parameters into
 * QVariants. Preparing is lazy: the first call that needs the statement allocates the handle,
 * describes both sides and lays out the buffers, unless the connection holds the same text
 * prepared or read ahead. Opening binds the parameters, executes and fetches the first row; next()
 * then refills the same output buffers, and field() decodes from them on demand. A table of
 * codecs, chosen by wire type, does the conversions both ways. The prepared handle is good only
 * for the attachment it was made on, so that number is compared before the handle is used again or
 * freed.
 */
#include "database/Query.h"

#include "database/DbError.h"
#include "database/SqlParams.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdlib>
#include <cstring>

namespace db {
namespace {

constexpr int kDialect = 3;
constexpr int kMjdToJd = 2400001;  // ISC dates count days from 1858-11-17

// A descriptor block with the memory its entries point into: one value buffer and one null
// indicator per column or parameter. The entries hold raw pointers, so whoever resizes data or ind
// must set sqldata and sqlind again.
struct Sqlda {
    XSQLDA* da = nullptr;
    std::vector<std::vector<char>> data;
    std::vector<short> ind;

    explicit Sqlda(int n = 1) { alloc(n); }
    ~Sqlda() { std::free(da); }
    // Owns its block: a copy would free it twice.
    Sqlda(const Sqlda&) = delete;
    Sqlda& operator=(const Sqlda&) = delete;
    // Discards the old block with its entries, so a describe call has to follow before they are
    // read. The zeroed memory makes count() 0 until then; sqln tells the client library how many
    // entries fit.
    void alloc(int n) {
        std::free(da);
        if (n < 1) n = 1;
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
    }
    int count() const { return da->sqld; }
};

// Example: 2000-01-01 is Julian day 2451545 and goes out as 51544; 1858-11-17 itself is 0.
ISC_DATE encodeDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - kMjdToJd); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdToJd); }
// The wire counts ten-thousandths of a second: 1.5 s is 1500 ms and goes out as 15000. Reading
// divides by 10, which drops what is finer than a millisecond.
ISC_TIME encodeTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

template <class T>
T load(const char* p) {
    // Copied rather than cast: the row buffers are plain char, with no promise of T's alignment.
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Writes a fixed-size value as the parameter's data, of the given wire type.
template <class T>
void store(std::vector<char>& buf, XSQLVAR& v, ISC_SHORT sqlType, const T& x, int scale = 0) {
    buf.resize(sizeof x);
    std::memcpy(buf.data(), &x, sizeof x);
    // The low bit marks the value as nullable, which makes the server look at the indicator.
    // sqldata is left to bindParams, because the resize above may have moved the buffer.
    v.sqltype = static_cast<ISC_SHORT>(sqlType | 1);
    v.sqllen = static_cast<ISC_SHORT>(sizeof x);
    v.sqlscale = static_cast<ISC_SHORT>(scale);
}

// What the codecs need of their statement.
struct CodecContext {
    Connection& conn;
    const QString& name;  // for errors
    bool readOnly;        // the statement runs in the read-only transaction: its blobs live there
    isc_tr_handle* tr() const {
        return static_cast<isc_tr_handle*>(readOnly ? conn.readOnlyTrHandlePtr() : conn.trHandlePtr());
    }
};

// One wire type of the client API: what a described column of it is (prepare), how a
// fetched value reads (read), and how a parameter value is written as it (bind). A null
// function: the type is never sent that way.
struct TypeCodec {
    // Without the nullable bit; callers mask it off before they search the table.
    ISC_SHORT sqlType;
    void (*describe)(const CodecContext&, const XSQLVAR&, FieldInfo&);
    QVariant (*decode)(const CodecContext&, const XSQLVAR&, const FieldInfo&);
    void (*encode)(const CodecContext&, const QVariant&, std::vector<char>&, XSQLVAR&);
};

void describeNumber(const CodecContext&, const XSQLVAR& v, FieldInfo& f) {
    // A negative sqlscale means a scaled integer: raw 1234 with sqlscale -2 is 12.34. Without a
    // scale the column is a plain integer.
    f.kind = v.sqlscale < 0 ? FieldKind::Decimal : FieldKind::Integer;
    f.length = v.sqllen;  // bytes: 2, 4 or 8, what the number can hold
}
void describeDouble(const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Double; }
void describeText(const CodecContext& c, const XSQLVAR& v, FieldInfo& f) {
    // For text columns the low byte of the subtype is the character set; 1 is OCTETS, raw bytes
    // that must not be decoded.
    const bool octets = (v.sqlsubtype & 0xFF) == 1;
    f.kind = octets ? FieldKind::Bytes : FieldKind::Text;
    f.fixedChar = (v.sqltype & ~1) == SQL_TEXT;
    // The server reports bytes, the field wants characters: 40 bytes at 4 bytes per character give
    // 10.
    f.length = octets ? v.sqllen : v.sqllen / c.conn.charset().maxBytesPerChar();
}
void describeDate(const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Date; }
void describeTime(const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Time; }
void describeTimestamp(const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Timestamp; }
void describeBlob(const CodecContext&, const XSQLVAR& v, FieldInfo& f) {
    f.kind = v.sqlsubtype == 1 ? FieldKind::TextBlob : FieldKind::Blob;
}
void describeBoolean(const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Boolean; }

// Relies on the kind describeNumber chose and the scale ensurePrepared stored: raw 12345 with
// scale 2 becomes the Decimal 123.45. Unscaled 64-bit values stay qlonglong, narrower ones become
// int.
template <class T>
QVariant decodeNumber(const CodecContext&, const XSQLVAR& v, const FieldInfo& f) {
    const T x = load<T>(v.sqldata);
    if (f.kind == FieldKind::Decimal) return QVariant::fromValue(Decimal(x, f.scale));
    if constexpr (sizeof(T) > 4)
        return QVariant(qlonglong(x));
    else
        return QVariant(int(x));
}
QVariant decodeFloat(const CodecContext&, const XSQLVAR& v, const FieldInfo&) { return double(load<float>(v.sqldata)); }
QVariant decodeDouble(const CodecContext&, const XSQLVAR& v, const FieldInfo&) { return load<double>(v.sqldata); }
QVariant decodeFixedText(const CodecContext& c, const XSQLVAR& v, const FieldInfo& f) {
    const char* p = v.sqldata;
    int len = v.sqllen;
    if (f.kind == FieldKind::Bytes) return QByteArray(p, len);
    // Fixed-length text comes padded with blanks: they are not part of the value.
    while (len > 0 && p[len - 1] == ' ') --len;
    return c.conn.charset().decode(p, len);
}
// Varying data starts with a two-byte length and the content follows it, hence the offset of 2.
// Trailing blanks are kept here, unlike in fixed-length text.
QVariant decodeVarying(const CodecContext& c, const XSQLVAR& v, const FieldInfo& f) {
    const short len = load<short>(v.sqldata);
    if (f.kind == FieldKind::Bytes) return QByteArray(v.sqldata + 2, len);
    return c.conn.charset().decode(v.sqldata + 2, len);
}
QVariant decodeDate(const CodecContext&, const XSQLVAR& v, const FieldInfo&) {
    return decodeDate(load<ISC_DATE>(v.sqldata));
}
QVariant decodeTime(const CodecContext&, const XSQLVAR& v, const FieldInfo&) {
    return decodeTime(load<ISC_TIME>(v.sqldata));
}
QVariant decodeTimestamp(const CodecContext&, const XSQLVAR& v, const FieldInfo&) {
    const auto x = load<ISC_TIMESTAMP>(v.sqldata);
    return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
}
QVariant decodeBoolean(const CodecContext&, const XSQLVAR& v, const FieldInfo&) { return bool(v.sqldata[0]); }
// The row carries only the blob's id; the content is fetched here, when the field is read, with
// calls to the server. Text blobs are decoded only after the last piece, so a character split
// between two chunks comes out whole.
QVariant decodeBlob(const CodecContext& c, const XSQLVAR& v, const FieldInfo& f) {
    ISC_QUAD id = load<ISC_QUAD>(v.sqldata);
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    isc_open_blob2(st, static_cast<isc_db_handle*>(c.conn.dbHandlePtr()), c.tr(), &bh, &id, 0, nullptr);
    checkStatus(st, c.name, &c.conn.charset());
    QByteArray bytes;
    char chunk[32768];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(st, &bh, &got, sizeof chunk, chunk);
        if (rc == isc_segstr_eof) break;
        // isc_segment is no failure: the segment was longer than the chunk, and the next call
        // brings its rest.
        if (rc != 0 && rc != isc_segment) {
            // The close gets a status array of its own, so that st still holds the read error to
            // report.
            ISC_STATUS_ARRAY st2;
            isc_close_blob(st2, &bh);
            checkStatus(st, c.name, &c.conn.charset());
        }
        bytes.append(chunk, got);
    }
    isc_close_blob(st, &bh);
    checkStatus(st, c.name, &c.conn.charset());
    if (f.kind == FieldKind::TextBlob) return c.conn.charset().decode(bytes.constData(), int(bytes.size()));
    return bytes;
}

// A Decimal travels as its units with the negated scale, so 12.34 is 1234 with sqlscale -2 and no
// digit passes through a double. Other values go as whole numbers, a bool as 0 or 1.
void encodeInt64(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    if (value.userType() == qMetaTypeId<Decimal>()) {
        const Decimal dec = value.value<Decimal>();
        store(buf, v, SQL_INT64, ISC_INT64(dec.units()), -dec.scale());
    } else {
        store(buf, v, SQL_INT64, ISC_INT64(value.typeId() == QMetaType::Bool ? value.toBool() : value.toLongLong()));
    }
}
void encodeDouble(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    store(buf, v, SQL_DOUBLE, value.toDouble());
}
void encodeDate(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    store(buf, v, SQL_TYPE_DATE, encodeDate(value.toDate()));
}
void encodeTime(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    store(buf, v, SQL_TYPE_TIME, encodeTime(value.toTime()));
}
// The date and the clock time are sent as the QDateTime shows them; no time zone is converted.
void encodeTimestamp(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    const QDateTime dt = value.toDateTime();
    store(buf, v, SQL_TIMESTAMP, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
}
void encodeBoolean(const CodecContext&, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    store(buf, v, SQL_BOOLEAN, char(value.toBool() ? 1 : 0));
}
// Bytes as they are; anything else as text, which the server converts to the parameter's type.
void encodeVarying(const CodecContext& c, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : c.conn.charset().encode(value.toString());
    // The length travels in a signed short: 32765 bytes and the two-byte prefix make 32767, the
    // most it can hold. The test must come before the cast below, which would wrap a longer size.
    if (bytes.size() > 32765) throw DbError(QStringLiteral("Túl hosszú szöveg paraméter"), 0, 0, c.name);
    const short len = static_cast<short>(bytes.size());
    buf.resize(bytes.size() + 2);
    std::memcpy(buf.data(), &len, 2);
    std::memcpy(buf.data() + 2, bytes.constData(), bytes.size());
    // Replaces the described type altogether: a number column's subtype and scale left in place
    // would be applied to the text. sqllen counts the content without its two-byte prefix.
    v.sqltype = SQL_VARYING | 1;
    v.sqllen = len;
    v.sqlsubtype = 0;
    v.sqlscale = 0;
}
// The content is written to the server before the statement runs, in the transaction of the codec
// context, and the parameter then carries only the new blob's id. An empty value makes a blob
// without segments.
void encodeBlob(const CodecContext& c, const QVariant& value, std::vector<char>& buf, XSQLVAR& v) {
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : c.conn.charset().encode(value.toString());
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    ISC_QUAD id{};
    isc_create_blob2(st, static_cast<isc_db_handle*>(c.conn.dbHandlePtr()), c.tr(), &bh, &id, 0, nullptr);
    checkStatus(st, c.name, &c.conn.charset());
    // A segment's length is an unsigned short, so longer content goes in pieces: 70000 bytes are
    // sent as 32768, 32768 and 4464.
    for (qsizetype off = 0; off < bytes.size(); off += 32768) {
        const unsigned short chunk = static_cast<unsigned short>(std::min<qsizetype>(32768, bytes.size() - off));
        isc_put_segment(st, &bh, chunk, bytes.constData() + off);
        // The status vector reports an error when its first entry is 1 and the second is not zero.
        // The half-written blob is cancelled through a second array, which leaves the error in st.
        if (st[0] == 1 && st[1]) {
            ISC_STATUS_ARRAY st2;
            isc_cancel_blob(st2, &bh);
            checkStatus(st, c.name, &c.conn.charset());
        }
    }
    isc_close_blob(st, &bh);
    checkStatus(st, c.name, &c.conn.charset());
    buf.resize(sizeof(ISC_QUAD));
    std::memcpy(buf.data(), &id, sizeof id);
    v.sqltype = SQL_BLOB | 1;
}

// The types without an encoder are those wireTypeFor never returns. Whoever lets it return another
// one must give that entry an encoder, since bindParams calls it without a test.
const TypeCodec kCodecs[] = {
    {SQL_SHORT, describeNumber, decodeNumber<ISC_SHORT>, nullptr},
    {SQL_LONG, describeNumber, decodeNumber<ISC_LONG>, nullptr},
    {SQL_INT64, describeNumber, decodeNumber<ISC_INT64>, encodeInt64},
    {SQL_FLOAT, describeDouble, decodeFloat, nullptr},
    {SQL_DOUBLE, describeDouble, decodeDouble, encodeDouble},
    {SQL_D_FLOAT, describeDouble, decodeDouble, nullptr},
    {SQL_TEXT, describeText, decodeFixedText, nullptr},
    {SQL_VARYING, describeText, decodeVarying, encodeVarying},
    {SQL_TYPE_DATE, describeDate, decodeDate, encodeDate},
    {SQL_TYPE_TIME, describeTime, decodeTime, encodeTime},
    {SQL_TIMESTAMP, describeTimestamp, decodeTimestamp, encodeTimestamp},
    {SQL_BLOB, describeBlob, decodeBlob, encodeBlob},
    {SQL_BOOLEAN, describeBoolean, decodeBoolean, encodeBoolean},
};

// Unknown types read as nothing and are described as text.
const TypeCodec kUnknownCodec = {0, [](const CodecContext&, const XSQLVAR&, FieldInfo& f) { f.kind = FieldKind::Text; },
                                 [](const CodecContext&, const XSQLVAR&, const FieldInfo&) { return QVariant(); },
                                 nullptr};

// Expects the type without its nullable bit. The entries are static, so the pointers kept in
// outCodecs stay valid.
const TypeCodec& codecFor(int sqlType) {
    for (const TypeCodec& c : kCodecs)
        if (c.sqlType == sqlType) return c;
    return kUnknownCodec;
}

// The wire type a parameter value is sent as, given the type the server described.
int wireTypeFor(const QVariant& value, int described) {
    // A blob parameter takes any value as a blob: bytes as they are, the rest as encoded text.
    if (described == SQL_BLOB) return SQL_BLOB;
    switch (value.typeId()) {
    // A bool meant for a column that is not boolean, such as a 0/1 flag, goes as an integer.
    case QMetaType::Bool: return described == SQL_BOOLEAN ? SQL_BOOLEAN : SQL_INT64;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return SQL_INT64;
    case QMetaType::Double:
    case QMetaType::Float: return SQL_DOUBLE;
    case QMetaType::QDate: return SQL_TYPE_DATE;
    case QMetaType::QTime: return SQL_TYPE_TIME;
    case QMetaType::QDateTime: return SQL_TIMESTAMP;
    // Decimal's type id is given out at run time and can't be a case label. What is left, strings
    // and byte arrays included, goes as varying data for the server to convert.
    default: return value.userType() == qMetaTypeId<Decimal>() ? SQL_INT64 : SQL_VARYING;
    }
}

}  // namespace

// Everything that belongs to one prepared handle. Swapping d_ between two queries moves handle,
// descriptors and buffers together, and the raw pointers in the descriptors stay valid because the
// vectors' memory does not move.
struct Query::Impl {
    isc_stmt_handle stmt = 0;
    ParsedSql parsed;
    // Both start with room for one entry; ensurePrepared enlarges them when the server reports
    // more.
    Sqlda in{1};
    Sqlda out{1};
    // 0 until prepared, or when the server's answer does not tell the type.
    int stmtType = 0;
    std::vector<FieldInfo> fields;
    std::vector<const TypeCodec*> outCodecs;
    std::vector<XSQLVAR> inDescribed;  // as the server described them; binding may coerce
    QHash<QString, int> index;
    int attachment = 0;  // the connection's attachment the handle belongs to
    QString fetchKey;    // what the fetched rows are counted under, made once
};

Query::Query(Connection& connection, const QString& name)
    : conn_(connection), name_(name), d_(std::make_unique<Impl>()) {}

// Counts are reported while the connection and the key are still at hand. The handle is dropped
// only on the attachment that made it. The drop's status is ignored, as a destructor has nobody to
// report it to.
Query::~Query() {
    uncountCursor();
    reportFetched();
    endSnapshot();
    if (d_->stmt && conn_.isAttached() && d_->attachment == conn_.attachment()) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &d_->stmt, DSQL_drop);
    }
}

// Ends the cursor and drops the handle; the new text is prepared at its first use. Parameter
// values already set are kept and bind to the new statement by name.
void Query::setSql(const QString& sql) {
    close();
    if (d_->stmt && conn_.isAttached() && d_->attachment == conn_.attachment()) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &d_->stmt, DSQL_drop);
    }
    d_ = std::make_unique<Impl>();
    sql_ = sql;
}

void Query::clearSql() { setSql(QString()); }

// Goes through setSql, so each added line also closes the query and gives up its prepared handle.
void Query::addLine(const QString& line) {
    QString s = sql_;
    if (!s.isEmpty()) s += QLatin1Char('\n');
    s += line;
    setSql(s);
}

// Parses the text only: it needs neither an attachment nor a prepared statement.
QStringList Query::paramNames() { return parseSqlParams(sql_).names; }

// Names are stored in upper case, so setParam and param ignore case. bindParams looks them up with
// the names the parser returns, which must therefore be upper case too.
void Query::setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }

QVariant Query::param(const QString& name) const { return params_.value(name.toUpper()); }

void Query::clearParams() { params_.clear(); }

void Query::setReadOnlyTransaction(bool on) {
    if (on == readOnlyTransaction_) return;
    // An open cursor belongs to the transaction it was executed in, so it ends before the switch.
    // The statement stays prepared, since the transaction is passed anew with each execute.
    close();
    readOnlyTransaction_ = on;
}

void Query::setSnapshotTransaction(bool on) {
    if (on == snapshotTransaction_) return;
    close();
    snapshotTransaction_ = on;
}

void* Query::transaction() {
    // A snapshot statement is prepared in the read-only transaction, and run in its own.
    if (snapshotTransaction_) return snapshot_ ? snapshot_ : conn_.readOnlyTrHandlePtr();
    return readOnlyTransaction_ ? conn_.readOnlyTrHandlePtr() : conn_.trHandlePtr();
}

void Query::beginSnapshot() {
    endSnapshot();
    snapshot_ = conn_.startSnapshot();
}

void Query::endSnapshot() {
    if (!snapshot_) return;
    void* snapshot = snapshot_;
    // Cleared before the connection is called, so that a second call finds nothing left to end.
    snapshot_ = nullptr;
    conn_.endSnapshot(snapshot);
}

void Query::prepare() { ensurePrepared(); }

bool Query::isPlainSelect() {
    ensurePrepared();
    // False for a select for update and for an executed procedure, which have types of their own.
    return d_->stmtType == isc_info_sql_stmt_select;
}

// Leaves d_ with a handle of the current attachment, or throws. A valid handle is kept; without
// one, a statement the connection holds prepared is taken over; otherwise the text is prepared
// here. The accessors for fields call this too, so asking for a column count can reach the server.
void Query::ensurePrepared() {
    if (d_->stmt && d_->attachment == conn_.attachment()) return;
    if (!d_->stmt)
        if (const std::unique_ptr<Query> ahead = conn_.takePreparedAhead(sql_);
            ahead && ahead->d_->stmt && ahead->d_->attachment == conn_.attachment()) {
            // The empty state goes to the helper query, which is destroyed with no handle to drop.
            // The key is cleared so that rows are counted under this query's name, not the
            // helper's.
            std::swap(d_, ahead->d_);
            d_->fetchKey.clear();
            return;
        }
    if (d_->stmt) {
        // Prepared on an earlier attachment: the handle died with it.
        d_ = std::make_unique<Impl>();
        // The cursor went with the old attachment, so the query counts as closed until it is
        // opened again.
        open_ = false;
        eof_ = true;
        hasRow_ = false;
    }
    if (sql_.trimmed().isEmpty()) throw ProgrammerError(QStringLiteral("Üres SQL utasítás"), name_);
    conn_.checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    auto* db = static_cast<isc_db_handle*>(conn_.dbHandlePtr());
    auto* tr = static_cast<isc_tr_handle*>(transaction());
    // The parser replaces the named parameters and keeps, for each position, the name whose value
    // belongs there.
    d_->parsed = parseSqlParams(sql_);
    d_->attachment = conn_.attachment();
    isc_dsql_allocate_statement(st, db, &d_->stmt);
    checkStatus(st, name_, &conn_.charset());
    // Statement text travels in the connection's character set, like every other text.
    const QByteArray text = conn_.charset().encode(d_->parsed.sql);
    isc_dsql_prepare(st, tr, &d_->stmt, 0, text.constData(), kDialect, d_->out.da);
    if (st[0] == 1 && st[1]) {
        ISC_STATUS_ARRAY st2;
        isc_dsql_free_statement(st2, &d_->stmt, DSQL_drop);
        // Back to 0, or the next call would take the failed handle for a prepared statement and
        // return at its first line.
        d_->stmt = 0;
        checkStatus(st, name_.isEmpty() ? sql_ : name_, &conn_.charset());
    }
    // sqld is the number of columns, sqln the room there was. A select of ten columns comes back
    // with 10 against 1: the block is enlarged and described again, because only entries that fit
    // were filled.
    if (d_->out.da->sqld > d_->out.da->sqln) {
        d_->out.alloc(d_->out.da->sqld);
        isc_dsql_describe(st, &d_->stmt, kDialect, d_->out.da);
        checkStatus(st, name_, &conn_.charset());
    }
    isc_dsql_describe_bind(st, &d_->stmt, kDialect, d_->in.da);
    checkStatus(st, name_, &conn_.charset());
    if (d_->in.da->sqld > d_->in.da->sqln) {
        d_->in.alloc(d_->in.da->sqld);
        isc_dsql_describe_bind(st, &d_->stmt, kDialect, d_->in.da);
        checkStatus(st, name_, &conn_.charset());
    }
    d_->inDescribed.assign(d_->in.da->sqlvar, d_->in.da->sqlvar + d_->in.count());

    // The answer is one byte for the item, two for the length, then the value. So the length is
    // read at buf + 1 and the type at buf + 3.
    char item = isc_info_sql_stmt_type;
    char buf[16];
    isc_dsql_sql_info(st, &d_->stmt, 1, &item, sizeof buf, buf);
    checkStatus(st, name_, &conn_.charset());
    d_->stmtType = buf[0] == isc_info_sql_stmt_type
                       ? isc_vax_integer(buf + 3, static_cast<short>(isc_vax_integer(buf + 1, 2)))
                       : 0;

    // Output buffers and field names.
    Sqlda& o = d_->out;
    const int n = o.count();
    o.data.assign(n, {});
    o.ind.assign(n, 0);
    d_->fields.clear();
    d_->outCodecs.clear();
    d_->index.clear();
    const CodecContext ctx{conn_, name_, readOnlyTransaction_ || snapshotTransaction_};
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = o.da->sqlvar[i];
        const int type = v.sqltype & ~1;
        // Varying columns need two more bytes for their length prefix. The others get at least 8.
        o.data[i].resize(type == SQL_VARYING ? v.sqllen + 2 : std::max<int>(v.sqllen, 8));
        v.sqldata = o.data[i].data();
        v.sqlind = &o.ind[i];
        // Columns declared not null come without an indicator: it stays 0.

        FieldInfo f;
        // The alias is the name the program asks for, in upper case as in fieldIndex. A column
        // without one is named by its place, F_1 for the first.
        QString base = QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed().toUpper();
        if (base.isEmpty()) base = QStringLiteral("F_%1").arg(i + 1);
        QString unique = base;
        // Repeated names get a number: three columns called NAME become NAME, NAME1 and NAME2, so
        // each can be found in the index.
        for (int k = 1; d_->index.contains(unique); ++k) unique = base + QString::number(k);
        f.name = unique;
        f.relation = QString::fromUtf8(v.relname, v.relname_length).trimmed();
        f.column = QString::fromUtf8(v.sqlname, v.sqlname_length).trimmed();
        // Sign turned round: sqlscale -2 becomes two decimals.
        f.scale = -v.sqlscale;
        f.nullable = (v.sqltype & 1) != 0;
        const TypeCodec& codec = codecFor(type);
        codec.describe(ctx, v, f);
        d_->outCodecs.push_back(&codec);
        d_->index.insert(unique, i);
        d_->fields.push_back(f);
    }
}

// Fills the input descriptor from params_ before each run. A name that stands at several positions
// is looked up and encoded for each of them.
void Query::bindParams() {
    Sqlda& in = d_->in;
    const int n = in.count();
    if (n != d_->parsed.positions.size())
        throw ProgrammerError(QStringLiteral("A paraméterek száma nem egyezik"), name_);
    // The buffers of the last run are reused: a run allocates nothing its values fit in.
    in.data.resize(n);
    in.ind.assign(n, 0);
    const CodecContext ctx{conn_, name_, readOnlyTransaction_ || snapshotTransaction_};
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = in.da->sqlvar[i];
        // Starts again from the server's description: the last run's encoder may have changed
        // type, length and scale, and the choice of wire type depends on the described one.
        v = d_->inDescribed[i];
        const QVariant value = params_.value(d_->parsed.positions[i]);
        const int described = v.sqltype & ~1;
        std::vector<char>& buf = in.data[i];
        v.sqlind = &in.ind[i];
        // A parameter that was never set gives an invalid QVariant and is sent as null, without an
        // error. The indicator -1 says so; the described type is kept and the buffer only gives
        // sqldata somewhere to point.
        if (!value.isValid() || value.isNull()) {
            buf.resize(std::max<int>(v.sqllen, 8) + 2);
            v.sqldata = buf.data();
            v.sqltype = static_cast<ISC_SHORT>(described | 1);
            in.ind[i] = -1;
            continue;
        }
        codecFor(wireTypeFor(value, described)).encode(ctx, value, buf, v);
        // Set after the encoder, whose resize may have moved the buffer.
        v.sqldata = buf.data();
    }
}

namespace {

// A statement's failure; one that waited in vain for another desk's row names that desk.
void checkRun(Connection& conn, const ISC_STATUS* status, const QString& context) {
    try {
        checkStatus(status, context, &conn.charset());
    } catch (DbError& e) {
        // The holder is looked up only for a lock conflict that does not name one yet. The
        // exception is caught by reference, so the bare throw passes on the same object with the
        // holder filled in.
        if (e.isLockConflict() && e.lockHolder().isEmpty()) e.setLockHolder(conn.lockHolder(e.concurrentTransaction()));
        throw;
    }
}

}  // namespace

void Query::open() {
    close();
    // Read-ahead results are matched by text alone, so they fit only a query without parameters;
    // one with its own snapshot must read in that. A query that already has a handle runs it again
    // instead.
    if (!d_->stmt && params_.isEmpty() && !snapshotTransaction_ && adoptReadAhead()) return;
    ensurePrepared();
    // After preparing: from here on transaction() returns the snapshot, in which run() executes.
    if (snapshotTransaction_) beginSnapshot();
    try {
        run();
    } catch (...) {
        // A snapshot that gave no rows ends with the failure.
        if (snapshotTransaction_) close();
        throw;
    }
}

void Query::run() {
    bindParams();
    conn_.checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    auto* tr = static_cast<isc_tr_handle*>(transaction());
    if (d_->out.count() == 0)
        throw ProgrammerError(QStringLiteral("Az utasítás nem ad vissza sorokat"), name_.isEmpty() ? sql_ : name_);
    if (d_->stmtType == isc_info_sql_stmt_exec_procedure) {
        // A procedure may write, so what was read ahead before it is given up, as in execSql.
        conn_.dropReadAhead();
        // Executes and returns the single output row in one call. There is no cursor: the row is
        // current at once, and the first next() ends the query.
        isc_dsql_execute2(st, tr, &d_->stmt, kDialect, d_->in.da, d_->out.da);
        checkRun(conn_, st, name_.isEmpty() ? sql_ : name_);
        open_ = true;
        eof_ = false;
        hasRow_ = true;
        return;
    }
    isc_dsql_execute(st, tr, &d_->stmt, kDialect, d_->in.da);
    checkRun(conn_, st, name_.isEmpty() ? sql_ : name_);
    // Only cursors in the connection's ordinary transaction are counted. The flag remembers it, so
    // that uncountCursor reports the end exactly once.
    if (!readOnlyTransaction_ && !snapshotTransaction_) {
        conn_.noteCursorOpened(this);
        cursorCounted_ = true;
    }
    // The call of next() below moves to the first row, so after open() the query stands on it, or
    // is at its end when the result is empty.
    open_ = true;
    eof_ = false;
    hasRow_ = false;
    // Asked again before the first fetch: on a shared file the rows are read here, and a desk
    // stopped meanwhile must be named rather than waited for.
    next();
}

bool Query::next() {
    if (!open_ || eof_) return false;
    if (d_->stmtType == isc_info_sql_stmt_exec_procedure) {
        eof_ = true;
        hasRow_ = false;
        return false;
    }
    conn_.checkDesksAnswer();
    return fetch();
}

bool Query::fetch() {
    ISC_STATUS_ARRAY st;
    const ISC_STATUS rc = isc_dsql_fetch(st, &d_->stmt, kDialect, d_->out.da);
    // 100 is the client library's code for no more rows, not an error, so it is handled before
    // checkRun.
    if (rc == 100) {
        eof_ = true;
        hasRow_ = false;
        uncountCursor();
        // Every row read: the snapshot has given what it holds.
        if (snapshot_) {
            ISC_STATUS_ARRAY ignored;
            // The cursor is closed before the transaction it reads in ends. close() recognises
            // this state and does not close it a second time.
            isc_dsql_free_statement(ignored, &d_->stmt, DSQL_close);
            endSnapshot();
        }
        return false;
    }
    checkRun(conn_, st, name_.isEmpty() ? sql_ : name_);
    hasRow_ = true;
    ++fetched_;
    conn_.countFetchedRow();
    return true;
}

void Query::reportFetched() {
    if (fetched_ == 0) return;
    // Unnamed queries are counted under the first 160 characters of their text, with white space
    // collapsed. The key stays in d_, so setSql, which replaces d_, also discards it.
    if (d_->fetchKey.isEmpty()) d_->fetchKey = name_.isEmpty() ? sql_.simplified().left(160) : name_;
    conn_.countFetchedRows(d_->fetchKey, fetched_);
    fetched_ = 0;
}

// Takes over a select already executed and standing on its first row. takeReadAhead hands over
// ownership, so a result that does not fit is destroyed on return and open() runs the statement
// itself.
bool Query::adoptReadAhead() {
    const std::unique_ptr<Query> ahead = conn_.takeReadAhead(sql_);
    if (!ahead || !ahead->open_ || ahead->d_->attachment != conn_.attachment()) return false;
    std::swap(d_, ahead->d_);
    d_->fetchKey.clear();
    open_ = true;
    eof_ = ahead->eof_;
    hasRow_ = ahead->hasRow_;
    // Its first row counts as this query's, as if fetched here.
    fetched_ += ahead->fetched_;
    // Zeroed here, or the helper's destructor would report the same row again.
    ahead->fetched_ = 0;
    ahead->open_ = false;
    return true;
}

void Query::uncountCursor() {
    if (!cursorCounted_) return;
    cursorCounted_ = false;
    conn_.noteCursorEnded(this);
}

void Query::close() {
    uncountCursor();
    reportFetched();
    // A snapshot read to its end closed its cursor then.
    const bool cursorEnded = snapshotTransaction_ && eof_ && !snapshot_;
    // Only a cursor on the current attachment is closed, and the handle stays prepared for the
    // next open(). An executed procedure has none to close.
    if (open_ && !cursorEnded && d_->stmt && conn_.isAttached() && d_->attachment == conn_.attachment() &&
        d_->stmtType != isc_info_sql_stmt_exec_procedure) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &d_->stmt, DSQL_close);
    }
    endSnapshot();
    // With hasRow_ false, field() returns an invalid value rather than the last row, whose bytes
    // are still in the buffers.
    open_ = false;
    eof_ = true;
    hasRow_ = false;
}

void Query::execSql() {
    close();
    // The statement may change what the selects read ahead have seen, so they are dropped before
    // it runs.
    conn_.dropReadAhead();
    ensurePrepared();
    bindParams();
    conn_.checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    auto* tr = static_cast<isc_tr_handle*>(transaction());
    const QString ctx = name_.isEmpty() ? sql_ : name_;
    if (d_->stmtType == isc_info_sql_stmt_select || d_->stmtType == isc_info_sql_stmt_select_for_upd) {
        // A select run for its effect (a selectable procedure that writes): walk it whole.
        open();
        while (next()) {}
        close();
        return;
    }
    if (d_->out.count() > 0) {
        isc_dsql_execute2(st, tr, &d_->stmt, kDialect, d_->in.da, d_->out.da);
        checkRun(conn_, st, ctx);
        // The returned row, such as that of an insert with a returning clause, can be read with
        // field(). open_ stays false, so next() does not look for another.
        hasRow_ = true;
        eof_ = false;
        open_ = false;
    } else {
        isc_dsql_execute(st, tr, &d_->stmt, kDialect, d_->in.da);
        checkRun(conn_, st, ctx);
    }
}

// Asks the server about the last run; 0 for a statement that was never prepared.
int Query::rowsAffected() {
    if (!d_->stmt) return 0;
    char item = isc_info_sql_records;
    char buf[64];
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &d_->stmt, 1, &item, sizeof buf, buf);
    checkStatus(st, name_, &conn_.charset());
    if (buf[0] != isc_info_sql_records) return 0;
    int total = 0;
    // After the three-byte header come entries of one byte for the kind, two for the length and
    // then the count, up to isc_info_end. Inserts, updates and deletes are added up; the count of
    // rows selected is passed over.
    const char* p = buf + 3;
    while (*p != isc_info_end) {
        const char kind = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int count = isc_vax_integer(p, len);
        p += len;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

int Query::fieldCount() {
    ensurePrepared();
    return d_->out.count();
}

const std::vector<FieldInfo>& Query::fields() {
    ensurePrepared();
    return d_->fields;
}

int Query::fieldIndex(const QString& name) {
    ensurePrepared();
    // -1 when there is no such column; field(name) turns that into an error.
    return d_->index.value(name.toUpper(), -1);
}

QVariant Query::field(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(name), name_);
    return field(i);
}

bool Query::isNull(int index) {
    // No current row or an index out of range counts as null here, while field() throws for the
    // bad index.
    if (!hasRow_ || index < 0 || index >= d_->out.count()) return true;
    return d_->out.ind[index] < 0;
}

QVariant Query::field(int index) {
    if (index < 0 || index >= fieldCount()) throw ProgrammerError(QStringLiteral("Nincs ilyen mező"), name_);
    if (!hasRow_) return QVariant();
    return readValue(index);
}

// The caller has checked the index and the row. A negative indicator means null, and the buffer is
// then not decoded.
QVariant Query::readValue(int i) {
    if (d_->out.ind[i] < 0) return QVariant();
    return d_->outCodecs[i]->decode(CodecContext{conn_, name_, readOnlyTransaction_ || snapshotTransaction_},
                                    d_->out.da->sqlvar[i], d_->fields[i]);
}

}  // namespace db
