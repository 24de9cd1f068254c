// The goods vouchers list, its header editor and items window on a real database: the filters
// as the controls set them with the total that follows, the settlement date typed into the grid
// while the total stays read-only, deletion, the reprinted voucher as printed text, clearing the
// settlement date, the active flag stored at once, and the items from both ledgers.
#include "core/ProductRoles.h"
#include "core/Session.h"
#include "frontdesk/products/Kajabevjegyek.h"
#include "frontdesk/products/Kajabevjegymodosit.h"
#include "frontdesk/products/Kajabevjegytetelek.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace kelvora;
using productstest::dec;

namespace {

// The goods vouchers list's controls, by their designer names.
constexpr char kVoucherListFrom[] = "DateTimePicker1";
constexpr char kVoucherListIssues[] = "RadioButton2";
constexpr char kVoucherListByPayment[] = "CheckBox1";
constexpr char kVoucherListBySupplier[] = "CheckBox4";
constexpr char kVoucherListByAmount[] = "CheckBox5";
constexpr char kVoucherListByInvoice[] = "CheckBox6";
constexpr char kVoucherListByNote[] = "CheckBox7";
constexpr char kVoucherListUnpaidOnly[] = "CheckBox8";
constexpr char kVoucherListActiveOnly[] = "CheckBox9";
constexpr char kVoucherListAmount[] = "Edit1";
constexpr char kVoucherListInvoice[] = "Edit2";
constexpr char kVoucherListNote[] = "Edit3";
constexpr char kVoucherListTotal[] = "Edit5";
constexpr char kVoucherListGrid[] = "DBGrid1";
constexpr char kVoucherListAdd[] = "BitBtn1";
constexpr char kVoucherListDelete[] = "BitBtn2";
constexpr char kVoucherListHeader[] = "BitBtn3";
constexpr char kVoucherListItems[] = "BitBtn4";
constexpr char kVoucherListReprint[] = "BitBtn5";

// The voucher header editor's.
constexpr char kVoucherEditorExit[] = "BitBtn1";
constexpr char kVoucherEditorClearSettlement[] = "BitBtn2";
constexpr char kVoucherEditorInvoice[] = "DBEdit1";
constexpr char kVoucherEditorNote[] = "DBEdit2";
constexpr char kVoucherEditorActive[] = "MyDBCheckBox1";
constexpr char kVoucherEditorDue[] = "DBDateEdit3";
constexpr char kVoucherEditorPaymentMode[] = "DBLookupComboBox3";

// The voucher items window's.
constexpr char kVoucherItemsGrid[] = "DBGrid1";
constexpr char kVoucherItemsClose[] = "BitBtn1";
constexpr char kVoucherItemsArrange[] = "BitBtn2";
constexpr char kVoucherItemsPreview[] = "BitBtn3";

// One report caught by a callback. The callbacks receive the report first and the printer name
// second, but push them as {p, r}, so the fields must stay in this order.
struct Printed {
    QString printer;
    report::PreparedReport report;
};

// Seeds four vouchers and two item lines, then builds the windows with callbacks that only store
// what would be printed or previewed. Tests work the controls of the list and read the outcome
// back from its grid, its total field or straight from the tables. The setters are public because
// the lambdas in kListCases call them from outside the class.
class VoucherWindowsTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        // Fixed before the windows are built, since they are handed this clock. The seeded
        // vouchers are thus 5 to 8 days old on whatever day the test runs.
        clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        // The reprint test expects "Blokk" back as the printer name, and later turns the flag to
        // 'F' to see the same button print nothing. The update goes past the open dataset, hence
        // the reopening that follows.
        exec(QStringLiteral("update IBINI set PRINTERBLOKK = 'Blokk', NYOMTATKAJABEVET = 'T' where AZON = 5"));
        ds("Ibini").reopenKeepPosition();
        supplier = insert(QStringLiteral("BESZALLITO"), {{"MEGNEV", "Első Kft."}});
        other = insert(QStringLiteral("BESZALLITO"), {{"MEGNEV", "Második Bt."}});
        //                kind supplier  payment settled       due           posted              amount invoice active
        cash = voucher(1, supplier, 1, "2026-12-10", "2026-12-20", "2026-12-10 10:00", "100", "SZ-1", "T");
        // The one voucher with no settlement date, with the other supplier and with payment mode
        // 10, so the unpaid, supplier and payment filters each single it out.
        cheque = voucher(1, other, 10, nullptr, "2026-12-14", "2026-12-09 10:00", "250", "SZ-2", "T");
        // Issue and inactive vouchers each miss the opening list for one reason: this one by its
        // kind, the next by its active flag. Changing that one control must bring up just that
        // voucher.
        issue = voucher(2, supplier, 1, "2026-12-10", nullptr, "2026-12-08 10:00", "7", "K-1", "T");
        inactive = voucher(1, supplier, 1, "2026-12-10", nullptr, "2026-12-07 10:00", "8", "D-1", "F");
        cola = product(QStringLiteral("Kóla"));
        water = product(QStringLiteral("Víz"));
        // Both ledgers take the same columns, so one statement serves them with the table name put
        // in for %1.
        const QString line = QStringLiteral(
            "insert into %1 (AZON, KAJAAZON, MENNYISEG, KAJAAR, MERTEKEAZON, AFAKULCSAZON, BEVJEGYAZON, RAKTARAZON)"
            " values (:A, :K, :M, :P, 1, :V, :B, 1)");
        // 2 at 150 make 300, and the archived line's 3 at 40 make 120. Their sum of 420 differs
        // from the voucher's own OSSZEG of 100, so a total taken from the lines would not pass for
        // the list's.
        exec(line.arg(QStringLiteral("KTORZS")),
             {{"A", 9001}, {"K", cola}, {"M", 2}, {"P", 150}, {"V", 6}, {"B", cash}});
        // Archived, with a VAT key no rate has.
        exec(line.arg(QStringLiteral("KTOROL")),
             {{"A", 9002}, {"K", water}, {"M", 3}, {"P", 40}, {"V", 999}, {"B", cash}});
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        // voucher() stores EGYSEGAZON and RAKTARAZON as 1, so both shared lists are put on that
        // key before the windows are made.
        ds("Egyseg").locate(QStringLiteral("AZON"), 1);
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        // The factory of the list asks the registry for the other two windows by name, so the
        // names registered here and those looked up there must stay the same.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajabevjegymodosit"), [this] { return new TKajabevjegymodosit(*dm); });
            w.add(QStringLiteral("Kajabevjegytetelek"), [this, &w] {
                return new TKajabevjegytetelek(
                    *dm, DeskSession(w),
                    [this](const report::PreparedReport& r, const QString& p) {
                        // Previews are kept apart from printed slips, so a report sent to the
                        // wrong callback shows up as a wrong count.
                        previewed.push_back({p, r});
                    },
                    clock);
            });
            w.add(QStringLiteral("Kajabevjegyek"), [this, &w] {
                auto* list = new TKajabevjegyek(
                    *dm, DeskSession(w),
                    [this](const report::PreparedReport& r, const QString& p) {
                        printed.push_back({p, r});
                    },
                    clock);
                // The list opens these two itself from its header and items buttons, so they have
                // to be set before a test clicks either one.
                list->setHeaderEditor(w.get<TKajabevjegymodosit>(QStringLiteral("Kajabevjegymodosit")));
                list->setItemsViewer(w.get<TKajabevjegytetelek>(QStringLiteral("Kajabevjegytetelek")));
                return list;
            });
        });
        list = windows->get<TKajabevjegyek>(QStringLiteral("Kajabevjegyek"));
    }
    void TearDown() override {
        // Still null if SetUp stopped before building the list, because TearDown runs after a
        // failed SetUp too.
        if (list) list->hide();
        ProductsTest::TearDown();
    }
    // Inserts one BEVJEGY row and returns its key. A null settled or due is stored as NULL, while
    // posted must be a text of the form "yyyy-MM-dd HH:mm". The note is left empty, which the note
    // filter case relies on.
    int voucher(int kind, int supplierKey, int payment, const char* settled, const char* due, const char* posted,
                const char* amount, const char* invoice, const char* active) {
        // A null text gives an empty QVariant, bound as NULL, rather than an invalid date.
        const auto date = [](const char* text) {
            return text ? QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate)) : QVariant();
        };
        // Keys run from 100 in order of the calls: the four seeded vouchers get 100 to 103, and
        // one added during a test gets 104.
        const int key = 100 + nextVoucher++;
        exec(QStringLiteral("insert into BEVJEGY (AZON, JEGYEKAZON, BESZALLITOAZON, RAKTARAZON, FIZMODAZON, EGYSEGAZON,"
                            " ELSZAMOLMODAZON, ALKAZON, SZAMLATELJDATUM, SZAMLAFIZHATIDODATUM, DATUM, OSSZEG,"
                            " BEVJEGYSZAM, MEGJEGY, AKTIV) values (:A, :J, :B, 1, :F, 1, 2, :K, :T, :H, :D, :O, :S, '',"
                            " :AK)"),
             {{"A", key},
              {"J", kind},
              {"B", supplierKey},
              {"F", payment},
              {"K", anna},
              {"T", date(settled)},
              {"H", date(due)},
              {"D", QDateTime::fromString(QString::fromLatin1(posted), QStringLiteral("yyyy-MM-dd HH:mm"))},
              {"O", dec(amount)},
              {"S", QString::fromLatin1(invoice)},
              {"AK", QString::fromLatin1(active)}});
        return key;
    }
    // The list shown: the invoice numbers top to bottom.
    QStringList listed() {
        db::Dataset* rows = grid()->dataset();
        QStringList out;
        // A grid without an open dataset counts as an empty list, so the comparison in the test
        // fails instead of the helper crashing.
        if (!rows || !rows->isOpen()) return out;
        // Fetched in full first, so that the count bounding the loop covers the whole result.
        rows->fetchAll();
        for (int r = 0; r < rows->recordCount(); ++r)
            out << rows->value(r, rows->fieldIndex(QStringLiteral("BEVJEGYSZAM"))).toString();
        return out;
    }

