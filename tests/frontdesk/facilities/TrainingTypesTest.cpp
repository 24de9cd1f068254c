// The training-type editor and its add dialog on a real database: a new type's head count,
// the type with key 1 hidden in the editor only, the filter radios, the head count refused
// when it is no whole number, and the permitted pass groups deciding which passes a
// permission-bound type admits.
#include "tests/frontdesk/facilities/FacilityFixture.h"

#include "shared/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The training type editor's controls, by their designer names.
constexpr char kTypeEditorAdd[] = "BitBtn1";
constexpr char kTypeEditorPermitDelete[] = "BitBtn3";
constexpr char kTypeEditorExit[] = "BitBtn4";
constexpr char kTypeEditorTypes[] = "DBLookupComboBox3";
constexpr char kTypeEditorPermitBound[] = "DBCheckBox2";
// The new training type's.
constexpr char kNewTypeName[] = "Edit1";
constexpr char kNewTypeHeadCount[] = "Edit3";
// The same name as the editor's add button. Only the window passed along with it tells the two
// apart.
constexpr char kNewTypeOk[] = "BitBtn1";

class TrainingTypes : public facilitytest::FacilityTest {
protected:
    // Writes the row directly, past the dialog and its checks. Unless told otherwise the type is
    // active and not permission-bound.
    int type(const char* name, const char* active = "T", const char* bound = "F") {
        return insert(
            "EDZESTIPUS",
            {{"MEGNEV", name}, {"AKTIV", active}, {"MAXLETSZAM", 12}, {"ENGEDELYKOTELES", bound}, {"ALKAZON", anna}});
    }
    // Asks the database's own procedure, not the window, so it answers from what is stored: "T" to
    // admit, "F" to refuse.
    QString admits(int trainingType, int pass) {
        return call("PROC_EDZESTIPUS_ENGEDELY", {{"EDZESTIPUSAZON", trainingType}, {"BERLETEKAZON", pass}})
            .value("MEHET")
            .toString();
    }
    // Reads the chooser afresh on each call, so the answer follows the filter set at that moment.
    QStringList offeredTypes() { return offered(kTypeEditorTypes, window("Edzestipus")); }
};

TEST_F(TrainingTypes, ANewTypeHoldsTwentyUnlessToldAndKeyOneIsHiddenInTheEditorOnly) {
    // The row with key 1 is made active and given a name, so that only its key can be the reason
    // it is missing from the list.
    exec("update EDZESTIPUS set MEGNEV = 'Nincs óra', AKTIV = 'T' where AZON = 1");
    QWidget* editor = window("Edzestipus");
    editor->show();
    EXPECT_FALSE(offeredTypes().contains("Nincs óra"));
    QWidget* dialog = window("Edzestipusfelvetel");
    whileModal([&] { click(kTypeEditorAdd, editor); },
               [&] {
                   EXPECT_EQ(widget<QLineEdit>(kNewTypeHeadCount, dialog)->text(), "20");
                   typeInto(widget<QLineEdit>(kNewTypeName, dialog), QStringLiteral("Pilates"));
                   click(kNewTypeOk, dialog);
               });
    // The three columns are joined into one text: head count 20, active "T", permission-bound "F".
    EXPECT_EQ(
        value("select MAXLETSZAM || AKTIV || ENGEDELYKOTELES from EDZESTIPUS where MEGNEV = 'Pilates'").toString(),
        "20TF");
    EXPECT_TRUE(offeredTypes().contains("Pilates"));
    click(kTypeEditorExit, editor);
    // Leaving gives the other windows their list back, with key 1.
    db::Dataset& types = ds("Edzestipus");
    // The dataset is shared with other windows. Finding key 1 in it shows that the editor's filter
    // was lifted on leaving.
    types.fetchAll();
    EXPECT_TRUE(types.locate(QStringLiteral("AZON"), 1));
}

TEST_F(TrainingTypes, AHeadCountThatIsNoWholeNumberIsRefusedAndNothingIsWritten) {
    // The flag drives all the checks below: a stored case closes the dialog, writes one row and
    // shows no message, a refused one does the opposite. "2,5" has a decimal comma, and
    // 99999999999 is past what a 32-bit integer holds.
    const struct {
        const char* typed;
        bool stored;
    } cases[] = {{"12", true},           {"abc", false}, {"-3", false}, {"2,5", false},
                 {"99999999999", false}, {"1e5", false}, {"", false}};
    QWidget* editor = window("Edzestipus");
    editor->show();
    QWidget* dialog = window("Edzestipusfelvetel");
    int n = 0;
    for (const auto& c : cases) {
        // A name of its own for each case, from "Típus 1" up, so the count below cannot pick up a
        // row left by an earlier one.
        const QString name = QStringLiteral("Típus %1").arg(++n);
        ui::Messages::clearShown();
        whileModal([&] { click(kTypeEditorAdd, editor); },
                   [&] {
                       typeInto(widget<QLineEdit>(kNewTypeName, dialog), name);
                       typeInto(widget<QLineEdit>(kNewTypeHeadCount, dialog), QString::fromLatin1(c.typed));
                       click(kNewTypeOk, dialog);
                       EXPECT_EQ(dialog->isVisible(), !c.stored) << c.typed;
                       // A refused dialog stays open and has to be closed here, or the click that
                       // opened it would never return and the loop would hang.
                       if (dialog->isVisible()) window<QDialog>("Edzestipusfelvetel")->reject();
                   });
        EXPECT_EQ(value("select count(*) from EDZESTIPUS where MEGNEV = :N", {{"N", name}}).toInt(), c.stored ? 1 : 0)
            << c.typed;
        EXPECT_EQ(shownTexts().isEmpty(), c.stored) << c.typed;
    }
}

