// The till gate in the started front desk: an operator under till control at a
// workstation under till control meets the till window before the front desk, gets in
// only after opening the main till, and the exit warns while the tills are not closed;
// a main till already closed ends the program from the till window.
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/app/WhenShown.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;

namespace {

// The till's "Kilépés", by its designer name.
constexpr char kTillGateExit[] = "BitBtn1";

using kelvoratest::WhenShown;

class TillGateProgramTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Pénztáros Panni"}, {"KASSZAELLENOR", "T"}});
        frontdesktest::addWorkstation(harness(), 1, {{"KASSZAELLENOR", "T"}, {"KASSZAUZENET", "F"}});
        program = std::make_unique<KelvoraProgram>();
        program->create();
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("Club/Main");
        program->loader().setProgramFile(folder.filePath("Club/Main/Kelvora"));
        form = program->windows().get<MainWindow>("Form1");
        till = program->windows().get<TKassza>("Kassza");
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        program->loader().setArguments({"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()}, env);
    }
    void TearDown() override {
        program.reset();
        FrontDeskTest::TearDown();
    }
    // Starts the program and waits for its end.
    bool runToTheEnd() {
        QSignalSpy ended(program.get(), &KelvoraProgram::ended);
        program->loader().show();
        return QTest::qWaitFor([&] { return ended.count() > 0; }, 20000);
    }

    int op = 0;
    QTemporaryDir folder;
    std::unique_ptr<KelvoraProgram> program;
    MainWindow* form = nullptr;
    TKassza* till = nullptr;
};

TEST_F(TillGateProgramTest, TheTillComesFirstAndTheExitWarnsWhileItIsOpen) {
    bool frontDeskBeforeTill = false, tillShown = false, inFrontDesk = false;
    QStringList atTill;
    WhenShown tillUp(till, [&] {
        tillShown = true;
        frontDeskBeforeTill = inFrontDesk;
        atTill = ui::Messages::shownTexts();
        ui::Messages::queueAnswer(ui::Answer::Yes);  // "Valóban kasszát nyit?"
        click("BitBtn5", till);
        click(kTillGateExit, till);
    });
    WhenShown formUp(form, [&] {
        // The till gate runs once the window is up; the front desk is the operator's after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tillShown && !till->isVisible(); }, 10000));
        inFrontDesk = true;
        ui::Messages::clearShown();
        ui::Messages::queueAnswer(ui::Answer::No);  // "Valóban kilép?": stays
        form->onExitClicked();
        EXPECT_FALSE(form->exitCompleted());
        ui::Messages::queueAnswer(ui::Answer::Yes);
        form->onExitClicked();
    });
    ASSERT_TRUE(runToTheEnd());
    EXPECT_TRUE(tillShown);
    EXPECT_FALSE(frontDeskBeforeTill);
    EXPECT_EQ(atTill, (QStringList{"A főkassza még nincs nyitva !", "A váltókassza még nincs nyitva !"}));
    const QStringList warnings{"A főkassza még nincs lezárva !", "A váltókassza még nincs lezárva !", "Valóban kilép?"};
    EXPECT_EQ(ui::Messages::shownTexts(), warnings + warnings);
    EXPECT_EQ(committedValue(QStringLiteral("select KASSZANYITVA from ASTAT where ALKAZON = %1").arg(op)).toString(),
              "F");
    EXPECT_FALSE(till->ExitRequested());
}

TEST_F(TillGateProgramTest, AClosedMainTillEndsTheProgramFromTheTillWindow) {
    // The day was worked and closed earlier; the operator comes back after lunch.
    insert("ASTAT", {{"ALKAZON", op},
                     {"BELEPDATUM", today},
                     {"EGYSEGAZON", 1},
                     {"VALUTAAZON", 1},
                     {"KASSZANYITVA", "F"},
                     {"KASSZAZARVA", "T"},
                     {"KASSZAVNYITVA", "T"},
                     {"KASSZAVZARVA", "F"}});
    bool frontDeskReached = false;
    WhenShown tillUp(till, [&] { click(kTillGateExit, till); });
    WhenShown formUp(form, [&] {
        static_cast<void>(QTest::qWaitFor([&] { return form->exitCompleted(); }, 10000));
        frontDeskReached = !form->exitCompleted();
        if (frontDeskReached) form->onExitClicked();
    });
    ASSERT_TRUE(runToTheEnd());
    EXPECT_FALSE(frontDeskReached);
    EXPECT_TRUE(till->ExitRequested());
    EXPECT_EQ(ui::Messages::shownTexts(),
              (QStringList{"A váltókassza még nincs nyitva !",
                           "Mivel a főkassza zárva van, ezért nem léphetsz be a főprogramba !"}));
    // The exit wrote the log-out row as usual.
    EXPECT_EQ(committedValue(QStringLiteral("select BELEP from ASTAT where ALKAZON = %1").arg(op)).toString(), "F");
}

// The till window ends the program through the main window's own exit and mails its
// closing report through the program's mailer.
TEST_F(TillGateProgramTest, TheTillReachesTheExitAndTheMailer) {
    ASSERT_NE(till->programExit(), nullptr);
    EXPECT_NE(dynamic_cast<TillReportMailer*>(&till->reportMail()), nullptr);
}

}  // namespace
