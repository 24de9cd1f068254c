// The catalogue's lookup editors and their "+" dialogs on a real database: what each editor
// lists under each filter (the system's rows never), adding from the editor, deletion refused
// while a product or recipe still names the row, refusals that keep the window and the edits,
// and the shared list given back its own query on leaving.
#include "frontdesk/products/Kajacsopfelvetel.h"
#include "frontdesk/products/Kajacsopmodosit.h"
#include "frontdesk/products/Kajagyartascsop.h"
#include "frontdesk/products/Kajagyartascsopfelvetel.h"
#include "frontdesk/products/Kajagyartasposzt.h"
#include "frontdesk/products/Kajagyartasposztfelvetel.h"
#include "frontdesk/products/Kajagyarto.h"
#include "frontdesk/products/Kajagyartomodosit.h"
#include "frontdesk/products/Kajaraktarkeszlet.h"
#include "frontdesk/products/LookupLists.h"
#include "frontdesk/products/Meroeszkoz.h"
#include "frontdesk/products/Meroeszkozfelvetel.h"
#include "frontdesk/products/Raktarfelvetel.h"
#include "tests/support/Controls.h"

#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <set>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The layout every lookup editor shares, by its designer names.
constexpr char kChooser[] = "DBLookupComboBox1";
// Control names repeat from window to window (BitBtn1 is "+" here and "OK" in the add dialogs), so
// a name means something only together with the window passed to click() or widget().
constexpr char kActiveOnly[] = "RadioButton1";
constexpr char kInactiveOnly[] = "RadioButton2";
constexpr char kAdd[] = "BitBtn1";
constexpr char kName[] = "DBEdit1";
constexpr char kActive[] = "DBCheckBox1";
constexpr char kExit[] = "BitBtn2";  // of an editor that deletes no row
// An editor that deletes rows has "-" where the others have their exit.
constexpr char kDelete[] = "BitBtn2";
// kExit and kDelete are the same string, BitBtn2, so a test has to pick by editor: kExit clicked
// in Meroeszkoz, Kajagyartascsop or Kajagyartasposzt would press "-" instead of leaving.
constexpr char kExitBesideDelete[] = "BitBtn3";
// The measuring device editor's amount (Meroeszkoz).
constexpr char kDeviceAmount[] = "DBEdit2";
// The production post editor's boxes (Kajagyartasposzt).
constexpr char kPostInProduction[] = "DBCheckBox2";
constexpr char kPostPrinted[] = "DBCheckBox3";

// Every add dialog's name, second field (the warehouse's address, the others' remark), "OK"
// and "Mégse".
constexpr char kAddName[] = "Edit1";
constexpr char kAddSecond[] = "Edit2";
constexpr char kAddOk[] = "BitBtn1";
constexpr char kAddCancel[] = "BitBtn2";
// The new warehouse's e-mail (Raktarfelvetel).
constexpr char kWarehouseEmail[] = "Edit6";

