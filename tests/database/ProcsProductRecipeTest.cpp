// Recipes: the product editor's recipe view over three levels (weights, prices,
// nutrients, allergens), the line dialogs' writes, loading from another product
// and recipes that would contain themselves.
#include "tests/database/ProcsProductValues.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using productvalues::amount;
using productvalues::fixed;
using testsupport::Row;
using testsupport::Rows;

namespace {

// A cake (10 pieces, 0.2 kg lost in the oven) of flour and cream; the cream is made
// of milk and vanilla sugar, priced by the piece; the vanilla sugar is made of sugar
// and priced by the kg.
class RecipeFixture : public ProcedureTest {
public:
    // Products are inserted first because purchases, nutrients and lines all need their keys. The
    // cake gets its flour line before its cream line, and the tests rely on that order when they
    // read them as rows 0 and 1.
    void SetUp() override {
        ProcedureTest::SetUp();
        cake = product("Torta", "1", "F", "F", 10, "0.2");
        cream = product("Krém", "0.25", "F", "F", 4, "0");
        vanilla = product("Vaníliás cukor", "0.1", "T", "F", 1, "0");
        flour = product("Liszt", "1", "F", "T", 1, "0");
        milk = product("Tej", "1", "F", "T", 1, "0");
        sugar = product("Cukor", "1", "F", "T", 1, "0");
        purchase(flour, "300");
        purchase(milk, "400");
        purchase(sugar, "500");
        nutrients(flour, {"364", "10", "1", "76"}, 6);    // gluten
        nutrients(milk, {"64", "3.4", "3.6", "4.7"}, 9);  // milk
        nutrients(sugar, {"400", "0", "0", "100"}, 8);    // sugar
        line(cake, flour, "0.5");
        line(cake, cream, "2");
        line(cream, milk, "0.6");
        line(cream, vanilla, "4");
        line(vanilla, sugar, "1");
    }
    // Inserts a KAJA row and returns its key. The table argument fills both TAPANYAGVAN and
    // ALAPANYAG, so here a product with its own nutrient values is also a raw material; cake,
    // cream and vanilla sugar pass "F" and must get their values from their recipes.
    int product(const char* name, const char* unitWeight, const char* byKg, const char* table, int pieces,
                const char* loss) {
        return insert("KAJA", {{"MEGNEV", name},
                               {"MENNYSZORZO", amount(unitWeight)},
                               {"KILOSAR", byKg},
                               {"TAPANYAGVAN", table},
                               {"KISZERELES", pieces},
                               {"GYARTVESZT", amount(loss)},
                               {"ALAPANYAG", table},
                               {"AKTIV", "T"},
                               {"KALKULACIONAL", "T"},
                               {"MERTEKEAZON2", 3}});
    }
    // Sets the purchase price in warehouse 1, the warehouse that view() passes. The quantity is 0,
    // so the expected prices do not depend on any stock.
    void purchase(int kaja, const char* price) {
        insert("RAKTARKESZLET",
               {{"RAKTARAZON", 1}, {"KAJAAZON", kaja}, {"BESZERAR", amount(price)}, {"MENNYISEG", 0}, {"AKTIV", "T"}});
    }
    // Nutrient keys are counted from 1 in the order of the list: flour's 364 goes under key 1 and
    // its 76 under key 4. Reordering a list therefore moves its values to other columns of the
    // view.
    void nutrients(int kaja, std::initializer_list<const char*> per100g, int allergen) {
        int id = 1;
        for (const char* v : per100g)
            call("PROC_KAJATAPANYAG_BESZURAS", {{"KAJAAZON", kaja},
                                                {"TAPANYAGAZON", id++},
                                                {"MENNYISEG", amount(v)},
                                                {"VANBENNE", "F"},
                                                {"MERTEKEAZON", 2},
                                                {"ALKAZON", 1}});
        // Writes a row for each key from 5 to 15, "T" for the one allergen passed and "F" for the
        // ten others. Milk, passed as 9, thus carries an explicit "F" under flour's key 6.
        for (int a = 5; a <= 15; ++a)
            call("PROC_KAJATAPANYAG_BESZURAS", {{"KAJAAZON", kaja},
                                                {"TAPANYAGAZON", a},
                                                {"MENNYISEG", 0},
                                                {"VANBENNE", a == allergen ? "T" : "F"},
                                                {"MERTEKEAZON", 1},
                                                {"ALKAZON", 1}});
    }
    // Adds the ingredient through the insert procedure, so the cycle check applies here as well.
    // The new SORSZAM is one above the recipe's highest, and coalesce makes it 1 for an empty
    // recipe.
    void line(int of, int ingredient, const char* quantity) {
        const int next =
            value("select coalesce(max(sorszam), 0) + 1 from KAJATURMIX where KAJAAZON = :K", {{"K", of}}).toInt();
        call("PROC_KAJATURMIX_BESZURAS", {{"KAJAAZON", of},
                                          {"OSSZETEVOAZON", ingredient},
                                          {"MENNYISEG2", amount(quantity)},
                                          {"MERTEKEAZON2", 3},
                                          {"AR2", 0},
                                          {"GYARTASNAL", "T"},
                                          {"GYARTAS1DB", "F"},
                                          {"MEROESZKOZAZON", 1},
                                          {"SORSZAM", next},
                                          {"ALKAZON", 1}});
    }
    // The editor's call: shown product, current warehouse, 0, 'F', 1.
    Rows view(int kaja, const char* productionOnly = "F", const char* batches = "1") {
        // Gives one row for each direct ingredient and then a total row. Deeper levels show only
        // in the values of the direct ingredients, so the cake gives three rows however deep the
        // cream's own recipe goes.
        return select("PROC_KAJATURMIX_LEKERDEZ", {{"KAJAAZON", kaja},
                                                   {"RAKTARAZON", 1},
                                                   {"SZINT", 0},
                                                   {"GYARTASNAL", productionOnly},
                                                   {"GYARTMENNY", amount(batches)}});
    }
    int cake = 0, cream = 0, vanilla = 0, flour = 0, milk = 0, sugar = 0;
};

class RecipeViewTest : public RecipeFixture {};

// Covers both sources of a price: flour has its own purchase price, while the cream has none and
// must be calculated. The size is asserted fatally because the indexes below need those rows.
TEST_F(RecipeViewTest, LinesCarryTheirWeightsPricesAndNutrients) {
    const Rows v = view(cake);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v[0]["MEGNEV"].toString(), "Liszt");
    EXPECT_EQ(v[0]["MER"].toString(), "kg");
    EXPECT_EQ(fixed(v[0]["OSULY"], 3), "0.500");
    EXPECT_EQ(v[0]["BESZERAR"].toLongLong(), 300);
    EXPECT_EQ(v[0]["OSSZAR"].toLongLong(), 150);
    EXPECT_EQ(v[0]["ALAPA"].toString(), "T");
    EXPECT_EQ(v[0]["GLUTEN"].toString(), "T");
    // Nutrients are stored per 100 g, and the line's 0.5 kg holds five such portions: 364 * 5 =
    // 1820.
    EXPECT_EQ(fixed(v[0]["ENERGIA"], 3), "1820.000");
    EXPECT_EQ(v[0]["OSSZETEVOAZON"].toInt(), flour);
    // The cream is priced from its own recipe: (240 milk + 200 vanilla sugar) / 4 pieces.
    EXPECT_EQ(v[1]["MEGNEV"].toString(), "Krém");
    EXPECT_EQ(v[1]["BESZERAR"].toLongLong(), 110);
    EXPECT_EQ(v[1]["OSSZAR"].toLongLong(), 220);
    EXPECT_EQ(fixed(v[1]["OSULY"], 3), "0.500");
    // A kilogram of cream holds 0.6 kg of milk (384) and 4 * 0.1 kg of vanilla sugar, which is all
    // sugar (1600). That makes 1984 a kilogram, or 198.4 per 100 g.
    EXPECT_EQ(fixed(v[1]["SZAZGENERGIA"], 3), "198.400");
    EXPECT_EQ(v[1]["TEJ"].toString(), "T");
    EXPECT_EQ(v[1]["CUKOR"].toString(), "T");  // from the third level
    // Allergens are gathered from the cream's own tree, so the flour beside it in the cake must
    // not mark it.
    EXPECT_EQ(v[1]["GLUTEN"].toString(), "F");
    EXPECT_EQ(v[1]["SORSZAM"].toInt(), 2);
    EXPECT_FALSE(v[1]["KAJATURMIXAZON"].isNull());
}