public:
    // The filter controls as the operator sets them.
    void tick(const char* box, bool on = true) { widget<QCheckBox>(QString::fromLatin1(box), list)->setChecked(on); }
    void type(const char* field, const char* text) {
        settingstest::typeInto(widget<QLineEdit>(QString::fromLatin1(field), list), QString::fromUtf8(text));
    }
    void kind(const char* radio) { widget<QRadioButton>(QString::fromLatin1(radio), list)->setChecked(true); }
    void fromDate(const QDate& date) { widget<QDateEdit>(kVoucherListFrom, list)->setDate(date); }
    // The shared list's current row, as a choice in its picker leaves it.
    void current(const char* dataset, int key) {
        // Opened first, because a test may use a list that SetUp has not opened, such as Fizmod.
        ds(dataset).open();
        ds(dataset).locate(QStringLiteral("AZON"), key);
    }
    // Leaves the cheque voucher pointing at a supplier that no longer exists. The row is deleted
    // by plain SQL behind the window's back, so the list is told to read again.
    void dropOtherSupplier() {
        exec(QStringLiteral("delete from BESZALLITO where AZON = :A"), {{"A", other}});
        list->ReloadSlips();
    }

protected:
    ui::TAutosizeDBGrid* grid() { return widget<ui::TAutosizeDBGrid>(kVoucherListGrid, list); }
    QString total() { return widget<QLineEdit>(kVoucherListTotal, list)->text(); }
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // whatever row was current.
    void choose(int voucherKey) { ASSERT_TRUE(grid()->dataset()->locate(QStringLiteral("AZON"), voucherKey)); }
    QWidget* mainWindow() const override { return list; }