// Registers the six editors and their add dialogs on top of the products fixture, and gives the
// tests two views of a list: what the chooser on screen offers (offered) and what the shared
// dataset holds (listed). The two are checked apart because an editor changes the shared list's
// query while open and has to put it back on leaving.
class LookupEditorsTest : public productstest::ProductsTest {
protected:
    // The base set-up runs first, since the window factories below dereference dm. A dialog must
    // be registered under exactly the name its editor's factory looks up.
    void SetUp() override {
        ProductsTest::SetUp();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajacsopfelvetel"), [this, &w] { return new TKajacsopfelvetel(*dm, w); });
            w.add(QStringLiteral("Kajagyarto"), [this, &w] { return new TKajagyarto(*dm, w); });
            w.add(QStringLiteral("Raktarfelvetel"), [this, &w] { return new TRaktarfelvetel(*dm, w); });
            w.add(QStringLiteral("Kajagyartascsopfelvetel"),
                  [this, &w] { return new TKajagyartascsopfelvetel(*dm, w); });
            w.add(QStringLiteral("Meroeszkozfelvetel"), [this, &w] { return new TMeroeszkozfelvetel(*dm, w); });
            w.add(QStringLiteral("Kajagyartasposztfelvetel"),
                  [this, &w] { return new TKajagyartasposztfelvetel(*dm, w); });
            // Links an editor to its add dialog and returns it, so that each factory stays one
            // expression. The factories capture this lambda by value, because it is a local that
            // is gone once the registration ends. The dynamic_cast gives null if the window found
            // is not a LookupRowAddDialog, and the editor is then handed that null, so a mistyped
            // name shows up only later, when "+" is used.
            const auto with = [&w](LookupListEditor* editor, const char* add) {
                editor->setAddDialog(dynamic_cast<LookupRowAddDialog*>(w.find(QString::fromLatin1(add))));
                return editor;
            };
            w.add(QStringLiteral("Kajacsopmodosit"),
                  [this, with] { return with(new TKajacsopmodosit(*dm), "Kajacsopfelvetel"); });
            w.add(QStringLiteral("Kajagyartomodosit"),
                  [this, with] { return with(new TKajagyartomodosit(*dm), "Kajagyarto"); });
            w.add(QStringLiteral("Kajaraktarkeszlet"),
                  [this, with] { return with(new TKajaraktarkeszlet(*dm), "Raktarfelvetel"); });
            w.add(QStringLiteral("Kajagyartascsop"),
                  [this, with] { return with(new TKajagyartascsop(*dm), "Kajagyartascsopfelvetel"); });
            w.add(QStringLiteral("Meroeszkoz"),
                  [this, with] { return with(new TMeroeszkoz(*dm), "Meroeszkozfelvetel"); });
            w.add(QStringLiteral("Kajagyartasposzt"),
                  [this, with] { return with(new TKajagyartasposzt(*dm), "Kajagyartasposztfelvetel"); });
        });
    }
    // All six editors are handled through their common base, so a test needs only the registry
    // name.
    LookupListEditor* editor(const char* name) { return windows->get<LookupListEditor>(QString::fromLatin1(name)); }
    // The names the editor's chooser offers.
    std::set<QString> offered(QWidget* window) {
        // Reads the combo box itself, not its dataset, so a list that was queried again but not
        // shown would be noticed. The set drops order and duplicates: tests built on it prove
        // which names are there, not how they are sorted.
        auto* chooser = widget<ui::DBLookupComboBox>(kChooser, window);
        std::set<QString> names;
        for (int i = 0; i < chooser->count(); ++i) names.insert(chooser->itemText(i));
        return names;
    }
    // The names in a shared dataset of the data module, whether or not a window shows it. fetchAll
    // comes before recordCount so that the loop covers the whole result, and the rows are read by
    // index, with no locate that would choose another current row.
    std::set<QString> listed(const char* list) {
        std::set<QString> names;
        db::Dataset& rows = ds(list);
        rows.fetchAll();
        const int name = rows.fieldIndex(QStringLiteral("MEGNEV"));
        for (int i = 0; i < rows.recordCount(); ++i) names.insert(rows.value(i, name).toString());
        return names;
    }
    // "+" of the editor, the add dialog filled in and confirmed.
    void addThrough(QWidget* window, const char* addDialog, const std::vector<std::pair<const char*, QString>>& typed) {
        // The first lambda presses "+", which opens the modal dialog; the second does its work
        // while that dialog is up. Both buttons are called BitBtn1, so the parent window decides
        // which one is pressed.
        QWidget* dialog = windows->find(QString::fromLatin1(addDialog));
        whileModal([&] { click(kAdd, window); },
                   [&] {
                       // Fields are typed in the order given, and a field not named keeps what the
                       // dialog opened with.
                       for (const auto& [field, text] : typed)
                           typeInto(widget<QLineEdit>(QString::fromLatin1(field), dialog), text);
                       click(kAddOk, dialog);
                   });
    }
};