TEST_F(TrainingTypes, TheRadiosListTheActiveOrTheInactiveTypes) {
    type("Jóga");
    type("Zumba", "F");
    QWidget* editor = window("Edzestipus");
    editor->show();
    EXPECT_TRUE(offeredTypes().contains("Jóga"));
    EXPECT_FALSE(offeredTypes().contains("Zumba"));
    // The second radio swaps the list for the inactive types; it does not add them to the active
    // ones.
    widget<QRadioButton>(QStringLiteral("RadioButton2"), editor)->click();
    EXPECT_FALSE(offeredTypes().contains("Jóga"));
    EXPECT_TRUE(offeredTypes().contains("Zumba"));
    // Ticking "Aktív" stores it at once.
    ASSERT_EQ(widget<QComboBox>(kTypeEditorTypes, editor)->currentText(), "Zumba");
    // The click flips the chosen type's flag, which is why the current entry is asserted first.
    widget<QCheckBox>(QStringLiteral("DBCheckBox1"), editor)->click();
    click(kTypeEditorExit, editor);
    EXPECT_EQ(value("select AKTIV from EDZESTIPUS where MEGNEV = 'Zumba'").toString(), "T");
}

TEST_F(TrainingTypes, APermissionBoundTypeAdmitsThePassesOfItsPermittedGroupsOnly) {
    const int yoga = type("Jóga");
    // A pass is linked to a type in steps: the pass belongs to a pass group through
    // BERLETCSOPTAGSAG, and the type permits that group.
    const int pass = insert("BERLETEK", {{"MEGNEV", "Jóga bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}, {"ALKAZON", 1}});
    const int passGroup = insert("BERLETCSOP", {{"MEGNEV", "Jógások"}, {"ALKAZON", 1}});
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", pass}, {"BERLETCSOPAZON", passGroup}, {"ALKAZON", 1}});
    // The type is not bound yet, so the pass is admitted although no group is permitted.
    EXPECT_EQ(admits(yoga, pass), "T");
    QWidget* editor = window("Edzestipus");
    editor->show();
    ASSERT_EQ(widget<QComboBox>(kTypeEditorTypes, editor)->currentText(), "Jóga");
    auto* permits = widget<QGroupBox>(QStringLiteral("GroupBox1"), editor);
    // isVisible() is true only while the editor itself is shown, so the group box is always
    // checked before leaving the window.
    EXPECT_FALSE(permits->isVisible());
    widget<QCheckBox>(kTypeEditorPermitBound, editor)->click();
    EXPECT_TRUE(permits->isVisible());
    click(kTypeEditorExit, editor);
    // Bound, with no group permitted: the pass is refused.
    EXPECT_EQ(admits(yoga, pass), "F");
    // The group is permitted in the database while the editor is closed. Showing the editor again
    // must bring the new row into its list.
    call("PROC_EDZESTIPBERLETCSOP_B", {{"EDZESTIPUSAZON", yoga}, {"BERLETCSOPAZON", passGroup}, {"ALKAZON", anna}});
    EXPECT_EQ(admits(yoga, pass), "T");
    editor->show();
    db::Dataset& listed = ds("Edzestipberletcsop");
    listed.fetchAll();
    ASSERT_EQ(listed.recordCount(), 1);
    // The list carries the group's name beside its key, and this is the field the operator reads.
    EXPECT_EQ(listed.field(QStringLiteral("BERLETCSOPSZ")).toString(), "Jógások");
    // "-" asks; No keeps the group, Yes takes it off.
    answer(ui::Answer::No);
    // The answer is set before the click because the question comes up during it.
    click(kTypeEditorPermitDelete, editor);
    EXPECT_EQ(admits(yoga, pass), "T");
    answer(ui::Answer::Yes);
    click(kTypeEditorPermitDelete, editor);
    EXPECT_EQ(admits(yoga, pass), "F");
    // Unticking hides the list; the rows it would show are kept.
    call("PROC_EDZESTIPBERLETCSOP_B", {{"EDZESTIPUSAZON", yoga}, {"BERLETCSOPAZON", passGroup}, {"ALKAZON", anna}});
    // The deleted permission was put back just above, so there is a row to keep when this click
    // makes the type unbound again.
    widget<QCheckBox>(kTypeEditorPermitBound, editor)->click();
    EXPECT_FALSE(permits->isVisible());
    click(kTypeEditorExit, editor);
    // Counted in the table itself, since the hidden list could not show whether the row survived.
    EXPECT_EQ(value("select count(*) from EDZESTIPBERLETCSOP where EDZESTIPUSAZON = :T", {{"T", yoga}}).toInt(), 1);
    EXPECT_EQ(admits(yoga, pass), "T");
}

}  // namespace
