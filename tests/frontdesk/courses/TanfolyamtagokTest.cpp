// The course sign-up window on a real database: the five figures over payments and the
// guests' day tickets (archive included), the buttons of the selected enrolment with the
// operator's rights, what each action hands to the procedures ("T", "B+", "B++", "B-", "F",
// "Add"), the payment receipt straight to the printer or into the preview, and leaving.
#include "frontdesk/courses/Tanfolyamtagok.h"

#include "core/Session.h"
#include "database/Dataset.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;
using testsupport::Row;

namespace {

// The sign-up window's controls, by their designer names.
constexpr char kSignUpSlots[] = "DBLookupComboBox2";
// The fee options in the order the window offers them. The first is passed to a sale as option 1.
constexpr char kSignUpFullOption[] = "RadioButton3";
constexpr char kSignUpStudentOption[] = "RadioButton4";
constexpr char kSignUpVatOption[] = "RadioButton5";
// Edit1 to Edit5 hold the five figures of the course, which RefreshCourseFigures() brings up to
// date.
constexpr char kSignUpHeadcount[] = "Edit1";
constexpr char kSignUpPaidInFull[] = "Edit2";
constexpr char kSignUpPaidInPart[] = "Edit3";
constexpr char kSignUpCancelled[] = "Edit4";
constexpr char kSignUpTotal[] = "Edit5";
// Shows why a sale is refused, for instance when the student option is chosen for a member who is
// not a student.
constexpr char kSignUpMessage[] = "Edit6";
constexpr char kSignUpNewNote[] = "Edit7";
constexpr char kSignUpPaidTotal[] = "DBEdit14";
constexpr char kSignUpPayment[] = "BitBtn4";
constexpr char kSignUpRefund[] = "BitBtn5";
constexpr char kSignUpRegister[] = "BitBtn6";
// This button and the promotional one further down both sell a course pass. They differ in the
// flag stored with the enrolment: "F" here, "T" there.
constexpr char kSignUpSell[] = "BitBtn7";
constexpr char kSignUpRemovePass[] = "BitBtn8";
constexpr char kSignUpAddOccasions[] = "BitBtn9";
constexpr char kSignUpTakeOccasions[] = "BitBtn10";
constexpr char kSignUpPromoSell[] = "BitBtn11";
constexpr char kSignUpReceipt[] = "BitBtn13";
constexpr char kSignUpRecount[] = "BitBtn14";
constexpr char kSignUpAddNote[] = "BitBtn15";
constexpr char kSignUpClose[] = "BitBtn19";
// The upper list holds the enrolments of the course and the second one the payments of the
// selected enrolment.
constexpr char kSignUpMembers[] = "AutosizeDBGrid1";
constexpr char kSignUpPayments[] = "AutosizeDBGrid2";

// One object plays all three windows the sign-up window can call. It writes down what it was
// handed and returns what the test has preset, so no real form has to be filled in.
class RecordingCourseWindows : public CourseMemberRegistration, public CoursePassSale, public CoursePassOccasions {
public:
    std::optional<RegisteredMember> registerMember(const NewMemberDetails& d) override {
        registered << d.name + QLatin1Char('|') + d.code;
        return member;
    }
    // The amounts are kept as text with their scale, so 24000.5 is recorded as "24000.5000". A
    // changed scale would show up as a failing comparison.
    std::optional<int> sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) override {
        sales << QStringLiteral("%1|%2|%3").arg(option).arg(fee.toString(), paid.toString());
        return pass;
    }
    void changeCourseMemberOccasions(const QString& sign) override { occasions << sign; }
    // Both answers start empty, which stands for a form left without saving. A test that wants a
    // success sets them before the click.
    std::optional<RegisteredMember> member;
    std::optional<int> pass;
    QStringList registered, sales, occasions;
};

