// The group editor and its template dialogs, the lookup-list editors with their shared add
// dialog, on a real database through the started staff program.
#include "database/DataModule.h"
#include "staff/Alkcsoptagsagfelvetel.h"
#include "staff/Alkprgfelvetel.h"
#include "staff/LookupLists.h"
#include "staff/MunkaidoTab.h"
#include "staff/Zovozacsopfelvetel.h"
#include "staff/Zovozacsopjogbetolt.h"
#include "staff/Zovozacsopjogment.h"
#include "staff/Zovozacsopmodosit.h"
#include "staff/Zovozaegyebadatok.h"
#include "staff/Zovozalista.h"
#include "tests/staff/StaffFixture.h"
#include "ui_Alkprgfelvetel.h"
#include "ui_Zovozacsopfelvetel.h"
#include "ui_Zovozacsopjogbetolt.h"
#include "ui_Zovozacsopjogment.h"
#include "ui_Zovozacsopmodosit.h"
#include "ui_Zovozaegyebadatok.h"
#include "ui_Zovozalista.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

using namespace stafftest;
using testsupport::Row;

namespace {

// Drives the group editor and its dialogs inside a started staff program and compares what the
// windows show with what the tables hold. A right counts as allowed as long as ALKCSOPJOGOK has no
// row for it: AlkcsopjogQuery2 lists the allowed rights, AlkcsopjogQuery1 the refused ones, and
// the editor's two buttons move the current row between them. SetUp has a fixed order: group row,
// program start, rights catalogue, cursor on the group, then FormShow. The tests rely on the
// shared datasets' cursors, so they place them before each click.
class GroupEditorTest : public stafftest::StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        recorder = stafftest::addOperator(harness(), {{"NEV", "Rögzítő Rita"}});
        group =
            insert("ALKCSOP",
                   {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"DATUM", QDateTime(today, QTime(9, 0))}});
        // The operator and the group are inserted before the start, so the program already finds
        // them. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(start(arguments()));
        // The staff program's own windows are the catalogue's entries.
        program->rights().RebuildRightsCatalogue();
        editor = program->windows().get<zovoza::TZovozacsopmodosit>("Zovozacsopmodosit");
        // The editor works on the current row of the shared Alkcsop dataset, so the cursor has to
        // stand on the group before FormShow.
        ASSERT_TRUE(dataset("Alkcsop").locate("AZON", group));
        editor->FormShow();
    }
    // The allowed list moved to an entry of the catalogue; its key.
    int chooseAllowed(int nth) {
        // The cursor move is the point of this helper as much as the key: onRefuseClicked acts on
        // the row the allowed list stands on. Positions count from 1.
        db::Dataset& allowed = dataset("AlkcsopjogQuery2");
        allowed.setRecNo(nth);
        return allowed.field("AZON").toInt();
    }
    // Counted in the table itself, so it also sees rows that the refused list doesn't show.
    int refusedRows() { return count("ALKCSOPJOGOK", "ALKCSOPAZON = :G", {{"G", group}}); }

    // The operator to select on the page, kept distinct from op, who is logged in; the two are
    // recorded in different places.
    int recorder = 0;
    int group = 0;
    zovoza::TZovozacsopmodosit* editor = nullptr;
};

