#include "database/Connection.h"
#include "database/EngineLibraries.h"

#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoppedDesks.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

namespace db {

namespace {

std::atomic<bool> engineChosen{false};

// The client takes the connect block's and the path's length as a 16-bit number.
constexpr size_t kMaxConnectBlock = 32767;

QString programFolderOfProcess() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

}  // namespace

QString EmbeddedEngineRoot(const QString& programFolder) {
    QStringList candidates;
    if (!programFolder.isEmpty()) {
        const QDir dir(programFolder);
        candidates << dir.absoluteFilePath(QStringLiteral("firebird"))
                   << QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../firebird")));
    }
#ifdef CLUB_FIREBIRD_ROOT
    candidates << QStringLiteral(CLUB_FIREBIRD_ROOT);
#endif
    for (const QString& c : candidates)
        if (QFileInfo(c + QStringLiteral("/firebird.conf")).isFile() &&
            QFileInfo(c + QStringLiteral("/plugins")).isDir())
            return c;
    return {};
}

QString UseSharedEmbeddedEngine(const QString& programFolder) {
    const QString root = EmbeddedEngineRoot(programFolder.isEmpty() ? programFolderOfProcess() : programFolder);
    if (!root.isEmpty())
        qputenv("FIREBIRD", QFile::encodeName(root));
    else
        qWarning(
            "No Firebird root folder (firebird/firebird.conf) beside the program: an embedded database "
            "is opened for this process alone");
    engineChosen = true;
    return root;
}

struct Connection::Handles {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_tr_handle readTr = 0;  // read-only, for statements that must not write
};

namespace {

// The arguments of a status vector the messages are made of: a raised exception comes as
// isc_except, its number, then its name and its own message as two isc_random strings; an
// operating-system error carries its errno.
void readStatusArguments(const ISC_STATUS* st, const Charset* charset, DbError& error) {
    const auto decode = [charset](const char* text, size_t length) {
        return charset ? charset->decode(text, static_cast<int>(length))
                       : QString::fromUtf8(text, static_cast<qsizetype>(length));
    };
    bool exceptionSeen = false;
    ISC_STATUS lastCode = 0;
    QStringList strings;  // isc_random strings after isc_except
    bool afterRandom = false;
    for (const ISC_STATUS* p = st; *p != isc_arg_end;) {
        const ISC_STATUS kind = p[0];
        if (kind == isc_arg_cstring) {
            const auto length = static_cast<size_t>(p[1]);
            if (exceptionSeen && afterRandom) strings << decode(reinterpret_cast<const char*>(p[2]), length);
            afterRandom = false;
            p += 3;
            continue;
        }
        const ISC_STATUS value = p[1];
        switch (kind) {
        case isc_arg_gds:
            if (value == isc_except) exceptionSeen = true;
            afterRandom = value == isc_random;
            lastCode = value;
            break;
        case isc_arg_number:
            // The transaction holding the row a write waited for.
            if (lastCode == isc_concurrent_transaction) error.setConcurrentTransaction(value);
            afterRandom = false;
            break;
        case isc_arg_string:
        case isc_arg_interpreted: {
            const char* text = reinterpret_cast<const char*>(value);
            if (exceptionSeen && afterRandom && text) strings << decode(text, std::strlen(text));
            // A server may pass the operating system's error as text.
            if (kind == isc_arg_interpreted && text && std::strstr(text, "No space left on device"))
                error.setDiskFull(true);
            // Transaction numbers wider than a status word come as text.
            if (kind == isc_arg_string && text && lastCode == isc_concurrent_transaction)
                error.setConcurrentTransaction(QByteArray(text).toLongLong());
            afterRandom = false;
            break;
        }
        case isc_arg_unix:
            if (value == ENOSPC) error.setDiskFull(true);
            afterRandom = false;
            break;
        default: afterRandom = false; break;
        }
        p += 2;
    }
    if (exceptionSeen && !strings.isEmpty()) error.setException(strings.value(0).trimmed(), strings.value(1).trimmed());
}

}  // namespace

void checkStatus(const long* status, const QString& context, const Charset* charset) {
    const ISC_STATUS* st = reinterpret_cast<const ISC_STATUS*>(status);
    if (!(st[0] == 1 && st[1] != 0)) return;
    const long gds = static_cast<long>(st[1]);
    const long sqlcode = static_cast<long>(isc_sqlcode(st));
    QString text;
    char buf[1024];
    const ISC_STATUS* p = st;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += charset ? charset->decode(buf, static_cast<int>(std::strlen(buf))) : QString::fromUtf8(buf);
    }
    DbError error(text, sqlcode, gds, context);
    readStatusArguments(st, charset, error);
    throw error;
}