// Each test gets one course with fees, a second one without, and a registered member. Enrolments
// are added by the tests themselves before open(), since the window reads them as it comes up.
class TanfolyamtagokTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        // The receipt printer belongs to the workstation. Its name "Blokk" comes back in what the
        // print and preview doubles record.
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERBLOKK", "Blokk"}});
        const int instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}, {"AKTIV", "T"}});
        const int kind = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}});
        const int room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        // The group list's first group filters the course list as the window opens.
        const int group = insert("TANFOLYAMCSOP", {{"MEGNEV", "Felnőtt"}});
        // The full and the student option are offered, the VAT and the other one are not. The
        // limit of 2 is low enough for three enrolments to exceed it, and the fee of 24000.5 makes
        // a lost fraction visible.
        course = insert("TANFOLYAM", {{"MEGNEV", "Jóga kezdő"},
                                      {"TANFOLYAMCSOPAZON", group},
                                      {"AKTIV", "T"},
                                      {"EGYSEGAZON", 1},
                                      {"LETSZAM", 2},
                                      {"DIJ", "24000.5"},
                                      {"KEDVDIJ", 18000},
                                      {"AFASDIJ", 30000},
                                      {"EGYEBDIJ", 0},
                                      {"ALAPBERLET", "T"},
                                      {"KEDVBERLET", "T"},
                                      {"AFASBERLET", "F"},
                                      {"EGYEBBERLET", "F"},
                                      {"MEGJEGY2", ""},
                                      {"DATUM", clock.now()}});
        other = insert(
            "TANFOLYAM",
            {{"MEGNEV", "Pilates"}, {"TANFOLYAMCSOPAZON", group}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"LETSZAM", 5}});
        auto slot = [&](int c, const QDate& day) {
            return insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", c},
                                               {"DATUMTOL", day},
                                               {"IDOTOL", QTime(9, 0)},
                                               {"IDOIG", QTime(10, 0)},
                                               {"TEREMAZON", room},
                                               {"OKTATOKAZON", instructor},
                                               {"EDZESTIPUSAZON", kind},
                                               {"EGYSEGAZON", 1}});
        };
        // The earliest slot counts as the first day of the course: the window shows it in its slot
        // list and the receipt prints it.
        firstSlot = slot(course, QDate(2026, 12, 7));
        slot(course, QDate(2026, 12, 14));
        otherSlot = slot(other, QDate(2026, 12, 8));
        // The member's code differs from the one enrol() gives an enrolment, so a test can see
        // whether the enrolment took over the member's own code. DIAK is "F", which rules out the
        // student fee.
        member = insert("TAGOK", {{"NEV", "Tag Tamás"}, {"EAN", "7000007"}, {"AKTIV", "T"}, {"DIAK", "F"}});
        // The module is started after the rows exist, and the session is filled from the started
        // module, in that order.
        dm = frontdesktest::startedFrontDesk(db(), op);
        session.takeFrom(*dm);
    }
    // The window works on the module and the session, so it has to go before the module does, and
    // the database goes last.
    void TearDown() override {
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Adds an enrolment and, unless nothing was paid, a payment of the same sum, so that the paid
    // total and the payments agree from the start. Returns the key of the enrolment, not that of
    // the payment.
    int enrol(const char* name, const char* paid, const Row& more = {}) {
        Row r{{"TANFOLYAMAZON", course}, {"NEV", QString::fromUtf8(name)},
              {"EAN", "2000001"},        {"OSSZEG", paid},
              {"LEMONDTA", "F"},         {"AKCIOS", "F"},
              {"ALKAZON", op},           {"DATUM", clock.now()}};
        // Values in `more` replace the defaults of the same name, which is how a test moves the
        // enrolment to another course or marks it cancelled.
        for (auto it = more.begin(); it != more.end(); ++it) r.insert(it.key(), it.value());
        const int key = insert("TANFOLYAMTAGOK", r);
        // The sum is compared as text, so "0" is the one spelling that leaves out the payment.
        if (QString::fromLatin1(paid) != QLatin1String("0"))
            insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", key},
                                          {"OSSZEG", paid},
                                          {"FIZMODAZON", 1},
                                          {"ALKALMATFIZET", "F"},
                                          {"ALKAZON", op},
                                          {"DATUM", clock.now()}});
        return key;
    }
    // A day-ticket guest's entry to a slot, from today's tables or from the archive.
    void guestEntry(int slot, const char* price, bool archived, int person = 1) {
        // These keys are given by hand from a counter that starts at 9000, so the first guest has
        // ticket 9001 and entry 9002. The counter is shared, which keeps the keys of current and
        // archived rows apart.
        const int ticket = ++keys;
        insert(archived ? "BTOROL" : "BTORZS", {{"AZON", ticket}, {"BERLETAR", price}, {"TAGOKAZON", person}});
        const int entry = ++keys;
        insert(archived ? "BSTATTOROL" : "BSTAT", {{"AZON", entry}, {"BTORZSAZON", ticket}, {"TAGOKAZON", person}});
        // The row for the slot looks the same in both cases. Whether the price is in the current
        // or the archived tables can be found out through BSTATAZON alone.
        insert("TANFOLYAMBELEPES", {{"TANFOLYAMIDOPONTAZON", slot}, {"TAGOKAZON", person}, {"BSTATAZON", entry}});
    }
    // Opens the window on `course` with the doubles in place. Without a `rights` function the
    // buttons are not held back, as the sale tests show by using them.
    void open(std::function<bool(const QString&)> rights = {}) {
        dm->dataset("Tanfolyam").open();
        // The course is made current before the window is created, so that it opens on this one
        // and not on the other.
        dm->dataset("Tanfolyam").locate("AZON", course);
        window = std::make_unique<TTanfolyamtagok>(*dm, session, std::move(rights), clock);
        TTanfolyamtagok::Windows w;
        w.registration = &doubles;
        w.passSale = &doubles;
        w.occasions = &doubles;
        // The course tab itself is not part of these tests, so its refresh is just counted.
        w.courseTabRefresh = [this] { ++tabRefreshes; };
        window->setWindows(w);
        TTanfolyamtagok::Outputs o;
        // Nothing reaches a printer. The entry keeps the way taken, the printer's name and the
        // number of pages, as in "print Blokk 1".
        o.print = [this](const report::PreparedReport& r, const QString& printer) {
            printed << QStringLiteral("print %1 %2").arg(printer).arg(r.pageCount());
        };
        o.preview = [this](const report::PreparedReport& r, const QString& printer) {
            printed << QStringLiteral("preview %1 %2").arg(printer).arg(r.pageCount());
            // The texts of the previous preview are dropped, so the checks see the latest receipt
            // alone.
            previewTexts.clear();
            for (const report::PreparedPage& page : r.pages)
                for (const report::DrawItem& item : page.items) previewTexts << item.text;
        };
        window->setOutputs(o);
        window->show();
        // Opening filters the course list, which could move the cursor. If that happened, the rest
        // of the test would work on the wrong course.
        ASSERT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), course);
    }
    // Moves to an enrolment and has the window work out its figures and buttons again. The
    // assertion ends this helper only, so after a failure the calling test still goes on.
    void select(int enrolment) {
        ASSERT_TRUE(dm->dataset("Tanfolyamtagok").locate("AZON", enrolment));
        window->RefreshCourseFigures();
    }
    QString text(const char* name) { return widget<QLineEdit>(name, window.get())->text(); }
    bool enabled(const char* name) { return widget<QPushButton>(name, window.get())->isEnabled(); }
    // Reads the stored row and not the window's dataset, so a value that was changed on screen but
    // not saved does not pass.
    Row enrolment(int key) {
        return row("select TAGOKAZON, BTORZSAZON, AKCIOS, EAN, OSSZEG from TANFOLYAMTAGOK where AZON = :A",
                   {{"A", key}});
    }
    QWidget* mainWindow() const override { return window.get(); }

    ui::TAutosizeDBGrid* grid(const char* name) { return widget<ui::TAutosizeDBGrid>(name, window.get()); }
    // Finds the column by its title, so the tests do not depend on the order of columns. An
    // unknown title is reported as a failure and gives an invalid index.
    static QModelIndex cell(ui::TAutosizeDBGrid* grid, int row, const QString& title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title) return grid->model()->index(row, c);
        ADD_FAILURE() << "no column " << title.toStdString();
        return {};
    }
    static QLineEdit* openEditor(ui::TAutosizeDBGrid* grid) {
        // Qt removes a closed cell editor with a deferred delete. Carrying that out first keeps an
        // old editor from being taken for a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) return open;
        return nullptr;
    }
    // Types into a list's cell as a person does: a double click on it (or F2), the text, then
    // the cell left by `leave`. Whether a cell editor took the text.
    bool typeIntoCell(ui::TAutosizeDBGrid* grid, int row, const QString& title, const QString& text,
                      const std::function<void()>& leave) {
        const QModelIndex at = cell(grid, row, title);
        grid->setFocus();
        grid->setCurrentIndex(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // If the double click opened an editor, F2 is not sent, as it would go to a grid already
        // being edited.
        if (!openEditor(grid)) QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = openEditor(grid);
        // The old content is selected, so the typed text replaces it and is not added to it.
        if (editor) editor->selectAll();
        // Key events carrying the text, so that accented letters arrive as typed.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            // Without an editor the keys go to the list itself, which shows that typing over a
            // read-only cell does not change it either.
            QApplication::sendEvent(editor ? static_cast<QWidget*>(editor) : grid, &press);
        }
        leave();
        // Work that was posted while the cell was being left is finished here, before the test
        // reads the result.
        QCoreApplication::processEvents();
        return editor != nullptr;
    }

    // The keys are 0 until SetUp has filled them in.
    int op = 0, course = 0, other = 0, firstSlot = 0, otherSlot = 0, member = 0, tabRefreshes = 0, keys = 9000;
    RecordingCourseWindows doubles;
    QStringList printed, previewTexts;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    // The last member, so it is destroyed ahead of the session and the module it refers to.
    std::unique_ptr<TTanfolyamtagok> window;
};

