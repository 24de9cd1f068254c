#pragma once
// The front desk's GUI test base: the program's own windows, declared and connected as
// the program does it (DeclareWindows, ConnectWindows), on the test's database as the
// start-up leaves it (operator loaded, workstation row current, loading steps run), with
// the test's clock in the main window. A test reads like a receptionist's script (GuiVerbs).
#include "core/StartupSteps.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/Wait.h"

#include <memory>

namespace frontdesktest {

class FrontDeskGuiTest : public FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = addOperator(harness(), operatorColumns());
        addWorkstation(harness(), 1, workstationColumns());
        prepareDatabase();
        dm = startedFrontDesk(db(), op);
        windows = std::make_unique<ui::WindowRegistry>();
        kelvora::DeclareWindows(*windows, *dm);
        windows->createAll();
        kelvora::ConnectWindows(*windows, *dm);
        form = windows->get<kelvora::MainWindow>(QStringLiteral("Form1"));
        form->setClock(clock);
        form->setSessionStart(clock.now());
        form->session().takeFrom(*dm);
    }
    void TearDown() override {
        windows.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    virtual testsupport::Row operatorColumns() const { return {}; }
    virtual testsupport::Row workstationColumns() const { return {{"VALUTAAZON", 2}}; }
    // Rows the test needs before the data module reads them.
    virtual void prepareDatabase() {}

    // The main window shown, as the receptionist sees it.
    void showMainWindow() {
        form->show();
        ASSERT_TRUE(testsupport::waitUntil([this] { return form->isVisible(); }));
    }

    // A window of the program by its designer name.
    template <typename T = QWidget>
    T* window(const QString& name) const {
        T* w = windows->get<T>(name);
        EXPECT_NE(w, nullptr) << "no window " << name.toStdString();
        return w;
    }

    QWidget* mainWindow() const override { return form; }

    int op = 0;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ui::WindowRegistry> windows;
    kelvora::MainWindow* form = nullptr;
};

}  // namespace frontdesktest
