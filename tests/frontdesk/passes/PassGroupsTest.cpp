// The pass-group editor, its new-group dialog and the buildings window against a real
// database: a main group keeps its name and is never deleted, an own group is added, renamed,
// coloured and deleted, the group's types are listed, added and removed, a picture is loaded
// (a file that holds no picture is refused) and deleted, an edit the database refuses on
// leaving is shown and kept, and a type's buildings move between the two lists.
#include "core/PictureFiles.h"
#include "frontdesk/passes/Berletcsopfelvetel.h"
#include "frontdesk/passes/Berletcsopmodosit.h"
#include "frontdesk/passes/Berletekmodosit.h"
#include "frontdesk/passes/Berletepulet.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kelvora;

namespace {

// The new pass group's controls (Berletcsopfelvetel), by their designer names.
constexpr char kNewGroupName[] = "Edit1";
constexpr char kNewGroupNote[] = "Edit2";

// The pass group editor's (Berletcsopmodosit).
constexpr char kEditorGroupKind[] = "Panel1";
constexpr char kEditorName[] = "DBEdit1";
constexpr char kEditorRemoveGroup[] = "BitBtn3";
constexpr char kEditorColour[] = "DBColor1";

// The tests insert no row for this key, so they rely on the test database already holding group 1.
constexpr int kMainGroup = 1;  // "Konditerem", a main group of the database

// The "+" of "Bérletek :" as the membership dialog answers it: the chosen type lands in the
// editor's group.
class RecordingMembership : public PassGroupMembershipDialog {
public:
    // Stands in for the work staff would do in the dialog: the test puts the membership insert
    // here. Left empty, the dialog changes nothing.
    std::function<void()> onShow;
    int mode = 0;
    void SetMode(int m) override { mode = m; }
    // Reports success whether or not onShow is set, so the editor carries on as after a finished
    // dialog.
    bool showMembership() override {
        if (onShow) onShow();
        return true;
    }
};

// Each test drives the windows by calling their handlers directly and then checks both the
// controls and the rows in the database. The editor, the new-group dialog and the buildings window
// share one data module, so a cursor moved through ds() is the selection the windows work on.
class PassGroupWindows : public settingstest::SettingsTest {
protected:
    // The base class goes first because the inserts need its database. The windows come after
    // makeWindows, since they are built from *dm and *windows. A failed ASSERT here makes
    // GoogleTest skip the test body but still run TearDown, where resetting an empty pointer does
    // nothing.
    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The size is what identifies this picture later: 4x4 means the placeholder is shown, 8x6
        // the picture loaded by the test. JPEG is lossy, so comparing pixels would be less
        // dependable.
        QImage placeholder(4, 4, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        ASSERT_TRUE(placeholder.save(folder.filePath("Free4.jpg"), "JPG"));
        monthly = passType("Havi bérlet");
        yearly = passType("Éves bérlet");
        makeWindows([](ui::WindowRegistry&) {});
        editor = std::make_unique<TBerletcsopmodosit>(*dm, folder.path());
        addGroup = std::make_unique<TBerletcsopfelvetel>(*dm, *windows);
        // The editor gets plain pointers to both dialogs while the fixture keeps owning them, so
        // they have to outlive the editor.
        editor->setDialogs(addGroup.get(), &membership);
    }
    // The editor is destroyed before the addGroup dialog it points to, and all windows before the
    // base class takes down what they were built on.
    void TearDown() override {
        editor.reset();
        addGroup.reset();
        buildings.reset();
        SettingsTest::TearDown();
    }
    // Both types get the same price and number of occasions, so only name and key tell them apart.
    // Returns the new row's key.
    int passType(const char* name) {
        return insert("BERLETEK", {{"MEGNEV", QString::fromUtf8(name)},
                                   {"AR", 10000},
                                   {"ALKALOM", 10},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"BERLETFOCSOPAZON", 1},
                                   {"ALKAZON", 1}});
    }
    // A new own group through the dialog, as typed.
    int addOwnGroup(const QString& name) {
        // FormShow comes before the typing, as it does when the dialog opens, so whatever it
        // resets cannot wipe the texts set below.
        addGroup->FormShow();
        widget<QLineEdit>(kNewGroupName, addGroup.get())->setText(name);
        widget<QLineEdit>(kNewGroupNote, addGroup.get())->setText(QStringLiteral("nyári akció"));
        ui::runGuarded([&] { addGroup->onOkClicked(); });
        // Names need not be unique, so the highest key picks the newest group. If the dialog
        // stored nothing, max() yields null and toInt() turns it into 0, which callers can test
        // for.
        return value("select max(AZON) from BERLETCSOP where MEGNEV = :N", {{"N", name}}).toInt();
    }
    // Moving the cursor alone is not enough: GroupPicked is the handler that makes the editor
    // follow it. An ASSERT that fails here leaves only this helper, and the calling test goes on.
    void showGroup(int key) {
        ASSERT_TRUE(editor->groups().locate("AZON", key));
        editor->GroupPicked();
    }
    // Calls the handler itself and not the button, so it also runs when the button is disabled.
    // The main-group deletion test depends on that.
    void click(void (TBerletcsopmodosit::*handler)()) {
        ui::runGuarded([&] { (editor.get()->*handler)(); });
    }
    // A null column and an empty one both come back as an empty array. A test that must tell them
    // apart has to query the value itself.
    QByteArray storedPicture(int group) {
        return value("select KEP from BERLETCSOP where AZON = :A", {{"A", group}}).toByteArray();
    }
    // Reads what the editor currently lists, in the order of the query, so a caller expecting
    // several names has to sort them. fetchAll comes first so that the loop covers the whole
    // result.
    QStringList groupTypes() {
        QStringList names;
        db::Dataset& types = ds("BerletekQuery");
        types.fetchAll();
        for (int r = 0; r < types.recordCount(); ++r) names << types.value(r, types.fieldIndex("MEGNEV")).toString();
        return names;
    }

