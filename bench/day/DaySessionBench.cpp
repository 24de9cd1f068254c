// A receptionist's day in the front desk, measured in the running program: the program is
// started (its own wiring, log-in and main window, offscreen) on a copy of the large database
// at scale 1 and on one at scale 10, each desk in a process of its own as at a club, the scales
// taking turns run by run. The steps, each a receptionist's action from the click to the window
// painted:
//  - the point-of-sale screen opened, a product added by its barcode (the quantity dialog
//    answered), paid ("OK" of the payment to the receipt) and closed;
//  - a day ticket for the member first and for the member last in the alphabet, each closed;
//  - a pass check-in from the scanned code to the entry;
//  - the pass sale opened and closed; the product sale, the till ("Kassza") and the entries
//    list opened;
//  - a member's open credit settled: "Igen" of the settlement to its window painted again;
//  - a pass deleted as sold in error ("-", "Hibás") and put back from the entries window ("<-");
//  - a member's card topped up ("Kártya +": opened, and "OK" to the main window painted);
//  - a pre-order paid at the point of sale (its view takes the order from the list; "OK" of the
//    payment to the list shown again for the next order), its deposit receipt ("Előleg") made
//    before it is paid;
//  - a pre-order withdrawn from the order list ("Törlés", the question answered) to the list
//    painted again;
//  - the main till closed ("Zárás"; then taken back, untimed, for the next round);
//  - "B", the day's cash pass sales summed.
// Printed: per action the median at both scales over every run's rounds (pooled) and their
// ratio, each desk's peak memory, each against its target (100 ms, 50 ms a selling window's
// closing, ratio 1.2, 250 MB), and under "Over target" each one missed;
// each desk's run also prints its resident memory after each tenth of the rounds and what the
// second half added per 100 rounds (a busy desk must level off); and, not judged, each action's
// first run (the window created on its first use).
//
// bench_day_session [--rounds N] [--runs N] [--scale 1|10] [--in-process] [--every N] [--engine]
// [--reads] [--trim] [--pixmap-cache KB]: N rounds a desk run (default 15), N runs of each scale (default
// 8); --scale runs one desk alone, in this process (the memory of a single front desk);
// --in-process runs both desks in this process, the second started inside the first's main
// window, each step on one desk and then the other, the order turning every round, the ratio the
// median of each two rounds'; --every samples the memory every N rounds (default each tenth).
// Each sample splits the resident memory: anonymous and file pages, what the allocator has handed
// out and holds free (mallinfo2) and the QObjects under the windows and the programs;
// --engine adds the engine's own count (MON$MEMORY_USAGE of the program's attachments,
// their open statements and transactions, read on an attachment of the bench's).
// --reads prints per step and scale the tables whose records the desk read most per round (the
// engine's monitoring counts), the explanation of a ratio.
// --trim gives the allocator's free pages back after each round (malloc_trim) and
// --pixmap-cache sets Qt's picture cache limit, to tell those two apart from a leak.
// The databases: CLUB_LARGE_DB and CLUB_LARGE_DB_10, else made once next to the start-up
// benchmark's.
#include "bench/LargeDatabase.h"
#include "bench/support/StartedFrontDesk.h"
#include "core/FrontDeskTabs.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Hitelosszeg.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagsagiraosszeg.h"
#include "frontdesk/passes/Torlesoka.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "shared/DBGrid.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/StablePaletteStyle.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/WhenShown.h"

#include <malloc.h>
#include <sys/resource.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kBarcode = QStringLiteral("5999000000024");
constexpr double kTargetMs = 100;
constexpr double kCloseTargetMs = 50;  // a selling window's closing
constexpr double kTargetRatio = 1.2;
constexpr double kTargetMegabytes = 250;

using benchsupport::msSince;
double peakMegabytes() { return benchsupport::peakRssMegabytes(); }

