#include "frontdesk/mainwindow/FomenuTab.h"

#include "ui_FomenuTab.h"

#include "core/CodeRouting.h"
#include "core/MemberLookup.h"
#include "core/Money.h"
#include "core/PassChangeWriter.h"
#include "core/PassRoles.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/mainwindow/FomenuDrawing.h"
#include "frontdesk/mainwindow/FomenuPassActions.h"
#include "frontdesk/mainwindow/ProductLineActions.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace kelvora {
namespace {

// A button of the tab: off while its handler runs, the handler guarded.
void connectButton(QObject* owner, QPushButton* pb, std::function<void()> action) {
    QObject::connect(pb, &QPushButton::clicked, owner, [pb, action = std::move(action)] {
        ui::ButtonDisabler off(pb);
        ui::runGuarded(action);
    });
}

int intAt(const db::Dataset& d, int row, const char* field) {
    return d.value(row, d.fieldIndex(QString::fromLatin1(field))).toInt();
}

QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

QDate dateAt(const db::Dataset& d, int row, const char* field) {
    const QVariant v = d.value(row, d.fieldIndex(QString::fromLatin1(field)));
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Owner drawing of the tab's lists: the list's rule gives the colours, the column its
// alignment; text 2 pixels right of and below the corner.
class FomenuDelegate : public ui::GridCellDelegate {
public:
    using Rule = std::function<CellLook(const QModelIndex&, const QString& text, bool selected)>;
    FomenuDelegate(QObject* parent, Rule rule) : ui::GridCellDelegate(parent), rule_(std::move(rule)) {}
    QHash<int, ColumnAlign> alignment;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (model && model->isFlagColumn(index.column())) return ui::GridCellDelegate::paint(painter, option, index);
        const bool selected = option.state & QStyle::State_Selected;
        const QString text = FomenuCellText(index);
        const CellLook look = rule_(index, text, selected);
        painter->save();
        if (look.background)
            painter->fillRect(option.rect, *look.background);
        else
            painter->fillRect(option.rect, look.highlight ? option.palette.highlight() : option.palette.base());
        const QColor pen =
            look.text ? *look.text
                      : (look.highlight ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->setPen(pen);
        painter->setFont(option.font);
        switch (alignment.value(index.column(), ColumnAlign::Left)) {
        case ColumnAlign::Left:
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
            break;
        case ColumnAlign::Right:
            painter->drawText(option.rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
            break;
        case ColumnAlign::Centre:
            painter->drawText(option.rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
            break;
        }
        painter->restore();
    }

private:
    Rule rule_;
};

FomenuDelegate* delegateOf(ui::TAutosizeDBGrid* grid) { return static_cast<FomenuDelegate*>(grid->itemDelegate()); }

// A list of the tab: its dataset and a bold header.
void bindGrid(ui::TAutosizeDBGrid* grid, db::Dataset* dataset) {
    grid->setDataset(dataset);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
}

// The code field and the amount display stand out by a share of the desk's own font size.
void enlargeFont(QWidget* w, qreal factor) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * factor);
    w->setFont(f);
}

const QString kRestingName = QStringLiteral("NÉV :");
const QString kRestingProduct = QStringLiteral("MEGNEVEZÉS :");

}  // namespace

QString FomenuCellText(const QModelIndex& index) {
    const QVariant v = index.data(Qt::EditRole);
    if (v.userType() == qMetaTypeId<db::Decimal>()) return AmountText(v);
    return index.data(Qt::DisplayRole).toString();
}

QStringList ProductQuickQueryFields(const std::vector<db::FieldInfo>& fields) {
    auto named = [&](const QString& name) {
        for (const db::FieldInfo& f : fields)
            if (f.name == name) return name;
        return QString();
    };
    // The quantity and the amount are the first two computed columns, however the
    // statement names them ("F_1", "F_2" or nothing).
    QStringList computed;
    for (const db::FieldInfo& f : fields)
        if (f.relation.isEmpty() && f.name != QLatin1String("MEGNEV") && f.name != QLatin1String("FIZETESMOD") &&
            f.name != QLatin1String("EAN"))
            computed << f.name;
    auto at = [&](int i) { return i < static_cast<int>(fields.size()) ? fields[i].name : QString(); };
    QString megnev = named(QStringLiteral("MEGNEV"));
    QString fizmod = named(QStringLiteral("FIZETESMOD"));
    QString ean = named(QStringLiteral("EAN"));
    return {megnev.isEmpty() ? at(0) : megnev, computed.value(0, at(1)), computed.value(1, at(2)),
            fizmod.isEmpty() ? at(3) : fizmod, ean.isEmpty() ? at(4) : ean};
}

QStringList CashTotalSql(char button) {
    switch (button) {
    case 'B':
        return {
            QStringLiteral("select sum(berletar*mennyiseg),count(*) from BTORZS where fizmodazon=1 and "
                           "tagokazon<>1 and datum between :Datumtol and :Datumig")};
    case 'N':
        return {
            QStringLiteral("select sum(berletar*mennyiseg),count(*) from BTORZS where fizmodazon=1 and "
                           "tagokazon=1 and datum between :Datumtol and :Datumig")};
    case 'E':
        return {QStringLiteral("select -sum(kajaar*mennyiseg),count(*)"), QStringLiteral("from KTORZS"),
                QStringLiteral("where fizmodazon=1"), QStringLiteral("and mennyiseg<0"),
                QStringLiteral("and datum between :Datumtol and :Datumig")};
    default: return {};
    }
}

TFomenuTab::TFomenuTab(db::DataModule& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), runner_(dm.connection()), ui_(std::make_unique<Ui::Fomenu>()) {
    // The frame's page is TabSheet1; this is what it holds.
    setObjectName(QStringLiteral("Fomenu"));
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    passQuery_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("BTorzsQuery2"), QString(), readOnly);
    buildLayout();
}

