// Kelvora on a club's worth of rows (20,000 members, 200,000 entries, 4,000 passes in
// use): the start to the main window, and the opening of each front-desk window, read
// only what they show. The data layer counts the rows it fetches, and the engine the
// records its statements read and sort (MON$RECORD_STATS); nothing is timed.
#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "query/Lekerdezes.h"
#include "query/VaduvProgram.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/ProgramStart.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/ClubDatabase.h"
#include "tests/frontdesk/app/EngineReads.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"
#include "tests/frontdesk/app/StaffTour.h"
#include "tests/frontdesk/app/WhenShown.h"
#include "tests/frontdesk/app/WindowTour.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace kelvora;

namespace {

using kelvoratest::kMainPages;

// Start-up reads its settings, the operator, the unit, today's shift and the code tables.
constexpr qint64 kStartRows = 3000;
// A window shows a screenful of each of its lists (the first block a list reads is
// DatasetModel::kFetchBlock rows) and reads its small code tables whole.
constexpr qint64 kWindowRows = 1000;
// What the engine reads for that: the rows shown through their indexes, the code tables,
// and the few rows a procedure behind a list looks up. Any whole table of the club's
// (20,000 members or products, 200,000 entries) read or sorted is far beyond it.
constexpr qint64 kWindowRecordReads = 5000;

// The statements that read most, for the failure message.
std::string heaviest(const db::Connection& c) {
    auto counts = c.rowsFetchedByStatement();
    std::vector<std::pair<qint64, QString>> list;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) list.emplace_back(it.value(), it.key());
    std::sort(list.rbegin(), list.rend());
    QString out;
    for (size_t i = 0; i < std::min<size_t>(list.size(), 8); ++i)
        out += QStringLiteral("\n  %1 rows: %2").arg(list[i].first).arg(list[i].second.left(120));
    return out.toStdString();
}

using kelvoratest::WhenShown;

class FetchBoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { source_ = kelvoratest::clubDatabase(); }

    void SetUp() override {
        ASSERT_FALSE(source_.isEmpty()) << "the club database could not be made";
        path_ = testsupport::tempDir() + QStringLiteral("/club-%1.fdb").arg(++copies_);
        ASSERT_TRUE(QFile::copy(source_, path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        ui::Messages::setTestMode(true);
        program = std::make_unique<KelvoraProgram>();
        program->create();
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("Club/Main");
        program->loader().setProgramFile(folder.filePath("Club/Main/Kelvora"));
        form = program->windows().get<MainWindow>("Form1");
    }
    void TearDown() override {
        program.reset();
        ui::Messages::setTestMode(false);
        QFile::remove(path_);
    }

    // Operator 2 starts the program at workstation 1; `whileShown` runs with the main window up.
    bool run(std::function<void()> whileShown) {
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        program->loader().setArguments({"SYSDBA", "*", "WIN1250", "1", "0", "2", path_}, env);
        WhenShown hook(form, [&] {
            whileShown();
            form->onExitClicked();
        });
        QSignalSpy ended(program.get(), &KelvoraProgram::ended);
        program->loader().show();
        return QTest::qWaitFor([&] { return ended.count() > 0; }, 60000);
    }

    db::Connection& connection() { return program->connection(); }
    qint64 attachmentId() {
        db::Query q(connection());
        q.setSql(QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
        q.open();
        return q.field(0).toLongLong();
    }
    // The main window's tabs, each chosen in turn, then the dialogs of the front desk,
    // created and shown as the main window shows them (without waiting for them).
    void openEachWindow(const std::function<void(const QString&, const std::function<void()>&)>& measure,
                        const QStringList& moreDialogs = {}) {
        QTabWidget* tabs = form->findChild<QTabWidget*>(kMainPages);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i))
                measure(QStringLiteral("tab ") + tabs->tabText(i), [&] { tabs->setCurrentIndex(i); });
        tabs->setCurrentIndex(0);
        QStringList dialogs{
            "Tagokkeres",       "Egyebfizmod",     "Berleteladas",        "Berletesbelepes",    "Napijegyesbelepes",
            "Tagkijelentkezes", "Keres",           "Egysegvaltas",        "Egyebbekifizetesek", "Foto",
            "Kajaeladas",       "Tagsagiraosszeg", "Elojegyzesesbelepes", "Tagokcsopbelepes"};
        dialogs << moreDialogs;
        for (const QString& name : dialogs) {
            QWidget* w = nullptr;
            measure(name, [&] {
                w = program->windows().find(name);
                if (w) w->show();
            });
            if (w) w->hide();
        }
    }
    // The open datasets of the data module holding more rows than a window shows.
    QStringList datasetsReadWhole() {
        QStringList whole;
        db::DataModule& dm = program->dm();
        for (const QString& name : dm.datasetNames()) {
            db::Dataset* d = dm.findDataset(name);
            if (d && d->isOpen() && d->recordCount() > kWindowRows)
                whole << QStringLiteral("%1 (%2 rows)").arg(name).arg(d->recordCount());
        }
        return whole;
    }

    static inline QString source_;
    static inline int copies_ = 0;
    QString path_;
    QTemporaryDir folder;
    std::unique_ptr<KelvoraProgram> program;
    MainWindow* form = nullptr;
};