// One editor with the table behind it. systemKey is the AZON of the row named in systemRow, which
// the test uses to make that row active before looking for it.
struct FilterCase {
    const char* editor;
    const char* table;
    const char* systemRow;  // never listed
    int systemKey;
};

// WithParamInterface, not TestWithParam, because LookupEditorsTest already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class EditorFilters : public LookupEditorsTest, public ::testing::WithParamInterface<FilterCase> {};

// Puts one active and one inactive row into the table, then clicks each filter in turn and expects
// exactly one of the two under it. Other rows may be listed as well, so names are looked up one by
// one and the whole set is not compared.
TEST_P(EditorFilters, TheActiveOrTheInactiveRowsButNeverTheSystemsOwn) {
    const FilterCase& c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    // A measuring device also gets an amount and a unit of measure; the other five tables take the
    // same three columns.
    const bool hasUnit = table == QLatin1String("MEROESZKOZ");
    const auto row = [&](const char* name, const char* active) {
        testsupport::Row values{{"MEGNEV", name}, {"AKTIV", active}, {"ALKAZON", anna}};
        if (hasUnit) {
            values["MENNYISEG"] = productstest::dec("1");
            values["MERTEKEAZON"] = 1;
        }
        insert(table, values);
    };
    row("Élő sor", "T");
    row("Alvó sor", "F");
    // The system's row is made active first. Otherwise it could be missing from the active list
    // merely for being inactive, and the test would pass without the editor leaving it out.
    exec(QStringLiteral("update %1 set AKTIV = 'T' where AZON = %2").arg(table).arg(c.systemKey));
    LookupListEditor* window = editor(c.editor);
    window->show();
    // The click is needed even where this button is already checked: the group editor opens with
    // it checked while listing inactive groups too. QRadioButton::click() emits clicked() in that
    // state as well, though not toggled().
    widget<QRadioButton>(kActiveOnly, window)->click();
    std::set<QString> shown = offered(window);
    EXPECT_TRUE(shown.count(QStringLiteral("Élő sor")));
    EXPECT_FALSE(shown.count(QStringLiteral("Alvó sor")));
    EXPECT_FALSE(shown.count(QString::fromUtf8(c.systemRow)));
    widget<QRadioButton>(kInactiveOnly, window)->click();
    shown = offered(window);
    EXPECT_FALSE(shown.count(QStringLiteral("Élő sor")));
    EXPECT_TRUE(shown.count(QStringLiteral("Alvó sor")));
    EXPECT_FALSE(shown.count(QString::fromUtf8(c.systemRow)));
    // Held as std::string so that == compares the text; two const char* would compare addresses.
    // An editor with a delete button added to the cases has to be named here too, or the test
    // would press "-" to leave.
    const std::string name = c.editor;
    const bool hasDelete = name == "Kajagyartascsop" || name == "Meroeszkoz" || name == "Kajagyartasposzt";
    click(hasDelete ? kExitBesideDelete : kExit, window);
    EXPECT_FALSE(window->isVisible());
}

// The last argument names each case after its editor, so a failure reads as that editor's and one
// case can be run alone. GoogleTest wants these names unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editors, EditorFilters,
                         ::testing::Values(FilterCase{"Kajacsopmodosit", "KAJACSOP", "Rejtett termékek", 3},
                                           FilterCase{"Kajagyartascsop", "KAJAGYCSOP", "Nincs gyártáscsoport", 1},
                                           FilterCase{"Meroeszkoz", "MEROESZKOZ", "Nincs mérőeszköz", 1},
                                           FilterCase{"Kajaraktarkeszlet", "RAKTAR", "", 0},
                                           FilterCase{"Kajagyartomodosit", "KAJAGYARTO", "", 0},
                                           FilterCase{"Kajagyartasposzt", "KAJAGYPOSZT", "", 0}),
                         [](const auto& info) { return std::string(info.param.editor); });

