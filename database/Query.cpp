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

struct Sqlda {
    XSQLDA* da = nullptr;
    std::vector<std::vector<char>> data;
    std::vector<short> ind;

    explicit Sqlda(int n = 1) { alloc(n); }
    ~Sqlda() { std::free(da); }
    void alloc(int n) {
        std::free(da);
        if (n < 1) n = 1;
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
    }
    int count() const { return da->sqld; }
};

ISC_DATE encodeDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - kMjdToJd); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdToJd); }
ISC_TIME encodeTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

}  // namespace

struct Query::Impl {
    isc_stmt_handle stmt = 0;
    ParsedSql parsed;
    Sqlda in{1};
    Sqlda out{1};
    int stmtType = 0;
    std::vector<FieldInfo> fields;
    std::vector<XSQLVAR> inDescribed;  // as the server described them; binding may coerce
    QHash<QString, int> index;
    int attachment = 0;  // the connection's attachment the handle belongs to
};

Query::Query(Connection& connection, const QString& name) : conn_(connection), name_(name), d_(std::make_unique<Impl>()) {}

Query::~Query() {
    if (d_->stmt && conn_.isAttached() && d_->attachment == conn_.attachment()) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &d_->stmt, DSQL_drop);
    }
}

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

void Query::addLine(const QString& line) {
    QString s = sql_;
    if (!s.isEmpty()) s += QLatin1Char('\n');
    s += line;
    setSql(s);
}

QStringList Query::paramNames() { return parseSqlParams(sql_).names; }

void Query::setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }

QVariant Query::param(const QString& name) const { return params_.value(name.toUpper()); }

void Query::clearParams() { params_.clear(); }

bool Query::isPrepared() const { return d_->stmt != 0; }

void Query::prepare() { ensurePrepared(); }

void Query::ensurePrepared() {
    if (d_->stmt && d_->attachment == conn_.attachment()) return;
    if (d_->stmt) {
        // Prepared on an earlier attachment: the handle died with it.
        d_ = std::make_unique<Impl>();
        open_ = false;
        eof_ = true;
        hasRow_ = false;
    }
    if (sql_.trimmed().isEmpty()) throw ProgrammerError(QStringLiteral("Üres SQL utasítás"), name_);
    ISC_STATUS_ARRAY st;
    auto* db = static_cast<isc_db_handle*>(conn_.dbHandlePtr());
    auto* tr = static_cast<isc_tr_handle*>(conn_.trHandlePtr());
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
        d_->stmt = 0;
        checkStatus(st, name_.isEmpty() ? sql_ : name_, &conn_.charset());
    }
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

    char item = isc_info_sql_stmt_type;
    char buf[16];
    isc_dsql_sql_info(st, &d_->stmt, 1, &item, sizeof buf, buf);
    checkStatus(st, name_, &conn_.charset());
    d_->stmtType = buf[0] == isc_info_sql_stmt_type ? isc_vax_integer(buf + 3, static_cast<short>(isc_vax_integer(buf + 1, 2))) : 0;

    // Output buffers and field names.
    Sqlda& o = d_->out;
    const int n = o.count();
    o.data.assign(n, {});
    o.ind.assign(n, 0);
    d_->fields.clear();
    d_->index.clear();
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = o.da->sqlvar[i];
        const int type = v.sqltype & ~1;
        o.data[i].resize(type == SQL_VARYING ? v.sqllen + 2 : std::max<int>(v.sqllen, 8));
        v.sqldata = o.data[i].data();
        v.sqlind = &o.ind[i];
        // Columns declared not null come without an indicator: it stays 0.

        FieldInfo f;
        QString base = QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed().toUpper();
        if (base.isEmpty()) base = QStringLiteral("F_%1").arg(i + 1);
        QString unique = base;
        for (int k = 1; d_->index.contains(unique); ++k) unique = base + QString::number(k);
        f.name = unique;
        f.relation = QString::fromUtf8(v.relname, v.relname_length).trimmed();
        f.column = QString::fromUtf8(v.sqlname, v.sqlname_length).trimmed();
        f.scale = -v.sqlscale;
        const int bytesPerChar = conn_.charset().maxBytesPerChar();
        switch (type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: f.kind = v.sqlscale < 0 ? FieldKind::Decimal : FieldKind::Integer; break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT: f.kind = FieldKind::Double; break;
            case SQL_TEXT:
            case SQL_VARYING:
                f.kind = (v.sqlsubtype & 0xFF) == 1 ? FieldKind::Bytes : FieldKind::Text;
                f.fixedChar = type == SQL_TEXT;
                f.length = (v.sqlsubtype & 0xFF) == 1 ? v.sqllen : v.sqllen / bytesPerChar;
                break;
            case SQL_TYPE_DATE: f.kind = FieldKind::Date; break;
            case SQL_TYPE_TIME: f.kind = FieldKind::Time; break;
            case SQL_TIMESTAMP: f.kind = FieldKind::Timestamp; break;
            case SQL_BLOB: f.kind = v.sqlsubtype == 1 ? FieldKind::TextBlob : FieldKind::Blob; break;
            case SQL_BOOLEAN: f.kind = FieldKind::Boolean; break;
            default: f.kind = FieldKind::Text; break;
        }
        d_->index.insert(unique, i);
        d_->fields.push_back(f);
    }
}