TFomenuTab::~TFomenuTab() = default;

QPushButton* TFomenuTab::button(const QString& name) const { return buttons_.value(name); }

ColumnAlign TFomenuTab::columnAlignment(ui::TAutosizeDBGrid* grid, int column) const {
    return delegateOf(grid)->alignment.value(column, ColumnAlign::Left);
}

void TFomenuTab::setButtonAction(const QString& buttonName, std::function<void()> action) {
    actions_.insert(buttonName, std::move(action));
}

void TFomenuTab::runButtonAction(const QString& buttonName) {
    const std::function<void()> action = actions_.value(buttonName, &NotYetAvailable);
    action();
}

void TFomenuTab::setCheckOut(bool on) { CheckBox1_->setChecked(on); }

void TFomenuTab::buildLayout() {
    ui_->setupUi(this);
    Edit1_ = ui_->Edit1;
    Edit8_ = ui_->Edit8;
    CheckBox1_ = ui_->CheckBox1;
    CheckBox7_ = ui_->CheckBox7;
    CheckBox8_ = ui_->CheckBox8;
    combo8_ = ui_->DBLookupComboBox8;
    combo10_ = ui_->DBLookupComboBox10;
    picker11_ = ui_->DateTimePicker11;
    picker8_ = ui_->DateTimePicker8;
    grid1_ = ui_->AutosizeDBGrid1;
    grid17_ = ui_->AutosizeDBGrid17;
    grid18_ = ui_->AutosizeDBGrid18;
    grid23_ = ui_->AutosizeDBGrid23;
    grid30_ = ui_->AutosizeDBGrid30;
    Panel149_ = ui_->Panel149;
    Panel150_ = ui_->Panel150;
    Panel151_ = ui_->Panel151;
    Panel152_ = ui_->Panel152;
    for (QPushButton* b : findChildren<QPushButton*>()) buttons_.insert(b->objectName(), b);
    for (const char* name : {"BitBtn61", "BitBtn159", "BitBtn160", "BitBtn161"})
        buttons_.value(QLatin1String(name))->hide();
    enlargeFont(Edit1_, 1.4);
    enlargeFont(Panel149_, 1.6);
    enlargeFont(Panel150_, 1.6);
    picker11_->setDate(clock_->now().date());
    picker8_->setDate(clock_->now().date());

    bindGrid(grid1_, &dm_.dataset(QStringLiteral("BTorzsQuery1")));
    grid1_->datasetModel()->setColumns(
        {"NEV", "EAN", "MEGNEV", "BERLETAR", "ALKALOM", "LEJARDATUM", "NAPIJEGYESNEV", "MEGJEGY", "ERVDATUM",
         "ERVDATUMIG", "SZUNDATUMTOL", "SZUNDATUMIG", "MEGNEV1", "MEGNEV2", "NEV1", "DATUM", "KULCS"},
        {"NÉV", "VONALKÓD", "BÉRLET", "ÁR", "ALK", "LEJÁR", "NAPIJEGYESNÉV", "MEGJEGYZÉS", "ÉRVÉNYESTÓL", "ÉRVÉNYESIG",
         "SZÜNETELTŐL", "SZÜNETELIG", "FIZ.MÓD", "VÁSMÓD", "KEZELŐ", "VÁSÁRLÁS DÁTUM", "KULCS"});
    grid1_->setItemDelegate(new FomenuDelegate(grid1_, [this](const QModelIndex& index, const QString& text, bool sel) {
        const db::Dataset& d = *grid1_->dataset();
        const int r = index.row();
        PassRowFacts f;
        f.expiry = dateAt(d, r, "LEJARDATUM");
        f.occasions = d.value(r, d.fieldIndex(QStringLiteral("ALKALOM")));
        f.payMode = intAt(d, r, "FIZMODAZON");
        f.member = intAt(d, r, "TAGOKAZON");
        f.purchaseMode = intAt(d, r, "VASMODAZON");
        f.validFrom = dateAt(d, r, "ERVDATUM");
        f.validUntil = dateAt(d, r, "ERVDATUMIG");
        f.pauseFrom = dateAt(d, r, "SZUNDATUMTOL");
        f.pauseUntil = dateAt(d, r, "SZUNDATUMIG");
        f.price = d.value(r, d.fieldIndex(QStringLiteral("BERLETAR")));
        return PassListCell(f, grid1_->datasetModel()->columnField(index.column()), text, sel, clock_->now());
    }));
    bindGrid(grid18_, passQuery_.get());
    grid18_->setItemDelegate(new FomenuDelegate(
        grid18_, [](const QModelIndex&, const QString& text, bool sel) { return PassQuickQueryCell(text, sel); }));
    grid18_->hide();

    bindGrid(grid17_, &dm_.dataset(QStringLiteral("KTorzsQuery1")));
    grid17_->datasetModel()->setColumns(
        {"MEGNEV", "MENNYISEG", "KAJAAR", "MEGNEV1", "MEGNEV2", "EAN", "MEGJEGY", "NEV", "DATUM", "MEGNEV3", "MEGNEV4"},
        {"MEGNEVEZÉS", "MENNY.", "E.ÁR", "FIZMÓD", "VÁSMÓD", "VONALKÓD", "MEGJEGY", "KEZELŐ", "DÁTUM", "MÉRTÉKE.",
         "SZEKRÉNY"});
    grid17_->setItemDelegate(
        new FomenuDelegate(grid17_, [this](const QModelIndex& index, const QString& text, bool sel) {
            const db::Dataset& d = *grid17_->dataset();
            const int r = index.row();
            const QDateTime when = d.value(r, d.fieldIndex(QStringLiteral("DATUM"))).toDateTime();
            return ProductListCell(when, intAt(d, r, "FIZMODAZON"), intAt(d, r, "VASMODAZON"), text, sel,
                                   clock_->now().date());
        }));
    bindGrid(grid23_, &dm_.dataset(QStringLiteral("KTorzsQuery2")));
    grid23_->setItemDelegate(
        new FomenuDelegate(grid23_, [this](const QModelIndex& index, const QString& text, bool sel) {
            const db::Dataset& d = *grid23_->dataset();
            return ProductQuickQueryCell(intAt(d, index.row(), "AZON"), text, sel);
        }));
    grid23_->hide();

    bindGrid(grid30_, &dm_.dataset(QStringLiteral("Hitel")));
    grid30_->datasetModel()->setColumns({"NEV", "EAN", "SUM"}, {"NÉV", "VONALKÓD", "ÖSSZEG"});
    auto* creditDelegate =
        new FomenuDelegate(grid30_, [](const QModelIndex&, const QString&, bool sel) { return CreditListCell(sel); });
    creditDelegate->alignment.insert(1, ColumnAlign::Centre);
    creditDelegate->alignment.insert(2, ColumnAlign::Centre);
    grid30_->setItemDelegate(creditDelegate);

    // Type-ahead on the four lists.
    typeAheads_.insert(grid1_, new ui::GridTypeAhead(grid1_, QStringLiteral("NEV"), kRestingName, true));
    typeAheads_.insert(grid17_, new ui::GridTypeAhead(grid17_, QStringLiteral("MEGNEV"), kRestingProduct, false));
    typeAheads_.insert(grid23_, new ui::GridTypeAhead(grid23_, QStringLiteral("MEGNEV"), kRestingProduct, true));
    typeAheads_.insert(grid30_, new ui::GridTypeAhead(grid30_, QStringLiteral("NEV"), kRestingName, false));

    // Handlers. Every button is off while its handler runs.
    auto onClick = [this](const QString& name, std::function<void()> action) {
        connectButton(this, buttons_.value(name), std::move(action));
    };
    onClick(QStringLiteral("BitBtn15"), [this] { BitBtn15Click(); });
    onClick(QStringLiteral("BitBtn26"), [this] { BitBtn26Click(); });
    onClick(QStringLiteral("BitBtn113"), [this] { BitBtn113Click(); });
    onClick(QStringLiteral("BitBtn27"), [this] { BitBtn27Click(); });
    onClick(QStringLiteral("BitBtn158"), [this] { BitBtn158Click(); });
    // These test their rights first (F2 and F3 reach them too) and switch themselves off.
    connect(buttons_.value(QStringLiteral("BitBtn16")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn16Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn25")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn25Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn18")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn18Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn19")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn19Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn23")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn23Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn114")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn114Click(); }));
    // "I" and "P" test their rights themselves (silently and aloud).
    connect(buttons_.value(QStringLiteral("BitBtn69")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn69Click(); }));
    connect(buttons_.value(QStringLiteral("BitBtn22")), &QPushButton::clicked, this,
            ui::guarded([this] { BitBtn22Click(); }));
    const std::pair<const char*, void (TFomenuTab::*)()> passActions[] = {
        {"BitBtn17", &TFomenuTab::BitBtn17Click},   {"BitBtn20", &TFomenuTab::BitBtn20Click},
        {"BitBtn21", &TFomenuTab::BitBtn21Click},   {"BitBtn67", &TFomenuTab::BitBtn67Click},
        {"BitBtn68", &TFomenuTab::BitBtn68Click},   {"BitBtn91", &TFomenuTab::BitBtn91Click},
        {"BitBtn92", &TFomenuTab::BitBtn92Click},   {"BitBtn107", &TFomenuTab::BitBtn107Click},
        {"BitBtn108", &TFomenuTab::BitBtn108Click}, {"BitBtn125", &TFomenuTab::BitBtn125Click},
        {"BitBtn126", &TFomenuTab::BitBtn126Click}, {"BitBtn143", &TFomenuTab::BitBtn143Click},
        {"BitBtn157", &TFomenuTab::BitBtn157Click}};
    QStringList own = {"BitBtn15", "BitBtn26", "BitBtn113", "BitBtn27",  "BitBtn158", "BitBtn16", "BitBtn25",
                       "BitBtn18", "BitBtn19", "BitBtn23",  "BitBtn114", "BitBtn69",  "BitBtn22"};
    for (const auto& [name, handler] : passActions) {
        own << QString::fromLatin1(name);
        onClick(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
    }
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it) {
        if (own.contains(it.key())) continue;
        const QString name = it.key();
        onClick(name, [this, name] { runButtonAction(name); });
    }
    connect(CheckBox1_, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox1Click(); }));
    connect(CheckBox7_, &QCheckBox::toggled, this, ui::guarded([this] { CheckBox7Click(); }));
    connect(CheckBox8_, &QCheckBox::toggled, this, ui::guarded([this] { CheckBox8Click(); }));
    connect(combo8_, &QComboBox::activated, this, ui::guarded([this] { RunQuickQuery(); }));
    connect(combo10_, &QComboBox::activated, this, ui::guarded([this] { RunProductQuickQuery(); }));
    connect(picker11_, &QDateEdit::dateChanged, this, ui::guarded([this] {
                if (CheckBox7_->isChecked()) RunQuickQuery();
            }));
    connect(picker8_, &QDateEdit::dateChanged, this, ui::guarded([this] {
                if (CheckBox8_->isChecked()) RunProductQuickQuery();
            }));
    connect(grid1_, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { AutosizeDBGrid1DblClick(); }));
    connect(grid30_, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { AutosizeDBGrid30DblClick(); }));
}

void TFomenuTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The tab chosen, not the window brought back from the task bar.
    if (!event->spontaneous()) ui::runGuarded([this] { TabSheet1Show(); });
}

void TFomenuTab::mainWindowShown() {
    fillQueryChoice(combo8_, dm_.dataset(QStringLiteral("LekerdezesB")));
    fillQueryChoice(combo10_, dm_.dataset(QStringLiteral("LekerdezesK")));
    sizeIfRows(grid1_);
    sizeIfRows(grid17_);
    sizeIfRows(grid30_);
}

void TFomenuTab::focusEdit1() {
    if (Edit1_->isEnabled() && Edit1_->isVisible()) Edit1_->setFocus(Qt::OtherFocusReason);
}

void TFomenuTab::sizeIfRows(ui::TAutosizeDBGrid* grid) {
    db::Dataset* d = grid->dataset();
    if (d && d->isOpen() && !d->isEmpty()) grid->AutoSizeColumns();
}

void TFomenuTab::TabSheet1Show() {
    if (CheckBox8_->isChecked()) CheckBox8_->setChecked(false);
    if (allowTrainer_) allowTrainer_();
    Edit1_->clear();
    sizeIfRows(grid1_);
    focusEdit1();
}

void TFomenuTab::fillQueryChoice(QComboBox* combo, db::Dataset& queries) {
    const QVariant keep = combo->currentData();
    QSignalBlocker quiet(combo);
    combo->clear();
    if (!queries.isOpen()) queries.open();
    queries.fetchAll();
    const int current = queries.currentIndex();
    for (int r = 0; r < queries.recordCount(); ++r)
        combo->addItem(queries.value(r, queries.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                       queries.value(r, queries.fieldIndex(QStringLiteral("AZON"))));
    // The current query is the one shown.
    const int shown = keep.isValid() ? combo->findData(keep) : current;
    combo->setCurrentIndex(shown >= 0 ? shown : current);
}

void TFomenuTab::pickQuery(QComboBox* combo, db::Dataset& queries) {
    if (combo->count() == 0) fillQueryChoice(combo, queries);
    if (combo->currentIndex() >= 0) queries.locate(QStringLiteral("AZON"), combo->currentData());
}

QuickQueryValues TFomenuTab::quickQueryValues(const QDate& day) const {
    QuickQueryValues v;
    v.day = day;
    auto currentKey = [this](const char* name) -> QVariant {
        db::Dataset* d = dm_.findDataset(QString::fromLatin1(name));
        return d && d->isOpen() && d->currentIndex() >= 0 ? d->field(QStringLiteral("AZON")) : QVariant();
    };
    // The session says who is on duty and which unit holds, even when a dialog moved the lists.
    if (session_ && session_->hasOperator()) {
        v.operatorKey = session_->operatorKey();
        v.unitKey = session_->unitKey();
    } else {
        v.operatorKey = currentKey("Alk");
        v.unitKey = currentKey("Egyseg");
    }
    v.memberKey = currentKey("Tagok");
    return v;
}

void TFomenuTab::CheckBox7Click() {
    const bool on = CheckBox7_->isChecked();
    if (on) {
        RunQuickQuery();
        grid1_->hide();
        grid18_->show();
        setPassButtonsEnabled(false);
    } else {
        db::Dataset& passes = *grid1_->dataset();
        passes.close();
        passes.open();
        grid1_->show();
        grid18_->hide();
        resetAmountDisplay();
        setPassButtonsEnabled(true);
    }
    {
        QSignalBlocker quiet(picker11_);
        picker11_->setDate(clock_->now().date());
    }
    combo8_->setEnabled(on);
    picker11_->setEnabled(on);
    if (!on) sizeIfRows(grid1_);
}

void TFomenuTab::CheckBox8Click() {
    const bool on = CheckBox8_->isChecked();
    if (on) {
        RunProductQuickQuery();
        grid17_->hide();
        grid23_->show();
        setProductButtonsEnabled(false);
    } else {
        grid17_->show();
        grid23_->hide();
        setProductButtonsEnabled(true);
        resetAmountDisplay();
        QSignalBlocker quiet(picker8_);
        picker8_->setDate(clock_->now().date());
        grid17_->AutoSizeColumns();
    }
    combo10_->setEnabled(on);
    picker8_->setEnabled(on);
}

void TFomenuTab::setPassButtonsEnabled(bool on) {
    for (const char* name : {"BitBtn16", "BitBtn17", "BitBtn69"})
        buttons_.value(QString::fromLatin1(name))->setEnabled(on);
}

void TFomenuTab::setProductButtonsEnabled(bool on) {
    for (const char* name : {"BitBtn18", "BitBtn19", "BitBtn23"})
        buttons_.value(QString::fromLatin1(name))->setEnabled(on);
}

void TFomenuTab::RunQuickQuery() {
    db::Dataset& queries = dm_.dataset(QStringLiteral("LekerdezesB"));
    pickQuery(combo8_, queries);
    if (!queries.isOpen() || queries.currentIndex() < 0) return;
    ui::BusyCursor busy;
    const QuickQueryRecord record = QuickQueryRecordOf(queries);
    const QuickQueryValues values = quickQueryValues(picker11_->date());
    grid18_->datasetModel()->setColumns({});
    if (!runner_.run(record, values, *passQuery_)) return;
    auto* delegate = delegateOf(grid18_);
    delegate->alignment.clear();
    const auto columns = QuickQueryColumns(record.titles, record.alignment, grid18_->datasetModel()->columnCount());
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid18_->datasetModel()->setColumnTitle(c, columns[c].title);
        if (columns[c].align) delegate->alignment.insert(c, *columns[c].align);
    }
    grid18_->AutoSizeColumns();
    showQuickQueryTotals(record, values);
}

