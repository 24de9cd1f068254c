// Box opening and the mix composer on a real database: opened boxes move stock into the
// opened stock and never more boxes than are on stock; a portion goes into the operator's mix
// up to what is opened; the mix total is the operator's own in the warehouse; the mix is sold
// as one item at its total.
#include "frontdesk/products/Kajadobozbont.h"
#include "frontdesk/products/Kajamixtemp.h"
#include "frontdesk/products/Kajaturmix.h"
#include "frontdesk/products/MixComposerData.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <tuple>

using namespace kelvora;

namespace {

// The box opening's controls, by their designer names.
constexpr char kBoxOpeningUnits[] = "DBEdit6";
constexpr char kBoxOpeningCount[] = "Edit2";
constexpr char kBoxOpeningOk[] = "BitBtn1";

// The mix line's.
constexpr char kMixLineQuantity[] = "DBEdit1";
constexpr char kMixLineOk[] = "BitBtn1";

// The composer's total of the mix.
constexpr char kMixTotal[] = "Panel1";

// The composer's openers as it uses them.
class RecordingLinks : public MixComposerWindows {
public:
    bool sellMix(int product, const db::Decimal& total) override {
        sold << QStringLiteral("%1 %2").arg(product).arg(total.rescaled(0).toString());
        return true;
    }
    void openBoxes(int product) override { boxes << product; }
    void editProducts() override {}
    QStringList sold;
    QList<int> boxes;
};

class MixComposerTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        maker = insert(QStringLiteral("KAJAGYARTO"), {{"MEGNEV", "Fehérje Kft."}, {"AKTIV", "T"}});
        // A tin of 20 portions at 6000 Ft, a portion 300 Ft; three tins on stock.
        protein = product(QStringLiteral("Fehérjepor"), QStringLiteral("5999000000101"), "6000");
        exec(QStringLiteral("update KAJA set MENNYISEG2 = 20, MENNYISEG3 = 2, KAJAGYARTOAZON = :G where AZON = :K"),
             {{"G", maker}, {"K", protein}});
        setStock(protein, 1, "3");
        exec(QStringLiteral("update RAKTARKESZLET set AR2 = 300 where KAJAAZON = :K"), {{"K", protein}});
        for (const char* name : {"Egyseg", "Raktar", "Kajagyarto"}) ds(name).open();
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Kajagyarto").locate(QStringLiteral("AZON"), maker);
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajadobozbont"), [this, &w] { return new TKajadobozbont(*dm, w); });
            w.add(QStringLiteral("Kajamixtemp"), [this, &w] { return new TKajamixtemp(*dm, w); });
            w.add(QStringLiteral("Kajaturmix"), [this, &w] {
                auto* mix = new TKajaturmix(*dm, w);
                mix->setLinks(&links);
                mix->setMixItemDialog(w.get<TKajamixtemp>(QStringLiteral("Kajamixtemp")));
                return mix;
            });
        });
        boxes = windows->get<TKajadobozbont>(QStringLiteral("Kajadobozbont"));
        composer = windows->get<TKajaturmix>(QStringLiteral("Kajaturmix"));
    }
    QString opened(int warehouse = 1) { return stockOf(protein, warehouse, "MENNYISEG2"); }
    // "Kibont" with the box count typed, the question answered Yes.
    QStringList openBoxes(const QString& count) {
        ui::Messages::clearShown();
        whileModal([&] { boxes->showBoxOpening(protein); },
                   [&] {
                       EXPECT_EQ(widget<QLineEdit>(kBoxOpeningUnits, boxes)->text(), QStringLiteral("20"));
                       widget<QLineEdit>(kBoxOpeningCount, boxes)->setText(count);
                       answer(ui::Answer::Yes);
                       click(kBoxOpeningOk, boxes);
                       boxes->reject();
                   });
        // The question comes only for a count that may be opened.
        QStringList said = shownTexts();
        asked = said.removeAll(QStringLiteral("Valóban kibontja?")) > 0;
        return said;
    }
    bool asked = false;
    // The composer's add button on the opened product, the quantity typed and OK pressed.
    QStringList putIntoMix(const QString& quantity) {
        ui::Messages::clearShown();
        auto* item = windows->get<TKajamixtemp>(QStringLiteral("Kajamixtemp"));
        whileModal([&] { composer->onAddClicked(); },
                   [&] {
                       widget<QLineEdit>(kMixLineQuantity, item)->setText(quantity);
                       click(kMixLineOk, item);
                       if (item->isVisible()) item->reject();
                   });
        return shownTexts();
    }
    int mixRows(int op, int warehouse) {
        return count(QStringLiteral("KAJAMIXTEMP"), QStringLiteral("ALKAZON = :A and RAKTARAZON = :R"),
                     {{"A", op}, {"R", warehouse}});
    }

    int maker = 0, protein = 0;
    RecordingLinks links;
    TKajadobozbont* boxes = nullptr;
    TKajaturmix* composer = nullptr;
};