// The editor opens on active and inactive groups together, and the exact set comparison also
// proves that no system group is among them.
TEST_F(LookupEditorsTest, TheGroupEditorFirstListsEveryGroupAboveTheSystemsOwn) {
    insert(QStringLiteral("KAJACSOP"), {{"MEGNEV", "Régi italok"}, {"AKTIV", "F"}, {"ALKAZON", anna}});
    insert(QStringLiteral("KAJACSOP"), {{"MEGNEV", "Italok"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    LookupListEditor* window = editor("Kajacsopmodosit");
    window->show();
    EXPECT_EQ(offered(window), (std::set<QString>{QStringLiteral("Italok"), QStringLiteral("Régi italok")}));
    // The "active only" button is checked from the start although the inactive "Régi italok" is
    // listed: the filter takes effect only once it is clicked.
    EXPECT_TRUE(widget<QRadioButton>(kActiveOnly, window)->isChecked());
    click(kExit, window);
    // Left: the list the product windows choose from holds the active groups again.
    EXPECT_TRUE(listed("Kajacsop").count(QStringLiteral("Italok")));
    EXPECT_FALSE(listed("Kajacsop").count(QStringLiteral("Régi italok")));
    // "Általános" was not in the editor's set above, yet the product windows need it. Its return
    // shows that the list has its own query back and not just the editor's with an active filter
    // added.
    EXPECT_TRUE(listed("Kajacsop").count(QStringLiteral("Általános")));
}

// Follows one "+" from the dialog to the table and back to the editor: the row is stored as active
// under the operator's key with its remark, and the chooser then stands on it. The warehouse
// editor differs here, as its current row stays where it was.
TEST_F(LookupEditorsTest, AProductionGroupAddedFromTheEditorIsStoredAndChosen) {
    LookupListEditor* window = editor("Kajagyartascsop");
    window->show();
    addThrough(window, "Kajagyartascsopfelvetel",
               {{kAddName, QStringLiteral("Levesek")}, {kAddSecond, QStringLiteral("konyha")}});
    const testsupport::Row stored =
        row(QStringLiteral("select AZON, MEGJEGY, AKTIV, ALKAZON from KAJAGYCSOP where MEGNEV = 'Levesek'"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value("AKTIV").toString(), "T");
    EXPECT_EQ(stored.value("ALKAZON").toInt(), anna);
    EXPECT_EQ(stored.value("MEGJEGY").toString(), "konyha");
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kChooser, window)->currentText(), "Levesek");
    // Counted through committedValue, so the row must have been committed by the time the dialog
    // closes, and exactly once.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from KAJAGYCSOP where MEGNEV = 'Levesek'")).toInt(), 1);
}

// Runs the same refusal on four dialogs. They are opened with show() and not through whileModal,
// so the click on "OK" returns to the test, which can then look at the window left open.
TEST_F(LookupEditorsTest, AnAddDialogRefusesAnEmptyNameAndKeepsWhatWasTyped) {
    for (const char* name : {"Kajacsopfelvetel", "Kajagyarto", "Raktarfelvetel", "Kajagyartascsopfelvetel"}) {
        auto* dialog = windows->find(QString::fromLatin1(name));
        // The rows of all four tables are added up, so the check needs no mapping from dialog to
        // table and also notices a row written to the wrong one of them.
        const int before = value(QStringLiteral("select count(*) from KAJACSOP")).toInt() +
                           value(QStringLiteral("select count(*) from KAJAGYARTO")).toInt() +
                           value(QStringLiteral("select count(*) from RAKTAR")).toInt() +
                           value(QStringLiteral("select count(*) from KAJAGYCSOP")).toInt();
        dialog->show();
        typeInto(widget<QLineEdit>(kAddName, dialog), QString());
        typeInto(widget<QLineEdit>(kAddSecond, dialog), QStringLiteral("megjegyzés"));
        // Cleared just before the click, because the whole list of messages is compared below and
        // anything left from the previous dialog would fail it.
        ui::Messages::clearShown();
        click(kAddOk, dialog);
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kRequiredMissingMessage}) << name;
        EXPECT_TRUE(dialog->isVisible()) << name;
        EXPECT_EQ(widget<QLineEdit>(kAddSecond, dialog)->text(), "megjegyzés") << name;
        const int after = value(QStringLiteral("select count(*) from KAJACSOP")).toInt() +
                          value(QStringLiteral("select count(*) from KAJAGYARTO")).toInt() +
                          value(QStringLiteral("select count(*) from RAKTAR")).toInt() +
                          value(QStringLiteral("select count(*) from KAJAGYCSOP")).toInt();
        EXPECT_EQ(after, before) << name;
        click(kAddCancel, dialog);
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
}

// The same button is tried on two groups: one named by a product, which must stay, and one named
// by none, which must go. Without the second, a delete that refuses everything would pass.
TEST_F(LookupEditorsTest, AGroupAProductNamesIsNotDeletedAndTheMessageSaysWhichProduct) {
    const int used = insert(QStringLiteral("KAJAGYCSOP"), {{"MEGNEV", "Sültek"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    const int free =
        insert(QStringLiteral("KAJAGYCSOP"), {{"MEGNEV", "Üres csoport"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    const int schnitzel = product(QStringLiteral("Rántott hús"));
    // This reference is what blocks the delete, and the product's name is what the message has to
    // show in brackets.
    exec(QStringLiteral("update KAJA set KAJAGYCSOPAZON = %1 where AZON = %2").arg(used).arg(schnitzel));
    LookupListEditor* window = editor("Kajagyartascsop");
    window->show();
    // "-" works on the current row of the shared list, so the row is chosen here rather than in
    // the chooser. ASSERT stops the test if it is not found, since the click would otherwise fall
    // on some other group.
    ASSERT_TRUE(ds("Kajagycsop").locate(QStringLiteral("AZON"), used));
    // The answer is set before the click because the question is asked during it. Even with Yes
    // given the refusal follows, so the expected list holds the question first and the reason
    // second.
    answer(ui::Answer::Yes);
    ui::Messages::clearShown();
    click(kDelete, window);
    EXPECT_EQ(
        ui::Messages::shownTexts(),
        (QStringList{QStringLiteral("Valóban törli?"),
                     QStringLiteral("Ezt a gyártáscsoportot nem lehet törölni, mert szerepel valamelyik terméknél !\n"
                                    "(Rántott hús)")}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from KAJAGYCSOP where AZON = %1").arg(used)).toInt(), 1);
    EXPECT_TRUE(offered(window).count(QStringLiteral("Sültek")));

    // The unused group: the question is the only message, the row is gone from the committed data,
    // and the chooser no longer offers it.
    ASSERT_TRUE(ds("Kajagycsop").locate(QStringLiteral("AZON"), free));
    answer(ui::Answer::Yes);
    ui::Messages::clearShown();
    click(kDelete, window);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban törli?")});
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from KAJAGYCSOP where AZON = %1").arg(free)).toInt(), 0);
    EXPECT_FALSE(offered(window).count(QStringLiteral("Üres csoport")));
}

// Deleting a post: refused with the message while a product names it (the list read again, the
// post still on it), done when none does.
TEST_F(LookupEditorsTest, APostAProductNamesIsNotDeletedAndTheListIsReadAgain) {
    const int used = insert(QStringLiteral("KAJAGYPOSZT"), {{"MEGNEV", "Grill"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    const int free = insert(QStringLiteral("KAJAGYPOSZT"), {{"MEGNEV", "Hideg"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    const int schnitzel = product(QStringLiteral("Rántott hús"));
    exec(QStringLiteral("update KAJA set KAJAGYPOSZTAZON = %1 where AZON = %2").arg(used).arg(schnitzel));
    LookupListEditor* window = editor("Kajagyartasposzt");
    window->show();
    ASSERT_TRUE(ds("Kajagyposzt").locate(QStringLiteral("AZON"), used));
    // A post added by another desk meanwhile shows up: the list is read again after the refusal.
    insert(QStringLiteral("KAJAGYPOSZT"), {{"MEGNEV", "Cukrászat"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
    answer(ui::Answer::Yes);
    ui::Messages::clearShown();
    click(kDelete, window);
    EXPECT_EQ(ui::Messages::shownTexts(),
              (QStringList{QStringLiteral("Valóban törli?"),
                           QStringLiteral("Ezt a gyártásposztot nem lehet törölni, mert szerepel valamelyik terméknél "
                                          "!\n(Rántott hús)")}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from KAJAGYPOSZT where AZON = %1").arg(used)).toInt(), 1);
    EXPECT_TRUE(offered(window).count(QStringLiteral("Grill")));
    EXPECT_TRUE(offered(window).count(QStringLiteral("Cukrászat")));
    // Reading the list again must not lose the place. "Cukrászat" comes before "Grill" by name, so
    // in a list sorted by name a place kept by row number would now point at another post.
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kChooser, window)->currentText(), "Grill");

    ASSERT_TRUE(ds("Kajagyposzt").locate(QStringLiteral("AZON"), free));
    answer(ui::Answer::Yes);
    ui::Messages::clearShown();
    click(kDelete, window);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban törli?")});
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from KAJAGYPOSZT where AZON = %1").arg(free)).toInt(), 0);
    EXPECT_FALSE(offered(window).count(QStringLiteral("Hideg")));
}

// Each box of a post is stored the moment it is toggled, 'T' ticked and 'F' not; an inactivated
// post stays on screen until the list is read again, then is listed under "Csak inaktív"; leaving
// gives the shared list back its active posts by name.
TEST_F(LookupEditorsTest, APostsBoxesAreStoredAtOnceAndLeavingListsTheActivePostsAgain) {
    // The start values make the clicks go both ways: GYARTASNAL from T to F, NYOMTATASBAN from F
    // to T, AKTIV from T to F.
    const int grill =
        insert(QStringLiteral("KAJAGYPOSZT"),
               {{"MEGNEV", "Grill"}, {"AKTIV", "T"}, {"GYARTASNAL", "T"}, {"NYOMTATASBAN", "F"}, {"ALKAZON", anna}});
    LookupListEditor* window = editor("Kajagyartasposzt");
    window->show();
    ASSERT_TRUE(ds("Kajagyposzt").locate(QStringLiteral("AZON"), grill));
    // Reads one column of the post from committed data straight after a click, while the editor is
    // still open, so a value that is only written on leaving would fail.
    const auto stored = [&](const char* column) {
        return committedValue(QStringLiteral("select %1 from KAJAGYPOSZT where AZON = %2")
                                  .arg(QString::fromLatin1(column))
                                  .arg(grill))
            .toString();
    };
    struct Box {
        const char* name;
        const char* column;
        const char* afterClick;
    };
    // The active box comes last, so that the check after the loop sees the list just as
    // inactivating the post left it, with no reading again in between.
    for (const Box& box : {Box{kPostInProduction, "GYARTASNAL", "F"}, Box{kPostPrinted, "NYOMTATASBAN", "T"},
                           Box{kActive, "AKTIV", "F"}}) {
        widget<QCheckBox>(QString::fromLatin1(box.name), window)->click();
        EXPECT_EQ(stored(box.column), QString::fromLatin1(box.afterClick)) << box.name;
    }
    EXPECT_TRUE(offered(window).count(QStringLiteral("Grill")));
    widget<QRadioButton>(kInactiveOnly, window)->click();
    EXPECT_TRUE(offered(window).count(QStringLiteral("Grill")));
    widget<QRadioButton>(kActiveOnly, window)->click();
    EXPECT_FALSE(offered(window).count(QStringLiteral("Grill")));
    click(kExitBesideDelete, window);
    EXPECT_FALSE(window->isVisible());
    // The query is compared letter by letter, so even a change of spacing or case in the list's
    // own SQL has to be made here too.
    EXPECT_EQ(ds("Kajagyposzt").sql(), QStringLiteral("select * from KAJAGYPOSZT where Aktiv='T' order by Megnev"));
    EXPECT_FALSE(listed("Kajagyposzt").count(QStringLiteral("Grill")));
}

// Each bad value is tried alone: typed, refused on exit with one message, then put back, so that
// the next round has only its own mistake to be refused for. The good amount at the end shows that
// the refusals did not leave the editor stuck.
TEST_F(LookupEditorsTest, AnEmptiedNameOrABadAmountKeepsTheEditorOpenWithTheEdit) {
    const int cup = insert(QStringLiteral("MEROESZKOZ"), {{"MEGNEV", "Bögre"},
                                                          {"MENNYISEG", productstest::dec("2.5")},
                                                          {"MERTEKEAZON", 6},
                                                          {"AKTIV", "T"},
                                                          {"ALKAZON", anna}});
    LookupListEditor* window = editor("Meroeszkoz");
    window->show();
    ASSERT_TRUE(ds("Meroeszkoz").locate(QStringLiteral("AZON"), cup));
    auto* amount = widget<QLineEdit>(kDeviceAmount, window);
    EXPECT_EQ(amount->text(), "2.5");
    struct Bad {
        const char* field;
        QString text;
    };
    // The cases are text that is no number, 15 whole digits where the column takes 14, a negative
    // amount and an emptied name.
    for (const Bad& bad :
         {Bad{kDeviceAmount, QStringLiteral("sok")}, Bad{kDeviceAmount, QStringLiteral("123456789012345")},
          Bad{kDeviceAmount, QStringLiteral("-1")}, Bad{kName, QString()}}) {
        auto* field = widget<QLineEdit>(QString::fromLatin1(bad.field), window);
        const QString before = field->text();
        typeInto(field, bad.text);
        // A number field may refuse the keys themselves: then nothing is left to refuse.
        if (field->text() != bad.text) {
            typeInto(field, before);
            continue;
        }
        ui::Messages::clearShown();
        click(kExitBesideDelete, window);
        EXPECT_TRUE(window->isVisible()) << bad.text.toStdString();
        EXPECT_EQ(ui::Messages::shownTexts().size(), 1) << bad.text.toStdString();
        EXPECT_EQ(field->text(), bad.text);
        // The refused field should have the focus. focusWidget() is null when the application has
        // no focused widget, as can happen when the test's window is never activated, and that is
        // accepted too.
        EXPECT_TRUE(field->hasFocus() || !QApplication::focusWidget()) << bad.field;
        typeInto(field, before);
    }
    // Put right, the edit is stored on leaving.
    typeInto(amount, QStringLiteral("3"));
    click(kExitBesideDelete, window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(committedValue(QStringLiteral("select MENNYISEG from MEROESZKOZ where AZON = %1").arg(cup))
                  .value<db::Decimal>(),
              db::Decimal::fromInt(3));
}

// Escape, unlike the exit button, leaves without storing: the typed "Pohár" must not reach the
// table. The shared list must still be put back, just as on an ordinary exit.
TEST_F(LookupEditorsTest, EscapeDropsTheEditAndLeavesTheDeviceListWithDeviceOneAgain) {
    const int cup = insert(QStringLiteral("MEROESZKOZ"), {{"MEGNEV", "Bögre"},
                                                          {"MENNYISEG", productstest::dec("2")},
                                                          {"MERTEKEAZON", 6},
                                                          {"AKTIV", "T"},
                                                          {"ALKAZON", anna}});
    LookupListEditor* window = editor("Meroeszkoz");
    window->show();
    // Clicking the filter first takes the system's "Nincs mérőeszköz" out of the list, so finding
    // it there at the end proves that leaving brought it back.
    widget<QRadioButton>(kActiveOnly, window)->click();
    ASSERT_TRUE(ds("Meroeszkoz").locate(QStringLiteral("AZON"), cup));
    typeInto(widget<QLineEdit>(kName, window), QStringLiteral("Pohár"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(value(QStringLiteral("select MEGNEV from MEROESZKOZ where AZON = %1").arg(cup)).toString(), "Bögre");
    EXPECT_TRUE(listed("Meroeszkoz").count(QStringLiteral("Nincs mérőeszköz")));
}

// Three datasets list the warehouses, each with its own result, and one added in the editor has to
// appear in all of them without moving the current row of the first.
TEST_F(LookupEditorsTest, AWarehouseAddedFromTheListIsOfferedEverywhereAndTheCurrentOneStays) {
    // Opened before the add, so they hold results without the new warehouse; it can be listed
    // below only if they were read again.
    for (const char* name : {"Raktar", "Raktar2", "Raktar3"}) ds(name).open();
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), counter));
    LookupListEditor* window = editor("Kajaraktarkeszlet");
    window->show();
    addThrough(window, "Raktarfelvetel",
               {{kAddName, QStringLiteral("Büfé raktár")},
                {kAddSecond, QStringLiteral("Fő utca 1.")},
                {kWarehouseEmail, QStringLiteral("bufe@klub.hu")}});
    // Checked first after the add: the current warehouse is still the counter, not the one just
    // stored.
    EXPECT_EQ(ds("Raktar").field(QStringLiteral("AZON")).toInt(), counter);
    for (const char* list : {"Raktar", "Raktar2", "Raktar3"})
        EXPECT_TRUE(listed(list).count(QStringLiteral("Büfé raktár"))) << list;
    const testsupport::Row stored =
        row(QStringLiteral("select AZON, CIM, EMAIL from RAKTAR where MEGNEV = 'Büfé raktár'"));
    EXPECT_EQ(stored.value("CIM").toString(), "Fő utca 1.");
    EXPECT_EQ(stored.value("EMAIL").toString(), "bufe@klub.hu");
    // Every product has a stock row in the new warehouse.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RAKTARKESZLET where RAKTARAZON = %1")
                        .arg(stored.value("AZON").toInt()))
                  .toInt(),
              value(QStringLiteral("select count(*) from KAJA")).toInt());
    click(kExit, window);
}

struct AmountCase {
    const char* typed;
    const char* stored;  // nullptr: refused
};

// Needs no database or window, as DeviceAmount only turns text into a number, so it uses plain
// TestWithParam and not the fixture above.
class DeviceAmounts : public ::testing::TestWithParam<AmountCase> {};

// A refusal must come with a reason in why, since an empty result alone would leave the user
// without a message. Accepted amounts are compared as Decimals with the parsed expected text,
// which therefore has to be a valid number itself.
TEST_P(DeviceAmounts, WhatTheColumnHoldsAndNothingElse) {
    QString why;
    const std::optional<db::Decimal> amount = DeviceAmount(QString::fromUtf8(GetParam().typed), &why);
    if (!GetParam().stored) {
        EXPECT_FALSE(amount.has_value());
        EXPECT_FALSE(why.isEmpty());
    } else {
        ASSERT_TRUE(amount.has_value()) << why.toStdString();
        EXPECT_EQ(*amount, *db::Decimal::parse(QString::fromLatin1(GetParam().stored)));
    }
}

// An empty field and 0 both become 1, and a decimal comma is read as a point. The limits are 14
// whole digits and 4 decimals: 99999999999999.9999 is the largest amount taken, 100000000000000
// has one digit too many, and 1.23456 with its fifth decimal is refused, not rounded.
INSTANTIATE_TEST_SUITE_P(Amounts, DeviceAmounts,
                         ::testing::Values(AmountCase{"", "1"}, AmountCase{"0", "1"}, AmountCase{"2,5", "2.5"},
                                           AmountCase{"0.0001", "0.0001"},
                                           AmountCase{"99999999999999.9999", "99999999999999.9999"},
                                           AmountCase{"100000000000000", nullptr}, AmountCase{"1.23456", nullptr},
                                           AmountCase{"-1", nullptr}, AmountCase{"abc", nullptr},
                                           AmountCase{"5999000000028123", nullptr}));

}  // namespace
