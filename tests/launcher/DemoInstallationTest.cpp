// The demo installation as ./run.sh lays it out (scripts/demo.sh into a folder of its own,
// without a display): a small club in which every window has rows to show and every road
// of the four programs can be walked, and the front desk with its camera module beside it.
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/members/CameraBackend.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/ProductionData.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace {

class DemoInstallationTest : public ::testing::Test {
protected:
    // The demo laid out by the script, then its database attached.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display: the script lays the demo out and ends instead of starting the launcher.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
        env.insert(QStringLiteral("DEMO_DIR"), demoDir());
        env.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(CLUB_BUILD_DIR));
        env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));
        QProcess demo;
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/demo.sh"), {});
        ASSERT_TRUE(demo.waitForFinished(-1));
        output_ = QString::fromUtf8(demo.readAll());
        ASSERT_EQ(demo.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(demo.exitCode(), 0) << output_.toStdString();
        connection_ = std::make_unique<db::Connection>();
        connection_->attach(testsupport::paramsFor(demoDir() + QStringLiteral("/DATA.FDB")));
        connection_->startTransaction();
    }
    QString demoDir() const { return folder_.filePath(QStringLiteral("demo")); }

    int count(const QString& sql) {
        db::Query q(*connection_);
        q.setSql(sql);
        q.open();
        return q.field(0).toInt();
    }
    // The MEGNEV of every row of a list as a window of the program fills its choice from it,
    // joined with ", ".
    static std::string names(db::Dataset& list) {
        QStringList out;
        if (!list.isOpen()) list.open();
        list.fetchAll();
        for (list.first(); !list.eof(); list.next()) out << list.field(QStringLiteral("MEGNEV")).toString();
        return out.join(QStringLiteral(", ")).toStdString();
    }

    // Every road has its rows: units, production, stock, orders, bookings, pay, courses, revenue.
    void expectRowsForEveryRoad();
    // The pre-order windows' "Egység:" lists and the query program's unit parameter.
    void expectShopUnitInThePreOrderLists();
    void expectCameraModuleBesideTheFrontDesk();

    QTemporaryDir folder_;
    QString output_;  // what the script said
    std::unique_ptr<db::Connection> connection_;
};

// One test: the shards of this program run in processes of their own, and each test of the
// suite in another shard would lay out a demo of its own.
TEST_F(DemoInstallationTest, IsASmallClubWhoseEveryRoadCanBeWalked) {
    SCOPED_TRACE(output_.toStdString());
    expectRowsForEveryRoad();
    expectShopUnitInThePreOrderLists();
    expectCameraModuleBesideTheFrontDesk();
}

