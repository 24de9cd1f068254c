// Nutrients and allergens on a real database: a product's own table written fifteen rows at
// the first "OK" and changed at the second, a refused amount writing nothing, the recipe's
// totals shown read-only, the table deleted; the nutrient sheet's lines and the sheet written
// through the dialog and read back.
#include "frontdesk/products/Kajatapanyag.h"
#include "frontdesk/products/NutrientSheet.h"
#include "shared/Workbook.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kelvora;
using productstest::dec;
using settingstest::typeInto;

namespace {

// The nutrients dialog's controls (Kajatapanyag), by their designer names; the allergens are
// CheckBox1 to CheckBox11.
constexpr char kEnergy[] = "Edit1";
constexpr char kProtein[] = "Edit2";
constexpr char kFat[] = "Edit3";
constexpr char kCarbohydrate[] = "Edit4";
// Follows the energy field by a factor of 4.1868: 250 kcal gives 1046,7 and 100 kcal gives 418,68.
constexpr char kKilojoule[] = "Edit5";
// The two piece fields show the values for one piece of the product, not for 100 g.
constexpr char kPieceEnergy[] = "Edit6";
constexpr char kPieceKilojoule[] = "Edit10";
constexpr char kValues[] = "GroupBox1";
constexpr char kComposition[] = "CheckBox12";
constexpr char kOk[] = "BitBtn1";
constexpr char kCancel[] = "BitBtn2";
constexpr char kDelete[] = "BitBtn3";
constexpr char kExport[] = "BitBtn4";

// Three products are set up for the tests: flour and milk with nutrient tables of their own, and a
// cake that has none and takes its values from its recipe. The tests show the dialog for one of
// them, or for a new product, and compare its fields and the KAJATAPANYAG rows.
class NutrientsTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        cake = product(QStringLiteral("Torta"));
        flour = product(QStringLiteral("Liszt"));
        milk = product(QStringLiteral("Tej"));
        // Has no condition, so it gives the three products the same start. The cake's piece count
        // and the flags set by ownTable must come after it, or they would be overwritten.
        exec(QStringLiteral("update KAJA set TAPANYAGVAN = 'F', KISZERELES = 1, MENNYSZORZO = 1"));
        // The cake: 10 pieces of 0.2 kg flour and 0.6 kg milk.
        exec(QStringLiteral("update KAJA set KISZERELES = 10 where AZON = %1").arg(cake));
        // The values are energy, protein, fat and carbohydrate per 100 g. The last argument is the
        // allergen's key in the nutrient list, not its check box number: gluten is key 6 but
        // CheckBox2.
        ownTable(flour, {"364", "10", "1", "76"}, 6);  // gluten
        ownTable(milk, {"64", "3,5", "3,8", "4"}, 9);  // milk
        line(cake, flour, "0.2", 1);
        line(cake, milk, "0.6", 2);
        for (const char* name : {"Egyseg", "Raktar", "Kaja"}) ds(name).open();
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajatapanyag"), [this] { return new TKajatapanyag(*dm); });
        });
        dialog = windows->get<TKajatapanyag>(QStringLiteral("Kajatapanyag"));
    }
    // A product with a table of its own, the values stored as the database's own insert does.
    void ownTable(int product, std::initializer_list<const char*> per100g, int allergen) {
        // This flag says that the product has a table of its own. The dialog can then be edited,
        // even while the table has no rows; without the flag it shows the recipe's totals
        // read-only.
        exec(QStringLiteral("update KAJA set TAPANYAGVAN = 'T' where AZON = %1").arg(product));
        // Keys 1 to 4 are given out in list order, so the caller has to pass the four values in
        // exactly that order.
        int id = 1;
        for (const char* v : per100g)
            call(QStringLiteral("PROC_KAJATAPANYAG_BESZURAS"), {{"KAJAAZON", product},
                                                                {"TAPANYAGAZON", id++},
                                                                {"MENNYISEG", dec(v)},
                                                                {"VANBENNE", "F"},
                                                                {"MERTEKEAZON", 2},
                                                                {"ALKAZON", anna}});
        // Keys 5 to 15 are the eleven allergens. Together with the four amounts they make the
        // fifteen rows the tests count on, and at most one of them is marked as contained.
        for (int a = 5; a <= 15; ++a)
            call(QStringLiteral("PROC_KAJATAPANYAG_BESZURAS"), {{"KAJAAZON", product},
                                                                {"TAPANYAGAZON", a},
                                                                {"MENNYISEG", 0},
                                                                {"VANBENNE", a == allergen ? "T" : "F"},
                                                                {"MERTEKEAZON", 1},
                                                                {"ALKAZON", anna}});
    }
    // Adds one ingredient to a product's recipe. The quantity goes in as a decimal in unit 3,
    // which makes "0.2" the 0.2 kg of flour that the totals are worked out from.
    void line(int of, int ingredient, const char* quantity, int position) {
        call(QStringLiteral("PROC_KAJATURMIX_BESZURAS"), {{"KAJAAZON", of},
                                                          {"OSSZETEVOAZON", ingredient},
                                                          {"MENNYISEG2", dec(quantity)},
                                                          {"MERTEKEAZON2", 3},
                                                          {"AR2", 0},
                                                          {"GYARTASNAL", "T"},
                                                          {"GYARTAS1DB", "F"},
                                                          {"MEROESZKOZAZON", 1},
                                                          {"SORSZAM", position},
                                                          {"ALKAZON", anna}});
    }
    // The dialog shown for the product; `inside` runs while it is up, and it is closed after.
    void whileShown(int product, const std::function<void()>& inside) {
        // Showing the dialog blocks, so the second function has to do its work while the first is
        // still waiting.
        whileModal([&] { dialog->showNutrients(product, 1, anna); },
                   [&] {
                       inside();
                       // If `inside` left the dialog open, it is rejected here, because
                       // showNutrients would otherwise not return. A test that already pressed a
                       // closing button skips this.
                       if (dialog->isVisible()) dialog->reject();
                   });
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(QString::fromLatin1(name), dialog); }
    // Box n belongs to the row with key n + 4: box 2 to key 6 (Glutén), box 5 to key 9 (Tej) and
    // box 11 to key 15 (Szója).
    QCheckBox* box(int n) { return widget<QCheckBox>(QStringLiteral("CheckBox%1").arg(n), dialog); }
    // A line edit draws its content with the palette's Text role, a check box its caption with
    // WindowText, so the role to read depends on the widget.
    static QColor colour(QWidget* w) {
        return w->palette().color(qobject_cast<QLineEdit*>(w) ? QPalette::Text : QPalette::WindowText);
    }
    // Returns the active rows in key order, so index i holds key i + 1: r[0] is the energy, and
    // r[5] is the gluten of box 2.
    testsupport::Rows stored(int product) {
        return rows(QStringLiteral("select TAPANYAGAZON, MEGNEV, MERTEKEAZON, MENNYISEG, VANBENNE, ALKAZON, MEGJEGY "
                                   "from KAJATAPANYAG where KAJAAZON = :K and AKTIV = 'T' order by TAPANYAGAZON"),
                    {{"K", product}});
    }
    // Brings the amount to two decimals before it is compared as text, so "250" and "250.0000"
    // both read "250.00".
    static QString amount(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }

    int cake = 0, flour = 0, milk = 0;
    TKajatapanyag* dialog = nullptr;
};

