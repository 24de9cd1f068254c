// Recipe lines and options on a real database: the refusals of an ingredient (itself, twice,
// circles of any depth, named by the product that closes them), the next position, the moves
// with equal positions, and the four ways of loading from another product.
#include "frontdesk/products/RecipeData.h"

#include "database/Query.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <algorithm>

using namespace kelvora;
using productstest::dec;

namespace {

// Gives the recipe suites below six named products and a RecipeData to act on. A test first writes
// its starting recipes with line(), which goes round RecipeData, then calls the operation under
// test and reads the tables back through recipe(), options(), lineCount() or a query of its own.
// Starting states that addLine would refuse can be built this way. The parameterized suites derive
// from this class and take their cases from the tables that follow them, so the products and data
// are made anew for each case.
class RecipeDataTest : public productstest::ProductsTest {
protected:
    // The base set-up has to run first: product() needs the database and the operator key, and
    // RecipeData is built on the data module.
    void SetUp() override {
        ProductsTest::SetUp();
        for (const char* name : {"Pizza", "Tészta", "Liszt", "Só", "Szósz", "Paradicsom"})
            products[QString::fromUtf8(name)] = product(QString::fromUtf8(name));
        data = std::make_unique<RecipeData>(*dm);
    }
    // A name missing from the list in SetUp gives key 0 and not a failure, so a case with a
    // mistyped product would run against no product.
    int p(const char* name) const { return products.value(QString::fromUtf8(name)); }
    // A line straight into the table: inactive ones and odd positions too.
    int line(const char* recipe, const char* ingredient, QVariant position, const char* active = "T") {
        return insert(QStringLiteral("KAJATURMIX"), {{"KAJAAZON", p(recipe)},
                                                     {"OSSZETEVOAZON", p(ingredient)},
                                                     {"MENNYISEG2", dec("1")},
                                                     {"MERTEKEAZON2", 1},
                                                     {"SORSZAM", position},
                                                     {"AKTIV", active}});
    }
    // Sets the ingredient and quantity alone; the other fields keep RecipeLine's defaults, and a
    // test that needs different ones changes them on the returned copy.
    RecipeLine of(const char* ingredient, const char* quantity = "2.5") {
        RecipeLine l;
        l.ingredient = p(ingredient);
        l.quantity = *db::Decimal::parse(QString::fromLatin1(quantity));
        return l;
    }
    // The recipe's ingredients in its order (position, then key).
    QStringList recipe(const char* product) { return recipeOf(p(product)); }
    // Sorted by name, so an expected list says which options exist and not the order in which they
    // were added. Two options of the same name both appear.
    QStringList options(const char* product) {
        QStringList names;
        db::Query q(dm->connection());
        q.setSql(QStringLiteral("select MEGNEV from KAJARARAFIZET where KAJAAZON = :P order by MEGNEV, AZON"));
        q.setParam(QStringLiteral("P"), p(product));
        for (q.open(); !q.eof(); q.next()) names << q.field(0).toString();
        return names;
    }
    // Counts the lines of all recipes, not just the target's, so a line written to the wrong
    // product shows up too.
    int lineCount() { return value(QStringLiteral("select count(*) from KAJATURMIX")).toInt(); }

