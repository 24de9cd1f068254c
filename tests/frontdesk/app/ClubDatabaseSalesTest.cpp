// The generated club database takes a day's work as a club's own does: a pass, a product and a
// day ticket are sold and a member's credit is settled through the classes the windows record
// with, each getting a key past the three years of rows the generator wrote; and no key source
// of the database is behind its table's keys.
#include "core/CouponService.h"
#include "core/DayTicketNumbers.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "frontdesk/members/DayTicketSale.h"
#include "frontdesk/members/MemberCredit.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "frontdesk/products/ProductSaleRecorder.h"
#include "shared/Clock.h"
#include "shared/Messages.h"
#include "tests/frontdesk/app/ClubDatabase.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace kelvora;

namespace {

constexpr int kOperator = 2;  // "Recepció 01"

// The generated database is made once for the suite and never written to here. Each test sells on
// a private copy, so the keys one test uses up do not shift those of another.
class ClubDatabaseSalesTest : public ::testing::Test {
protected:
    // Generation may run for minutes, so it is done per suite. An empty path means it failed,
    // which SetUp turns into a failure of each test instead of a skip.
    static void SetUpTestSuite() { source_ = kelvoratest::clubDatabase(); }

    void SetUp() override {
        ASSERT_FALSE(source_.isEmpty()) << "the club database could not be made";
        path_ = testsupport::tempDir() + QStringLiteral("/club-sales.fdb");
        // QFile::copy does not overwrite, so a copy left behind by an interrupted run has to go
        // first.
        QFile::remove(path_);
        ASSERT_TRUE(QFile::copy(source_, path_));
        // The copy takes over the permissions of its source; the owner needs write access for the
        // sales.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        ui::Messages::setTestMode(true);
        conn.attach(testsupport::paramsFor(path_));
        conn.startTransaction();
    }
    void TearDown() override {
        // TearDown also runs after an ASSERT has ended SetUp early, when nothing may be attached
        // yet. Detaching comes before the file is removed.
        if (conn.isAttached()) conn.detach();
        ui::Messages::setTestMode(false);
        QFile::remove(path_);
    }

    // Gives the first column of the first row, or an invalid QVariant when there is no row;
    // largest() turns that, and a null, into 0.
    QVariant value(const QString& sql) {
        db::Query q(conn);
        q.setSql(sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0);
    }
    qint64 largest(const QString& sql) { return value(sql).toLongLong(); }