TEST_F(GroupEditorTest, RefusingThenAllowingTheSameRightLeavesNoRow) {
    // Nothing is refused yet, so this is the size of the whole rights catalogue, and the later
    // counts are measured against it.
    const int all = dataset("AlkcsopjogQuery2").recordCount();
    ASSERT_GT(all, 2);
    EXPECT_EQ(dataset("AlkcsopjogQuery1").recordCount(), 0);

    const int right = chooseAllowed(2);
    editor->onRefuseClicked();
    const Row refused = row("select ENGEDELY, EXE, ALKAZON from ALKCSOPJOGOK where ALKCSOPAZON = :G and JOGOKAZON = :J",
                            {{"G", group}, {"J", right}});
    EXPECT_EQ(refused.value("ENGEDELY").toString(), "F");
    EXPECT_EQ(refused.value("EXE").toString(), "ZOVOZA.EXE");
    EXPECT_EQ(refused.value("ALKAZON").toInt(), op);  // the logged-in operator, not the selected one
    EXPECT_EQ(dataset("AlkcsopjogQuery2").recordCount(), all - 1);
    ASSERT_EQ(dataset("AlkcsopjogQuery1").recordCount(), 1);

    // The refused list must stand on a row before onAllowClicked, which takes the right from
    // there.
    dataset("AlkcsopjogQuery1").first();
    editor->onAllowClicked();
    EXPECT_EQ(refusedRows(), 0);
    EXPECT_EQ(dataset("AlkcsopjogQuery2").recordCount(), all);
    EXPECT_EQ(dataset("AlkcsopjogQuery1").recordCount(), 0);
}

TEST_F(GroupEditorTest, ARefusalByAVanishedOperatorStillKeepsTheRightOutOfTheAllowedList) {
    const int all = dataset("AlkcsopjogQuery2").recordCount();
    const int right = chooseAllowed(1);
    // Written past the program with an operator key that has no operator behind it; the editor
    // learns of the row only through refreshLists.
    insert("ALKCSOPJOGOK", {{"JOGOKAZON", right},
                            {"ALKCSOPAZON", group},
                            {"ENGEDELY", "F"},
                            {"ALKAZON", 999999},
                            {"DATUM", QDateTime(today, QTime(9, 0))}});
    editor->refreshLists();
    // The right leaves the allowed list but doesn't appear among the refused ones, so the two
    // lists need not add up to the catalogue. Only the refusal row decides whether a right is
    // allowed, not whether its operator can still be found.
    EXPECT_EQ(dataset("AlkcsopjogQuery2").recordCount(), all - 1);
    EXPECT_EQ(dataset("AlkcsopjogQuery1").recordCount(), 0);
}

TEST_F(GroupEditorTest, ATemplateSavedLoadsBackTheSameRefusalsAndCanBeDeleted) {
    const int first = chooseAllowed(1);
    editor->onRefuseClicked();
    // Positions refer to the list as it is now. With A, B, C, D listed, refusing A leaves B, C, D,
    // so position 3 is D and not C.
    const int second = chooseAllowed(3);
    editor->onRefuseClicked();
    ASSERT_EQ(refusedRows(), 2);

    auto* save = program->windows().get<zovoza::TZovozacsopjogment>("Zovozacsopjogment");
    save->FormShow();
    EXPECT_EQ(widget<QLineEdit>(kTemplateName, save)->text(), "Recepció");  // the group's name is offered
    widget<QLineEdit>(kTemplateName, save)->setText("Pénztáros jogok");
    clickHidden(kTemplateSave, save);
    // Saving again under the same name keeps one entry.
    clickHidden(kTemplateSave, save);

    // Empties the group's refusals, so that whatever is there after loading can only come from the
    // template. The loop ends when the table has no row left for the group, and it steps back to
    // the first refused row before each click because the list changes under it.
    for (dataset("AlkcsopjogQuery1").first(); refusedRows() > 0; dataset("AlkcsopjogQuery1").first())
        editor->onAllowClicked();

    auto* load = program->windows().get<zovoza::TZovozacsopjogbetolt>("Zovozacsopjogbetolt");
    load->FormShow();
    // One entry, although the template was saved twice under the same name. FormShow has to run
    // after the saving, as it fills the list.
    ASSERT_EQ(widget<QComboBox>(kTemplateList, load)->count(), 1);
    EXPECT_EQ(widget<QComboBox>(kTemplateList, load)->currentText(), "Pénztáros jogok");
    clickHidden(kTemplateLoad, load);
    const auto loaded =
        rows("select JOGOKAZON, ENGEDELY from ALKCSOPJOGOK where ALKCSOPAZON = :G order by JOGOKAZON", {{"G", group}});
    ASSERT_EQ(loaded.size(), 2);
    QList<int> keys{loaded[0].value("JOGOKAZON").toInt(), loaded[1].value("JOGOKAZON").toInt()};
    std::sort(keys.begin(), keys.end());
    // The rights were picked by list position, which says nothing about their keys, so either of
    // them may be the smaller; both sides are put in order first.
    EXPECT_EQ(keys, (QList<int>{std::min(first, second), std::max(first, second)}));
    EXPECT_EQ(loaded[0].value("ENGEDELY").toString(), "F");

    // Deleting asks for confirmation, so the answer is queued before the click that opens the
    // question.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    clickHidden(kTemplateDelete, load);
    EXPECT_EQ(widget<QComboBox>(kTemplateList, load)->count(), 0);
    EXPECT_EQ(count("ALKCSOPJOGMENT", "MEGNEV = :M", {{"M", "Pénztáros jogok"}}), 0);
}

