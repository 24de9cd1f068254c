// The main window's open-credit list ("Hitel", as the catalogue gives it) against the open credit
// lines themselves: after sales on credit, settlements, deletions, a member renamed and a line
// moved, and with two desks writing at once, it lists exactly the members who owe, by name,
// each with the sum of their open lines. It reads the members it shows, not every open line.
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QMap>
#include <functional>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace open_credit_list {

QString listStatement() {
    static const QString sql = [] {
        const db::Catalogue catalogue = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
        const db::CatalogueEntry* entry = catalogue.find(QStringLiteral("Kelvora"), QStringLiteral("Hitel"));
        return entry ? entry->statement : QString();
    }();
    return sql;
}

// "name|sum" per member, in the order given.
using Listing = QStringList;

Listing read(db::Connection& c, const QString& sql, int limit = -1) {
    db::Query q(c);
    q.setSql(sql);
    Listing out;
    for (q.open(); !q.eof() && limit != 0; q.next(), --limit) {
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.field(0).toString(), q.field(1).toString(),
                        QString::number(q.field(3).value<db::Decimal>().toDouble(), 'f', 2));
    }
    q.close();
    return out;
}

// What the list must show: every member with an open line, summed straight from the lines.
const QString kDirect = QStringLiteral(
    "select T.AZON, T.NEV, T.EAN, sum(H.OSSZEG * H.MENNYISEG) from HTORZS H join TAGOK T on T.AZON = H.TAGOKAZON "
    "where H.HITELRENDEZVE = 'F' group by T.NEV, T.AZON, T.EAN order by T.NEV, T.AZON");

class OpenCreditListTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ASSERT_FALSE(listStatement().isEmpty());
        anna = member("Kovács Anna");
        bela = member("Kovács Béla");
        zita = member("Zala Zita");
    }
    int member(const char* name) { return insert("TAGOK", {{"NEV", QString::fromUtf8(name)}, {"AKTIV", "T"}}); }
    // A sale on credit, as the procedures record one.
    void sale(ProcedureHarness& desk, int who, int amount, bool pending = false) {
        const Row in{{"MEGNEV", "Kávé"}, {"TAGOKAZON", who}, {"MENNYISEG", 1},
                     {"OSSZEG", amount}, {"EGYSEGAZON", 1},  {"ALKAZON", 1}};
        pending ? desk.callPending("PROC_HTORZS_BESZURAS", in) : desk.call("PROC_HTORZS_BESZURAS", in);
    }
    // Every open line of the member marked for settling, as the settling window marks them.
    void markAll(int who) {
        for (const Row& line :
             rows("select AZON from HTORZS where TAGOKAZON = :T and HITELRENDEZVE = 'F'", {{"T", who}}))
            call("PROC_HTORZS_JELOLES", {{"AZON", line["AZON"]}, {"RENDEZESALATT", "T"}});
    }
    void expectListAgrees(db::Connection& c) {
        const Listing direct = read(c, kDirect);
        EXPECT_EQ(read(c, listStatement()), direct);
    }
    int anna = 0, bela = 0, zita = 0;
};