void TFomenuTab::showQuickQueryTotals(const QuickQueryRecord& record, const QuickQueryValues& values) {
    if (const auto t = runner_.totals(record, values, dm_.query(QStringLiteral("Query1"))))
        SetAmountDisplay(QStringLiteral("darab"), QStringLiteral("összesen"), t->count, t->total);
}

void TFomenuTab::RunProductQuickQuery() {
    db::Dataset& queries = dm_.dataset(QStringLiteral("LekerdezesK"));
    pickQuery(combo10_, queries);
    if (!queries.isOpen() || queries.currentIndex() < 0) return;
    ui::BusyCursor busy;
    const QuickQueryRecord record = QuickQueryRecordOf(queries);
    const QuickQueryValues values = quickQueryValues(picker8_->date());
    db::Dataset& result = *grid23_->dataset();
    if (!runner_.run(record, values, result)) return;
    grid23_->datasetModel()->setColumns(ProductQuickQueryFields(result.fields()),
                                        {"MEGNEVEZÉS :", "MENNY. :", "ÁR :", "FIZ.MÓD :", "VONALKÓD :"});
    typeAheads_.value(grid23_)->reset();
    grid23_->AutoSizeColumns();
    showQuickQueryTotals(record, values);
}

void TFomenuTab::SetAmountDisplay(const QString& upperLabel, const QString& lowerLabel, const QString& upperValue,
                                  const QString& lowerValue) {
    Panel152_->setText(upperLabel);
    Panel151_->setText(lowerLabel);
    Panel150_->setText(upperValue);
    Panel149_->setText(lowerValue);
}

