// The sunbed, court and massage-bed group editors and their add dialogs on a real database,
// one table over the three twins: a group with its items in one procedure call, the editor
// on its first group afterwards, a group switched off staying in the editor but not in the
// boards' list, an empty group name refused with nothing written, and the tube-change log.
#include "tests/frontdesk/facilities/FacilityFixture.h"

#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The group editor's controls, by their designer names.
constexpr char kGroupEditorAdd[] = "BitBtn1";
// Control names repeat between windows: BitBtn2 opens the log here but deletes a change in the log
// itself. Each lookup therefore has to pass the window it means.
constexpr char kGroupEditorTubeLog[] = "BitBtn2";
constexpr char kGroupEditorExit[] = "BitBtn3";
constexpr char kGroupEditorGroups[] = "DBLookupComboBox1";
// The add dialog's.
constexpr char kGroupAddName[] = "Edit1";
constexpr char kGroupAddRemark[] = "Edit2";
constexpr char kGroupAddFirstSlot[] = "Edit3";
constexpr char kGroupAddOk[] = "BitBtn1";
// The tube-change log's.
constexpr char kTubeLogAdd[] = "BitBtn1";
constexpr char kTubeLogDelete[] = "BitBtn2";
constexpr char kTubeLogExit[] = "BitBtn3";
// The tube change's date dialog.
constexpr char kTubeDateDay[] = "DateTimePicker1";
constexpr char kTubeDateRemark[] = "Edit1";
constexpr char kTubeDateOk[] = "BitBtn1";

// What differs between the three families: registry names of the windows, table and column names
// put into SQL text, and the expected label. The tests hold everything else in common.
struct Twin {
    const char* editor;
    const char* addDialog;
    const char* groupTable;
    const char* itemTable;
    const char* groupColumn;  // the item's group
    const char* countColumn;  // items the boards show
    // A dataset name for ds(), not a table: its rows are the boards' list, which leaves out groups
    // that are switched off.
    const char* groups;
    const char* slotLabel;  // the add dialog's first slot
};

// Each row runs every GroupTwins test once, so three rows and four tests give twelve runs. A new
// family needs only a row here, provided its windows use the same control names.
const Twin kTwins[] = {
    {"Szoligepek", "Szoligepfelvetel", "GEPEKCSOP", "GEPEK", "GEPEKCSOPAZON", "MAXGEPSZAM", "Gepekcsop", "Gép1 neve :"},
    {"Fallpalyak", "Fallpalyafelvetel", "PALYAKCSOP", "PALYAK", "PALYAKCSOPAZON", "MAXPALYASZAM", "Palyakcsop",
     "Pálya1 neve :"},
    {"Agyak", "Agyakfelvetel", "AGYAKCSOP", "AGYAK", "AGYAKCSOPAZON", "MAXAGYSZAM", "Agyakcsop", "Ágy1 neve :"},
};

class GroupTwins : public facilitytest::FacilityTest, public ::testing::WithParamInterface<Twin> {
protected:
    // Writes a group of unit 1 straight to the table, bypassing the dialog. Tests call it before
    // fetching the editor, so the row is there when the editor first reads its list.
    int group(const char* name, const char* active = "T") {
        return insert(QString::fromLatin1(GetParam().groupTable),
                      {{"MEGNEV", name}, {"AKTIV", active}, {"EGYSEGAZON", 1}, {"ALKAZON", anna}});
    }
    // "+" of the editor with the dialog filled in as typed, then "OK".
    void addThrough(QWidget* editor, const std::vector<std::pair<const char*, QString>>& typed) {
        QWidget* dialog = window(GetParam().addDialog);
        // The click opens a modal dialog and the second callback works on it meanwhile. That
        // callback must end with the dialog closed, here by an accepted "OK".
        whileModal([&] { click(kGroupEditorAdd, editor); },
                   [&] {
                       // Fields not listed keep whatever the dialog already holds, and it does
                       // keep text from one opening to the next.
                       for (const auto& [field, text] : typed)
                           typeInto(widget<QLineEdit>(QString::fromLatin1(field), dialog), text);
                       click(kGroupAddOk, dialog);
                   });
    }
};

