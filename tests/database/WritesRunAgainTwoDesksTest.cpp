// A write outside a procedure call that meets a row another desk's sale holds waits for the sale
// and, once that desk commits, lands over its change instead of being refused: an editor's post of
// a member's name. A unit of work run again starts from its savepoint: what its first run did
// before it met the row is not there twice.
#include "database/ActionGuard.h"
#include "database/Dataset.h"
#include "database/RunAgain.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <functional>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

class WritesRunAgainTwoDesksTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        member_ = insert("TAGOK", {{"NEV", "Régi Tamás"}, {"OSSZEG", 500}, {"HITELKERET", 100000}});
    }
    int member_ = 0;
};

// Desk A's sale holds the member's row, not committed; desk B renames the member in his editor.
TEST_F(WritesRunAgainTwoDesksTest, ARenameWaitsForASaleHoldingTheMemberAndLandsAfterIt) {
    const struct {
        const char* sale;
        const char* procedure;
        Row inputs;
        const char* column;  // what the sale changed on the member's row
        int after;
    } cases[] = {
        {"on credit", "PROC_HITEL_FELVETEL", {{"OSSZEG", 100}}, "HITELOSSZEG", 100},
        {"from the card", "PROC_TAGSAGI_OSSZEG", {{"OSSZEG", -100}}, "OSSZEG", 400},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        const QString name = QStringLiteral("Új Tamás %1").arg(++round);
        std::unique_ptr<db::Connection> till = connectAgain();
        Row inputs = c.inputs;
        inputs.insert(QStringLiteral("TAGOKAZON"), member_);
        ProcedureHarness(*till).callPending(QString::fromLatin1(c.procedure), inputs);
        testsupport::DeskThread editor(connectAgain(), [this, &name](db::Connection& desk) {
            db::Dataset row(desk, QStringLiteral("Tagok"),
                            QStringLiteral("select AZON, NEV from TAGOK where AZON = :K"));
            row.setParam(QStringLiteral("K"), member_);
            row.open();
            db::ActionGuard guard(desk);
            row.edit();
            row.setField(QStringLiteral("NEV"), name);
            row.post();
            guard.commit();
        });
        ASSERT_TRUE(editor.waitsInTheEngine());
        till->commit();
        const auto failed = editor.finish();
        EXPECT_FALSE(failed.has_value()) << failed->message().toStdString();
        EXPECT_EQ(committedValue(QStringLiteral("select NEV from TAGOK where AZON = %1").arg(member_)).toString(),
                  name);
        EXPECT_EQ(committedValue(QStringLiteral("select cast(%1 as integer) from TAGOK where AZON = %2")
                                     .arg(QLatin1String(c.column))
                                     .arg(member_))
                      .toInt(),
                  c.after);
    }
}

// A selectable procedure walked whole writes a line at its first row and takes the member's row at
// its second; it meets desk A's sale there. Run again after A commits, it starts from its savepoint:
// one line, one step on the member's row.
TEST_F(WritesRunAgainTwoDesksTest, AUnitRunAgainLeavesNothingOfItsFirstRun) {
    ddl("create table TESZT_NAPLO (AZON integer)");
    ddl("create procedure PROC_TESZT_KET_LEPES (TAG integer) returns (N integer) as begin "
        "insert into TESZT_NAPLO (AZON) values (:TAG); N = 1; suspend; "
        "update TAGOK set HITELOSSZEG = coalesce(HITELOSSZEG, 0) + 1 where AZON = :TAG; N = 2; suspend; end");
    std::unique_ptr<db::Connection> till = connectAgain();
    ProcedureHarness(*till).callPending(QStringLiteral("PROC_HITEL_FELVETEL"),
                                        {{"TAGOKAZON", member_}, {"OSSZEG", 100}});
    testsupport::DeskThread desk(connectAgain(), [this](db::Connection& conn) {
        db::ActionGuard guard(conn);
        db::Query walk(conn);
        walk.setSql(QStringLiteral("select N from PROC_TESZT_KET_LEPES(:T)"));
        walk.setParam(QStringLiteral("T"), member_);
        db::runAgainWhenADeskCommitted(conn, [&walk] { walk.execSql(); });
        guard.commit();
    });
    ASSERT_TRUE(desk.waitsInTheEngine());
    till->commit();
    const auto failed = desk.finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from TESZT_NAPLO")).toInt(), 1);
    EXPECT_EQ(
        committedValue(QStringLiteral("select cast(HITELOSSZEG as integer) from TAGOK where AZON = %1").arg(member_))
            .toInt(),
        101);
}

}  // namespace