// The payments of the course are 24000.5, 18000 and 5000, together 47000.5. The guests' tickets of
// 1500, from the current tables, and 1200, from the archive, bring the total to 49700.5. The 9999,
// 800 and 7000 stay out of it.
TEST_F(TanfolyamtagokTest, FiguresCountTheEnrolmentsAndSumPaymentsWithTheGuestsDayTickets) {
    enrol("Teljes Tímea", "24000.5");
    enrol("Diák Dénes", "18000", {{"LEMONDTA", "T"}});
    enrol("Rész Rita", "5000");
    enrol("Semmi Sándor", "0");
    enrol("Lemondó Lili", "0", {{"LEMONDTA", "T"}});
    guestEntry(firstSlot, "1500", false);
    guestEntry(firstSlot, "1200", true);
    guestEntry(firstSlot, "9999", false, member);            // a member's pass entry is not a day ticket
    guestEntry(otherSlot, "800", false);                     // another course's guest
    enrol("Más Márta", "7000", {{"TANFOLYAMAZON", other}});  // and another course's payment
    open();
    EXPECT_EQ(text(kSignUpHeadcount), "3");  // not cancelled
    // Three enrolments that are not cancelled stand against a limit of 2.
    EXPECT_EQ(widget<QLineEdit>(kSignUpHeadcount, window.get())->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(text(kSignUpCancelled), "2");  // cancelled
    // The full and the student fee, cancelled or not; nothing paid is never paid in full,
    // though the other option's fee is 0.
    EXPECT_EQ(text(kSignUpPaidInFull), "2");
    EXPECT_EQ(text(kSignUpPaidInPart), "1");
    EXPECT_EQ(text(kSignUpTotal), "49700.5");
    EXPECT_EQ(widget<QComboBox>(kSignUpSlots, window.get())->currentText(), "2026.12.07.");
    // Fewer than the limit is green.
    exec("update TANFOLYAM set LETSZAM = 3 where AZON = :C", {{"C", course}});
    // The limit was changed directly in the database, so the dataset has to read it again, staying
    // on the same course, before the figures can use it.
    dm->dataset("Tanfolyam").reopenKeepPosition();
    window->RefreshCourseFigures();
    EXPECT_EQ(widget<QLineEdit>(kSignUpHeadcount, window.get())->palette().color(QPalette::Text), QColor(0, 128, 0));
}

// With the full fee withdrawn, the student option is the first one left and becomes the selected
// one. The VAT option is hidden because SetUp does not offer it.
TEST_F(TanfolyamtagokTest, TheFirstOfferedOptionIsSelectedAndTheOthersHidden) {
    exec("update TANFOLYAM set ALAPBERLET = 'F' where AZON = :C", {{"C", course}});
    open();
    EXPECT_EQ(window->selectedOption(), FeeOption::Student);
    EXPECT_FALSE(widget<QRadioButton>(kSignUpFullOption, window.get())->isVisibleTo(window.get()));
    EXPECT_FALSE(widget<QRadioButton>(kSignUpVatOption, window.get())->isVisibleTo(window.get()));
    EXPECT_TRUE(widget<QRadioButton>(kSignUpStudentOption, window.get())->isChecked());
}

// The window's three sets of radios are apart: the course filter (active, inactive) beside the
// dialog, the fee options and the members' order in their frames. A click ticks that radio alone
// in its set, a second click keeps it, and no other set changes.
TEST_F(TanfolyamtagokTest, EachSetOfRadiosKeepsOneTickedAndLeavesTheOthersAlone) {
    open();
    // Collects the names of the ticked radios across the whole window. They are sorted, so the
    // comparison does not depend on the order in which the widgets are found.
    const auto ticked = [this] {
        QStringList names;
        for (QRadioButton* r : window->findChildren<QRadioButton*>())
            if (r->isChecked()) names << r->objectName();
        names.sort();
        return names;
    };
    // One from each set: the active courses, the full fee and the first order of the members.
    const QStringList atOpening{"RadioButton1", "RadioButton3", "RadioButton7"};
    EXPECT_EQ(ticked(), atOpening);
    // The repeated name is the second click on a radio already ticked. The last click restores the
    // opening state, from which the next loop starts.
    for (const char* clicked : {"RadioButton2", "RadioButton2", "RadioButton1"}) {
        widget<QRadioButton>(clicked, window.get())->click();
        QStringList expected{clicked, "RadioButton3", "RadioButton7"};
        expected.sort();
        EXPECT_EQ(ticked(), expected) << clicked;
    }
    for (const char* clicked : {"RadioButton8", "RadioButton8", "RadioButton7"}) {
        widget<QRadioButton>(clicked, window.get())->click();
        QStringList expected{"RadioButton1", "RadioButton3", clicked};
        expected.sort();
        EXPECT_EQ(ticked(), expected) << clicked;
    }
}

// The fee options offered are one set: a click ticks that option alone and a second click keeps
// it; the option ticked is the one the window sells by. A course that offers none has none ticked.
TEST_F(TanfolyamtagokTest, TheFeeOptionsAreOneSetWithOneTicked) {
    open();
    auto* full = widget<QRadioButton>(kSignUpFullOption, window.get());
    auto* student = widget<QRadioButton>(kSignUpStudentOption, window.get());
    // The last two entries are the same button, so the final click is one on an option that is
    // already ticked.
    for (QRadioButton* clicked : {student, full, student, student}) {
        clicked->click();
        for (QRadioButton* option : {full, student})
            EXPECT_EQ(option->isChecked(), option == clicked) << option->objectName().toStdString();
    }
    EXPECT_EQ(window->selectedOption(), FeeOption::Student);
    // The VAT and the other option were not offered to begin with, so after this the course offers
    // no option at all.
    exec("update TANFOLYAM set ALAPBERLET = 'F', KEDVBERLET = 'F' where AZON = :C", {{"C", course}});
    dm->dataset("Tanfolyam").reopenKeepPosition();
    window->RefreshCourseFigures();
    EXPECT_EQ(window->selectedOption(), FeeOption::None);
    // Qt does not let the ticked button of an exclusive set be simply unticked, so this state
    // needs care when the handling of the options is changed.
    EXPECT_FALSE(student->isChecked());
    EXPECT_FALSE(student->isVisibleTo(window.get()));
}

TEST_F(TanfolyamtagokTest, WithoutCourseGroupsTheTickedGroupFilterNarrowsNothing) {
    // The courses give up their group before the groups are deleted, so no course refers to a
    // group that is gone.
    exec("update TANFOLYAM set TANFOLYAMCSOPAZON = null");
    exec("delete from TANFOLYAMCSOP");
    open();
    db::Dataset& courses = dm->dataset("Tanfolyam");
    // The record count is compared below, so the rows are first fetched to the end.
    courses.fetchAll();
    EXPECT_EQ(courses.recordCount(), 2);
}

TEST_F(TanfolyamtagokTest, ButtonsFollowTheSelectedEnrolmentAndTheRights) {
    // Three enrolments for three states: fully paid by a member, partly paid by someone without a
    // member record, and paid with a pass already sold.
    const int paidMember = enrol("Teljes Tímea", "24000.5", {{"TAGOKAZON", member}});
    const int stranger = enrol("Idegen Ida", "100");
    const int withPass = enrol("Bérletes Béla", "24000.5", {{"TAGOKAZON", member}, {"BTORZSAZON", 41}});
    // One button is denied by its designer name and the others are allowed. The promotional sale
    // is therefore off for a member whose ordinary sale is open.
    open([](const QString& b) { return b != QLatin1String("BitBtn11"); });
    select(paidMember);
    // The full fee is paid, so there is nothing left to pay in, but there is something to give
    // back.
    EXPECT_FALSE(enabled(kSignUpPayment));
    EXPECT_TRUE(enabled(kSignUpRefund));
    EXPECT_TRUE(enabled(kSignUpSell));
    EXPECT_FALSE(enabled(kSignUpPromoSell));  // no right
    EXPECT_FALSE(enabled(kSignUpRegister));
    select(stranger);
    // With 100 of 24000.5 paid, payment is open and the paid total is red. Registration is open as
    // there is no member record yet, and for the same enrolment a sale is not.
    EXPECT_TRUE(enabled(kSignUpPayment));
    EXPECT_TRUE(enabled(kSignUpRegister));
    EXPECT_FALSE(enabled(kSignUpSell));
    EXPECT_EQ(widget<QLineEdit>(kSignUpPaidTotal, window.get())->palette().color(QPalette::Text), QColor(255, 0, 0));
    select(withPass);
    EXPECT_TRUE(enabled(kSignUpAddOccasions));
    EXPECT_TRUE(enabled(kSignUpRemovePass));
    EXPECT_FALSE(enabled(kSignUpSell));
    // The student option: the member record is not a student's.
    widget<QRadioButton>(kSignUpStudentOption, window.get())->click();
    exec("update TANFOLYAMTAGOK set OSSZEG = 18000 where AZON = :A", {{"A", paidMember}});
    // The sum now equals the student fee exactly, so the missing student status is what keeps the
    // sale closed, not an unpaid part.
    dm->dataset("Tanfolyamtagok").reopenKeepPosition();
    select(paidMember);
    EXPECT_FALSE(enabled(kSignUpSell));
    EXPECT_EQ(text(kSignUpMessage), "Ez a tag nem diák !");
}

// A payment, its sum and its day change only through the payment window and the till; an
// enrolment's paid total and code only through its payments, passes and member record. Typed
// into the lists they take nothing; the cancellation and the remark are stored as typed, as
// soon as their cell is left, also for the payments list.
TEST_F(TanfolyamtagokTest, OnlyTheCancellationAndTheRemarkTakeTypingInItsLists) {
    const int e = enrol("Teljes Tímea", "24000", {{"EAN", "1000000003"}});
    // Both statements take the key of the enrolment as :A, since the payment is found through the
    // enrolment it belongs to.
    const char* kEnrolment = "select OSSZEG, EAN, LEMONDTA, MEGJEGY from TANFOLYAMTAGOK where AZON = :A";
    const char* kPayment = "select OSSZEG, DATUM, FIZMODAZON from TANFOLYAMBEFIZETES where TANFOLYAMTAGOKAZON = :A";
    const Row enrolmentBefore = row(kEnrolment, {{"A", e}});
    const Row paymentBefore = row(kPayment, {{"A", e}});
    open();
    window->activateWindow();
    // Key presses and focus changes reach the cells as they would for a person only while the
    // window is active, and becoming active can take a moment.
    ASSERT_EVENTUALLY(window->isActiveWindow(), 5000);
    select(e);
    ui::TAutosizeDBGrid* members = grid(kSignUpMembers);
    ui::TAutosizeDBGrid* payments = grid(kSignUpPayments);
    ASSERT_EQ(payments->model()->rowCount(), 1);
    // Gives back a function, so the focused widget is looked up when the cell is left and not when
    // the list of attempts is built. By then the focus may be in an editor.
    auto enter = [](ui::TAutosizeDBGrid* g) {
        return [g] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Return); };
    };
    struct Try {
        ui::TAutosizeDBGrid* grid;
        const char* title;
        const char* text;
    };
    // These are the cells that must refuse typing: no editor may open. That the stored values have
    // stayed the same is checked at the end, after the window is closed.
    for (const Try& t : {Try{payments, "ÖSSZEG", "9"}, Try{payments, "DÁTUM", "2020.12.01."},
                         Try{payments, "FIZ.MÓD", "Kártya"}, Try{payments, "MEGJEGYZÉS", "x"},
                         Try{members, "ÖSSZEG", "9"}, Try{members, "VONALKÓD", "888"}, Try{members, "NÉV", "Más"}})
        EXPECT_FALSE(typeIntoCell(t.grid, 0, QString::fromUtf8(t.title), QString::fromUtf8(t.text), enter(t.grid)))
            << t.title;
    // Typed and left for the payments list: stored as it is left.
    EXPECT_TRUE(typeIntoCell(members, 0, QStringLiteral("MEGJEGYZÉS"), QStringLiteral("Hívja vissza!"), [&] {
        QTest::mouseClick(payments->viewport(), Qt::LeftButton, {},
                          payments->visualRect(cell(payments, 0, "DÁTUM")).center());
    }));
    // Read before anything else is done, because leaving the cell is what has to store the remark,
    // not closing the window.
    EXPECT_EQ(row(kEnrolment, {{"A", e}})["MEGJEGY"].toString(), QStringLiteral("Hívja vissza!"));
    EXPECT_TRUE(typeIntoCell(members, 0, QStringLiteral("LEMONDTA"), QStringLiteral("T"), enter(members)));
    click(kSignUpClose, window.get());
    EXPECT_FALSE(window->isVisible()) << shownTexts().join('|').toStdString();
    // Closing must not bring up a message, such as one about an edit still pending.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    const Row enrolmentAfter = row(kEnrolment, {{"A", e}});
    // The sums are compared as decimals and not as plain variants, so it is the amount that
    // counts.
    EXPECT_EQ(enrolmentAfter["OSSZEG"].value<db::Decimal>(), enrolmentBefore["OSSZEG"].value<db::Decimal>());
    EXPECT_EQ(enrolmentAfter["EAN"], enrolmentBefore["EAN"]);
    EXPECT_EQ(enrolmentAfter["LEMONDTA"].toString(), "T");
    EXPECT_EQ(enrolmentAfter["MEGJEGY"].toString(), QStringLiteral("Hívja vissza!"));
    const Row paymentAfter = row(kPayment, {{"A", e}});
    EXPECT_EQ(paymentAfter["OSSZEG"].value<db::Decimal>(), paymentBefore["OSSZEG"].value<db::Decimal>());
    EXPECT_EQ(paymentAfter["DATUM"], paymentBefore["DATUM"]);
    EXPECT_EQ(paymentAfter["FIZMODAZON"], paymentBefore["FIZMODAZON"]);
    // Typing into the payments list must not have added a row either.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES", "TANFOLYAMTAGOKAZON = :A", {{"A", e}}), 1);
}

