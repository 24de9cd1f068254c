// The sunbed, court and massage-bed boards in the started front desk: a group switched off in
// its editor is gone from the board's group list when the board is next shown.
#include "core/FrontDeskTabs.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

using namespace kelvora;

namespace {

using kelvoratest::kMainPages;

// One row of the table at the end of the file. It is filled by position: the inner braces set the
// NamedCase base, then the fields follow in the order declared here, so reordering them means
// reordering every row.
struct BoardCase : NamedCase {
    int tab;
    const char* lookup;  // the board's group list
    const char* button;  // the settings tab's button of the editor
    const char* editor;
    const char* groupTable;
};

class GroupBoards : public kelvoratest::PreparedFrontDesk, public ::testing::WithParamInterface<BoardCase> {
protected:
    // Both groups start switched on, so switching one off must leave exactly one: a list that was
    // merely emptied would not pass.
    void prepareDatabase() override {
        for (const char* name : {"Alfa", "Delta"})
            insert(QString::fromLatin1(GetParam().groupTable),
                   {{"MEGNEV", name}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"ALKAZON", 1}});
    }
    QStringList boardGroups() {
        // Selecting the tab that is already current emits no change signal, so a second call sees
        // a fresh showing only if another tab was current in between.
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(GetParam().tab);
        QCoreApplication::processEvents();
        auto* lookup =
            widget<QComboBox>(QString::fromLatin1(GetParam().lookup), frontdesktest::TabPage(form, GetParam().tab));
        QStringList names;
        for (int i = 0; i < lookup->count(); ++i) names << lookup->itemText(i);
        return names;
    }
};

TEST_P(GroupBoards, AGroupSwitchedOffInTheEditorLeavesTheBoard) {
    const BoardCase& c = GetParam();
    closer.stop();
    ASSERT_EQ(boardGroups(), QStringList({"Alfa", "Delta"}));
    QWidget* editor = program->windows().find(QString::fromLatin1(c.editor));
    ASSERT_NE(editor, nullptr);
    whileModal([&] { clickOnTab(TabBeallitasok, c.button); },
               [&] {
                   // The click below must hit Alfa, the group expected to vanish. A failure here
                   // returns from this lambda only, not from the test body.
                   ASSERT_EQ(widget<QComboBox>("DBLookupComboBox1", editor)->currentText(), "Alfa");
                   // A click toggles the box: Alfa was inserted with AKTIV "T", so one click
                   // switches it off.
                   widget<QCheckBox>("DBCheckBox1", editor)->click();
                   click("BitBtn3", editor);
               });
    EXPECT_EQ(boardGroups(), QStringList({"Delta"}));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GroupBoards,
    ::testing::Values(BoardCase{{"Sunbeds"}, TabSzoli, "DBLookupComboBox3", "BitBtn37", "Szoligepek", "GEPEKCSOP"},
                      BoardCase{{"Courts"}, TabFallabda, "DBLookupComboBox4", "BitBtn38", "Fallpalyak", "PALYAKCSOP"},
                      BoardCase{{"MassageBeds"}, TabMasszazs, "DBLookupComboBox6", "BitBtn89", "Agyak", "AGYAKCSOP"}),
    CaseName());

}  // namespace