void Query::bindParams() {
    Sqlda& in = d_->in;
    const int n = in.count();
    if (n != d_->parsed.positions.size())
        throw ProgrammerError(QStringLiteral("A paraméterek száma nem egyezik"), name_);
    in.data.assign(n, {});
    in.ind.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = in.da->sqlvar[i];
        v = d_->inDescribed[i];
        const QVariant value = params_.value(d_->parsed.positions[i]);
        const int described = v.sqltype & ~1;
        std::vector<char>& buf = in.data[i];
        v.sqlind = &in.ind[i];
        if (!value.isValid() || value.isNull()) {
            buf.resize(std::max<int>(v.sqllen, 8) + 2);
            v.sqldata = buf.data();
            v.sqltype = static_cast<ISC_SHORT>(described | 1);
            in.ind[i] = -1;
            continue;
        }
        auto setVarying = [&](const QByteArray& bytes) {
            if (bytes.size() > 32765) throw DbError(QStringLiteral("Túl hosszú szöveg paraméter"), 0, 0, name_);
            buf.resize(bytes.size() + 2);
            const short len = static_cast<short>(bytes.size());
            std::memcpy(buf.data(), &len, 2);
            std::memcpy(buf.data() + 2, bytes.constData(), bytes.size());
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = len;
            v.sqlsubtype = 0;
            v.sqlscale = 0;
        };
        if (described == SQL_BLOB) {
            const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                            : conn_.charset().encode(value.toString());
            ISC_STATUS_ARRAY st;
            isc_blob_handle bh = 0;
            ISC_QUAD id{};
            isc_create_blob2(st, static_cast<isc_db_handle*>(conn_.dbHandlePtr()),
                             static_cast<isc_tr_handle*>(conn_.trHandlePtr()), &bh, &id, 0, nullptr);
            checkStatus(st, name_, &conn_.charset());
            for (qsizetype off = 0; off < bytes.size(); off += 32768) {
                const unsigned short chunk = static_cast<unsigned short>(std::min<qsizetype>(32768, bytes.size() - off));
                isc_put_segment(st, &bh, chunk, bytes.constData() + off);
                if (st[0] == 1 && st[1]) {
                    ISC_STATUS_ARRAY st2;
                    isc_cancel_blob(st2, &bh);
                    checkStatus(st, name_, &conn_.charset());
                }
            }
            isc_close_blob(st, &bh);
            checkStatus(st, name_, &conn_.charset());
            buf.resize(sizeof(ISC_QUAD));
            std::memcpy(buf.data(), &id, sizeof id);
            v.sqltype = SQL_BLOB | 1;
        } else {
            switch (value.typeId()) {
                case QMetaType::Bool:
                    if (described == SQL_BOOLEAN) {
                        buf.assign(1, value.toBool() ? 1 : 0);
                        v.sqltype = SQL_BOOLEAN | 1;
                        v.sqllen = 1;
                    } else {
                        const ISC_INT64 x = value.toBool() ? 1 : 0;
                        buf.resize(8);
                        std::memcpy(buf.data(), &x, 8);
                        v.sqltype = SQL_INT64 | 1;
                        v.sqlscale = 0;
                        v.sqllen = 8;
                    }
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short:
                case QMetaType::UShort: {
                    const ISC_INT64 x = value.toLongLong();
                    buf.resize(8);
                    std::memcpy(buf.data(), &x, 8);
                    v.sqltype = SQL_INT64 | 1;
                    v.sqlscale = 0;
                    v.sqllen = 8;
                    break;
                }
                case QMetaType::Double:
                case QMetaType::Float: {
                    const double x = value.toDouble();
                    buf.resize(8);
                    std::memcpy(buf.data(), &x, 8);
                    v.sqltype = SQL_DOUBLE | 1;
                    v.sqlscale = 0;
                    v.sqllen = 8;
                    break;
                }
                case QMetaType::QDate: {
                    const ISC_DATE x = encodeDate(value.toDate());
                    buf.resize(sizeof x);
                    std::memcpy(buf.data(), &x, sizeof x);
                    v.sqltype = SQL_TYPE_DATE | 1;
                    v.sqllen = sizeof x;
                    break;
                }
                case QMetaType::QTime: {
                    const ISC_TIME x = encodeTime(value.toTime());
                    buf.resize(sizeof x);
                    std::memcpy(buf.data(), &x, sizeof x);
                    v.sqltype = SQL_TYPE_TIME | 1;
                    v.sqllen = sizeof x;
                    break;
                }
                case QMetaType::QDateTime: {
                    const QDateTime dt = value.toDateTime();
                    ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
                    buf.resize(sizeof x);
                    std::memcpy(buf.data(), &x, sizeof x);
                    v.sqltype = SQL_TIMESTAMP | 1;
                    v.sqllen = sizeof x;
                    break;
                }
                case QMetaType::QByteArray: setVarying(value.toByteArray()); break;
                default:
                    if (value.userType() == qMetaTypeId<Decimal>()) {
                        const Decimal dec = value.value<Decimal>();
                        const ISC_INT64 x = dec.units();
                        buf.resize(8);
                        std::memcpy(buf.data(), &x, 8);
                        v.sqltype = SQL_INT64 | 1;
                        v.sqlscale = static_cast<ISC_SHORT>(-dec.scale());
                        v.sqllen = 8;
                    } else {
                        // Text: the server converts it to the parameter's own type.
                        setVarying(conn_.charset().encode(value.toString()));
                    }
            }
        }
        v.sqldata = buf.data();
    }
}