TEST_F(TanfolyamtagokTest, RegisteringKeepsTheCoursePassAndThePromotionalFlag) {
    // The enrolment already has a pass and the promotional flag before the person is registered,
    // so it shows if registering wipes either of them.
    const int e = enrol("Idegen Ida", "100", {{"BTORZSAZON", 77}, {"AKCIOS", "T"}, {"KEDVEZMENYES", "F"}});
    doubles.member = RegisteredMember{member, QStringLiteral("8000008")};
    open();
    select(e);
    click(kSignUpRegister, window.get());
    // The form is handed the name and the code of the enrolment, while the code stored afterwards
    // is the one it returned.
    EXPECT_EQ(doubles.registered, QStringList{"Idegen Ida|2000001"});
    const Row r = enrolment(e);
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member);
    EXPECT_EQ(r["BTORZSAZON"].toInt(), 77);
    EXPECT_EQ(r["AKCIOS"].toString(), "T");
    EXPECT_EQ(r["EAN"].toString(), "8000008");
    // The form left without saving changes nothing.
    doubles.member.reset();
    // The registration button is closed for an enrolment with a member, so the link is removed
    // again to make the second attempt possible.
    exec("update TANFOLYAMTAGOK set TAGOKAZON = null where AZON = :A", {{"A", e}});
    dm->dataset("Tanfolyamtagok").reopenKeepPosition();
    select(e);
    click(kSignUpRegister, window.get());
    EXPECT_TRUE(enrolment(e)["TAGOKAZON"].isNull());
}

