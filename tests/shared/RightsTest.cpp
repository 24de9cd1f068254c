// The rights catalogue against a real database: registration of every created window,
// group and personal rights applied to each kind of component, the release at an operator
// switch, the required-field marking and the front desk's single-right question.
#include "database/DataModule.h"
#include "query/QueryRightsKinds.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"
#include "staff/StaffRightsKinds.h"
#include "tests/support/Controls.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include "club_source_root.h"

using testsupport::Row;
using testsupport::Rows;
using ui::RightsRegistry;

namespace {

// Programs are told apart in the catalogue by their upper-cased name plus ".EXE", so the program
// started as "Kelvora" writes its rows under this key. The helpers below take it as their default.
const QString kKelvora = QStringLiteral("KELVORA.EXE");

// A till-like window with one component of every kind. F5 reaches "Lekérdez" and F6 "Zárás"
// without their buttons, as function keys do at the front desk.
class TestWindow : public QWidget {
public:
    // The order of the add calls matters: registration stores each component's position among the
    // window's owned components, and the expected lists below follow that order. Moving a line
    // here means moving the matching expected entries too.
    explicit TestWindow(db::DataModule& dm) {
        setWindowTitle("Kassza");
        // Gives each widget its parent and its object name. The parent takes ownership, so nothing
        // here is deleted by hand, and the object name is what the catalogue stores as KOMPNAME.
        // The lambda returns the base type, hence the casts at the calls.
        auto add = [this](QWidget* w, const char* name, QWidget* parent = nullptr) {
            w->setParent(parent ? parent : this);
            w->setObjectName(name);
            return w;
        };
        openButton = static_cast<QPushButton*>(add(new QPushButton("Nyitás"), "BitBtn1"));
        queryButton = static_cast<QPushButton*>(add(new QPushButton("Lekérdez"), "BitBtn2"));
        mainTillBox = static_cast<QGroupBox*>(add(new QGroupBox("Főkassza"), "GroupBox1"));
        // The button sits inside the group box, not directly in the window, so hiding or disabling
        // the box reaches it as well. The tests use this to refuse the button through a right on
        // its box.
        closeButton = static_cast<QPushButton*>(add(new QPushButton("Zárás"), "BitBtn3", mainTillBox));
        freeBox = static_cast<QCheckBox*>(add(new QCheckBox("Ingyenes!"), "CheckBox1"));
        // The edit stays empty on purpose: its catalogue caption then has to come from the
        // tooltip, and the required-field tests need one edit without content.
        amountEdit = static_cast<QLineEdit*>(add(new QLineEdit, "Edit1"));
        amountEdit->setToolTip("Összeg");
        // Holds text from the start, so it is registered under the caption "100" and counts as
        // filled when marked as required.
        countEdit = static_cast<QLineEdit*>(add(new QLineEdit("100"), "Edit2"));
        cashButton = static_cast<QRadioButton*>(add(new QRadioButton("Készpénz"), "RadioButton1"));
        operatorNameEdit = static_cast<ui::DBEdit*>(add(new ui::DBEdit, "DBEdit1"));
        // A bound edit has no caption of its own, and registration is expected to use the name of
        // its field, "NEV", as the caption.
        operatorNameEdit->bind(&dm.dataset("Alk"), "NEV");
        activeBox = static_cast<ui::TMyDBCheckBox*>(add(new ui::TMyDBCheckBox, "DBCheckBox1"));
        activeBox->setText("Aktív");
        operatorList = static_cast<ui::DBLookupComboBox*>(add(new ui::DBLookupComboBox, "DBLookupComboBox1"));
        operatorList->setToolTip("Kezelő neve");
        paymentGroup = static_cast<ui::TRadioGroup*>(add(new ui::TRadioGroup("Fizetés"), "RadioGroup1"));
        // Each item becomes a catalogue entry of its own, told apart by BUTTONS 0, 1 and 2 under
        // the one component name.
        paymentGroup->setItems({"Készpénz", "Kártya", "Hitel"});
        pages = static_cast<QTabWidget*>(add(new QTabWidget, "PageControl1"));
        // The pages are created without a parent because addTab hands them to the tab widget.
        // Their captions belong to the tabs, not to the page widgets.
        openingTab = new QWidget;
        openingTab->setObjectName("TabSheet1");
        closingTab = new QWidget;
        closingTab->setObjectName("TabSheet2");
        pages->addTab(openingTab, "Nyitó");
        pages->addTab(closingTab, "Záró");
        // Neither the label nor the spin box appears in the expected entries. They are here to
        // show that registration passes over kinds it does not handle.
        add(new QLabel("Összeg :"), "Label1");
        add(new QSpinBox, "SpinEdit1");
        // Clicks and function keys end in the same run call, so the right is checked once for both
        // ways in. The open button gets no handler and never shows up in the list of what ran.
        for (QPushButton* b : {queryButton, closeButton})
            connect(b, &QPushButton::clicked, this, [this, b] { run(b); });
    }

    // The check has to be made here and not left to the disabled state of the button, because a
    // key press gets here without touching the button. A refusal leaves the list unchanged and is
    // expected to show one message.
    void run(QPushButton* button) {
        if (!ui::buttonAllowed(button)) return;
        ran << button->objectName();
    }

    QPushButton *openButton, *queryButton, *closeButton;
    QGroupBox* mainTillBox;
    QCheckBox* freeBox;
    QLineEdit *amountEdit, *countEdit;
    QRadioButton* cashButton;
    ui::DBEdit* operatorNameEdit;
    ui::TMyDBCheckBox* activeBox;
    ui::DBLookupComboBox* operatorList;
    ui::TRadioGroup* paymentGroup;
    QTabWidget* pages;
    QWidget *openingTab, *closingTab;
    // Object names of the buttons whose action got past the rights check, in the order they ran.
    QStringList ran;

protected:
    // Calls the action directly whether or not the button is enabled, which is the situation the
    // handler check must cover. Other keys go on to the base class.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_F5)
            run(queryButton);
        else if (e->key() == Qt::Key_F6)
            run(closeButton);
        else
            QWidget::keyPressEvent(e);
    }
};