public:
    // Public, like other below, because the case lambdas reach them through their reference to the
    // fixture.
    TKajabevjegyek* list = nullptr;
    int other = 0;

protected:
    std::vector<Printed> printed;
    std::vector<Printed> previewed;
    int nextVoucher = 0;
    int supplier = 0;
    int cash = 0, cheque = 0, issue = 0, inactive = 0;
    int cola = 0, water = 0;
};

// The expected numbers are joined with single blanks, so an invoice number used in a case must not
// contain one. The total is compared as the text shown in the field.
struct ListCase : NamedCase {
    std::function<void(VoucherWindowsTest&)> set;
    const char* listed;  // invoice numbers, newest first
    const char* total;
};

// The fixture is already a test class, so only the parameter interface is added to it. Each case
// gets its own SetUp and therefore freshly seeded vouchers.
class VoucherListWindow : public VoucherWindowsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(VoucherListWindow, ListsWhatTheFiltersLetThroughWithTheirTotal) {
    list->show();
    // Run after show(), so a case changes the controls of a list that is already on screen, as an
    // operator would.
    GetParam().set(*this);
    EXPECT_EQ(listed().join(QLatin1Char(' ')), QString::fromLatin1(GetParam().listed));
    EXPECT_EQ(total(), QString::fromLatin1(GetParam().total));
}