TEST_F(MixComposerTest, OpenedBoxesMoveStockIntoTheOpenedStockNeverMoreThanOnStock) {
    EXPECT_EQ(openBoxes(QStringLiteral("2")), QStringList{QStringLiteral("Kész!")});
    EXPECT_TRUE(asked);
    EXPECT_EQ(stockOf(protein, 1), "1");
    EXPECT_EQ(opened(), "40");
    const int ledger = count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = :K"), {{"K", protein}});
    // More boxes than are on stock, none, a negative count: refused, nothing written.
    const std::tuple<const char*, const char*, bool> refusals[] = {
        {"2", "Nincs ennyi doboz raktáron! Raktáron: 1", true},
        {"0", "A dobozok száma legyen nagyobb nullánál!", false},
        {"-1", "\"Doboz\" nem lehet negatív!", false},
        {"1,5", "\"Doboz\" csak egész szám lehet!", false}};
    for (const auto& [typed, said, question] : refusals) {
        EXPECT_EQ(openBoxes(QString::fromLatin1(typed)), QStringList{QString::fromUtf8(said)}) << typed;
        EXPECT_EQ(asked, question) << typed;
        EXPECT_EQ(stockOf(protein, 1), "1");
        EXPECT_EQ(opened(), "40");
    }
    EXPECT_EQ(count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = :K"), {{"K", protein}}), ledger);
    // The last box is on stock: it opens.
    EXPECT_EQ(openBoxes(QStringLiteral("1")), QStringList{QStringLiteral("Kész!")});
    EXPECT_EQ(stockOf(protein, 1), "0");
    EXPECT_EQ(opened(), "60");
}

TEST_F(MixComposerTest, OpenedStockListsTheMakersOpenedProductsOfTheWarehouse) {
    call(QStringLiteral("PROC_KAJADOBOZ_BONTAS"),
         {{"MENNYISEG", 1}, {"RAKTARAZON", counter}, {"KAJAAZON", protein}, {"ALKAZON", anna}});
    composer->show();
    EXPECT_EQ(ds("KajaturmixQuery1").recordCount(), 0);  // opened only at the counter
    call(QStringLiteral("PROC_KAJADOBOZ_BONTAS"),
         {{"MENNYISEG", 1}, {"RAKTARAZON", 1}, {"KAJAAZON", protein}, {"ALKAZON", anna}});
    // Another maker's product opened in the warehouse, and one of this maker's not opened, stay
    // out of the list.
    const int other = insert(QStringLiteral("KAJAGYARTO"), {{"MEGNEV", "Más Kft."}, {"AKTIV", "T"}});
    const int bar = product(QStringLiteral("Szelet"), QStringLiteral("5999000000102"), "500");
    const int drink = product(QStringLiteral("Ital"), QStringLiteral("5999000000103"), "500");
    exec(QStringLiteral("update KAJA set KAJAGYARTOAZON = :G where AZON = :K"), {{"G", other}, {"K", bar}});
    exec(QStringLiteral("update KAJA set KAJAGYARTOAZON = :G where AZON = :K"), {{"G", maker}, {"K", drink}});
    exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG2 = 5 where KAJAAZON = :K and RAKTARAZON = 1"),
         {{"K", bar}});
    composer->ReloadOpenedStock();
    ASSERT_EQ(ds("KajaturmixQuery1").recordCount(), 1);
    EXPECT_EQ(ds("KajaturmixQuery1").field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Fehérjepor"));
    composer->hide();
}

TEST_F(MixComposerTest, PortionsUpToTheOpenedQuantityGoIntoTheMix) {
    call(QStringLiteral("PROC_KAJADOBOZ_BONTAS"),
         {{"MENNYISEG", 1}, {"RAKTARAZON", 1}, {"KAJAAZON", protein}, {"ALKAZON", anna}});
    composer->show();
    EXPECT_EQ(putIntoMix(QStringLiteral("21")), QStringList{QStringLiteral("Maximum: 20 van a dobozban!")});
    EXPECT_EQ(mixRows(anna, 1), 0);
    EXPECT_EQ(opened(), "20");
    EXPECT_TRUE(putIntoMix(QStringLiteral("3")).isEmpty());
    EXPECT_EQ(widget<QLabel>(kMixTotal, composer)->text(), QStringLiteral("900"));
    EXPECT_EQ(opened(), "17");
    // The maximum itself goes in.
    EXPECT_TRUE(putIntoMix(QStringLiteral("17")).isEmpty());
    EXPECT_EQ(widget<QLabel>(kMixTotal, composer)->text(), QStringLiteral("6000"));
    EXPECT_EQ(mixRows(anna, 1), 2);
    composer->hide();
}

TEST_F(MixComposerTest, MixTotalIsTheOperatorsOwnInTheWarehouse) {
    MixComposerData data(db());
    for (const int warehouse : {1, counter})
        call(QStringLiteral("PROC_KAJADOBOZ_BONTAS"),
             {{"MENNYISEG", 1}, {"RAKTARAZON", warehouse}, {"KAJAAZON", protein}, {"ALKAZON", anna}});
    // Béla's mix and Anna's mix at the counter are not Anna's mix here.
    EXPECT_TRUE(data.addToMix(protein, 1, bela, db::Decimal::fromInt(5)).isEmpty());
    EXPECT_TRUE(data.addToMix(protein, counter, anna, db::Decimal::fromInt(4)).isEmpty());
    composer->show();
    EXPECT_EQ(widget<QLabel>(kMixTotal, composer)->text(), QStringLiteral("0"));
    EXPECT_TRUE(putIntoMix(QStringLiteral("2")).isEmpty());
    EXPECT_EQ(widget<QLabel>(kMixTotal, composer)->text(), QStringLiteral("600"));
    EXPECT_EQ(data.mixTotal(1, bela).rescaled(0).toString(), "1500");
    // Anna's list is her own rows; Béla's row is not among them.
    db::Dataset& list = ds("Kajamixtemp");
    EXPECT_EQ(list.recordCount(), 2);
    for (int r = 0; r < list.recordCount(); ++r)
        EXPECT_NE(
            list.value(r, list.fieldIndex(QStringLiteral("MENNYISEG"))).value<db::Decimal>().rescaled(0).toString(),
            "5");
    // Selling sells this warehouse's mix at its total, as the last product put in.
    composer->onSellClicked();
    EXPECT_EQ(links.sold, QStringList{QStringLiteral("%1 600").arg(protein)});
    composer->hide();
}

TEST_F(MixComposerTest, EmptyMixSellsNothingAndRemoveTakesTheRow) {
    composer->show();
    ui::Messages::clearShown();
    composer->onSellClicked();
    EXPECT_TRUE(links.sold.isEmpty());
    // An empty mix is said to be empty, not passed over in silence.
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A mix üres: előbb adjon hozzá terméket a \"Hozzáad a mixhez\" gombbal!"});
    call(QStringLiteral("PROC_KAJADOBOZ_BONTAS"),
         {{"MENNYISEG", 1}, {"RAKTARAZON", 1}, {"KAJAAZON", protein}, {"ALKAZON", anna}});
    composer->ReloadOpenedStock();
    EXPECT_TRUE(putIntoMix(QStringLiteral("2")).isEmpty());
    ASSERT_EQ(ds("Kajamixtemp").recordCount(), 1);
    composer->onRemoveClicked();
    EXPECT_EQ(mixRows(anna, 1), 0);
    EXPECT_EQ(widget<QLabel>(kMixTotal, composer)->text(), QStringLiteral("0"));
    composer->hide();
}

}  // namespace