    static inline QString source_;
    QString path_;
    db::Connection conn;
};

TEST_F(ClubDatabaseSalesTest, EveryKeySourceIsPastItsTablesKeys) {
    db::Query gens(conn);
    // The first half pairs generators with tables by name: GEN_X_AZON belongs to table X if X has
    // an AZON column. The second half adds identity columns, whose generator is recorded with the
    // column itself. System names are padded with blanks, hence the trims.
    gens.setSql(
        QStringLiteral("select trim(G.RDB$GENERATOR_NAME), trim(RF.RDB$RELATION_NAME) from RDB$GENERATORS G "
                       "join RDB$RELATION_FIELDS RF on RF.RDB$FIELD_NAME = 'AZON' and "
                       "'GEN_' || trim(RF.RDB$RELATION_NAME) || '_AZON' = trim(G.RDB$GENERATOR_NAME) "
                       "where coalesce(G.RDB$SYSTEM_FLAG, 0) = 0 "
                       "union all select trim(RDB$GENERATOR_NAME), trim(RDB$RELATION_NAME) from RDB$RELATION_FIELDS "
                       "where RDB$IDENTITY_TYPE is not null"));
    gens.open();
    int checked = 0;
    for (; !gens.eof(); gens.next()) {
        const QString generator = gens.field(0).toString();
        const QString table = gens.field(1).toString();
        // A step of 0 reads the generator without advancing it, so the check uses up no key.
        const qint64 next = largest(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(generator));
        const qint64 top = largest(QStringLiteral("select coalesce(max(AZON), 0) from %1").arg(table));
        // The generator holds the last key given out, so being equal is enough: at 200 with a top
        // key of 200, the next row gets 201. At 199 it would get 200 again and collide.
        EXPECT_GE(next, top) << table.toStdString() << " keys reach " << top << ", " << generator.toStdString()
                             << " stands at " << next;
        ++checked;
    }
    // Without this, a catalogue query that paired nothing would pass with no table checked.
    EXPECT_GT(checked, 100);
}

TEST_F(ClubDatabaseSalesTest, APassAProductAndADayTicketAreSoldAndACreditIsSettled) {
    // The rows the generator wrote, that the new keys must pass.
    const qint64 passes = largest("select max(AZON) from (select AZON from BTORZS union all select AZON from BTOROL)");
    // The larger key of the two tables counts, since a new movement must not repeat a key found in
    // either.
    const qint64 movements =
        largest("select max(AZON) from (select AZON from KTORZS union all select AZON from KTOROL)");
    const qint64 ledger = largest("select max(AZON) from TTORZS");
    // These three checks make sure the generator really wrote its years of rows; over nearly empty
    // tables, passing the largest key would prove little.
    ASSERT_GT(largest("select count(*) from TTORZS"), 60000);
    ASSERT_GT(largest("select count(*) from KTOROL"), 90000);
    ASSERT_GT(largest("select count(*) from BTOROL"), 0);

    CouponService coupons(conn);
    // Counting by fives from 3 gives 3, 8, 13 and so on, which never reaches 5.
    const int member = 5;  // no pass of his own: the passes are those of every fifth member from 3
    const QString memberCode = value(QStringLiteral("select EAN from TAGOK where AZON = %1").arg(member)).toString();

    PassSaleRecord pass;
    pass.passTypeId = 1;
    pass.occasions = 2;
    pass.memberId = member;
    pass.memberCode = memberCode;
    pass.validFrom = QDate::currentDate();
    pass.validUntil = pass.validFrom.addDays(30);
    pass.expiry = pass.validUntil;
    pass.price = db::Decimal::fromInt(1000);
    pass.unitId = 1;
    pass.operatorId = kOperator;
    pass.workstation = 1;
    pass.warehouseId = 1;
    const PassSaleResult sold = PassSaleRecorder(conn, coupons, nullptr).Record(pass);
    EXPECT_GT(sold.passKey, passes);
    // A large key alone could belong to any row, so the row is read back and must carry this
    // member.
    EXPECT_EQ(largest(QStringLiteral("select TAGOKAZON from BTORZS where AZON = %1").arg(sold.passKey)), member);

    ProductSaleRecord product;
    product.productId = 7;
    product.productName = QStringLiteral("Termék 000007");
    product.quantity = db::Decimal::fromInt(1);
    product.price = db::Decimal::fromInt(450);
    product.warehouseId = 1;
    product.unitId = 1;
    product.operatorId = kOperator;
    product.workstation = 1;
    const ProductSaleResult line =
        ProductSaleRecorder(conn, coupons, nullptr, nullptr, Clock::system()).Record(product);
    EXPECT_GT(line.movement, movements);
    EXPECT_EQ(largest(QStringLiteral("select KAJAAZON from KTORZS where AZON = %1").arg(line.movement)), 7);

    const auto type = DayTicketNumbers(conn).findType(QStringLiteral("5"));
    ASSERT_TRUE(type) << "the day-ticket type with code 5";
    DayTicketSaleRequest ticket;
    ticket.type = *type;
    ticket.routedCode = type->code;
    ticket.name = QStringLiteral("Vendég");
    ticket.validDate = QDate::currentDate();
    ticket.expiry = ticket.validDate;
    ticket.from = QTime(0, 0);
    ticket.until = QTime(23, 59);
    ticket.price = db::Decimal::fromInt(5000);
    ticket.unitId = 1;
    ticket.operatorId = kOperator;
    ticket.workstation = 1;
    const auto dayTicket = DayTicketSale(conn, coupons, nullptr).sell(ticket);
    // An ASSERT, because the result is dereferenced next. A refused sale gives no value, and the
    // messages it showed are printed as the reason.
    ASSERT_TRUE(dayTicket) << ui::Messages::shownTexts().join('|').toStdString();
    // Measured against the pass sold just before, which is itself past the generated ones, so the
    // ticket's key must be new as well.
    EXPECT_GT(dayTicket->ticketId, sold.passKey);

    // A member owing on two open lines beside the lines he settled before.
    const int debtor = value(
                           "select first 1 TAGOKAZON from HTORZS where HITELRENDEZVE = 'F' group by TAGOKAZON "
                           "having count(*) > 1 and exists (select 1 from HTORZS S where S.TAGOKAZON = "
                           "HTORZS.TAGOKAZON and S.HITELRENDEZVE = 'T')")
                           .toInt();
    // When no member fits, the query has no row and the key becomes 0; the steps below would then
    // settle nothing and prove nothing.
    ASSERT_GT(debtor, 0);
    QList<int> open;
    db::Query items(conn);
    items.setSql(QStringLiteral("select AZON from HTORZS where TAGOKAZON = :T and HITELRENDEZVE = 'F'"));
    items.setParam(QStringLiteral("T"), debtor);
    items.open();
    for (; !items.eof(); items.next()) open << items.field(0).toInt();
    items.close();
    // Taken before settling, because afterwards the same call has to give zero.
    const db::Decimal owed = openCreditTotal(conn, debtor, false);
    // settleCredit is given no line keys, only the member and where and by whom it is settled, so
    // the lines to settle have to be marked first.
    markCreditItems(conn, open, true);
    const SettledCredit settled = settleCredit(conn, {debtor, 1, 1, kOperator});
    EXPECT_GT(settled.ledgerEntry, ledger);
    // As many rows as were open: the lines this member settled earlier must not be settled a
    // second time.
    EXPECT_EQ(settled.rows.size(), open.size());
    EXPECT_EQ(settled.total.toString(), owed.toString());
    EXPECT_EQ(openCreditTotal(conn, debtor, false).toString(), db::Decimal().toString());
}

}  // namespace