    // Holds the placeholder and the pictures a test writes. The directory and its files are
    // removed when the fixture is destroyed.
    QTemporaryDir folder;
    RecordingMembership membership;
    std::unique_ptr<TBerletcsopmodosit> editor;
    std::unique_ptr<TBerletcsopfelvetel> addGroup;
    std::unique_ptr<TBerletepulet> buildings;
    int monthly = 0, yearly = 0;
};

// --- Main versus own group ----------------------------------------------------------------

struct GroupKindCase : NamedCase {
    bool main;
};

// Combines the window fixture with a parameter, so each case gets a fresh editor and its own
// SetUp.
class GroupKind : public PassGroupWindows, public ::testing::WithParamInterface<GroupKindCase> {};

TEST_P(GroupKind, ShowsWhetherTheNameMayChangeAndTheGroupGo) {
    const bool main = GetParam().main;
    // The own group has to exist before FormShow and showGroup, which locates it by key. The main
    // group is already there.
    const int group = main ? kMainGroup : addOwnGroup(QStringLiteral("Úszó csapat"));
    editor->FormShow();
    showGroup(group);
    EXPECT_EQ(widget<QLabel>(kEditorGroupKind, editor.get())->text(),
              main ? QStringLiteral("Főcsoport !") : QStringLiteral("Saját csoport !"));
    EXPECT_TRUE(widget<QLabel>(kEditorGroupKind, editor.get())
                    ->styleSheet()
                    .contains(main ? QStringLiteral("red") : QStringLiteral("blue")));
    // Read-only state and colour are checked separately, because a locked field that still looks
    // white would mislead staff, and a silver one that accepts typing would let a main group be
    // renamed.
    EXPECT_EQ(widget<ui::DBEdit>(kEditorName, editor.get())->isReadOnly(), main);
    EXPECT_EQ(ui::fieldColour(widget<ui::DBEdit>(kEditorName, editor.get())), main ? ui::kSilver : QColor(Qt::white));
    EXPECT_EQ(widget<QPushButton>(kEditorRemoveGroup, editor.get())->isEnabled(), !main);
}

// The inner braces fill the NamedCase base, the value after them the main flag.
const GroupKindCase kGroupKinds[] = {{{"MainGroup"}, true}, {{"OwnGroup"}, false}};
INSTANTIATE_TEST_SUITE_P(Groups, GroupKind, ::testing::ValuesIn(kGroupKinds), CaseName());

TEST_F(PassGroupWindows, AMainGroupIsNeverDeletedEvenWhenItsButtonIsReached) {
    // Gives the main group a membership, so the last check can show that a refused deletion leaves
    // the memberships alone too.
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", kMainGroup}, {"ALKAZON", 1}});
    editor->FormShow();
    showGroup(kMainGroup);
    // Yes is queued on purpose: even a confirmed deletion must fail. As questions are recorded
    // among the shown texts as well, the single expected text also proves that no confirmation was
    // asked.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(&TBerletcsopmodosit::onRemoveGroupClicked);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kMainGroupNotDeletable});
    EXPECT_EQ(count("BERLETCSOP", "AZON = :A", {{"A", kMainGroup}}), 1);
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETCSOPAZON = :A", {{"A", kMainGroup}}), 1);
}