// The total row sums the lines and divides twice: by the 10 pieces for the piece figures, and by
// the weight left after the loss for the kilogram and 100 g figures.
TEST_F(RecipeViewTest, TotalRowGivesThePiecesAndTheKilogram) {
    const Rows v = view(cake);
    const Row t = v.last();
    EXPECT_EQ(t["MEGNEV"].toString(), "ÖSSZESEN:");
    EXPECT_EQ(fixed(t["OSULY"], 3), "1.000");
    EXPECT_EQ(t["OSSZAR"].toLongLong(), 370);
    EXPECT_EQ(t["DARABAR"].toLongLong(), 37);
    EXPECT_EQ(fixed(t["DARABSULY"], 3), "0.080");  // 0.8 kg after the loss, in 10 pieces
    EXPECT_EQ(t["KILOSAR"].toLongLong(), 463);     // 370 / 0.8 = 462.5
    // Flour gives 1820 and 0.5 kg of cream gives 992, together 2812, shared by 10 pieces.
    EXPECT_EQ(fixed(t["ENERGIA"], 3), "281.200");  // per piece
    // The same 2812 over the eight 100 g portions left after the loss. Dividing by the raw 1 kg
    // would give 281.2 instead.
    EXPECT_EQ(fixed(t["SZAZGENERGIA"], 3), "351.500");
    EXPECT_EQ(fixed(t["FEHERJE"], 3), "6.020");
    // Flour gives 380 and the cake's half of the cream gives 214.1, together 594.1. Over eight
    // portions that is 74.2625, shown with two decimals.
    EXPECT_EQ(fixed(t["SZAZGSZENHIDRAT"], 2), "74.26");
    EXPECT_EQ(t["GLUTEN"].toString(), "T");
    EXPECT_EQ(t["TEJ"].toString(), "T");
    EXPECT_EQ(t["CUKOR"].toString(), "T");
    EXPECT_EQ(t["DIO"].toString(), "F");
}

