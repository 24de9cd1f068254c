// The member windows' data on a real database: each card logo kept in its own columns, the
// card-code owner an extra code names, and the front desk's session handed to the check-in
// host and the photo windows, read as it stands at each call (an operator switch after the
// windows were made counts).
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/members/ExtraCodes.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/MemberCard.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/WindowRegistry.h"
#include "tests/core/FrontDeskFixture.h"

using namespace kelvora;

namespace {

class MemberWindowData : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        op = frontdesktest::addOperator(harness());
    }
    int member(const char* name, const char* code, const char* active = "T") {
        return insert("TAGOK", {{"NEV", name}, {"EAN", code}, {"AKTIV", active}, {"ALKAZON", op}});
    }
    QString sellerText(const char* column, int seller) {
        return value(QStringLiteral("select %1 from ELADO where AZON = :A").arg(QLatin1String(column)), {{"A", seller}})
            .toString()
            .trimmed();
    }
    int op = 0;
};

TEST_F(MemberWindowData, EachCardLogoKeepsItsOwnPictureAndKind) {
    const int seller = insert("ELADO", {{"NEV", "Logó Kft"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    StoreCardLogo(db(), seller, CardLogo::Front, QByteArray("front"), QStringLiteral("jpg"));
    StoreCardLogo(db(), seller, CardLogo::Back, QByteArray("back"), QStringLiteral("bmp"));
    EXPECT_EQ(StoredCardLogo(db(), seller, CardLogo::Front), QByteArray("front"));
    EXPECT_EQ(StoredCardLogo(db(), seller, CardLogo::Back), QByteArray("back"));
    EXPECT_EQ(sellerText("TAGSAGILOGOEKIT", seller), "jpg");
    EXPECT_EQ(sellerText("TAGSAGILOGOHKIT", seller), "bmp");

    // Removing one leaves the other; each change is its own action, seen at another desk.
    ClearCardLogo(db(), seller, CardLogo::Front);
    const auto otherDesk = connectAgain();
    EXPECT_TRUE(StoredCardLogo(*otherDesk, seller, CardLogo::Front).isEmpty());
    EXPECT_EQ(StoredCardLogo(*otherDesk, seller, CardLogo::Back), QByteArray("back"));
    EXPECT_TRUE(StoredCardLogo(db(), seller + 1, CardLogo::Back).isEmpty());
}

TEST_F(MemberWindowData, AnExtraCodeTypedAsACardCodeNamesOnlyAnActiveOwner) {
    member("Kovacs Anna", "ab12c");
    member("Regi Rudolf", "xy99z", "F");
    EXPECT_EQ(CardCodeOwner(db(), QStringLiteral("AB12C")), QStringLiteral("Kovacs Anna"));
    EXPECT_EQ(CardCodeOwner(db(), QStringLiteral("ab12c")), QStringLiteral("Kovacs Anna"));
    EXPECT_FALSE(CardCodeOwner(db(), QStringLiteral("xy99z")));
    EXPECT_FALSE(CardCodeOwner(db(), QStringLiteral("ab12")));
}

TEST_F(MemberWindowData, TheCheckInHostAndThePhotoWindowsFollowTheSessionHandedIn) {
    const auto dm = frontdesktest::frontDeskModule(db());
    ui::WindowRegistry windows;
    Session session;
    session.setOperator(op, QStringLiteral("Recepció Teszt"), QDateTime());
    session.setUnit(1, QStringLiteral("Első"), 0);
    const FrontDeskCheckInHost host(windows, *dm, session);
    const DeskKeysSource desk = SessionDeskKeys(session);
    EXPECT_EQ(host.operatorId(), op);
    EXPECT_EQ(host.unitId(), 1);
    EXPECT_EQ(desk().operatorKey, op);

    // The operator switches and the unit changes after the windows were made: the next entry
    // and the next staged photo are the new operator's.
    const int next = frontdesktest::addOperator(harness(), {{"NEV", "Második Műszak"}});
    session.setOperator(next, QStringLiteral("Második Műszak"), QDateTime());
    session.setUnit(2, QStringLiteral("Második"), 0);
    EXPECT_EQ(host.operatorId(), next);
    EXPECT_EQ(host.unitId(), 2);
    EXPECT_EQ(desk().operatorKey, next);
    EXPECT_EQ(host.workstationId(), session.workstation());
    EXPECT_EQ(desk().workstation, session.workstation());

    // A host made for the boards alone has no operator to book with.
    EXPECT_EQ(FrontDeskCheckInHost(windows, *dm).operatorId(), 0);
}

}  // namespace