// Catalogue entries as the staff program lists them.
struct Expected {
    // Compared with both KOMPNAME and KOMPONENS, which are expected to hold the same object name.
    const char* kompname;
    const char* megnev;
    const char* komptipus;
    const char* komptipusen;
    // The item index for a radio group entry, empty where the BUTTONS column must be null.
    std::optional<int> buttons;
};

// Prepares the catalogue and two operators but starts no program, so that the parameterised
// fixtures can choose program and component kinds themselves. Until start has been called, the
// data module, the windows and the rights are null and the helpers that use them must not be
// called.
class RightsTestBase : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // In test mode the shown messages are recorded so that tests can read them back. Clearing
        // the record keeps texts from an earlier test out of the comparison.
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        catalogue = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
        // Both keys are kept because rights, memberships and the operator on duty are all given by
        // operator key, not by name.
        anna = insert("ALK", {{"NEV", "Anna"}, {"AKTIV", "T"}, {"BELEPHET", "T"}, {"EGYSEGAZON", 1}});
        bela = insert("ALK", {{"NEV", "Béla"}, {"AKTIV", "T"}, {"BELEPHET", "T"}, {"EGYSEGAZON", 1}});
    }
    void TearDown() override {
        // The order goes from user to used: the rights hold a reference to the data module and
        // work on the windows, and the windows hold edits bound to its datasets. All three must be
        // gone before the base class tears down the database part.
        rights.reset();
        windows.reset();
        dm.reset();
        ProcedureTest::TearDown();
    }
    // The program's windows: the till (shown) and the main window, created and never shown.
    void start(const QString& program, ui::RightsKinds kinds = ui::RightsKinds::all()) {
        // The data module comes first because the till binds its edit to a dataset while it is
        // being built. The program name passed here decides the key under which rights are
        // registered and looked up.
        dm = std::make_unique<db::DataModule>(db(), program, catalogue);
        dm->dataset("Alk").open();
        windows = std::make_unique<ui::WindowRegistry>();
        windows->add("Kassza", [this] { return new TestWindow(*dm); });
        windows->add("Form1", [] {
            auto* w = new QWidget;
            w->setWindowTitle("Vellomar");
            auto* b = new QPushButton("Kilépés", w);
            b->setObjectName("BitBtn17");
            return w;
        });
        windows->createAll();
        till()->show();
        // A copy of the window list, which the rights read through a callback on every pass. A
        // test can therefore take a window out of this list between two passes without destroying
        // it.
        shownWindows = windows->windows();
        // Anna is the operator on duty from the start. Tests about another operator switch with
        // onDuty.
        rights = std::make_unique<RightsRegistry>(
            *dm, [this] { return shownWindows; }, anna, kinds);
    }
    // The cast relies on "Kassza" being registered in start with a factory that builds a
    // TestWindow.
    TestWindow* till() { return static_cast<TestWindow*>(windows->find("Kassza")); }
    // Changes whose rights will be read next but leaves the components as they are. A test has to
    // call ReleaseRights and then ApplyRights for the switch to show in full.
    void onDuty(int alk) { rights->setOperator(alk); }

    int entry(const QString& form, const QString& komp, const QString& exe = kKelvora) {
        // A radio group has several rows under one name, and min picks the one with the lowest
        // key. If no row matches, the null result turns into 0, which is why tests check for a
        // value greater than 0 to prove that an entry exists.
        return value("select min(AZON) from JOGOK where FORMNAME = :F and KOMPNAME = :K and EXE = :E",
                     {{"F", form}, {"K", komp}, {"E", exe}})
            .toInt();
    }
    int radioItem(int item) {
        // Filters by neither window nor program, so it suits tests where a single program has
        // registered this radio group.
        return value("select AZON from JOGOK where KOMPNAME = 'RadioGroup1' and BUTTONS = :B", {{"B", item}}).toInt();
    }
    int newGroup(const QString& name) {
        // The group is created through the procedure and its key read back by name. With a
        // repeated name, max gives the newest one.
        call("PROC_ALKCSOP_BESZURAS", {{"MEGNEV", name}, {"MEGJEGY", ""}, {"ALKAZON", anna}});
        return value("select max(AZON) from ALKCSOP where MEGNEV = :M", {{"M", name}}).toInt();
    }
    // Memberships in the order written; JOG 'T' gives the group's rights.
    void member(int alk, int group, const char* jog = "T") {
        // The order of the calls is part of the test data: when two groups disagree about a
        // component, the later membership is expected to win.
        insert("ALKCSOPTAGSAG", {{"ALKAZON", alk}, {"ALKCSOPAZON", group}, {"JOG", jog}});
    }
    void groupRight(int group, int jog, const char* engedely) {
        // Passing an ENGEDELY other than "T" makes the row a refusal; having no row at all is a
        // different case, in which the component keeps its state.
        call("PROC_ALKCSOPJOGOK_BESZURAS",
             {{"JOGOKAZON", jog}, {"ALKCSOPAZON", group}, {"ENGEDELY", engedely}, {"ALKAZON", anna}});
    }
    void personalRight(int alk, int jog, const char* engedely) {
        // A second call for the same operator and entry would ask for another row, so tests that
        // change their mind update the existing row instead.
        call("PROC_ALKJOGOK_BESZURAS", {{"JOGOKAZON", jog}, {"ALKAZON", alk}, {"ENGEDELY", engedely}});
    }
    QStringList registered(const QString& form, const QString& exe = kKelvora) {
        QStringList out;
        // Builds one text per entry in window order: the plain name when BUTTONS is null,
        // otherwise name, "#" and item index, for example "RadioGroup1#1".
        for (const Row& r : rows("select KOMPNAME, BUTTONS from JOGOK where FORMNAME = :F and EXE = :E "
                                 "order by KOMPSZAMA, BUTTONS",
                                 {{"F", form}, {"E", exe}}))
            out << r["KOMPNAME"].toString() + (r["BUTTONS"].isNull() ? "" : "#" + r["BUTTONS"].toString());
        return out;
    }

    db::Catalogue catalogue;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ui::WindowRegistry> windows;
    // What the rights take to be the program's windows. It starts as the full registry list, and
    // tests may shorten it.
    QList<QWidget*> shownWindows;
    std::unique_ptr<RightsRegistry> rights;
    int anna = 0, bela = 0;
};

// Fixture for the tests that run as the front desk program with all component kinds.
class RightsTest : public RightsTestBase {
protected:
    void SetUp() override {
        RightsTestBase::SetUp();
        start("Kelvora");
    }
};