TEST_F(NutrientsTest, FirstOkInsertsTheFifteenRowsAndTheSecondChangesThem) {
    const int bread = product(QStringLiteral("Kenyér"));
    // The flag is set but there are no rows yet, which is the state in which the dialog offers an
    // empty table for filling in.
    exec(QStringLiteral("update KAJA set TAPANYAGVAN = 'T' where AZON = %1").arg(bread));
    whileShown(bread, [&] {
        // An empty table: every value 0, in red, the energy ready to be typed over.
        for (const char* name : {kEnergy, kProtein, kFat, kCarbohydrate}) {
            EXPECT_EQ(field(name)->text(), "0") << name;
            EXPECT_EQ(colour(field(name)), QColor(Qt::red)) << name;
        }
        EXPECT_EQ(colour(box(11)), QColor(Qt::red));
        EXPECT_EQ(dialog->focusWidget(), field(kEnergy));
        typeInto(field(kEnergy), QStringLiteral("250"));
        typeInto(field(kProtein), QStringLiteral("8,5"));
        typeInto(field(kFat), QStringLiteral("1,2"));
        typeInto(field(kCarbohydrate), QStringLiteral("48"));
        box(2)->click();   // Glutén
        box(11)->click();  // Szója
        click(kOk, dialog);
    });
    EXPECT_FALSE(dialog->isVisible());
    // The texts are put into the failure output, since an unexpected message would explain why the
    // rows are missing.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    testsupport::Rows r = stored(bread);
    // The loop indexes fifteen rows, so a shorter result has to stop the test here.
    ASSERT_EQ(r.size(), 15u);
    const QStringList names{"Energia (kcal)", "Fehérje (g)", "Zsír (g)", "Szénhidrát (g)", "Édesítőszer", "Glutén",
                            "Tojás",          "Cukor",       "Tej",      "Földimogyoró",   "Dió",         "Mustár",
                            "Szezám",         "Szulfitok",   "Szója"};
    // Written with a point because they come from the decimals in the table; the dialog's fields
    // show the same amounts with a comma.
    const QStringList amounts{"250.00", "8.50", "1.20", "48.00"};
    for (int i = 0; i < 15; ++i) {
        const testsupport::Row& row = r[size_t(i)];
        EXPECT_EQ(row.value(QStringLiteral("TAPANYAGAZON")).toInt(), i + 1);
        EXPECT_EQ(row.value(QStringLiteral("MEGNEV")).toString(), names[i]);
        // kcal, grams, and the allergens counted in pieces.
        EXPECT_EQ(row.value(QStringLiteral("MERTEKEAZON")).toInt(), i == 0 ? 15 : i < 4 ? 2 : 1) << i;
        EXPECT_EQ(amount(row.value(QStringLiteral("MENNYISEG"))), i < 4 ? amounts[i] : QStringLiteral("0.00")) << i;
        // Index 5 is box 2 and index 14 is box 11, the two that were ticked. The other allergens,
        // and the four amounts, carry 'F'.
        EXPECT_EQ(row.value(QStringLiteral("VANBENNE")).toString(), i == 5 || i == 14 ? "T" : "F") << i;
        EXPECT_EQ(row.value(QStringLiteral("ALKAZON")).toInt(), anna);
        EXPECT_EQ(row.value(QStringLiteral("MEGJEGY")).toString(), "");
    }
    // Reads what is committed, so rows still waiting in an open transaction would not count.
    EXPECT_EQ(
        committedValue(QStringLiteral("select count(*) from KAJATAPANYAG where KAJAAZON = %1").arg(bread)).toInt(), 15);

    whileShown(bread, [&] {
        // What the table holds, in green.
        EXPECT_EQ(field(kProtein)->text(), "8,5");
        EXPECT_EQ(colour(field(kProtein)), QColor(Qt::darkGreen));
        EXPECT_TRUE(box(2)->isChecked());
        EXPECT_EQ(colour(box(2)), QColor(Qt::darkGreen));
        EXPECT_EQ(field(kKilojoule)->text(), "1046,7");
        // The kilojoules must follow while the energy is being typed, before "OK" is pressed.
        typeInto(field(kEnergy), QStringLiteral("100"));
        EXPECT_EQ(field(kKilojoule)->text(), "418,68");
        // One tick is taken away, one is added below, and box 11 is left alone, so the rows can
        // show a removed, a new and an unchanged allergen.
        box(2)->click();
        box(3)->click();  // Tojás
        click(kOk, dialog);
    });
    r = stored(bread);
    ASSERT_EQ(r.size(), 15u);
    // Counts without the active filter that stored() applies. Still fifteen means that the second
    // "OK" changed the rows in place and did not leave inactive copies beside new ones.
    EXPECT_EQ(count(QStringLiteral("KAJATAPANYAG"), QStringLiteral("KAJAAZON = %1").arg(bread)), 15);
    EXPECT_EQ(amount(r[0].value(QStringLiteral("MENNYISEG"))), "100.00");
    EXPECT_EQ(amount(r[1].value(QStringLiteral("MENNYISEG"))), "8.50");
    EXPECT_EQ(r[5].value(QStringLiteral("VANBENNE")).toString(), "F");
    EXPECT_EQ(r[6].value(QStringLiteral("VANBENNE")).toString(), "T");
    EXPECT_EQ(r[14].value(QStringLiteral("VANBENNE")).toString(), "T");
}

