#include "core/Keres.h"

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
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

const char* const kModeCaptions[6] = {"Termékek", "Tagok", "Tanfolyam", "Rendelés", "Összesítő", "Termék bevételezés"};

}  // namespace

TKeres::TKeres(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session) {
    setObjectName(QStringLiteral("Keres"));
    setWindowTitle(QStringLiteral("Keresés"));
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    query1_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Query1"), QString(), readOnly);
    query2_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Query2"), QString(), readOnly);

    auto* modeChoice = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        modeButtons_[i] = new QRadioButton(QString::fromUtf8(kModeCaptions[i]), this);
        modeChoice->addButton(modeButtons_[i]);
        modeButtons_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        modeButtons_[i]->setVisible(false);
    }
    caption_ = new QLabel(QStringLiteral("Megnev:"), this);
    caption_->setObjectName(QStringLiteral("Panel1"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Edit1"));
    text_->setToolTip(QStringLiteral("Megnevezés"));
    text_->setMaxLength(80);
    text_->installEventFilter(this);

    productChoice_ = new ui::TRadioGroup(this);
    productChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    productChoice_->setItems({QStringLiteral("Termék"), QStringLiteral("Csoport"), QStringLiteral("Receptúra")});
    productChoice_->setItemIndex(0);
    groups_ = new ui::DBLookupComboBox(this);
    groups_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    groups_->setMaxVisibleItems(20);
    groups_->setVisible(false);
    orderState_ = new ui::TRadioGroup(this);
    orderState_->setObjectName(QStringLiteral("RadioGroup2"));
    orderState_->setItems({QStringLiteral("Aktív"), QStringLiteral("Passzív")});
    orderState_->setItemIndex(0);
    orderKey_ = new ui::TRadioGroup(this);
    orderKey_->setObjectName(QStringLiteral("RadioGroup3"));
    orderKey_->setItems({QStringLiteral("Név"), QStringLiteral("Sorszám")});
    orderKey_->setItemIndex(0);
    receiptKey_ = new ui::TRadioGroup(this);
    receiptKey_->setObjectName(QStringLiteral("RadioGroup4"));
    receiptKey_->setItems({QStringLiteral("Sorszám"), QStringLiteral("Összeg"), QStringLiteral("Név")});
    receiptKey_->setItemIndex(0);

    deadlineBox_ = new QGroupBox(this);
    deadlineBox_->setObjectName(QStringLiteral("GroupBox1"));
    deadlineBox_->setToolTip(QStringLiteral("Határidő"));
    deadline_ = new QCheckBox(QStringLiteral("Határidő"), deadlineBox_);
    deadline_->setObjectName(QStringLiteral("CheckBox1"));
    from_ = new QDateEdit(clock_->now().date(), deadlineBox_);
    from_->setObjectName(QStringLiteral("DateTimePicker1"));
    to_ = new QDateEdit(clock_->now().date(), deadlineBox_);
    to_->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    }
    auto* deadlineLayout = new QHBoxLayout(deadlineBox_);
    deadlineLayout->addWidget(deadline_);
    deadlineLayout->addWidget(new QLabel(QStringLiteral("Határidőtől:"), deadlineBox_));
    deadlineLayout->addWidget(from_);
    deadlineLayout->addWidget(new QLabel(QStringLiteral("Határidőig:"), deadlineBox_));
    deadlineLayout->addWidget(to_);

    figuresBox_ = new QGroupBox(this);
    figuresBox_->setObjectName(QStringLiteral("GroupBox2"));
    figuresBox_->setToolTip(QStringLiteral("Összesen"));
    auto* figuresLayout = new QHBoxLayout(figuresBox_);
    auto figure = [&](const char* name, const char* label) {
        auto* e = new QLineEdit(QStringLiteral("0"), figuresBox_);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        figuresLayout->addWidget(new QLabel(QString::fromUtf8(label), figuresBox_));
        figuresLayout->addWidget(e);
        return e;
    };
    total_ = figure("Edit2", "Összesen:");
    deposit_ = figure("Edit3", "Előleg:");
    toPay_ = figure("Edit4", "Fizet:");

    grid_ = new ui::TAutosizeDBGrid(this);
    grid_->setObjectName(QStringLiteral("AutosizeDBGrid1"));
    grid_->setDataset(query1_.get());
    grid_->installEventFilter(this);
    linesGrid_ = new ui::TAutosizeDBGrid(this);
    linesGrid_->setObjectName(QStringLiteral("AutosizeDBGrid2"));
    linesGrid_->setDataset(query2_.get());

    search_ = new QPushButton(QStringLiteral("Keres"), this);
    search_->setObjectName(QStringLiteral("BitBtn1"));
    jump_ = new QPushButton(QStringLiteral("Ugrás"), this);
    jump_->setObjectName(QStringLiteral("BitBtn2"));
    exit_ = new QPushButton(QStringLiteral("Kilépés"), this);
    exit_->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {search_, jump_, exit_}) b->setAutoDefault(false);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(caption_);
    textRow->addWidget(text_, 1);
    textRow->addWidget(groups_, 1);
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{productChoice_, orderState_, orderKey_, receiptKey_})
        choices->addWidget(w);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search_);
    buttons->addWidget(jump_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addLayout(choices);
    layout->addWidget(deadlineBox_);
    layout->addWidget(grid_, 2);
    layout->addWidget(figuresBox_);
    layout->addWidget(linesGrid_, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    ui::on(search_, &QPushButton::clicked, this, [this] { RunSearch(); });
    ui::on(jump_, &QPushButton::clicked, this, [this] { Jump(); });
    ui::on(exit_, &QPushButton::clicked, this, [this] { ExitClick(); });
    ui::on(grid_, &QAbstractItemView::doubleClicked, this, [this] { Jump(); });
    ui::on(query1_.get(), &db::Dataset::currentChanged, this, [this] {
        if (mode_ == SearchPreOrders) ShowOrderLines();
    });
    ui::on(productChoice_, &ui::TRadioGroup::itemIndexChanged, this, [this] { productChoiceClicked(); });
    ui::on(groups_, qOverload<int>(&QComboBox::activated), this, [this] { RunSearch(); });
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
    ui::on(deadline_, &QCheckBox::clicked, this, [this] { RunSearch(); });
    ui::on(from_, &QDateEdit::dateChanged, this, [this](const QDate& d) { to_->setDate(d); });
    ui::on(text_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(text_); });
}