TEST_F(RightsTest, RegistrationWritesEveryCreatedWindowAndOneEntryPerComponentOrItem) {
    rights->RebuildRightsCatalogue();

    const Rows windowRows = rows("select FORMNAME, MEGNEV, EXE, TOROLNI, ALKAZON from JOGOKCSOP order by FORMNAME");
    // Stops the test here on a wrong count, because the rows are read by index below. Sorted by
    // FORMNAME, index 0 is "Form1" and index 1 is "Kassza".
    ASSERT_EQ(windowRows.size(), 2);
    // The main window was never shown and is registered all the same.
    EXPECT_EQ(windowRows[0]["FORMNAME"], "Form1");
    EXPECT_EQ(windowRows[0]["MEGNEV"], "Vellomar");
    EXPECT_EQ(windowRows[1]["FORMNAME"], "Kassza");
    for (const Row& w : windowRows) {
        EXPECT_EQ(w["EXE"], kKelvora);
        // TOROLNI must be back at "F" on every row once a pass has finished.
        EXPECT_EQ(w["TOROLNI"], "F");
        EXPECT_EQ(w["ALKAZON"].toInt(), anna);
    }
    EXPECT_EQ(registered("Form1").join(' ').toStdString(), "BitBtn17");

    // Listed in the order of KOMPSZAMA and then BUTTONS, the same order as the query below, so the
    // two can be compared by index.
    const Expected expected[] = {
        {"BitBtn1", "Nyitás", "Gomb", "TBitBtn", {}},
        {"BitBtn2", "Lekérdez", "Gomb", "TBitBtn", {}},
        {"GroupBox1", "Főkassza", "Doboz", "TGroupBox", {}},
        {"BitBtn3", "Zárás", "Gomb", "TBitBtn", {}},
        {"CheckBox1", "Ingyenes!", "Jelölőnégyzet", "TCheckBox", {}},
        {"Edit1", "Összeg", "Szerkesztőmező", "TEdit", {}},  // empty text: the hint
        {"Edit2", "100", "Szerkesztőmező", "TEdit", {}},
        {"RadioButton1", "Készpénz", "Rádiógomb", "TRadioButton", {}},
        {"DBEdit1", "NEV", "DBSzerkesztőmező", "TDBEdit", {}},
        {"DBCheckBox1", "Aktív", "DBJelölőnégyzet", "TMyDBCheckBox", {}},
        {"DBLookupComboBox1", "Kezelő neve", "DBLenyílólista", "TDBLookupComboBox", {}},
        {"RadioGroup1", "Készpénz", "Rádiógombcsoport", "TRadioGroup", 0},
        {"RadioGroup1", "Kártya", "Rádiógombcsoport", "TRadioGroup", 1},
        {"RadioGroup1", "Hitel", "Rádiógombcsoport", "TRadioGroup", 2},
        {"TabSheet1", "Nyitó", "Fül", "TTabSheet", {}},
        {"TabSheet2", "Záró", "Fül", "TTabSheet", {}},
    };
    const Rows got = rows("select * from JOGOK where FORMNAME = 'Kassza' order by KOMPSZAMA, BUTTONS");
    // Ends the test before the loop if an entry is missing or surplus, and prints the registered
    // names so that the difference can be seen at once.
    ASSERT_EQ(got.size(), std::size(expected)) << registered("Kassza").join(' ').toStdString();
    const int window = value("select AZON from JOGOKCSOP where FORMNAME = 'Kassza'").toInt();
    // Taken from the live window, so that the stored KOMPSZAMA can be used as an index into it and
    // must lead back to the component of the same name.
    const QList<QWidget*> owned = ui::ownedComponents(till());
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const Row& r = got[static_cast<int>(i)];
        SCOPED_TRACE(e.kompname);
        EXPECT_EQ(r["KOMPNAME"], e.kompname);
        EXPECT_EQ(r["KOMPONENS"], e.kompname);
        EXPECT_EQ(r["MEGNEV"], QString::fromUtf8(e.megnev));
        EXPECT_EQ(r["KOMPTIPUS"], QString::fromUtf8(e.komptipus));
        EXPECT_EQ(r["KOMPTIPUSEN"], e.komptipusen);
        // Null has to be checked separately: a null BUTTONS read as a number gives 0 and would
        // look like the first radio item.
        EXPECT_EQ(r["BUTTONS"].isNull(), !e.buttons.has_value());
        if (e.buttons) {
            EXPECT_EQ(r["BUTTONS"].toInt(), *e.buttons);
        }
        EXPECT_EQ(r["FORMNEV"], "Kassza");
        EXPECT_EQ(r["JOGOKCSOPAZON"].toInt(), window);
        EXPECT_EQ(r["EXE"], kKelvora);
        EXPECT_EQ(r["TOROLNI"], "F");
        EXPECT_EQ(r["KITOLTENDO"], "F");
        // Position in the window's list of owned components.
        EXPECT_EQ(owned.value(r["KOMPSZAMA"].toInt())->objectName(), e.kompname);
    }
    // The tooltip is kept as the remark too, besides standing in for the caption of the empty
    // edit.
    EXPECT_EQ(value("select MEGJEGY from JOGOK where KOMPNAME = 'Edit1'"), "Összeg");
}

