// The figures the database keeps as rows of +1 / -1 and sums up now and then are read whole:
// while another desk changes a sale back and forth and sums the rows after every change, every
// figure the windows' own classes read (the till report, the closing's discrepancy, the main
// tab's "B", "N" and "E", the count of those inside and the order count) is one the rows held
// at some moment, never the old rows and their sum both, nor neither.
#include "core/TillReport.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "frontdesk/mainwindow/MainTabData.h"
#include "frontdesk/members/EntryListData.h"
#include "frontdesk/preorders/OrderListData.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/DeskThread.h"

#include <gtest/gtest.h>
#include <QSet>
#include <atomic>
#include <functional>
#include <map>

using namespace kelvora;
using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

constexpr int kCash = 1;
constexpr int kCard = 3;
constexpr int kReads = 10000;

QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); }

class KeptFiguresReadWholeTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        frontdesktest::addWorkstation(harness(), 1, {{"VALUTAAZON", 1}});
        // Every section's cash in and out, of every operator, with the total line.
        exec(
            "update IBINI set KASSZABEVETEL='T', KASSZAKIADAS='T', KASSZABERLET='T', KASSZANAPIJEGY='T', "
            "KASSZAKAJA='T', KASSZAOKTATOK='T', KASSZATANFOLYAM='T', KASSZAEGYEB='T', KASSZADOLGOZO='T', "
            "KASSZAKASSZA='T', KASSZAVALTOKASSZA='T', KASSZAMIND='T', KASSZAOSSZESEN='T', KASSZAFIZMOD=1 "
            "where AZON = 1");
        eva_ = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        const int member = insert("TAGOK", {{"NEV", "Tag Tamás"}});
        const int pass = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}});
        const int ticket = insert("BERLETEK", {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}});
        int passKey = 9000;  // passes come with their keys
        const auto sold = [&](int type, int buyer, int price, int hour) {
            return insert("BTORZS", {{"AZON", ++passKey},
                                     {"BERLETEKAZON", type},
                                     {"TAGOKAZON", buyer},
                                     {"FIZMODAZON", kCash},
                                     {"BERLETAR", price},
                                     {"MENNYISEG", 1},
                                     {"VASMODAZON", 1},
                                     {"ALKAZON", eva_},
                                     {"ALKALOM", 10},
                                     {"ERVDATUM", today},
                                     {"LEJARDATUM", today.addDays(30)},
                                     {"DATUM", at(hour, 0)}});
        };
        sold(pass, member, 9000, 8);
        pass_ = sold(pass, member, 10000, 9);
        ticket_ = sold(ticket, 1, 2500, 10);
        const int water = insert("KAJA", {{"MEGNEV", "Ásványvíz"}});
        line_ = insert("KTORZS", {{"KAJAAZON", water},
                                  {"MENNYISEG", -3},
                                  {"KAJAAR", 200},
                                  {"FIZMODAZON", kCash},
                                  {"VASMODAZON", 1},
                                  {"ALKAZON", eva_},
                                  {"DATUM", at(11, 0)},
                                  {"EGYSEGAZON", 1},
                                  {"RAKTARAZON", 1}});
        insert("BSTAT", {{"TAGOKAZON", member}, {"DATUM", at(9, 0)}, {"KIJELENTKEZVE", "F"}});
        entry_ = insert("BSTAT", {{"TAGOKAZON", member}, {"DATUM", at(9, 0)}, {"KIJELENTKEZVE", "F"}});
        const Row order{{"AKTIV", "T"},    {"HIBAS", "F"}, {"SABLON", "F"},     {"RENDELES", "T"},
                        {"EGYSEGAZON", 1}, {"UZLET", "F"}, {"DATUM", at(9, 0)}, {"HATDATUM", at(12, 0)}};
        Row waiting = order;
        waiting.insert("STATUS", 1);
        insert("RENDJEGY", waiting);
        order_ = insert("RENDJEGY", waiting);
    }

    // Desk A's figures, each read as its window reads it.
    std::map<QString, std::function<QString()>> figures(db::DataModule& dm, EntryListData& entries, db::Dataset& report,
                                                        db::Dataset& difference) {
        const TillPeriod period{today, today, 1, eva_};
        auto main = std::make_shared<MainTabData>(dm);
        auto orders = std::make_shared<OrderListData>(dm);
        std::map<QString, std::function<QString()>> read;
        read[QStringLiteral("till report")] = [&report, period] {
            const TillReportTotals t = RunTillReport(report, period);
            return t.amount ? PlainAmount(*t.amount) : QStringLiteral("none");
        };
        read[QStringLiteral("closing's discrepancy")] = [&difference, period] {
            const TillReportTotals t = RunDiscrepancyReport(difference, period, false);
            return PlainAmount(ComputeDiscrepancy(db::Decimal::fromInt(0), db::Decimal::fromInt(50000), t).discrepancy);
        };
        for (const char kind : {'B', 'N', 'E'})
            read[QStringLiteral("\"%1\"").arg(QLatin1Char(kind))] = [this, main, kind] {
                const CashTotal total = main->cashTotal(kind, today);
                return text(total.amount) + QLatin1Char('|') + text(total.count);
            };
        read[QStringLiteral("inside")] = [&entries] {
            return QString::number(entries.entriesOfDay(EntryFilter::Inside, false));
        };
        read[QStringLiteral("orders")] = [this, orders] {
            OrderListFilter filter;
            filter.unit = 1;
            filter.status = OrderStatusFilter::NotHandedOut;
            return QString::number(orders->countOrders(filter, at(12, 0)));
        };
        return read;
    }

    // Desk B's change: the pass, the day ticket and the product line paid by card or in cash,
    // the entry left or inside, the order handed out or not; then every kept figure summed up,
    // each in a transaction of its own, as the triggers' summing does.
    struct Change {
        explicit Change(db::Connection& desk)
            : desk(desk), harness(desk), sales(desk), line(desk), entry(desk), order(desk) {
            sales.setSql(QStringLiteral("update BTORZS set FIZMODAZON = :M where AZON = :P or AZON = :T"));
            line.setSql(QStringLiteral("update KTORZS set FIZMODAZON = :M where AZON = :K"));
            entry.setSql(QStringLiteral("update BSTAT set REGIDOKI = :R where AZON = :E"));
            order.setSql(QStringLiteral("update RENDJEGY set STATUS = :S where AZON = :O"));
        }
        void run(const KeptFiguresReadWholeTest& t, bool card, const QDate& day) {
            const int mode = card ? kCard : kCash;
            sales.setParam(QStringLiteral("M"), mode);
            sales.setParam(QStringLiteral("P"), t.pass_);
            sales.setParam(QStringLiteral("T"), t.ticket_);
            sales.execSql();
            line.setParam(QStringLiteral("M"), mode);
            line.setParam(QStringLiteral("K"), t.line_);
            line.execSql();
            entry.setParam(QStringLiteral("R"), card ? QVariant(QTime(11, 0)) : QVariant());
            entry.setParam(QStringLiteral("E"), t.entry_);
            entry.execSql();
            order.setParam(QStringLiteral("S"), card ? 2 : 1);
            order.setParam(QStringLiteral("O"), t.order_);
            order.execSql();
            desk.commitRetaining();
            harness.call(QStringLiteral("PROC_KASSZA_NAPI_TOMORIT"), {{"NAP", day}});
            harness.call(QStringLiteral("PROC_ELADAS_NAPI_TOMORIT"), {{"NAP", day}});
            harness.call(QStringLiteral("PROC_BSTAT_DARAB_TOMORIT"));
            harness.call(QStringLiteral("PROC_RENDJEGY_DARAB_TOMORIT"));
        }
        db::Connection& desk;
        ProcedureHarness harness;
        db::Query sales, line, entry, order;
    };

    int eva_ = 0, pass_ = 0, ticket_ = 0, line_ = 0, entry_ = 0, order_ = 0;
};