// An empty `sold` is a sale window left without selling. A null `pass` then says that the
// enrolment must not have received one.
struct SaleCase : NamedCase {
    const char* button;
    std::optional<int> sold;
    QVariant pass;
    const char* promotional;
};

// Runs the same steps for both sale buttons and for a cancelled sale, on the data of the window
// tests.
class CoursePassSaleTest : public TanfolyamtagokTest, public ::testing::WithParamInterface<SaleCase> {};

// The pass, the flag and the member's own code; the barcode of a member registered earlier
// in the run never reaches another enrolment.
TEST_P(CoursePassSaleTest, TheEnrolmentTakesThePassWithTheMembersOwnCode) {
    // The enrolment starts with a code that is neither the default nor the member's, so the check
    // can tell a code taken over from one left alone.
    const int e = enrol("Teljes Tímea", "24000.5", {{"TAGOKAZON", member}, {"EAN", "1111111"}});
    doubles.pass = GetParam().sold;
    open();
    select(e);
    click(QString::fromLatin1(GetParam().button), window.get());
    // Option 1 is the full fee. The sale is told the fee and the sum paid separately, which are
    // the same here because the enrolment is fully paid.
    EXPECT_EQ(doubles.sales, QStringList{"1|24000.5000|24000.5000"});
    const Row r = enrolment(e);
    if (GetParam().pass.isNull())
        EXPECT_TRUE(r["BTORZSAZON"].isNull());
    else
        EXPECT_EQ(r["BTORZSAZON"].toInt(), GetParam().pass.toInt());
    EXPECT_EQ(r["AKCIOS"].toString(), GetParam().promotional);
    // A sale brings in the member's own code, and a cancelled one leaves the old code untouched.
    EXPECT_EQ(r["EAN"].toString(), GetParam().sold ? "7000007" : "1111111");
    // A sold pass closes both sales.
    EXPECT_EQ(enabled(kSignUpSell), !GetParam().sold.has_value());
}