TEST_F(RightsTest, RegisteringAgainKeepsEntriesAndDropsVanishedOnesWithTheirRights) {
    // Rows of another program under the same window name stay whatever happens here.
    call("PROC_JOGOKCSOP_BESZURAS",
         {{"MEGNEV", "Kassza"}, {"FORMNAME", "Kassza"}, {"MEGJEGY", ""}, {"EXE", "ZOVOZA.EXE"}, {"ALKAZON", anna}});
    // The entry of the other program needs the key of its own window row. It has the same form and
    // component names as one of Kelvora's, so EXE is what keeps the two apart.
    const int zovozaWindow = value("select AZON from JOGOKCSOP where EXE = 'ZOVOZA.EXE'").toInt();
    call("PROC_JOGOK_BESZURAS", {{"MEGNEV", "Régi"},
                                 {"KOMPONENS", "BitBtn2"},
                                 {"FORMNAME", "Kassza"},
                                 {"KOMPNAME", "BitBtn2"},
                                 {"EXE", "ZOVOZA.EXE"},
                                 {"JOGOKCSOPAZON", zovozaWindow}});
    rights->RebuildRightsCatalogue();

    const int group = newGroup("Pénztár");
    // The keys are noted before the second registration, since the test is about whether the same
    // rows survive and not merely rows with the same names.
    const int button1 = entry("Kassza", "BitBtn1"), button2 = entry("Kassza", "BitBtn2"),
              edit1 = entry("Kassza", "Edit1");
    const int kartya = radioItem(1), hitel = radioItem(2);
    // The rights are spread so that each outcome can be seen: the second button and the item
    // "Hitel" will lose theirs along with the entry, while the first edit and the item "Kártya"
    // must keep theirs.
    personalRight(anna, button2, "F");
    groupRight(group, button2, "F");
    groupRight(group, edit1, "F");
    personalRight(anna, hitel, "F");
    groupRight(group, kartya, "F");
    // What the staff program sets stays through a registration.
    exec("update JOGOK set KITOLTENDO = 'T', KOMPTIPUS = 'Saját' where AZON = :A", {{"A", edit1}});

    TestWindow* w = till();
    // A new caption on an unchanged object name: the entry keeps its key, and so its rights, and
    // takes over the new caption.
    w->openButton->setText("Nyitás!");
    // A changed object name makes a different component as far as the catalogue is concerned: the
    // old entry vanishes and a new one appears.
    w->queryButton->setObjectName("BitBtn9");
    w->paymentGroup->button(2)->setText("Utalvány");
    // Item 2 was registered as "Hitel" and is now "Utalvány", and item 3, "Csekk", is new. After
    // the pass just items 0 and 1 are expected in the catalogue.
    w->paymentGroup->setItems({"Készpénz", "Kártya", "Utalvány", "Csekk"});
    // The window still exists in the registry. Leaving it out of the list is enough for
    // registration to treat it as gone.
    shownWindows.removeAll(windows->find("Form1"));
    rights->RebuildRightsCatalogue();

    EXPECT_EQ(entry("Kassza", "BitBtn1"), button1);
    EXPECT_EQ(value("select MEGNEV from JOGOK where AZON = :A", {{"A", button1}}), "Nyitás!");
    const Row e = row("select * from JOGOK where AZON = :A", {{"A", edit1}});
    EXPECT_EQ(e["KITOLTENDO"], "T");
    EXPECT_EQ(e["KOMPTIPUS"], "Saját");
    // The group right hangs on the key of the entry, so it survives because the entry was updated
    // in place and not written anew.
    EXPECT_EQ(count("ALKCSOPJOGOK", "JOGOKAZON = :A", {{"A", edit1}}), 1);

    // The renamed button: old entry and both its rights gone, a new entry without rights.
    EXPECT_EQ(count("JOGOK", "AZON = :A", {{"A", button2}}), 0);
    EXPECT_EQ(count("ALKJOGOK", "JOGOKAZON = :A", {{"A", button2}}), 0);
    EXPECT_EQ(count("ALKCSOPJOGOK", "JOGOKAZON = :A", {{"A", button2}}), 0);
    const int button9 = entry("Kassza", "BitBtn9");
    EXPECT_GT(button9, 0);
    // The new entry must not inherit the refusal that belonged to the old name.
    EXPECT_EQ(count("ALKJOGOK", "JOGOKAZON = :A", {{"A", button9}}), 0);

    // Radio items: the renamed one loses its entry and right, the added one is not registered.
    EXPECT_EQ(registered("Kassza").filter("RadioGroup1").join(' ').toStdString(), "RadioGroup1#0 RadioGroup1#1");
    EXPECT_EQ(radioItem(1), kartya);
    EXPECT_EQ(count("ALKJOGOK", "JOGOKAZON = :A", {{"A", hitel}}), 0);
    EXPECT_EQ(count("ALKCSOPJOGOK", "JOGOKAZON = :A", {{"A", kartya}}), 1);

    // The window no longer created: its row and entries are gone.
    EXPECT_EQ(count("JOGOKCSOP", "FORMNAME = 'Form1'"), 0);
    EXPECT_EQ(count("JOGOK", "FORMNAME = 'Form1'"), 0);
    // The other program's rows are untouched.
    EXPECT_EQ(count("JOGOKCSOP", "EXE = 'ZOVOZA.EXE'"), 1);
    EXPECT_EQ(count("JOGOK", "EXE = 'ZOVOZA.EXE' and KOMPNAME = 'BitBtn2'"), 1);
}

TEST_F(RightsTest, AFailingRegistrationLeavesTheCatalogueAsItWas) {
    rights->RebuildRightsCatalogue();
    const int before = count("JOGOK");
    // Gives the pass a change to make in the till as well. If part of the work were kept after the
    // failure, "BitBtn1" would be missing at the end.
    till()->openButton->setObjectName("BitBtn99");
    // A caption longer than the column: the window row cannot be written.
    windows->find("Form1")->setWindowTitle(QString(150, QChar('x')));
    db::Dataset& jogok = dm->dataset("Jogok");
    // Read before the failing pass, as registration puts statements of its own on the shared
    // dataset while it runs.
    const QString catalogueSql = jogok.sql();
    EXPECT_THROW(rights->RebuildRightsCatalogue(), db::DbError);
    EXPECT_EQ(count("JOGOK"), before);
    // No entry may stay marked with "T" after the failure; a completed pass leaves "F" on each
    // entry.
    EXPECT_EQ(count("JOGOK", "TOROLNI = 'T'"), 0);
    EXPECT_GT(entry("Kassza", "BitBtn1"), 0);
    // The data module's datasets it borrowed are back on their own statements.
    EXPECT_EQ(jogok.sql(), catalogueSql);
    EXPECT_EQ(jogok.master(), &dm->dataset("Jogokcsop"));
}