TEST_F(KeptFiguresReadWholeTest, EveryFigureReadIsOneTheRowsHeldWhileAnotherDeskSums) {
    db::DataModule dm(db(), QStringLiteral("Kelvora"), db::Catalogue::load());
    EntryListData entries(db());
    db::Dataset report(db(), QStringLiteral("KasszaQuery1"), kTillReportSql);
    db::Dataset difference(db(), QStringLiteral("KasszaQuery1"), kDiscrepancyReportSql);
    const auto read = figures(dm, entries, report, difference);

    // What each figure reads in either state of the sale, as desk B leaves it.
    std::map<QString, QSet<QString>> held;
    {
        const std::unique_ptr<db::Connection> desk = connectAgain();
        Change change(*desk);
        for (const bool card : {false, true}) {
            if (card) change.run(*this, true, today);
            for (const auto& [name, figure] : read) held[name] << figure();
        }
        change.run(*this, false, today);
    }
    for (const auto& [name, values] : held) ASSERT_EQ(values.size(), 2) << name.toStdString() << " moves with the sale";

    // Desk A's setup is committed whole: a transaction of its left open would keep every record
    // version desk B leaves from being cleared away, and each read would walk more of them.
    db().commit();
    const auto monitored = [probe = std::shared_ptr<db::Connection>(connectAgain())](const char* column) {
        db::Query q(*probe);
        q.setSql(QStringLiteral("select %1 from MON$DATABASE").arg(QLatin1String(column)));
        q.open();
        const qint64 value = q.field(0).toLongLong();
        q.close();
        probe->commit();  // the monitoring tables are read once per transaction
        return value;
    };
    qint64 halfway = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    testsupport::DeskThread deskB(connectAgain(), [this, &stop, &changes](db::Connection& desk) {
        Change change(desk);
        for (bool card = true; !stop; card = !card) {
            change.run(*this, card, today);
            ++changes;
        }
        change.run(*this, false, today);
    });
    std::map<QString, QSet<QString>> seen;
    std::map<QString, QStringList> strays;
    try {
        for (int i = 0; i < kReads; ++i) {
            if (i == kReads / 2) halfway = monitored("MON$NEXT_TRANSACTION");
            for (const auto& [name, figure] : read) {
                const QString value = figure();
                seen[name] << value;
                if (!held[name].contains(value) && strays[name].size() < 5) strays[name] << value;
            }
        }
    } catch (...) {
        stop = true;
        deskB.finish();
        throw;
    }
    // No transaction desk A's reads began holds back what desk B leaves behind for the garbage
    // collector, nor does desk B's own way of ending its actions (a retained chain keeps the
    // oldest snapshot where it began, and every read walks more record versions).
    EXPECT_GT(monitored("MON$OLDEST_ACTIVE"), halfway) << "a transaction of the reads stays open";
    EXPECT_GT(monitored("MON$OLDEST_SNAPSHOT"), halfway) << "a desk's transactions hold back the garbage collector";
    stop = true;
    const auto failed = deskB.finish();
    ASSERT_FALSE(failed) << failed->message().toStdString();
    EXPECT_GT(changes.load(), 100) << "desk B changed the sale while the figures were read";
    for (const auto& [name, values] : held) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(strays[name].isEmpty())
            << "read, never held: " << strays[name].join(QStringLiteral(", ")).toStdString()
            << "; held: " << QStringList(values.begin(), values.end()).join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(seen[name].intersect(values).size(), 2) << "both states were read";
    }
}

}  // namespace
