// A right refused to the operator holds on every road to its action in the started program:
// the button itself, its key, the new-member form after a saved member, an unknown code or a
// product's barcode read on the "Főmenü" tab or on a board. The member editor's "+" records a
// member and sells nothing, whatever the rights.
#include "core/CodeFieldRegistry.h"
#include "core/FrontDeskTabs.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "shared/Rights.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kelvora;

namespace {

using kelvoratest::kFomenuCode;
using kelvoratest::kFomenuNewMember;
using kelvoratest::kFomenuSellPass;
using kelvoratest::kFomenuSellProduct;
using kelvoratest::kMainPages;
using kelvoratest::kNewMemberCode;
using kelvoratest::kNewMemberName;
using kelvoratest::kNewMemberOk;
using kelvoratest::kPoolBoardCode;
using kelvoratest::kRoomBoardCode;

// Runs each entry of a table of roads twice, once with the right granted and once refused. For a
// refused run SetUp() stores the refusal and applies it to the running program before the road is
// taken. The road then drives the real widgets, while the base class's timer closes the dialogs
// that are not kept and records their names in closedDialogs. The test body judges the outcome
// from that list, the messages shown and the sales rows in the database.
const QString kNoRight = QStringLiteral("Nincs joga ehhez a funkcióhoz!");
const QString kProductCode = QStringLiteral("5999999999991");

// Declared ahead because Road holds a pointer to a function taking the fixture, while the fixture
// takes a Road as its parameter.
class RightsOnEveryRoad;

// One line of the table below. `take` is a plain function pointer, so the lambdas given to it
// cannot capture; they reach everything through the fixture they are handed.
struct Road {
    const char* name;
    const char* right;  // the "Főmenü" component whose right guards the action
    void (*take)(RightsOnEveryRoad&);
    const char* opens;       // the window the action opens when allowed; empty: never a sale
    bool ownButton = false;  // the road is the guarded button itself, which the rights switch off
};

// The parameter pairs a road with a flag, where true means the right is refused.
class RightsOnEveryRoad : public kelvoratest::PreparedFrontDesk,
                          public ::testing::WithParamInterface<std::tuple<Road, bool>> {
public:
    const Road& road() const { return std::get<0>(GetParam()); }
    bool refused() const { return std::get<1>(GetParam()); }

    // Brings the tab to the front before handing it out, so the widgets looked up in it are on the
    // visible page when clicked or typed into.
    QWidget* page(int tab) {
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(tab);
        return frontdesktest::TabPage(form, tab);
    }
    // A real click: a button the rights switched off does nothing.
    void press(int tab, const char* button) {
        QTest::mouseClick(widget<QPushButton>(button, page(tab)), Qt::LeftButton);
    }
    // The key goes to the code field, not to the guarded button, so a disabled button alone does
    // not stop this road.
    void key(Qt::Key k) { QTest::keyClick(widget<QLineEdit>(kFomenuCode, page(TabFomenu)), k); }
    // A code read into a tab's code field and handed over as the card reader does.
    void scan(int tab, const char* field, const QString& code) {
        auto* edit = widget<QLineEdit>(field, page(tab));
        // The text has to be in place first, as dispatch() receives only the field.
        edit->setText(code);
        CodeFieldRegistry::shared().dispatch(edit);
    }
    // `open` leads to the new-member form, which is filled and saved as the receptionist does.
    void savingNewMember(const std::function<void()>& open, QList<QWidget*> alsoKept = {}) {
        auto* newMember = window<TTagfelvetel>(QStringLiteral("Tagfelvetel"));
        // Without this the base class's timer would reject the form as an unexpected dialog,
        // perhaps before it is saved.
        alsoKept << newMember;
        closeOtherDialogs(alsoKept);
        bool saved = false;
        QTimer drive;
        QObject::connect(&drive, &QTimer::timeout, [&] {
            if (saved || !newMember->isVisible()) return;
            // Set before the click, so a later tick that still finds the form visible does not
            // save a second time.
            saved = true;
            widget<QLineEdit>(kNewMemberName, newMember)->setText(QStringLiteral("Új Ödön"));
            // A code already in the field is left alone; 5555 only fills an empty one.
            if (widget<QLineEdit>(kNewMemberCode, newMember)->text().isEmpty())
                widget<QLineEdit>(kNewMemberCode, newMember)->setText(QStringLiteral("5555"));
            click(kNewMemberOk, newMember);
        });
        drive.start(10);
        open();
        drive.stop();
        // From here on no dialog is exempt from closing.
        closeOtherDialogs();
        // A failed ASSERT leaves only this function, which is why the test body checks
        // HasFatalFailure() after the road.
        ASSERT_TRUE(saved);
        ASSERT_EQ(count("TAGOK", "NEV = 'Új Ödön'"), 1);
    }
    // The member editor ("Tagok" of the "Beállítások" tab) and its "+".
    void newMemberInTheEditor() {
        // Two timers work during the one press() below: this one waits for the editor and clicks
        // its "+", the one in savingNewMember() fills the form that follows.
        auto* editor = window<TTagokmodosit>(QStringLiteral("Tagokmodosit"));
        bool pressed = false;
        QTimer drive;
        QObject::connect(&drive, &QTimer::timeout, [&] {
            if (pressed || !editor->isVisible()) return;
            pressed = true;
            // Put off to the next turn of the event loop, so the timer's slot has returned before
            // the "+" is clicked. The editor's close is queued only after that click returns.
            QTimer::singleShot(0, [&] {
                click("BitBtn2", editor);
                QTimer::singleShot(0, editor, [editor] { editor->close(); });
            });
        });
        drive.start(10);
        // The editor is passed as kept, or it would be closed as unexpected before its "+" is
        // reached.
        savingNewMember([&] { press(TabBeallitasok, "BitBtn11"); }, {editor});
        drive.stop();
        EXPECT_TRUE(pressed);
    }

protected:
    void prepareDatabase() override {
        exec("update IBINI set NYOMTATTAGSAGI = 'F', VONALKODGENTAG = 'F' where AZON = 1");
        // Carries kProductCode as its EAN, so scanning that code meets a product, while the roads
        // that scan 4444 count on a code nobody has.
        insert("KAJA", {{"MEGNEV", "Ásványvíz"},
                        {"EAN", kProductCode},
                        {"AKTIV", "T"},
                        {"AFAKULCSAZON", 6},
                        {"MERTEKEAZON", 1},
                        {"KAJACSOPAZON", 1}});
    }
    void SetUp() override {
        PreparedFrontDesk::SetUp();
        if (!refused()) return;
        // The catalogue is rebuilt first so that the lookup below finds the component's row in
        // JOGOK, whose key the refusal refers to.
        ui::RightsRegistry(program->dm(), program->windows(), op).RebuildRightsCatalogue();
        const QVariant right =
            value("select AZON from JOGOK where EXE = 'KELVORA.EXE' and FORMNAME = 'Form1' and KOMPNAME = :C",
                  {{"C", QString::fromLatin1(road().right)}});
        ASSERT_TRUE(right.isValid()) << road().right;
        insert("ALKJOGOK", {{"JOGOKAZON", right}, {"ALKAZON", op}, {"ENGEDELY", "F"}, {"EXE", "KELVORA.EXE"}});
        // The program is already running when the refusal is inserted, so the rights are applied
        // again for it to take effect.
        ui::RightsRegistry(program->dm(), program->windows(), op).ApplyRights();
        // Leaves only messages raised by the road itself for the test to judge.
        ui::Messages::clearShown();
    }
};

// Thirteen roads, each run granted and refused, make 26 tests. The sale roads that pass through
// the new-member form refuse only BitBtn16, so the form must still open and save before the sale
// is turned down.
const Road kRoads[] = {
    {"SaleButton", "BitBtn16", [](RightsOnEveryRoad& t) { t.press(TabFomenu, kFomenuSellPass); }, "Berleteladas", true},
    {"SaleKeyF2", "BitBtn16", [](RightsOnEveryRoad& t) { t.key(Qt::Key_F2); }, "Berleteladas"},
    {"SaleAfterNewMemberOfT", "BitBtn16",
     [](RightsOnEveryRoad& t) { t.savingNewMember([&t] { t.press(TabFomenu, kFomenuNewMember); }); }, "Berleteladas"},
    {"SaleAfterNewMemberOfF3", "BitBtn16", [](RightsOnEveryRoad& t) { t.savingNewMember([&t] { t.key(Qt::Key_F3); }); },
     "Berleteladas"},
    {"SaleAfterUnknownCodeOnFomenu", "BitBtn16",
     [](RightsOnEveryRoad& t) { t.savingNewMember([&t] { t.scan(TabFomenu, kFomenuCode, "4444"); }); }, "Berleteladas"},
    {"SaleAfterUnknownCodeOnRoomBoard", "BitBtn16",
     [](RightsOnEveryRoad& t) { t.savingNewMember([&t] { t.scan(TabAerobic, kRoomBoardCode, "4444"); }); },
     "Berleteladas"},
    {"SaleAfterUnknownCodeOnPoolBoard", "BitBtn16",
     [](RightsOnEveryRoad& t) { t.savingNewMember([&t] { t.scan(TabUszas, kPoolBoardCode, "4444"); }); },
     "Berleteladas"},
    {"NoSaleFromTheMemberEditor", "BitBtn16", [](RightsOnEveryRoad& t) { t.newMemberInTheEditor(); }, ""},
    {"NewMemberButton", "BitBtn25", [](RightsOnEveryRoad& t) { t.press(TabFomenu, kFomenuNewMember); }, "Tagfelvetel",
     true},
    {"NewMemberKeyF3", "BitBtn25", [](RightsOnEveryRoad& t) { t.key(Qt::Key_F3); }, "Tagfelvetel"},
    {"ProductSaleButton", "BitBtn18", [](RightsOnEveryRoad& t) { t.press(TabFomenu, kFomenuSellProduct); },
     "Kajaeladas", true},
    {"ProductBarcodeOnFomenu", "BitBtn18", [](RightsOnEveryRoad& t) { t.scan(TabFomenu, kFomenuCode, kProductCode); },
     "Kajaeladas"},
    {"ProductBarcodeOnRoomBoard", "BitBtn18",
     [](RightsOnEveryRoad& t) { t.scan(TabAerobic, kRoomBoardCode, kProductCode); }, "Kajaeladas"},
};

TEST_P(RightsOnEveryRoad, TheActionStartsOnlyWithTheRight) {
    road().take(*this);
    if (HasFatalFailure()) return;
    const QString opens = QString::fromLatin1(road().opens);
    // The same expectation holds for both values of the flag: no sale window and no refusal
    // message, since no sale is attempted.
    if (opens.isEmpty()) {
        EXPECT_FALSE(closedDialogs.contains(QStringLiteral("Berleteladas"))) << closedDialogs.join(',').toStdString();
        EXPECT_FALSE(ui::Messages::shownTexts().contains(kNoRight));
    } else if (refused()) {
        EXPECT_FALSE(closedDialogs.contains(opens)) << closedDialogs.join(',').toStdString();
        // A disabled button ignores the click, so no message can be expected and its state is
        // checked instead. On other roads, such as F2, the refusal has to be told to the operator.
        if (road().ownButton)
            EXPECT_FALSE(widget<QPushButton>(road().right, frontdesktest::TabPage(form, TabFomenu))->isEnabled());
        else
            EXPECT_TRUE(ui::Messages::shownTexts().contains(kNoRight))
                << ui::Messages::shownTexts().join('|').toStdString();
    } else {
        EXPECT_TRUE(closedDialogs.contains(opens)) << closedDialogs.join(',').toStdString();
        EXPECT_FALSE(ui::Messages::shownTexts().contains(kNoRight));
    }
    // Holds for granted runs too, because the sale window is rejected as soon as it is recorded.
    EXPECT_EQ(count("BTORZS", "ALKAZON = :A", {{"A", op}}), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, RightsOnEveryRoad, ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::Bool()),
                         [](const auto& info) {
                             // Yields names such as SaleKeyF2Refused. GoogleTest needs them unique
                             // and free of spaces and punctuation, which also binds the names in
                             // the table.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Refused" : "Granted");
                         });

}  // namespace