namespace {

// The client library takes SIGINT and SIGTERM at its first call, for a thread of its own
// that shuts the engine down while the program may already be ending (a crash at exit).
// The program's own handling of those signals, if any, is put back after each attach.
class KeepTerminationSignals {
public:
    KeepTerminationSignals() {
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], nullptr, &saved_[i]);
    }
    ~KeepTerminationSignals() {
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &saved_[i], nullptr);
    }
    KeepTerminationSignals(const KeepTerminationSignals&) = delete;
    KeepTerminationSignals& operator=(const KeepTerminationSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> saved_{};
};

}  // namespace

namespace {

// An attach to the shared file needs pages the other processes may hold; a stopped one keeps
// it waiting inside the engine, out of reach of any time-out, for as long as it hangs. So it
// is refused at once, naming that desk, before the engine is asked.
void refuseWhileADeskIsStopped(const QString& database) {
    QList<FilePeer> stopped;
    for (const FilePeer& peer : ProcessesHoldingFile(database))
        if (peer.stopped) stopped << peer;
    if (!stopped.isEmpty()) throw DeskNotAnswering(PeerNames(stopped), database);
}

}  // namespace

Connection::Connection() : charset_(std::make_unique<Charset>()), h_(std::make_unique<Handles>()) {}

Connection::~Connection() {
    try {
        detach();
    } catch (...) {
        // Nothing to report at destruction: the server drops the attachment.
    }
}

void Connection::attach(const ConnectionParams& params) {
    if (!engineChosen) UseSharedEmbeddedEngine();
    LoadedIcuVersion();
    if (isAttached()) detach();
    params_ = params;
    charset_ = std::make_unique<Charset>(params.charset.isEmpty() ? QStringLiteral("WIN1250") : params.charset);
    procInputs_.clear();
    generators_.clear();

    const QByteArray user = params.user.toUtf8();
    const QByteArray password = params.password.toUtf8();
    const QByteArray ctype = charset_->name().toLatin1();
    // A value of 256 bytes or more needs the wide form of the block (four length bytes);
    // the whole block travels with a 16-bit length, so a longer one cannot be carried.
    const bool wide = user.size() > 255 || password.size() > 255;
    std::string dpb;
    dpb.push_back(wide ? isc_dpb_version2 : isc_dpb_version1);
    auto add = [&dpb, wide](char tag, const QByteArray& v) {
        dpb.push_back(tag);
        const quint32 n = static_cast<quint32>(v.size());
        dpb.push_back(static_cast<char>(n & 0xff));
        if (wide) {
            dpb.push_back(static_cast<char>((n >> 8) & 0xff));
            dpb.push_back(static_cast<char>((n >> 16) & 0xff));
            dpb.push_back(static_cast<char>((n >> 24) & 0xff));
        }
        dpb.append(v.constData(), static_cast<size_t>(v.size()));
    };
    add(isc_dpb_user_name, user);
    if (!password.isEmpty()) add(isc_dpb_password, password);
    add(isc_dpb_lc_ctype, ctype);
    if (!params.role.isEmpty()) add(isc_dpb_sql_role_name, params.role.toUtf8());
    add(isc_dpb_sql_dialect, QByteArray(1, char(3)));
    // Who this desk is, for the monitoring tables: a desk kept waiting is told who holds it.
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray pidBytes(4, '\0');
    for (int i = 0; i < 4; ++i) pidBytes[i] = static_cast<char>((pid >> (8 * i)) & 0xff);
    add(isc_dpb_process_id, pidBytes);
    const QByteArray program = QCoreApplication::instance()
                                   ? QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8().left(200)
                                   : QByteArray();
    if (!program.isEmpty()) add(isc_dpb_process_name, program);
    const QByteArray path = params.database.toUtf8();
    if (dpb.size() > kMaxConnectBlock || static_cast<size_t>(path.size()) > kMaxConnectBlock)
        throw DbError(QStringLiteral("A kapcsolódási adatok túl hosszúak (felhasználónév, jelszó vagy adatbázis)!"), 0,
                      0, params.database);

    if (IsEmbeddedDatabase(params.database)) refuseWhileADeskIsStopped(params.database);

    ISC_STATUS_ARRAY st;
    h_->db = 0;
    const KeepTerminationSignals keepSignals;
    isc_attach_database(st, static_cast<short>(path.size()), path.constData(), &h_->db, static_cast<short>(dpb.size()),
                        dpb.data());
    checkStatus(st, params.database, charset_.get());
    ++attachment_;
    if (IsEmbeddedDatabase(params.database)) desks_ = std::make_unique<StoppedDesks>(params.database);
}