TEST_F(RecipeViewTest, KilogramPricedIngredientAndBatches) {
    // The vanilla sugar line of the cream: 500 Ft/kg * 0.1 kg a unit * 4 units.
    const Rows c = view(cream);
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[1]["KILOS"].toString(), "T");
    // The column holds the price of one 0.1 kg unit, not the 500 a kilogram, so quantity times
    // price still gives the line's 200.
    EXPECT_EQ(c[1]["BESZERAR"].toLongLong(), 50);
    EXPECT_EQ(c[1]["OSSZAR"].toLongLong(), 200);
    // Two batches double the lines; a piece costs the same.
    const Rows two = view(cake, "F", "2");
    EXPECT_EQ(fixed(two[0]["MENNYS"], 3), "1.000");
    EXPECT_EQ(two.last()["OSSZAR"].toLongLong(), 740);
    // The batches multiply the pieces as well as the lines: 740 over 20 pieces is 37 again.
    EXPECT_EQ(two.last()["DARABAR"].toLongLong(), 37);
}

TEST_F(RecipeViewTest, ProductionOnlyLeavesOtherLinesOut) {
    const int creamLine =
        value("select AZON from KAJATURMIX where KAJAAZON = :K and OSSZETEVOAZON = :O", {{"K", cake}, {"O", cream}})
            .toInt();
    // Mode 1 rewrites the quantity and the flags together. The old quantity 2 is passed again, so
    // GYARTAS "F" is what takes the line out of the production view.
    call("PROC_KAJATURMIX_MODOSITAS", {{"MELYIK", 1},
                                       {"KAJATURMIXAZON", creamLine},
                                       {"MENNYISEG", amount("2")},
                                       {"GYARTAS", "F"},
                                       {"GYARTAS1DB", "F"},
                                       {"MEROESZKOZAZON", 1}});
    EXPECT_EQ(view(cake, "T").size(), 2);
    EXPECT_EQ(view(cake, "F").size(), 3);
}

// The total row comes even when there are no lines, so taking the last row of a view works for an
// empty recipe too.
TEST_F(RecipeViewTest, ProductWithoutRecipeGivesOnlyTheTotalRow) {
    const Rows v = view(flour);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0]["MEGNEV"].toString(), "ÖSSZESEN:");
    EXPECT_EQ(v[0]["OSSZAR"].toLongLong(), 0);
}

// ---------------------------------------------------------------------------
// Recipes that would contain themselves.

struct CycleCase : NamedCase {
    const char* recipeOf;  // "cake", "cream", "vanilla", "sugar"
    const char* ingredient;
    const char* exception;
};

class RecipeCycleTest : public RecipeFixture, public ::testing::WithParamInterface<CycleCase> {
public:
    // Names are turned into keys here because the parameter table is built before SetUp() has
    // inserted any product. A name other than the four tested falls through to sugar, so a new
    // product needs its own branch.
    int key(const char* n) {
        const QString s = QString::fromLatin1(n);
        return s == "cake" ? cake : s == "cream" ? cream : s == "vanilla" ? vanilla : s == "flour" ? flour : sugar;
    }
};