TEST_F(GroupEditorTest, InactiveGroupsAreShownUntilTheEditorIsLeft) {
    insert("ALKCSOP",
           {{"MEGNEV", "Régi csoport"}, {"AKTIV", "F"}, {"ALKAZON", 1}, {"DATUM", QDateTime(today, QTime(9, 0))}});
    // The argument switches between the two kinds instead of adding to the list: with false the
    // active "Recepció" is gone and one inactive group remains.
    editor->showActive(false);
    EXPECT_EQ(dataset("Alkcsop").recordCount(), 1);
    EXPECT_EQ(dataset("Alkcsop").field("MEGNEV").toString(), "Régi csoport");
    // Leaving the editor must bring the active groups back, because other pages use the same
    // Alkcsop dataset.
    editor->onCloseClicked();
    EXPECT_TRUE(dataset("Alkcsop").locate("AZON", group));
    EXPECT_FALSE(dataset("Alkcsop").locate("MEGNEV", "Régi csoport"));
}

// A group change the database refuses is neither closed over nor left pending for the
// "Munkaidő" page: "Nem" keeps the editor open with the typed name, "Igen" drops the change.
TEST_F(GroupEditorTest, AChangeTheDatabaseRefusesIsKeptForCorrectionOrDropped) {
    // The exception has to exist before the trigger that names it. The trigger makes the database
    // itself refuse the update, so the test goes through the real error path, and only for this
    // one name.
    ddl("create exception E_CSOPORT_TILTOTT 'tiltott csoportnev'");
    ddl("create trigger T_CSOPORT_TILTOTT for ALKCSOP before update as begin "
        "if (new.MEGNEV = 'Tiltott') then exception E_CSOPORT_TILTOTT; end");
    // Shown for real, unlike in the tests above, since the outcome of closing is read from
    // isVisible().
    editor->show();
    auto* name = widget<QLineEdit>(kGroupName, editor);
    name->selectAll();
    QTest::keyClicks(name, "Tiltott");
    // The field writes its text into the row when it is left.
    emit name->editingFinished();
    // The typed name is in the dataset's row at this point but not yet in the table; closing the
    // editor is what tries to store it.
    ASSERT_EQ(dataset("Alkcsop").field("MEGNEV").toString(), "Tiltott");
    ui::Messages::clearShown();

    answer(ui::Answer::No);
    click(kGroupClose, editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(name->text(), "Tiltott");
    // Two messages in this order: first the refusal, then the question whether to drop the change,
    // which the next check reads at index 1.
    EXPECT_EQ(shownTexts().size(), 2) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts().value(1), "A csoport módosítása nem tárolható. Elveti a módosítást?");

    answer(ui::Answer::Yes);
    click(kGroupClose, editor);
    EXPECT_FALSE(editor->isVisible());
    // Back in Browse means no edit is pending. The table still has "Recepció", as the trigger
    // never let the new name through.
    EXPECT_EQ(dataset("Alkcsop").state(), db::Dataset::State::Browse);
    EXPECT_EQ(value("select MEGNEV from ALKCSOP where AZON = :G", {{"G", group}}).toString(), "Recepció");

    // The page that posts the shared group list finds nothing left to store.
    ui::Messages::clearShown();
    ASSERT_TRUE(dataset("Alkcsop").locate("AZON", group));
    // groupChosen posts the shared group list, so an edit left over from the editor would surface
    // here as a second refusal on a page that has nothing to do with it.
    EXPECT_NO_THROW(main().munkaido()->groupChosen());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(dataset("Alkcsop").field("MEGNEV").toString(), "Recepció");
}