// "Alfa" exists beforehand and sorts before the added "Zéta", so an editor that stayed on the new
// group would show a different name from one standing on the first.
TEST_P(GroupTwins, AGroupComesWithItsNamedItemsAndTheEditorStandsOnItsFirstGroup) {
    const Twin& t = GetParam();
    group("Alfa");
    QWidget* editor = window(t.editor);
    editor->show();
    EXPECT_EQ(widget<QLabel>(QStringLiteral("Label3"), window(t.addDialog))->text(), QString::fromUtf8(t.slotLabel));
    addThrough(editor, {{kGroupAddName, QStringLiteral("Zéta")},
                        {kGroupAddRemark, QStringLiteral("új")},
                        {kGroupAddFirstSlot, "Első"}});
    const QString table = QString::fromLatin1(t.groupTable);
    // The test does not know the new group's key, so it finds it by name; the checks below all
    // depend on it, hence the fatal assertion.
    const QVariant key = value(QStringLiteral("select AZON from %1 where MEGNEV = 'Zéta'").arg(table));
    ASSERT_FALSE(key.isNull());
    // The unit is not typed in the dialog; 1 comes from the unit the fixture made current.
    EXPECT_EQ(value(QStringLiteral("select EGYSEGAZON from %1 where AZON = :A").arg(table), {{"A", key}}).toInt(), 1);
    // Only the first slot was named: one item, at position 1, and the boards show one column.
    EXPECT_EQ(value(QStringLiteral("select %1 from %2 where AZON = :A").arg(QString::fromLatin1(t.countColumn), table),
                    {{"A", key}})
                  .toInt(),
              1);
    // Three checks in one string: one item, highest position 1, name "Első". A stored row for an
    // unnamed slot would raise the count and change the text.
    EXPECT_EQ(value(QStringLiteral("select count(*) || ':' || max(SORSZAM) || ':' || max(MEGNEV) from %1 where %2 = :A")
                        .arg(QString::fromLatin1(t.itemTable), QString::fromLatin1(t.groupColumn)),
                    {{"A", key}})
                  .toString(),
              "1:1:Első");
    // The reread list stands on its first group by name, not on the new one.
    EXPECT_EQ(widget<QComboBox>(kGroupEditorGroups, editor)->currentText(), "Alfa");
    EXPECT_EQ(offered(kGroupEditorGroups, editor), QStringList({"Alfa", "Zéta"}));
    // The next addition starts from what was typed.
    whileModal([&] { click(kGroupEditorAdd, editor); },
               [&] {
                   EXPECT_EQ(widget<QLineEdit>(kGroupAddName, window(t.addDialog))->text(), "Zéta");
                   // Rejecting closes the dialog without adding a second "Zéta".
                   window<QDialog>(t.addDialog)->reject();
               });
}