// Checks the row count as well as the exception, so a line written before the refusal would be
// noticed.
TEST_P(RecipeCycleTest, LineIsRefusedAndNothingIsWritten) {
    const int before = count("KAJATURMIX");
    const db::DbError e = callRefused("PROC_KAJATURMIX_BESZURAS", {{"KAJAAZON", key(GetParam().recipeOf)},
                                                                   {"OSSZETEVOAZON", key(GetParam().ingredient)},
                                                                   {"MENNYISEG2", 1},
                                                                   {"GYARTASNAL", "T"},
                                                                   {"ALKAZON", 1}});
    EXPECT_TRUE(e.message().contains(GetParam().exception)) << e.message().toStdString();
    EXPECT_EQ(count("KAJATURMIX"), before);
}

// The inner braces fill the NamedCase base. A product put into itself has its own exception, while
// a repeated ingredient shares the one for cycles. In ThreeLevelsDeep the sugar would take the
// cake, which already reaches sugar through cream and vanilla sugar.
INSTANTIATE_TEST_SUITE_P(Recipes, RecipeCycleTest,
                         ::testing::Values(CycleCase{{"ItsOwnIngredient"}, "cake", "cake", "E_RECEPT_ONMAGA"},
                                           CycleCase{{"IngredientTwice"}, "cake", "flour", "E_RECEPT_KORKOROS"},
                                           CycleCase{{"DirectCycle"}, "cream", "cake", "E_RECEPT_KORKOROS"},
                                           CycleCase{{"ThreeLevelsDeep"}, "sugar", "cake", "E_RECEPT_KORKOROS"},
                                           CycleCase{{"TwoLevelsDeep"}, "vanilla", "cream", "E_RECEPT_KORKOROS"}),
                         CaseName());

TEST_F(RecipeFixture, StoredCycleStopsTheViewInsteadOfRecursingForever) {
    // Written past the procedures: sugar made of cake.
    insert("KAJATURMIX",
           {{"KAJAAZON", sugar}, {"OSSZETEVOAZON", cake}, {"MENNYISEG2", 1}, {"AKTIV", "T"}, {"SORSZAM", 1}});
    const Rows v = view(cake);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v.last()["MEGNEV"].toString(), "ÖSSZESEN:");
    // Enters the same loop from the sugar: its cake line and the total row.
    EXPECT_EQ(view(sugar).size(), 2);
}

// Milk is now in the cake directly and again inside the cream. No path leads back to a product
// above itself, so the view must keep all lines: flour, cream, milk and the total.
TEST_F(RecipeFixture, AnIngredientUsedTwiceInATreeIsNoCycle) {
    line(cake, milk, "0.1");
    EXPECT_EQ(view(cake).size(), 4);
}

// ---------------------------------------------------------------------------
// Line changes and loading from another product.

TEST_F(RecipeFixture, ChangingALineReturnsItsQuantityAndMovingKeepsTheRest) {
    const int l =
        value("select AZON from KAJATURMIX where KAJAAZON = :K and OSSZETEVOAZON = :O", {{"K", cake}, {"O", flour}})
            .toInt();
    const Row changed = call("PROC_KAJATURMIX_MODOSITAS", {{"MELYIK", 1},
                                                           {"KAJATURMIXAZON", l},
                                                           {"MENNYISEG", amount("0.75")},
                                                           {"GYARTAS", "F"},
                                                           {"GYARTAS1DB", "T"},
                                                           {"MEROESZKOZAZON", 1}});
    EXPECT_EQ(fixed(changed["MENNYISEG2"]), "0.75");
    Row r = row("select SORSZAM, GYARTASNAL, GYARTAS1DB, MEROESZKOZAZON from KAJATURMIX where AZON = :A", {{"A", l}});
    EXPECT_EQ(r["SORSZAM"].toInt(), 1);
    EXPECT_EQ(r["GYARTASNAL"].toString(), "F");
    EXPECT_EQ(r["GYARTAS1DB"].toString(), "T");
    EXPECT_TRUE(r["MEROESZKOZAZON"].isNull());

    // Mode 2 passes no quantity or flags, and the checks below show that it changes SORSZAM and
    // leaves the rest. With flour at 5 and cream still at 2, the cream becomes the first row of
    // the view.
    const Row moved = call("PROC_KAJATURMIX_MODOSITAS", {{"MELYIK", 2}, {"KAJATURMIXAZON", l}, {"SORSZAM", 5}});
    EXPECT_EQ(fixed(moved["MENNYISEG2"]), "0.75");
    r = row("select SORSZAM, GYARTAS1DB from KAJATURMIX where AZON = :A", {{"A", l}});
    EXPECT_EQ(r["SORSZAM"].toInt(), 5);
    EXPECT_EQ(r["GYARTAS1DB"].toString(), "T");
    EXPECT_EQ(view(cake)[0]["MEGNEV"].toString(), "Krém");
}