TEST_F(FetchBoundTest, StartToTheMainWindowReadsAFewThousandRowsAtMost) {
    qint64 atStart = -1;
    std::string detail;
    ASSERT_TRUE(run([&] {
        atStart = connection().rowsFetched();
        detail = heaviest(connection());
    }));
    ASSERT_GE(atStart, 0) << ui::Messages::shownTexts().join('|').toStdString();
    std::printf("start-up: %lld rows%s\n", static_cast<long long>(atStart), detail.c_str());
    EXPECT_LE(atStart, kStartRows) << detail;
}

TEST_F(FetchBoundTest, EachFrontDeskWindowReadsItsFirstScreenfulAndItsCodeTables) {
    struct Opened {
        QString window;
        qint64 rows;
        std::string detail;
    };
    std::vector<Opened> opened;
    QStringList whole;
    ASSERT_TRUE(run([&] {
        auto measure = [&](const QString& name, const std::function<void()>& open) {
            connection().resetRowsFetched();
            ui::runGuarded(open);
            QApplication::processEvents();
            opened.push_back({name, connection().rowsFetched(), heaviest(connection())});
        };
        openEachWindow(measure);
        whole = datasetsReadWhole();
    }));
    ASSERT_FALSE(opened.empty());
    for (const Opened& o : opened) {
        std::printf("%s: %lld rows\n", qPrintable(o.window), static_cast<long long>(o.rows));
        EXPECT_LE(o.rows, kWindowRows) << qPrintable(o.window) << o.detail;
    }
    // Every dataset the walk opened holds a screenful or a code table, nothing more.
    EXPECT_TRUE(whole.isEmpty()) << whole.join(QStringLiteral(", ")).toStdString();
}

// What the engine reads for each window a receptionist opens, the point-of-sale screen
// among them: no window reads or sorts a whole table of the club to show a screenful.
TEST_F(FetchBoundTest, EachWindowTheEngineReadsAboutWhatItShows) {
    struct Opened {
        QString window;
        qint64 records;
        std::string detail;
    };
    std::vector<Opened> opened;
    ASSERT_TRUE(run([&] {
        kelvoratest::EngineReads reads(path_, attachmentId());
        auto measure = [&](const QString& name, const std::function<void()>& open) {
            const qint64 before = reads.total();
            ui::runGuarded(open);
            QApplication::processEvents();
            opened.push_back({name, reads.total() - before, reads.heaviest()});
        };
        openEachWindow(measure, {QStringLiteral("Kajaeladas2")});
    }));
    ASSERT_FALSE(opened.empty());
    EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [](const Opened& o) { return o.records > 0; }))
        << "the engine counted no reads";
    for (const Opened& o : opened) {
        std::printf("%s: %lld records read\n", qPrintable(o.window), static_cast<long long>(o.records));
        EXPECT_LE(o.records, kWindowRecordReads) << qPrintable(o.window) << o.detail;
    }
}

// Every window the main window's tabs reach, as the window benchmark walks them: pressing its
// button and closing it again reads a screenful of each of its lists and its code tables.
TEST_F(FetchBoundTest, EveryWindowTheTabsReachReadsItsFirstScreenful) {
    struct Opened {
        QString stop;
        QString window;
        qint64 rows;
        std::string detail;
    };
    std::vector<Opened> opened;
    ASSERT_TRUE(run([&] {
        for (const kelvoratest::TourStop& stop : kelvoratest::tourStops(*form)) {
            connection().resetRowsFetched();
            const kelvoratest::TourVisit visit = kelvoratest::visitStop(*form, stop);
            if (visit.window.isEmpty()) continue;
            opened.push_back({stop.button + QLatin1Char(' ') + stop.caption, visit.window, connection().rowsFetched(),
                              heaviest(connection())});
        }
    }));
    ASSERT_GT(opened.size(), 20u);
    for (const Opened& o : opened) {
        std::printf("%s (%s): %lld rows\n", qPrintable(o.window), qPrintable(o.stop), static_cast<long long>(o.rows));
        EXPECT_LE(o.rows, kWindowRows) << qPrintable(o.window) << " " << qPrintable(o.stop) << o.detail;
    }
}