// A field, the text put into it and the one message expected for it.
struct BadAmountCase : NamedCase {
    const char* field;
    const char* typed;
    const char* message;
};

class BadAmounts : public NutrientsTest, public ::testing::WithParamInterface<BadAmountCase> {};

TEST_P(BadAmounts, AreRefusedByNameAndWriteNothing) {
    // Taken before the dialog opens, to prove afterwards that the energy of 999 was not stored.
    const QString before = amount(stored(flour)[0].value(QStringLiteral("MENNYISEG")));
    whileShown(flour, [&] {
        // Two valid changes go in beside the bad one. If the dialog wrote field by field, they
        // would reach the table before the refusal. In the case that tests the energy field
        // itself, the 999 is replaced below.
        typeInto(field(kEnergy), QStringLiteral("999"));
        box(1)->click();
        // Set as a paste would bring it, past what the field lets be typed.
        field(GetParam().field)->setText(QString::fromUtf8(GetParam().typed));
        click(kOk, dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(field(GetParam().field)->text(), QString::fromUtf8(GetParam().typed));
        // The focus goes to the refused field, and its text stays as it was entered, so the user
        // can correct it on the spot.
        EXPECT_EQ(dialog->focusWidget(), field(GetParam().field));
        click(kCancel, dialog);
    });
    // Exactly one message: the refusal. Cancelling with changes in the fields adds no question of
    // its own.
    EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(GetParam().message)});
    const testsupport::Rows r = stored(flour);
    ASSERT_EQ(r.size(), 15u);
    EXPECT_EQ(amount(r[0].value(QStringLiteral("MENNYISEG"))), before);
    // Index 4 is key 5, the row of box 1 that was ticked above.
    EXPECT_EQ(r[4].value(QStringLiteral("VANBENNE")).toString(), "F");
}