struct LoadCase : NamedCase {
    int mode;
    int optionsAfter;  // of the target
    int linesAfter;
};

class RecipeLoadTest : public RecipeFixture, public ::testing::WithParamInterface<LoadCase> {};

// Cream gets the cake's options or recipe. The cake's recipe holds the cream itself
// (left out) and flour; the cream already has milk and vanilla sugar.
TEST_P(RecipeLoadTest, CopiesWhatTheModeSays) {
    // Each product starts with one option row. Without the cream's own row, replacing and adding
    // would both end at 1 and the modes could not be told apart.
    for (int target : {cake, cream})
        call("PROC_KAJARARAFIZET_BESZURAS", {{"MEGNEV", "Tejszínhab"},
                                             {"KAJAAZON", target},
                                             {"MENNYISEG", 1},
                                             {"OSSZEG", 150},
                                             {"FIZMODAZON", 1},
                                             {"KAJAAZON2", milk},
                                             {"ALKAZON", 1}});
    call("PROC_KAJARARAFIZET_BETOLTES",
         {{"MELYIK", GetParam().mode}, {"KAJAAZONBOL", cake}, {"KAJAAZONRA", cream}, {"ALKAZON", 1}});
    EXPECT_EQ(count("KAJARARAFIZET", "KAJAAZON = :K", {{"K", cream}}), GetParam().optionsAfter);
    EXPECT_EQ(count("KAJATURMIX", "KAJAAZON = :K", {{"K", cream}}), GetParam().linesAfter);
    // The cake's recipe has a cream line, so a plain copy would make the cream its own ingredient.
    EXPECT_EQ(count("KAJATURMIX", "KAJAAZON = :K and OSSZETEVOAZON = :K", {{"K", cream}}), 0);
    // The source keeps its own.
    EXPECT_EQ(count("KAJATURMIX", "KAJAAZON = :K", {{"K", cake}}), 2);
    EXPECT_EQ(count("KAJARARAFIZET", "KAJAAZON = :K", {{"K", cake}}), 1);
}

// Replacing the recipe leaves 1 line, the flour, since the cream is skipped. Adding keeps milk and
// vanilla sugar and gains flour, which makes 3.
INSTANTIATE_TEST_SUITE_P(Modes, RecipeLoadTest,
                         ::testing::Values(LoadCase{{"OptionsReplaced"}, 1, 1, 2}, LoadCase{{"OptionsAdded"}, 2, 2, 2},
                                           LoadCase{{"RecipeReplaced"}, 3, 1, 1}, LoadCase{{"RecipeAdded"}, 4, 1, 3}),
                         CaseName());

// Modes 1 and 3 are the replacing ones. If the target's rows were cleared before the copy, loading
// a product onto itself would empty its recipe.
TEST_F(RecipeFixture, LoadingAProductOntoItselfChangesNothing) {
    for (int mode : {1, 3})
        call("PROC_KAJARARAFIZET_BETOLTES",
             {{"MELYIK", mode}, {"KAJAAZONBOL", cake}, {"KAJAAZONRA", cake}, {"ALKAZON", 1}});
    EXPECT_EQ(count("KAJATURMIX", "KAJAAZON = :K", {{"K", cake}}), 2);
}

TEST_F(RecipeFixture, LoadedRecipeNeverContainsItsProduct) {
    // Sugar takes the cake's recipe: flour, and the cream whose tree holds sugar.
    call("PROC_KAJARARAFIZET_BETOLTES", {{"MELYIK", 4}, {"KAJAAZONBOL", cake}, {"KAJAAZONRA", sugar}, {"ALKAZON", 1}});
    // list() joins the keys with commas, so equality with one key proves that flour is the single
    // line copied.
    EXPECT_EQ(value("select list(OSSZETEVOAZON) from KAJATURMIX where KAJAAZON = :K", {{"K", sugar}}).toString(),
              QString::number(flour));
    EXPECT_EQ(view(cake).size(), 3);
}

}  // namespace