void Query::open() {
    close();
    ensurePrepared();
    bindParams();
    ISC_STATUS_ARRAY st;
    auto* tr = static_cast<isc_tr_handle*>(conn_.trHandlePtr());
    if (d_->out.count() == 0)
        throw ProgrammerError(QStringLiteral("Az utasítás nem ad vissza sorokat"), name_.isEmpty() ? sql_ : name_);
    if (d_->stmtType == isc_info_sql_stmt_exec_procedure) {
        isc_dsql_execute2(st, tr, &d_->stmt, kDialect, d_->in.da, d_->out.da);
        checkStatus(st, name_.isEmpty() ? sql_ : name_, &conn_.charset());
        open_ = true;
        eof_ = false;
        hasRow_ = true;
        return;
    }
    isc_dsql_execute(st, tr, &d_->stmt, kDialect, d_->in.da);
    checkStatus(st, name_.isEmpty() ? sql_ : name_, &conn_.charset());
    open_ = true;
    eof_ = false;
    hasRow_ = false;
    next();
}

bool Query::next() {
    if (!open_ || eof_) return false;
    if (d_->stmtType == isc_info_sql_stmt_exec_procedure) {
        eof_ = true;
        hasRow_ = false;
        return false;
    }
    ISC_STATUS_ARRAY st;
    const ISC_STATUS rc = isc_dsql_fetch(st, &d_->stmt, kDialect, d_->out.da);
    if (rc == 100) {
        eof_ = true;
        hasRow_ = false;
        return false;
    }
    checkStatus(st, name_.isEmpty() ? sql_ : name_, &conn_.charset());
    hasRow_ = true;
    return true;
}

void Query::close() {
    if (open_ && d_->stmt && conn_.isAttached() && d_->attachment == conn_.attachment() &&
        d_->stmtType != isc_info_sql_stmt_exec_procedure) {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &d_->stmt, DSQL_close);
    }
    open_ = false;
    eof_ = true;
    hasRow_ = false;
}