TEST_F(OpenCreditListTest, AfterEveryKindOfChangeItListsTheSumsOfTheOpenLines) {
    const struct {
        const char* change;
        std::function<void()> apply;
        QStringList names;  // who owes after it, in the list's order
    } steps[] = {
        {"sales on credit",
         [&] {
             sale(harness(), anna, 450);
             sale(harness(), anna, 300);
             sale(harness(), zita, 250);
         },
         {"Kovács Anna", "Zala Zita"}},
        {"a line marked for settling still owes", [&] { markAll(anna); }, {"Kovács Anna", "Zala Zita"}},
        {"the member settles",
         [&] {
             call("PROC_HTORZS_RENDEZES", {{"ALKAZON", 1}, {"TAGOKAZON", anna}, {"EGYSEGAZON", 1}, {"FIZMODAZON", 1}});
         },
         {"Zala Zita"}},
        {"owing again after settling", [&] { sale(harness(), anna, 120); }, {"Kovács Anna", "Zala Zita"}},
        {"a line deleted",
         [&] {
             exec("delete from HTORZS where TAGOKAZON = :T", {{"T", zita}});
         },
         {"Kovács Anna"}},
        {"a member renamed",
         [&] {
             sale(harness(), bela, 800);
             exec("update TAGOK set NEV = 'Ádám Béla' where AZON = :T", {{"T", bela}});
         },
         {"Kovács Anna", "Ádám Béla"}},
        {"a line moved to another member",
         [&] {
             exec("update HTORZS set TAGOKAZON = :Z where TAGOKAZON = :B and HITELRENDEZVE = 'F'",
                  {{"Z", zita}, {"B", bela}});
         },
         {"Kovács Anna", "Zala Zita"}},
        {"a settled line opened again",
         [&] {
             exec(
                 "update HTORZS set HITELRENDEZVE = 'F' where AZON = (select min(AZON) from HTORZS where TAGOKAZON = "
                 ":A and HITELRENDEZVE = 'T')",
                 {{"A", anna}});
         },
         {"Kovács Anna", "Zala Zita"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        expectListAgrees(db());
        QStringList names;
        for (const QString& row : read(db(), listStatement())) names << row.section(QLatin1Char('|'), 1, 1);
        EXPECT_EQ(names, step.names);
    }
}

// Desk B sells on credit to the member desk A is selling to, both transactions open at once:
// neither waits for or refuses the other, and once both are in, each desk's list holds both.
TEST_F(OpenCreditListTest, TwoDesksSellingOnCreditAtOnceAreBothSummed) {
    sale(harness(), anna, 100);
    auto deskB = connectAgain();
    ProcedureHarness b(*deskB);
    sale(harness(), anna, 450, true);
    sale(b, anna, 300, true);
    sale(b, bela, 200, true);
    // Neither desk sees the other's sale before it is committed; each sees its own.
    EXPECT_EQ(read(db(), listStatement()), read(db(), kDirect));
    EXPECT_EQ(read(db(), listStatement()).value(0), QStringLiteral("%1|Kovács Anna|550.00").arg(anna));
    deskB->commitRetaining();
    db().commitRetaining();
    for (db::Connection* desk : {&db(), deskB.get()}) {
        expectListAgrees(*desk);
        EXPECT_EQ(read(*desk, listStatement()), QStringList({QStringLiteral("%1|Kovács Anna|850.00").arg(anna),
                                                             QStringLiteral("%1|Kovács Béla|200.00").arg(bela)}));
    }
    // A settlement on one desk while the other sells: the sale after it still owes.
    markAll(anna);
    harness().callPending("PROC_HTORZS_RENDEZES",
                          {{"ALKAZON", 1}, {"TAGOKAZON", anna}, {"EGYSEGAZON", 1}, {"FIZMODAZON", 1}});
    sale(b, anna, 70, true);
    db().commitRetaining();
    deskB->commitRetaining();
    for (db::Connection* desk : {&db(), deskB.get()}) {
        expectListAgrees(*desk);
        EXPECT_EQ(read(*desk, listStatement()).value(0), QStringLiteral("%1|Kovács Anna|70.00").arg(anna));
    }
}

// The records the engine read for this connection so far, from a monitoring snapshot of its own.
qint64 recordsRead(db::Connection& monitor, qint64 attachment) {
    monitor.commit();
    db::Query q(monitor);
    q.setSql(QStringLiteral(
        "select R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS from MON$ATTACHMENTS A join MON$RECORD_STATS R on "
        "R.MON$STAT_ID = A.MON$STAT_ID where A.MON$ATTACHMENT_ID = :A"));
    q.setParam(QStringLiteral("A"), attachment);
    q.open();
    const qint64 n = q.field(0).toLongLong();
    q.close();
    monitor.commit();
    return n;
}

// A screenful of the list reads the few members shown, however many owe.
TEST_F(OpenCreditListTest, AScreenfulReadsTheMembersShownNotEveryOpenLine) {
    for (int i = 0; i < 400; ++i) {
        const int who =
            insert("TAGOK", {{"NEV", QStringLiteral("Tag %1").arg(i, 4, 10, QLatin1Char('0'))}, {"AKTIV", "T"}});
        for (int amount : {100, 50})
            insert("HTORZS", {{"TAGOKAZON", who},
                              {"MENNYISEG", 1},
                              {"OSSZEG", amount},
                              {"HITELRENDEZVE", "F"},
                              {"HITELRENDEZESALATT", "F"}});
    }
    db().commit();
    const qint64 self = value("select current_connection from RDB$DATABASE").toLongLong();
    db().commit();
    auto monitor = connectAgain();
    const qint64 before = recordsRead(*monitor, self);
    const Listing screen = read(db(), listStatement(), 5);
    const qint64 used = recordsRead(*monitor, self) - before;
    ASSERT_EQ(screen.size(), 5);
    EXPECT_EQ(screen.value(0).section(QLatin1Char('|'), 1), QStringLiteral("Tag 0000|150.00"));
    // Five members' two lines and names, and the index's look at the sixth: not 800 lines.
    EXPECT_LT(used, 40) << "records read for five rows: " << used;
}

}  // namespace open_credit_list
