// Enter and Escape in the front desk's dialogs, as a receptionist's keyboard uses them: Escape
// cancels and closes, Enter runs the default action (it confirms, or refuses with a message).
#include "core/EgysegvaltasUnit.h"
#include "core/KijelentkezesUnit.h"
#include "frontdesk/cashdesk/EgyebbekifizetesekUnit.h"
#include "frontdesk/cashdesk/EgyebfizmodUnit.h"
#include "frontdesk/members/TagokkeresUnit.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace kelvora;

namespace {

class DialogKeys;
struct DialogCase : NamedCase {
    // The dialog as its caller leaves it before showing it; owned by the fixture.
    std::function<QDialog*(DialogKeys&)> open;
};

class DialogKeys : public mainwindowtest::MainWindowTest, public ::testing::WithParamInterface<DialogCase> {
public:
    db::DataModule& module() { return *dm; }
    ui::WindowRegistry& registry() { return *windows; }
    QDialog* keep(QDialog* d) {
        owned.emplace_back(d);
        return d;
    }

protected:
    void TearDown() override {
        owned.clear();
        MainWindowTest::TearDown();
    }
    // The dialog shown, the key pressed where the focus is (the dialog itself when nothing has it).
    QDialog* press(Qt::Key key) {
        QDialog* d = GetParam().open(*this);
        d->show();
        d->activateWindow();
        QCoreApplication::processEvents();
        QWidget* target = d->focusWidget() ? d->focusWidget() : d;
        ui::Messages::clearShown();
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
        return d;
    }
    std::vector<std::unique_ptr<QDialog>> owned;
};

TEST_P(DialogKeys, EscapeCancels) {
    QDialog* d = press(Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_P(DialogKeys, EnterRunsTheDefaultAction) {
    QDialog* d = press(Qt::Key_Return);
    const bool confirmed = !d->isVisible() && d->result() == QDialog::Accepted;
    const bool refused = d->isVisible() && !ui::Messages::shown().isEmpty();
    EXPECT_TRUE(confirmed || refused) << "visible " << d->isVisible() << ", messages "
                                      << ui::Messages::shownTexts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogKeys,
    ::testing::Values(DialogCase{{"OperatorSwitchLogIn"},
                                 [](DialogKeys& t) {
                                     auto* d = t.registry().get<TKijelentkezes>("Kijelentkezes");
                                     d->FormShow();
                                     return static_cast<QDialog*>(d);
                                 }},
                      DialogCase{{"BusinessUnitSwitch"},
                                 [](DialogKeys& t) {
                                     auto* d = t.registry().get<TEgysegvaltas>("Egysegvaltas");
                                     d->FormShow();
                                     return static_cast<QDialog*>(d);
                                 }},
                      DialogCase{{"SplitPayment"},
                                 [](DialogKeys& t) {
                                     auto* d = new TEgyebfizmod(t.module());
                                     d->SetAmountDue(QStringLiteral("0"));
                                     return t.keep(d);
                                 }},
                      DialogCase{{"CashInOut"},
                                 [](DialogKeys& t) {
                                     return t.keep(new TEgyebbekifizetesek(
                                         t.module(), [](const report::PreparedReport&, const QString&) {}));
                                 }},
                      DialogCase{{"MemberSearch"}, [](DialogKeys& t) { return t.keep(new TTagokkeres(t.module())); }}),
    CaseName());

}  // namespace
