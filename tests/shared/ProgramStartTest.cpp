// What every program sets up at its start: Qt's Hungarian texts, the end on the desktop's
// request, the shared embedded engine, and started programs that hold no database file.
#include "shared/Messages.h"
#include "shared/ProcessUtil.h"
#include "shared/ProgramStart.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <signal.h>

namespace {

TEST(QtTranslations, QtsOwnButtonsAndDialogsSpeakHungarian) {
    ASSERT_TRUE(ui::LoadQtHungarianTranslations(*QCoreApplication::instance()));
    EXPECT_NE(QCoreApplication::translate("QMessageBox", "Show Details..."), QStringLiteral("Show Details..."));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // The other tests of this program read Qt's texts untranslated.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// What a program started as every program starts (PrepareProgram) shows, whatever the
// machine's locale: the calendar's month and day names, a date field and a number.
struct LocaleShown {
    QString month, firstDay, date, number;
    bool nativeDialogs = true;
    QString fileModified;  // the file dialog's "Módosítás dátuma" of a file
};

// What the file dialog a program opens (FileDialogs) shows in its list's "Módosítás dátuma" of a
// file changed at `changed`, read once the list has it and the dialog cancelled.
QString fileDialogModified(const QDateTime& changed) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("ertesito.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1) return QStringLiteral("no file");
    file.close();
    // Stamped once written: closing the file would stamp it again.
    if (!file.open(QIODevice::ReadOnly) || !file.setFileTime(changed, QFileDevice::FileModificationTime))
        return QStringLiteral("no time");
    file.close();
    QString shown = QStringLiteral("the list never showed the file");
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* model = list ? list->model() : nullptr;
        const QModelIndex root = list ? list->rootIndex() : QModelIndex();
        for (int row = 0; model && row < model->rowCount(root); ++row)
            if (model->index(row, 0, root).data().toString() == QStringLiteral("ertesito.txt")) {
                shown = model->index(row, 3, root).data().toString();
                dialog->reject();
                return;
            }
        if (waited.elapsed() > 20000) dialog->reject();
    });
    poll.start(20);
    const bool testMode = ui::Messages::testMode();
    ui::Messages::setTestMode(false);
    ui::FileDialogs::openFileName(QStringLiteral("Fájl"), {}, folder.path());
    ui::Messages::setTestMode(testMode);
    return shown;
}

LocaleShown shownNow() {
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 3, 16));
    LocaleShown shown;
    if (auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        shown.month = month->text();
    if (auto* days = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        shown.firstDay = days->model()->data(days->model()->index(0, 1)).toString();
    shown.date = QDateEdit(QDate(2026, 3, 16)).text();
    shown.number = QLocale().toString(1234567.5, 'f', 1);
    shown.nativeDialogs = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    shown.fileModified = fileDialogModified(QDateTime(QDate(2026, 3, 16), QTime(10, 20)));
    return shown;
}

// Run in a process of its own, on the C locale (HungarianLocale.WhateverTheMachineHas).
TEST(HungarianLocaleUnderC, DISABLED_ShownOnceTheProgramIsPrepared) {
    QLocale::setDefault(QLocale::system());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    const LocaleShown before = shownNow();
    ASSERT_EQ(before.month, QStringLiteral("March")) << "the machine's own locale is not C here";
    ui::PrepareProgram(*QCoreApplication::instance());
    const LocaleShown after = shownNow();
    EXPECT_EQ(after.month, QString::fromUtf8("március"));
    EXPECT_EQ(after.firstDay, QStringLiteral("H"));
    EXPECT_EQ(after.date, QStringLiteral("2026. 03. 16."));
    EXPECT_EQ(after.number, QString::fromUtf8("1\u00a0234\u00a0567,5"));
    EXPECT_FALSE(after.nativeDialogs);
    EXPECT_EQ(after.fileModified, QStringLiteral("2026. 03. 16. 10:20"));
    // The file dialog's type column.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Mappa"));
}

TEST(HungarianLocale, WhateverTheMachineHas) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=HungarianLocaleUnderC.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// SIGTERM and SIGHUP reach the program's event loop, also with the engine running (the
// test program is attached to its database).
TEST(TerminationSignals, BecomeARequestInTheEventLoop) {
    db::Connection c;
    c.attach(testsupport::paramsFor(testsupport::freshDatabaseCopy()));
    int requests = 0;
    ui::HandleTerminationSignals([&requests] { ++requests; });
    for (int sig : {SIGTERM, SIGHUP}) {
        const int before = requests;
        ::raise(sig);
        EXPECT_TRUE(testsupport::waitUntil([&] { return requests > before; }, 5000)) << "signal " << sig;
    }
    c.detach();
}

// The client library would take SIGINT and SIGTERM for a shutdown thread of its own that
// races the program's end; the program's handling (here the default) stays after an attach.
TEST(TerminationSignals, StayWithTheProgramAfterAttach) {
    struct sigaction before {};
    ::sigaction(SIGINT, nullptr, &before);
    db::Connection c;
    c.attach(testsupport::paramsFor(testsupport::freshDatabaseCopy()));
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    c.detach();
}

TEST(SharedEmbeddedEngine, IsFoundAndNamedInTheEnvironment) {
    const QString root = db::UseSharedEmbeddedEngine(QCoreApplication::applicationDirPath());
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), root);
    QFile conf(root + QStringLiteral("/firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("\nServerMode = SuperClassic"));
}

class StartedProgramTest : public DatabaseTest {};

// A program started while attached holds no descriptor of the database file, nor of
// anything else but its standard channels.
TEST_F(StartedProgramTest, HoldsNoDescriptorOfTheDatabase) {
    ASSERT_TRUE(db().isAttached());
    qint64 pid = 0;
    ASSERT_TRUE(StartDetachedProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("30")},
                                     QProcessEnvironment::systemEnvironment(), {}, &pid));
    ASSERT_GT(pid, 0);
    const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
    // The kernel shows the new program a moment before it drops the descriptors marked
    // close-on-exec, so the list is read until it settles; a held one stays for good.
    const auto heldDescriptors = [&fdFolder] {
        QStringList held;
        for (const QString& fd : QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.toInt() <= 2) continue;
            const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
            if (!target.isEmpty()) held << target;
        }
        return held;
    };
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).endsWith(QLatin1String("sleep")),
                      5000);
    QStringList held;
    testsupport::waitUntil([&] { return (held = heldDescriptors()).isEmpty(); }, 3000);
    ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(held.isEmpty()) << held.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(held.contains(QFileInfo(databasePath()).canonicalFilePath()));
}

}  // namespace