void TFomenuTab::AddSoldAmount(const db::Decimal& amount, bool resetLabels) {
    if (resetLabels) {
        Panel152_->setText(kUnitPriceLabel);
        Panel151_->setText(kPriceLabel);
    }
    Panel150_->setText(AmountText(QVariant::fromValue(amount)));
    Panel149_->setText(AddWholeAmount(Panel149_->text(), amount));
}

void TFomenuTab::ShowProductSale(const db::Decimal& unitPrice, const db::Decimal& lineTotal) {
    Panel152_->setText(kUnitPriceLabel);
    Panel151_->setText(kPriceLabel);
    Panel150_->setText(QString::number(TruncateToWhole(unitPrice)));
    Panel149_->setText(AddWholeAmount(Panel149_->text(), db::Decimal::fromInt(TruncateToWhole(lineTotal))));
}

void TFomenuTab::resetAmountDisplay() {
    SetAmountDisplay(kUnitPriceLabel, kPriceLabel, QStringLiteral("0"), QStringLiteral("0"));
}

void TFomenuTab::BitBtn15Click() { resetAmountDisplay(); }

void TFomenuTab::cashTotal(char kind, QPushButton*) {
    ui::BusyCursor busy;
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.clearSql();
    q.clearParams();
    for (const QString& line : CashTotalSql(kind)) q.addLine(line);
    const QDate today = clock_->now().date();
    q.setParam(QStringLiteral("Datumtol"), QDateTime(today, QTime(0, 0)));
    q.setParam(QStringLiteral("Datumig"), QDateTime(today.addDays(1), QTime(0, 0)));
    q.open();
    SetAmountDisplay(QStringLiteral("darab"), QStringLiteral("készpénz"), AmountText(q.field(1)),
                     AmountText(q.field(0)));
    q.close();
}

