// The pass-type editor, its new-type dialog and the dialogs of its lists against a real
// database: a new type lands whole (group and gate 1), a day ticket takes a free code only,
// memberships keep whether the group was a main group, a type cannot require itself, a type in
// use stays, and edits that cannot be stored keep the editor open with them.
#include "core/MainWindowServices.h"
#include "frontdesk/passes/Berletbeleptetfelvetel.h"
#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"
#include "frontdesk/passes/Berletekmodosit.h"
#include "frontdesk/passes/Berletfelvetel.h"
#include "frontdesk/passes/Berlethezkaja.h"
#include "frontdesk/passes/Berletrerafizet.h"
#include "frontdesk/passes/Fuggoberletfelvetel.h"
#include "frontdesk/passes/PassTypeRules.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using testsupport::Row;

namespace {

constexpr int kMainGroup = 5;  // "Fallabda", a main group of the database

// The new pass type's controls (Berletfelvetel), by their designer names.
constexpr char kNewPass[] = "RadioButton1";
constexpr char kNewDayTicket[] = "RadioButton2";
constexpr char kNewDayTicketBox[] = "GroupBox1";
// The surcharge dialog uses "Edit1" too, and "RadioButton2" also occurs in the editor. A designer
// name is unique only within its form, so widget() is given the dialog to search in.
constexpr char kNewName[] = "Edit1";
constexpr char kNewUnitPrice[] = "Edit4";
constexpr char kNewOccasions[] = "Edit5";
constexpr char kNewExpiryDays[] = "Edit7";
constexpr char kNewValidDays[] = "Edit8";
constexpr char kNewOncePerDay[] = "CheckBox3";
constexpr char kNewBarcode[] = "ComboBox1";

// The group membership's (Berletcsoptagsagfelvetel).
constexpr char kMembershipGroupKind[] = "Panel1";
constexpr char kMembershipListCaption[] = "Label1";

// The surcharge's (Berletrerafizet) and the entry window's (Berletbeleptetfelvetel).
constexpr char kSurchargeAmount[] = "Edit1";
constexpr char kEntryFrom[] = "MaskEdit1";
constexpr char kEntryTo[] = "MaskEdit2";

// The pass type editor's (Berletekmodosit).
constexpr char kEditorInactiveOnly[] = "RadioButton2";
constexpr char kEditorByDays[] = "RadioButton3";
constexpr char kEditorFixedDate[] = "RadioButton4";
constexpr char kEditorName[] = "DBEdit2";
constexpr char kEditorOccasions[] = "DBEdit6";
constexpr char kEditorExpiryDays[] = "DBEdit8";
constexpr char kEditorValidDays[] = "DBEdit9";
constexpr char kEditorExpiryDate[] = "DBDateEdit1";

class PassTypeWindows : public settingstest::SettingsTest {
protected:
    // The base fixture goes first because insert() needs the database it prepares. The extra group
    // carries no main-group mark, which makes it the counterpart to kMainGroup.
    void SetUp() override {
        SettingsTest::SetUp();
        ownGroup = insert("BERLETCSOP", {{"MEGNEV", "Akció"}, {"SZIN", 0x00FF00}, {"ALKAZON", 1}});
    }
    // Stores an active pass type with ten occasions and returns its AZON. The entries in changes
    // win over the defaults, and a non-zero group also gets a membership row. That row leaves
    // FOCSOPORT out, so a test that depends on the mark must write it itself.
    int passType(const char* name, int group, const Row& changes = {}) {
        Row r{{"MEGNEV", name},       {"AR", 10000},           {"ALKALOM", 10},    {"PERC", 1},
              {"NAPIJEGY", "F"},      {"AKTIV", "T"},          {"TANFOLYAM", "F"}, {"CSAK1X1NAP", "F"},
              {"CSAKEGYSEGNEK", "F"}, {"EGYENISZIN", "F"},     {"FIXDATUM", "F"},  {"IG", QTime(23, 59)},
              {"EGYSEGAZON", 1},      {"BERLETFOCSOPAZON", 1}, {"ALKAZON", 1}};
        // Inserting under an existing key replaces its value, so {"NAPIJEGY", "T"} turns the
        // default "F" into "T", while a new key such as EAN is added.
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        const int id = insert("BERLETEK", r);
        // Group 0 stands for no membership at all.
        if (group) insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", id}, {"BERLETCSOPAZON", group}, {"ALKAZON", 1}});
        return id;
    }
    // Puts a shared list on the row with this key, which is how the dialogs here learn the current
    // type or group. A list that is already open is not read again. A failed assertion leaves only
    // this helper, and the test itself runs on.
    void openOn(const char* list, const QVariant& key) {
        if (!ds(list).isOpen()) ds(list).open();
        ASSERT_TRUE(ds(list).locate(QStringLiteral("AZON"), key)) << list;
    }
    // The handler as a click runs it: a refusal is shown, not thrown.
    static void click(const std::function<void()>& handler) { ui::runGuarded(handler); }
    // The texts pile up until clearShown(), and questions are recorded along with refusals. Tests
    // that compare the whole list therefore clear it between two steps.
    QStringList shown() { return ui::Messages::shownTexts(); }

