// A member's name copied into today's entry, a pass and an open credit line, and a product's
// into its product line, are never left stale: one desk renames the member or product while
// another lets the member in, sells him a pass, puts a line on his credit or sells the product,
// and once both have committed, in whichever order the four steps came, the copy carries the
// name as it stands. Two desks committing at the same moment over one name follow each other.
#include "database/Query.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QStringList>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

// A statement left in the desk's transaction, not committed.
void pending(db::Connection& desk, const QString& sql, const Row& params) {
    db::Query q(desk);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.execSql();
}

struct CopyCase : NamedCase {
    bool product;       // the product's name, else the member's
    const char* table;  // where the copy is
    const char* copy;   // its column
};

// The steps of desk A (rename: 'r', commit: 'a') and desk B (copy: 'c', commit: 'b').
const char* const kInterleavings[] = {"racb", "rcab", "rcba", "crab", "crba", "cbra"};

class NameCopiesTwoDesksTest : public ProcedureTest, public ::testing::WithParamInterface<CopyCase> {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        member_ = insert("TAGOK", {{"NEV", "Régi Tamás"}});
        product_ = insert("KAJA", {{"MEGNEV", "Régi víz"}});
    }
    int master() const { return GetParam().product ? product_ : member_; }
    QString renameSql() const {
        return GetParam().product ? QStringLiteral("update KAJA set MEGNEV = :N where AZON = :A")
                                  : QStringLiteral("update TAGOK set NEV = :N where AZON = :A");
    }
    Row copyRow() const {
        const QString table = QString::fromLatin1(GetParam().table);
        if (table == QLatin1String("BSTAT"))
            return {{"TAGOKAZON", member_}, {"DATUM", todayAt(9)}, {"KIJELENTKEZVE", "F"}};
        if (table == QLatin1String("BTORZS"))
            return {{"AZON", ++passKey_}, {"TAGOKAZON", member_}, {"FIZMODAZON", 1},
                    {"BERLETAR", 1000},   {"MENNYISEG", 1},       {"DATUM", todayAt(9)},
                    {"ALKALOM", 10},      {"ERVDATUM", today()},  {"LEJARDATUM", today().addDays(30)}};
        if (table == QLatin1String("HTORZS"))
            return {{"TAGOKAZON", member_},
                    {"MENNYISEG", 1},
                    {"OSSZEG", 100},
                    {"HITELRENDEZVE", "F"},
                    {"HITELRENDEZESALATT", "F"}};
        return {{"KAJAAZON", product_}, {"MENNYISEG", -1},     {"KAJAAR", 200},   {"FIZMODAZON", 1},
                {"VASMODAZON", 1},      {"DATUM", todayAt(9)}, {"EGYSEGAZON", 1}, {"RAKTARAZON", 1}};
    }
    QString copyOf(int row) const {
        return committedValue(QStringLiteral("select %1 from %2 where AZON = %3")
                                  .arg(QLatin1String(GetParam().copy), QLatin1String(GetParam().table))
                                  .arg(row))
            .toString();
    }

    int member_ = 0;
    int product_ = 0;
    mutable int passKey_ = 9000;  // passes come with their keys
};

TEST_P(NameCopiesTwoDesksTest, CarriesTheNameAsItStandsOnceBothCommitInAnyOrder) {
    int round = 0;
    for (const char* steps : kInterleavings) {
        SCOPED_TRACE(steps);
        const QString name = QStringLiteral("Új név %1").arg(++round);
        const std::unique_ptr<db::Connection> deskB = connectAgain();
        ProcedureHarness b(*deskB);
        int row = 0;
        for (const char* step = steps; *step; ++step) switch (*step) {
            case 'r': pending(db(), renameSql(), {{"N", name}, {"A", master()}}); break;
            case 'a': db().commitRetaining(); break;
            case 'c': row = b.insertPending(QString::fromLatin1(GetParam().table), copyRow()); break;
            default: deskB->commitRetaining(); break;
            }
        EXPECT_EQ(copyOf(row).toStdString(), name.toStdString());
    }
}

// Both desks reach their commit while a third holds the name's turn: as it lets go, one commits
// first and the other, having waited, takes its turn past that commit.
TEST_P(NameCopiesTwoDesksTest, TwoCommitsAtOnceOverOneNameFollowEachOther) {
    // A first rename leaves the name's row for the desks to take.
    exec(renameSql(), {{"N", "Első név"}, {"A", master()}});
    const QString key = QStringLiteral("%1%2").arg(GetParam().product ? 'K' : 'T').arg(master());
    ASSERT_EQ(value("select count(*) from NEVZAR where KULCS = :K", {{"K", key}}).toInt(), 1);
    pending(db(), QStringLiteral("update NEVZAR set TRANZAKCIO = 0 where KULCS = :K"), {{"K", key}});

    std::unique_ptr<db::Connection> copyingDesk = connectAgain();
    const int row = ProcedureHarness(*copyingDesk).insertPending(QString::fromLatin1(GetParam().table), copyRow());
    const auto commit = [](db::Connection& desk) { desk.commitRetaining(); };
    testsupport::DeskThread copying(std::move(copyingDesk), commit);
    ASSERT_TRUE(copying.waitsInItsCommit());
    std::unique_ptr<db::Connection> renamingDesk = connectAgain();
    pending(*renamingDesk, renameSql(), {{"N", "Végső név"}, {"A", master()}});
    testsupport::DeskThread renaming(std::move(renamingDesk), commit);
    ASSERT_TRUE(renaming.waitsInItsCommit());
    db().commitRetaining();
    for (testsupport::DeskThread* desk : {&copying, &renaming}) {
        const auto failed = desk->finish();
        EXPECT_FALSE(failed) << failed->message().toStdString();
    }
    EXPECT_EQ(copyOf(row).toStdString(), "Végső név");
    EXPECT_EQ(value("select count(*) from NEVMASOLAT").toInt(), 0) << "the notes go with their commits";
}

INSTANTIATE_TEST_SUITE_P(Copies, NameCopiesTwoDesksTest,
                         ::testing::Values(CopyCase{{"Entry"}, false, "BSTAT", "TAGOKNEV"},
                                           CopyCase{{"Pass"}, false, "BTORZS", "TAGOKNEV"},
                                           CopyCase{{"OpenCreditLine"}, false, "HTORZS", "NYITOTTNEV"},
                                           CopyCase{{"ProductLine"}, true, "KTORZS", "KAJANEV"}),
                         CaseName());

}  // namespace
