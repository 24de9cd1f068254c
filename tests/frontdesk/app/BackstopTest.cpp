// The started front desk survives what goes wrong inside it: a handler that throws shows the
// one failure message (a database refusal its own text) and the receptionist carries on; an
// exception escaping an event outside any handler is stopped at the application object.
#include "database/Query.h"
#include "frontdesk/passes/Berleteladas.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace kelvora;

namespace {

class BackstopTest : public frontdesktest::FrontDeskGuiTest {
protected:
    // F2 still opens the pass sale, which closes again: the main window answers.
    void expectMainWindowAnswers() {
        auto* sale = window<TBerleteladas>("Berleteladas");
        ASSERT_NE(sale, nullptr);
        bool saleShown = false;
        whileModal([this] { QTest::keyClick(widget<QLineEdit>("Edit1"), Qt::Key_F2); },
                   [&] {
                       saleShown = sale->isVisible();
                       click("BitBtn2", sale);
                   });
        EXPECT_TRUE(saleShown);
        EXPECT_TRUE(form->isVisible());
    }
};

struct ThrowingHandlerCase {
    const char* what;
    std::function<void(db::DataModule&)> fail;
    QString shown;
};

TEST_F(BackstopTest, AThrowingHandlerShowsOneMessageAndTheProgramGoesOn) {
    const std::vector<ThrowingHandlerCase> cases = {
        {"programmer error", [](db::DataModule&) { throw std::logic_error("index out of range"); },
         ui::kUnexpectedErrorMessage},
        {"anything thrown", [](db::DataModule&) { throw 42; }, ui::kUnexpectedErrorMessage},
        {"database refusal",
         [](db::DataModule& dm) {
             db::Query q(dm.connection());
             q.setSql(QStringLiteral("execute block as begin exception E_RENDJEGY_NINCS; end"));
             q.execSql();
         },
         QStringLiteral("Nincs ilyen sorszámú rendelés vagy számla!")},
    };
    showMainWindow();
    auto* button = widget<QPushButton>("BitBtn15");
    ASSERT_NE(button, nullptr);
    for (const ThrowingHandlerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Messages::clearShown();
        const QMetaObject::Connection failing =
            ui::on(button, &QPushButton::clicked, form, [this, &c] { c.fail(*dm); });
        button->click();
        QObject::disconnect(failing);
        EXPECT_EQ(shownTexts(), QStringList{c.shown});
        ui::Messages::clearShown();
        expectMainWindowAnswers();
    }
}

// A timer connected past ui::on and an event filter: nothing guards them but the application.
TEST_F(BackstopTest, AnExceptionOutsideAnyHandlerIsStoppedAtTheEventLoop) {
    showMainWindow();
    ui::Messages::clearShown();
    QTimer timer;
    timer.setSingleShot(true);
    bool fired = false;
    QObject::connect(&timer, &QTimer::timeout, [&fired] {
        fired = true;
        throw std::runtime_error("timer");
    });
    timer.start(0);
    ASSERT_TRUE(testsupport::waitUntil([&fired] { return fired; }));
    EXPECT_EQ(shownTexts(), QStringList{ui::kUnexpectedErrorMessage});

    class ThrowingFilter : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::User) throw std::runtime_error("filter");
            return false;
        }
    } filter;
    form->installEventFilter(&filter);
    ui::Messages::clearShown();
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(form, &poke);
    form->removeEventFilter(&filter);
    EXPECT_EQ(shownTexts(), QStringList{ui::kUnexpectedErrorMessage});

    ui::Messages::clearShown();
    expectMainWindowAnswers();
}

}  // namespace
