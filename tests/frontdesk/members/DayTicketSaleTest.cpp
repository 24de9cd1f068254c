// A day-ticket sale beside another desk's unfinished sale of the same type: it waits for it,
// and when that desk does not finish, it is refused whole; once the other desk is done it sells
// the next number with its entry.
#include "core/CouponService.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/members/DayTicketSale.h"
#include "shared/Messages.h"
#include "tests/support/ProcedureHarness.h"

using namespace kelvora;

namespace {

class DayTicketSaleTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        typeId = insert("BERLETEK", {{"MEGNEV", "Napijegy"}, {"EAN", "5"}, {"SORSZAM", "00001"}, {"NAPIJEGY", "T"},
                                     {"AKTIV", "T"}, {"ALKALOM", 1}, {"AR", 1500}});
    }
    DayTicketSaleRequest request() const {
        DayTicketSaleRequest r;
        r.type = {typeId, "5", "00001"};
        r.routedCode = "5";
        r.validDate = QDate::currentDate();
        r.expiry = r.validDate;
        r.from = QTime(6, 0);
        r.until = QTime(22, 0);
        r.price = db::Decimal::fromInt(1500);
        r.unitId = 1;
        r.operatorId = 1;
        return r;
    }
    int typeId = 0;
};

TEST_F(DayTicketSaleTest, AnotherDesksUnfinishedSaleIsWaitedForAndLeavesNothingHalfWritten) {
    // The other desk is in the middle of a sale of the type: it holds the type's row.
    auto other = connectAgain();
    db::Query hold(*other);
    hold.setSql(QStringLiteral("select AZON from BERLETEK where AZON = :T with lock"));
    hold.setParam(QStringLiteral("T"), typeId);
    hold.open();
    hold.close();

    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    try {
        sale.sell(request());
        FAIL() << "sold beside an unfinished sale";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 0);
    EXPECT_EQ(count("BSTAT", "BERLETEKAZON = :T", {{"T", typeId}}), 0);

    other->rollback();
    const auto sold = sale.sell(request());
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->number, "500001");
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500001'"), 1);
    EXPECT_EQ(count("BSTAT", "BTORZSAZON = :K", {{"K", sold->ticketId}}), 1);
}

}  // namespace
