// The main window's open-credit list ("Hitel", as the catalogue gives it) against the open credit
// lines themselves: after sales on credit, settlements, deletions, a member renamed and a line
// moved, and with two desks writing at once, it lists exactly the members who owe, by name,
// each with the sum of their open lines. It reads the members it shows, not every open line.
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>
#include "club_source_root.h"

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace open_credit_list {

const db::CatalogueEntry& listEntry() {
    static const db::CatalogueEntry entry = [] {
        const db::Catalogue catalogue = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
        const db::CatalogueEntry* found = catalogue.find(QStringLiteral("Kelvora"), QStringLiteral("Hitel"));
        return found ? *found : db::CatalogueEntry();
    }();
    return entry;
}

QString listStatement() { return listEntry().statement; }

// The list as the front desk holds it: a dataset over the statement, seeking by name.
std::unique_ptr<db::Dataset> listDataset(db::Connection& c) {
    db::DatasetOptions options;
    options.writesTable = QStringLiteral("HTORZS");
    options.seek = db::SeekColumns::parse(listEntry().option(QStringLiteral("seek")));
    return std::make_unique<db::Dataset>(c, QStringLiteral("Hitel"), listStatement(), options);
}

// "key|name|sum" of the rows the dataset has read, in its order.
QStringList rowsRead(const db::Dataset& list) {
    QStringList out;
    for (int r = 0; r < list.recordCount(); ++r)
        out << QStringLiteral("%1|%2|%3")
                   .arg(list.value(r, 0).toString(), list.value(r, 1).toString(),
                        QString::number(list.value(r, 3).value<db::Decimal>().toDouble(), 'f', 2));
    return out;
}

// The members of the changes noted after `after`.
QVariantList changedMembers(db::Connection& c, qint64 after) {
    db::Query q(c);
    q.setSql(QStringLiteral("select distinct TAGOKAZON from HTORZS_VALTOZAS where SORSZAM > :A"));
    q.setParam(QStringLiteral("A"), after);
    QVariantList out;
    for (q.open(); !q.eof(); q.next()) out << q.field(0);
    q.close();
    return out;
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

// Every change of a credit line notes its member (both, for a line moved), so a list re-reads
// exactly those rows: after each kind of change, the rows re-read in place equal the list read
// whole, the current row stays on its member, and the list is not opened again.
TEST_F(OpenCreditListTest, ReadingAgainTheMembersNotedKeepsTheListAsReadWhole) {
    sale(harness(), bela, 500);
    sale(harness(), zita, 250);
    auto list = listDataset(db());
    list->open();
    list->fetchAll();
    ASSERT_TRUE(list->locate(QStringLiteral("AZON"), zita));
    QSignalSpy opened(list.get(), &db::Dataset::opened);
    const struct {
        const char* change;
        std::function<void()> apply;
        QSet<int> noted;
    } steps[] = {
        {"a first sale on credit puts the member in", [&] { sale(harness(), anna, 450); }, {anna}},
        {"another sale changes the sum", [&] { sale(harness(), anna, 300); }, {anna}},
        {"the member settles and goes",
         [&] {
             markAll(bela);
             call("PROC_HTORZS_RENDEZES", {{"ALKAZON", 1}, {"TAGOKAZON", bela}, {"EGYSEGAZON", 1}, {"FIZMODAZON", 1}});
         },
         {bela}},
        {"a renamed member moves in the list",
         [&] {
             exec("update TAGOK set NEV = 'Ádám Anna' where AZON = :T", {{"T", anna}});
         },
         {anna}},
        {"a line moved to another member",
         [&] {
             exec("update HTORZS set TAGOKAZON = :B where TAGOKAZON = :Z", {{"B", bela}, {"Z", zita}});
         },
         {bela, zita}},
        {"a line deleted",
         [&] {
             exec("delete from HTORZS where TAGOKAZON = :B", {{"B", bela}});
         },
         {bela}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        const qint64 before = value("select gen_id(GEN_HTORZS_VALTOZAS, 0) from RDB$DATABASE").toLongLong();
        const int stoodOn = list->field(QStringLiteral("AZON")).toInt();
        step.apply();
        const QVariantList members = changedMembers(db(), before);
        QSet<int> noted;
        for (const QVariant& m : members) noted << m.toInt();
        EXPECT_EQ(noted, step.noted);
        ASSERT_TRUE(list->rereadKeys(members));
        EXPECT_EQ(rowsRead(*list), read(db(), kDirect));
        const Listing whole = read(db(), kDirect);
        const bool stillOwes = std::any_of(whole.begin(), whole.end(), [&](const QString& row) {
            return row.section(QLatin1Char('|'), 0, 0).toInt() == stoodOn;
        });
        if (stillOwes) {
            EXPECT_EQ(list->field(QStringLiteral("AZON")).toInt(), stoodOn);
        }
    }
    EXPECT_EQ(opened.count(), 0);
}

// A list opened at a name holds a window of the rows: a member changed inside it is read in
// place, one that falls before or after the rows read is left to a whole read (refused, so
// the caller reads the list again) and never shows twice.
TEST_F(OpenCreditListTest, AMemberBeyondTheRowsReadIsLeftToAWholeRead) {
    QList<int> tags;
    for (int i = 0; i < 30; ++i) {
        const int who =
            insert("TAGOK", {{"NEV", QStringLiteral("Tag %1").arg(i * 2, 4, 10, QLatin1Char('0'))}, {"AKTIV", "T"}});
        sale(harness(), who, 100);
        tags << who;
    }
    auto list = listDataset(db());
    list->openAt(QStringLiteral("Tag 0020"));
    list->fetchMore(4);  // "Tag 0020" … "Tag 0028" read; the rest after them and all above not yet
    ASSERT_EQ(list->value(0, 1).toString(), QStringLiteral("Tag 0020"));
    const int inside = insert("TAGOK", {{"NEV", "Tag 0023"}, {"AKTIV", "T"}});
    const int above = insert("TAGOK", {{"NEV", "Tag 0019"}, {"AKTIV", "T"}});
    const int below = insert("TAGOK", {{"NEV", "Tag 0041"}, {"AKTIV", "T"}});
    sale(harness(), inside, 70);
    sale(harness(), tags[11], 5);  // "Tag 0022"
    ASSERT_TRUE(list->rereadKeys({inside, tags[11]}));
    QStringList names;
    for (const QString& row : rowsRead(*list)) names << row.section(QLatin1Char('|'), 1);
    EXPECT_EQ(names.mid(0, 4),
              QStringList({"Tag 0020|100.00", "Tag 0022|105.00", "Tag 0023|70.00", "Tag 0024|100.00"}));
    for (int who : {above, below}) {
        sale(harness(), who, 10);
        EXPECT_FALSE(list->rereadKeys({who})) << who;
    }
}

// After a sale on credit only the paying member's row is read, however many owe.
TEST_F(OpenCreditListTest, ASaleReadsThePayingMembersRowNotThePage) {
    int payer = 0;
    for (int i = 0; i < 300; ++i) {
        const int who =
            insert("TAGOK", {{"NEV", QStringLiteral("Tag %1").arg(i, 4, 10, QLatin1Char('0'))}, {"AKTIV", "T"}});
        insert("HTORZS", {{"TAGOKAZON", who},
                          {"MENNYISEG", 1},
                          {"OSSZEG", 100},
                          {"HITELRENDEZVE", "F"},
                          {"HITELRENDEZESALATT", "F"}});
        if (i == 30) payer = who;
    }
    db().commit();
    auto list = listDataset(db());
    list->open();
    list->fetchMore(64);
    sale(harness(), payer, 50);
    ASSERT_TRUE(list->rereadKeys({payer}));  // the first one also prepares its statement
    sale(harness(), payer, 25);
    db().commit();
    const qint64 self = value("select current_connection from RDB$DATABASE").toLongLong();
    db().commit();
    auto monitor = connectAgain();
    const qint64 before = recordsRead(*monitor, self);
    ASSERT_TRUE(list->rereadKeys({payer}));
    const qint64 used = recordsRead(*monitor, self) - before;
    EXPECT_EQ(rowsRead(*list).value(30).section(QLatin1Char('|'), 1), QStringLiteral("Tag 0030|175.00"));
    EXPECT_LT(used, 20) << "records read for one member's row: " << used;
}

}  // namespace open_credit_list