// One row per lookup list: the add dialog's captions by mode and what its OK stores.
struct ListCase : testsupport::NamedCase {
    zovoza::LookupList list;
    QString window;
    QString editorCaption;
    QString addCaption;
    QString firstLabel;
    QString secondLabel;
    // Whether the dialog shows its third and fourth field, which only the working-time list uses.
    bool numbers;
    QString first, second;
    QString table;
    QString check;  // the stored row's columns, "|"-joined
    // Reads the newest row by its largest AZON, so it gives the right row only directly after the
    // insert.
    QString checkSql;
};

class LookupListModes : public stafftest::StaffProgramTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(LookupListModes, TheSharedAddDialogTakesTheListsCaptionsAndStoresItsRow) {
    const ListCase& c = GetParam();
    ASSERT_TRUE(start(arguments()));
    auto* editor = program->windows().get<zovoza::TZovozalista>(c.window);
    auto* add = program->windows().get<zovoza::TZovozaegyebadatok>("Zovozaegyebadatok");
    EXPECT_EQ(editor->windowTitle(), c.editorCaption);
    EXPECT_TRUE(widget(kEditorAdd, editor)->isVisibleTo(editor));

    add->SetListMode(static_cast<int>(c.list));
    // A number that stands for no list is ignored, so the captions checked next still belong to
    // the mode set on the line before.
    add->SetListMode(9);  // another number leaves the mode
    EXPECT_EQ(add->windowTitle(), c.addCaption);
    EXPECT_EQ(widget<QLabel>(kAddFirstLabel, add)->text(), c.firstLabel);
    EXPECT_EQ(widget<QLabel>(kAddSecondLabel, add)->text(), c.secondLabel);
    EXPECT_EQ(widget<QLineEdit>(kAddThird, add)->isVisibleTo(add), c.numbers);
    EXPECT_EQ(widget<QLineEdit>(kAddFourth, add)->isVisibleTo(add), c.numbers);

    add->FormShow();
    widget<QLineEdit>(kAddFirst, add)->setText(c.first);
    widget<QLineEdit>(kAddSecond, add)->setText(c.second);
    // Filled in every mode, even where the two fields are hidden; only the working-time case has
    // their values, 12 and 40, among the columns it checks.
    widget<QLineEdit>(kAddThird, add)->setText("12");
    widget<QLineEdit>(kAddFourth, add)->setText("40");
    const int before = count(c.table);
    clickHidden(kAddOk, add);
    // Fatal, because everything below takes the row with the largest key for the new one; the
    // messages shown so far explain a refusal.
    ASSERT_EQ(count(c.table), before + 1) << ui::Messages::shownTexts().join("; ").toStdString();
    const Row stored = row(c.checkSql);
    QStringList values;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) values << it.value().toString();
    // Both sides are sorted, so the order in which the row yields its columns doesn't matter. An
    // empty note counts too: "Aranykor|" splits into "Aranykor" and an empty string.
    values.sort();
    QStringList expected = c.check.split('|');
    expected.sort();
    EXPECT_EQ(values, expected);
    // The row is recorded under the operator chosen on the page, whereas a refused right is
    // recorded under the logged-in one.
    EXPECT_EQ(row(QString("select ALKAZON from %1 where AZON = (select max(AZON) from %1)").arg(c.table))
                  .value("ALKAZON")
                  .toInt(),
              page().chosenOperator());

    // The new row is deleted again through the editor.
    db::Dataset& list = dataset(editor->mode().dataset.toLatin1().constData());
    // onRemoveClicked deletes the current row, so the cursor goes to the new entry first.
    // Afterwards the count is back where it was before the dialog.
    ASSERT_TRUE(list.locate("AZON", value(QString("select max(AZON) from %1").arg(c.table))));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    editor->onRemoveClicked();
    EXPECT_EQ(count(c.table), before);
}