TEST_P(GroupTwins, AGroupSwitchedOffStaysInTheEditorButLeavesTheBoardsList) {
    const Twin& t = GetParam();
    group("Alfa");
    group("Béta");
    QWidget* editor = window(t.editor);
    editor->show();
    // The check box and remark field act on the current group, so the steps below are only
    // meaningful while "Alfa" is selected.
    ASSERT_EQ(widget<QComboBox>(kGroupEditorGroups, editor)->currentText(), "Alfa");
    // The group was inserted with 'T', so one click turns it to 'F'.
    widget<QCheckBox>(QStringLiteral("DBCheckBox1"), editor)->click();
    typeInto(widget<QLineEdit>(QStringLiteral("DBEdit2"), editor), QStringLiteral("szerviz"));
    // Moving to the other group stores the remark typed on this one.
    auto* chooser = widget<QComboBox>(kGroupEditorGroups, editor);
    // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so the test emits
    // it by hand to imitate one.
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    // Flag and remark are joined: 'F' and "szerviz" give "Fszerviz". In standard SQL a null on
    // either side makes the whole value null, so both must have been stored.
    EXPECT_EQ(value(QStringLiteral("select AKTIV || MEGJEGY from %1 where MEGNEV = 'Alfa'")
                        .arg(QString::fromLatin1(t.groupTable)))
                  .toString(),
              "Fszerviz");
    EXPECT_EQ(offered(kGroupEditorGroups, editor), QStringList({"Alfa", "Béta"}));
    click(kGroupEditorExit, editor);
    EXPECT_FALSE(editor->isVisible());
    // Read only after the editor has been left. Of the two groups only the active one remains, so
    // the count is 1 and the current row is "Béta".
    db::Dataset& groups = ds(t.groups);
    groups.fetchAll();
    ASSERT_EQ(groups.recordCount(), 1);
    EXPECT_EQ(groups.field(QStringLiteral("MEGNEV")).toString(), "Béta");
}

TEST_P(GroupTwins, AGroupWithoutANameIsRefusedAndNothingIsWritten) {
    const Twin& t = GetParam();
    QWidget* editor = window(t.editor);
    editor->show();
    QWidget* dialog = window(t.addDialog);
    whileModal([&] { click(kGroupEditorAdd, editor); },
               [&] {
                   // The name is cleared explicitly because the dialog can hold earlier text. With
                   // the first slot filled, the group name is the field under test.
                   typeInto(widget<QLineEdit>(kGroupAddName, dialog), QString());
                   typeInto(widget<QLineEdit>(kGroupAddFirstSlot, dialog), QStringLiteral("Első"));
                   click(kGroupAddOk, dialog);
                   // A refusal leaves the dialog open with one message shown, so the test has to
                   // reject it itself to end the modal call.
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_EQ(shownTexts(), QStringList({ui::kRequiredMissingMessage}));
                   window<QDialog>(t.addDialog)->reject();
               });
    // The test inserts no items, so 0 shows that the typed "Első" was not stored.
    EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t.itemTable))).toInt(), 0);
}

// Only the sunbeds have tubes: the court and bed editors have no "Csőcsere" at all.
TEST_P(GroupTwins, OnlyTheSunbedEditorHasTheTubeChangeButton) {
    QWidget* editor = window(GetParam().editor);
    // Searched with findChild because a missing button is a valid result here and comes back as
    // null.
    auto* tubes = editor->findChild<QPushButton*>(kGroupEditorTubeLog);
    if (QString::fromLatin1(GetParam().editor) == QLatin1String("Szoligepek")) {
        ASSERT_NE(tubes, nullptr);
        EXPECT_EQ(tubes->text(), QStringLiteral("Csőcsere"));
    } else {
        EXPECT_EQ(tubes, nullptr);
        // Also compares captions, which catches such a button under another object name.
        for (auto* b : editor->findChildren<QPushButton*>()) EXPECT_NE(b->text(), QStringLiteral("Csőcsere"));
    }
}

// The editor name becomes the test's suffix, so a failure tells which family it belongs to.
// Suffixes must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Families, GroupTwins, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& info) { return std::string(info.param.editor); });