// Each case starts from the active receipts, SZ-1 posted on 10 December and SZ-2 on the 9th, with
// 100 + 250 = 350 as the total. Unticking the active box swaps these for the inactive ones instead
// of adding them. A from date of 11 December drops SZ-1, settled and posted on the 10th, but keeps
// SZ-2, which has no settlement date.
const ListCase kListCases[] = {
    {{"ReceiptsOnShowing"}, [](VoucherWindowsTest&) {}, "SZ-1 SZ-2", "350"},
    {{"IssueVouchers"}, [](VoucherWindowsTest& t) { t.kind(kVoucherListIssues); }, "K-1", "7"},
    {{"InactiveOnly"}, [](VoucherWindowsTest& t) { t.tick(kVoucherListActiveOnly, false); }, "D-1", "8"},
    {{"UnpaidOnly"}, [](VoucherWindowsTest& t) { t.tick(kVoucherListUnpaidOnly); }, "SZ-2", "250"},
    {{"AmountTyped"},
     [](VoucherWindowsTest& t) {
         // Only OSSZEG 100 fits, so SZ-1 stays and the 250 of SZ-2 leaves the total as well.
         t.tick(kVoucherListByAmount);
         t.type(kVoucherListAmount, "100");
     },
     "SZ-1",
     "100"},
    // A lone minus sign while typing leaves the list as the last number made it.
    {{"AmountStillBeingTyped"},
     [](VoucherWindowsTest& t) {
         t.tick(kVoucherListByAmount);
         t.type(kVoucherListAmount, "250");
         t.type(kVoucherListAmount, "-");
     },
     "SZ-2",
     "250"},
    {{"InvoiceNumberPart"},
     [](VoucherWindowsTest& t) {
         // Taken from inside "SZ-2", so a match from the start of the number alone would find
         // nothing.
         t.tick(kVoucherListByInvoice);
         t.type(kVoucherListInvoice, "Z-2");
     },
     "SZ-2",
     "250"},
    {{"NotePartMatchesNone"},
     [](VoucherWindowsTest& t) {
         // All seeded notes are empty, so "x" fits none of them. The total of an empty list must
         // read "0", not blank.
         t.tick(kVoucherListByNote);
         t.type(kVoucherListNote, "x");
     },
     "",
     "0"},
    {{"SupplierChosen"},
     [](VoucherWindowsTest& t) {
         // The supplier filter goes by the current row of the shared list, so the row is placed
         // before the box is ticked.
         t.current("Beszallito", t.other);
         t.tick(kVoucherListBySupplier);
     },
     "SZ-2",
     "250"},
    {{"SupplierGoneStaysListed"}, [](VoucherWindowsTest& t) { t.dropOtherSupplier(); }, "SZ-1 SZ-2", "350"},
    {{"PaymentModeTicked"},
     [](VoucherWindowsTest& t) {
         t.current("Fizmod", 10);
         t.tick(kVoucherListByPayment);
     },
     "SZ-2",
     "250"},
    {{"LaterFromDateKeepsTheUnpaid"}, [](VoucherWindowsTest& t) { t.fromDate(QDate(2026, 12, 11)); }, "SZ-2", "250"},
};
INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherListWindow, ::testing::ValuesIn(kListCases), CaseName());