void Connection::detach() {
    desks_.reset();
    kept_.clear();
    readAhead_.clear();
    preparedAhead_.clear();
    if (!h_->db) return;
    ISC_STATUS_ARRAY st;
    if (h_->tr) {
        isc_rollback_transaction(st, &h_->tr);
        h_->tr = 0;
    }
    openCursors_.clear();
    if (h_->readTr) {
        isc_commit_transaction(st, &h_->readTr);
        h_->readTr = 0;
    }
    isc_detach_database(st, &h_->db);
    h_->db = 0;
    guardDepth_ = 0;
    commitPending_ = false;
    checkStatus(st, QStringLiteral("detach"), charset_.get());
}

bool Connection::isAttached() const { return h_->db != 0; }

bool Connection::answers() {
    if (!h_->db) return false;
    ISC_STATUS_ARRAY st;
    return fb_ping(st, &h_->db) == 0;
}

void Connection::checkDesksAnswer() {
    if (desks_) desks_->check();
}

void Connection::cancelOperation() {
    if (!h_->db) return;
    ISC_STATUS_ARRAY st;
    // Nothing running is no failure: the request simply finds nothing to stop.
    fb_cancel_operation(st, &h_->db, fb_cancel_raise);
}

int Connection::attachedUserCount() {
    // The monitoring tables see the attachments of every process; the engine's own
    // user list only those of this process's engine instance.
    Query q(*this);
    q.setSql(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
    q.open();
    return q.field(0).toInt();
}

namespace {

// A transaction of the given isolation ({isc_tpb_read_committed, isc_tpb_rec_version} or
// {isc_tpb_concurrency}); `access` is isc_tpb_write or isc_tpb_read. A write waits at most
// `lockTimeout` seconds for a row another transaction holds (0: not at all).
void startWith(void* db, void* tr, const std::string& isolation, char access, int lockTimeout, const Charset* charset) {
    std::string tpb{isc_tpb_version3, access};
    tpb += isolation;
    if (lockTimeout > 0) {
        tpb += {isc_tpb_wait, isc_tpb_lock_timeout, 1, static_cast<char>(lockTimeout)};
    } else {
        tpb += isc_tpb_nowait;
    }
    ISC_STATUS_ARRAY st;
    isc_start_transaction(st, static_cast<isc_tr_handle*>(tr), 1, static_cast<isc_db_handle*>(db),
                          static_cast<unsigned short>(tpb.size()), tpb.data());
    checkStatus(
        st,
        access == isc_tpb_read ? QStringLiteral("start read-only transaction") : QStringLiteral("start transaction"),
        charset);
}

void startReadCommitted(void* db, void* tr, char access, int lockTimeout, const Charset* charset) {
    startWith(db, tr, std::string{isc_tpb_read_committed, isc_tpb_rec_version}, access, lockTimeout, charset);
}

}  // namespace

void Connection::startTransaction() {
    if (h_->tr) return;
    if (!h_->db) throw DbError(QStringLiteral("Nincs adatbázis kapcsolat"));
    checkDesksAnswer();
    startReadCommitted(&h_->db, &h_->tr, isc_tpb_write, lockTimeout_, charset_.get());
}

bool Connection::inTransaction() const { return h_->tr != 0; }

void Connection::commitRetaining() {
    if (guardDepth_ > 0) {
        commitPending_ = true;
        return;
    }
    if (!h_->tr) return;
    // Lists park their cursors; a plain cursor with rows left would end under its reader.
    runCommitListeners();
    if (openCursors_.empty()) {
        commit();
        return;
    }
    checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    isc_commit_retaining(st, &h_->tr);
    checkStatus(st, QStringLiteral("commit retaining"), charset_.get());
}

void Connection::commit() {
    if (!h_->tr) return;
    runCommitListeners();
    checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    isc_commit_transaction(st, &h_->tr);
    checkStatus(st, QStringLiteral("commit"), charset_.get());
    h_->tr = 0;
    openCursors_.clear();
}

void Connection::rollback() {
    if (!h_->tr) return;
    ISC_STATUS_ARRAY st;
    isc_rollback_transaction(st, &h_->tr);
    h_->tr = 0;
    openCursors_.clear();
    checkStatus(st, QStringLiteral("rollback"), charset_.get());
}

void Connection::rollbackRetaining() {
    if (!h_->tr) return;
    ISC_STATUS_ARRAY st;
    isc_rollback_retaining(st, &h_->tr);
    checkStatus(st, QStringLiteral("rollback retaining"), charset_.get());
}

void Connection::executeImmediate(const QString& sql) {
    startTransaction();
    checkDesksAnswer();
    ISC_STATUS_ARRAY st;
    const QByteArray text = charset_->encode(sql);
    isc_dsql_execute_immediate(st, &h_->db, &h_->tr, 0, text.constData(), 3, nullptr);
    checkStatus(st, sql, charset_.get());
}

void Connection::executeKept(const QString& sql) {
    auto& slot = kept_[sql];
    if (!slot) {
        slot = std::make_unique<Query>(*this);
        slot->setSql(sql);
    }
    startTransaction();
    slot->execSql();
}

void Connection::keepPreparedAhead(std::unique_ptr<Query> query) {
    const QString sql = query->sql();
    preparedAhead_[sql] = std::move(query);
}

namespace {

std::unique_ptr<Query> takeFrom(std::map<QString, std::unique_ptr<Query>>& kept, const QString& sql) {
    auto it = kept.find(sql);
    if (it == kept.end()) return nullptr;
    std::unique_ptr<Query> query = std::move(it->second);
    kept.erase(it);
    return query;
}

}  // namespace

std::unique_ptr<Query> Connection::takePreparedAhead(const QString& sql) { return takeFrom(preparedAhead_, sql); }

void Connection::keepReadAhead(std::unique_ptr<Query> query) {
    const QString sql = query->sql();
    readAhead_[sql] = std::move(query);
}

std::unique_ptr<Query> Connection::takeReadAhead(const QString& sql) {
    if (readAhead_.empty()) return nullptr;
    return takeFrom(readAhead_, sql);
}

void Connection::dropReadAhead() {
    if (readAhead_.empty()) return;
    // The cursors end; their prepared statements stay for the program to take.
    for (auto& [sql, query] : readAhead_) {
        query->close();
        preparedAhead_[sql] = std::move(query);
    }
    readAhead_.clear();
}

qint64 Connection::generatorNext(const QString& generator, int step) {
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!ident.match(generator).hasMatch())
        throw DbError(QStringLiteral("Érvénytelen generátornév: %1").arg(generator));
    Query q(*this);
    q.setSql(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(generator.toUpper()).arg(step));
    q.open();
    return q.field(0).toLongLong();
}