void TFomenuTab::BitBtn26Click() { cashTotal('B', button(QStringLiteral("BitBtn26"))); }
void TFomenuTab::BitBtn113Click() { cashTotal('N', button(QStringLiteral("BitBtn113"))); }
void TFomenuTab::BitBtn27Click() { cashTotal('E', button(QStringLiteral("BitBtn27"))); }

void TFomenuTab::BitBtn158Click() {
    db::Dataset& credit = *grid30_->dataset();
    const QVariant member =
        credit.isOpen() && credit.currentIndex() >= 0 ? credit.field(QStringLiteral("AZON")) : QVariant();
    credit.close();
    credit.open();
    credit.fetchAll();
    if (!member.isNull() && member.isValid()) credit.locate(QStringLiteral("AZON"), member);
}

void TFomenuTab::BitBtn16Click() {
    QPushButton* self = button(QStringLiteral("BitBtn16"));
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    passSale_->startPassSale();
}

void TFomenuTab::BitBtn25Click() {
    QPushButton* self = button(QStringLiteral("BitBtn25"));
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    newMember_->startNewMember();
    Edit1_->clear();
    focusEdit1();
}

namespace {

// The routing's way into the sale: through "+" with its rights, as a click on it.
class ProductSaleButton final : public ProductSaleWindow {
public:
    ProductSaleButton(TFomenuTab& tab, std::function<ProductSaleWindow*()> sale) : tab_(tab), sale_(std::move(sale)) {}
    void OpenForProduct(int productId, bool withdrawn) override {
        if (ProductSaleWindow* w = allowed()) w->OpenForProduct(productId, withdrawn);
    }
    void OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                          const db::Decimal& price) override {
        if (ProductSaleWindow* w = allowed()) w->OpenForExtraCode(productId, withdrawn, quantity, price);
    }

private:
    ProductSaleWindow* allowed() {
        if (!ui::buttonAllowed(tab_.button(QStringLiteral("BitBtn18")))) return nullptr;
        ProductSaleWindow* w = sale_();
        if (!w) NotYetAvailable();
        return w;
    }
    TFomenuTab& tab_;
    std::function<ProductSaleWindow*()> sale_;
};

}  // namespace

ProductSaleWindow& TFomenuTab::productSaleButton() {
    if (!productSaleButton_)
        productSaleButton_ = std::make_unique<ProductSaleButton>(*this, [this] { return productSale_; });
    return *productSaleButton_;
}

int TFomenuTab::operatorOnDuty() const { return quickQueryValues(QDate()).operatorKey.toInt(); }

void TFomenuTab::BitBtn18Click() {
    QPushButton* self = button(QStringLiteral("BitBtn18"));
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    if (!productSale_) {
        NotYetAvailable();
        return;
    }
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    if (!products.isOpen()) products.open();
    const int product = products.currentIndex() >= 0 ? products.field(QStringLiteral("AZON")).toInt() : 0;
    productSale_->OpenForProduct(product, false);
    focusEdit1();
}