void Query::execSql() {
    close();
    ensurePrepared();
    bindParams();
    ISC_STATUS_ARRAY st;
    auto* tr = static_cast<isc_tr_handle*>(conn_.trHandlePtr());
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
        checkStatus(st, ctx, &conn_.charset());
        hasRow_ = true;
        eof_ = false;
        open_ = false;
    } else {
        isc_dsql_execute(st, tr, &d_->stmt, kDialect, d_->in.da);
        checkStatus(st, ctx, &conn_.charset());
    }
}

int Query::rowsAffected() {
    if (!d_->stmt) return 0;
    char item = isc_info_sql_records;
    char buf[64];
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &d_->stmt, 1, &item, sizeof buf, buf);
    checkStatus(st, name_, &conn_.charset());
    if (buf[0] != isc_info_sql_records) return 0;
    int total = 0;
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
    return d_->index.value(name.toUpper(), -1);
}

QVariant Query::field(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0) throw ProgrammerError(QStringLiteral("Nincs ilyen mező: %1").arg(name), name_);
    return field(i);
}

bool Query::isNull(int index) {
    if (!hasRow_ || index < 0 || index >= d_->out.count()) return true;
    return d_->out.ind[index] < 0;
}

QVariant Query::field(int index) {
    if (index < 0 || index >= fieldCount()) throw ProgrammerError(QStringLiteral("Nincs ilyen mező"), name_);
    if (!hasRow_) return QVariant();
    return readValue(index);
}

QVariant Query::readValue(int i) {
    const XSQLVAR& v = d_->out.da->sqlvar[i];
    if (d_->out.ind[i] < 0) return QVariant();
    const char* p = v.sqldata;
    const FieldInfo& f = d_->fields[i];
    switch (v.sqltype & ~1) {
        case SQL_SHORT: {
            ISC_SHORT x;
            std::memcpy(&x, p, sizeof x);
            return f.kind == FieldKind::Decimal ? QVariant::fromValue(Decimal(x, f.scale)) : QVariant(int(x));
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, p, sizeof x);
            return f.kind == FieldKind::Decimal ? QVariant::fromValue(Decimal(x, f.scale)) : QVariant(int(x));
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, p, sizeof x);
            return f.kind == FieldKind::Decimal ? QVariant::fromValue(Decimal(x, f.scale)) : QVariant(qlonglong(x));
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, sizeof x);
            return double(x);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, sizeof x);
            return x;
        }
        case SQL_TEXT: {
            int len = v.sqllen;
            if (f.kind == FieldKind::Bytes) return QByteArray(p, len);
            // Fixed-length text comes padded with blanks: they are not part of the value.
            while (len > 0 && p[len - 1] == ' ') --len;
            return conn_.charset().decode(p, len);
        }
        case SQL_VARYING: {
            short len;
            std::memcpy(&len, p, 2);
            if (f.kind == FieldKind::Bytes) return QByteArray(p + 2, len);
            return conn_.charset().decode(p + 2, len);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            return decodeDate(x);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            return decodeTime(x);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
        }
        case SQL_BOOLEAN: return bool(p[0]);
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            ISC_STATUS_ARRAY st;
            isc_blob_handle bh = 0;
            isc_open_blob2(st, static_cast<isc_db_handle*>(conn_.dbHandlePtr()),
                           static_cast<isc_tr_handle*>(conn_.trHandlePtr()), &bh, &id, 0, nullptr);
            checkStatus(st, name_, &conn_.charset());
            QByteArray bytes;
            char chunk[32768];
            for (;;) {
                unsigned short got = 0;
                const ISC_STATUS rc = isc_get_segment(st, &bh, &got, sizeof chunk, chunk);
                if (rc == isc_segstr_eof) break;
                if (rc != 0 && rc != isc_segment) {
                    ISC_STATUS_ARRAY st2;
                    isc_close_blob(st2, &bh);
                    checkStatus(st, name_, &conn_.charset());
                }
                bytes.append(chunk, got);
            }
            isc_close_blob(st, &bh);
            checkStatus(st, name_, &conn_.charset());
            if (f.kind == FieldKind::TextBlob) return conn_.charset().decode(bytes.constData(), int(bytes.size()));
            return bytes;
        }
        default: return QVariant();
    }
}

}  // namespace db
