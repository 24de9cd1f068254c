// A day-ticket sale beside another desk's unfinished sale of the same type: it does not wait for
// it (a desk that hangs in the middle of a sale stops no one else's sales), it sells the next free
// number with its entry, and once the other desk finishes both tickets stand once each.
#include "core/CouponService.h"
#include "database/ActionGuard.h"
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

TEST_F(DayTicketSaleTest, AnotherDesksUnfinishedSaleHoldsUpNothingButItsOwnNumber) {
    // The other desk is in the middle of a sale of the type: its ticket is written, not committed.
    auto other = connectAgain();
    CouponService otherCoupons(*other);
    auto unfinished = std::make_unique<db::ActionGuard>(*other);
    DayTicketSale otherSale(*other, otherCoupons, nullptr);
    const auto held = otherSale.sell(request());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->number, "500001");

    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    const auto sold = sale.sell(request());
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->number, "500002");
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 1);
    EXPECT_EQ(count("BSTAT", "BTORZSAZON = :K", {{"K", sold->ticketId}}), 1);

    unfinished->commit();
    unfinished.reset();
    db().commitRetaining();
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500001'"), 1);
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500002'"), 1);
    EXPECT_EQ(count("BSTAT", "BERLETEKAZON = :T", {{"T", typeId}}), 2);
    EXPECT_EQ(count("BTORZS B", "B.TAGOKAZON = 1 and not exists (select 1 from BSTAT S where S.BTORZSAZON = B.AZON)"),
              0);
}

}  // namespace