TEST_F(RightsTest, APassFailingHalfWayPutsTheBorrowedDatasetsBack) {
    rights->RebuildRightsCatalogue();
    db::Dataset& jogokcsop = dm->dataset("Jogokcsop");
    db::Dataset& jogok = dm->dataset("Jogok");
    db::Dataset& personal = dm->dataset("Alkjogok");
    db::Dataset& group = dm->dataset("Alkcsopjogok");
    // As the staff program's rights window holds them: the catalogue's own statements, open.
    jogokcsop.setSql("select * from JOGOKCSOP order by megnev");
    jogok.setSql("select * from JOGOK where JOGOKCSOPAZON = :AZON order by megnev");
    // Makes the entries the detail of the window list: the :AZON parameter follows the current
    // window row, so the position of the master decides which entries are loaded.
    jogok.setMaster(&jogokcsop);
    jogokcsop.open();
    // The position is set before the detail opens, so the entries loaded are those of the till.
    // Both the position and the number of rows must be the same again after a failed pass.
    ASSERT_TRUE(jogokcsop.locate("FORMNAME", "Kassza"));
    jogok.open();
    const QString windowsSql = jogokcsop.sql(), entriesSql = jogok.sql();
    const int entries = jogok.recordCount();
    // Compares everything a window using these datasets would notice: the statements, the master
    // links, whether the entries are open, the current window row and the number of entries. The
    // argument names the pass in a failure message.
    const auto asBefore = [&](const char* pass) {
        EXPECT_EQ(jogokcsop.sql(), windowsSql) << pass;
        EXPECT_EQ(jogok.sql(), entriesSql) << pass;
        EXPECT_EQ(jogok.master(), &jogokcsop) << pass;
        EXPECT_TRUE(jogok.isOpen()) << pass;
        EXPECT_EQ(jogokcsop.field("FORMNAME").toString(), "Kassza") << pass;
        EXPECT_EQ(jogok.recordCount(), entries) << pass;
        EXPECT_EQ(personal.master(), &dm->dataset("Alk")) << pass;
        EXPECT_EQ(group.master(), &dm->dataset("Alkcsoptagsag")) << pass;
    };
    // The window list fails after the pass has re-pointed the datasets.
    RightsRegistry failing(
        *dm, []() -> QList<QWidget*> { throw std::runtime_error("ablaklista"); }, anna);
    // The error must reach the caller and still leave the datasets restored, so the restoring
    // cannot depend on the pass reaching its end.
    EXPECT_THROW(failing.ApplyRights(), std::runtime_error);
    asBefore("ApplyRights");
    // Runs on the same object after its first failure, so the failed pass must not have left it in
    // a state that gets in the way of the next one.
    EXPECT_THROW(failing.ReleaseRights(), std::runtime_error);
    asBefore("ReleaseRights");
}

// One component's state under the rights of its operator.
struct RightsCase : NamedCase {
    bool windowEnabled;                                       // state the window gave the button
    std::vector<std::pair<const char*, const char*>> groups;  // (membership JOG, group's ENGEDELY or "")
    const char* personal;                                     // personal ENGEDELY, "" for no row
    // Whether the button is expected to be enabled after ApplyRights.
    bool enabled;
};

// Takes the started front desk program from RightsTest and adds the parameter, so each row of the
// table runs against a fresh setup.
class RightsOrderTest : public RightsTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(RightsOrderTest, GroupRightsThenPersonalRights) {
    const RightsCase& c = GetParam();
    rights->RebuildRightsCatalogue();
    const int button = entry("Kassza", "BitBtn2");
    int n = 0;
    for (const auto& [jog, engedely] : c.groups) {
        // The running number keeps the names apart ("Csoport 1", "Csoport 2"), so that newGroup
        // reads back the key of the group just created.
        const int group = newGroup(QString("Csoport %1").arg(++n));
        member(anna, group, jog);
        // An empty text stands for a group that has no row for this component, which is not the
        // same as a refusal.
        if (*engedely) groupRight(group, button, engedely);
    }
    if (*c.personal) personalRight(anna, button, c.personal);
    // A right of the same component in another program is not this program's.
    personalRight(anna, entry("Kassza", "BitBtn1"), "F");
    // Moves Anna's refusal of the open button to the other program. The button must then stay
    // enabled, as checked at the end.
    exec("update ALKJOGOK set EXE = 'ZOVOZA.EXE' where JOGOKAZON = :A", {{"A", entry("Kassza", "BitBtn1")}});

    // Set before the rights are applied, because without a matching row the component keeps the
    // state the window gave it.
    till()->queryButton->setEnabled(c.windowEnabled);
    rights->ApplyRights();
    EXPECT_EQ(till()->queryButton->isEnabled(), c.enabled);
    EXPECT_TRUE(till()->openButton->isEnabled());
}

// Each row gives the window's state, the memberships in order, the personal right and the result.
// In LaterMembershipWins the first group refuses and the second grants; with no personal row the
// button ends enabled. In GroupGrants the button starts disabled and ends enabled, so a grant
// switches a component on and does not merely leave it alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, RightsOrderTest,
    ::testing::Values(RightsCase{{"NoRowKeepsEnabled"}, true, {}, "", true},
                      RightsCase{{"NoRowKeepsDisabled"}, false, {}, "", false},
                      RightsCase{{"GroupGrants"}, false, {{"T", "T"}}, "", true},
                      RightsCase{{"GroupRefuses"}, true, {{"T", "F"}}, "", false},
                      RightsCase{{"OnlyTGrants"}, true, {{"T", "N"}}, "", false},
                      RightsCase{{"PersonalRefusalBeatsGroupGrant"}, true, {{"T", "T"}}, "F", false},
                      RightsCase{{"PersonalGrantBeatsGroupRefusal"}, true, {{"T", "F"}}, "T", true},
                      RightsCase{{"LaterMembershipWins"}, true, {{"T", "F"}, {"T", "T"}}, "", true},
                      RightsCase{{"LaterMembershipRefuses"}, true, {{"T", "T"}, {"T", "F"}}, "", false},
                      RightsCase{{"MembershipWithoutRightsIgnored"}, true, {{"F", "F"}}, "", true},
                      RightsCase{{"GroupWithoutRowLeavesLaterOne"}, true, {{"T", "F"}, {"T", ""}}, "", false}),
    CaseName());

// A right on one component, refused, released and granted: what the operator can still use.
struct KindCase : NamedCase {
    const char* component;
    // Index of the radio item, or -1 for components that have a single entry without an index.
    int item;
    // Asks the window itself, since "usable" differs by kind: enabled for a button, shown for a
    // tab, not hidden for a box.
    std::function<bool(TestWindow&)> usable;
    // True for the kinds whose field turns silver as soon as a right names them. The colour
    // appears with a grant as well as with a refusal.
    bool paintsSilver;
};

