/*
 * Runs a dialog that searches in one of six modes and hands the chosen row to the window that
 * asked for it. SetSearchMode comes first: it stores the mode and the caller and decides which
 * controls show. RunSearch gathers the controls into a SearchRequest, lets BuildSearch turn it
 * into SQL and opens query1_ for the result grid. In pre-order mode ShowOrderLines follows the
 * current row and fills query2_ and the three figures. Jump passes the row's key to the caller and
 * accepts the dialog, while reject leaves without telling the caller.
 */
#include "core/Keres.h"

#include "ui_Keres.h"

#include "core/SearchData.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

namespace {

// The search modes' buttons, hidden: the caller picks the mode.
const char* const kModeButtons[6] = {"RadioButton1", "RadioButton2", "RadioButton3",
                                     "RadioButton4", "RadioButton5", "RadioButton6"};

}  // namespace

TKeres::TKeres(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), ui_(std::make_unique<Ui::Keres>()) {
    // The form has to be built before the designed lookups below, which fetch its controls by
    // name.
    ui_->setupUi(this);
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    query1_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Query1"), QString(), readOnly);
    query2_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Query2"), QString(), readOnly);

    for (int i = 0; i < 6; ++i) modeButtons_[i] = designed<QRadioButton>(this, kModeButtons[i]);
    caption_ = designed<QLabel>(this, "Panel1");
    text_ = designed<QLineEdit>(this, "Edit1");
    text_->installEventFilter(this);
    productChoice_ = designed<ui::TRadioGroup>(this, "RadioGroup1");
    groups_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    orderState_ = designed<ui::TRadioGroup>(this, "RadioGroup2");
    orderKey_ = designed<ui::TRadioGroup>(this, "RadioGroup3");
    receiptKey_ = designed<ui::TRadioGroup>(this, "RadioGroup4");
    // The group list is tabbed to after the product choice's items, beside which it shows.
    QWidget::setTabOrder(productChoice_->button(productChoice_->count() - 1), groups_);
    deadlineBox_ = designed<QGroupBox>(this, "GroupBox1");
    deadline_ = designed<QCheckBox>(this, "CheckBox1");
    from_ = designed<QDateEdit>(this, "DateTimePicker1");
    to_ = designed<QDateEdit>(this, "DateTimePicker2");
    for (QDateEdit* d : {from_, to_}) d->setDate(clock_->now().date());
    figuresBox_ = designed<QGroupBox>(this, "GroupBox2");
    total_ = designed<QLineEdit>(this, "Edit2");
    deposit_ = designed<QLineEdit>(this, "Edit3");
    toPay_ = designed<QLineEdit>(this, "Edit4");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    grid_->setDataset(query1_.get());
    grid_->installEventFilter(this);
    linesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    linesGrid_->setDataset(query2_.get());
    search_ = designed<QPushButton>(this, "BitBtn1");
    jump_ = designed<QPushButton>(this, "BitBtn2");
    exit_ = designed<QPushButton>(this, "BitBtn3");

    ui::on(search_, &QPushButton::clicked, this, [this] { RunSearch(); });
    ui::on(jump_, &QPushButton::clicked, this, [this] { Jump(); });
    ui::on(exit_, &QPushButton::clicked, this, [this] { ExitClick(); });
    ui::on(grid_, &QAbstractItemView::doubleClicked, this, [this] { Jump(); });
    // Pre-orders are the only mode with a second grid, so only there does moving to another row
    // load the lines of the order under the cursor.
    ui::on(query1_.get(), &db::Dataset::currentChanged, this, [this] {
        if (mode_ == SearchPreOrders) ShowOrderLines();
    });
    ui::on(productChoice_, &ui::TRadioGroup::itemIndexChanged, this, [this] { productChoiceClicked(); });
    // Qt sends activated for the user's choice only, so filling or reloading the list from code
    // starts no search.
    ui::on(groups_, qOverload<int>(&QComboBox::activated), this, [this] { RunSearch(); });
    // Text typed for one key or state is dropped when another is picked. No search runs at that
    // point; it waits for Enter or the search button.
    auto clearAndFocus = [this] {
        text_->clear();
        text_->setFocus();
    };
    ui::on(orderState_, &ui::TRadioGroup::itemIndexChanged, this, clearAndFocus);
    ui::on(receiptKey_, &ui::TRadioGroup::itemIndexChanged, this, clearAndFocus);
    ui::on(orderKey_, &ui::TRadioGroup::itemIndexChanged, this, [this, clearAndFocus] {
        caption_->setText(SearchCaption(mode_, 0, orderKey_->itemIndex()));
        clearAndFocus();
    });
    // clicked is not sent by setChecked, so SetSearchMode can untick the box without starting a
    // search.
    ui::on(deadline_, &QCheckBox::clicked, this, [this] { RunSearch(); });
    // Moving the start pulls the end to the same day, so a longer range is set start first. With 3
    // to 20 May showing, changing the start to 10 May gives 10 to 10 May.
    ui::on(from_, &QDateEdit::dateChanged, this, [this](const QDate& d) { to_->setDate(d); });
    ui::on(text_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(text_); });
}