QAbstractButton* button(QWidget* in, const char* name) {
    return in ? in->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// The window painted and the events it posted handled.
void painted(QWidget* w) {
    if (w) w->grab();
    QCoreApplication::processEvents();
}

// Runs `inside` once `dialog` runs its modal loop, while `open` runs; false when it never did
// (a refusal or a message instead). The poll outlives this call harmlessly.
bool whileModal(QWidget* dialog, const std::function<void()>& open, const std::function<void()>& inside) {
    struct State {
        bool done = false, ran = false;
        QWidget* dialog;
        std::function<void()> inside;
        std::function<void()> poll;
    };
    auto state = std::make_shared<State>();
    state->dialog = dialog;
    state->inside = inside;
    std::weak_ptr<State> weak = state;
    state->poll = [weak] {
        auto s = weak.lock();
        if (!s || s->done) return;
        if (QApplication::activeModalWidget() == s->dialog) {
            s->ran = true;
            s->inside();
        } else {
            QTimer::singleShot(0, s->poll);
        }
    };
    QTimer::singleShot(0, state->poll);
    open();
    state->done = true;
    return state->ran;
}

// One front desk: a copy of the large database of a scale and the program started on it.
class Desk : public benchsupport::StartedFrontDesk {
public:
    explicit Desk(int scale) : StartedFrontDesk(scale) {}

    bool start(const QString& source, std::function<void()> whenShown) {
        return StartedFrontDesk::start(
            source, [this](const QString& path) { return prepareDatabase(path); }, std::move(whenShown));
    }

    // Members with a pass in the main tab: every fifth from 3 on; each enters once.
    QString nextCheckInCode() { return QStringLiteral("%1").arg(3 + 5 * checkIns_++, 10, 10, QLatin1Char('0')); }

    // Members owing on open credit lines: each is settled once, in turn.
    QString nextDebtorCode() { return debtors_.isEmpty() ? QString() : debtors_[settlements_++ % debtors_.size()]; }

    // Passes in use the desk may delete (not a day ticket or a course pass, not run out), each
    // with its member's card code; each is deleted and put back once, in turn.
    struct RemovablePass {
        int key = 0;
        QString memberCode;
    };
    RemovablePass nextRemovablePass() {
        return removable_.empty() ? RemovablePass{} : removable_[removals_++ % removable_.size()];
    }
    // Pre-orders due today at the first shop unit, not paid yet: each is paid once, in turn.
    int nextPreOrder() { return preOrders_.empty() ? 0 : preOrders_[payments_++ % preOrders_.size()]; }
    // Others of them, not made yet: each is withdrawn once, in turn.
    int nextWithdrawnOrder() { return withdrawn_.empty() ? 0 : withdrawn_[withdrawals_++ % withdrawn_.size()]; }
    // Members whose card is topped up, in turn.
    QString nextCardCode() { return cardCodes_.isEmpty() ? QString() : cardCodes_[topUps_++ % cardCodes_.size()]; }

    int dayTicketType = 0;
    int firstMember = 0;
    int lastMember = 0;

private:
    // The first column of every row.
    QVariantList rows(db::Connection& c, const char* sql) {
        QVariantList values;
        db::Query q(c);
        q.setSql(QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next()) values << q.field(0);
        q.close();
        return values;
    }
    int scalar(db::Connection& c, const char* sql) {
        db::Query q(c);
        q.setSql(QString::fromLatin1(sql));
        q.open();
        const int n = q.eof() ? 0 : q.field(0).toInt();
        q.close();
        return n;
    }
    // Every pass type also in the gym's group (each member's pass lets him in at "Főmenü"),
    // no entry ticket or key asked at workstation 1, and one product with a known barcode.
    bool prepareDatabase(const QString& path) {
        db::Connection c;
        c.attach({path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        c.startTransaction();
        c.executeImmediate(
            QStringLiteral("insert into BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, ALKAZON) "
                           "select 1000 + AZON, AZON, 1, 1 from BERLETEK where NAPIJEGY = 'F' "
                           "and not exists (select 1 from BERLETCSOPTAGSAG where AZON = 1000 + BERLETEK.AZON)"));
        // No printer and no mail at the bench's desk, and no till control at its workstation: the
        // till's closing leaves the desk at work.
        c.executeImmediate(
            QStringLiteral("update IBINI set NYOMTATBELEPES = 'F', NYOMTATHITEL = 'F', KULCSKOTELEZO = 'F', "
                           "NYOMTATTAGBEFIZET = 'F', EMAILKULDES = 'F', KASSZAELLENOR = 'F' where AZON = 1"));
        c.executeImmediate(
            QStringLiteral("update KAJA set KESZTERMEK = 'T', ELADASNAL = 'T', KAJACSOPAZON = 1, EAN = '%1' "
                           "where AZON = (select min(AZON) from KAJA where AKTIV = 'T')")
                .arg(kBarcode));
        c.commit();
        dayTicketType =
            scalar(c, "select first 1 AZON from BERLETEK where NAPIJEGY = 'T' and AKTIV = 'T' order by AZON");
        firstMember = scalar(c, "select first 1 AZON from TAGOK where AKTIV = 'T' and AZON > 2 order by NEV");
        lastMember = scalar(c, "select first 1 AZON from TAGOK where AKTIV = 'T' and AZON > 2 order by NEV desc");
        // Members the desk finds by their code: a withdrawn member (every hundredth) is not found,
        // and his round settled nothing.
        for (const QVariant& code :
             rows(c,
                  "select first 300 T.EAN from TAGOK T where T.AZON > 2 and T.AKTIV = 'T' and T.EAN is not null "
                  "and exists (select 1 from HTORZS H where H.TAGOKAZON = T.AZON and H.HITELRENDEZVE = 'F') "
                  "order by T.AZON"))
            debtors_ << code.toString();
        // The newest passes, away from the members checked in (the first ones with a pass).
        for (const QVariant& pass :
             rows(c,
                  "select first 300 BT.AZON || ' ' || T.EAN from BTORZS BT join TAGOK T on T.AZON = BT.TAGOKAZON "
                  "join BERLETEK B on B.AZON = BT.BERLETEKAZON where B.NAPIJEGY = 'F' and B.TANFOLYAM = 'F' "
                  "and BT.TANFOLYAMAZON is null and BT.LEJARDATUM >= current_date and BT.ALKALOM > 0 "
                  "and T.AZON > 1000 and T.AKTIV = 'T' order by BT.AZON desc")) {
            const QStringList keyAndCode = pass.toString().split(QLatin1Char(' '));
            removable_.push_back({keyAndCode.value(0).toInt(), keyAndCode.value(1)});
        }
        for (const QVariant& code : rows(c,
                                         "select first 300 EAN from TAGOK where AZON > 2 and AKTIV = 'T' and EAN is "
                                         "not null and mod(AZON - 4, 5) = 0 order by AZON"))
            cardCodes_ << code.toString();
        // As the point of sale's list shows them: the first shop unit's orders due today, by name;
        // every other one not made yet is withdrawn, the rest paid.
        for (const QVariant& order :
             rows(c,
                  "select first 300 R.AZON || ' ' || coalesce(R.STATUS, 0) from RENDJEGY R where R.EGYSEGAZON = "
                  "(select min(AZON) from EGYSEG where UZLETI = 'T') and R.HATDATUM >= current_date and R.HATDATUM < "
                  "current_date + 1 and R.FIZDATUM is null and R.AKTIV = 'T' and R.HIBAS = 'F' and R.UZLET = 'F' and "
                  "R.SABLON = 'F' and exists (select 1 from KMTORZS K where K.RENDJEGYAZON = R.AZON) "
                  "order by R.NEV, R.AZON")) {
            const QStringList keyAndState = order.toString().split(QLatin1Char(' '));
            const bool made = keyAndState.value(1).toInt() != 0;
            (!made && withdrawn_.size() < preOrders_.size() ? withdrawn_ : preOrders_)
                .push_back(keyAndState[0].toInt());
        }
        c.commit();
        c.detach();
        return dayTicketType > 0 && firstMember > 0 && lastMember > 0 && !removable_.empty() && !cardCodes_.isEmpty() &&
               !preOrders_.empty() && !withdrawn_.empty();
    }

    int checkIns_ = 0;
    QStringList debtors_;
    int settlements_ = 0;
    std::vector<RemovablePass> removable_;
    int removals_ = 0;
    QStringList cardCodes_;
    int topUps_ = 0;
    std::vector<int> preOrders_;
    int payments_ = 0;
    std::vector<int> withdrawn_;
    int withdrawals_ = 0;
};

// The milliseconds of each action at each scale; -1 where the action did not happen.
class Times {
public:
    void add(const QString& action, int scale, double ms) {
        if (!order_.contains(action)) order_ << action;
        if (ms < 0) {
            ++failures_[action];
            return;
        }
        runs_[action][scale].push_back(ms);
    }
    const QStringList& actions() const { return order_; }
    double median(const QString& action, int scale) const {
        auto a = runs_.find(action);
        if (a == runs_.end()) return -1;
        auto s = a->second.find(scale);
        if (s == a->second.end() || s->second.empty()) return -1;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    // The median over each two rounds of the ratio high/low: a pair of rounds ran back to back
    // with the desks in both orders, so a change of the machine's load and the cost of going
    // first fall on both scales alike. -1 when runs are missing.
    double pairRatio(const QString& action, int low, int high) const {
        auto a = runs_.find(action);
        if (a == runs_.end()) return -1;
        auto l = a->second.find(low), h = a->second.find(high);
        if (l == a->second.end() || h == a->second.end() || l->second.size() != h->second.size()) return -1;
        const std::vector<double>&lows = l->second, &highs = h->second;
        std::vector<double> ratios;
        for (size_t i = 0; i + 1 < lows.size(); i += 2)
            if (lows[i] + lows[i + 1] > 0) ratios.push_back((highs[i] + highs[i + 1]) / (lows[i] + lows[i + 1]));
        if (ratios.empty()) return -1;
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 2];
    }
    std::vector<double> samples(const QString& action, int scale) const {
        auto a = runs_.find(action);
        if (a == runs_.end()) return {};
        auto s = a->second.find(scale);
        return s == a->second.end() ? std::vector<double>{} : s->second;
    }
    // The first run: the window created on its first use.
    double first(const QString& action, int scale) const {
        auto a = runs_.find(action);
        if (a == runs_.end()) return -1;
        auto s = a->second.find(scale);
        return s == a->second.end() || s->second.empty() ? -1 : s->second.front();
    }
    int failures(const QString& action) const {
        auto f = failures_.find(action);
        return f == failures_.end() ? 0 : f->second;
    }

    // One desk's figures for the parent process: a line per run of an action, in order.
    bool write(const QString& path, int scale) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
        QTextStream out(&f);
        for (const QString& action : order_) {
            const auto a = runs_.find(action);
            if (a != runs_.end())
                if (const auto r = a->second.find(scale); r != a->second.end())
                    for (double ms : r->second) out << action << '\t' << ms << '\n';
            for (int i = 0; i < failures(action); ++i) out << action << "\t-1\n";
        }
        return true;
    }
    bool read(const QString& path, int scale) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char('\t'));
            if (fields.size() == 2) add(fields[0], scale, fields[1].toDouble());
        }
        return !order_.isEmpty();
    }