// Works through the model's flags and the grid's own delegate, the same steps the view takes when
// a cell is edited, so both the right to edit and the parsing of the text are covered.
TEST_F(VoucherWindowsTest, TheSettlementDateIsTypedIntoTheGridButTheTotalIsNot) {
    list->show();
    choose(cheque);
    auto* model = grid()->datasetModel();
    // The dataset's record index is used directly as the model row, so this must be read after
    // choose() has moved to the voucher.
    const int row = grid()->dataset()->currentIndex();
    // Finds a column by its field name, so the test does not depend on the order of the columns;
    // -1 when no column shows the field.
    const auto column = [&](const char* field) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->columnField(c) == QLatin1String(field)) return c;
        return -1;
    };
    EXPECT_FALSE(model->flags(model->index(row, column("OSSZEG"))) & Qt::ItemIsEditable);
    // ASSERT here, unlike the line above, because the typing below makes no sense on a read-only
    // cell.
    ASSERT_TRUE(model->flags(model->index(row, column("SZAMLATELJDATUM"))) & Qt::ItemIsEditable);
    const QModelIndex settled = model->index(row, column("SZAMLATELJDATUM"));
    // Typed as the operator types it; a text that is no date is refused and changes nothing.
    const auto typeDate = [&](const char* text) {
        // The caller owns what createEditor returns, so the pointer frees the editor at the end of
        // each call.
        std::unique_ptr<QWidget> editor(grid()->itemDelegate()->createEditor(grid()->viewport(), {}, settled));
        grid()->itemDelegate()->setEditorData(editor.get(), settled);
        // The cast is unchecked: the delegate has to give a line edit for this column.
        static_cast<QLineEdit*>(editor.get())->setText(QString::fromLatin1(text));
        grid()->itemDelegate()->setModelData(editor.get(), model, settled);
    };
    // Month 13 and day 40 do not exist, though the text has the right shape, so the refusal must
    // come from the date and not from its form.
    typeDate("2026.13.40.");
    EXPECT_TRUE(shownTexts().join('|').contains(QStringLiteral("\": hibás dátum! (pl. 2026.12.14.)")))
        << shownTexts().join('|').toStdString();
    // Still browsing, so the refused text did not even open the record for editing.
    EXPECT_EQ(grid()->dataset()->state(), db::Dataset::State::Browse);
    typeDate("2026.12.14.");
    // Writes the edited record to the table, where the queries below look for it.
    grid()->dataset()->post();
    EXPECT_EQ(value(QStringLiteral("select SZAMLATELJDATUM from BEVJEGY where AZON = :A"), {{"A", cheque}}).toDate(),
              QDate(2026, 12, 14));
    // Rescaled to no decimals, so the comparison with "250" does not depend on how many places the
    // column stores.
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from BEVJEGY where AZON = :A"), {{"A", cheque}})
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              "250");
}

// "+" opens the goods receipt: the list is read again only when a voucher was recorded there.
class RecordingGoodsReceipt : public GoodsReceiptWindow {
public:
    explicit RecordingGoodsReceipt(std::function<void()> recording) : recording_(std::move(recording)) {}
    // The callback runs to its end before this returns, so whatever it recorded is already in the
    // table when the list carries on.
    void showGoodsReceipt() override { recording_(); }

private:
    std::function<void()> recording_;
};