// Covers the log reached from the sunbed editor, with one group holding one machine. The log and
// its date dialog are modal one inside the other, so tests nest their whileModal calls.
class TubeLog : public facilitytest::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        // The group goes in first because the machine row refers to its key.
        const int sunbeds = insert("GEPEKCSOP", {{"MEGNEV", "Álló"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        machine = insert("GEPEK", {{"MEGNEV", "Gép A"}, {"AKTIV", "T"}, {"SORSZAM", 1}, {"GEPEKCSOPAZON", sunbeds}});
    }
    // Adds one change through the date dialog. Call it while the log is open, since it clicks the
    // log's own add button.
    void record(const QDate& day, const QString& remark) {
        QWidget* log = window("Szolicsocsere");
        QWidget* dialog = window("Szolicsocsereidopont");
        whileModal([&] { click(kTubeLogAdd, log); },
                   [&] {
                       // The date dialog opens on today every time.
                       EXPECT_EQ(widget<QDateEdit>(kTubeDateDay, dialog)->date(), today);
                       widget<QDateEdit>(kTubeDateDay, dialog)->setDate(day);
                       typeInto(widget<QLineEdit>(kTubeDateRemark, dialog), remark);
                       click(kTubeDateOk, dialog);
                   });
    }
    // Returns the remarks in the dataset's row order, which is what the ordering test compares.
    QStringList listedRemarks() {
        db::Dataset& changes = ds("Szolicso");
        changes.fetchAll();
        QStringList out;
        for (int r = 0; r < changes.recordCount(); ++r)
            out << changes.value(r, changes.fieldIndex(QStringLiteral("MEGJEGY"))).toString();
        return out;
    }
    // Key of the machine inserted by SetUp, used to tie log rows to it.
    int machine = 0;
};

// DATUM holds when a change was recorded, CSEREDATUM the day it was made. The first entry is moved
// back a day in DATUM so the two recording times differ.
TEST_F(TubeLog, ChangesAreListedByTheTimeTheyWereRecordedNotByTheirDate) {
    QWidget* editor = window("Szoligepek");
    editor->show();
    whileModal([&] { click(kGroupEditorTubeLog, editor); },
               [&] {
                   EXPECT_EQ(offered("DBLookupComboBox2", window("Szolicsocsere")), QStringList({"Gép A"}));
                   record(today.addDays(-3), QStringLiteral("régi cső"));
                   // As if recorded yesterday.
                   exec("update SZOLICSO set DATUM = DATUM - 1");
                   // Recorded later, for an earlier day: it still comes first.
                   record(today.addDays(-30), QStringLiteral("pótolt bejegyzés"));
                   // By recording time, latest first, the entry for 30 days ago leads. Sorting by
                   // change date, latest first, would put "régi cső", 3 days ago, on top instead.
                   EXPECT_EQ(listedRemarks(), QStringList({"pótolt bejegyzés", "régi cső"}));
                   click(kTubeLogExit, window("Szolicsocsere"));
               });
    // Both rows must carry the machine and the user, neither of which was typed in the date
    // dialog.
    EXPECT_EQ(
        value("select count(*) from SZOLICSO where GEPEKAZON = :G and ALKAZON = :A", {{"G", machine}, {"A", anna}})
            .toInt(),
        2);
    // Moving DATUM back did not touch the change date: it is still the day picked in the dialog.
    EXPECT_EQ(value("select CSEREDATUM from SZOLICSO where MEGJEGY = 'régi cső'").toDate(), today.addDays(-3));
}

TEST_F(TubeLog, DeletingAsksFirstAndNoKeepsTheChange) {
    // Inserted directly, so deletion is tested without going through the date dialog.
    insert("SZOLICSO", {{"GEPEKAZON", machine}, {"CSEREDATUM", today}, {"MEGJEGY", "cső"}, {"DATUM", clock.now()}});
    QWidget* editor = window("Szoligepek");
    editor->show();
    whileModal([&] { click(kGroupEditorTubeLog, editor); },
               [&] {
                   QWidget* log = window("Szolicsocsere");
                   // The answer is set before the click because the question comes up during it.
                   answer(ui::Answer::No);
                   click(kTubeLogDelete, log);
                   EXPECT_EQ(listedRemarks(), QStringList({"cső"}));
                   answer(ui::Answer::Yes);
                   click(kTubeLogDelete, log);
                   EXPECT_TRUE(listedRemarks().isEmpty());
                   click(kTubeLogExit, log);
               });
    // The empty list above comes from the dataset; this confirms the row is gone from the table as
    // well.
    EXPECT_EQ(value("select count(*) from SZOLICSO").toInt(), 0);
}

}  // namespace