    int ownGroup = 0;
};

// The product dialog of "Bérlethezjár" opened first on a program just started: the unit list
// the product list shows its unit from is open before the product list moves.
TEST_F(PassTypeWindows, TheProductDialogOpensFirstOnAFreshProgramWithTheProductsUnit) {
    // The unit has a long and a short name so that the check at the end can tell which of the two
    // the dialog shows.
    const int unit = insert("MERTEKE", {{"MEGNEV", "pohár"}, {"ROVIDMEGNEV", "poh"}});
    insert("KAJA", {{"MEGNEV", "AAA Ásványvíz"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}, {"MERTEKEAZON", unit}});
    makeWindows([](ui::WindowRegistry&) {});
    // As a program just started has them: neither list read yet.
    for (const char* list : {"Kaja", "Merteke"}) ds(list).close();
    TBerlethezkaja dialog(*dm, *windows);
    // Messages from the setup are dropped, so whatever is listed afterwards comes from opening the
    // dialog.
    ui::Messages::clearShown();
    dialog.show();
    // Work that the dialog queued while being shown runs here, before the messages are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    // Moving the product list is enough to change the dialog: the product's MERTEKEAZON leads to
    // the unit row, and the field shows its MEGNEV "pohár", not the short "poh".
    ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("MERTEKEAZON"), unit));
    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("Edit3"), &dialog)->text(), QStringLiteral("pohár"));
    dialog.hide();
}

// --- The new type ----------------------------------------------------------------------

struct NewTypeCase : NamedCase {
    bool dayTicket;
    bool mainGroup;
};

// The fixture is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class NewType : public PassTypeWindows, public ::testing::WithParamInterface<NewTypeCase> {};

// Walks the dialog from opening to the stored rows. The input is the current group plus the typed
// fields, and the output is checked in three tables: the type, its group membership and its gate.
TEST_P(NewType, LandsInItsGroupAndOnTheFirstGate) {
    const NewTypeCase& c = GetParam();
    // The three day tickets take codes 1, 2 and 5, which fixes what the dialog may offer further
    // down.
    passType("Napijegy A", kMainGroup, {{"NAPIJEGY", "T"}, {"EAN", "1"}});
    passType("Napijegy B", kMainGroup, {{"NAPIJEGY", "T"}, {"EAN", "2"}});
    passType("Napijegy E", kMainGroup, {{"NAPIJEGY", "T"}, {"EAN", "5"}});
    const int group = c.mainGroup ? kMainGroup : ownGroup;
    makeWindows([](ui::WindowRegistry&) {});
    // The new type goes into whichever group is current, so the list has to stand on it before the
    // dialog opens.
    openOn("Berletcsop", group);
    TBerletfelvetel dialog(*dm, DeskSession(*windows), clock);
    dialog.FormShow();
    EXPECT_TRUE(widget<QRadioButton>(kNewPass, &dialog)->isChecked());
    // The dialog is never really shown, only its FormShow is called, so isVisible() would be false
    // for the whole form. isVisibleTo() asks whether the box would appear together with the
    // dialog.
    EXPECT_FALSE(widget<QWidget>(kNewDayTicketBox, &dialog)->isVisibleTo(&dialog));
    widget<QLineEdit>(kNewName, &dialog)->setText(QStringLiteral("Új típus"));
    widget<QLineEdit>(kNewUnitPrice, &dialog)->setText(QStringLiteral("9000"));
    widget<QCheckBox>(kNewOncePerDay, &dialog)->setChecked(true);
    if (c.dayTicket) {
        // click() sends the clicked signal as a user would, while setChecked() would only change
        // the state.
        widget<QRadioButton>(kNewDayTicket, &dialog)->click();
        QStringList offered;
        for (int i = 0; i < widget<QComboBox>(kNewBarcode, &dialog)->count(); ++i)
            offered << widget<QComboBox>(kNewBarcode, &dialog)->itemText(i);
        EXPECT_EQ(offered.mid(0, 3), (QStringList{"3", "4", "6"}));
        // Of the codes 1 to 99 three are taken, which leaves 96. The list begins with 3, 4, 6
        // because 5 is in use.
        EXPECT_EQ(offered.size(), 96);
        EXPECT_EQ(widget<QComboBox>(kNewBarcode, &dialog)->currentText(), "3");
        EXPECT_EQ(widget<QLineEdit>(kNewOccasions, &dialog)->text(), "1");
        // A day ticket is good for one occasion, so the field shows 1 and cannot be edited.
        EXPECT_FALSE(widget<QLineEdit>(kNewOccasions, &dialog)->isEnabled());
        EXPECT_TRUE(widget<QWidget>(kNewDayTicketBox, &dialog)->isVisibleTo(&dialog));
    }
    click([&] { dialog.onOkClicked(); });
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const Row t = row("select * from BERLETEK where MEGNEV = 'Új típus'");
    ASSERT_FALSE(t.isEmpty());
    const int made = t["AZON"].toInt();
    // The dialog hands back the key of the stored row, which the checks on the membership and the
    // gate below rely on.
    EXPECT_EQ(dialog.newType(), made);
    EXPECT_EQ(t["CSAK1X1NAP"].toString(), "T");
    EXPECT_EQ(t["AKTIV"].toString(), "T");
    EXPECT_EQ(t["ALKAZON"].toInt(), anna);
    EXPECT_EQ(t["NAPIJEGY"].toString(), c.dayTicket ? "T" : "F");
    if (c.dayTicket) {
        // The stored code may come back padded with blanks, so it is trimmed before comparing.
        EXPECT_EQ(t["EAN"].toString().trimmed(), "3");
        EXPECT_EQ(t["ALKALOM"].toInt(), 1);
        EXPECT_EQ(t["LEJARNAP"].toInt(), 0);
    } else {
        EXPECT_TRUE(t["EAN"].isNull());
        // The test typed neither occasions nor days, so both values of 30 come from the dialog's
        // own defaults for a pass.
        EXPECT_EQ(t["ALKALOM"].toInt(), 30);
        EXPECT_EQ(t["ERVNAP"].toInt(), 30);
    }
    const Row m = row("select BERLETCSOPAZON, FOCSOPORT from BERLETCSOPTAGSAG where BERLETEKAZON = :B", {{"B", made}});
    EXPECT_EQ(m["BERLETCSOPAZON"].toInt(), group);
    // FOCSOPORT records on the membership row whether the group was a main group when the type was
    // added.
    EXPECT_EQ(m["FOCSOPORT"].toString(), c.mainGroup ? "T" : "F");
    EXPECT_EQ(count("KAPUBERLET", "KAPUAZON = 1 and BERLETEKAZON = :B", {{"B", made}}), 1);
    // The shared list ends on the new type, so a caller can go on with it without searching.
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("AZON")).toInt(), made);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewType,
                         ::testing::Values(NewTypeCase{{"PassInAMainGroup"}, false, true},
                                           NewTypeCase{{"DayTicketInAnOwnGroup"}, true, false}),
                         CaseName());