// Each entry follows the field order of ListCase, with the case name as its base part, so a new
// list means one more entry and no new test code. The children's list is the one whose two inputs
// are stored as numbers, SZAMA and SZABADNAPJAR.
INSTANTIATE_TEST_SUITE_P(
    Lists, LookupListModes,
    ::testing::Values(
        ListCase{{"Education"},
                 zovoza::LookupList::Education,
                 "Zovozavegzettseg",
                 "Kezelő végzettség",
                 "Új kezelő végzettség",
                 "Megnevezés :",
                 "Megjegyzés :",
                 false,
                 "Érettségi",
                 "középfok",
                 "ALKVEGZETTSEG",
                 "Érettségi|középfok",
                 "select MEGNEV, MEGJEGY from ALKVEGZETTSEG where AZON = (select max(AZON) from ALKVEGZETTSEG)"},
        ListCase{{"WorkingTime"},
                 zovoza::LookupList::WorkingTime,
                 "Zovozamunkaido",
                 "Kezelő munkaidő",
                 "Új kezelő munkaidő",
                 "Megnevezés :",
                 "Megjegyzés :",
                 true,
                 "Részmunkaidő",
                 "napi 6",
                 "ALKMUNKAIDO",
                 "Részmunkaidő|napi 6|12|40",
                 "select MEGNEV, MEGJEGY, MAXTULORA, ORASZAM from ALKMUNKAIDO where AZON = (select max(AZON) from "
                 "ALKMUNKAIDO)"},
        ListCase{{"PensionFund"},
                 zovoza::LookupList::PensionFund,
                 "Zovozamnyp",
                 "Kezelő magányugdíjpénztár",
                 "Új kezelő magányugdíjpénztár",
                 "Megnevezés :",
                 "Megjegyzés :",
                 false,
                 "Aranykor",
                 "",
                 "ALKMNYP",
                 "Aranykor|",
                 "select MEGNEV, MEGJEGY from ALKMNYP where AZON = (select max(AZON) from ALKMNYP)"},
        ListCase{{"Children"},
                 zovoza::LookupList::Children,
                 "Zovozagyermek",
                 "Kezelő gyermek",
                 "Új kezelő gyermek",
                 "Gyermek :",
                 "Szabadnap :",
                 false,
                 "3",
                 "7",
                 "ALKGYERMEK",
                 "3|7",
                 "select SZAMA, SZABADNAPJAR from ALKGYERMEK where AZON = (select max(AZON) from ALKGYERMEK)"}),
    testsupport::CaseName());

using ListDialogTest = stafftest::StaffProgramTest;

TEST_F(ListDialogTest, ANumberFieldThatIsNotAWholeNumberKeepsTheAddDialogOpen) {
    ASSERT_TRUE(start(arguments()));
    auto* add = program->windows().get<zovoza::TZovozaegyebadatok>("Zovozaegyebadatok");
    // Mode 4 is the children's list, where the first field is a count; the message expected at the
    // end is that list's own.
    add->SetListMode(4);
    add->FormShow();
    widget<QLineEdit>(kAddFirst, add)->setText("két");
    widget<QLineEdit>(kAddSecond, add)->setText("2");
    const int before = count("ALKGYERMEK");
    clickHidden(kAddOk, add);
    EXPECT_EQ(count("ALKGYERMEK"), before);
    // The typed text is still there after the refusal, so it can be corrected instead of typed
    // again.
    EXPECT_EQ(widget<QLineEdit>(kAddFirst, add)->text(), "két");
    EXPECT_TRUE(ui::Messages::shownTexts().contains("A gyermekek száma nem egész szám!"));
}

