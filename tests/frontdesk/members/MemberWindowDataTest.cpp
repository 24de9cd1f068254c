// The member windows' data on a real database: each card logo kept in its own columns and the
// card-code owner an extra code names.
#include "frontdesk/members/ExtraCodes.h"
#include "frontdesk/members/MemberCard.h"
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

}  // namespace