    QHash<QString, int> products;
    // A pointer because RecipeData takes the data module by reference, and that is at hand only
    // once the base SetUp has run.
    std::unique_ptr<RecipeData> data;
};

struct RefusalCase : NamedCase {
    std::vector<std::pair<const char*, const char*>> lines;  // recipe, ingredient (the last one inactive)
    // Makes the last entry of lines inactive; with an empty list it has no effect.
    bool lastInactive;
    const char* recipe;
    const char* ingredient;
    const char* refusal;  // empty: accepted
};

class RecipeRefusals : public RecipeDataTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RecipeRefusals, RefuseItselfTwiceAndEveryCircleNamingTheProductThatClosesIt) {
    const RefusalCase& c = GetParam();
    // All starting lines get position 1, since refusals depend on which products are linked and
    // not on their order.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        line(c.lines[i].first, c.lines[i].second, 1, c.lastInactive && i + 1 == c.lines.size() ? "F" : "T");
    // Taken after the starting lines are in, so the difference below is addLine's doing alone.
    const int before = lineCount();
    const QString why = data->addLine(p(c.recipe), of(c.ingredient), 1, anna);
    EXPECT_EQ(why, QString::fromUtf8(c.refusal));
    EXPECT_EQ(lineCount(), before + (why.isEmpty() ? 1 : 0));
    // Asking again must agree with what addLine did. After a refusal nothing has changed and the
    // same text comes back; after an accepted line the ingredient is in the recipe, so the answer
    // is now the "twice" message.
    EXPECT_EQ(data->addRefusal(p(c.recipe), p(c.ingredient)),
              why.isEmpty() ? kIngredientTwiceMessage : QString::fromUtf8(c.refusal));
}

// The circle cases fix which product is named. In ThreeStepCircle Szósz holds Tészta and Tészta
// holds Pizza, so adding Szósz to Pizza is refused naming Tészta, the one that holds Pizza
// directly, and not Szósz, the one being added. Inactive lines count both as duplicates and as
// links of a circle. Reaching Liszt by two routes is accepted, because no route leads back to
// Pizza.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeRefusals,
    ::testing::Values(
        RefusalCase{
            {"Itself"}, {}, false, "Pizza", "Pizza", "Önmagát a terméket saját receptúrájába nem lehet felvenni!"},
        RefusalCase{{"Twice"},
                    {{"Pizza", "Liszt"}},
                    false,
                    "Pizza",
                    "Liszt",
                    "Ez a termék már szerepel ebben a receptúrában vagy körkörös hivatkozást okoz!"},
        RefusalCase{{"TwiceInactive"},
                    {{"Pizza", "Liszt"}},
                    true,
                    "Pizza",
                    "Liszt",
                    "Ez a termék már szerepel ebben a receptúrában vagy körkörös hivatkozást okoz!"},
        RefusalCase{{"TwoStepCircle"},
                    {{"Tészta", "Pizza"}},
                    false,
                    "Pizza",
                    "Tészta",
                    "Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!"},
        RefusalCase{{"ThreeStepCircle"},
                    {{"Tészta", "Pizza"}, {"Szósz", "Tészta"}},
                    false,
                    "Pizza",
                    "Szósz",
                    "Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!"},
        RefusalCase{{"CircleThroughAnInactiveLine"},
                    {{"Szósz", "Tészta"}, {"Tészta", "Pizza"}},
                    true,
                    "Pizza",
                    "Szósz",
                    "Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!"},
        RefusalCase{
            {"SharedIngredientIsNoCircle"}, {{"Pizza", "Liszt"}, {"Tészta", "Liszt"}}, false, "Pizza", "Tészta", ""},
        RefusalCase{{"ChainTheOtherWay"}, {{"Tészta", "Liszt"}, {"Liszt", "Só"}}, false, "Pizza", "Tészta", ""}),
    CaseName());