// The grids read the datasets: they go first.
TKeres::~TKeres() {
    // Child widgets would otherwise be deleted by the QDialog base, after the members query1_ and
    // query2_ are already gone.
    delete grid_;
    delete linesGrid_;
}

// Must run before the dialog is shown, because FormShow and RunSearch rely on the mode and control
// visibility set here.
void TKeres::SetSearchMode(int mode, SearchCaller* caller) {
    if (mode < 1 || mode > 6) return;
    // A null caller keeps the one set earlier. The pointer is not owned, so that window must live
    // as long as the dialog may still call it.
    if (caller) caller_ = caller;
    // The checked button still tells the previous mode here, so this test has to come before
    // setChecked. Asking for the same mode again keeps the text, and so do the modes above
    // SearchPreOrders.
    if (mode <= SearchPreOrders && !modeButtons_[mode - 1]->isChecked()) text_->clear();
    modeButtons_[mode - 1]->setChecked(true);
    mode_ = mode;
    const bool products = mode == SearchProducts || mode == SearchGoodsReceipt;
    productChoice_->setVisible(products);
    receiptKey_->setVisible(mode == SearchReceipts);
    orderState_->setVisible(mode == SearchPreOrders);
    orderKey_->setVisible(mode == SearchPreOrders);
    deadlineBox_->setVisible(mode == SearchPreOrders);
    figuresBox_->setVisible(mode == SearchPreOrders);
    linesGrid_->setVisible(mode == SearchPreOrders);
    // The group list shows only when the products are chosen by group, item 1 of the product
    // choice.
    groups_->setVisible(products && productChoice_->itemIndex() == 1);
    caption_->setText(SearchCaption(mode, productChoice_->itemIndex(), orderKey_->itemIndex()));
    if (mode == SearchPreOrders) {
        from_->setDate(clock_->now().date());
        // Set explicitly although from_ drags to_ along: if from_ already shows today, no
        // dateChanged is sent and to_ would keep an older range.
        to_->setDate(clock_->now().date());
        deadline_->setChecked(false);
        clearFigures();
    }
}

// Takes a snapshot of the controls, the caller's filters and the session's unit. Without a caller
// the four caller fields keep the defaults of SearchRequest.
SearchRequest TKeres::request() const {
    SearchRequest r;
    r.mode = mode_;
    r.productChoice = productChoice_->itemIndex();
    r.orderState = orderState_->itemIndex();
    r.orderKey = orderKey_->itemIndex();
    r.receiptKey = receiptKey_->itemIndex();
    r.deadline = deadline_->isChecked();
    r.deadlineFrom = from_->date();
    r.deadlineTo = to_->date();
    r.text = text_->text();
    if (caller_) {
        r.productsInactive = caller_->ProductsInactive();
        r.coursesInactive = caller_->CoursesInactive();
        r.courseGroupFilter = caller_->CourseGroupFilter();
        r.listsActiveOrders = caller_->ListsActiveOrders();
    }
    const SearchData data(dm_);
    r.unit = unitKey();
    r.productGroup = data.productGroupKey();
    r.courseGroup = data.courseGroupKey();
    return r;
}

// A refused request leaves the previous result on screen, as the warning returns before query1_ is
// touched. In modes other than pre-orders, a statement not marked to run still closes the query,
// so the grid ends up without rows.
void TKeres::RunSearch() {
    const SearchStatement st = BuildSearch(request());
    if (!st.error.isEmpty()) {
        ui::Messages::warning(st.error);
        return;
    }
    // Mode 4 away from the active orders: nothing happens at all.
    if (mode_ == SearchPreOrders && !st.run) return;
    // The order matters: close the old result, replace the SQL, set its parameters, then open.
    query1_->close();
    query1_->setSql(st.sql.join(QLatin1Char('\n')));
    if (mode_ == SearchPreOrders) {
        // The lines and figures belong to an order of the old result. They are emptied now because
        // a search that finds nothing never reaches ShowOrderLines.
        query2_->close();
        clearFigures();
    }
    if (!st.run) return;
    for (auto it = st.params.constBegin(); it != st.params.constEnd(); ++it) query1_->setParam(it.key(), it.value());
    query1_->open();
    if (!query1_->isEmpty()) grid_->AutoSizeColumns();
    if (mode_ == SearchPreOrders && !query1_->isEmpty()) ShowOrderLines();
}