class RightsKindTest : public RightsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RightsKindTest, RefusedReleasedGranted) {
    const KindCase& c = GetParam();
    rights->RebuildRightsCatalogue();
    // A negative item means that the component has one entry, found by name. Otherwise the entry
    // of that radio item is needed, as the name alone would match several rows.
    const int jog = c.item < 0 ? entry("Kassza", c.component) : radioItem(c.item);
    personalRight(anna, jog, "F");
    TestWindow& w = *till();
    QWidget* component = rights->FindComponentByName("Kassza", c.component);
    ASSERT_NE(component, nullptr);
    // Remembered before any right is applied, because the release has to bring back exactly this
    // colour.
    const QColor plain = ui::fieldColour(component);

    rights->ApplyRights();
    EXPECT_FALSE(c.usable(w));
    EXPECT_EQ(ui::fieldColour(component) == ui::kSilver, c.paintsSilver);

    // Undoes both effects, the refusal and the colour, although the refusing row is still in the
    // database.
    rights->ReleaseRights();
    EXPECT_TRUE(c.usable(w));
    EXPECT_EQ(ui::fieldColour(component), plain);

    // Turns the existing refusal into a grant, so there is still one personal row for this entry.
    exec("update ALKJOGOK set ENGEDELY = 'T' where JOGOKAZON = :A", {{"A", jog}});
    rights->ApplyRights();
    EXPECT_TRUE(c.usable(w));
    EXPECT_EQ(ui::fieldColour(component) == ui::kSilver, c.paintsSilver);
}

// Covers the component kinds one by one. Adding a kind means a widget in the test window, an
// expected entry and a row here with its own test of usability.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RightsKindTest,
    ::testing::Values(
        KindCase{{"Button"}, "BitBtn1", -1, [](TestWindow& w) { return w.openButton->isEnabled(); }, false},
        KindCase{{"TabSheet"},
                 "TabSheet2",
                 -1,
                 [](TestWindow& w) { return w.pages->isTabVisible(1) && w.closingTab->isEnabled(); },
                 false},
        KindCase{{"CheckBox"}, "CheckBox1", -1, [](TestWindow& w) { return w.freeBox->isEnabled(); }, false},
        // A hidden box also disables what it holds.
        KindCase{{"GroupBox"},
                 "GroupBox1",
                 -1,
                 [](TestWindow& w) { return !w.mainTillBox->isHidden() && w.closeButton->isEnabled(); },
                 false},
        KindCase{{"Edit"}, "Edit1", -1, [](TestWindow& w) { return w.amountEdit->isEnabled(); }, true},
        KindCase{{"RadioButton"}, "RadioButton1", -1, [](TestWindow& w) { return w.cashButton->isEnabled(); }, false},
        KindCase{{"DBEdit"}, "DBEdit1", -1, [](TestWindow& w) { return w.operatorNameEdit->isEnabled(); }, true},
        KindCase{{"DBCheckBox"}, "DBCheckBox1", -1, [](TestWindow& w) { return w.activeBox->isEnabled(); }, false},
        KindCase{
            {"LookupList"}, "DBLookupComboBox1", -1, [](TestWindow& w) { return w.operatorList->isEnabled(); }, true},
        // Only the item named by the entry.
        KindCase{{"RadioGroupItem"},
                 "RadioGroup1",
                 1,
                 [](TestWindow& w) {
                     // All three items must be enabled after the release and after the grant, so a
                     // refusal left behind on any of them would show.
                     return w.paymentGroup->button(1)->isEnabled() && w.paymentGroup->button(0)->isEnabled() &&
                            w.paymentGroup->button(2)->isEnabled();
                 },
                 false}),
    CaseName());

TEST_F(RightsTest, ReleaseAtAnOperatorSwitchLetsNoRestrictionSurvive) {
    rights->RebuildRightsCatalogue();
    // Anna gets one refusal through a group and one of her own, and Béla a different one, so what
    // is left over from Anna can be told apart from what belongs to Béla.
    const int group = newGroup("Recepció");
    member(anna, group);
    groupRight(group, entry("Kassza", "GroupBox1"), "F");
    personalRight(anna, entry("Kassza", "BitBtn2"), "F");
    personalRight(bela, entry("Kassza", "BitBtn1"), "F");
    rights->ApplyRights();
    TestWindow& w = *till();
    // These two conditions must hold first. If Anna's refusals had not taken effect, the checks
    // after the switch would prove nothing.
    ASSERT_FALSE(w.queryButton->isEnabled());
    ASSERT_TRUE(w.mainTillBox->isHidden());

    // Béla's rights alone do not give back what Anna was refused …
    onDuty(bela);
    rights->ApplyRights();
    // No right of Béla's names this button, and a component without a right keeps its state, here
    // the disabled one left from Anna.
    EXPECT_FALSE(w.queryButton->isEnabled());
    EXPECT_FALSE(w.openButton->isEnabled());
    // … the release before them does.
    rights->ReleaseRights();
    // The release has put the components back to the state the window gave them, so this pass
    // leaves just Béla's own refusal in force.
    rights->ApplyRights();
    EXPECT_TRUE(w.queryButton->isEnabled());
    EXPECT_FALSE(w.openButton->isEnabled());
    EXPECT_FALSE(w.mainTillBox->isHidden());
    EXPECT_TRUE(w.closeButton->isEnabled());
}

TEST_F(RightsTest, ABoxTheWindowDisabledStaysDisabledWhenShownAgain) {
    rights->RebuildRightsCatalogue();
    personalRight(anna, entry("Kassza", "GroupBox1"), "F");
    // The window disables the box for reasons of its own before the rights hide it. The release
    // must put back that earlier state and not simply enable whatever it shows again.
    till()->mainTillBox->setEnabled(false);
    rights->ApplyRights();
    rights->ReleaseRights();
    EXPECT_FALSE(till()->mainTillBox->isHidden());
    EXPECT_FALSE(till()->mainTillBox->isEnabled());
}