// --- New, renamed, coloured and deleted own groups ---------------------------------------

TEST_F(PassGroupWindows, ANewGroupNeedsANameAndIsTheStaffsOwn) {
    addGroup->FormShow();
    widget<QLineEdit>(kNewGroupNote, addGroup.get())->setText(QStringLiteral("csak megjegyzés"));
    // Compared with a count taken beforehand, since the database already holds main groups.
    const int before = count("BERLETCSOP");
    ui::runGuarded([&] { addGroup->onOkClicked(); });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kRequiredMissingMessage});
    EXPECT_EQ(count("BERLETCSOP"), before);
    // The refused dialog keeps what was typed, so staff only have to add the name.
    EXPECT_EQ(widget<QLineEdit>(kNewGroupNote, addGroup.get())->text(), QStringLiteral("csak megjegyzés"));

    const int own = addOwnGroup(QStringLiteral("Úszó csapat"));
    ASSERT_GT(own, 0);
    const auto row = rows("select FOCSOPORTSZAM, ALKAZON, MEGJEGY from BERLETCSOP where AZON = :A", {{"A", own}});
    ASSERT_EQ(row.size(), 1);
    // An own group has no FOCSOPORTSZAM, and the dialog stores anna in ALKAZON, unlike the rows
    // these tests insert by hand with a fixed 1.
    EXPECT_TRUE(row[0]["FOCSOPORTSZAM"].isNull());
    EXPECT_EQ(row[0]["ALKAZON"].toInt(), anna);
    EXPECT_EQ(row[0]["MEGJEGY"].toString(), QStringLiteral("nyári akció"));
    // The editor's list knows it at once.
    EXPECT_TRUE(ds("Berletcsop").locate("AZON", own));
}

