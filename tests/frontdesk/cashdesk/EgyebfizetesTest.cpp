// The split lines of a paid receipt: none, one or three parts with their modes' short names,
// only the chosen receipt's, and nothing typed into the list is ever stored.
#include "database/DataModule.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QPushButton>

namespace {

using testsupport::Row;

// The split lines window's list, by its designer name.
constexpr char kSplitLinesGrid[] = "DBGrid1";

// The parts to store for a receipt and the lines the window must then list, in the same order.
struct SplitCase : testsupport::NamedCase {
    QList<std::pair<int, int>> parts;  // payment mode, amount
    QStringList shown;                 // "amount mode"
};

// Opens the window on a fresh database. Tests create receipts with receipt(), choose one and
// compare the window's dataset through shown().
class SplitLinesTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        dm = frontdesktest::frontDeskModule(db());
        window = std::make_unique<kelvora::TEgyebfizetes>(*dm);
    }
    // The window was built on the module, so it goes first, and the module goes before the base
    // fixture.
    void TearDown() override {
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Stores a paid receipt and one EFTORZS row for each part, and returns the receipt's key. With
    // no parts the receipt gets mode 1, otherwise mode 9, even if there is a single part.
    int receipt(const QList<std::pair<int, int>>& parts) {
        const int key = insert("RENDJEGY", {{"NEV", "PULT"},
                                            {"FIZMODAZON", parts.isEmpty() ? 1 : 9},
                                            {"ELADASHONNAN", 0},
                                            {"AKTIV", "F"},
                                            {"HIBAS", "F"},
                                            {"SABLON", "F"},
                                            {"EGYSEGAZON", 1},
                                            {"ALKFIZ", 1},
                                            {"ALKAZON", 1},
                                            {"FIZDATUM", clock.now()}});
        // Inserted in the order given, which is the order the expected lists rely on.
        for (const auto& [mode, amount] : parts)
            insert("EFTORZS", {{"RENDJEGYAZON", key},
                               {"FIZMODAZON", mode},
                               {"OSSZEG", amount},
                               {"VASMODAZON", 1},
                               {"ALKAZON", 1},
                               {"AKTIV", "T"},
                               {"DATUM", clock.now()}});
        return key;
    }
    // Turns each dataset row into "amount mode", for example "1500 KP". Columns are looked up by
    // field name, so their order in the query does not matter.
    QStringList shown() {
        QStringList out;
        db::Dataset& d = window->lines();
        for (int r = 0; r < d.recordCount(); ++r)
            out << QStringLiteral("%1 %2")
                       .arg(d.value(r, d.fieldIndex("OSSZEG")).value<db::Decimal>().toWhole())
                       .arg(d.value(r, d.fieldIndex("ROVIDMEGNEV")).toString());
        return out;
    }
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<kelvora::TEgyebfizetes> window;
};

class SplitLinesCases : public SplitLinesTest, public ::testing::WithParamInterface<SplitCase> {};

// A receipt with other parts is stored first, so a window that ignored the chosen key would list
// too many lines.
TEST_P(SplitLinesCases, ShowsTheChosenReceiptsParts) {
    receipt({{1, 999}, {14, 1}});  // another receipt's parts never show
    const int key = receipt(GetParam().parts);
    window->setReceipt(key);
    // Called directly to load the lines without showing the window. The receipt has to be set
    // before it.
    window->FormShow();
    EXPECT_EQ(shown(), GetParam().shown);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vegyes fizetés"));
    auto* model = widget<ui::TAutosizeDBGrid>(kSplitLinesGrid, window.get())->datasetModel();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ÖSSZEG"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("F"));
}

// A receipt paid in one mode has no split rows and gives an empty list. The short names KP, BK and
// UT belong to modes 1, 14 and 8.
INSTANTIATE_TEST_SUITE_P(Receipts, SplitLinesCases,
                         ::testing::Values(SplitCase{{"PaidInOneMode"}, {}, {}},
                                           SplitCase{{"OneLine"}, {{1, 1500}}, {"1500 KP"}},
                                           SplitCase{{"CashCardVoucher"},
                                                     {{1, 1000}, {14, 2500}, {8, 500}},
                                                     {"1000 KP", "2500 BK", "500 UT"}}),
                         testsupport::CaseName());

// Key 0 stands for no receipt. A receipt with a part exists, so the empty list comes from the key
// and not from an empty table.
TEST_F(SplitLinesTest, NoReceiptChosenShowsNothing) {
    receipt({{1, 700}});
    window->setReceipt(0);
    window->FormShow();
    EXPECT_TRUE(shown().isEmpty());
}

// Tries each way in: the grid's edit triggers, the model's flags and setData, and the dataset
// itself.
TEST_F(SplitLinesTest, RecordedAmountsCannotBeEdited) {
    const int key = receipt({{1, 1000}, {14, 2500}});
    window->setReceipt(key);
    window->FormShow();
    auto* grid = widget<ui::TAutosizeDBGrid>(kSplitLinesGrid, window.get());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex amount = grid->datasetModel()->index(0, 0);
    EXPECT_FALSE(grid->datasetModel()->flags(amount) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->datasetModel()->setData(amount, 1, Qt::EditRole));
    // Puts the dataset on a row, so that the exception from edit() is not merely due to a missing
    // current row.
    window->lines().first();
    EXPECT_THROW(window->lines().edit(), db::DbError);
    // The stored parts still add up to 1000 + 2500 = 3500.
    EXPECT_EQ(
        value("select sum(OSSZEG) from EFTORZS where RENDJEGYAZON = :K", {{"K", key}}).value<db::Decimal>().toWhole(),
        3500);
}

}  // namespace