TEST_F(PassTypeWindows, EveryCodeTakenLeavesNothingToOffer) {
    // Group 0 keeps these rows free of memberships, since only their codes matter. Together they
    // use up the whole range from 1 to 99.
    for (int code = 1; code <= 99; ++code) passType("Napijegy", 0, {{"NAPIJEGY", "T"}, {"EAN", QString::number(code)}});
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletcsop", kMainGroup);
    TBerletfelvetel dialog(*dm, DeskSession(*windows), clock);
    dialog.FormShow();
    widget<QRadioButton>(kNewDayTicket, &dialog)->click();
    EXPECT_EQ(widget<QComboBox>(kNewBarcode, &dialog)->count(), 0);
    widget<QLineEdit>(kNewName, &dialog)->setText(QStringLiteral("Századik"));
    click([&] { dialog.onOkClicked(); });
    // The name is filled in, so the empty code list is what triggers the message. A day ticket
    // without a code counts as an incomplete form and not as a separate error.
    EXPECT_EQ(shown(), QStringList{ui::kRequiredMissingMessage});
    EXPECT_EQ(count("BERLETEK", "MEGNEV = 'Századik'"), 0);
}

// The offered list is only a snapshot from the moment it was filled. The code is checked again on
// OK, and a refusal must leave neither the type nor its dependent rows behind.
TEST_F(PassTypeWindows, ACodeTakenMeanwhileIsRefusedAndNothingIsStored) {
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletcsop", kMainGroup);
    TBerletfelvetel dialog(*dm, DeskSession(*windows), clock);
    dialog.FormShow();
    widget<QLineEdit>(kNewName, &dialog)->setText(QStringLiteral("Délelőtti napijegy"));
    widget<QRadioButton>(kNewDayTicket, &dialog)->click();
    // This has to hold before the rival ticket is stored, otherwise the collision below would not
    // be on the code this dialog has chosen.
    ASSERT_EQ(widget<QComboBox>(kNewBarcode, &dialog)->currentText(), "1");
    // Another desk made a day ticket with the same code after the list was filled.
    passType("Másik napijegy", kMainGroup, {{"NAPIJEGY", "T"}, {"EAN", "1"}});
    click([&] { dialog.onOkClicked(); });
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Ez a napijegy kód már egy másik típusé!")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count("BERLETEK", "MEGNEV = 'Délelőtti napijegy'"), 0);
    // Looks for memberships whose type does not exist. Such rows would show that a refused type
    // was stored in part; the gate rows are checked the same way next.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON not in (select AZON from BERLETEK)"), 0);
    EXPECT_EQ(count("KAPUBERLET", "BERLETEKAZON not in (select AZON from BERLETEK)"), 0);
    // The dialog keeps the typed name, so the user can pick another code and try again.
    EXPECT_EQ(widget<QLineEdit>(kNewName, &dialog)->text(), "Délelőtti napijegy");
}