TEST_F(PassGroupWindows, AnOwnGroupIsRenamedColouredAndDeletedWithItsMemberships) {
    const int own = addOwnGroup(QStringLiteral("Úszó csapat"));
    // Without this row the later check for zero memberships would pass even if deleting a group
    // left them behind.
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", own}, {"ALKAZON", 1}});
    editor->FormShow();
    showGroup(own);
    // Name and colour are both changed before the group is left, so a single move has to store the
    // two together.
    settingstest::typeInto(widget<ui::DBEdit>(kEditorName, editor.get()), QStringLiteral("Úszók"));
    widget<ui::TDBColor>(kEditorColour, editor.get())->setColor(QColor(0x12, 0x34, 0x56));
    // Moving to another group stores what was typed.
    showGroup(kMainGroup);
    EXPECT_EQ(value("select MEGNEV from BERLETCSOP where AZON = :A", {{"A", own}}).toString(), QStringLiteral("Úszók"));
    // The expected number goes through the same conversion as the editor's, so the test ties the
    // column to ui::colorToStored and not to a literal.
    EXPECT_EQ(value("select SZIN from BERLETCSOP where AZON = :A", {{"A", own}}).toInt(),
              ui::colorToStored(QColor(0x12, 0x34, 0x56)));

    showGroup(own);
    // One answer is queued for each click: after No the group must still be there, after Yes both
    // it and its membership are gone.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(&TBerletcsopmodosit::onRemoveGroupClicked);
    EXPECT_EQ(count("BERLETCSOP", "AZON = :A", {{"A", own}}), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(&TBerletcsopmodosit::onRemoveGroupClicked);
    EXPECT_EQ(count("BERLETCSOP", "AZON = :A", {{"A", own}}), 0);
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETCSOPAZON = :A", {{"A", own}}), 0);
    // The editor must not stay on the deleted row, or its handlers would go on working with a key
    // that no longer exists.
    EXPECT_NE(editor->groups().field("AZON").toInt(), own);
}

TEST_F(PassGroupWindows, AnEditTheDatabaseRefusesOnLeavingIsShownAndKept) {
    const int own = addOwnGroup(QStringLiteral("Úszó csapat"));
    editor->FormShow();
    showGroup(own);
    // Longer than the column takes: the database refuses the row.
    editor->groups().edit();
    // Set on the dataset and not typed into the name box, so no length limit of the box can
    // shorten the 60 characters before they reach the database.
    editor->groups().setField("MEGNEV", QString(60, QLatin1Char('x')));
    // Drops earlier messages, so the count of one below belongs to the attempt to leave.
    ui::Messages::clearShown();
    static_cast<QDialog*>(editor.get())->reject();  // Escape leaves as "Kilépés" does
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_NE(editor->result(), QDialog::Accepted);
    // A state other than Browse means the edit is still pending: staff can correct it, while the
    // database keeps the old name.
    EXPECT_NE(editor->groups().state(), db::Dataset::State::Browse);
    EXPECT_EQ(value("select MEGNEV from BERLETCSOP where AZON = :A", {{"A", own}}).toString(),
              QStringLiteral("Úszó csapat"));
}

// --- The group's types --------------------------------------------------------------------

TEST_F(PassGroupWindows, ListsAddsAndRemovesTheTypesOfTheGroup) {
    const int own = addOwnGroup(QStringLiteral("Úszó csapat"));
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", own}, {"ALKAZON", 1}});
    // The same type sits in a second group as well, so the last check can tell removing one
    // membership from removing the type everywhere.
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", kMainGroup}, {"ALKAZON", 1}});
    editor->FormShow();
    showGroup(own);
    EXPECT_EQ(groupTypes(), QStringList{QStringLiteral("Havi bérlet")});

    // The lambda refers to the local variable own, so it may only run while this test body does.
    // Here that is during the click below.
    membership.onShow = [&] {
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", yearly}, {"BERLETCSOPAZON", own}, {"ALKAZON", 1}});
    };
    click(&TBerletcsopmodosit::onAddPassClicked);
    EXPECT_EQ(membership.mode, PassGroupMembershipDialog::ChosenTypeIntoGroup);
    QStringList names = groupTypes();
    // QString sorts by code unit, so "Havi" (H is U+0048) comes before "Éves" (É is U+00C9),
    // unlike in a Hungarian alphabet.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Havi bérlet"), QStringLiteral("Éves bérlet")}));

    // The remove handler acts on the current row, so the cursor is put on the monthly type first.
    // Adding a type may have moved it.
    ASSERT_TRUE(ds("BerletekQuery").locate("MEGNEV", QStringLiteral("Havi bérlet")));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(&TBerletcsopmodosit::onRemovePassClicked);
    EXPECT_EQ(groupTypes(), QStringList{QStringLiteral("Éves bérlet")});
    // Only this group's membership went.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON = :T", {{"T", monthly}}), 1);
}

TEST_F(PassGroupWindows, ATypeTakenOutOfItsOnlyMainGroupIsFlaggedInThePassTypeEditor) {
    // FOCSOPORT "T" marks this as a main-group membership, and it is the only one the type has.
    // Removing it leaves the type with no group at all.
    insert("BERLETCSOPTAGSAG",
           {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", kMainGroup}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    editor->FormShow();
    showGroup(kMainGroup);
    ASSERT_TRUE(ds("BerletekQuery").locate("MEGNEV", QStringLiteral("Havi bérlet")));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(&TBerletcsopmodosit::onRemovePassClicked);
    editor->onExitClicked();
    ASSERT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON = :T", {{"T", monthly}}), 0);

    // A second window on the same data module, opened after the editor was left. It has to notice
    // the missing main group from the stored data, as nothing is handed over between the two.
    TBerletekmodosit types(*dm, *windows);
    types.FormShow();
    ASSERT_TRUE(ds("Berletek").locate("AZON", monthly));
    types.TypeChosen();
    EXPECT_TRUE(types.blinking());
}

// --- The picture --------------------------------------------------------------------------

TEST_F(PassGroupWindows, LoadsAPictureRefusesANonPictureAndDeletesIt) {
    const int own = addOwnGroup(QStringLiteral("Úszó csapat"));
    const QString jpeg = folder.filePath("csoport.jpg");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(jpeg, "JPG"));
    // The name ends in .jpg as well, so a refusal can only come from the content and not from the
    // extension.
    const QString text = folder.filePath("nem_kep.jpg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nem kép");
    // Closing writes out the buffered bytes, so the editor finds the text in the file when it
    // reads it.
    file.close();

    editor->FormShow();
    showGroup(own);
    EXPECT_EQ(editor->shownPicture().size(), QSize(4, 4));  // "Free4.jpg"
    // Answers the file dialog in advance, so the click below gets this path without a window
    // waiting for input.
    ui::FileDialogs::setNextFileName(jpeg);
    click(&TBerletcsopmodosit::onPictureClicked);
    // Kept for the refused load further down, which must leave exactly these bytes in place.
    const QByteArray stored = storedPicture(own);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(editor->shownPicture().size(), QSize(8, 6));
    // Another group and back: the loaded picture again.
    showGroup(kMainGroup);
    EXPECT_EQ(editor->shownPicture().size(), QSize(4, 4));
    showGroup(own);
    EXPECT_EQ(editor->shownPicture().size(), QSize(8, 6));

    ui::FileDialogs::setNextFileName(text);
    click(&TBerletcsopmodosit::onPictureClicked);
    // The only text shown so far, so loading the valid picture raised no message.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kUnreadablePicture});
    EXPECT_EQ(storedPicture(own), stored);

    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(&TBerletcsopmodosit::onRemovePictureClicked);
    // Checks for null directly, because storedPicture() would return the same empty array for an
    // empty but present value.
    EXPECT_TRUE(value("select KEP from BERLETCSOP where AZON = :A", {{"A", own}}).isNull());
    EXPECT_EQ(editor->shownPicture().size(), QSize(4, 4));
}

// --- Buildings of a pass type -------------------------------------------------------------

TEST_F(PassGroupWindows, OffersOnlyOtherSitesBuildingsNotYetLinked) {
    // HELYI "T" marks a building of this site, "F" one of another. Only keys 11 and 12 can
    // therefore be offered.
    insert("EPULET", {{"AZON", 10}, {"MEGNEV", "Itteni klub"}, {"HELYI", "T"}, {"ALKAZON", 1}});
    const int north = insert("EPULET", {{"AZON", 11}, {"MEGNEV", "Északi klub"}, {"HELYI", "F"}, {"ALKAZON", 1}});
    const int south = insert("EPULET", {{"AZON", 12}, {"MEGNEV", "Déli klub"}, {"HELYI", "F"}, {"ALKAZON", 1}});
    // Already valid in the south for the other type only.
    exec("insert into BERLETEPULET (EPULETAZON, BERLETEKAZON, ALKAZON) values (:E, :T, 1)",
         {{"E", south}, {"T", yearly}});
    buildings = std::make_unique<TBerletepulet>(*dm, *windows);
    // The window takes its pass type from the current row of this dataset, so it is opened and
    // positioned before FormShow.
    ds("Berletek").open();
    ASSERT_TRUE(ds("Berletek").locate("AZON", monthly));
    buildings->FormShow();
    db::Dataset& available = buildings->available();
    available.fetchAll();
    // South counts although it is linked already: that link belongs to the yearly type, and the
    // list leaves out only the links of the selected one.
    ASSERT_EQ(available.recordCount(), 2);  // this site's building is never offered
    EXPECT_TRUE(buildings->linked().isEmpty());

    ASSERT_TRUE(available.locate("AZON", north));
    ui::runGuarded([&] { buildings->onAddBuildingClicked(); });
    EXPECT_EQ(count("BERLETEPULET", "BERLETEKAZON = :T and EPULETAZON = :E", {{"T", monthly}, {"E", north}}), 1);
    EXPECT_EQ(value("select ALKAZON from BERLETEPULET where EPULETAZON = :E", {{"E", north}}).toInt(), anna);
    // Adding changes the list, so it is fetched again before counting: the two offered buildings
    // minus the north leave the south.
    available.fetchAll();
    ASSERT_EQ(available.recordCount(), 1);
    EXPECT_EQ(available.field("AZON").toInt(), south);
    db::Dataset& linked = buildings->linked();
    ASSERT_FALSE(linked.isEmpty());
    EXPECT_EQ(linked.field("MEGNEV").toString(), QStringLiteral("Északi klub"));

    // The other type: its own building on the left, the north on the right.
    ASSERT_TRUE(ds("Berletek").locate("AZON", yearly));
    // Moving the cursor does not refresh the lists by itself in this test; the handler is called
    // to load both for the newly selected type.
    buildings->TypePicked();
    EXPECT_EQ(buildings->linked().field("EPULETAZON").toInt(), south);
    available.fetchAll();
    ASSERT_EQ(available.recordCount(), 1);
    EXPECT_EQ(available.field("AZON").toInt(), north);

    ASSERT_TRUE(ds("Berletek").locate("AZON", monthly));
    buildings->TypePicked();
    // Needs no locate: the north is the monthly type's only linked building, so it is the current
    // row.
    ui::runGuarded([&] { buildings->onRemoveBuildingClicked(); });
    EXPECT_EQ(count("BERLETEPULET", "BERLETEKAZON = :T", {{"T", monthly}}), 0);
    available.fetchAll();
    EXPECT_EQ(available.recordCount(), 2);
    // No text at all was shown, so neither adding nor removing a building asks for confirmation.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

}  // namespace