bool Connection::generatorExists(const QString& generator) {
    const QString key = generator.toUpper();
    auto it = generators_.constFind(key);
    if (it != generators_.constEnd()) return *it;
    Query q(*this);
    q.setSql(QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = :NAME"));
    q.setParam(QStringLiteral("NAME"), key);
    q.open();
    const bool exists = q.field(0).toInt() > 0;
    generators_.insert(key, exists);
    return exists;
}

void Connection::resetRowsFetched() {
    rowsFetched_ = 0;
    rowsByStatement_.clear();
}

void Connection::countFetchedRows(const QString& statement, qint64 rows) {
    if (rows > 0) rowsByStatement_[statement] += rows;
}

int Connection::addCommitListener(std::function<void()> beforeCommit) {
    commitListeners_[++nextListener_] = std::move(beforeCommit);
    return nextListener_;
}

void Connection::removeCommitListener(int id) { commitListeners_.erase(id); }

void Connection::runCommitListeners() {
    const auto listeners = commitListeners_;
    for (const auto& [id, beforeCommit] : listeners) beforeCommit();
}

void Connection::noteCursorOpened(const void* cursor) { openCursors_.insert(cursor); }

void Connection::noteCursorEnded(const void* cursor) { openCursors_.erase(cursor); }

QStringList Connection::procedureInputs(const QString& procedure) {
    const QString key = procedure.toUpper();
    auto it = procInputs_.constFind(key);
    if (it != procInputs_.constEnd()) return *it;
    // "package is null": the system indexes of both tables lead with the package, so without it
    // the engine reads every parameter of the database (2,800 page fetches instead of 13).
    Query q(*this);
    q.setSql(
        QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters "
                       "where rdb$package_name is null and rdb$procedure_name = :NAME "
                       "and rdb$parameter_type = 0 order by rdb$parameter_number"));
    q.setParam(QStringLiteral("NAME"), key);
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) names << q.field(0).toString();
    Query exists(*this);
    exists.setSql(QStringLiteral(
        "select count(*) from rdb$procedures where rdb$package_name is null and rdb$procedure_name = :NAME"));
    exists.setParam(QStringLiteral("NAME"), key);
    exists.open();
    if (exists.field(0).toInt() == 0)
        throw DbError(QStringLiteral("Ismeretlen tárolt eljárás: %1").arg(procedure), 0, 0, procedure);
    procInputs_.insert(key, names);
    return names;
}