// The bad carbohydrate stands in the last of the four amount fields, so the ones before it are
// valid when it is found. "1,23456" has five decimals where four are allowed, and the
// fifteen-digit number is one digit longer than the largest accepted amount.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadAmounts,
    ::testing::Values(
        BadAmountCase{{"LastFieldNotANumber"}, kCarbohydrate, "sok", "\"Szénhidrát (g)\": \"sok\" nem érvényes szám!"},
        BadAmountCase{{"Empty"}, kProtein, "", "\"Fehérje (g)\": \"\" nem érvényes szám!"},
        BadAmountCase{{"Negative"}, kFat, "-1", "\"Zsír (g)\" nem lehet negatív!"},
        BadAmountCase{{"TooManyDecimals"}, kProtein, "1,23456", "\"Fehérje (g)\" legfeljebb 4 tizedesjegyű lehet!"},
        BadAmountCase{{"BeyondTheColumn"},
                      kEnergy,
                      "123456789012345",
                      "\"Energia (kcal)\" legfeljebb 99999999999999,9999 lehet!"}),
    CaseName());

TEST_F(NutrientsTest, AProductWithoutItsOwnTableShowsItsRecipesTotalsReadOnly) {
    whileShown(cake, [&] {
        // Disabling the group box also disables the fields inside it, so none of the totals can be
        // edited.
        EXPECT_FALSE(widget<QGroupBox>(kValues, dialog)->isEnabled());
        EXPECT_FALSE(widget<QPushButton>(kOk, dialog)->isEnabled());
        // 0.2 kg flour and 0.6 kg milk: 1112 kcal in 0.8 kg, 111.2 a piece.
        EXPECT_EQ(field(kEnergy)->text(), "139");
        // 2 × 364 kcal from the flour and 6 × 64 kcal from the milk make 1112 kcal. Over 800 g
        // that is 139 per 100 g, and over ten pieces 111,2 each.
        EXPECT_EQ(field(kPieceEnergy)->text(), "111,2");
        // 111.2 × 4.1868 is 465.57216, shown rounded to four decimals.
        EXPECT_EQ(field(kPieceKilojoule)->text(), "465,5722");
        // Black marks computed totals, as opposed to red for a table still empty and green for
        // stored values.
        EXPECT_EQ(colour(field(kEnergy)), QColor(Qt::black));
        EXPECT_TRUE(box(2)->isChecked());  // the flour's gluten
        EXPECT_TRUE(box(5)->isChecked());  // the milk
        EXPECT_FALSE(box(1)->isChecked());
    });
    // Showing the totals must not store them as a table of the cake's own.
    EXPECT_EQ(count(QStringLiteral("KAJATAPANYAG"), QStringLiteral("KAJAAZON = %1").arg(cake)), 0);
}