// The sold passes have different keys in the two cases, and the promotional button is the one that
// sets the flag to "T".
INSTANTIATE_TEST_SUITE_P(Sales, CoursePassSaleTest,
                         ::testing::Values(SaleCase{{"Sold"}, kSignUpSell, 555, QVariant(555), "F"},
                                           SaleCase{{"SoldAsPromotion"}, kSignUpPromoSell, 556, QVariant(556), "T"},
                                           SaleCase{{"Cancelled"}, kSignUpSell, std::nullopt, QVariant(), "F"}),
                         CaseName());

// The same click is made twice with different answers. No leaves pass 41 in place, while Yes
// clears the pass and the promotional flag but keeps the member, whose own code replaces the
// enrolment's.
TEST_F(TanfolyamtagokTest, RemovingThePassAsksFirstAndKeepsTheMember) {
    const int e = enrol("Bérletes Béla", "24000.5", {{"TAGOKAZON", member}, {"BTORZSAZON", 41}, {"AKCIOS", "T"}});
    open();
    select(e);
    answer(ui::Answer::No);
    click(kSignUpRemovePass, window.get());
    EXPECT_EQ(enrolment(e)["BTORZSAZON"].toInt(), 41);
    answer(ui::Answer::Yes);
    click(kSignUpRemovePass, window.get());
    const Row r = enrolment(e);
    EXPECT_TRUE(r["BTORZSAZON"].isNull());
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member);
    EXPECT_EQ(r["AKCIOS"].toString(), "F");
    EXPECT_EQ(r["EAN"].toString(), "7000007");
}