TEST_F(ListDialogTest, TheVacationBandEditorHasAddAndDelete) {
    ASSERT_TRUE(start(arguments()));
    auto* bands = program->windows().get<zovoza::TZovozalista>("Zovozaszabadsag");
    EXPECT_EQ(bands->windowTitle(), "Kezelő szabadság");
    EXPECT_EQ(widget<QLabel>(kEditorLookupLabel, bands)->text(), "Kortól :");
    EXPECT_TRUE(widget(kEditorAdd, bands)->isVisibleTo(bands));
    EXPECT_TRUE(widget(kEditorRemove, bands)->isVisibleTo(bands));
    EXPECT_EQ(widget<QLabel>(kEditorFirstFieldLabel, bands)->text(), "Kortól - ig :");
}

}  // namespace

namespace {

TEST_F(GroupEditorTest, ANewGroupNeedsANameAndTheMembershipDialogAddsTheSelectedOperator) {
    auto* newGroup = program->windows().get<zovoza::TZovozacsopfelvetel>("Zovozacsopfelvetel");
    newGroup->FormShow();
    // Only the note is set, so the first OK must fail for the missing name; the note then serves
    // to look for a row that was stored all the same.
    widget<QLineEdit>(kNewGroupNote, newGroup)->setText("délelőtt");
    clickHidden(kNewGroupOk, newGroup);
    EXPECT_TRUE(ui::Messages::shownTexts().contains("Megnevezés kötelező !!!"));
    EXPECT_EQ(count("ALKCSOP", "MEGJEGY = 'délelőtt'"), 0);
    // The same dialog goes on without another FormShow: adding the name is enough for the second
    // OK to succeed.
    widget<QLineEdit>(kNewGroupName, newGroup)->setText("Úszómester");
    clickHidden(kNewGroupOk, newGroup);
    const int added = value("select AZON from ALKCSOP where MEGNEV = 'Úszómester'").toInt();
    ASSERT_GT(added, 0);

    ASSERT_TRUE(page().chooseOperator(recorder));
    auto* membership = program->windows().get<zovoza::TAlkcsoptagsagfelvetel>("Alkcsoptagsagfelvetel");
    // The membership dialog pairs two selections made elsewhere, the operator chosen on the page
    // and the current row of Alkcsop. Both are set before FormShow, and the inserted row is
    // checked for exactly this pair.
    ASSERT_TRUE(dataset("Alkcsop").locate("AZON", added));
    membership->FormShow();
    clickHidden(kMembershipOk, membership);
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKAZON = :A and ALKCSOPAZON = :G", {{"A", recorder}, {"G", added}}), 1);
    // The dialog also has to bring the membership dataset up to date, not just the table.
    EXPECT_TRUE(dataset("Alkcsoptagsag").locate("ALKCSOPAZON", added));
}

TEST_F(GroupEditorTest, TheAllowedProgramIsRecordedForTheSelectedOperatorEvenTwice) {
    ASSERT_TRUE(page().chooseOperator(recorder));
    auto* programs = program->windows().get<zovoza::TAlkprgfelvetel>("Alkprgfelvetel");
    programs->FormShow();
    EXPECT_EQ(widget<QComboBox>(kProgramList, programs)->currentText(), "Kelvora.exe");
    widget<QComboBox>(kProgramList, programs)->setCurrentText("vaduv.exe");
    clickHidden(kProgramOk, programs);
    // A second OK adds a second row; the same program may be recorded repeatedly for one operator.
    // The count below accepts a missing note as null or as an empty string.
    clickHidden(kProgramOk, programs);
    EXPECT_EQ(
        count("ALKPRG", "ALKAZON = :A and MEGNEV = 'vaduv.exe' and coalesce(MEGJEGY, '') = ''", {{"A", recorder}}), 2);
    EXPECT_EQ(dataset("Alkprg").recordCount(), 2);
}

}  // namespace
