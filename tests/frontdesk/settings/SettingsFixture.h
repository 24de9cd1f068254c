#pragma once
// What the settings windows' tests share: the front desk's data module on the test's
// database, two workstations (5 own, 6 another), two operators, a stand-in main window
// holding the session, and the windows in a registry as the program makes them.
#include "core/FrontDeskTabs.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/core/FrontDeskFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace settingstest {

// The main window as the settings windows see it: only its session.
class SessionHolder : public QWidget, public kelvora::SessionOwner {
public:
    kelvora::Session& session() override { return session_; }

private:
    kelvora::Session session_;
};

// Types into a line edit as an operator does, replacing what it held.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events carrying the text, so that accented letters arrive as typed.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

class SettingsTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        frontdesktest::addWorkstation(harness(), 5, {{"LCDTOROLIDO", 3}});
        frontdesktest::addWorkstation(harness(), 6, {{"LCDTOROLIDO", 4}});
        anna = frontdesktest::addOperator(harness(), {{"NEV", "Anna"}, {"CAPSLOCK", "F"}});
        bela = frontdesktest::addOperator(harness(), {{"NEV", "Béla"}, {"CAPSLOCK", "F"}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Ibini", "Alk", "Elado", "Rendszer", "Valuta"})
            dm->dataset(QString::fromLatin1(name)).open();
        EXPECT_TRUE(dm->dataset(QStringLiteral("Ibini")).locate(QStringLiteral("AZON"), 5));
        EXPECT_TRUE(dm->dataset(QStringLiteral("Alk")).locate(QStringLiteral("AZON"), anna));
        EXPECT_TRUE(dm->dataset(QStringLiteral("Elado")).locate(QStringLiteral("AZON"), 1));
    }
    void TearDown() override {
        windows.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // The registry with the main window's stand-in (its session taken from the current
    // rows) and the windows `declare` adds; created in that order.
    void makeWindows(const std::function<void(ui::WindowRegistry&)>& declare) {
        windows = std::make_unique<ui::WindowRegistry>();
        windows->add(QStringLiteral("Form1"), [] { return new SessionHolder; });
        kelvora::ProvideMainWindowRoles(*windows, QStringLiteral("Form1"));
        declare(*windows);
        windows->createAll();
        kelvora::FindSession(*windows)->takeFrom(*dm);
    }
    db::Dataset& ds(const char* name) { return dm->dataset(QString::fromLatin1(name)); }
    int currentKey(const char* name) { return ds(name).field(QStringLiteral("AZON")).toInt(); }

    int anna = 0;
    int bela = 0;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ui::WindowRegistry> windows;
};

}  // namespace settingstest