TEST_F(RecipeDataTest, ANewLineGoesAfterTheHighestPositionWithTheIngredientsUnitAndPortionPrice) {
    exec(QStringLiteral("update KAJA set MERTEKEAZON2 = 2 where AZON = :K"), {{"K", p("Só")}});
    // The portion price is set in the counter's stock row alone, and counter is the warehouse
    // passed to addLine, so 17 can turn up in the line only if that warehouse's row was read.
    exec(QStringLiteral("update RAKTARKESZLET set AR2 = 17 where KAJAAZON = :K and RAKTARAZON = :R"),
         {{"K", p("Só")}, {"R", counter}});
    EXPECT_EQ(data->nextPosition(p("Pizza")), 1);
    ASSERT_TRUE(data->addLine(p("Pizza"), of("Liszt"), counter, anna).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select SORSZAM from KAJATURMIX where OSSZETEVOAZON = :K"), {{"K", p("Liszt")}}), 1);
    // With positions 1 and 7 present the next one must be 8; counting the lines would give 3.
    line("Pizza", "Szósz", 7);  // a gap
    RecipeLine salt = of("Só", "0.125");
    salt.production = false;
    salt.onePiece = true;
    // Device 1 is expected to be stored as null, as checked below.
    salt.device = 1;  // "none"
    ASSERT_TRUE(data->addLine(p("Pizza"), salt, counter, anna).isEmpty());
    // Finds the line by ingredient alone, which is enough here because Só stands in a single
    // recipe line.
    const auto column = [this](const char* name) {
        return value(
            QStringLiteral("select %1 from KAJATURMIX where OSSZETEVOAZON = :K").arg(QString::fromLatin1(name)),
            {{"K", p("Só")}});
    };
    EXPECT_EQ(column("SORSZAM"), 8);
    EXPECT_EQ(column("MERTEKEAZON2"), 2);
    EXPECT_EQ(column("AR2").value<db::Decimal>().toString(), QStringLiteral("17.0000"));
    EXPECT_EQ(column("MENNYISEG2").value<db::Decimal>().toString(), QStringLiteral("0.1250"));
    EXPECT_EQ(column("GYARTASNAL"), QStringLiteral("F"));
    EXPECT_EQ(column("GYARTAS1DB"), QStringLiteral("T"));
    EXPECT_TRUE(column("MEROESZKOZAZON").isNull());
    EXPECT_EQ(column("ALKAZON"), anna);
}

struct MoveCase : NamedCase {
    // The length decides how many lines are made: with three numbers Paradicsom is left out.
    std::vector<int> positions;  // of Liszt, Só, Szósz, Paradicsom in key order
    const char* moved;
    bool up;
    bool moves;
    QStringList order;  // afterwards
};

class RecipeMoves : public RecipeDataTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(RecipeMoves, SwapTheLineWithItsNeighbourInTheShownOrder) {
    const MoveCase& c = GetParam();
    const char* names[] = {"Liszt", "Só", "Szósz", "Paradicsom"};
    QHash<QString, int> keys;
    // Lines are inserted in the order of names, so equal positions are shown in that order, the
    // key breaking the tie.
    for (std::size_t i = 0; i < c.positions.size(); ++i)
        keys[QString::fromUtf8(names[i])] = line("Pizza", names[i], c.positions[i]);
    EXPECT_EQ(data->moveLine(p("Pizza"), keys.value(QString::fromUtf8(c.moved)), c.up), c.moves);
    EXPECT_EQ(recipe("Pizza"), c.order);
    // Moving back gives the order shown before.
    if (c.moves) {
        std::vector<std::pair<int, QString>> shownBefore;
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            shownBefore.emplace_back(c.positions[i], QString::fromUtf8(names[i]));
        // A stable sort by position keeps equal ones in insertion order, the same result as the
        // query's position, then key.
        std::stable_sort(shownBefore.begin(), shownBefore.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList before;
        for (const auto& entry : shownBefore) before << entry.second;
        data->moveLine(p("Pizza"), keys.value(QString::fromUtf8(c.moved)), !c.up);
        EXPECT_EQ(recipe("Pizza"), before);
    }
}

// Equal positions are the hard cases: in EqualUp, Só and Szósz both stand at 2, and exchanging the
// two numbers would leave the order as it was. A move goes one place even beside a tie: in
// PastAnEqualPair, Liszt passes Só but stays before Szósz. At either end moveLine returns false
// and the order stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeMoves,
    ::testing::Values(MoveCase{{"Up"}, {1, 2, 3}, "Szósz", true, true, {"Liszt", "Szósz", "Só"}},
                      MoveCase{{"Down"}, {1, 2, 3}, "Liszt", false, true, {"Só", "Liszt", "Szósz"}},
                      MoveCase{{"FirstUp"}, {1, 2, 3}, "Liszt", true, false, {"Liszt", "Só", "Szósz"}},
                      MoveCase{{"LastDown"}, {1, 2, 3}, "Szósz", false, false, {"Liszt", "Só", "Szósz"}},
                      MoveCase{{"WithGaps"}, {5, 10, 20}, "Só", false, true, {"Liszt", "Szósz", "Só"}},
                      MoveCase{{"EqualUp"}, {1, 2, 2}, "Szósz", true, true, {"Liszt", "Szósz", "Só"}},
                      MoveCase{{"EqualDown"}, {1, 2, 2, 3}, "Só", false, true, {"Liszt", "Szósz", "Só", "Paradicsom"}},
                      MoveCase{{"AllEqual"}, {4, 4, 4}, "Só", true, true, {"Só", "Liszt", "Szósz"}},
                      MoveCase{{"PastAnEqualPair"}, {1, 2, 2}, "Liszt", false, true, {"Só", "Liszt", "Szósz"}}),
    CaseName());

// From 3, 3, 3 the shown order is flour, salt, sauce by key. Moving sauce up must leave flour 1,
// sauce 2, salt 3, so flour gets a new number although it keeps its place.
TEST_F(RecipeDataTest, EqualPositionsAreNumberedInTheShownOrderWhenMoved) {
    const int flour = line("Pizza", "Liszt", 3);
    const int salt = line("Pizza", "Só", 3);
    const int sauce = line("Pizza", "Szósz", 3);
    ASSERT_TRUE(data->moveLine(p("Pizza"), sauce, true));
    const auto position = [this](int key) {
        return value(QStringLiteral("select SORSZAM from KAJATURMIX where AZON = :K"), {{"K", key}}).toInt();
    };
    EXPECT_EQ(position(flour), 1);
    EXPECT_EQ(position(sauce), 2);
    EXPECT_EQ(position(salt), 3);
}

struct LoadCase : NamedCase {
    LoadKind kind;
    QStringList recipe;   // of Pizza afterwards
    QStringList options;  // of Pizza afterwards
};

class RecipeLoads : public RecipeDataTest, public ::testing::WithParamInterface<LoadCase> {};

// Só is in both recipes and each product has one option, so a case shows what was replaced, what
// was kept and how a shared ingredient is treated. Both options point to Paradicsom, yet
// AddOptions keeps the two: options are not matched by product as recipe lines are.
TEST_P(RecipeLoads, CopyOptionsOrRecipeReplacingOrBesideTheTargetsOwn) {
    line("Pizza", "Só", 1);
    line("Tészta", "Liszt", 1);
    line("Tészta", "Só", 2);
    for (const auto& [owner, name] : {std::pair{"Pizza", "Extra sajt"}, {"Tészta", "Dupla szósz"}})
        data->addOption(p(owner), p("Paradicsom"), QString::fromUtf8(name), *db::Decimal::parse(QStringLiteral("1")),
                        *db::Decimal::parse(QStringLiteral("200")), anna);
    EXPECT_TRUE(data->load(GetParam().kind, p("Tészta"), p("Pizza"), anna).isEmpty());
    EXPECT_EQ(recipe("Pizza"), GetParam().recipe);
    EXPECT_EQ(options("Pizza"), GetParam().options);
    // The source keeps what it had.
    EXPECT_EQ(recipe("Tészta"), (QStringList{"Liszt", "Só"}));
    EXPECT_EQ(options("Tészta"), QStringList{"Dupla szósz"});
}

// In AddRecipe the target's Só stays first and Liszt follows it, whereas ReplaceRecipe takes over
// the source's order, Liszt before Só. Loading one kind leaves the target's other kind as it was.
INSTANTIATE_TEST_SUITE_P(
    Modes, RecipeLoads,
    ::testing::Values(LoadCase{{"ReplaceOptions"}, LoadKind::ReplaceOptions, {"Só"}, {"Dupla szósz"}},
                      LoadCase{{"AddOptions"}, LoadKind::AddOptions, {"Só"}, {"Dupla szósz", "Extra sajt"}},
                      LoadCase{{"ReplaceRecipe"}, LoadKind::ReplaceRecipe, {"Liszt", "Só"}, {"Extra sajt"}},
                      // A repeated ingredient is not copied a second time.
                      LoadCase{{"AddRecipe"}, LoadKind::AddRecipe, {"Só", "Liszt"}, {"Extra sajt"}}),
    CaseName());

// Covers the two recipe loads.
struct LoadCircleCase : NamedCase {
    LoadKind kind;
};

class RecipeLoadCircles : public RecipeDataTest, public ::testing::WithParamInterface<LoadCircleCase> {};

TEST_P(RecipeLoadCircles, ALoadThatWouldCloseACircleIsRefusedWholeNamingTheCloser) {
    // Pizza is in Tészta's recipe; Szósz holds Tészta and Só. Loading Szósz's recipe onto Pizza
    // would put Tészta (which holds Pizza) into Pizza.
    line("Tészta", "Pizza", 1);
    // Só could be copied without harm and comes before Tészta, so a load that checked line by line
    // while copying would leave it behind in Pizza.
    line("Szósz", "Só", 1);
    line("Szósz", "Tészta", 2);
    line("Pizza", "Liszt", 1);
    const int before = lineCount();
    EXPECT_EQ(data->load(GetParam().kind, p("Szósz"), p("Pizza"), anna),
              QStringLiteral("Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!"));
    // An equal count together with Pizza still holding Liszt shows that the replacing load removed
    // nothing before it refused.
    EXPECT_EQ(lineCount(), before);
    EXPECT_EQ(recipe("Pizza"), QStringList{"Liszt"});
    // The source holding the target itself.
    EXPECT_EQ(data->load(GetParam().kind, p("Tészta"), p("Pizza"), anna),
              QStringLiteral("Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!"));
    EXPECT_EQ(recipe("Pizza"), QStringList{"Liszt"});
}

INSTANTIATE_TEST_SUITE_P(Modes, RecipeLoadCircles,
                         ::testing::Values(LoadCircleCase{{"Replace"}, LoadKind::ReplaceRecipe},
                                           LoadCircleCase{{"Beside"}, LoadKind::AddRecipe}),
                         CaseName());

// With product and name the same, the key returned by addOption is what tells the two options
// apart, and changeOption goes by it.
TEST_F(RecipeDataTest, OptionsCarryWhatTheyWereGivenAndTheSameProductMayComeTwice) {
    const QVariant first =
        data->addOption(p("Pizza"), p("Szósz"), QStringLiteral("Szósz"), *db::Decimal::parse(QStringLiteral("2")),
                        *db::Decimal::parse(QStringLiteral("150")), anna);
    const QVariant second =
        data->addOption(p("Pizza"), p("Szósz"), QStringLiteral("Szósz"), *db::Decimal::parse(QStringLiteral("1")),
                        *db::Decimal::parse(QStringLiteral("150")), anna);
    EXPECT_NE(first, second);
    EXPECT_EQ(options("Pizza"), (QStringList{"Szósz", "Szósz"}));
    // Changes quantity, price and operator; the product must stay Szósz, as checked below.
    data->changeOption(first, *db::Decimal::parse(QStringLiteral("3")), *db::Decimal::parse(QStringLiteral("99.5")),
                       bela);
    const auto column = [&](const char* name) {
        return value(QStringLiteral("select %1 from KAJARARAFIZET where AZON = :K").arg(QString::fromLatin1(name)),
                     {{"K", first}});
    };
    EXPECT_EQ(column("MENNYISEG").value<db::Decimal>().toString(), QStringLiteral("3.0000"));
    EXPECT_EQ(column("OSSZEG").value<db::Decimal>().toString(), QStringLiteral("99.5000"));
    EXPECT_EQ(column("ALKAZON"), bela);
    EXPECT_EQ(column("KAJAAZON2"), p("Szósz"));
    // The payment mode is 1 although neither call was given one.
    EXPECT_EQ(column("FIZMODAZON"), 1);
}

}  // namespace