// A key of 0 or below counts as no unit and becomes a null QVariant, not the number 0.
QVariant TKeres::unitKey() const { return session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant(); }

void TKeres::clearFigures() {
    for (QLineEdit* e : {total_, deposit_, toPay_}) e->setText(QStringLiteral("0"));
}

// Column 0 of query1_ must hold the order's key and ELOLEG its deposit. With no open query or
// current row it returns early and leaves the lines and figures as they are.
void TKeres::ShowOrderLines() {
    if (!query1_->isOpen() || query1_->currentIndex() < 0) return;
    const QVariant order = query1_->value(query1_->currentIndex(), 0);
    const SearchData data(dm_);
    const QVariant unit = unitKey();
    const QVariant op = session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant();
    data.openOrderLines(*query2_, order, unit, op);
    if (!query2_->isEmpty()) linesGrid_->AutoSizeColumns();

    const db::Decimal lines = data.orderLinesTotal(order, unit, op);
    const int depositColumn = query1_->fieldIndex(QStringLiteral("ELOLEG"));
    const db::Decimal deposit = query1_->value(query1_->currentIndex(), depositColumn).value<db::Decimal>();
    total_->setText(ui::ShortDecimalText(lines));
    deposit_->setText(ui::ShortDecimalText(deposit));
    toPay_->setText(ui::ShortDecimalText(lines + deposit));
}

// Does nothing without a current row, or for pre-orders in any state but the first item.
void TKeres::Jump() {
    if (!query1_->isOpen() || query1_->isEmpty() || query1_->currentIndex() < 0) return;
    if (mode_ == SearchPreOrders && orderState_->itemIndex() != 0) return;
    const int row = query1_->currentIndex();
    // The key's column depends on the mode's SELECT: column 0 for pre-orders and receipts, column
    // 1 for the others. A change to those column lists has to be matched here.
    const bool keyFirst = mode_ == SearchPreOrders || mode_ == SearchReceipts;
    const QVariant key = query1_->value(row, keyFirst ? 0 : 1);
    QDateTime paidAt;
    if (mode_ == SearchReceipts)
        paidAt = query1_->value(row, query1_->fieldIndex(QStringLiteral("FIZDATUM"))).toDateTime();
    // Key and payment date are copied out above because the row cannot be read once the query is
    // closed. The lists are placed before the caller is told, so SearchJumped finds them already
    // moved.
    query1_->close();
    SearchData(dm_).placeCallerListsOn(mode_, key);
    if (caller_) caller_->SearchJumped(mode_, key, paidAt);
    accept();
}

void TKeres::ExitClick() { reject(); }

// Qt routes Esc and closing the window through reject, so overriding it gives them the same
// cleanup as the exit button. Jump ends with accept instead, which keeps the text, and the next
// FormShow searches with it again unless SetSearchMode clears it.
void TKeres::reject() {
    query1_->close();
    query2_->close();
    text_->clear();
    QDialog::reject();
}

// Item 1 searches by group and needs a fresh group list; the other items search by text, which is
// selected so that typing replaces it. Either way the search runs again at once.
void TKeres::productChoiceClicked() {
    const int choice = productChoice_->itemIndex();
    caption_->setText(SearchCaption(SearchProducts, choice, 0));
    groups_->setVisible(choice == 1);
    if (choice == 1) {
        groups_->reload();
    } else {
        text_->setFocus();
        text_->selectAll();
    }
    RunSearch();
}

// Runs at each showing and drops the rows left from the last one.
void TKeres::FormShow() {
    db::Dataset& groups = SearchData(dm_).productGroups();
    query1_->close();
    groups_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // isVisible is true only once the dialog itself is showing, so this test works from showEvent
    // but would fail before exec. With no text and no group list the grid stays empty until the
    // user searches.
    if (!text_->text().isEmpty() || groups_->isVisible()) RunSearch();
    ui::CheckRequiredEdits(this, true);
    if (text_->isEnabled()) text_->setFocus();
}

void TKeres::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Enter in the text searches and Enter in the grid jumps. Returning true keeps the key from the
// dialog, which would otherwise press its default button. The line edit does not see it either, so
// its editingFinished comes only when focus leaves.
bool TKeres::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == text_) ui::runGuarded([this] { RunSearch(); });
            if (watched == grid_) ui::runGuarded([this] { Jump(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