TEST_F(PassTypeWindows, APriceThatIsNoWholeNumberStopsTheNewType) {
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletcsop", kMainGroup);
    TBerletfelvetel dialog(*dm, DeskSession(*windows), clock);
    dialog.FormShow();
    widget<QLineEdit>(kNewName, &dialog)->setText(QStringLiteral("Hibás ár"));
    widget<QLineEdit>(kNewUnitPrice, &dialog)->setText(QStringLiteral("12,5"));
    click([&] { dialog.onOkClicked(); });
    // The message quotes the text as typed. "12,5" is refused outright, and no price of 12 or 13
    // is stored in its place.
    EXPECT_EQ(shown(), QStringList{NotWholeNumberMessage(QStringLiteral("12,5"))});
    EXPECT_EQ(count("BERLETEK", "MEGNEV = 'Hibás ár'"), 0);
}

TEST_F(PassTypeWindows, TheValidityFollowsTheExpiryAsTypedAndZeroOccasionsBecomeThirty) {
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletcsop", kMainGroup);
    TBerletfelvetel dialog(*dm, DeskSession(*windows), clock);
    // The dialog is really shown here because the last step depends on focus moving between its
    // fields.
    dialog.show();
    QCoreApplication::processEvents();
    // Typing an expiry of 45 days copies 45 into the validity.
    settingstest::typeInto(widget<QLineEdit>(kNewExpiryDays, &dialog), QStringLiteral("45"));
    EXPECT_EQ(widget<QLineEdit>(kNewValidDays, &dialog)->text(), "45");
    // The copy works in one direction only: a validity of 40 leaves the expiry at 45, so the two
    // can still differ.
    settingstest::typeInto(widget<QLineEdit>(kNewValidDays, &dialog), QStringLiteral("40"));
    EXPECT_EQ(widget<QLineEdit>(kNewExpiryDays, &dialog)->text(), "45");
    settingstest::typeInto(widget<QLineEdit>(kNewOccasions, &dialog), QStringLiteral("0"));
    // The zero is replaced when the focus leaves the occasions field, so moving to the name is
    // what turns it into 30.
    widget<QLineEdit>(kNewName, &dialog)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget<QLineEdit>(kNewOccasions, &dialog)->text(), "30");
    dialog.reject();
}

// --- Memberships ------------------------------------------------------------------------

struct MembershipCase : NamedCase {
    bool mainGroup;
    // Text the dialog must show for the kind of the current group.
    const char* panel;
    // Expected FOCSOPORT of the new membership row.
    const char* stored;
};