TEST_F(TanfolyamtagokTest, OccasionsNeedASoldPass) {
    const int none = enrol("Teljes Tímea", "24000.5", {{"TAGOKAZON", member}});
    const int withPass = enrol("Bérletes Béla", "24000.5", {{"TAGOKAZON", member}, {"BTORZSAZON", 41}});
    open();
    select(withPass);
    click(kSignUpAddOccasions, window.get());
    click(kSignUpTakeOccasions, window.get());
    EXPECT_EQ(doubles.occasions, (QStringList{"+", "-"}));
    select(none);
    // The button is closed for an enrolment without a pass. It is opened by force here to reach
    // the check inside the action, which has to hold on its own.
    widget<QPushButton>(kSignUpAddOccasions, window.get())->setEnabled(true);
    click(kSignUpAddOccasions, window.get());
    EXPECT_EQ(shownTexts(), QStringList{"A tagnak még nincs eladva bérlet!"});
    // Still the two calls made for the enrolment with a pass, so the refused click did not reach
    // the occasions window.
    EXPECT_EQ(doubles.occasions.size(), 2);
}

TEST_F(TanfolyamtagokTest, RecountBringsThePaidTotalUpToDateWithoutAPaymentRow) {
    const int e = enrol("Rész Rita", "5000");
    // This payment goes in behind the window's back, so the enrolment still says 5000 while its
    // payments come to 8000.25.
    insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", e}, {"OSSZEG", "3000.25"}, {"FIZMODAZON", 2}});
    open();
    select(e);
    click(kSignUpRecount, window.get());
    EXPECT_EQ(enrolment(e)["OSSZEG"].value<db::Decimal>().rescaled(4).toString(), "8000.2500");
    // The recount corrects the total from the two existing payments and must not add a third row
    // to balance it.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES", "TANFOLYAMTAGOKAZON = :A", {{"A", e}}), 2);
    // The window's own dataset has to show the new sum as well, without the test reopening it.
    EXPECT_EQ(dm->dataset("Tanfolyamtagok").field("OSSZEG").value<db::Decimal>().toString(), "8000.2500");
    EXPECT_TRUE(enabled(kSignUpRecount));
}