// The staff program on the same club: each page of its main window and each dialog of its
// settings page reads a screenful of each of its lists and its code tables.
TEST_F(FetchBoundTest, EveryStaffWindowReadsItsFirstScreenful) {
    zovoza::ZovozaProgram staff;
    ASSERT_TRUE(kelvoratest::startStaff(staff, path_, folder.path()))
        << ui::Messages::shownTexts().join('|').toStdString();
    struct Opened {
        QString stop;
        QString window;
        qint64 rows;
        std::string detail;
    };
    std::vector<Opened> opened;
    for (const kelvoratest::StaffStop& stop : kelvoratest::staffStops(*staff.mainWindow())) {
        staff.connection().resetRowsFetched();
        const kelvoratest::TourVisit visit = kelvoratest::visitStaffStop(*staff.mainWindow(), stop);
        if (visit.window.isEmpty()) continue;
        opened.push_back({stop.button + QLatin1Char(' ') + stop.caption, visit.window, staff.connection().rowsFetched(),
                          heaviest(staff.connection())});
    }
    staff.mainWindow()->onExitClicked();
    ASSERT_GE(opened.size(), 8u);
    for (const Opened& o : opened) {
        std::printf("%s (%s): %lld rows\n", qPrintable(o.window), qPrintable(o.stop), static_cast<long long>(o.rows));
        EXPECT_LE(o.rows, kWindowRows) << qPrintable(o.window) << " " << qPrintable(o.stop) << o.detail;
    }
}

// The query program on the same club: from its start to its one window painted it reads a
// screenful of each of its lists and its code tables.
TEST_F(FetchBoundTest, TheQueryWindowReadsItsFirstScreenful) {
    vaduv::VaduvProgram query;
    query.create();
    query.connection().resetRowsFetched();
    ASSERT_TRUE(query.start({"SYSDBA", "x", "WIN1250", "1", "0", "2", path_}, folder.filePath("Club/Main/Vaduv")))
        << ui::Messages::shownTexts().join('|').toStdString();
    vaduv::TLekerdezes& window = query.queryWindow();
    window.grab();
    QApplication::processEvents();
    const qint64 rows = query.connection().rowsFetched();
    const std::string detail = heaviest(query.connection());
    window.onExitClicked();
    std::printf("Lekerdezes (Vaduv): %lld rows%s\n", static_cast<long long>(rows), detail.c_str());
    EXPECT_GT(rows, 0);
    EXPECT_LE(rows, kWindowRows) << detail;
}

// "Rendelések" on a club whose products sit in product groups with units, VAT and stock:
// the pre-order list and the views left behind read a screenful, and afterwards no dataset
// the front desk opened on the way holds more than that.
TEST_F(FetchBoundTest, PreOrderListAndEveryDatasetOpenedReadOnlyWhatTheyShow) {
    qint64 rows = -1;
    std::string detail;
    QStringList whole;
    ASSERT_TRUE(run([&] {
        QTabWidget* tabs = form->findChild<QTabWidget*>(kMainPages);
        tabs->setCurrentIndex(TabBeallitasok);
        QApplication::processEvents();
        auto* button =
            frontdesktest::TabPage(form, TabBeallitasok)->findChild<QPushButton*>(QStringLiteral("BitBtn156"));
        ASSERT_NE(button, nullptr);
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        });
        closer.start(20);
        connection().resetRowsFetched();
        button->click();
        closer.stop();
        rows = connection().rowsFetched();
        detail = heaviest(connection());
        whole = datasetsReadWhole();
        tabs->setCurrentIndex(0);
    }));
    std::printf("Rendelések: %lld rows%s\n", static_cast<long long>(rows), detail.c_str());
    EXPECT_GE(rows, 0);
    EXPECT_LE(rows, kWindowRows) << detail;
    EXPECT_TRUE(whole.isEmpty()) << whole.join(QStringLiteral(", ")).toStdString();
}

// The member search's list is a search field: typing reads the first rows through the
// name index, and choosing one moves the member list to it without reading the list.
TEST_F(FetchBoundTest, MemberSearchFindsByNameThroughTheIndex) {
    qint64 typed = -1, chosen = -1;
    QString shown, current, detail;
    ASSERT_TRUE(run([&] {
        auto* search = program->windows().find(QStringLiteral("Tagokkeres"));
        ASSERT_NE(search, nullptr);
        search->show();
        QApplication::processEvents();
        auto* combo = search->findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
        ASSERT_NE(combo, nullptr);
        connection().resetRowsFetched();
        combo->searchFor(QStringLiteral("tóth h"));
        typed = connection().rowsFetched();
        ASSERT_GT(combo->count(), 0);
        const int last = combo->count() - 1;
        shown = combo->itemText(last);
        connection().resetRowsFetched();
        combo->setCurrentIndex(last);
        emit combo->activated(last);
        chosen = connection().rowsFetched();
        detail = QString::fromStdString(heaviest(connection()));
        current = program->dm().dataset("Tagok").field("NEV").toString();
        search->hide();
    }));
    EXPECT_LE(typed, 5 * ui::DBLookupComboBox::kSearchRows);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Tóth Hanna"))) << shown.toStdString();
    EXPECT_EQ(current, shown);
    EXPECT_LE(chosen, 100) << detail.toStdString();
}

}  // namespace