private:
    QStringList order_;
    std::map<QString, std::map<int, std::vector<double>>> runs_;
    std::map<QString, int> failures_;
};

// What the process's memory is made of at a point of the day, to tell a leak of the
// program's objects from the allocator's or the engine's own keeping.
struct MemorySample {
    int round = 0;
    double rss = 0, anon = 0, file = 0;     // resident MB: all, anonymous, file-backed
    double mallocUsed = 0, mallocFree = 0;  // MB the allocator has handed out / holds free
    int objects = 0;                        // QObjects under the windows and the programs
    long rows = 0;                          // rows the desks' datasets hold
    std::map<QString, long> rowsByDataset;  // per dataset name, over both desks
    double engineUsed = -1;                 // MB the engine's pools report (MON$MEMORY_USAGE)
    int statements = -1, transactions = -1;
};

double statusMegabytes(const QByteArray& status, const char* key) {
    const int at = status.indexOf(key);
    if (at < 0) return -1;
    return status.mid(at + static_cast<int>(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
}

int objectsUnder(const QObject* o) {
    int n = 1;
    for (const QObject* child : o->children()) n += objectsUnder(child);
    return n;
}

// The engine's memory and open statements of every attachment of the desks' databases, read
// through an attachment of the bench's own (made on first use).
class EngineProbe {
public:
    void read(const std::vector<std::unique_ptr<Desk>>& desks, MemorySample& s) {
        s.engineUsed = 0;
        s.statements = s.transactions = 0;
        for (size_t i = 0; i < desks.size(); ++i) {
            if (connections_.size() <= i) {
                connections_.push_back(std::make_unique<db::Connection>());
                connections_.back()->attach({desks[i]->path(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
            }
            db::Connection& c = *connections_[i];
            c.commit();  // a new snapshot of the monitoring tables
            db::Query q(c);
            // Per attachment: an embedded engine shared by processes keeps no database-wide count.
            q.setSql(
                QStringLiteral("select (select sum(m.MON$MEMORY_USED) from MON$ATTACHMENTS a join MON$MEMORY_USAGE m "
                               "on m.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID <> current_connection), "
                               "(select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> current_connection), "
                               "(select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID <> current_connection) "
                               "from RDB$DATABASE"));
            q.open();
            s.engineUsed += q.field(0).toDouble() / (1024.0 * 1024.0);
            s.statements += q.field(1).toInt();
            s.transactions += q.field(2).toInt();
            q.close();
            c.commit();
        }
    }

private:
    std::vector<std::unique_ptr<db::Connection>> connections_;
};

// The records the engine read per table for a desk's attachments, to say which table an action
// reads more of at the larger scale (--reads). Each look is a snapshot on an attachment of its own.
class ReadsProbe {
public:
    using Reads = std::map<QString, qint64>;
    Reads look(Desk& d) {
        auto& c = connections_[&d];
        if (!c) {
            c = std::make_unique<db::Connection>();
            c->attach({d.path(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        }
        c->commit();  // a new snapshot of the monitoring tables
        db::Query q(*c);
        q.setSql(QStringLiteral(
            "select trim(T.MON$TABLE_NAME), sum(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS) "
            "from MON$ATTACHMENTS A join MON$TABLE_STATS T on T.MON$STAT_ID = A.MON$STAT_ID "
            "join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
            "where A.MON$SYSTEM_FLAG = 0 and A.MON$ATTACHMENT_ID <> current_connection "
            "and T.MON$TABLE_NAME not starting with 'RDB$' and T.MON$TABLE_NAME not starting with 'MON$' group by 1"));
        Reads reads;
        for (q.open(); !q.eof(); q.next()) reads[q.field(0).toString()] = q.field(1).toLongLong();
        q.close();
        c->commit();
        return reads;
    }
    // What a step read at a scale, added up over its rounds.
    void add(int step, int scale, const Reads& before, const Reads& after) {
        Reads& sum = steps_[{step, scale}];
        for (const auto& [table, n] : after) {
            const auto was = before.find(table);
            sum[table] += n - (was == before.end() ? 0 : was->second);
        }
        ++rounds_[{step, scale}];
    }
    // Per step and scale the tables read most, per round.
    void print() const {
        std::printf("\nrecords read per round (--reads), the tables read most:\n");
        for (const auto& [key, reads] : steps_) {
            std::vector<std::pair<qint64, QString>> top;
            for (const auto& [table, n] : reads)
                if (n > 0) top.emplace_back(n, table);
            std::sort(top.rbegin(), top.rend());
            const qint64 rounds = std::max(1, rounds_.at(key));
            std::printf("  step %2d scale %2d:", key.first + 1, key.second);
            for (size_t i = 0; i < top.size() && i < 6; ++i)
                std::printf(" %s %lld", qPrintable(top[i].second), static_cast<long long>(top[i].first / rounds));
            std::printf("\n");
        }
    }

private:
    std::map<Desk*, std::unique_ptr<db::Connection>> connections_;
    std::map<std::pair<int, int>, Reads> steps_;
    std::map<std::pair<int, int>, int> rounds_;
};

MemorySample sampleMemory(int round, const std::vector<std::unique_ptr<Desk>>& desks, EngineProbe* engine) {
    MemorySample s;
    s.round = round;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        s.rss = statusMegabytes(text, "VmRSS:");
        s.anon = statusMegabytes(text, "RssAnon:");
        s.file = statusMegabytes(text, "RssFile:") + statusMegabytes(text, "RssShmem:");
    }
    const struct mallinfo2 m = mallinfo2();
    s.mallocUsed = static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
    s.mallocFree = static_cast<double>(m.fordblks) / (1024.0 * 1024.0);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (!w->parent()) s.objects += objectsUnder(w);
    for (const auto& d : desks) {
        s.objects += objectsUnder(&d->program());
        db::DataModule& dm = d->program().dm();
        for (const QString& name : dm.datasetNames()) {
            const int held = dm.dataset(name).recordCount();
            s.rows += held;
            s.rowsByDataset[name] += held;
        }
    }
    if (engine) engine->read(desks, s);
    return s;
}

// --- The day's steps ----------------------------------------------------------------------

// The point-of-sale screen: opened, a product added by its barcode, paid, closed.
void pointOfSale(Desk& d, Times& times) {
    auto* screen = d.window<kelvora::TKajaeladas2>("Kajaeladas2");
    auto* quantity = d.window<QDialog>("Kajamennyiseg");
    auto* payment = d.window<QDialog>("Kajaeladas2fizetes");
    double openMs = -1, addMs = -1, payMs = -1, closeMs = -1;
    QElapsedTimer t;
    t.start();
    const bool opened = whileModal(
        screen, [&] { screen->showPointOfSale(); },
        [&] {
            painted(screen);
            openMs = msSince(t);
            screen->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(kBarcode);
            t.restart();
            const bool added = whileModal(
                quantity, [&] { screen->LookupBarcode(); }, [&] { button(quantity, "BitBtn1")->click(); });
            painted(screen);
            if (added) addMs = msSince(t);
            bool paid = false;
            whileModal(
                payment, [&] { screen->onPayClicked(); },
                [&] {
                    painted(payment);
                    ui::Messages::queueAnswer(ui::Answer::Yes);
                    t.restart();
                    button(payment, "BitBtn1")->click();
                    paid = !payment->isVisible();
                });
            painted(screen);
            if (paid) payMs = msSince(t);
            t.restart();
            screen->onExitClicked();
        });
    if (opened) closeMs = msSince(t);
    if (screen->isVisible()) static_cast<QDialog*>(screen)->reject();
    times.add(QStringLiteral("point of sale: open"), d.scale(), openMs);
    times.add(QStringLiteral("point of sale: add by barcode"), d.scale(), addMs);
    times.add(QStringLiteral("point of sale: pay to receipt"), d.scale(), payMs);
    times.add(QStringLiteral("point of sale: close"), d.scale(), closeMs);
}

// A window's closing, as the window tour and the point of sale's closing time it: from Escape to
// the events it posted handled (the selling windows read the main window's lists of today's sales
// again as they close). Painting the whole main window besides took some 30 ms more.
double closing(QDialog* window) {
    QElapsedTimer t;
    t.start();
    window->reject();
    QCoreApplication::processEvents();
    return msSince(t);
}

// A day ticket for a member: the window opened and standing on him, then closed.
void dayTicket(Desk& d, Times& times, const QString& action, int member) {
    auto* window = d.window<kelvora::TNapijegyesbelepes>("Napijegyesbelepes");
    double ms = -1, closeMs = -1;
    QElapsedTimer t;
    t.start();
    whileModal(
        window, [&] { window->ShowModal(d.dayTicketType, QString()); },
        [&] {
            window->SelectMember(member);
            painted(window);
            ms = msSince(t);
            closeMs = closing(window);
        });
    times.add(action, d.scale(), ms);
    times.add(QStringLiteral("day ticket: close"), d.scale(), closeMs);
}

// A pass check-in: the scanned code to the entry written and the dialog closed.
double checkIn(Desk& d) {
    auto* dialog = d.window<kelvora::TBerletesbelepes>("Berletesbelepes");
    const QString code = d.nextCheckInCode();
    QElapsedTimer t;
    t.start();
    dialog->LoadValidPasses(kelvora::TabFomenu, code, QDate::currentDate());
    whileModal(
        dialog, [&] { dialog->ShowModal(); },
        [&] {
            painted(dialog);
            button(dialog, "BitBtn1")->click();
        });
    const double ms = msSince(t);
    int coupon = 0;
    if (dialog->isVisible()) dialog->reject();
    return dialog->EntryDone(coupon) ? ms : -1;
}

// A window opened as the program opens it (`open` runs its modal loop), timed to its paint.
double opening(QDialog* window, const std::function<void()>& open) {
    double ms = -1;
    QElapsedTimer t;
    t.start();
    whileModal(window, open, [&] {
        painted(window);
        ms = msSince(t);
        window->reject();
    });
    return ms;
}

void passSale(Desk& d, Times& times) {
    auto* sale = d.window<QDialog>("Berleteladas");
    double openMs = -1, closeMs = -1;
    QElapsedTimer t;
    t.start();
    whileModal(
        sale, [&] { d.form()->sellPass(); },
        [&] {
            painted(sale);
            openMs = msSince(t);
            closeMs = closing(sale);
        });
    times.add(QStringLiteral("pass sale: open"), d.scale(), openMs);
    times.add(QStringLiteral("pass sale: close"), d.scale(), closeMs);
}
void productSale(Desk& d, Times& times) {
    auto* sale = d.window<QDialog>("Kajaeladas");
    times.add(QStringLiteral("product sale: open"), d.scale(), opening(sale, [sale] { sale->exec(); }));
}
void till(Desk& d, Times& times) {
    times.add(QStringLiteral("till: open"), d.scale(), opening(d.window<QDialog>("Kassza"), [&] {
                  button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn5")->click();
              }));
}
void entries(Desk& d, Times& times) {
    times.add(QStringLiteral("entries list: open"), d.scale(), opening(d.window<QDialog>("Belepesek"), [&] {
                  button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn24")->click();
              }));
}

// A member's credit settled as the desk settles it: the settlement window opened, the member
// found by his code, all his open lines moved to settling, and "Igen" of "Rendez" timed to the
// window painted again (the settlement written and the lists read again); then closed.
void creditSettlement(Desk& d, Times& times) {
    auto* window = d.window<kelvora::THitelosszeg>("Hitelosszeg");
    const QString code = d.nextDebtorCode();
    double ms = -1;
    whileModal(
        window, [&] { window->showOpenCredit(); },
        [&] {
            window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(code);
            window->ProcessCodeField();
            window->onMoveAllClicked();
            painted(window);
            if (window->member() == 0) {
                window->reject();
                return;
            }
            ui::Messages::queueAnswer(ui::Answer::Yes);
            QElapsedTimer t;
            t.start();
            window->onSettleClicked();
            painted(window);
            ms = msSince(t);
            window->reject();
        });
    if (window->isVisible()) window->reject();
    times.add(QStringLiteral("credit settlement: Igen"), d.scale(), ms);
}

// A pass sold in error: the desk stands on it in the main tab's pass list, "-" opens the reason,
// and "Hibás" (the question answered) is timed to the main window painted again, the lists read
// again. Then the entries window puts it back: the member found by his card code, his passes
// deleted in error listed, and "<-" (the question answered) timed to the list painted again.
void passDeletedAndRestored(Desk& d, Times& times) {
    const Desk::RemovablePass pass = d.nextRemovablePass();
    double deleteMs = -1, restoreMs = -1;
    db::Dataset& list = d.program().dm().dataset(QStringLiteral("BTorzsQuery1"));
    if (pass.key > 0 && list.isOpen() && list.locate(QStringLiteral("AZON"), pass.key)) {
        auto* reason = d.window<kelvora::TTorlesoka>("Torlesoka");
        QElapsedTimer t;
        whileModal(
            reason, [&] { button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn17")->click(); },
            [&] {
                painted(reason);
                ui::Messages::queueAnswer(ui::Answer::Yes);
                t.start();
                button(reason, "BitBtn1")->click();
            });
        painted(d.form());
        if (reason->deletedPass() == pass.key) deleteMs = msSince(t);
        if (reason->isVisible()) reason->reject();
    }
    auto* entries = d.window<kelvora::TBelepesek>("Belepesek");
    if (deleteMs >= 0)
        whileModal(
            entries, [&] { button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn24")->click(); },
            [&] {
                painted(entries);
                entries->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(pass.memberCode);
                entries->ProcessCodeField();
                entries->findChild<QAbstractButton*>(QStringLiteral("RadioButton9"))->click();
                db::Dataset* removed = entries->removedGrid()->dataset();
                if (removed && removed->locate(QStringLiteral("AZON"), pass.key)) {
                    ui::Messages::queueAnswer(ui::Answer::Yes);
                    QElapsedTimer t;
                    t.start();
                    button(entries, "BitBtn1")->click();
                    painted(entries);
                    if (!removed->locate(QStringLiteral("AZON"), pass.key)) restoreMs = msSince(t);
                }
                entries->reject();
            });
    if (entries->isVisible()) entries->reject();
    times.add(QStringLiteral("pass deleted in error: Hibás"), d.scale(), deleteMs);
    times.add(QStringLiteral("pass put back: <-"), d.scale(), restoreMs);
}

// "Kártya +": money put on a member's card, cash; opened, the member found by his card code, an
// amount typed, and "OK" timed to the main window painted again.
void cardTopUp(Desk& d, Times& times) {
    auto* dialog = d.window<kelvora::TTagsagiraosszeg>("Tagsagiraosszeg");
    const QString code = d.nextCardCode();
    double openMs = -1, okMs = -1;
    QElapsedTimer t;
    t.start();
    const int before = dialog->lastEntry();
    whileModal(
        dialog, [&] { button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn159")->click(); },
        [&] {
            painted(dialog);
            openMs = msSince(t);
            dialog->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(code);
            dialog->ProcessCodeField();
            dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1000"));
            t.restart();
            button(dialog, "BitBtn1")->click();
        });
    painted(d.form());
    if (dialog->lastEntry() != before) okMs = msSince(t);
    if (dialog->isVisible()) dialog->reject();
    times.add(QStringLiteral("card top-up: open"), d.scale(), openMs);
    times.add(QStringLiteral("card top-up: OK"), d.scale(), okMs);
}

// The till's closing: "Zárás" of the main till (the question answered) timed to the window
// painted with the closing stored; then "Újra" takes the closing back, untimed, so the next
// round closes it again. A till not opened today is opened first ("Nyitás"), untimed.
void tillClosing(Desk& d, Times& times) {
    auto* till = d.window<kelvora::TKassza>("Kassza");
    double ms = -1;
    whileModal(
        till, [&] { button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn5")->click(); },
        [&] {
            painted(till);
            till->findChild<QAbstractButton*>(QStringLiteral("RadioButton3"))->click();
            if (QAbstractButton* open = button(till, "BitBtn5"); open && open->isEnabled()) {
                ui::Messages::queueAnswer(ui::Answer::Yes);
                open->click();
            }
            QAbstractButton* close = button(till, "BitBtn6");
            if (close && close->isEnabled()) {
                ui::Messages::queueAnswer(ui::Answer::Yes);
                QElapsedTimer t;
                t.start();
                close->click();
                painted(till);
                if (!close->isEnabled()) ms = msSince(t);
            }
            till->findChild<QAbstractButton*>(QStringLiteral("RadioButton2"))->click();
            ui::Messages::queueAnswer(ui::Answer::Yes);
            button(till, "BitBtn8")->click();
            static_cast<QDialog*>(till)->reject();
        });
    if (till->isVisible()) static_cast<QDialog*>(till)->reject();
    times.add(QStringLiteral("till: closing (Zárás)"), d.scale(), ms);
}

// A pre-order paid as it is handed out: the point of sale opened, its pre-order view taking the
// order from the list, and "OK" of the payment timed to the list shown again for the next order.
void preOrderPayment(Desk& d, Times& times) {
    auto* screen = d.window<kelvora::TKajaeladas2>("Kajaeladas2");
    auto* orderList = d.window<kelvora::TKajarendeles>("Kajarendeles");
    auto* payment = d.window<QDialog>("Kajaeladas2fizetes");
    const int order = d.nextPreOrder();
    double payMs = -1;
    whileModal(
        screen, [&] { screen->showPointOfSale(); },
        [&] {
            painted(screen);
            bool chosen = false;
            whileModal(
                orderList, [&] { screen->SelectView(kelvora::TKajaeladas2::PreOrder); },
                [&] {
                    chosen = d.program().dm().dataset(QStringLiteral("Rendjegy")).locate(QStringLiteral("AZON"), order);
                    // Its closing takes the order it stands on.
                    static_cast<QDialog*>(orderList)->reject();
                });
            painted(screen);
            if (chosen) {
                // Its deposit receipt, made as it is printed (the printer left out: no desk's here).
                screen->setReceiptOutputs([](const report::PreparedReport&, const QString&) {},
                                          [](const report::PreparedReport&, const QString&) {});
                QElapsedTimer receipt;
                receipt.start();
                screen->PrintDepositReceipt();
                painted(screen);
                times.add(QStringLiteral("pre-order: deposit receipt (Előleg)"), d.scale(), msSince(receipt));
                // Paid, the screen takes the next order: the list opens again, and is timed
                // painted, then closed.
                bool paid = false;
                QElapsedTimer t;
                whileModal(
                    orderList,
                    [&] {
                        whileModal(
                            payment, [&] { screen->onPayClicked(); },
                            [&] {
                                painted(payment);
                                ui::Messages::queueAnswer(ui::Answer::Yes);
                                t.start();
                                button(payment, "BitBtn1")->click();
                                paid = !payment->isVisible();
                            });
                    },
                    [&] {
                        painted(orderList);
                        if (paid) payMs = msSince(t);
                        static_cast<QDialog*>(orderList)->reject();
                    });
                painted(screen);
            }
            screen->SelectView(kelvora::TKajaeladas2::Counter);
            screen->onExitClicked();
        });
    if (screen->isVisible()) static_cast<QDialog*>(screen)->reject();
    times.add(QStringLiteral("pre-order: pay to next order"), d.scale(), payMs);
}

// A pre-order withdrawn: the point of sale's order list opened, the order found, "Törlés" (the
// question answered) timed to the list painted again without it.
void orderWithdrawn(Desk& d, Times& times) {
    auto* screen = d.window<kelvora::TKajaeladas2>("Kajaeladas2");
    auto* orderList = d.window<kelvora::TKajarendeles>("Kajarendeles");
    const int order = d.nextWithdrawnOrder();
    double ms = -1;
    whileModal(
        screen, [&] { screen->showPointOfSale(); },
        [&] {
            painted(screen);
            whileModal(
                orderList, [&] { screen->SelectView(kelvora::TKajaeladas2::PreOrder); },
                [&] {
                    db::Dataset& orders = d.program().dm().dataset(QStringLiteral("Rendjegy"));
                    if (orders.locate(QStringLiteral("AZON"), order)) {
                        painted(orderList);
                        ui::Messages::queueAnswer(ui::Answer::Yes);
                        QElapsedTimer t;
                        t.start();
                        button(orderList, "BitBtn4")->click();
                        painted(orderList);
                        const double took = msSince(t);
                        if (!orders.locate(QStringLiteral("AZON"), order)) ms = took;
                    }
                    static_cast<QDialog*>(orderList)->reject();
                });
            painted(screen);
            screen->SelectView(kelvora::TKajaeladas2::Counter);
            screen->onExitClicked();
        });
    if (screen->isVisible()) static_cast<QDialog*>(screen)->reject();
    times.add(QStringLiteral("pre-order: withdrawn (Törlés)"), d.scale(), ms);
}

// "B" of the main tab: the day's cash pass sales summed, timed to the main window painted.
void cashPassTotal(Desk& d, Times& times) {
    QElapsedTimer t;
    t.start();
    button(frontdesktest::TabPage(d.form(), kelvora::TabFomenu), "BitBtn26")->click();
    painted(d.form());
    times.add(QStringLiteral("today's cash pass total: B"), d.scale(), msSince(t));
}

using Step = std::function<void(Desk&, Times&)>;

std::vector<Step> day() {
    return {
        pointOfSale,
        [](Desk& d, Times& times) { dayTicket(d, times, QStringLiteral("day ticket: first name"), d.firstMember); },
        [](Desk& d, Times& times) { dayTicket(d, times, QStringLiteral("day ticket: last name"), d.lastMember); },
        [](Desk& d, Times& times) { times.add(QStringLiteral("check-in"), d.scale(), checkIn(d)); },
        passSale,
        productSale,
        till,
        entries,
        creditSettlement,
        passDeletedAndRestored,
        cardTopUp,
        preOrderPayment,
        orderWithdrawn,
        tillClosing,
        cashPassTotal,
    };
}

const char* mark(bool ok) { return ok ? "\u2714" : "\u2718"; }

double targetOf(const QString& action) {
    return action.endsWith(QLatin1String(": close")) ? kCloseTargetMs : kTargetMs;
}

// What an action missed, for the closing list: "pass put back: <-: 130.2 / 141.0 ms, ratio 1.08".
QString overText(const QString& action, double low, double high, double ratio, bool fast, bool flat, int failures) {
    QStringList why;
    if (!fast)
        why << QStringLiteral("%1 / %2 ms (target %3)").arg(low, 0, 'f', 1).arg(high, 0, 'f', 1).arg(targetOf(action));
    if (!flat) why << QStringLiteral("ratio %1 (target %2)").arg(ratio, 0, 'f', 2).arg(kTargetRatio);
    if (failures > 0) why << QStringLiteral("%1 runs did not happen").arg(failures);
    return action + QStringLiteral(": ") + why.join(QStringLiteral(", "));
}

void printOver(const QStringList& over) {
    if (over.isEmpty()) {
        std::printf("Over target: none\n");
        return;
    }
    std::printf("Over target:\n");
    for (const QString& line : over) std::printf("  %s\n", qPrintable(line));
}

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The day on every desk, then the table of results; the process's exit code.
struct DayOptions {
    int rounds = 15;
    int every = 0;              // memory sampled every this many rounds (0: each tenth)
    bool engine = false;        // the engine's memory read too (an attachment of the bench's own)
    bool reads = false;         // the records each step read, per table
    bool trim = false;          // the allocator's free pages given back after each round
    bool clearPixmaps = false;  // Qt's picture cache emptied after each round
    QString results;            // a desk run for the parent: its figures written here
};

int runDay(std::vector<std::unique_ptr<Desk>>& desks, const QList<int>& scales, const DayOptions& options) {
    const int rounds = options.rounds;
    const double loadBefore = loadAverage();
    Times times;
    const std::vector<Step> steps = day();
    // Memory after each tenth of the rounds: a busy desk must level off, so what the second
    // half adds is what is kept per action.
    EngineProbe engine;
    EngineProbe* probe = options.engine ? &engine : nullptr;
    std::vector<MemorySample> trail{sampleMemory(0, desks, probe)};
    ReadsProbe reads;
    const int every = options.every > 0 ? options.every : std::max(1, rounds / 10);
    // A step that never ends (a window nobody closes) is named, and the desk gives up.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    int stepNumber = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        std::fprintf(stderr, "step %d of the day did not end in 300 s (messages: %s)\n", stepNumber + 1,
                     qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
        std::_Exit(2);
    });
    for (int round = 0; round < rounds; ++round) {
        for (size_t s = 0; s < steps.size(); ++s) {
            stepNumber = static_cast<int>(s);
            for (size_t i = 0; i < desks.size(); ++i) {
                Desk& d = *desks[round % 2 == 0 ? i : desks.size() - 1 - i];
                ui::Messages::clearShown();
                watchdog.start(300'000);
                const ReadsProbe::Reads before = options.reads ? reads.look(d) : ReadsProbe::Reads{};
                steps[s](d, times);
                if (options.reads) reads.add(stepNumber, d.scale(), before, reads.look(d));
            }
        }
        watchdog.stop();
        if (options.clearPixmaps) QPixmapCache::clear();
        if (options.trim) malloc_trim(0);
        if ((round + 1) % every == 0 || round + 1 == rounds) {
            trail.push_back(sampleMemory(round + 1, desks, probe));
            const MemorySample& m = trail.back();
            std::fprintf(stderr, "round %d: rss %.1f malloc used %.1f free %.1f objects %d rows %ld engine %.1f\n",
                         m.round, m.rss, m.mallocUsed, m.mallocFree, m.objects, m.rows, m.engineUsed);
        }
    }
    const double peak = peakMegabytes();
    const double loadAfter = loadAverage();

    const int low = scales.first(), high = scales.last();
    std::printf("\n%d rounds, load average %.2f before, %.2f after\n", rounds, loadBefore, loadAfter);
    const bool paired = desks.size() > 1;
    std::printf("%-32s %10s %10s %7s\n", "action (median ms)", qPrintable(QStringLiteral("scale %1").arg(low)),
                paired ? qPrintable(QStringLiteral("scale %1").arg(high)) : "", paired ? "ratio" : "");
    bool allMet = true;
    QStringList over;
    for (const QString& action : times.actions()) {
        const double a = times.median(action, low), b = times.median(action, high);
        const double ratio = times.pairRatio(action, low, high);
        const bool fast = a >= 0 && b >= 0 && a <= targetOf(action) && b <= targetOf(action);
        const bool flat = !paired || (ratio >= 0 && ratio <= kTargetRatio);
        allMet = allMet && fast && flat && times.failures(action) == 0;
        if (!fast || !flat || times.failures(action) > 0)
            over << overText(action, a, b, ratio, fast, flat, times.failures(action));
        if (paired)
            std::printf("%-32s %10.1f %10.1f %7.2f  %s %s", qPrintable(action), a, b, ratio, mark(fast), mark(flat));
        else
            std::printf("%-32s %10.1f %18s  %s", qPrintable(action), a, "", mark(fast));
        std::printf("  first %.0f", times.first(action, low));
        if (paired) std::printf(" / %.0f", times.first(action, high));
        if (times.failures(action) > 0) std::printf("  (%d runs did not happen)", times.failures(action));
        std::printf("\n");
    }
    const bool small = peak <= kTargetMegabytes * static_cast<double>(desks.size());
    std::printf("peak memory after the session: %.0f MB for %zu desk(s) (target %.0f MB each)  %s\n", peak,
                desks.size(), kTargetMegabytes, mark(small));
    if (!small) over << QStringLiteral("memory: %1 MB").arg(peak, 0, 'f', 0);
    // A desk run for the parent leaves the verdict to it.
    if (options.results.isEmpty()) printOver(over);
    std::printf("\n%7s %8s %8s %8s %12s %12s %8s", "round", "rss MB", "anon", "files", "malloc used", "malloc free",
                "objects");
    if (probe) std::printf(" %10s %10s %6s", "engine MB", "statements", "trans.");
    std::printf("\n");
    for (const MemorySample& m : trail) {
        std::printf("%7d %8.1f %8.1f %8.1f %12.1f %12.1f %8d", m.round, m.rss, m.anon, m.file, m.mallocUsed,
                    m.mallocFree, m.objects);
        if (probe) std::printf(" %10.1f %10d %6d", m.engineUsed, m.statements, m.transactions);
        std::printf("\n");
    }
    const auto half =
        std::find_if(trail.begin(), trail.end(), [&](const MemorySample& m) { return m.round * 2 >= rounds; });
    if (half != trail.end() && half->round < rounds) {
        const double span = rounds - half->round;
        const auto perHundred = [&](double MemorySample::*field) {
            return (trail.back().*field - (*half).*field) * 100.0 / span;
        };
        std::printf("second half, per 100 rounds: resident %+.2f MB, malloc used %+.2f MB, malloc free %+.2f MB",
                    perHundred(&MemorySample::rss), perHundred(&MemorySample::mallocUsed),
                    perHundred(&MemorySample::mallocFree));
        if (probe) std::printf(", engine %+.2f MB", perHundred(&MemorySample::engineUsed));
        std::printf("\n");
    }
    if (trail.size() > 1) {
        // The lists whose rows grew over the session: what a busy desk keeps reading in.
        std::vector<std::pair<long, QString>> grown;
        for (const auto& [name, held] : trail.back().rowsByDataset) {
            const auto first = trail.front().rowsByDataset.find(name);
            const long before = first == trail.front().rowsByDataset.end() ? 0 : first->second;
            if (held > before) grown.emplace_back(held - before, name);
        }
        std::sort(grown.rbegin(), grown.rend());
        std::printf("rows held: %ld after round %d, %ld at the end;", trail.front().rows, trail.front().round,
                    trail.back().rows);
        for (size_t i = 0; i < grown.size() && i < 8; ++i)
            std::printf(" %s %+ld", qPrintable(grown[i].second), grown[i].first);
        std::printf("\n");
    }
    if (options.reads) reads.print();
    const QStringList shown = ui::Messages::shownTexts();
    if (!shown.isEmpty()) std::printf("messages of the last step: %s\n", qPrintable(shown.join(QLatin1Char('|'))));
    if (!options.results.isEmpty()) {
        if (!times.write(options.results, low)) return 1;
        QFile peakFile(options.results + QStringLiteral(".peak"));
        if (!peakFile.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
        peakFile.write(QByteArray::number(peak));
    }
    return allMet && small ? 0 : 2;
}

// The day on each desk in a process of its own, as at a club: `runs` times each scale, the
// scales taking turns (each goes first in half the runs). Started inside another desk's main
// window a desk runs nested in that window's modal loop, and there its entries list opened a
// third slower, whichever the scale. Each action's time is the median of every round of every
// run of its scale (pooled); its ratio, the one judged, the median over the runs of each run's
// own ratio (its median at the higher scale over its median at the lower, the two desks of a run
// started back to back). A change of the machine's load within the benchmark moves the pooled
// medians of the scale that ran through it (every pooled ratio fell to 0.7 as a build started
// while the scale 1 desks ran, and one run of a build failed every action at 1.2-1.4 while
// the next passed), but only the runs it falls into of the paired ratios, whose median leaves
// them out. The pooled ratio is printed beside it, not judged.
int runDesksApart(const QString& self, const QList<int>& scales, const DayOptions& options, int runs,
                  const QStringList& passOn) {
    const int low = scales.first(), high = scales.last();
    QTemporaryDir folder;
    std::map<int, std::vector<Times>> byScale;
    std::map<int, double> peaks;
    const double loadBefore = loadAverage();
    for (int run = 0; run < runs; ++run) {
        const QList<int> order = run % 2 == 0 ? scales : QList<int>{high, low};
        for (int scale : order) {
            const QString file = folder.filePath(QStringLiteral("run%1-scale%2.txt").arg(run).arg(scale));
            QProcess desk;
            desk.setProcessChannelMode(QProcess::ForwardedChannels);
            desk.start(self, QStringList{QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--rounds"),
                                         QString::number(options.rounds), QStringLiteral("--results"), file} +
                                 passOn);
            desk.waitForFinished(-1);
            Times times;
            QFile peakFile(file + QStringLiteral(".peak"));
            if (desk.exitStatus() != QProcess::NormalExit || !times.read(file, scale) ||
                !peakFile.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "the desk at scale %d did not run its day\n", scale);
                return 1;
            }
            peaks[scale] = std::max(peaks[scale], peakFile.readAll().toDouble());
            byScale[scale].push_back(std::move(times));
        }
    }
    std::printf("\n%d runs of %d rounds, each desk in a process of its own, load average %.2f before, %.2f after\n",
                runs, options.rounds, loadBefore, loadAverage());
    std::printf(
        "each figure: the median of every round of every run (pooled); ratio: the median over the runs of each "
        "run's own ratio, its median at scale %d over its median at scale %d, the two desks back to back (the "
        "runs' ratios lowest to highest, and the pooled medians' ratio, beside it, not judged)\n",
        high, low);
    std::printf("%-32s %10s %10s %7s\n", "action (median ms)", qPrintable(QStringLiteral("scale %1").arg(low)),
                qPrintable(QStringLiteral("scale %1").arg(high)), "ratio");
    bool allMet = true;
    QStringList over;
    for (const QString& action : byScale[low].front().actions()) {
        const auto pooled = [&](int scale) {
            std::vector<double> v;
            for (const Times& run : byScale[scale])
                for (double ms : run.samples(action, scale)) v.push_back(ms);
            std::sort(v.begin(), v.end());
            return v.empty() ? -1.0 : v[v.size() / 2];
        };
        std::vector<double> runRatios;
        int failures = 0;
        for (int run = 0; run < runs; ++run) {
            const double a = byScale[low][run].median(action, low), b = byScale[high][run].median(action, high);
            if (a > 0 && b >= 0) runRatios.push_back(b / a);
            failures += byScale[low][run].failures(action) + byScale[high][run].failures(action);
        }
        std::sort(runRatios.begin(), runRatios.end());
        const double a = pooled(low), b = pooled(high);
        const double pooledRatio = a > 0 && b >= 0 ? b / a : -1;
        const size_t n = runRatios.size();
        const double ratio = n == 0 ? -1 : (runRatios[(n - 1) / 2] + runRatios[n / 2]) / 2;
        const bool fast = a >= 0 && b >= 0 && a <= targetOf(action) && b <= targetOf(action);
        const bool flat = ratio >= 0 && ratio <= kTargetRatio;
        allMet = allMet && fast && flat && failures == 0;
        if (!fast || !flat || failures > 0) over << overText(action, a, b, ratio, fast, flat, failures);
        std::printf("%-32s %10.1f %10.1f %7.2f  %s %s  first %.0f / %.0f  (runs %.2f-%.2f, pooled %.2f)",
                    qPrintable(action), a, b, ratio, mark(fast), mark(flat), byScale[low].front().first(action, low),
                    byScale[high].front().first(action, high), runRatios.empty() ? -1.0 : runRatios.front(),
                    runRatios.empty() ? -1.0 : runRatios.back(), pooledRatio);
        if (targetOf(action) != kTargetMs) std::printf("  target %.0f ms", targetOf(action));
        if (failures > 0) std::printf("  (%d runs did not happen)", failures);
        std::printf("\n");
    }
    bool small = true;
    for (int scale : scales) {
        small = small && peaks[scale] <= kTargetMegabytes;
        std::printf("peak memory of the desk at scale %d: %.0f MB (target %.0f MB)  %s\n", scale, peaks[scale],
                    kTargetMegabytes, mark(peaks[scale] <= kTargetMegabytes));
        if (peaks[scale] > kTargetMegabytes)
            over << QStringLiteral("memory at scale %1: %2 MB").arg(scale).arg(peaks[scale], 0, 'f', 0);
    }
    printOver(over);
    return allMet && small ? 0 : 2;
}

}  // namespace

// Which widgets take a new palette during the day (--palette-changes): each new palette makes
// the style paint and cache the widget's picture again under a new key.
class PaletteChanges : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            ++counts_[QStringLiteral("%1 %2 %3")
                          .arg(w->window()->objectName(), QString::fromLatin1(w->metaObject()->className()),
                               w->objectName())];
        }
        return false;
    }
    void print() const {
        std::vector<std::pair<int, QString>> top;
        for (const auto& [name, n] : counts_) top.emplace_back(n, name);
        std::sort(top.rbegin(), top.rend());
        std::printf("palette changes:");
        for (size_t i = 0; i < top.size() && i < 25; ++i)
            std::printf("\n  %6d %s", top[i].first, qPrintable(top[i].second));
        std::printf("\n");
    }

private:
    std::map<QString, int> counts_;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    DayOptions options;
    PaletteChanges paletteChanges;
    bool plainStyle = false;  // Fusion as it is, without the program's stable palettes
    QList<int> scales{1, 10};
    int runs = 8;  // processes per scale when the desks run apart: each scale goes first four times
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--engine")) options.engine = true;
        if (args[i] == QLatin1String("--reads")) options.reads = true;
        if (args[i] == QLatin1String("--trim")) options.trim = true;
        if (args[i] == QLatin1String("--clear-pixmaps")) options.clearPixmaps = true;
        if (args[i] == QLatin1String("--palette-changes")) app.installEventFilter(&paletteChanges);
        if (args[i] == QLatin1String("--plain-style")) plainStyle = true;
        if (i + 1 == args.size()) continue;
        if (args[i] == QLatin1String("--rounds")) options.rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--every")) options.every = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--pixmap-cache")) QPixmapCache::setCacheLimit(args[i + 1].toInt());
        if (args[i] == QLatin1String("--scale")) scales = {args[i + 1].toInt()};
        if (args[i] == QLatin1String("--results")) options.results = args[i + 1];
        if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
    }
    if (scales.size() > 1 && !args.contains(QLatin1String("--in-process"))) {
        QStringList passOn;
        for (const char* flag : {"--engine", "--reads", "--trim", "--clear-pixmaps", "--plain-style"})
            if (args.contains(QLatin1String(flag))) passOn << QLatin1String(flag);
        for (const char* option : {"--every", "--pixmap-cache"})
            if (const qsizetype at = args.indexOf(QLatin1String(option)); at >= 0 && at + 1 < args.size())
                passOn << args[at] << args[at + 1];
        return runDesksApart(QCoreApplication::applicationFilePath(), scales, options, runs, passOn);
    }
    // The programs install their style first thing (PrepareProgram); the bench does the same.
    if (!plainStyle) ui::InstallStablePaletteStyle();
    const QString root = QStringLiteral(CLUB_SOURCE_ROOT);
    const QString defaultPath = QStringLiteral(CLUB_LARGE_DB_DEFAULT);
    std::vector<std::unique_ptr<Desk>> desks;
    // Each desk is started inside the one before's main window; the day runs inside the last.
    // The programs' modal loops are never unwound: the process ends from the innermost.
    std::function<void(int)> startFrom = [&](int next) {
        if (next == scales.size()) {
            const int code = runDay(desks, scales, options);
            if (args.contains(QLatin1String("--palette-changes"))) paletteChanges.print();
            std::fflush(stdout);
            for (auto& d : desks) d->removeCopy();
            std::_Exit(code);
        }
        const int scale = scales[next];
        QString scaledDefault = defaultPath;
        if (scale != 1) scaledDefault.replace(QStringLiteral("large.fdb"), QStringLiteral("large%1.fdb").arg(scale));
        const QString source = bench::largeDatabase(root, scaledDefault, scale);
        desks.push_back(std::make_unique<Desk>(scale));
        Desk* desk = desks.back().get();
        const bool started = !source.isEmpty() && desk->start(source, [&, desk, next] {
            std::printf("scale %d started, peak %.0f MB\n", desk->scale(), peakMegabytes());
            startFrom(next + 1);
        });
        if (!started) {
            std::fprintf(stderr, "no front desk at scale %d\n", scale);
            for (auto& d : desks) d->removeCopy();
            std::_Exit(1);
        }
    };
    startFrom(0);
    app.exec();
    std::fprintf(stderr, "the front desk ended before the day ran: %s\n",
                 qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
    for (auto& d : desks) d->removeCopy();
    return 1;
}