void TFomenuTab::BitBtn19Click() {
    QPushButton* self = button(QStringLiteral("BitBtn19"));
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    db::Dataset& list = dm_.dataset(QStringLiteral("KTorzsQuery1"));
    const auto line = ProductLineActions::SelectedLine(list);
    if (!line) return;
    ProductLineActions actions(dm_.connection());
    const LineDeletionVerdict verdict = actions.Judge(*line, actions.Operator(operatorOnDuty()));
    for (const QString& refusal : verdict.refusals) ui::Messages::warning(refusal);
    if (!verdict.allowed) return;
    if (verdict.askFirst && !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    actions.Delete(*line, operatorOnDuty());
    list.reopenKeepPosition();
    sizeIfRows(grid17_);
    if (verdict.askFirst) {
        db::Dataset& credit = dm_.dataset(QStringLiteral("Hitel"));
        if (credit.isOpen()) {
            credit.reopenKeepPosition();
        }
    } else if (db::Dataset* cabinets = dm_.findDataset(QStringLiteral("Szekrenykeszlet"));
               cabinets && cabinets->isOpen()) {
        cabinets->reopenKeepPosition();
    }
    focusEdit1();
}

void TFomenuTab::BitBtn23Click() {
    QPushButton* self = button(QStringLiteral("BitBtn23"));
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    const auto line = ProductLineActions::SelectedLine(dm_.dataset(QStringLiteral("KTorzsQuery1")));
    if (!line) return;
    const QString info = ProductLineActions(dm_.connection()).CreditInfo(*line);
    if (!info.isEmpty()) ui::Messages::info(info);
}

void TFomenuTab::BitBtn114Click() {
    const auto line = ProductLineActions::SelectedLine(dm_.dataset(QStringLiteral("KTorzsQuery1")));
    if (!line) return;
    if (lineReceipt_)
        lineReceipt_->PreviewLineReceipt(line->id);
    else
        NotYetAvailable();
}

void TFomenuTab::CheckBox1Click() { focusEdit1(); }

bool TFomenuTab::passSelected() const {
    const db::Dataset* passes = grid1_->dataset();
    return passes && passes->isOpen() && passes->currentIndex() >= 0;
}

QVariant TFomenuTab::passField(const char* name) const {
    if (!passSelected()) return {};
    return grid1_->dataset()->field(QString::fromLatin1(name));
}

namespace {

// The buttons that change the selected pass need one.
bool requirePass(bool selected) {
    if (!selected) ui::Messages::warning(QStringLiteral("Nincs kiválasztott bérlet!"));
    return selected;
}

}  // namespace

void TFomenuTab::BitBtn17Click() {
    ui::ButtonDisabler off(button(QStringLiteral("BitBtn17")));
    if (!requirePass(passSelected())) return;
    PassDeletionFacts f;
    if (db::Dataset* operators = dm_.findDataset(QStringLiteral("Alk"));
        operators && operators->isOpen() && operators->currentIndex() >= 0) {
        f.onlyOwnSales = operators->field(QStringLiteral("CSAKSAJATBTOROL")).toString() == QLatin1String("T");
        f.operatorId = operators->field(QStringLiteral("AZON")).toInt();
        f.operatorName = operators->field(QStringLiteral("NEV")).toString();
    }
    f.soldBy = passField("ALKAZON").toInt();
    f.now = clock_->now();
    f.expiry = dateOf(passField("LEJARDATUM"));
    f.occasions = passField("ALKALOM").toInt();
    f.dayTicket = passField("NAPIJEGY").toString() == QLatin1String("T");
    f.coursePass = !passField("TANFOLYAMAZON").isNull();
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.clearSql();
    q.clearParams();
    q.addLine(QStringLiteral("select berletcsopazon from Berletcsoptagsag where Berletekazon=:Berletekazon"));
    q.setParam(QStringLiteral("Berletekazon"), passField("BERLETEKAZON"));
    q.open();
    for (; !q.eof(); q.next()) f.groups << q.field(0).toInt();
    q.close();
    const PassDeletionDecision decision = DecidePassDeletion(f);
    if (decision.notice) ui::Messages::warning(*decision.notice);
    if (decision.refusal) {
        ui::Messages::warning(*decision.refusal);
        return;
    }
    passWindows_.deletion->deleteSelectedPass();
    grid1_->AutoSizeColumns();
    focusEdit1();
}

void TFomenuTab::BitBtn20Click() { passWindows_.occasions->changeSelectedPass(QStringLiteral("-")); }
void TFomenuTab::BitBtn21Click() { passWindows_.occasions->changeSelectedPass(QStringLiteral("+")); }
void TFomenuTab::BitBtn67Click() { passWindows_.expiry->changeSelectedPass(QStringLiteral("+")); }
void TFomenuTab::BitBtn68Click() { passWindows_.expiry->changeSelectedPass(QStringLiteral("-")); }

void TFomenuTab::openChecked(SoldPassChange& dialog, const QString& sign,
                             const std::function<std::optional<QString>()>& refusal) {
    if (!requirePass(passSelected())) return;
    if (const std::optional<QString> refused = refusal()) {
        ui::Messages::warning(*refused);
        return;
    }
    dialog.changeSelectedPass(sign);
}

void TFomenuTab::BitBtn108Click() {
    openChecked(*passWindows_.validity, QStringLiteral("+"),
                [this] { return ValidityChangeRefusal(passField("OSSZESRESZLET")); });
}

void TFomenuTab::BitBtn107Click() {
    openChecked(*passWindows_.validity, QStringLiteral("-"),
                [this] { return ValidityChangeRefusal(passField("OSSZESRESZLET")); });
}

void TFomenuTab::BitBtn91Click() {
    openChecked(*passWindows_.instalments, QStringLiteral("+"),
                [this] { return InstalmentChangeRefusal(true, passField("OSSZESRESZLET"), passField("RESZLET")); });
}

void TFomenuTab::BitBtn92Click() {
    openChecked(*passWindows_.instalments, QStringLiteral("-"),
                [this] { return InstalmentChangeRefusal(false, passField("OSSZESRESZLET"), passField("RESZLET")); });
}

void TFomenuTab::BitBtn125Click() {
    if (!requirePass(passSelected())) return;
    const QDate today = clock_->now().date();
    if (const auto refusal =
            CurrentSuspensionRefusal(today, dateOf(passField("SZUNDATUMTOL")), dateOf(passField("SZUNDATUMIG")))) {
        ui::Messages::warning(*refusal);
        return;
    }
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.clearSql();
    q.clearParams();
    for (const char* line : {"select count(*)", "from modositasok m, jogok J", "where m.jogokazon=j.azon",
                             "and j.megnev='Sz+'", "and m.btorzsazon=:Btorzsazon"})
        q.addLine(QString::fromLatin1(line));
    q.setParam(QStringLiteral("Btorzsazon"), passField("AZON"));
    q.open();
    const int earlier = q.field(0).toInt();
    q.close();
    db::Dataset* operators = dm_.findDataset(QStringLiteral("Alk"));
    const bool onOperator = operators && operators->isOpen() && operators->currentIndex() >= 0;
    const QVariant applies = onOperator ? operators->field(QStringLiteral("BERLETSZUNVAN")) : QVariant();
    const QVariant limit = onOperator ? operators->field(QStringLiteral("BERLETSZUNSZER")) : QVariant();
    if (const auto refusal = SuspensionLimitRefusal(applies, limit, earlier)) {
        ui::Messages::warning(*refusal);
        return;
    }
    passWindows_.suspension->changeSelectedPass(QStringLiteral("+"));
}

void TFomenuTab::BitBtn126Click() {
    if (!requirePass(passSelected())) return;
    const QDate from = dateOf(passField("SZUNDATUMTOL"));
    const QDate until = dateOf(passField("SZUNDATUMIG"));
    if (!from.isValid()) {
        ui::Messages::info(kNoSuspension);
        return;
    }
    const QDate today = clock_->now().date();
    const bool ended = today > until;
    if (!ended && !ui::Messages::question(QStringLiteral("Valóban törli a bérlet szüneteltetését (") +
                                          SuspensionRange(from, until) + QStringLiteral(") ?")))
        return;
    ui::BusyCursor busy;
    const int pass = passField("AZON").toInt();
    // An ended suspension is only cleared; one still running gives back the days to come.
    const int days = ended ? 0 : SuspensionDaysToGiveBack(today, from, until);
    PassChangeAction action;
    action.passKey = pass;
    action.operatorId = operatorOnDuty();
    action.change = [pass, days](db::Connection& c) { SetSuspension(c, pass, -days, QVariant(), QVariant()); };
    action.component = QStringLiteral("BitBtn126");
    action.logValue = days;
    action.note = SuspensionRange(from, until);
    WritePassChange(dm_.connection(), action);
    ReloadPassListOn(dm_, pass);
    if (ended) ui::Messages::info(kEndedSuspensionCleared);
}
void TFomenuTab::BitBtn157Click() { passWindows_.lockerKey->changeSelectedPass(QStringLiteral("+")); }

void TFomenuTab::BitBtn69Click() {
    QPushButton* self = button(QStringLiteral("BitBtn69"));
    if (!self->isEnabled() || !ui_->GroupBox2->isEnabled()) return;
    ui::ButtonDisabler off(self);
    passWindows_.history->showPassHistory(1);
}

void TFomenuTab::BitBtn22Click() {
    QPushButton* self = button(QStringLiteral("BitBtn22"));
    if (db::Dataset* sellers = dm_.findDataset(QStringLiteral("Elado")); sellers && !sellers->isOpen()) sellers->open();
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    passWindows_.reprint->showPassReprint();
}

void TFomenuTab::BitBtn143Click() {
    if (!requirePass(passSelected())) return;
    const QDate today = clock_->now().date();
    const QVariant from = passField("ERVDATUM");
    const QDate validFrom = from.typeId() == QMetaType::QDateTime ? from.toDateTime().date() : from.toDate();
    const std::optional<int> d = ActivationDays(today, validFrom);
    if (!d) {
        ui::Messages::info(kAlreadyValid);
        return;
    }
    if (!ui::Messages::question(kActivationQuestion)) return;
    ui::BusyCursor busy;
    const int pass = passField("AZON").toInt();
    PassChangeAction action;
    action.passKey = pass;
    action.operatorId = operatorOnDuty();
    action.change = [pass, d](db::Connection& c) { MovePass(c, pass, 0, {0, 0, -*d}); };
    action.component = QStringLiteral("BitBtn143");
    action.logValue = -*d;
    action.note = ActivationNote(validFrom, today);
    WritePassChange(dm_.connection(), action);
    ReloadPassListOn(dm_, pass);
}

void TFomenuTab::AutosizeDBGrid1DblClick() {
    db::Dataset& passes = *grid1_->dataset();
    if (!passes.isOpen() || passes.currentIndex() < 0) return;
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(passes.field(QStringLiteral("EAN")).toString());
    Edit1_->setText(code);
    ui::runGuarded([&] {
        if (CheckBox1_->isChecked()) {
            if (checkOut_)
                checkOut_->CheckOutMember(code);
            else
                NotYetAvailable();
        } else if (router_) {
            router_->RouteScannedCode(code, false, clock_->now().date());
        } else {
            NotYetAvailable();
        }
    });
    Edit1_->clear();
    focusEdit1();
}

// A double click on the credit list settles the credit, as "-" beside it does.
void TFomenuTab::AutosizeDBGrid30DblClick() {
    ui::ButtonDisabler off(button(QStringLiteral("BitBtn109")));
    runButtonAction(QStringLiteral("BitBtn109"));
}

}  // namespace kelvora