// Tells a list that was read again from one that was not by renaming SZ-2 in the table during the
// first visit. The old number still showing proves that nothing was read; the second visit records
// SZ-3, and then SZ-2b appears along with it.
TEST_F(VoucherWindowsTest, TheNewVoucherIsListedAndAReceiptLeftEmptyReadsNothing) {
    bool records = false;
    // Captures records by reference, so setting it between the two clicks changes what the second
    // visit does.
    RecordingGoodsReceipt receipt([&] {
        if (records)
            voucher(1, other, 1, "2026-12-11", nullptr, "2026-12-11 11:00", "30", "SZ-3", "T");
        else  // changed elsewhere meanwhile: a list read again would show it
            exec(QStringLiteral("update BEVJEGY set BEVJEGYSZAM = 'SZ-2b' where AZON = :A"), {{"A", cheque}});
    });
    list->setGoodsReceipt(&receipt);
    list->show();
    choose(cheque);
    click(kVoucherListAdd, list);  // "+", left with nothing recorded
    EXPECT_EQ(listed(), (QStringList{"SZ-1", "SZ-2"}));
    // The chosen voucher must stay current as well, not just the same rows.
    EXPECT_EQ(grid()->dataset()->field(QStringLiteral("AZON")).toInt(), cheque);
    records = true;
    click(kVoucherListAdd, list);
    // SZ-3 was posted on 11 December, later than the others, so it comes first.
    EXPECT_EQ(listed(), (QStringList{"SZ-3", "SZ-1", "SZ-2b"}));
}

TEST_F(VoucherWindowsTest, DeletingAsksAndTakesTheVoucherOutOfTheActiveList) {
    list->show();
    choose(cheque);
    // Set before the click, because the question is asked and answered while the click is being
    // handled.
    answer(ui::Answer::No);
    click(kVoucherListDelete, list);
    EXPECT_EQ(listed(), (QStringList{"SZ-1", "SZ-2"}));
    choose(cash);
    answer(ui::Answer::Yes);
    click(kVoucherListDelete, list);
    // Deletion keeps the BEVJEGY row and only turns its flag to 'F', while the item lines of the
    // voucher leave KTORZS.
    EXPECT_EQ(value(QStringLiteral("select AKTIV from BEVJEGY where AZON = :A"), {{"A", cash}}).toString(), "F");
    EXPECT_EQ(value(QStringLiteral("select count(*) from KTORZS where BEVJEGYAZON = :A"), {{"A", cash}}).toInt(), 0);
    list->ReloadSlips();
    EXPECT_EQ(listed(), QStringList{"SZ-2"});
}