class Membership : public PassTypeWindows, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(Membership, RemembersWhetherTheGroupWasAMainGroup) {
    const int type = passType("Bérlet", ownGroup);
    // The type is already a member of ownGroup, so the subgroup case makes a fresh group and the
    // dialog does not add the same pair twice.
    const int group = GetParam().mainGroup ? kMainGroup : insert("BERLETCSOP", {{"MEGNEV", "Nyár"}, {"ALKAZON", 1}});
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletek", type);
    openOn("Berletcsop", group);
    TBerletcsoptagsagfelvetel dialog(*dm, DeskSession(*windows));
    // The mode is set before FormShow, so the captions checked below are those of this mode.
    dialog.SetMode(PassGroupMembershipDialog::TypeIntoGroup);
    dialog.FormShow();
    EXPECT_EQ(widget<QLabel>(kMembershipGroupKind, &dialog)->text(), GetParam().panel);
    EXPECT_EQ(widget<QLabel>(kMembershipListCaption, &dialog)->text(), "Bérletcsoport :");
    click([&] { dialog.onOkClicked(); });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The row is looked up by type and group together, because the type also has its earlier
    // membership in ownGroup.
    EXPECT_EQ(value("select FOCSOPORT from BERLETCSOPTAGSAG where BERLETEKAZON = :B and BERLETCSOPAZON = :G",
                    {{"B", type}, {"G", group}})
                  .toString(),
              GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, Membership,
                         ::testing::Values(MembershipCase{{"MainGroup"}, true, "Főcsoport !", "T"},
                                           MembershipCase{{"OwnGroup"}, false, "Alcsoport !", "F"}),
                         CaseName());

TEST_F(PassTypeWindows, ModeTwoAllowsTheGroupForTheTrainingTypeOnly) {
    // The pass type is current as in the other modes, but this mode must leave it alone; the last
    // check relies on it having exactly one membership.
    const int type = passType("Bérlet", kMainGroup);
    const int training = insert("EDZESTIPUS", {{"MEGNEV", "Spinning"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletek", type);
    openOn("Berletcsop", ownGroup);
    openOn("Edzestipus", training);
    TBerletcsoptagsagfelvetel dialog(*dm, DeskSession(*windows));
    dialog.SetMode(PassGroupMembershipDialog::GroupForTrainingType);
    dialog.FormShow();
    click([&] { dialog.onOkClicked(); });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The query has no condition, so the single row expected next also rules out any stray pair.
    const auto allowed = rows("select EDZESTIPUSAZON, BERLETCSOPAZON, ALKAZON from EDZESTIPBERLETCSOP");
    // An assertion and not an expectation, because the lines below index the first row.
    ASSERT_EQ(allowed.size(), 1);
    EXPECT_EQ(allowed[0]["EDZESTIPUSAZON"].toInt(), training);
    EXPECT_EQ(allowed[0]["BERLETCSOPAZON"].toInt(), ownGroup);
    EXPECT_EQ(allowed[0]["ALKAZON"].toInt(), anna);
    // Still only the membership made by passType: allowing a group for a training type does not
    // put the current pass type into that group.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON = :B", {{"B", type}}), 1);
}

// Here the group is the one being edited and the pass type is what the user picks, so the list
// caption names passes and the text on the kind of group is hidden.
TEST_F(PassTypeWindows, ModeThreePutsTheChosenTypeIntoTheGroupEdited) {
    const int type = passType("Bérlet", ownGroup);
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletcsop", kMainGroup);
    openOn("Berletek", type);
    TBerletcsoptagsagfelvetel dialog(*dm, DeskSession(*windows));
    dialog.SetMode(PassGroupMembershipDialog::ChosenTypeIntoGroup);
    dialog.FormShow();
    EXPECT_EQ(widget<QLabel>(kMembershipListCaption, &dialog)->text(), "Bérletek :");
    EXPECT_FALSE(widget<QLabel>(kMembershipGroupKind, &dialog)->isVisibleTo(&dialog));
    click([&] { dialog.onOkClicked(); });
    // The mark is stored although its text is hidden: the group is a main group, so FOCSOPORT is
    // "T".
    EXPECT_EQ(value("select FOCSOPORT from BERLETCSOPTAGSAG where BERLETEKAZON = :B and BERLETCSOPAZON = :G",
                    {{"B", type}, {"G", kMainGroup}})
                  .toString(),
              "T");
}

// --- The other rows -------------------------------------------------------------------------

TEST_F(PassTypeWindows, ATypeCannotRequireItself) {
    // Two types are needed: one to own the dependency, and one that it may require.
    const int edited = passType("Bérlet", kMainGroup);
    const int other = passType("Alap bérlet", kMainGroup);
    makeWindows([](ui::WindowRegistry&) {});
    // The list is closed, given a query ordered by name and opened again by openOn, which then
    // puts it on the edited type.
    ds("Berletek").close();
    ds("Berletek").setSql(QStringLiteral("select * from BERLETEK order by megnev"));
    openOn("Berletek", edited);
    TFuggoberletfelvetel dialog(*dm, *windows);
    // The type that is current at this moment becomes the owner of the dependency. Later moves of
    // the list change only the required type.
    dialog.FormShow();
    // The list has not moved since FormShow, so owner and choice are the same type and the dialog
    // refuses.
    click([&] { dialog.onOkClicked(); });
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Egy bérlettípus nem függhet önmagától!")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count("FUGGOBERLET"), 0);
    ui::Messages::clearShown();
    // Choosing moves the shared list; the edited type stays the owner and current afterwards.
    ASSERT_TRUE(ds("Berletek").locate(QStringLiteral("AZON"), other));
    click([&] { dialog.onOkClicked(); });
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    const Row dep = row("select BERLETEKAZON, FUGGOBERLETEKAZON, FUGGOBERLETMEGNEV from FUGGOBERLET");
    EXPECT_EQ(dep["BERLETEKAZON"].toInt(), edited);
    EXPECT_EQ(dep["FUGGOBERLETEKAZON"].toInt(), other);
    // The required type's name is stored in the row next to its key.
    EXPECT_EQ(dep["FUGGOBERLETMEGNEV"].toString(), "Alap bérlet");
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("AZON")).toInt(), edited);
    // The new dependency is already in the open list, without the test reading it again.
    EXPECT_EQ(ds("Fuggoberlet").recordCount(), 1);
}

TEST_F(PassTypeWindows, SurchargeAndEntryWindowRowsAreListedForTheType) {
    const int type = passType("Bérlet", kMainGroup);
    const int training = insert("EDZESTIPUS", {{"MEGNEV", "Spinning"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    makeWindows([](ui::WindowRegistry&) {});
    openOn("Berletek", type);
    openOn("Edzestipus", training);
    TBerletrerafizet surcharge(*dm, *windows);
    surcharge.FormShow();
    widget<QLineEdit>(kSurchargeAmount, &surcharge)->setText(QStringLiteral("500"));
    click([&] { surcharge.onOkClicked(); });
    EXPECT_EQ(ds("Berletrerafizet").recordCount(), 1);
    // The test never typed a payment mode. The list must still show a name for it, so the stored
    // row has to point to an existing one.
    EXPECT_EQ(ds("Berletrerafizet").field(QStringLiteral("FIZMODNEV")).toString().isEmpty(), false);
    TBerletbeleptetfelvetel window(*dm, *windows);
    window.FormShow();
    // The day is chosen by moving the shared list of days after the dialog has opened. Row 2 is
    // the day listed as "Hétfő" below.
    openOn("Napok", 2);
    widget<QLineEdit>(kEntryFrom, &window)->setText(QStringLiteral("08:00"));
    widget<QLineEdit>(kEntryTo, &window)->setText(QStringLiteral("12:00"));
    click([&] { window.onOkClicked(); });
    const Row w = row("select NAPOKAZON, TOL, IG from BERLETBELEPHET where BERLETEKAZON = :B", {{"B", type}});
    EXPECT_EQ(w["NAPOKAZON"].toInt(), 2);
    // The texts "08:00" and "12:00" are stored as real times of day, and the list derives its own
    // text columns from them.
    EXPECT_EQ(w["TOL"].toTime(), QTime(8, 0));
    EXPECT_EQ(w["IG"].toTime(), QTime(12, 0));
    // The editor's list shows the window as hours and minutes.
    db::Dataset& windowsList = ds("Berletbelephet");
    ASSERT_EQ(windowsList.recordCount(), 1);
    EXPECT_EQ(windowsList.field(QStringLiteral("TOLSZOVEG")).toString(), "08:00");
    EXPECT_EQ(windowsList.field(QStringLiteral("IGSZOVEG")).toString(), "12:00");
    EXPECT_EQ(windowsList.field(QStringLiteral("MEGNEV")).toString(), "Hétfő");
    // A time of day that is none stops the dialog; nothing stored.
    widget<QLineEdit>(kEntryTo, &window)->setText(QStringLiteral("25:00"));
    click([&] { window.onOkClicked(); });
    // The message names the field and quotes the text as typed: hour 25 lies outside the day.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("\"Ig\": \"25:00\" nem érvényes időpont!")});
    // The one row left is the window from 08:00 to 12:00 stored before.
    EXPECT_EQ(count("BERLETBELEPHET"), 1);
}

// --- The editor --------------------------------------------------------------------------------

class Editor : public PassTypeWindows {
protected:
    // Builds the windows first because the editor is constructed on them. Tests insert their types
    // before calling this, so that the editor's lists find them.
    void open() {
        makeWindows([](ui::WindowRegistry&) {});
        editor = std::make_unique<TBerletekmodosit>(*dm, *windows);
        editor->FormShow();
    }
    // Moves the shared list and then calls TypeChosen by hand, which stands in for the user
    // picking a row in the editor.
    void choose(int type) {
        ASSERT_TRUE(ds("Berletek").locate(QStringLiteral("AZON"), type));
        editor->TypeChosen();
    }
    // The editor was built on the data module and the windows of the base fixture, so it is
    // destroyed before the base takes those down.
    void TearDown() override {
        editor.reset();
        PassTypeWindows::TearDown();
    }
    // Null until open() has run.
    std::unique_ptr<TBerletekmodosit> editor;
};

TEST_F(Editor, ATypeInUseCannotBeDeleted) {
    const int sold = passType("Eladott", kMainGroup);
    const int unused = passType("Felesleges", kMainGroup);
    const int member = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    // This sold pass refers to the type by BERLETEKAZON and is the only thing that sets it apart
    // from the unused one.
    insert("BTORZS", {{"AZON", 5001},
                      {"TAGOKAZON", member},
                      {"BERLETEKAZON", sold},
                      {"ALKALOM", 10},
                      {"EALK", 10},
                      {"BERLETAR", 10000},
                      {"DATUM", clock.now()},
                      {"ERVDATUM", today},
                      {"LEJARDATUM", today.addDays(30)},
                      {"ERVDATUMIG", today.addDays(30)},
                      {"EAN", "55555"},
                      {"FIZMODAZON", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", 1},
                      {"EGYSEGAZON", 1}});
    open();
    choose(sold);
    // The question is asked inside the handler, so the answer has to be waiting before the click.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click([&] { editor->onRemoveTypeClicked(); });
    // The question comes first and the refusal second: the use of the type is reported only after
    // the user has confirmed.
    EXPECT_EQ(shown(),
              (QStringList{QStringLiteral("Valóban törli?"),
                           QStringLiteral("A bérlettípust nem lehet törölni, mert már eladták vagy beléptek vele!")}));
    EXPECT_EQ(count("BERLETEK", "AZON = :B", {{"B", sold}}), 1);
    // The membership must survive as well. A deletion that removed the dependent rows before being
    // refused would leave the type without its group.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON = :B", {{"B", sold}}), 1);
    ui::Messages::clearShown();
    choose(unused);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click([&] { editor->onRemoveTypeClicked(); });
    EXPECT_EQ(count("BERLETEK", "AZON = :B", {{"B", unused}}), 0);
    // The type is gone from the open list too, not just from the table.
    EXPECT_FALSE(ds("Berletek").locate(QStringLiteral("AZON"), unused));
}

// The warning is on for a type that is only in ownGroup and off for one in kMainGroup. It is
// worked out again when a type is chosen, when ShowPassType runs and when a membership is removed.
TEST_F(Editor, BlinksWhileTheTypeIsInNoMainGroup) {
    const int loner = passType("Akciós", ownGroup);
    const int mained = passType("Rendes", kMainGroup);
    open();
    choose(loner);
    EXPECT_TRUE(editor->blinking());
    choose(mained);
    EXPECT_FALSE(editor->blinking());
    choose(loner);
    insert("BERLETCSOPTAGSAG",
           {{"BERLETEKAZON", loner}, {"BERLETCSOPAZON", kMainGroup}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    // The membership was written behind the editor's back, so it has to be told to show the type
    // again before the warning can stop.
    editor->ShowPassType();
    EXPECT_FALSE(editor->blinking());
    // Removing the main-group membership brings the warning back at once.
    choose(mained);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    // Argument 1 selects the list of group memberships, as the empty count below confirms.
    click([&] { editor->RemoveRowClick(1); });
    EXPECT_TRUE(editor->blinking());
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETEKAZON = :B", {{"B", mained}}), 0);
    // The confirmation question is in the list as well, so the test looks for the text instead of
    // comparing the whole list.
    EXPECT_TRUE(shown().contains(kPassTypeWithoutGroupMessage)) << shown().join('|').toStdString();
}

// The new-type dialog as the editor sees it: it makes a type and leaves it current.
class NewTypeDouble : public PassTypeAddDialog {
public:
    NewTypeDouble(testsupport::ProcedureHarness& h, db::DataModule& dm) : h_(h), dm_(dm) {}
    // Stores a type with a fixed expiry date and its membership, then leaves the shared list on it
    // under a query of its own. That query has no activity filter, so the test can see whether the
    // editor puts its filter back.
    bool showAddRow() override {
        made = h_.insert("BERLETEK", {{"MEGNEV", "Új kupon"},
                                      {"NAPIJEGY", "F"},
                                      {"AKTIV", "T"},
                                      {"FIXDATUM", "T"},
                                      {"EGYENISZIN", "F"},
                                      {"ALKALOM", 5},
                                      {"ALKAZON", 1}});
        h_.insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", made}, {"BERLETCSOPAZON", kMainGroup}, {"ALKAZON", 1}});
        db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
        types.close();
        // The query is replaced while the list is closed; reopening reads the new row, which
        // locate() can then find.
        types.setSql(QStringLiteral("select * from BERLETEK order by megnev"));
        types.open();
        types.locate(QStringLiteral("AZON"), made);
        return true;
    }
    // Key of the stored type, 0 until showAddRow() has run.
    int made = 0;

private:
    testsupport::ProcedureHarness& h_;
    db::DataModule& dm_;
};

TEST_F(Editor, ANewTypeStaysChosenAndTheActivityChoiceHolds) {
    const int active = passType("Aktív bérlet", kMainGroup);
    // The inactive type is the probe for the filter: it must be absent under the active choice and
    // present under the inactive one.
    const int retired = passType("Régi bérlet", kMainGroup, {{"AKTIV", "F"}});
    open();
    NewTypeDouble newType(harness(), *dm);
    PassTypeEditorDialogs dialogs;
    // Only the address is handed over, so the double stays with the test, which reads its key
    // afterwards.
    dialogs.newType = &newType;
    editor->setDialogs(std::move(dialogs));
    click([&] { editor->onAddTypeClicked(); });
    // The editor changes the query back after the dialog, which reads the list anew, so it has to
    // find the new type again.
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("AZON")).toInt(), newType.made);
    EXPECT_EQ(ds("Berletek").sql(), "select * from BERLETEK where aktiv='T' order by megnev");
    // Its fixed expiry date shows on the radios.
    EXPECT_TRUE(widget<QRadioButton>(kEditorFixedDate, editor.get())->isChecked());
    EXPECT_FALSE(ds("Berletek").locate(QStringLiteral("AZON"), retired));
    widget<QRadioButton>(kEditorInactiveOnly, editor.get())->click();
    EXPECT_TRUE(ds("Berletek").locate(QStringLiteral("AZON"), retired));
    // The choice swaps the two groups and does not merge them: the active type disappears when
    // only inactive ones are shown.
    EXPECT_FALSE(ds("Berletek").locate(QStringLiteral("AZON"), active));
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
}

TEST_F(Editor, NoOccasionsBecomeOneWhenTheFieldIsLeft) {
    const int type = passType("Havi", kMainGroup);
    open();
    choose(type);
    // Writes through the field's data link, which changes the current row without typing. No focus
    // moves, so the test calls OccasionsLeft itself.
    widget<ui::DBEdit>(kEditorOccasions, editor.get())->link()->write(0);
    editor->OccasionsLeft();
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("ALKALOM")).toInt(), 1);
    // An emptied field is treated like zero and also becomes one. This differs from the new-type
    // dialog, where the replacement is thirty.
    widget<ui::DBEdit>(kEditorOccasions, editor.get())->link()->write(QVariant());
    editor->OccasionsLeft();
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("ALKALOM")).toInt(), 1);
    click([&] { editor->onExitClicked(); });
    // Read from the table, so it shows that leaving the editor stored the correction.
    EXPECT_EQ(value("select ALKALOM from BERLETEK where AZON = :B", {{"B", type}}).toInt(), 1);
    // Leaving puts the active passes and day tickets back for the sales.
    EXPECT_EQ(ds("Berletek").sql(), kActivePassTypesSql);
}

TEST_F(Editor, TheFixedDateRadioIsStoredAtOnce) {
    const int type = passType("Éves", kMainGroup);
    open();
    choose(type);
    widget<QRadioButton>(kEditorFixedDate, editor.get())->click();
    // The table already holds the new mode although the editor is still open and nothing was saved
    // explicitly.
    EXPECT_EQ(value("select FIXDATUM from BERLETEK where AZON = :B", {{"B", type}}).toString(), "T");
    // With a fixed date the two day counts have no effect and are locked, while the date opens for
    // editing. The occasions stay editable, since they apply in either mode.
    EXPECT_FALSE(widget<ui::DBEdit>(kEditorExpiryDays, editor.get())->isEnabled());
    EXPECT_FALSE(widget<ui::DBEdit>(kEditorValidDays, editor.get())->isEnabled());
    EXPECT_TRUE(widget<ui::TDBDateEdit>(kEditorExpiryDate, editor.get())->isEnabled());
    EXPECT_TRUE(widget<ui::DBEdit>(kEditorOccasions, editor.get())->isEnabled());
    widget<QRadioButton>(kEditorByDays, editor.get())->click();
    EXPECT_EQ(value("select FIXDATUM from BERLETEK where AZON = :B", {{"B", type}}).toString(), "F");
}

TEST_F(Editor, AnOwnColourWinsOverTheGroupColour) {
    // The colour keeps red in the lowest byte, so 0x0000FF is pure red, not blue. EGYENISZIN "T"
    // tells the editor to use this value instead of the colour of the group.
    const int type = passType("Piros", kMainGroup, {{"EGYENISZIN", "T"}, {"SZIN", 0x0000FF}});
    open();
    choose(type);
    EXPECT_EQ(editor->background(), QColor(Qt::red));
}

// Storing fails on the first exit and succeeds on the second. In between the edit must live on in
// the open list while the table keeps the old name.
TEST_F(Editor, EditsThatCannotBeStoredKeepTheEditorOpenWithThem) {
    const int type = passType("Havi", kMainGroup);
    open();
    choose(type);
    // A name of 41 characters cannot be stored, which makes the exit fail.
    const QString tooLong(41, QLatin1Char('x'));
    widget<ui::DBEdit>(kEditorName, editor.get())->link()->write(tooLong);
    click([&] { editor->onExitClicked(); });
    // One message only: the failure is reported once, however the editor tries to leave.
    EXPECT_EQ(shown().size(), 1);
    EXPECT_NE(editor->result(), QDialog::Accepted);
    // The list holds the rejected text, so the user can shorten it and need not type it again.
    EXPECT_EQ(ds("Berletek").field(QStringLiteral("MEGNEV")).toString(), tooLong);
    EXPECT_EQ(value("select MEGNEV from BERLETEK where AZON = :B", {{"B", type}}).toString(), "Havi");
    ui::Messages::clearShown();
    // Correcting the same pending edit is enough; the editor needs no reopening before the next
    // exit.
    widget<ui::DBEdit>(kEditorName, editor.get())->link()->write(QStringLiteral("Havi bérlet"));
    click([&] { editor->onExitClicked(); });
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(value("select MEGNEV from BERLETEK where AZON = :B", {{"B", type}}).toString(), "Havi bérlet");
}

}  // namespace
