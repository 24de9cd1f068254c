// Each workstation stages its own picture: two desks photographing at once, even with
// one operator logged in at both, never swap pictures.
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "frontdesk/members/PhotoStaging.h"
#include "tests/core/FrontDeskFixture.h"

using namespace kelvora;
using testsupport::Row;

namespace {

class PhotoStagingTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        op = frontdesktest::addOperator(harness());
    }
    static void stage(db::Connection& conn, const DeskKeys& desk, const QByteArray& picture) {
        db::ActionGuard guard(conn);
        PhotoStaging(conn, desk).stage(picture);
        guard.commit();
    }
    int member(const QString& name) { return insert("TAGOK", {{"NEV", name}, {"AKTIV", "T"}, {"ALKAZON", 1}}); }
    QByteArray photoOf(int id) { return value("select KEP from TAGOK where AZON = :A", {{"A", id}}).toByteArray(); }
    int op = 0;
};

TEST_F(PhotoStagingTest, TwoWorkstationsStagingAtOnceKeepTheirOwnPictures) {
    auto secondDesk = connectAgain();
    const DeskKeys first{1, op, 0};
    const DeskKeys second{2, op, 0};
    stage(db(), first, QByteArray("first desk's picture"));
    stage(*secondDesk, second, QByteArray("second desk's picture"));
    // The first desk takes another picture: its row changes, the other desk's stays.
    stage(db(), first, QByteArray("first desk, second try"));
    EXPECT_EQ(count("TEMP_KEP", "IBINIAZON = 1"), 1);

    const Row created = call("PROC_TAGOK_BESZURAS", {{"NEV", "Új Ödön"}, {"ALKAZON", op}, {"IBINIAZON", 1}});
    EXPECT_EQ(photoOf(created["AZONOSITO"].toInt()), QByteArray("first desk, second try"));

    const int known = member("Régi Rita");
    {
        db::ActionGuard guard(*secondDesk);
        EXPECT_TRUE(PhotoStaging(*secondDesk, second).moveToMember(known));
        guard.commit();
    }
    EXPECT_EQ(photoOf(known), QByteArray("second desk's picture"));
}

TEST_F(PhotoStagingTest, ClearedStagingGivesNoPhotoAndLeavesTheOtherDesk) {
    stage(db(), {1, op, 0}, QByteArray("one"));
    stage(db(), {2, op, 0}, QByteArray("two"));
    {
        db::ActionGuard guard(db());
        PhotoStaging(db(), {1, op, 0}).clear();
        guard.commit();
    }
    EXPECT_TRUE(PhotoStaging(db(), {1, op, 0}).staged().isEmpty());
    EXPECT_EQ(PhotoStaging(db(), {2, op, 0}).staged(), QByteArray("two"));
    const int known = member("Régi Rita");
    exec("update TAGOK set KEP = :K where AZON = :A", {{"K", QByteArray("old")}, {"A", known}});
    // Nothing staged at desk 1: the member's photo is not wiped by an empty staging row.
    call("PROC_TAGOK_MODOSITAS_KEP", {{"TAG", known}, {"ZOVOZA", op}, {"IBINIAZON", 1}});
    EXPECT_EQ(photoOf(known), QByteArray("old"));
}

TEST_F(PhotoStagingTest, ThePhotoFolderIsEachWorkstationsOwnAndTheMemberPhotoIsReadBack) {
    for (int desk : {1, 2})
        if (count("IBINI", QStringLiteral("AZON = %1").arg(desk)) == 0) frontdesktest::addWorkstation(harness(), desk);
    exec("update IBINI set FENYKEPPATH = :F where AZON = 2", {{"F", "/other/desk/"}});
    exec("update IBINI set FENYKEPPATH = :F where AZON = 1", {{"F", "/photos/"}});
    PhotoStaging first(db(), {1, op, 0});
    EXPECT_EQ(first.photoFolder(), "/photos/");
    EXPECT_EQ(PhotoStaging(db(), {2, op, 0}).photoFolder(), "/other/desk/");

    const int known = member("Régi Rita");
    EXPECT_TRUE(first.memberPhoto(known).isEmpty());
    exec("update TAGOK set KEP = :K where AZON = :A", {{"K", QByteArray("kept")}, {"A", known}});
    EXPECT_EQ(first.memberPhoto(known), QByteArray("kept"));
}

}  // namespace

// A loaded photo's folder is kept when it is new and fits the column; one kept cut would open
// somewhere else, so a longer one is not kept at all.
TEST(PhotoFolderToRememberTest, KeepsOnlyANewFolderThatFitsWhole) {
    EXPECT_EQ(PhotoFolderToRemember("/photos/", "/old/"), std::optional<QString>("/photos/"));
    EXPECT_EQ(PhotoFolderToRemember("/photos/", "/photos/"), std::nullopt);
    EXPECT_EQ(PhotoFolderToRemember(QString(100, QLatin1Char('x')), "/old/"), QString(100, QLatin1Char('x')));
    EXPECT_EQ(PhotoFolderToRemember(QString(101, QLatin1Char('x')), "/old/"), std::nullopt);
    EXPECT_EQ(PhotoFolderToRemember(QString(), "/old/"), std::nullopt);
}
