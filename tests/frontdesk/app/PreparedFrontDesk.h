#pragma once
// Kelvora as its start-up leaves it, without the main window's modal loop: every window
// created and connected by the program's own wiring, the database connected, the operator,
// unit and workstation loaded and the main window shown. Tests then open the program's own
// dialogs and walk its roles. A dialog a test does not expect (one a role opens, or a
// question of a confirmed action) is recorded and closed, so no test waits on it. The
// shared verbs look in the main window.
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/MainPages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace kelvoratest {

// The main window's pages and the main menu tab's controls the program tests reach, by their
// designer names.
inline constexpr char kMainPages[] = "PageControl1";
inline constexpr char kFomenuCode[] = "Edit1";
inline constexpr char kFomenuClearDisplay[] = "BitBtn15";
inline constexpr char kFomenuSellPass[] = "BitBtn16";
inline constexpr char kFomenuSellProduct[] = "BitBtn18";
inline constexpr char kFomenuNewMember[] = "BitBtn25";
inline constexpr char kFomenuLowerValue[] = "Panel149";
inline constexpr char kFomenuUpperValue[] = "Panel150";
inline constexpr char kFomenuInvoice[] = "BitBtn4";
inline constexpr char kRoomBoardCode[] = "Edit2";
inline constexpr char kPoolBoardCode[] = "Edit7";

// The new member form's, which the main menu, the boards and the pass sale open.
inline constexpr char kNewMemberName[] = "Edit1";
inline constexpr char kNewMemberCode[] = "Edit9";
inline constexpr char kNewMemberOk[] = "BitBtn1";

class PreparedFrontDesk : public frontdesktest::FrontDeskTest {
public:
    template <class T>
    T* window(const QString& name) {
        return program->windows().get<T>(name);
    }

protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}, {"VISSZABELEPTETHET", "T"}});
        frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATBELEPES", "F"}, {"KULCSKOTELEZO", "F"}});
        prepareDatabase();
        program = std::make_unique<kelvora::KelvoraProgram>();
        program->create();
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("Club/Main"));
        program->loader().setProgramFile(folder.filePath(QStringLiteral("Club/Main/Kelvora")));
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kDatabasePasswordVariable), QStringLiteral("masterkey"));
        program->loader().setArguments({"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()}, env);
        ASSERT_TRUE(program->loader().PrepareWorkstation()) << ui::Messages::shownTexts().join('|').toStdString();
        form = program->windows().get<kelvora::MainWindow>(QStringLiteral("Form1"));
        testedWindow = form;
        form->show();
        QCoreApplication::processEvents();
        ui::Messages::clearShown();
        connect();
    }
    void TearDown() override {
        closer.stop();
        if (form) form->hide();
        program.reset();
        FrontDeskTest::TearDown();
    }
    // Rows the test needs before the program reads them.
    virtual void prepareDatabase() {}

public:
    using FrontDeskTest::today;

    // A button of a main-window tab, clicked as the receptionist does: the tab in front first.
    void clickOnTab(int tab, const char* button) {
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(tab);
        click(QString::fromLatin1(button), frontdesktest::TabPage(form, tab));
    }

    // Modal dialogs other than `keep` are recorded by name and closed as they come up.
    void closeOtherDialogs(QWidget* keep = nullptr) { kept = keep ? QList<QWidget*>{keep} : QList<QWidget*>{}; }
    void closeOtherDialogs(const QList<QWidget*>& keep) { kept = keep; }

    int op = 0;
    QTemporaryDir folder;
    std::unique_ptr<kelvora::KelvoraProgram> program;
    kelvora::MainWindow* form = nullptr;
    QStringList closedDialogs;
    QTimer closer;

private:
    void connect() {
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || kept.contains(modal) || modal == form) return;
            closedDialogs << modal->objectName();
            modal->reject();
        });
        closer.start();
    }
    QList<QWidget*> kept;
};

}  // namespace kelvoratest