TEST_F(VoucherWindowsTest, BlokkReprintsTheVoucherWithEveryItem) {
    list->show();
    choose(cash);
    click(kVoucherListReprint, list);
    // ASSERT, because the next lines read printed[0].
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, "Blokk");
    const QString text = productstest::receiptText(printed[0].report);
    EXPECT_TRUE(text.contains(QStringLiteral("TERMÉK BEVÉTELEZÉS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Első Kft."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SZ-1"))) << text.toStdString();
    // The archived line with its unknown VAT key is printed as well.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Kóla 150 2 300")))) << text.toStdString();
    // Price, quantity and line value in this order: 40 × 3 = 120, as 150 × 2 = 300 above.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Víz 40 3 120")))) << text.toStdString();
    // The user whose key voucher() stores in ALKAZON.
    EXPECT_TRUE(text.contains(QStringLiteral("Anna"))) << text.toStdString();

    exec(QStringLiteral("update IBINI set NYOMTATKAJABEVET = 'F' where AZON = 5"));
    ds("Ibini").reopenKeepPosition();
    // The session keeps settings of its own, so changing the table and reopening the dataset is
    // not enough; it is given a fresh reading for workstation 5.
    FindSession(*windows)->setSettings(WorkstationSettings::read(dm->connection(), 5));
    click(kVoucherListReprint, list);
    // The count stays at the one slip from before, so the second click printed nothing.
    EXPECT_EQ(printed.size(), 1u);
}

struct ClearCase : NamedCase {
    int payment;
    bool clearable;
};

// Needs neither database nor windows, since SettlementClearable decides from the payment key
// alone.
class SettlementClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(SettlementClear, OnlyForTransferAndCheque) {
    EXPECT_EQ(SettlementClearable(GetParam().payment), GetParam().clearable);
}

const ClearCase kClearCases[] = {
    {{"Cash"}, 1, false},   {{"Transfer"}, 2, true},      {{"NotPaid"}, 6, false},
    {{"Cheque"}, 10, true}, {{"BankDeposit"}, 11, false}, {{"Commission"}, 12, false},
};
INSTANTIATE_TEST_SUITE_P(Vouchers, SettlementClear, ::testing::ValuesIn(kClearCases), CaseName());

TEST_F(VoucherWindowsTest, TClearsTheSettlementDateOfAChequeVoucher) {
    // The cheque voucher is seeded without a settlement date, so it gets one here to have
    // something to clear.
    exec(QStringLiteral("update BEVJEGY set SZAMLATELJDATUM = '2026-12-12' where AZON = :A"), {{"A", cheque}});
    list->show();
    list->ReloadSlips();
    choose(cheque);
    // The click does not return until the editor closes, so the second lambda does its work while
    // the editor is open and must close it itself.
    whileModal([this] { click(kVoucherListHeader, list); },
               [this] {
                   auto* editor = QApplication::activeModalWidget();
                   EXPECT_EQ(editor->windowTitle(), QStringLiteral("Bevételi jegy módosítás"));
                   click(kVoucherEditorClearSettlement, editor);
                   click(kVoucherEditorExit, editor);
               });
    EXPECT_TRUE(value(QStringLiteral("select SZAMLATELJDATUM from BEVJEGY where AZON = :A"), {{"A", cheque}}).isNull());
    // With its date NULL again the voucher counts as unpaid, so this filter has to find it.
    tick(kVoucherListUnpaidOnly);
    EXPECT_EQ(listed(), QStringList{"SZ-2"});
}

TEST_F(VoucherWindowsTest, ACashVoucherKeepsItsSettlementDate) {
    list->show();
    choose(cash);
    whileModal([this] { click(kVoucherListHeader, list); },
               [this] {
                   auto* editor = QApplication::activeModalWidget();
                   // The window side of SettlementClearable(1) being false: the button is disabled
                   // rather than refusing after a click.
                   EXPECT_FALSE(widget<QPushButton>(kVoucherEditorClearSettlement, editor)->isEnabled());
                   click(kVoucherEditorExit, editor);
               });
}

// A voucher's payment mode is picked among the modes a supplier is paid in: "Vegyes", whose
// parts only a customer's split payment gives, is not offered.
TEST_F(VoucherWindowsTest, ThePaymentPickerOffersNoMixedPayment) {
    list->show();
    choose(cash);
    whileModal([this] { click(kVoucherListHeader, list); },
               [this] {
                   auto* editor = QApplication::activeModalWidget();
                   auto* modes = widget<QComboBox>(kVoucherEditorPaymentMode, editor);
                   // Looked up by the key stored with each entry, not by its caption; findData
                   // gives -1 for a key that is not there, which is what is wanted for 9.
                   EXPECT_GE(modes->findData(1), 0);
                   EXPECT_GE(modes->findData(10), 0);
                   EXPECT_EQ(modes->findData(9), -1);
                   click(kVoucherEditorExit, editor);
               });
}

TEST_F(VoucherWindowsTest, ActiveIsStoredAtOnceAndEscapeDropsWhatWasTyped) {
    list->show();
    choose(cheque);
    whileModal([this] { click(kVoucherListHeader, list); },
               [this] {
                   auto* editor = QApplication::activeModalWidget();
                   settingstest::typeInto(widget<QLineEdit>(kVoucherEditorInvoice, editor), QStringLiteral("ÚJ"));
                   // click() rather than setChecked(), so that the box also emits clicked, as it
                   // does under the mouse.
                   widget<QCheckBox>(kVoucherEditorActive, editor)->click();
                   // Typed after the flag was stored, so it is still unsaved when Escape comes;
                   // the note in the table must stay empty.
                   settingstest::typeInto(widget<QLineEdit>(kVoucherEditorNote, editor), QStringLiteral("elvetve"));
                   QTest::keyClick(editor, Qt::Key_Escape);
               });
    EXPECT_EQ(value(QStringLiteral("select AKTIV from BEVJEGY where AZON = :A"), {{"A", cheque}}).toString(), "F");
    EXPECT_EQ(value(QStringLiteral("select MEGJEGY from BEVJEGY where AZON = :A"), {{"A", cheque}}).toString(), "");
    // The flag now reads 'F', so the voucher has left the active list.
    EXPECT_EQ(listed(), QStringList{"SZ-1"});
}

TEST_F(VoucherWindowsTest, KilepesStoresTheHeaderAndABadDateIsRefusedInPlace) {
    list->show();
    choose(cheque);
    whileModal([this] { click(kVoucherListHeader, list); },
               [this] {
                   auto* editor = QApplication::activeModalWidget();
                   settingstest::typeInto(widget<QLineEdit>(kVoucherEditorInvoice, editor), QStringLiteral("ÚJ-9"));
                   auto* due = widget<QLineEdit>(kVoucherEditorDue, editor);
                   due->setText(QStringLiteral("2026.13.45."));
                   // The first try must leave the editor open with the bad text still in the
                   // field, so the operator can correct it; the second try, with a real date,
                   // stores it together with the invoice number.
                   click(kVoucherEditorExit, editor);
                   EXPECT_TRUE(editor->isVisible());
                   EXPECT_EQ(due->text(), QStringLiteral("2026.13.45."));
                   due->setText(QStringLiteral("2027.01.31."));
                   click(kVoucherEditorExit, editor);
               });
    EXPECT_TRUE(shownTexts().join('|').contains(QStringLiteral("\": hibás dátum! (pl. 2026.12.14.)")))
        << shownTexts().join('|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select BEVJEGYSZAM from BEVJEGY where AZON = :A"), {{"A", cheque}}).toString(),
              "ÚJ-9");
    EXPECT_EQ(
        value(QStringLiteral("select SZAMLAFIZHATIDODATUM from BEVJEGY where AZON = :A"), {{"A", cheque}}).toDate(),
        QDate(2027, 1, 31));
    // The new number shows without the test asking for a reload.
    EXPECT_EQ(listed(), (QStringList{"SZ-1", "ÚJ-9"}));
}

// The seeded voucher has one line in KTORZS and one in KTOROL, and the window must show both as
// one list.
TEST_F(VoucherWindowsTest, ItemsComeFromBothLedgersAndPreviewTheVoucher) {
    list->show();
    choose(cash);
    whileModal([this] { click(kVoucherListItems, list); },
               [this] {
                   auto* items = QApplication::activeModalWidget();
                   EXPECT_EQ(items->windowTitle(), QStringLiteral("Bevételi jegy tételei"));
                   db::Dataset* rows = widget<ui::TAutosizeDBGrid>(kVoucherItemsGrid, items)->dataset();
                   rows->fetchAll();
                   ASSERT_EQ(rows->recordCount(), 2);
                   QStringList names, vat;
                   for (int r = 0; r < 2; ++r) {
                       names << rows->value(r, rows->fieldIndex(QStringLiteral("MEGNEV"))).toString();
                       vat << rows->value(r, rows->fieldIndex(QStringLiteral("AFA"))).toString();
                   }
                   EXPECT_EQ(names, (QStringList{"Kóla", "Víz"}));
                   EXPECT_FALSE(vat[0].isEmpty());
                   // VAT key 999 matches no rate, so the cell is blank, yet the row itself must
                   // not drop out.
                   EXPECT_TRUE(vat[1].isEmpty());
                   click(kVoucherItemsArrange, items);
                   click(kVoucherItemsPreview, items);
                   click(kVoucherItemsClose, items);
               });
    ASSERT_EQ(previewed.size(), 1u);
    // Víz exists only as the archived line, so finding it shows that the preview reads KTOROL too.
    EXPECT_TRUE(productstest::receiptText(previewed[0].report).contains(QStringLiteral("Víz")));
}

}  // namespace