TEST_F(TanfolyamtagokTest, NotesGoOnTopAndKeepTheNotesLength) {
    open();
    widget<QLineEdit>(kSignUpNewNote, window.get())->setText("Terem csere");
    click(kSignUpAddNote, window.get());
    const QString notes = value("select MEGJEGY2 from TANFOLYAM where AZON = :C", {{"C", course}}).toString();
    // The new note comes first, then a line with the stamp in brackets that ends in the operator's
    // name, then an empty line before older notes.
    EXPECT_TRUE(notes.startsWith("Terem csere\n[")) << notes.toStdString();
    EXPECT_TRUE(notes.endsWith(" Recepció Éva]\n\n")) << notes.toStdString();
    EXPECT_TRUE(text(kSignUpNewNote).isEmpty());
    exec("update TANFOLYAM set MEGJEGY2 = :N where AZON = :C", {{"N", QString(1995, QLatin1Char('x'))}, {"C", course}});
    // The long text was written directly to the database, so the window has to read it before it
    // can put a note on top.
    dm->dataset("Tanfolyam").reopenKeepPosition();
    widget<QLineEdit>(kSignUpNewNote, window.get())->setText("Új");
    click(kSignUpAddNote, window.get());
    // No room left for the new note and its stamp: the earlier notes are never cut for it.
    const QString kept = value("select MEGJEGY2 from TANFOLYAM where AZON = :C", {{"C", course}}).toString();
    // The limit is 2000 and 1995 characters are taken. "Új" and its line break would fit into the
    // remaining 5, but the stamp would not, so it is the new part that has to give way.
    EXPECT_LE(kept.size(), 2000);
    EXPECT_TRUE(kept.endsWith(QString(1995, QLatin1Char('x'))));
}

TEST_F(TanfolyamtagokTest, TheReceiptGoesToThePreviewUnlessPrintedDirectly) {
    const int e = enrol("Teljes Tímea", "24000.5");
    open();
    select(e);
    // Zero turns direct printing off, so the button leads to the preview.
    window->SetDirectPrint(0);
    click(kSignUpReceipt, window.get());
    window->printCoursePaymentReceipt();
    click(kSignUpReceipt, window.get());
    // The direct print in the middle applies to that one call: the next click on the button is a
    // preview again.
    EXPECT_EQ(printed, (QStringList{"preview Blokk 1", "print Blokk 1", "preview Blokk 1"}));
    // The course, its first day, the person and the heading.
    for (const char* shown : {"Jóga kezdő", "2026.12.07.", "Teljes Tímea", "BEFIZETÉS"})
        EXPECT_TRUE(previewTexts.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(enabled(kSignUpReceipt));
}

TEST_F(TanfolyamtagokTest, LeavingPutsBackTheStandingCourseListAndRefreshesTheTab) {
    // One course is made inactive, so the list while the window is open and the list after it
    // differ by one row.
    exec("update TANFOLYAM set AKTIV = 'F' where AZON = :C", {{"C", other}});
    open();
    EXPECT_EQ(dm->dataset("Tanfolyam").recordCount(), 1);
    click(kSignUpClose, window.get());
    EXPECT_FALSE(window->isVisible());
    // Leaving refreshes the course tab once, not once for each list that is put back.
    EXPECT_EQ(tabRefreshes, 1);
    db::Dataset& courses = dm->dataset("Tanfolyam");
    courses.fetchAll();
    EXPECT_EQ(courses.recordCount(), 2);
    // The filter must be gone from the statement itself. Otherwise it would come back with the
    // next reopening, even if the row count looked right now.
    EXPECT_FALSE(courses.sql().contains("aktiv", Qt::CaseInsensitive));
}

// The course list left behind follows the unit switches the session announces afterwards.
TEST_F(TanfolyamtagokTest, TheCourseListLeftBehindFollowsTheSessionsUnit) {
    open();
    click(kSignUpClose, window.get());
    db::Dataset& courses = dm->dataset("Tanfolyam");
    // Neither course belongs to unit 2, so the list has to be empty and yet open. The window is
    // closed at this point but still exists until TearDown.
    session.setUnit(2, QStringLiteral("Fiók"), 1);
    EXPECT_TRUE(courses.isOpen());
    EXPECT_EQ(courses.recordCount(), 0);
    // Switching back shows that the list follows later changes as well, and not just the first one
    // after the window was left.
    session.setUnit(1, QStringLiteral("Központ"), 1);
    courses.fetchAll();
    EXPECT_EQ(courses.recordCount(), 2);
}

}  // namespace