// The grids read the datasets: they go first.
TKeres::~TKeres() {
    delete grid_;
    delete linesGrid_;
}

void TKeres::SetSearchMode(int mode, SearchCaller* caller) {
    if (mode < 1 || mode > 6) return;
    if (caller) caller_ = caller;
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
    groups_->setVisible(products && productChoice_->itemIndex() == 1);
    caption_->setText(SearchCaption(mode, productChoice_->itemIndex(), orderKey_->itemIndex()));
    if (mode == SearchPreOrders) {
        from_->setDate(clock_->now().date());
        to_->setDate(clock_->now().date());
        deadline_->setChecked(false);
        clearFigures();
    }
}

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

void TKeres::RunSearch() {
    const SearchStatement st = BuildSearch(request());
    if (!st.error.isEmpty()) {
        ui::Messages::warning(st.error);
        return;
    }
    // Mode 4 away from the active orders: nothing happens at all.
    if (mode_ == SearchPreOrders && !st.run) return;
    query1_->close();
    query1_->setSql(st.sql.join(QLatin1Char('\n')));
    if (mode_ == SearchPreOrders) {
        query2_->close();
        clearFigures();
    }
    if (!st.run) return;
    for (auto it = st.params.constBegin(); it != st.params.constEnd(); ++it) query1_->setParam(it.key(), it.value());
    query1_->open();
    if (!query1_->isEmpty()) grid_->AutoSizeColumns();
    if (mode_ == SearchPreOrders && !query1_->isEmpty()) ShowOrderLines();
}

QVariant TKeres::unitKey() const { return session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant(); }

void TKeres::clearFigures() {
    for (QLineEdit* e : {total_, deposit_, toPay_}) e->setText(QStringLiteral("0"));
}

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

void TKeres::Jump() {
    if (!query1_->isOpen() || query1_->isEmpty() || query1_->currentIndex() < 0) return;
    if (mode_ == SearchPreOrders && orderState_->itemIndex() != 0) return;
    const int row = query1_->currentIndex();
    const bool keyFirst = mode_ == SearchPreOrders || mode_ == SearchReceipts;
    const QVariant key = query1_->value(row, keyFirst ? 0 : 1);
    QDateTime paidAt;
    if (mode_ == SearchReceipts)
        paidAt = query1_->value(row, query1_->fieldIndex(QStringLiteral("FIZDATUM"))).toDateTime();
    query1_->close();
    SearchData(dm_).placeCallerListsOn(mode_, key);
    if (caller_) caller_->SearchJumped(mode_, key, paidAt);
    accept();
}

void TKeres::ExitClick() { reject(); }

void TKeres::reject() {
    query1_->close();
    query2_->close();
    text_->clear();
    QDialog::reject();
}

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

void TKeres::FormShow() {
    db::Dataset& groups = SearchData(dm_).productGroups();
    query1_->close();
    groups_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    if (!text_->text().isEmpty() || groups_->isVisible()) RunSearch();
    ui::CheckRequiredEdits(this, true);
    if (text_->isEnabled()) text_->setFocus();
}

void TKeres::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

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
