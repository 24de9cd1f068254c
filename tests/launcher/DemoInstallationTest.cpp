// The demo installation as ./run.sh lays it out (scripts/demo.sh into a folder of its own,
// without a display): a small club in which every window has rows to show and every road
// of the four programs can be walked, and the front desk with its camera module beside it.
// What the README promises of it is shown where a person sees it: its list of what to type on
// which tab and what the boards show today (read from the README itself), the café's delivery
// note, and each operator's "Bér" and "Munkaidő" pages in the running staff program. And the
// first command builds every program and the library the README lists.
#include "core/CodeRouting.h"
#include "core/DayTicketRules.h"
#include "core/FrontDeskTabs.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/mainwindow/BoardLists.h"
#include "frontdesk/members/CameraBackend.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/ProductionData.h"
#include "frontdesk/preorders/ProductionRules.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/IniFile.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"
#include "staff/BerTab.h"
#include "staff/DolgozoTab.h"
#include "staff/GroupRights.h"
#include "staff/MunkaidoTab.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozamodosit.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <tuple>
#include "club_source_root.h"

namespace {

// The staff program's controls, by their designer names: the main window's pages, and the
// "Bér" page's employee list and hourly wage.
constexpr char kStaffPages[] = "PageControl1";
constexpr char kStaffSchedulePage[] = "TabSheet2";
constexpr char kStaffPayPage[] = "TabSheet3";
constexpr char kStaffPayEmployee[] = "DBLookupComboBox21";
constexpr char kStaffPayHourlyRate[] = "DBEdit21";

// The README's list of what to type where in the demo: the lines between its "demo-facts" marks,
// each "- `CODE` on "BOARD": "NAME" …" or "- "BOARD" at H:MM[, H:MM][ and H:MM] …: "ITEM" …".
struct ReadmeFact {
    QString line;
    QString code;   // the code typed, or empty for a line of times
    QString board;  // the front desk's tab
    QList<QTime> times;
    QStringList names;  // the quoted names after the colon: what the code opens, or the item and the member
};

QList<ReadmeFact> readmeDemoFacts() {
    QFile readme(QStringLiteral(CLUB_SOURCE_ROOT "/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("<!-- demo-facts -->"));
    const qsizetype to = text.indexOf(QStringLiteral("<!-- /demo-facts -->"));
    if (from < 0 || to < from) return {};
    static const QRegularExpression codeLine(QStringLiteral("^- `([^`]+)` on \"([^\"]+)\": (.*)$"));
    static const QRegularExpression timeLine(
        QStringLiteral("^- \"([^\"]+)\" at ((?:[0-9]{1,2}:[0-9]{2}(?:, | and )?)+): (.*)$"));
    static const QRegularExpression time(QStringLiteral("\\b([0-9]{1,2}:[0-9]{2})\\b"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QList<ReadmeFact> facts;
    // A list item may go on over the next lines, indented.
    QStringList items;
    for (const QString& l : text.mid(from, to - from).split(QLatin1Char('\n')).mid(1)) {
        if (l.startsWith(QStringLiteral("- ")))
            items << l;
        else if (!items.isEmpty() && l.startsWith(QStringLiteral("  ")))
            items.last() += QLatin1Char(' ') + l.trimmed();
    }
    for (const QString& item : items) {
        ReadmeFact f;
        f.line = item;
        QString rest;
        if (const QRegularExpressionMatch m = codeLine.match(item); m.hasMatch()) {
            f.code = m.captured(1);
            f.board = m.captured(2);
            rest = m.captured(3);
        } else if (const QRegularExpressionMatch t = timeLine.match(item); t.hasMatch()) {
            f.board = t.captured(1);
            for (auto it = time.globalMatch(t.captured(2)); it.hasNext();)
                f.times << QTime::fromString(it.next().captured(1), QStringLiteral("H:mm"));
            rest = t.captured(3);
        }
        for (auto it = quoted.globalMatch(rest); it.hasNext();) f.names << it.next().captured(1);
        facts << f;
    }
    return facts;
}

// The front desk's tab of a caption; -1 for none.
int tabOfCaption(const QString& caption) {
    for (int tab = 0; tab < kelvora::kFrontDeskTabCount; ++tab)
        if (QString::fromUtf8(kelvora::TabInfo(tab).caption) == caption) return tab;
    return -1;
}

class DemoInstallationTest : public ::testing::Test {
protected:
    // The demo laid out by the script, then its database attached.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_NO_FATAL_FAILURE(runScript());
        connection_ = std::make_unique<db::Connection>();
        connection_->attach(testsupport::paramsFor(demoDir() + QStringLiteral("/DATA.FDB")));
        connection_->startTransaction();
    }
    // scripts/demo.sh as ./run.sh runs it, its output kept in output_.
    void runScript() {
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
    }
    QString demoDir() const { return folder_.filePath(QStringLiteral("demo")); }

    int count(const QString& sql) {
        db::Query q(*connection_);
        q.setSql(sql);
        q.open();
        return q.field(0).toInt();
    }
    // The first column of the first row with the parameter :C bound; null when there is none.
    QVariant value(const QString& sql, const QVariant& parameter) {
        db::Query q(*connection_);
        q.setSql(sql);
        q.setParam(QStringLiteral("C"), parameter);
        q.open();
        return q.eof() ? QVariant() : q.field(0);
    }
    // What another program committed, read in a transaction of its own.
    QVariant committed(const QString& sql) {
        db::Connection reader;
        reader.attach(testsupport::paramsFor(demoDir() + QStringLiteral("/DATA.FDB")));
        reader.startTransaction();
        db::Query q(reader);
        q.setSql(sql);
        q.open();
        const QVariant v = q.field(0);
        q.close();
        reader.commit();
        return v;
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
    // What the README tells of the demo club, one fact a row.
    void expectTheReadmesClub();
    // The operators' codes, the master code and what the script says without a display.
    void expectTheReadmesLogIn();
    // The pre-order windows' "Egység:" lists and the query program's unit parameter.
    void expectShopUnitInThePreOrderLists();
    void expectCameraModuleBesideTheFrontDesk();
    // The README's list of what to type on which tab and what the boards show: each code opens
    // what the line names on that tab (a day ticket sells there and nowhere else), each time is
    // on that board, the squash and massage bookings in the board's list of the booked item.
    void expectTheReadmesDemoList();
    void expectCodeOnTab(const ReadmeFact& fact, int tab);
    void expectTimeOnTab(const ReadmeFact& fact, int tab, const QTime& at, const QDate& today,
                         db::DataModule& frontDesk, kelvora::BoardLists& lists);
    // Produced and put on delivery, the café's order prints on the café's delivery note.
    void expectCafeDeliveryNoteListsItsLines();
    // Each operator's "Bér" page shows the year's months and stores a typed wage; the
    // "Munkaidő" page shows his column of the month.
    void expectStaffPagesOfEveryOperator();
    // What the staff program's group editor lists of a group, each catalogue entry (JOGOK key)
    // under "Engedélyezett funkciók" (true) or "Tiltott funkciók" (false).
    QMap<int, bool> groupEditorLists(const QString& group);
    // The group editor, the front desk's rights check and the staff program's own windows
    // tell one truth of each demo group's rights: the administrators may everything,
    // reception not the rights windows.
    void expectRightsReadAlikeInEveryProgram();

    QTemporaryDir folder_;
    QString output_;  // what the script said
    std::unique_ptr<db::Connection> connection_;
};

// One test: the shards of this program run in processes of their own, and each test of the
// suite in another shard would lay out a demo of its own.
// Run again, the demo keeps its database; made before a later schema script, the database is
// brought up to date in place (a backup beside it first), its rows kept.
TEST_F(DemoInstallationTest, ADatabaseMadeBeforeTheLatestSchemaScriptIsUpgradedInPlace) {
    const int members = count("select count(*) from TAGOK");
    ASSERT_GT(members, 0);
    connection_->commit();
    connection_->detach();
    QDir demo(demoDir());
    ASSERT_NO_FATAL_FAILURE(runScript());
    EXPECT_FALSE(output_.contains("Demo database created")) << output_.toStdString();
    EXPECT_EQ(demo.entryList({"DATA.FDB.before-upgrade-*"}, QDir::Files).size(), 0) << "up to date: no backup";
    // As a database made before the open credit's index was: neither the index nor its record.
    connection_->attach(testsupport::paramsFor(demoDir() + QStringLiteral("/DATA.FDB")));
    connection_->executeImmediate(QStringLiteral("drop index IX_HTORZS_TAGOK_RENDEZVE"));
    connection_->commit();
    connection_->executeImmediate(
        QStringLiteral("delete from SEMA_SZKRIPT where NEV = '2730_member_open_credit_index.sql'"));
    connection_->commit();
    connection_->detach();
    ASSERT_NO_FATAL_FAILURE(runScript());
    EXPECT_FALSE(output_.contains("Demo database created")) << output_.toStdString();
    EXPECT_TRUE(output_.contains("Ran: 2730_member_open_credit_index.sql")) << output_.toStdString();
    EXPECT_EQ(demo.entryList({"DATA.FDB.2*"}, QDir::Files).size(), 0) << "nothing moved aside";
    const QStringList backups = demo.entryList({"DATA.FDB.before-upgrade-*.fbk"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_GT(QFileInfo(demo.filePath(backups.first())).size(), 0);
    connection_->attach(testsupport::paramsFor(demoDir() + QStringLiteral("/DATA.FDB")));
    connection_->startTransaction();
    EXPECT_EQ(count("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IX_HTORZS_TAGOK_RENDEZVE'"), 1);
    EXPECT_EQ(count("select count(*) from TAGOK"), members);
}

QByteArray sourceFile(const char* name) {
    QFile f(QStringLiteral(CLUB_SOURCE_ROOT "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "./run.sh" builds each program and the library the README's "The programs" lists.
TEST(FirstCommandTest, BuildsEveryProgramAndTheLibraryTheReadmeLists) {
    const QString readme = QString::fromUtf8(sourceFile("README.md"));
    const qsizetype from = readme.indexOf(QStringLiteral("## The programs"));
    const QString section = readme.mid(from, readme.indexOf(QStringLiteral("\n#"), from + 3) - from);
    QStringList listed;
    static const QRegularExpression item(QStringLiteral("^- `([A-Za-z]+)`"), QRegularExpression::MultilineOption);
    for (auto it = item.globalMatch(section); it.hasNext();) listed << it.next().captured(1);
    EXPECT_EQ(listed, QStringList({"Verevo", "Kelvora", "Zovoza", "Vaduv", "QovLib"}));
    const QRegularExpressionMatch targets =
        QRegularExpression(QStringLiteral("\nTARGETS=\"([^\"]*)\"")).match(QString::fromUtf8(sourceFile("run.sh")));
    ASSERT_TRUE(targets.hasMatch());
    const QStringList built = targets.captured(1).split(QLatin1Char(' '));
    for (const QString& name : listed) EXPECT_TRUE(built.contains(name)) << name.toStdString();
}

TEST_F(DemoInstallationTest, IsASmallClubWhoseEveryRoadCanBeWalked) {
    SCOPED_TRACE(output_.toStdString());
    expectRowsForEveryRoad();
    expectTheReadmesClub();
    expectTheReadmesLogIn();
    expectShopUnitInThePreOrderLists();
    expectCameraModuleBesideTheFrontDesk();
    expectTheReadmesDemoList();
    expectCafeDeliveryNoteListsItsLines();
    expectStaffPagesOfEveryOperator();
    expectRightsReadAlikeInEveryProgram();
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
        {"a squash-court booking on a squash pass of the member",
         "select count(*) from FALL F join PALYAKCSOP C on C.AZON = F.PALYAKCSOPAZON join BTORZS P on P.TAGOKAZON = "
         "F.TAGOKAZON and P.BERLETEKAZON = F.BERLETEKAZON join BERLETCSOPTAGSAG G on G.BERLETEKAZON = P.BERLETEKAZON "
         "and G.BERLETCSOPAZON = 5"},
        {"a massage-bed booking on a massage pass of the member",
         "select count(*) from AGY A join AGYAKCSOP C on C.AZON = A.AGYAKCSOPAZON join BTORZS P on P.TAGOKAZON = "
         "A.TAGOKAZON and P.BERLETEKAZON = A.BERLETEKAZON join BERLETCSOPTAGSAG G on G.BERLETEKAZON = P.BERLETEKAZON "
         "and G.BERLETCSOPAZON = 7"},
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
    // Every operator's wage rows name the working-time type, and he is employed in his group
    // from the first day of the first financial year, with no end.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ALKBER B where B.ALKAZON > 1 and not exists (select 1 from "
                                   "ALKMUNKAIDO M where M.AZON = B.ALKMUNKAIDOAZON and M.MEGNEV = 'Teljes munkaidő')")),
              0);
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from ALK A where A.AZON > 1 and not exists (select 1 from ALKKIBELEPES K join "
                  "ALKCSOPTAGSAG T on T.ALKAZON = K.ALKAZON and T.ALKCSOPAZON = K.ALKCSOPAZON where K.ALKAZON = A.AZON "
                  "and K.KILEPESDATUM is null and K.BELEPESDATUM = (select cast(min(MEGNEV) || '-01-01' as date) "
                  "from EVEK))")),
              0);
    // Nothing counts as paid that no payment pays.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from TANFOLYAMTAGOK T where T.RENDEZVE = 'T' and coalesce((select sum(B.OSSZEG) "
                  "from TANFOLYAMBEFIZETES B where B.TANFOLYAMTAGOKAZON = T.AZON), 0) <= 0")),
              0);
}

void DemoInstallationTest::expectTheReadmesClub() {
    const auto pass = [](const char* card, const char* type) {
        return QStringLiteral(
                   "select count(*) from BTORZS B join TAGOK T on T.AZON = B.TAGOKAZON join BERLETEK P on "
                   "P.AZON = B.BERLETEKAZON where T.EAN = '%1' and P.MEGNEV = '%2' and B.LEJARDATUM > "
                   "current_date")
            .arg(QLatin1String(card), QString::fromUtf8(type));
    };
    const auto slot = [](const char* table, const char* column, const char* resource, const char* from) {
        return QStringLiteral(
                   "select count(*) from %1 O join %2 R on R.AZON = O.%3 join EDZESTIPUS E on E.AZON = "
                   "O.EDZESTIPUSAZON where R.MEGNEV = '%4' and O.TOL = '%5'")
            .arg(QLatin1String(table), QLatin1String(table[0] == 'U' ? "MEDENCE" : "TEREM"), QLatin1String(column),
                 QString::fromUtf8(resource), QLatin1String(from));
    };
    const struct {
        const char* what;
        QString sql;
    } facts[] = {
        {"Tóth Péter's gym pass", pass("1000000001", "Konditerem 10 alkalom")},
        {"Tóth Péter's squash pass", pass("1000000001", "Fallabda 10 óra")},
        {"Kiss Eszter's yoga pass", pass("1000000002", "Jóga 10 alkalom")},
        {"Kiss Eszter's sunbed pass", pass("1000000002", "Szolárium 100 perc")},
        {"Szabó Anna's sauna pass", pass("1000000004", "Szauna havi bérlet")},
        {"Szabó Anna's massage pass", pass("1000000004", "Masszázs 5 alkalom")},
        {"5,000 Ft on Tóth Péter's card and a 1,500 Ft drink on credit",
         "select count(*) from TAGOK T where T.EAN = '1000000001' and T.NEV = 'Tóth Péter' and T.OSSZEG = 5000 and "
         "exists (select 1 from HTORZS H where H.TAGOKAZON = T.AZON and H.OSSZEG = 1500 and H.HITELRENDEZVE = 'F')"},
        {"12,000 Ft on Szabó Anna's card",
         "select count(*) from TAGOK where EAN = '1000000004' and NEV = 'Szabó Anna' and OSSZEG = 12000"},
        {"Kiss Eszter's cake for the day after tomorrow",
         "select count(*) from RENDJEGY R where R.NEV = 'Kiss Eszter' and cast(R.HATDATUM as date) = current_date + 2 "
         "and exists (select 1 from KMTORZS K join KAJA P on P.AZON = K.KAJAAZON where K.RENDJEGYAZON = R.AZON and "
         "P.MEGNEV = 'Csokoládétorta')"},
        {"Varga Zoltán on the course",
         "select count(*) from TANFOLYAMTAGOK T join TANFOLYAM C on C.AZON = "
         "T.TANFOLYAMAZON where T.NEV = 'Varga Zoltán' and C.MEGNEV = 'Kezdő jóga'"},
        {"the day ticket with code 7", "select count(*) from BERLETEK where NAPIJEGY = 'T' and EAN = '7'"},
        {"the day ticket with code 8", "select count(*) from BERLETEK where NAPIJEGY = 'T' and EAN = '8'"},
        {"yoga at 17:00", slot("ORAREND", "TEREMAZON", "Nagyterem", "17:00")},
        {"yoga at 18:00", slot("ORAREND", "TEREMAZON", "Nagyterem", "18:00")},
        {"the course's session today at 16:00",
         "select count(*) from TANFOLYAMIDOPONT where DATUMTOL = current_date and IDOTOL = '16:00'"},
        {"a swimming lesson at 7:00", slot("UORAREND", "MEDENCEAZON", "Tanmedence", "07:00")},
        {"a swimming lesson at 8:00", slot("UORAREND", "MEDENCEAZON", "Tanmedence", "08:00")},
        {"two sunbeds and a sauna",
         "select iif(count(*) = 3, 1, 0) from GEPEK where MEGNEV in ('Álló szolárium', 'Fekvő szolárium', "
         "'Finn szauna')"},
        {"two squash courts", "select iif(count(*) = 2, 1, 0) from PALYAK where MEGNEV in ('1. pálya', '2. pálya')"},
        {"two massage beds",
         "select iif(count(*) = 2, 1, 0) from AGYAK where MEGNEV in ('Svéd masszázs', 'Talpmasszázs')"},
        {"Balogh Réka's yoga on \"Csoportos óra\"",
         "select count(*) from OKTATOKBER O join OKTATOK T on T.AZON = O.OKTATOKAZON join BERTABLAFEJ F on F.AZON = "
         "O.BERTABLAFEJAZON where T.NEV = 'Balogh Réka' and F.MEGNEV = 'Csoportos óra'"},
        {"Fodor Gábor's lessons on \"Oktatás fix díj\"",
         "select count(*) from OKTATOKBER O join OKTATOK T on T.AZON = O.OKTATOKAZON join BERTABLAFEJ F on F.AZON = "
         "O.BERTABLAFEJAZON where T.NEV = 'Fodor Gábor' and F.MEGNEV = 'Oktatás fix díj'"},
        {"the buffet's barcodes with stock",
         "select iif(count(*) = 4, 1, 0) from KAJA K join RAKTARKESZLET R on R.KAJAAZON = K.AZON and R.RAKTARAZON = 1 "
         "where K.EAN in ('5990000000013', '5990000000020', '5990000000037', '5990000000044') and R.MENNYISEG > 0"},
        {"the water's six-pack", "select count(*) from KAJAEANOK where EAN = '5990000000068'"},
        {"towel hire", "select count(*) from KAJA where EAN = '20000015'"},
        {"a customer", "select count(*) from VEVO where NEV = 'Lendület Sport Kft.'"},
        {"an invoice article", "select count(*) from SZAMLACIKK where MEGNEV = 'Teremhasználat'"},
        {"two addresses for the till report", "select iif(count(*) = 2, 1, 0) from EMAILCIM where KASSZA = 'T'"},
        {"the goods voucher FA-0815 of the supplier",
         "select count(*) from BEVJEGY V join BESZALLITO S on S.AZON = V.BESZALLITOAZON where V.BEVJEGYSZAM = "
         "'FA-0815' and S.MEGNEV = 'Friss Alapanyag Kft.'"},
        {"the products with their recipes",
         "select iif(count(distinct K.MEGNEV) = 2, 1, 0) from KAJA K join KAJATURMIX T on T.KAJAAZON = K.AZON where "
         "K.MEGNEV in ('Csokoládétorta', 'Sonkás szendvics')"},
        {"six saved queries in \"Kimutatások\"",
         "select iif(count(*) = 6, 1, 0) from LEKERDEZES Q join LEKERDEZESCSOP G on G.AZON = Q.LEKERDEZESCSOPAZON "
         "where G.MEGNEV = 'Kimutatások'"},
        {"the quick query \"Eladott bérletek\"", "select count(*) from LEKERDEZES where MEGNEV = 'Eladott bérletek'"},
        {"the financial year", "select count(*) from EVEK where MEGNEV = extract(year from current_date)"},
    };
    for (const auto& f : facts) {
        SCOPED_TRACE(f.what);
        EXPECT_GT(count(f.sql), 0);
    }
}

void DemoInstallationTest::expectTheReadmesLogIn() {
    for (const auto& [name, code] :
         {std::pair{"Kovács Anna", "1111"}, std::pair{"Nagy Béla", "2222"}, std::pair{"Szabó Csilla", "3333"}}) {
        SCOPED_TRACE(name);
        db::Query q(*connection_);
        q.setSql(QStringLiteral("select JELSZO from ALK where NEV = :N and AKTIV = 'T' and BELEPHET = 'T'"));
        q.setParam(QStringLiteral("N"), QString::fromUtf8(name));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_TRUE(VerifyOperatorCode(QLatin1String(code), q.field(0).toString()));
    }
    const std::optional<IbIni> ini = IbIni::read(demoDir() + QStringLiteral("/IB.ini"));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->sectionNames(), QStringList{QStringLiteral("Demo")});
    const std::optional<QString> master = ini->valuesOfMarked().masterCode;
    ASSERT_TRUE(master);
    EXPECT_TRUE(VerifyOperatorCode(QStringLiteral("482730"), *master));
    EXPECT_TRUE(output_.contains(QStringLiteral("&& ./Verevo)"))) << output_.toStdString();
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

void DemoInstallationTest::expectTheReadmesDemoList() {
    const QList<ReadmeFact> facts = readmeDemoFacts();
    ASSERT_GE(facts.size(), 9) << "the README's list between its demo-facts marks";
    db::DataModule frontDesk(*connection_, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
    kelvora::BoardLists lists(frontDesk);
    const QDate today = testsupport::databaseNow(*connection_).date();
    for (const ReadmeFact& f : facts) {
        SCOPED_TRACE(f.line.toStdString());
        const int tab = tabOfCaption(f.board);
        ASSERT_GE(tab, 0) << "no tab of the front desk is called so";
        ASSERT_FALSE(f.names.isEmpty()) << "the line names nothing in quotes after its colon";
        if (!f.code.isEmpty()) {
            expectCodeOnTab(f, tab);
            continue;
        }
        ASSERT_FALSE(f.times.isEmpty()) << "neither a code nor a time";
        for (const QTime& at : f.times) {
            SCOPED_TRACE(at.toString(QStringLiteral("H:mm")).toStdString());
            expectTimeOnTab(f, tab, at, today, frontDesk, lists);
        }
    }
}

void DemoInstallationTest::expectCodeOnTab(const ReadmeFact& f, int tab) {
    const QString& name = f.names.first();
    switch (kelvora::RouteForCode(f.code)) {
    case kelvora::CodeRoute::MemberCode:
        EXPECT_EQ(value(QStringLiteral("select NEV from TAGOK where EAN = :C"), f.code).toString(), name);
        // The pass named next is one the tab's check-in lists: valid, of a main group the tab takes.
        if (f.names.size() > 1) {
            EXPECT_GT(count(QStringLiteral("select count(*) from BTORZS B join TAGOK T on T.AZON = B.TAGOKAZON join "
                                           "BERLETEK P on P.AZON = B.BERLETEKAZON join BERLETCSOPTAGSAG BCST on "
                                           "BCST.BERLETEKAZON = P.AZON and BCST.FOCSOPORT = 'T' join BERLETCSOP BCS "
                                           "on BCS.AZON = BCST.BERLETCSOPAZON where T.EAN = '%1' and P.MEGNEV = '%2' "
                                           "and B.LEJARDATUM > current_date ")
                                .arg(f.code, f.names.at(1)) +
                            QLatin1String(kelvora::TabInfo(tab).passFilter)),
                      0);
        }
        return;
    case kelvora::CodeRoute::ProductBarcode:
        EXPECT_EQ(value(QStringLiteral("select MEGNEV from KAJA where EAN = :C and AKTIV = 'T'"), f.code).toString(),
                  name);
        EXPECT_EQ(tab, int(kelvora::TabFomenu));
        return;
    case kelvora::CodeRoute::DayTicketType: {
        const int type =
            value(QStringLiteral("select AZON from BERLETEK where NAPIJEGY = 'T' and AKTIV = 'T' and EAN = :C"), f.code)
                .toInt();
        ASSERT_GT(type, 0) << "no day-ticket type has the code";
        EXPECT_EQ(value(QStringLiteral("select MEGNEV from BERLETEK where AZON = :C"), type).toString(), name);
        // Where the front desk sells it, by its type's main groups: the tab the README names, and
        // only that one (elsewhere "Nem lehet itt ezen a panelen eladni!").
        QList<int> groups;
        db::Query q(*connection_);
        q.setSql(QStringLiteral(
            "select BCS.FOCSOPORTSZAM from BERLETCSOPTAGSAG BCST join BERLETCSOP BCS on BCS.AZON = "
            "BCST.BERLETCSOPAZON where BCST.BERLETEKAZON = :B and BCST.FOCSOPORT = 'T' and BCS.FOCSOPORTSZAM is not "
            "null"));
        q.setParam(QStringLiteral("B"), type);
        for (q.open(); !q.eof(); q.next()) groups << q.field(0).toInt();
        const bool course =
            value(QStringLiteral("select TANFOLYAM from BERLETEK where AZON = :C"), type).toString() == "T";
        QStringList sellsOn;
        for (int t = 0; t < kelvora::kFrontDeskTabCount; ++t)
            if ((t == kelvora::TabFomenu || kelvora::BooksOnBoard(t)) && kelvora::DayTicketFitsTab(t, groups, course))
                sellsOn << QString::fromUtf8(kelvora::TabInfo(t).caption);
        EXPECT_EQ(sellsOn, QStringList{f.board});
        return;
    }
    default: ADD_FAILURE() << "a code the front desk neither sells nor checks in";
    }
}

void DemoInstallationTest::expectTimeOnTab(const ReadmeFact& f, int tab, const QTime& at, const QDate& today,
                                           db::DataModule& frontDesk, kelvora::BoardLists& lists) {
    const QString& item = f.names.first();
    const auto timetable = [&](const char* table, const char* resources, const char* key) {
        return count(QStringLiteral("select count(*) from %1 O join %2 R on R.AZON = O.%3 where R.MEGNEV = '%4' and "
                                    "O.TOL = '%5' and O.EDZESTIPUSAZON is not null")
                         .arg(QLatin1String(table), QLatin1String(resources), QLatin1String(key), item,
                              at.toString(QStringLiteral("HH:mm"))));
    };
    switch (tab) {
    case kelvora::TabAerobic: EXPECT_GT(timetable("ORAREND", "TEREM", "TEREMAZON"), 0); return;
    case kelvora::TabUszas: EXPECT_GT(timetable("UORAREND", "MEDENCE", "MEDENCEAZON"), 0); return;
    case kelvora::TabTanfolyamok:
        EXPECT_GT(count(QStringLiteral("select count(*) from TANFOLYAMIDOPONT T join TANFOLYAM C on C.AZON = "
                                       "T.TANFOLYAMAZON where C.MEGNEV = '%1' and T.DATUMTOL = current_date and "
                                       "T.IDOTOL = '%2'")
                            .arg(item, at.toString(QStringLiteral("HH:mm")))),
                  0);
        return;
    case kelvora::TabFallabda:
    case kelvora::TabMasszazs: {
        // Today's booking of the member on the item, in the board's list of that item, as the tab
        // opens on its unit's first group and today.
        const bool courts = tab == kelvora::TabFallabda;
        db::Dataset& groups = frontDesk.dataset(QLatin1String(courts ? "Palyakcsop" : "Agyakcsop"));
        lists.openActiveGroups(groups, courts ? kelvora::ResourceGroups::Courts : kelvora::ResourceGroups::MassageBeds,
                               1);
        ASSERT_GE(groups.currentIndex(), 0);
        const int number = count(QStringLiteral("select SORSZAM from %1 where MEGNEV = '%2'")
                                     .arg(QLatin1String(courts ? "PALYAK" : "AGYAK"), item));
        ASSERT_GT(number, 0) << "no item is called so";
        ASSERT_GE(f.names.size(), 2) << "the member booked is not named";
        db::Dataset& list = frontDesk.dataset(QLatin1String(courts ? "Fall" : "Agy") + QString::number(number));
        list.close();
        list.setParam(QStringLiteral("kijeloltdatum"), today);
        list.open();
        list.fetchAll();
        bool found = false;
        for (list.first(); !list.eof(); list.next())
            if (list.field(QStringLiteral("NEV")).toString() == f.names.at(1) &&
                list.field(QStringLiteral("TOL")).toTime() == at) {
                found = true;
                // Booked, not yet let in: "B" lets the member in on the pass the row names.
                EXPECT_TRUE(list.field(QStringLiteral("BSTATAZON")).isNull());
            }
        EXPECT_TRUE(found);
        return;
    }
    default: ADD_FAILURE() << "a board whose times this test does not read";
    }
}

void DemoInstallationTest::expectCafeDeliveryNoteListsItsLines() {
    db::DataModule frontDesk(*connection_, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
    kelvora::ProductionData production(frontDesk);
    const int cafe = count(QStringLiteral("select AZON from EGYSEG where MEGNEV = 'Büfé'"));
    const int producer = count(QStringLiteral("select min(AZON) from ALK where AZON > 1 and GYARTASNAL = 'T'"));
    QList<std::pair<int, QVariant>> lines;
    {
        db::Query q(*connection_);
        q.setSql(
            QStringLiteral("select K.AZON, K.MENNYISEG from KMTORZS K join RENDJEGY R on R.AZON = K.RENDJEGYAZON "
                           "where R.UZLET = 'T' and R.SABLON = 'F' and R.EGYSEGAZON = :E"));
        q.setParam(QStringLiteral("E"), cafe);
        for (q.open(); !q.eof(); q.next()) lines.append({q.field(0).toInt(), q.field(1)});
    }
    ASSERT_EQ(lines.size(), 2);
    const QDateTime now = testsupport::databaseNow(*connection_);
    // As the production window's steps write them: produced in full, then put on delivery.
    for (const auto& [line, quantity] : lines) {
        production.changeLine({kelvora::LineStep::Produce, line, quantity, {}, {}, 1, now, producer});
        production.changeLine({kelvora::LineStep::Deliver, line, {}, {}, {}, {}, now, producer});
    }
    const QList<QDateTime> runs = production.deliveryRuns(0);
    ASSERT_EQ(runs.size(), 1);
    db::Dataset& note = production.deliveryList();
    production.reloadDeliveryList(runs.first(), cafe);
    EXPECT_EQ(note.recordCount(), 2);
    // The note of every unit names the café as the lines' unit.
    production.reloadDeliveryList(runs.first(), QVariant());
    ASSERT_EQ(note.recordCount(), 2);
    for (note.first(); !note.eof(); note.next()) EXPECT_EQ(note.field(QStringLiteral("ROVIDMEGNEV")).toString(), "BU");
}

void DemoInstallationTest::expectStaffPagesOfEveryOperator() {
    ui::Messages::setTestMode(true);
    const struct {
        const char* name;
        const char* group;
    } operators[] = {{"Kovács Anna", "Adminisztrátor"}, {"Nagy Béla", "Recepció"}, {"Szabó Csilla", "Recepció"}};
    QProcessEnvironment environment;
    environment.insert(QLatin1String(kDatabasePasswordVariable), QStringLiteral("masterkey"));
    for (const auto& o : operators) {
        SCOPED_TRACE(o.name);
        ui::Messages::clearShown();
        const QString name = QString::fromUtf8(o.name);
        const int key = count(QStringLiteral("select AZON from ALK where NEV = '%1'").arg(name));
        const int group =
            count(QStringLiteral("select AZON from ALKCSOP where MEGNEV = '%1'").arg(QString::fromUtf8(o.group)));
        zovoza::ZovozaProgram program;
        program.create();
        ASSERT_TRUE(program.start(
            ParseLauncherArguments(
                {QStringLiteral("SYSDBA"), QStringLiteral("*"), QStringLiteral("WIN1250"), QStringLiteral("1"),
                 QStringLiteral("0"), QString::number(key), demoDir() + QStringLiteral("/DATA.FDB")},
                environment),
            demoDir() + QStringLiteral("/Demo/Zovoza")));
        zovoza::TZovozamodosit& main = *program.mainWindow();
        ASSERT_TRUE(main.dolgozo()->chooseOperator(key));
        auto* pages = main.findChild<QTabWidget*>(kStaffPages);

        // "Bér": the operator among his group's employees, the year's twelve wage rows, and
        // an hourly wage typed into the month's row stored.
        pages->setCurrentWidget(main.findChild<QWidget*>(kStaffPayPage));
        auto* employees = main.ber()->findChild<ui::DBLookupComboBox*>(kStaffPayEmployee);
        EXPECT_EQ(employees->currentData().toInt(), key);
        db::Dataset& wages = program.dm().dataset(QStringLiteral("Alkber"));
        wages.fetchAll();
        ASSERT_EQ(wages.recordCount(), 12);
        ASSERT_GE(wages.currentIndex(), 0);
        const int month = wages.field(QStringLiteral("HONAPOKAZON")).toInt();
        const int year = wages.field(QStringLiteral("EVEKAZON")).toInt();
        auto* hourlyWage = main.ber()->findChild<QLineEdit*>(kStaffPayHourlyRate);
        ASSERT_TRUE(hourlyWage->isEnabled());
        hourlyWage->setText(QStringLiteral("2500"));
        emit hourlyWage->textEdited(QStringLiteral("2500"));
        emit hourlyWage->editingFinished();
        EXPECT_EQ(committed(QStringLiteral("select cast(NETTOORABER as integer) from ALKBER where ALKAZON = %1 and "
                                           "EVEKAZON = %2 and HONAPOKAZON = %3")
                                .arg(key)
                                .arg(year)
                                .arg(month))
                      .toInt(),
                  2500);

        // "Munkaidő": the group's month with a column of the operator's days.
        pages->setCurrentWidget(main.findChild<QWidget*>(kStaffSchedulePage));
        ASSERT_TRUE(program.dm().dataset(QStringLiteral("Alkcsop")).locate(QStringLiteral("AZON"), group));
        main.munkaido()->groupChosen();
        int column = 0;
        for (int n = 1; n <= 8 && !column; ++n)
            if (!main.munkaido()->column(n)->isHidden() && main.munkaido()->selector(n)->currentText() == name)
                column = n;
        ASSERT_GT(column, 0);
        const QDate first(count(QStringLiteral("select MEGNEV from EVEK where AZON = %1").arg(year)), month, 1);
        EXPECT_EQ(main.munkaido()->grid(column)->model()->rowCount(), first.daysInMonth());
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    }
    ui::Messages::setTestMode(false);
}

QMap<int, bool> DemoInstallationTest::groupEditorLists(const QString& group) {
    db::DataModule staff(*connection_, QStringLiteral("Zovoza"), db::Catalogue::load());
    zovoza::GroupRights(staff).reopenLists(
        count(QStringLiteral("select AZON from ALKCSOP where MEGNEV = '%1'").arg(group)));
    QMap<int, bool> listed;
    db::Dataset& allowed = staff.dataset(QStringLiteral("AlkcsopjogQuery2"));
    for (allowed.first(); !allowed.eof(); allowed.next())
        listed.insert(allowed.field(QStringLiteral("AZON")).toInt(), true);
    // The refused list shows the group's right rows.
    db::Dataset& refused = staff.dataset(QStringLiteral("AlkcsopjogQuery1"));
    for (refused.first(); !refused.eof(); refused.next()) {
        const int entry = count(QStringLiteral("select JOGOKAZON from ALKCSOPJOGOK where AZON = %1")
                                    .arg(refused.field(QStringLiteral("AZON")).toInt()));
        EXPECT_FALSE(listed.contains(entry)) << entry;
        listed.insert(entry, false);
    }
    return listed;
}

void DemoInstallationTest::expectRightsReadAlikeInEveryProgram() {
    const struct {
        const char* group;
        const char* member;
        bool administrator;
    } groups[] = {
        {"Adminisztrátor", "Kovács Anna", true}, {"Recepció", "Nagy Béla", false}, {"Recepció", "Szabó Csilla", false}};
    QList<std::tuple<int, QString, QString, QString>> entries;  // key, program, window, control
    {
        db::Query q(*connection_);
        q.setSql(QStringLiteral("select AZON, upper(EXE), FORMNAME, KOMPNAME from JOGOK order by AZON"));
        for (q.open(); !q.eof(); q.next())
            entries.append({q.field(0).toInt(), q.field(1).toString(), q.field(2).toString(), q.field(3).toString()});
    }
    ASSERT_FALSE(entries.isEmpty());
    QProcessEnvironment environment;
    environment.insert(QLatin1String(kDatabasePasswordVariable), QStringLiteral("masterkey"));
    for (const auto& g : groups) {
        SCOPED_TRACE(g.member);
        const QMap<int, bool> editor = groupEditorLists(QString::fromUtf8(g.group));
        const int member =
            count(QStringLiteral("select AZON from ALK where NEV = '%1'").arg(QString::fromUtf8(g.member)));
        // The staff program as the member starts it: its rights applied when its window shows.
        zovoza::ZovozaProgram program;
        program.create();
        ASSERT_TRUE(program.start(
            ParseLauncherArguments(
                {QStringLiteral("SYSDBA"), QStringLiteral("*"), QStringLiteral("WIN1250"), QStringLiteral("1"),
                 QStringLiteral("0"), QString::number(member), demoDir() + QStringLiteral("/DATA.FDB")},
                environment),
            demoDir() + QStringLiteral("/Demo/Zovoza")));
        zovoza::TZovozamodosit& main = *program.mainWindow();
        main.show();
        for (const auto& [key, exe, window, control] : entries) {
            SCOPED_TRACE((window + QLatin1Char(' ') + control).toStdString());
            ASSERT_TRUE(editor.contains(key));
            EXPECT_EQ(editor.value(key), g.administrator);
            if (exe == QLatin1String("KELVORA.EXE")) {
                // The front desk's check of a single action.
                db::StoredProc check(*connection_, QStringLiteral("PROC_KOMPONENS_ENGEDELY"),
                                     QStringLiteral("PROC_KOMPONENS_ENGEDELY"));
                check.setParam(QStringLiteral("ALKAZON"), member);
                check.setParam(QStringLiteral("FORMNAME"), window);
                check.setParam(QStringLiteral("KOMPNAME"), control);
                check.execute();
                EXPECT_EQ(check.output(QStringLiteral("ENGEDELY")).toString().toStdString(),
                          editor.value(key) ? "T" : "F");
            } else if (window == QLatin1String("Zovozamodosit")) {
                // The staff program's main window, not a dialog of it with a button of that name.
                QPushButton* button = nullptr;
                for (QPushButton* b : main.findChildren<QPushButton*>(control))
                    if (b->window() == &main) button = b;
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->isEnabled(), editor.value(key));
            } else {
                ADD_FAILURE() << "a right no check here reads";
            }
        }
        main.hide();
    }
}

void DemoInstallationTest::expectCameraModuleBesideTheFrontDesk() {
    const QDir programs(demoDir() + QStringLiteral("/Demo"));
    EXPECT_TRUE(QFileInfo(programs.filePath(QStringLiteral("Kelvora"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(programs.filePath(QLatin1String(kelvora::kCameraModuleFile))));
    EXPECT_TRUE(QFileInfo(demoDir() + QStringLiteral("/Verevo")).isExecutable());
}

}  // namespace