TEST_F(NutrientsTest, WithoutTableAndRecipeEveryFieldIsZeroAndEnterCloses) {
    const int plain = product(QStringLiteral("Víz"));
    whileShown(plain, [&] {
        for (const char* name : {kEnergy, kCarbohydrate, kPieceEnergy, kPieceKilojoule})
            EXPECT_EQ(field(name)->text(), "0") << name;
        EXPECT_FALSE(box(2)->isChecked());
        EXPECT_FALSE(widget<QPushButton>(kOk, dialog)->isEnabled());
        // With the group box and "OK" disabled there may be no widget holding the focus. The key
        // then goes to the dialog itself.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(count(QStringLiteral("KAJATAPANYAG"), QStringLiteral("KAJAAZON = %1").arg(plain)), 0);
}

TEST_F(NutrientsTest, MinusDeletesTheTableAfterTheQuestionAndLeavesTheFlag) {
    whileShown(flour, [&] {
        click(kDelete, dialog);  // answered No
        EXPECT_EQ(field(kEnergy)->text(), "364");
        // Sets the reply for the question that the next click raises. The first click had none set
        // and got No.
        answer(ui::Answer::Yes);
        click(kDelete, dialog);
        EXPECT_EQ(field(kEnergy)->text(), "0");
        EXPECT_EQ(colour(field(kEnergy)), QColor(Qt::red));
        EXPECT_FALSE(box(2)->isChecked());
        // The flag still stands, so the dialog stays editable and a new table can be entered
        // straight away.
        EXPECT_TRUE(widget<QPushButton>(kOk, dialog)->isEnabled());
        click(kCancel, dialog);
    });
    // The question was asked at both clicks, the refused one and the accepted one.
    EXPECT_EQ(shownTexts(), QStringList(2, QStringLiteral("Valóban törli a termékhez tartozó adatokat?")));
    // The deletion is already committed although the dialog was left with "Cancel", so cancelling
    // does not bring the rows back.
    EXPECT_EQ(
        committedValue(QStringLiteral("select count(*) from KAJATAPANYAG where KAJAAZON = %1").arg(flour)).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select TAPANYAGVAN from KAJA where AZON = %1").arg(flour)).toString(), "T");
}

// ---- the sheet ----

SheetProduct pie() {
    // The sample that most sheet cases start from, altering one thing at a time. Its values are
    // chosen to show the rounding: 4.26 is printed as 4,3 and 30.04 as 30,0.
    SheetProduct p;
    p.name = QStringLiteral("Pite");
    p.pieces = QStringLiteral("4");
    p.hasRecipe = true;
    p.lines = {{QStringLiteral("Liszt"), *db::Decimal::parse(QStringLiteral("0.3"))},
               {QStringLiteral("Alma"), *db::Decimal::parse(QStringLiteral("0.2"))}};
    // Set on its own and not summed from the lines, which lets a case set it to zero while the
    // ingredients stay.
    p.totalWeight = *db::Decimal::parse(QStringLiteral("0.5"));
    p.per100g = {*db::Decimal::parse(QStringLiteral("250")), *db::Decimal::parse(QStringLiteral("4.26")),
                 *db::Decimal::parse(QStringLiteral("10")), *db::Decimal::parse(QStringLiteral("30.04"))};
    // The allergens are indexed from 0, so 1 is what the dialog has as box 2, and 4 is box 5.
    p.allergens[1] = true;  // Glutén
    p.allergens[4] = true;  // Tej
    return p;
}

// The product is given as a function, so a case can start from pie() and change it in place.
struct SheetCase : NamedCase {
    std::function<SheetProduct()> product;
    SheetParts parts;
    std::vector<std::pair<QString, bool>> lines;
};

// Works on plain values and needs no database or dialog, unlike the other tests here.
class NutrientSheetLinesTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(NutrientSheetLinesTest, FollowTheTickedParts) {
    // Reduced to text and boldness, pairs that can be compared with the expected list as a whole.
    std::vector<std::pair<QString, bool>> got;
    for (const SheetLine& l : NutrientSheetLines(GetParam().product(), GetParam().parts))
        got.emplace_back(l.text, l.bold);
    EXPECT_EQ(got, GetParam().lines);
}

// Empty parts stand for everything ticked; otherwise the order is composition, nutrients,
// allergens. The shares come from the total weight: 0.3 of 0.5 kg is 60,0%, and 0.5 kg is printed
// as 50dkg.
INSTANTIATE_TEST_SUITE_P(
    Products, NutrientSheetLinesTest,
    ::testing::Values(SheetCase{{"EveryPart"},
                                pie,
                                {},
                                {{"Pite: 4db 50dkg", true},
                                 {"Ősszetétel: Liszt(60,0%), Alma(40,0%)", false},
                                 {"Tápanyag: 250,0kcal / 1046,7kJ, Fehérje 4,3g, Zsír 10,0g, Szénhidrát 30,0g", false},
                                 {"Allergének: Glutén, Tej", false}}},
                      SheetCase{{"OnlyAllergensNoneThere"},
                                [] {
                                    SheetProduct p = pie();
                                    // With no allergen left, the ticked part still gives its line,
                                    // as the bare heading without a colon.
                                    p.allergens = {};
                                    return p;
                                },
                                {false, false, true},
                                {{"Pite: 4db 50dkg", true}, {"Allergének", false}}},
                      SheetCase{{"NoRecipeOnlyItsBoldLine"},
                                [] {
                                    // hasRecipe is not set here. Such a product gets its bold line
                                    // alone, without a weight, even with every part ticked.
                                    SheetProduct p;
                                    p.name = QStringLiteral("Kóla");
                                    p.pieces = QStringLiteral("1");
                                    return p;
                                },
                                {},
                                {{"Kóla: 1db", true}}},
                      SheetCase{{"ZeroWeightZeroShares"},
                                [] {
                                    SheetProduct p = pie();
                                    // The shares are divided by this weight, so a zero has to give
                                    // 0,0% and not a division by zero.
                                    p.totalWeight = db::Decimal();
                                    return p;
                                },
                                {true, false, false},
                                {{"Pite: 4db 0dkg", true}, {"Ősszetétel: Liszt(0,0%), Alma(0,0%)", false}}}),
    CaseName());

TEST_F(NutrientsTest, ExportWritesTheSheetOfTheWholeListAndReadsBack) {
    // The list as the editor filtered it: the cake, the flour and the milk in name order.
    ds("Kaja").close();
    // The dataset is closed before its query is replaced and opened again after. The dialog is
    // later shown for the flour alone, yet the sheet has to cover these three products.
    ds("Kaja").setSql(
        QStringLiteral("select * from KAJA where AZON in (%1, %2, %3) order by MEGNEV").arg(cake).arg(flour).arg(milk));
    ds("Kaja").open();
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/sheet-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("termekek.xlsx"));
    whileShown(flour, [&] {
        // The box starts ticked, so one click switches the composition off, and the expected lines
        // have no "Ősszetétel".
        widget<QCheckBox>(kComposition, dialog)->click();  // no composition
        // The file name is set before the click, so the export gets its answer without a dialog
        // waiting for the user.
        ui::FileDialogs::setNextFileName(path);
        click(kExport, dialog);
        click(kCancel, dialog);
    });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Kész!")});
    QString error;
    const auto book = xlsx::ReadWorkbook(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    // Asserted before the first sheet is taken, since indexing an empty list would end the test
    // run.
    ASSERT_EQ(book->sheetNames(), QStringList{QStringLiteral("Termékek")});
    const xlsx::SheetContents& s = book->sheets[0];
    EXPECT_FALSE(s.cells.contains(QStringLiteral("A1")));
    // Flour and milk have no recipe and get one line each. The cake's protein is (2 × 10 + 6 ×
    // 3.5) / 8 = 5.125, printed 5,1, and its 139 kcal are 581.97 kJ, printed 582,0.
    const QStringList expected{"Liszt: 1db", "Tej: 1db", "Torta: 10db 80dkg",
                               "Tápanyag: 139,0kcal / 582,0kJ, Fehérje 5,1g, Zsír 3,1g, Szénhidrát 22,0g",
                               "Allergének: Glutén, Tej"};
    for (int i = 0; i < expected.size(); ++i) {
        // Rows and columns count from 0 here, so the first line is expected in A2, below the empty
        // A1.
        const QString cell = xlsx::CellName(i + 1, 0);
        EXPECT_EQ(s.text(cell), expected[i]) << cell.toStdString();
        // The first three lines are the products' own and are bold; the cake's nutrients and
        // allergens below are not.
        EXPECT_EQ(s.cells.value(cell).bold, i < 3) << cell.toStdString();
    }
    // The last row also counts from 0: five lines from index 1 end at index 5, with nothing
    // written after them.
    EXPECT_EQ(s.lastRow(), expected.size());
    // Column widths are compared with a tolerance of 1, so a small difference in the stored width
    // does not matter.
    EXPECT_NEAR(s.columnWidths.value(0), 80, 1);
    EXPECT_NEAR(s.columnWidths.value(1), 10, 1);
}

}  // namespace
