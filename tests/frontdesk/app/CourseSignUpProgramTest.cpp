// The course sign-up window in the started front desk: "Felíratkozás" of the courses tab
// opens it on the tab's course, its "T" reaches the new-member form and its "B+" the pass
// sale in course mode, and the occasions dialog prints through its receipt.
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "frontdesk/courses/Tanfolyamtagok.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using namespace kelvora;

namespace {

// Seeds a small course database and drives the sign-up window from the front desk as an operator
// would. Each test passes its clicks to openSignUp, which runs them while the window is modal and
// then leaves it. Dialogs that those clicks open are closed by the fixture and collected in
// closedDialogs, so a test compares that list with the names and order it expects. The row a
// button acts on is set through the shared Tanfolyamtagok dataset, so select has to come before
// the click.
class CourseSignUpProgram : public kelvoratest::PreparedFrontDesk {
protected:
    void prepareDatabase() override {
        const int instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}, {"AKTIV", "T"}});
        const int kind = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}});
        const int room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        // A second course with no occasion. It comes first both by insertion and by name, so a
        // window that merely opened on the first course would show "Aerobik" and fail the test.
        insert("TANFOLYAM", {{"MEGNEV", "Aerobik"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"LETSZAM", 4}});
        course = insert("TANFOLYAM", {{"MEGNEV", "Jóga kezdő"},
                                      {"AKTIV", "T"},
                                      {"EGYSEGAZON", 1},
                                      {"LETSZAM", 4},
                                      {"DIJ", 20000},
                                      {"ALAPBERLET", "T"}});
        // The occasion falls on the fixture's today, and it needs the ids of the room, instructor,
        // kind and course inserted above.
        insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", course},
                                    {"DATUMTOL", today},
                                    {"IDOTOL", QTime(9, 0)},
                                    {"IDOIG", QTime(10, 0)},
                                    {"TEREMAZON", room},
                                    {"OKTATOKAZON", instructor},
                                    {"EDZESTIPUSAZON", kind},
                                    {"EGYSEGAZON", 1}});
        const int member = insert("TAGOK", {{"NEV", "Tag Tamás"}, {"EAN", "7000007"}, {"AKTIV", "T"}});
        // No TAGOKAZON here: this enrolment belongs to nobody in TAGOK and nothing is paid. The
        // next one is linked to a member and has paid 20000, the full DIJ of the course.
        stranger = insert("TANFOLYAMTAGOK",
                          {{"TANFOLYAMAZON", course}, {"NEV", "Idegen Ida"}, {"OSSZEG", 0}, {"LEMONDTA", "F"}});
        paidMember = insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course},
                                               {"TAGOKAZON", member},
                                               {"NEV", "Tag Tamás"},
                                               {"OSSZEG", 20000},
                                               {"LEMONDTA", "F"}});
        // The enrolments list joins the operator who enrolled.
        exec("update TANFOLYAMTAGOK set ALKAZON = :O, DATUM = current_timestamp", {{"O", op}});
    }
    // Runs `inside` in the sign-up window opened from the courses tab, then leaves it.
    QString openSignUp(const std::function<void(TTanfolyamtagok&)>& inside) {
        auto* signUp = window<TTanfolyamtagok>(QStringLiteral("Tanfolyamtagok"));
        EXPECT_NE(signUp, nullptr);
        // The sign-up window is exempt from the automatic closing, otherwise it would be gone
        // before the callback could use it.
        closeOtherDialogs(signUp);
        QString shown;
        whileModal([&] { clickOnTab(TabTanfolyamok, "BitBtn115"); },
                   [&] {
                       QWidget* modal = QApplication::activeModalWidget();
                       shown = modal ? modal->objectName() : QString();
                       // When another dialog or none comes up, the callback is skipped and the
                       // returned name, empty for none, tells the test what happened.
                       if (modal == signUp) {
                           inside(*signUp);
                           // Leaving by the window's own button ends its modal loop, so the click
                           // on the tab can return.
                           click(QStringLiteral("BitBtn19"), signUp);
                       }
                   });
        return shown;
    }
    // An ASSERT returns only from this helper, so after a failed locate the caller's next click
    // still runs, though the test is already marked as failed.
    void select(TTanfolyamtagok& w, int enrolment) {
        ASSERT_TRUE(program->dm().dataset("Tanfolyamtagok").locate("AZON", enrolment));
        // The row was moved through the dataset and not by a click in the list, so the window's
        // figures are refreshed by hand.
        w.RefreshCourseFigures();
    }
    int course = 0, stranger = 0, paidMember = 0;
};

TEST_F(CourseSignUpProgram, FeliratkozasOpensTheWindowOnTheTabsCourse) {
    // Hides the fixture's numeric course id; the text is copied out while the window is still
    // open.
    QString course;
    EXPECT_EQ(openSignUp([&](TTanfolyamtagok& w) {
                  course = widget<QComboBox>(QStringLiteral("DBLookupComboBox1"), &w)->currentText();
              }),
              "Tanfolyamtagok");
    EXPECT_EQ(course, "Jóga kezdő");
    EXPECT_TRUE(closedDialogs.isEmpty()) << closedDialogs.join('|').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(CourseSignUpProgram, ItsTAndBPlusReachTheNewMemberFormAndThePassSale) {
    openSignUp([&](TTanfolyamtagok& w) {
        // The two buttons need different rows: the enrolment without a member leads to the
        // new-member form, the member's paid one to the pass sale.
        select(w, stranger);
        click(QStringLiteral("BitBtn6"), &w);
        select(w, paidMember);
        click(QStringLiteral("BitBtn7"), &w);
    });
    EXPECT_EQ(closedDialogs, (QStringList{"Tagfelvetel", "Berleteladas"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(CourseSignUpProgram, ItsEnrolmentPaymentMailAndNotesButtonsReachTheirDialogs) {
    openSignUp([&](TTanfolyamtagok& w) {
        select(w, stranger);
        click(QStringLiteral("BitBtn1"), &w);
        click(QStringLiteral("BitBtn4"), &w);
        click(QStringLiteral("BitBtn5"), &w);
        click(QStringLiteral("BitBtn12"), &w);
        click(QStringLiteral("BitBtn16"), &w);
    });
    // Five clicks give five names, with the payment dialog twice because BitBtn4 and BitBtn5 both
    // open it.
    EXPECT_EQ(closedDialogs, (QStringList{"Tanfolyamtagokfelvetel", "Tanfolyambefizetes", "Tanfolyambefizetes",
                                          "Tanfolyamemail", "Tanfolyammegjegyzesmodosit"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

}  // namespace