void DemoInstallationTest::expectRowsForEveryRoad() {
    const QString lastMonth = QStringLiteral("dateadd(-1 month to current_date)");
    const struct {
        const char* what;
        QString sql;
    } cases[] = {
        {"a shop unit", "select count(*) from EGYSEG where AKTIV = 'T' and UZLETI = 'T'"},
        {"a unit group with its units", "select count(*) from EGYSEGCSOPTAGSAG where AKTIV = 'T'"},
        {"an operator who produces", "select count(*) from ALK where AZON > 1 and AKTIV = 'T' and GYARTASNAL = 'T'"},
        {"an operator's wage rows of the year",
         "select count(*) from ALKBER B join EVEK Y on Y.AZON = B.EVEKAZON where B.ALKAZON > 1 and "
         "Y.MEGNEV = extract(year from current_date) and B.BRUTTOHAVIBER > 0"},
        {"an operator who receives", "select count(*) from ALK where AZON > 1 and AKTIV = 'T' and ATVETELNEL = 'T'"},
        {"a production post", "select count(*) from KAJAGYPOSZT where AZON > 1 and AKTIV = 'T' and GYARTASNAL = 'T'"},
        {"a production group with its recipe notes",
         "select count(*) from KAJAGYCSOP where AZON > 1 and AKTIV = 'T' and RECEPT > ''"},
        {"a product made at a post and ordered",
         "select count(*) from KAJA where KAJAGYPOSZTAZON > 1 and KAJAGYCSOPAZON > 1 and RENDELESNEL = 'T'"},
        {"a recipe", "select count(*) from KAJATURMIX where AKTIV = 'T'"},
        {"a supplier", "select count(*) from BESZALLITO where AZON > 1"},
        {"a goods voucher with its lines",
         "select count(*) from BEVJEGY V where V.AZON > 1 and V.AKTIV = 'T' and V.BESZALLITOAZON > 1 "
         "and exists (select 1 from KTORZS K where K.BEVJEGYAZON = V.AZON)"},
        {"a customer's pre-order with lines",
         "select count(*) from RENDJEGY R where R.AZON > 1 and R.RENDELES = 'T' and R.UZLET = 'F' "
         "and exists (select 1 from KMTORZS K where K.RENDJEGYAZON = R.AZON)"},
        {"a business order named after its shop unit",
         "select count(*) from RENDJEGY R join EGYSEG E on E.AZON = R.EGYSEGAZON where R.UZLET = 'T' "
         "and R.SABLON = 'F' and E.UZLETI = 'T' and R.NEV starting with 'Üzlet ' || E.MEGNEV || ' '"},
        {"a squash-court booking", "select count(*) from FALL F join PALYAKCSOP C on C.AZON = F.PALYAKCSOPAZON"},
        {"a massage-bed booking", "select count(*) from AGY A join AGYAKCSOP C on C.AZON = A.AGYAKCSOPAZON"},
        {"an instructor with a pay table",
         "select count(*) from OKTATOKBER O join BERTABLA B on B.BERTABLAFEJAZON = O.BERTABLAFEJAZON "
         "join OKTATOK T on T.AZON = O.OKTATOKAZON"},
        {"Varga Zoltán's course fee, paid by a payment row",
         "select count(*) from TANFOLYAMTAGOK T join TANFOLYAM C on C.AZON = T.TANFOLYAMAZON where T.NEV = "
         "'Varga Zoltán' and T.RENDEZVE = 'T' and (select sum(B.OSSZEG) from TANFOLYAMBEFIZETES B where "
         "B.TANFOLYAMTAGOKAZON = T.AZON) >= C.DIJ"},
        {"last month's revenue of each unit",
         "select count(distinct B.EGYSEGAZON) from EGYSEGBEVETEL B join EVEK Y on Y.AZON = B.EVEKAZON "
         "where B.FORGALOM1 > 0 and B.HONAPOKAZON = extract(month from " +
             lastMonth + ") and Y.MEGNEV = extract(year from " + lastMonth + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(count(c.sql), 0);
    }
    // Nothing counts as paid that no payment pays.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from TANFOLYAMTAGOK T where T.RENDEZVE = 'T' and coalesce((select sum(B.OSSZEG) "
                  "from TANFOLYAMBEFIZETES B where B.TANFOLYAMTAGOKAZON = T.AZON), 0) <= 0")),
              0);
}

void DemoInstallationTest::expectShopUnitInThePreOrderLists() {
    db::DataModule frontDesk(*connection_, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
    kelvora::OrderEntryData entry(frontDesk);
    kelvora::OrderListData list(frontDesk);
    kelvora::ProductionData production(frontDesk);
    EXPECT_EQ(names(entry.shopUnits()), "Büfé");
    EXPECT_EQ(names(list.shopUnits()), "Büfé");
    EXPECT_EQ(names(production.shopUnits()), "Büfé");
    // The supplementary order and return windows choose from their own list.
    EXPECT_EQ(names(frontDesk.dataset(QStringLiteral("Egyseg3"))), "Büfé");
    db::DataModule queries(*connection_, QStringLiteral("Vaduv"), db::Catalogue::load());
    EXPECT_EQ(names(queries.dataset(QStringLiteral("Egyseg"))), "Büfé");
}

void DemoInstallationTest::expectCameraModuleBesideTheFrontDesk() {
    const QDir programs(demoDir() + QStringLiteral("/Demo"));
    EXPECT_TRUE(QFileInfo(programs.filePath(QStringLiteral("Kelvora"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(programs.filePath(QLatin1String(kelvora::kCameraModuleFile))));
    EXPECT_TRUE(QFileInfo(demoDir() + QStringLiteral("/Verevo")).isExecutable());
}

}  // namespace