TEST_F(RightsTest, HandlersReachedWithoutTheirButtonRefuseWhenTheRightIsMissing) {
    rights->RebuildRightsCatalogue();
    const int group = newGroup("Recepció");
    member(anna, group);
    // The refusal lies on the box, not on the button inside it. The F6 handler must therefore look
    // at what surrounds its button as well.
    groupRight(group, entry("Kassza", "GroupBox1"), "F");
    personalRight(anna, entry("Kassza", "BitBtn2"), "F");
    TestWindow& w = *till();
    // The window enables its button by the database's answer.
    w.queryButton->setEnabled(rights->CheckComponentRight("Kassza", "BitBtn2"));
    rights->ApplyRights();

    QTest::keyClick(&w, Qt::Key_F5);          // function key of a disabled button
    QTest::keyClick(&w, Qt::Key_F6);          // function key of a button in a box the rights hide
    testsupport::clickButton(&w, "BitBtn2");  // another window clicks it
    EXPECT_TRUE(w.ran.isEmpty());
    // One message for each of the three attempts, so no attempt is dropped silently and none is
    // reported twice.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList(3, QStringLiteral("Nincs joga ehhez a funkcióhoz!")));
    EXPECT_FALSE(w.queryButton->isEnabled());

    onDuty(bela);
    // The release has to come before the new pass, or the buttons refused to Anna would stay
    // refused under Béla.
    rights->ReleaseRights();
    rights->ApplyRights();
    // Empties the record of Anna's three refusals so that the last check sees just what happens
    // under Béla.
    ui::Messages::clearShown();
    QTest::keyClick(&w, Qt::Key_F5);
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(w.ran, (QStringList{"BitBtn2", "BitBtn3"}));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(RightsTest, CheckComponentRightAsksTheDatabaseForTheOperatorOnDuty) {
    rights->RebuildRightsCatalogue();
    const int group = newGroup("Recepció");
    member(anna, group);
    member(bela, group);
    // Both operators belong to the refusing group. Béla's personal grant is the one difference
    // between them, and it outweighs the group.
    groupRight(group, entry("Kassza", "BitBtn2"), "F");
    personalRight(bela, entry("Kassza", "BitBtn2"), "T");
    EXPECT_FALSE(rights->CheckComponentRight("Kassza", "BitBtn2"));
    EXPECT_TRUE(rights->CheckComponentRight("Kassza", "BitBtn1"));  // no right names it
    onDuty(bela);
    EXPECT_TRUE(rights->CheckComponentRight("Kassza", "BitBtn2"));
    // With nobody on duty the answer is no even for a component that no right names, whereas an
    // operator on duty gets yes in that case.
    onDuty(RightsRegistry::kNobody);
    EXPECT_FALSE(rights->CheckComponentRight("Kassza", "BitBtn1"));  // nobody on duty
}

// A window or the staff program's list may stand on another operator: the rights stay those
// of the operator they were told, group and personal alike.
TEST_F(RightsTest, TheRightsAreTheNamedOperatorsWhereverTheOperatorListStands) {
    // Béla is given refusals on the box and the open button, Anna one on the query button. The
    // state of the three components then shows whose rights were read.
    rights->RebuildRightsCatalogue();
    const int group = newGroup("Recepció");
    member(bela, group);
    groupRight(group, entry("Kassza", "GroupBox1"), "F");
    personalRight(bela, entry("Kassza", "BitBtn1"), "F");
    personalRight(anna, entry("Kassza", "BitBtn2"), "F");
    db::Dataset& operators = dm->dataset("Alk");
    db::Dataset& memberships = dm->dataset("Alkcsoptagsag");
    memberships.open();
    // Moves the shared operator list to Béla while the rights still have Anna on duty. Reading the
    // operator from the list's position would give the wrong rights.
    ASSERT_TRUE(operators.locate("AZON", bela));
    ASSERT_EQ(memberships.recordCount(), 1);  // the membership list follows Béla

    rights->ApplyRights();
    TestWindow& w = *till();
    // Anna's own refusal takes effect, and the two refusals meant for Béla do not.
    EXPECT_FALSE(w.queryButton->isEnabled());
    EXPECT_TRUE(w.openButton->isEnabled());
    EXPECT_FALSE(w.mainTillBox->isHidden());
    EXPECT_FALSE(rights->CheckComponentRight("Kassza", "BitBtn2"));
    EXPECT_TRUE(rights->CheckComponentRight("Kassza", "BitBtn1"));
    // Applying and asking for rights must not move the list, since a window may be showing that
    // row.
    EXPECT_EQ(operators.field("AZON").toInt(), bela);
}

TEST_F(RightsTest, RequiredFieldsAreMarkedAfterTheRights) {
    rights->RebuildRightsCatalogue();
    // Marks three entries as required: an empty edit, a filled edit and a data-bound one. Each is
    // expected to be treated differently.
    exec("update JOGOK set KITOLTENDO = 'T' where KOMPNAME in ('Edit1', 'Edit2', 'DBEdit1')");
    // A right colours the edit silver; the required mark comes after it.
    personalRight(anna, entry("Kassza", "Edit1"), "T");
    TestWindow& w = *till();
    const QColor plain = ui::fieldColour(w.operatorNameEdit);
    rights->ApplyRights();
    // Both marks fall on this edit. Its final colour shows the order: the required mark lies over
    // the silver of the right.
    EXPECT_EQ(ui::fieldColour(w.amountEdit), ui::kRequiredEmpty);
    EXPECT_EQ(ui::fieldColour(w.countEdit), ui::kRequiredFilled);
    EXPECT_EQ(ui::fieldColour(w.operatorNameEdit), plain);  // data-aware edits never take part
    // Fails because the amount is still empty. Once it is filled in below, the same call succeeds.
    EXPECT_FALSE(ui::CheckRequiredEdits(&w, true));
    w.amountEdit->setText("5000");
    EXPECT_TRUE(ui::CheckRequiredEdits(&w, true));
    // The data module's catalogue list is left on the required rows of the program.
    EXPECT_EQ(dm->dataset("Jogok").recordCount(), 3);
}

TEST_F(RightsTest, AnEditTheRightsPaintSilverCountsAsRequiredFromThenOn) {
    rights->RebuildRightsCatalogue();
    // The edit's entry is not marked as required here. A grant is enough to paint it silver, and
    // it is the silver that makes the later calls treat it as a required field.
    personalRight(anna, entry("Kassza", "Edit1"), "T");
    rights->ApplyRights();
    TestWindow& w = *till();
    ASSERT_EQ(ui::fieldColour(w.amountEdit), ui::kSilver);
    // Recolouring a silver edit puts it among the required ones: being empty, it takes the colour
    // for a missing value, and the check that follows refuses it with a message.
    ui::RecolourRequiredEdit(w.amountEdit);
    EXPECT_EQ(ui::fieldColour(w.amountEdit), ui::kRequiredEmpty);
    EXPECT_FALSE(ui::CheckRequiredEdits(&w, false));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !")});
}

// The same window registered by each program: which kinds each one keeps in its catalogue.
struct ProgramCase : NamedCase {
    const char* program;
    // Expected entries in the form that registered returns, radio items with "#" and their index.
    QStringList entries;
    // A function and not a value, called when the test starts its program. A row that names none
    // gets all kinds.
    ui::RightsKinds (*kinds)() = ui::RightsKinds::all;
};

// Built on the base fixture because each row starts a program of its own; RightsTest would already
// have started Kelvora.
class RightsProgramTest : public RightsTestBase, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(RightsProgramTest, EachProgramRegistersItsKindsUnderItsKey) {
    const ProgramCase& c = GetParam();
    start(c.program, c.kinds());
    // Builds the expected key by the same rule as the constant at the top: "Zovoza" gives
    // "ZOVOZA.EXE".
    const QString key = QString(c.program).toUpper() + ".EXE";
    EXPECT_EQ(rights->programKey(), key);
    rights->RebuildRightsCatalogue();
    EXPECT_EQ(registered("Kassza", key).join(' ').toStdString(), c.entries.join(' ').toStdString());
    // Nothing may be registered under another key. This must be checked before the foreign entry
    // is inserted below.
    EXPECT_EQ(count("JOGOK", "EXE <> :E", {{"E", key}}), 0);

    // Its rights apply to it; the same entry refused for Kelvora does not.
    const int own = entry("Kassza", "BitBtn1", key);
    personalRight(anna, own, "F");
    // A foreign entry with the same window and component name. Its refusal has to stay without
    // effect, which shows that rights are matched by program as well as by name.
    insert("JOGOK", {{"FORMNAME", "Kassza"}, {"KOMPNAME", "BitBtn2"}, {"KOMPONENS", "BitBtn2"}, {"EXE", "X.EXE"}});
    personalRight(anna, value("select AZON from JOGOK where EXE = 'X.EXE'").toInt(), "F");
    rights->ApplyRights();
    EXPECT_FALSE(till()->openButton->isEnabled());
    EXPECT_TRUE(till()->queryButton->isEnabled());
}

// Sixteen entries: thirteen components with one each, and the radio group with three.
const QStringList kAll = {
    "BitBtn1",       "BitBtn2",       "GroupBox1", "BitBtn3",     "CheckBox1",         "Edit1",
    "Edit2",         "RadioButton1",  "DBEdit1",   "DBCheckBox1", "DBLookupComboBox1", "RadioGroup1#0",
    "RadioGroup1#1", "RadioGroup1#2", "TabSheet1", "TabSheet2"};

// The staff program's kinds leave out the lookup list and the radio group. The query program's
// kinds leave out the check boxes and tab sheets as well. The window is the same each time, so the
// differences come from the kinds passed in.
INSTANTIATE_TEST_SUITE_P(Programs, RightsProgramTest,
                         ::testing::Values(ProgramCase{{"Kelvora"}, "Kelvora", kAll},
                                           ProgramCase{{"Zovoza"},
                                                       "Zovoza",
                                                       {"BitBtn1", "BitBtn2", "GroupBox1", "BitBtn3", "CheckBox1",
                                                        "Edit1", "Edit2", "RadioButton1", "DBEdit1", "DBCheckBox1",
                                                        "TabSheet1", "TabSheet2"},
                                                       zovoza::StaffRightsKinds},
                                           ProgramCase{{"Vaduv"},
                                                       "Vaduv",
                                                       {"BitBtn1", "BitBtn2", "GroupBox1", "BitBtn3", "Edit1", "Edit2",
                                                        "RadioButton1", "DBEdit1"},
                                                       vaduv::QueryRightsKinds}),
                         CaseName());

// Which memberships bring their group's rights: in the front desk only those whose rights
// the staff program switched on (JOG 'T'), in the staff and query programs every one.
struct MembershipCase : NamedCase {
    const char* program;
    const char* jog;
    // Whether the group's refusal is expected to reach the member and disable the query button.
    bool refused;
    ui::RightsKinds (*kinds)() = ui::RightsKinds::all;
};

// Uses the base fixture, as the program and its kinds differ from row to row.
class RightsMembershipTest : public RightsTestBase, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(RightsMembershipTest, TheGroupsRefusalReachesTheMemberByTheProgramsRule) {
    const MembershipCase& c = GetParam();
    start(c.program, c.kinds());
    const QString key = QString(c.program).toUpper() + ".EXE";
    rights->RebuildRightsCatalogue();
    const int group = newGroup("Recepció");
    member(anna, group, c.jog);
    // The key has to be passed on here: the default would look for Kelvora's entry and find none
    // when another program has registered the window.
    groupRight(group, entry("Kassza", "BitBtn2", key), "F");
    rights->ApplyRights();
    EXPECT_EQ(till()->queryButton->isEnabled(), !c.refused);
    // No right names this button, so it must stay enabled whichever rule the program follows.
    EXPECT_TRUE(till()->openButton->isEnabled());
}

// The same membership with JOG "F" leads to opposite results: under Kelvora the group is skipped
// and the button stays enabled, under Zovoza and Vaduv the refusal counts and the button is
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Programs, RightsMembershipTest,
    ::testing::Values(
        MembershipCase{{"FrontDeskSkipsAMembershipWithoutRights"}, "Kelvora", "F", false},
        MembershipCase{{"FrontDeskAppliesAMembershipWithRights"}, "Kelvora", "T", true},
        MembershipCase{{"StaffProgramAppliesEveryMembership"}, "Zovoza", "F", true, zovoza::StaffRightsKinds},
        MembershipCase{{"StaffProgramAppliesAMembershipWithRights"}, "Zovoza", "T", true, zovoza::StaffRightsKinds},
        MembershipCase{{"QueryProgramAppliesEveryMembership"}, "Vaduv", "F", true, vaduv::QueryRightsKinds}),
    CaseName());

}  // namespace