void* Connection::readOnlyTrHandlePtr() {
    if (!h_->readTr) {
        if (!h_->db) throw DbError(QStringLiteral("Nincs adatbázis kapcsolat"));
        // Read committed like the main transaction, so each opening sees what others
        // committed; read-only, so the server refuses any write made in it.
        startReadCommitted(&h_->db, &h_->readTr, isc_tpb_read, 0, charset_.get());
    }
    return &h_->readTr;
}

void* Connection::startSnapshot() {
    if (!h_->db) throw DbError(QStringLiteral("Nincs adatbázis kapcsolat"));
    checkDesksAnswer();
    auto handle = std::make_unique<isc_tr_handle>(0);
    startWith(&h_->db, handle.get(), std::string{isc_tpb_concurrency}, isc_tpb_write, lockTimeout_, charset_.get());
    return handle.release();
}

void Connection::endSnapshot(void* snapshot) {
    auto* tr = static_cast<isc_tr_handle*>(snapshot);
    if (!tr) return;
    if (*tr && h_->db) {
        // It wrote nothing of its own: its end cannot fail in a way that loses anything.
        ISC_STATUS_ARRAY st;
        isc_commit_transaction(st, tr);
        if (st[0] == 1 && st[1] != 0) isc_rollback_transaction(st, tr);
    }
    delete tr;
}

void Connection::setLockTimeout(int seconds) { lockTimeout_ = std::clamp(seconds, 0, 120); }

QString Connection::lockHolder(qint64 transaction) const {
    if (transaction <= 0 || !isAttached()) return {};
    try {
        // A fresh attachment: the monitoring tables are read once per transaction.
        Connection probe;
        probe.attach(params_);
        Query q(probe, QStringLiteral("LockHolder"));
        q.setSql(QStringLiteral(
            "select A.MON$REMOTE_HOST, A.MON$REMOTE_ADDRESS, A.MON$REMOTE_PROCESS, A.MON$REMOTE_PID, A.MON$USER "
            "from MON$TRANSACTIONS T join MON$ATTACHMENTS A on A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
            "where T.MON$TRANSACTION_ID = :T"));
        q.setParam(QStringLiteral("T"), transaction);
        q.open();
        if (q.eof()) return {};
        return LockHolderText(q.field(0).toString(), q.field(1).toString(), q.field(2).toString(),
                              q.field(3).toLongLong(), q.field(4).toString());
    } catch (const DbError& e) {
        // On the shared file a stopped desk keeps the monitoring tables from answering.
        if (dynamic_cast<const DeskNotAnswering*>(&e)) return e.lockHolder();
        return {};  // who holds it cannot be known: the caller says another desk does
    }
}

QString LockHolderText(const QString& host, const QString& address, const QString& process, qint64 pid,
                       const QString& user) {
    QString where = host.trimmed();
    if (where.isEmpty()) where = address.trimmed();
    const QString program = QFileInfo(process.trimmed()).fileName();
    QStringList parts;
    if (!where.isEmpty()) parts << QStringLiteral("gép: %1").arg(where);
    if (!program.isEmpty()) parts << QStringLiteral("program: %1").arg(program);
    if (pid > 0) parts << QStringLiteral("folyamat: %1").arg(pid);
    if (!user.trimmed().isEmpty()) parts << QStringLiteral("felhasználó: %1").arg(user.trimmed());
    return parts.join(QStringLiteral(", "));
}

void* Connection::dbHandlePtr() { return &h_->db; }
void* Connection::trHandlePtr() {
    startTransaction();
    return &h_->tr;
}

}  // namespace db
