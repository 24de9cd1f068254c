/*
 * Runs the main tab of the front desk: the lists of passes, product lines and credits, their quick
 * queries, the amount display and the buttons that act on the selected row. The constructor looks
 * up the designed widgets, binds them to datasets and connects the handlers; services and windows
 * are supplied from outside before their buttons are used. A handler checks rights or selection,
 * asks the decision functions, then opens a window or writes the change, and reloads what it
 * touched. The amount display is shared by sales, totals and quick queries, so the last writer
 * shows.
 */
#include "frontdesk/mainwindow/FomenuTab.h"

#include "shared/Connect.h"
#include "ui_FomenuTab.h"

#include "core/CodeRouting.h"
#include "core/MemberLookup.h"
#include "core/Money.h"
#include "core/OpenCreditList.h"
#include "core/PassChangeWriter.h"
#include "core/PassRoles.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "frontdesk/mainwindow/FomenuDrawing.h"
#include "frontdesk/mainwindow/FomenuPassActions.h"
#include "frontdesk/mainwindow/ProductLineActions.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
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
    // The disabler is declared outside the guarded call, so the button stays off until runGuarded
    // has returned, and a second click cannot start the action again meanwhile.
    ui::on(pb, &QPushButton::clicked, owner, [pb, action = std::move(action)] {
        ui::ButtonDisabler off(pb);
        ui::runGuarded(action);
    });
}

// A null field reads as 0, so the colour rules see it as a key of 0.
int intAt(const db::Dataset& d, int row, const char* field) {
    return d.value(row, d.fieldIndex(QString::fromLatin1(field))).toInt();
}

// A date column may arrive as a date or as a date with time; the type is tested so that both give
// the plain day. A null gives an invalid date, which the rules test for.
QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

QDate dateAt(const db::Dataset& d, int row, const char* field) {
    const QVariant v = d.value(row, d.fieldIndex(QString::fromLatin1(field)));
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Owner drawing of the tab's lists: the list's rule gives the colours, the model the column's
// alignment; text 2 pixels right of and below the corner.
class FomenuDelegate : public ui::GridCellDelegate {
public:
    using Rule = std::function<CellLook(const QModelIndex&, const QString& text, bool selected)>;
    FomenuDelegate(QObject* parent, Rule rule) : ui::GridCellDelegate(parent), rule_(std::move(rule)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        // Flag columns are left to the base delegate and get no row colours.
        if (model && model->isFlagColumn(index.column())) return ui::GridCellDelegate::paint(painter, option, index);
        const bool selected = option.state & QStyle::State_Selected;
        // The rule gets exactly the text that is painted, because several rules compare it with
        // fixed words.
        const QString text = FomenuCellText(index);
        const CellLook look = rule_(index, text, selected);
        // Pen and font are changed below, and the same painter goes on to other cells; save and
        // restore keep the changes from leaking into them.
        painter->save();
        // A background from the rule wins over the highlight, which is how an outstanding text
        // stays yellow in a selected row.
        if (look.background)
            painter->fillRect(option.rect, *look.background);
        else
            painter->fillRect(option.rect, look.highlight ? option.palette.highlight() : option.palette.base());
        // The rule's colour comes first; without one the palette decides, and a highlighted cell
        // then needs the highlighted text colour to stay readable.
        const QColor pen =
            look.text ? *look.text
                      : (look.highlight ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->setPen(pen);
        painter->setFont(option.font);
        // A model without an alignment gives 0 here, which falls through to the left-aligned
        // branch.
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        if (align & Qt::AlignRight)
            painter->drawText(option.rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
        else if (align & Qt::AlignHCenter)
            painter->drawText(option.rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
        else
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }

private:
    Rule rule_;
};

// A list of the tab: its dataset and a bold header.
void bindGrid(ui::TAutosizeDBGrid* grid, db::Dataset* dataset) {
    grid->setDataset(dataset);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
}

// The code field and the amount display stand out by a share of the desk's own font size.
void enlargeFont(QWidget* w, qreal factor) {
    // Multiplies the present size, so a second call on the same widget enlarges it again: 10
    // points become 14 with 1.4, then 19.6. It relies on a font set in points, as Qt reports -1
    // for one set in pixels.
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * factor);
    w->setFont(f);
}

const QString kRestingName = QStringLiteral("NÉV :");
const QString kRestingProduct = QStringLiteral("MEGNEVEZÉS :");

}  // namespace

QString FomenuCellText(const QModelIndex& index) {
    // The edit role gives the value itself, so a decimal can be formatted as an amount; other
    // types keep the text the model displays.
    const QVariant v = index.data(Qt::EditRole);
    if (v.userType() == qMetaTypeId<db::Decimal>()) return AmountText(v);
    return index.data(Qt::DisplayRole).toString();
}

// Picks five result fields in the fixed order name, quantity, amount, payment mode, code.
// RunProductQuickQuery pairs them by position with its five titles, so the order here must match
// the titles there.
QStringList ProductQuickQueryFields(const std::vector<db::FieldInfo>& fields) {
    auto named = [&](const QString& name) {
        for (const db::FieldInfo& f : fields)
            if (f.name == name) return name;
        return QString();
    };
    // The quantity and the amount are the first two computed columns, however the
    // statement names them ("F_1", "F_2" or nothing).
    QStringList computed;
    // A field without a source table counts as computed. The three known names are left out, since
    // they may be computed as well and would then be taken for the quantity or the amount.
    for (const db::FieldInfo& f : fields)
        if (f.relation.isEmpty() && f.name != QLatin1String("MEGNEV") && f.name != QLatin1String("FIZETESMOD") &&
            f.name != QLatin1String("EAN"))
            computed << f.name;
    // Fallback by position, empty when the result has fewer fields.
    auto at = [&](int i) { return i < static_cast<int>(fields.size()) ? fields[i].name : QString(); };
    QString megnev = named(QStringLiteral("MEGNEV"));
    QString fizmod = named(QStringLiteral("FIZETESMOD"));
    QString ean = named(QStringLiteral("EAN"));
    // With the fields MEGNEV, F_1, F_2, FIZETESMOD, EAN the result is those five in that order.
    // With only one computed field, the amount falls back to the third field of the result.
    return {megnev.isEmpty() ? at(0) : megnev, computed.value(0, at(1)), computed.value(1, at(2)),
            fizmod.isEmpty() ? at(3) : fizmod, ean.isEmpty() ? at(4) : ean};
}

TFomenuTab::TFomenuTab(db::DataModule& dm, const Session& session, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), runner_(dm.connection()), ui_(std::make_unique<Ui::Fomenu>()) {
    // The frame's page is TabSheet1; this is what it holds.
    setObjectName(QStringLiteral("Fomenu"));
    // Both quick query datasets only show results, so they are opened read-only, on the runner's
    // reader connection.
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    passQuery_ =
        std::make_unique<db::Dataset>(runner_.readerConnection(), QStringLiteral("BTorzsQuery2"), QString(), readOnly);
    productQuery_ =
        std::make_unique<db::Dataset>(runner_.readerConnection(), QStringLiteral("KTorzsQuery2"), QString(), readOnly);
    // Comes after the two datasets, because the layout binds its grids to them.
    buildLayout();
}

TFomenuTab::~TFomenuTab() = default;

QPushButton* TFomenuTab::button(const char* name) const { return designed<QPushButton>(this, name); }

void TFomenuTab::setButtonAction(const QString& buttonName, std::function<void()> action) {
    actions_.insert(buttonName, std::move(action));
}

// Lists the buttons that were wired to run by name but have no action, in the order they were
// wired. An empty function counts as none.
QStringList TFomenuTab::buttonsWithoutAction() const {
    QStringList missing;
    for (const QString& name : actionButtons_)
        if (!actions_.value(name)) missing << name;
    return missing;
}

void TFomenuTab::runButtonAction(const QString& buttonName) {
    // The action is copied out, so it stays alive even if it replaces its own entry while running.
    // It must have been set: calling an empty std::function throws std::bad_function_call.
    const std::function<void()> action = actions_.value(buttonName);
    action();
}

// Sets the box from code, which does not emit clicked, so onCheckOutClicked does not run and the
// focus stays where it is.
void TFomenuTab::setCheckOut(bool on) { checkOutBox_->setChecked(on); }

// Called after a sale to refresh the lists with as little reading as possible. Each list is judged
// by itself, so one that is closed or being edited does not hold up the others.
void TFomenuTab::salesChanged() {
    for (ui::TAutosizeDBGrid* grid : {passList_, productList_, creditList_}) {
        db::Dataset* list = grid->dataset();
        // A list closed has nothing shown to go stale; one being edited keeps the edit.
        if (!list || !list->isOpen() || list->state() != db::Dataset::State::Browse) continue;
        if (grid == creditList_) {
            // Most sales are not on credit: then no line changed and the list stays as it is;
            // otherwise the members whose credit changed are read again, not the list.
            FollowCreditChanges(dm_);
            continue;
        }
        // A day ticket sells no product, the counter no pass: a list nothing touched stays.
        const bool passes = grid == passList_;
        // Passes and product lines each have their own remembered state and their own change log,
        // so a refresh of one does not hide a change in the other.
        if (!data_.listChanged(passes ? passChanges_ : productLineChanges_,
                               passes ? PassChangeLog() : ProductLineChangeLog()))
            continue;
        list->reopenKeepPosition();
        // New rows may hold longer texts, so the columns are measured again after the reload.
        sizeIfRows(grid);
    }
}

void TFomenuTab::buildLayout() {
    // Creates the widgets; the lookups by designer name below depend on it.
    ui_->setupUi(this);
    codeField_ = designed<QLineEdit>(this, "Edit1");
    creditCodeField_ = designed<QLineEdit>(this, "Edit8");
    checkOutBox_ = designed<QCheckBox>(this, "CheckBox1");
    passQueryBox_ = designed<QCheckBox>(this, "CheckBox7");
    productQueryBox_ = designed<QCheckBox>(this, "CheckBox8");
    passQueryList_ = designed<QComboBox>(this, "DBLookupComboBox8");
    productQueryList_ = designed<QComboBox>(this, "DBLookupComboBox10");
    passQueryDate_ = designed<QDateEdit>(this, "DateTimePicker11");
    productQueryDate_ = designed<QDateEdit>(this, "DateTimePicker8");
    passList_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    productList_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid17");
    passQueryGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid18");
    productQueryGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid23");
    creditList_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid30");
    lowerValuePanel_ = designed<QLabel>(this, "Panel149");
    upperValuePanel_ = designed<QLabel>(this, "Panel150");
    lowerLabelPanel_ = designed<QLabel>(this, "Panel151");
    upperLabelPanel_ = designed<QLabel>(this, "Panel152");
    clearDisplayButton_ = designed<QPushButton>(this, "BitBtn15");
    sellPassButton_ = designed<QPushButton>(this, "BitBtn16");
    deletePassButton_ = designed<QPushButton>(this, "BitBtn17");
    sellProductButton_ = designed<QPushButton>(this, "BitBtn18");
    deleteProductLineButton_ = designed<QPushButton>(this, "BitBtn19");
    reprintPassButton_ = designed<QPushButton>(this, "BitBtn22");
    productLineCreditButton_ = designed<QPushButton>(this, "BitBtn23");
    newMemberButton_ = designed<QPushButton>(this, "BitBtn25");
    passTotalsButton_ = designed<QPushButton>(this, "BitBtn26");
    productTotalsButton_ = designed<QPushButton>(this, "BitBtn27");
    passHistoryButton_ = designed<QPushButton>(this, "BitBtn69");
    settleCreditButton_ = designed<QPushButton>(this, "BitBtn109");
    dayTicketTotalsButton_ = designed<QPushButton>(this, "BitBtn113");
    productLineReceiptButton_ = designed<QPushButton>(this, "BitBtn114");
    creditListButton_ = designed<QPushButton>(this, "BitBtn158");
    // Every button of the tab by its designer name, for the actions run by name: a walk, not a lookup.
    for (QPushButton* b : findChildren<QPushButton*>()) buttons_.insert(b->objectName(), b);
    // These buttons are hidden but were still collected in buttons_ above, so the last loop over
    // the buttons wires them by name like the visible ones.
    for (const char* name : {"BitBtn61", "BitBtn159", "BitBtn160", "BitBtn161"})
        designed<QPushButton>(this, name)->hide();
    enlargeFont(codeField_, 1.4);
    enlargeFont(lowerValuePanel_, 1.6);
    enlargeFont(upperValuePanel_, 1.6);
    // Set before the date signals are connected, so filling in today does not start a query.
    passQueryDate_->setDate(clock_->now().date());
    productQueryDate_->setDate(clock_->now().date());

    bindGrid(passList_, &data_.passList());
    // Fields and titles are paired by position, 17 of each; a column added to one list needs its
    // title at the same place in the other.
    passList_->datasetModel()->setColumns(
        {"NEV", "EAN", "MEGNEV", "BERLETAR", "ALKALOM", "LEJARDATUM", "NAPIJEGYESNEV", "MEGJEGY", "ERVDATUM",
         "ERVDATUMIG", "SZUNDATUMTOL", "SZUNDATUMIG", "MEGNEV1", "MEGNEV2", "NEV1", "DATUM", "KULCS"},
        {"NÉV", "VONALKÓD", "BÉRLET", "ÁR", "ALK", "LEJÁR", "NAPIJEGYESNÉV", "MEGJEGYZÉS", "ÉRVÉNYESTÓL", "ÉRVÉNYESIG",
         "SZÜNETELTŐL", "SZÜNETELIG", "FIZ.MÓD", "VÁSMÓD", "KEZELŐ", "VÁSÁRLÁS DÁTUM", "KULCS"});
    passList_->setItemDelegate(
        new FomenuDelegate(passList_, [this](const QModelIndex& index, const QString& text, bool sel) {
            // The facts come from the painted row by its number, not from the current record, so
            // drawing does not move the selection. Grid row and dataset row are taken as equal.
            const db::Dataset& d = *passList_->dataset();
            const int r = index.row();
            PassRowFacts f;
            f.expiry = dateAt(d, r, "LEJARDATUM");
            // Kept as a variant so that null stays distinct from 0: a pass with 0 occasions is
            // expired, one with null is not judged by occasions.
            f.occasions = d.value(r, d.fieldIndex(QStringLiteral("ALKALOM")));
            f.payMode = intAt(d, r, "FIZMODAZON");
            f.member = intAt(d, r, "TAGOKAZON");
            f.purchaseMode = intAt(d, r, "VASMODAZON");
            f.validFrom = dateAt(d, r, "ERVDATUM");
            f.validUntil = dateAt(d, r, "ERVDATUMIG");
            f.pauseFrom = dateAt(d, r, "SZUNDATUMTOL");
            f.pauseUntil = dateAt(d, r, "SZUNDATUMIG");
            f.price = d.value(r, d.fieldIndex(QStringLiteral("BERLETAR")));
            // The rule also needs the field behind the column, because the yellow cells depend on
            // which fact they show. The clock is read at drawing time, so expiry follows the time
            // of each repaint.
            return PassListCell(f, passList_->datasetModel()->columnField(index.column()), text, sel, clock_->now());
        }));
    bindGrid(passQueryGrid_, passQuery_.get());
    // The columns here depend on the query chosen, so the rule works from the text alone and needs
    // no fields of the row.
    passQueryGrid_->setItemDelegate(new FomenuDelegate(
        passQueryGrid_,
        [](const QModelIndex&, const QString& text, bool sel) { return PassQuickQueryCell(text, sel); }));
    passQueryGrid_->hide();

    bindGrid(productList_, &data_.productLines());
    // Fields and titles are again paired by position, 11 of each. FIZMODAZON and VASMODAZON are no
    // columns, but the select must deliver them for the colours.
    productList_->datasetModel()->setColumns(
        {"MEGNEV", "MENNYISEG", "KAJAAR", "MEGNEV1", "MEGNEV2", "EAN", "MEGJEGY", "NEV", "DATUM", "MEGNEV3", "MEGNEV4"},
        {"MEGNEVEZÉS", "MENNY.", "E.ÁR", "FIZMÓD", "VÁSMÓD", "VONALKÓD", "MEGJEGY", "KEZELŐ", "DÁTUM", "MÉRTÉKE.",
         "SZEKRÉNY"});
    productList_->setItemDelegate(
        new FomenuDelegate(productList_, [this](const QModelIndex& index, const QString& text, bool sel) {
            const db::Dataset& d = *productList_->dataset();
            const int r = index.row();
            const QDateTime when = d.value(r, d.fieldIndex(QStringLiteral("DATUM"))).toDateTime();
            return ProductListCell(when, intAt(d, r, "FIZMODAZON"), intAt(d, r, "VASMODAZON"), text, sel,
                                   clock_->now().date());
        }));
    bindGrid(productQueryGrid_, productQuery_.get());
    productQueryGrid_->setItemDelegate(
        new FomenuDelegate(productQueryGrid_, [this](const QModelIndex& index, const QString& text, bool sel) {
            // AZON holds the key of the payment mode in this result, not of a product line.
            const db::Dataset& d = *productQueryGrid_->dataset();
            return ProductQuickQueryCell(intAt(d, index.row(), "AZON"), text, sel);
        }));
    productQueryGrid_->hide();

    bindGrid(creditList_, &data_.creditMembers());
    creditList_->datasetModel()->setColumns({"NEV", "EAN", "SUM"}, {"NÉV", "VONALKÓD", "ÖSSZEG"});
    // Columns count from 0, so 1 and 2 are the code and the sum.
    creditList_->datasetModel()->setColumnAlignment(1, Qt::AlignHCenter);
    creditList_->datasetModel()->setColumnAlignment(2, Qt::AlignHCenter);
    creditList_->setItemDelegate(new FomenuDelegate(
        creditList_, [](const QModelIndex&, const QString&, bool sel) { return CreditListCell(sel); }));

    // Type-ahead on the four lists.
    typeAheads_.insert(passList_, new ui::GridTypeAhead(passList_, QStringLiteral("NEV"), kRestingName, true));
    typeAheads_.insert(productList_,
                       new ui::GridTypeAhead(productList_, QStringLiteral("MEGNEV"), kRestingProduct, false));
    // The map lets RunProductQuickQuery find this helper again to reset it after new results.
    typeAheads_.insert(productQueryGrid_,
                       new ui::GridTypeAhead(productQueryGrid_, QStringLiteral("MEGNEV"), kRestingProduct, true));
    typeAheads_.insert(creditList_, new ui::GridTypeAhead(creditList_, QStringLiteral("NEV"), kRestingName, false));

    // Handlers. Every button is off while its handler runs.
    auto onClick = [this](QPushButton* button, std::function<void()> action) {
        connectButton(this, button, std::move(action));
    };
    onClick(clearDisplayButton_, [this] { onClearDisplayClicked(); });
    onClick(passTotalsButton_, [this] { onPassTotalsClicked(); });
    onClick(dayTicketTotalsButton_, [this] { onDayTicketTotalsClicked(); });
    onClick(productTotalsButton_, [this] { onProductTotalsClicked(); });
    onClick(creditListButton_, [this] { onCreditListClicked(); });
    // These test their rights first (F2 and F3 reach them too) and switch themselves off.
    ui::on(sellPassButton_, &QPushButton::clicked, this, [this] { onSellPassClicked(); });
    ui::on(newMemberButton_, &QPushButton::clicked, this, [this] { onNewMemberClicked(); });
    ui::on(sellProductButton_, &QPushButton::clicked, this, [this] { onSellProductClicked(); });
    ui::on(deleteProductLineButton_, &QPushButton::clicked, this, [this] { onDeleteProductLineClicked(); });
    ui::on(productLineCreditButton_, &QPushButton::clicked, this, [this] { onProductLineCreditClicked(); });
    ui::on(productLineReceiptButton_, &QPushButton::clicked, this, [this] { onProductLineReceiptClicked(); });
    // "I" and "P" test their rights themselves (silently and aloud).
    ui::on(passHistoryButton_, &QPushButton::clicked, this, [this] { onPassHistoryClicked(); });
    ui::on(reprintPassButton_, &QPushButton::clicked, this, [this] { onReprintPassClicked(); });
    // Pairs a designer name with its handler, so that one loop connects these buttons and also
    // records them as taken.
    const std::pair<const char*, void (TFomenuTab::*)()> passActions[] = {
        {"BitBtn17", &TFomenuTab::onDeletePassClicked},      {"BitBtn20", &TFomenuTab::onOccasionsDownClicked},
        {"BitBtn21", &TFomenuTab::onOccasionsUpClicked},     {"BitBtn67", &TFomenuTab::onExpiryUpClicked},
        {"BitBtn68", &TFomenuTab::onExpiryDownClicked},      {"BitBtn91", &TFomenuTab::onInstalmentsUpClicked},
        {"BitBtn92", &TFomenuTab::onInstalmentsDownClicked}, {"BitBtn107", &TFomenuTab::onValidityDownClicked},
        {"BitBtn108", &TFomenuTab::onValidityUpClicked},     {"BitBtn125", &TFomenuTab::onSuspensionUpClicked},
        {"BitBtn126", &TFomenuTab::onSuspensionDownClicked}, {"BitBtn143", &TFomenuTab::onValidFromTodayClicked},
        {"BitBtn157", &TFomenuTab::onLockerKeyClicked}};
    // Buttons with a handler connected above. A name missing here would be connected a second time
    // by the last loop, and one click would then also run the action by name.
    QStringList own = {"BitBtn15", "BitBtn26", "BitBtn113", "BitBtn27",  "BitBtn158", "BitBtn16", "BitBtn25",
                       "BitBtn18", "BitBtn19", "BitBtn23",  "BitBtn114", "BitBtn69",  "BitBtn22"};
    for (const auto& [name, handler] : passActions) {
        own << QString::fromLatin1(name);
        onClick(designed<QPushButton>(this, name), [this, handler] { (this->*handler)(); });
    }
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it) {
        // What remains after the buttons with their own handlers runs an action by name. A button
        // newly added in the designer lands here by itself and is reported by buttonsWithoutAction
        // until it gets an action.
        if (own.contains(it.key())) continue;
        // A copy of the name is captured, because the iterator is gone when the click comes.
        const QString name = it.key();
        actionButtons_ << name;
        onClick(it.value(), [this, name] { runButtonAction(name); });
    }
    ui::on(checkOutBox_, &QCheckBox::clicked, this, [this] { onCheckOutClicked(); });
    // Toggled also fires when code changes the box, so onTabShown can end the product query with
    // setChecked and the lists swap back the same way.
    ui::on(passQueryBox_, &QCheckBox::toggled, this, [this] { onPassQueryToggled(); });
    ui::on(productQueryBox_, &QCheckBox::toggled, this, [this] { onProductQueryToggled(); });
    // Activated fires on a choice by the user, so refilling the combo does not start a query.
    ui::on(passQueryList_, &QComboBox::activated, this, [this] { RunQuickQuery(); });
    ui::on(productQueryList_, &QComboBox::activated, this, [this] { RunProductQuickQuery(); });
    ui::on(passQueryDate_, &QDateEdit::dateChanged, this, [this] {
        // A date changed while the box is off must not run a query whose grid is hidden.
        if (passQueryBox_->isChecked()) RunQuickQuery();
    });
    ui::on(productQueryDate_, &QDateEdit::dateChanged, this, [this] {
        if (productQueryBox_->isChecked()) RunProductQuickQuery();
    });
    ui::on(passList_, &QAbstractItemView::doubleClicked, this, [this] { onPassListDoubleClicked(); });
    ui::on(creditList_, &QAbstractItemView::doubleClicked, this, [this] { onCreditListDoubleClicked(); });
}

void TFomenuTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The tab chosen, not the window brought back from the task bar.
    if (!event->spontaneous()) ui::runGuarded([this] { onTabShown(); });
}

// Fills both query choices and sizes the lists once the window is visible. The lists that are
// closed or empty keep their column widths.
void TFomenuTab::mainWindowShown() {
    fillQueryChoice(passQueryList_, data_.passQueries());
    fillQueryChoice(productQueryList_, data_.productQueries());
    sizeIfRows(passList_);
    sizeIfRows(productList_);
    sizeIfRows(creditList_);
}

void TFomenuTab::focusCodeField() {
    if (codeField_->isEnabled() && codeField_->isVisible()) codeField_->setFocus(Qt::OtherFocusReason);
}

void TFomenuTab::sizeIfRows(ui::TAutosizeDBGrid* grid) {
    db::Dataset* d = grid->dataset();
    // Without rows there is no content to measure, so the widths stay as they are.
    if (d && d->isOpen() && !d->isEmpty()) grid->AutoSizeColumns();
}

void TFomenuTab::onTabShown() {
    // Unchecking runs onProductQueryToggled, which brings the product list and its buttons back
    // and resets the amounts. The pass query box is left as it is.
    if (productQueryBox_->isChecked()) productQueryBox_->setChecked(false);
    if (allowTrainer_) allowTrainer_();
    codeField_->clear();
    sizeIfRows(passList_);
    focusCodeField();
}

void TFomenuTab::fillQueryChoice(QComboBox* combo, db::Dataset& queries) {
    // The choice is remembered by key, not by position, as the refilled list may have another
    // order.
    const QVariant keep = combo->currentData();
    // Clearing and adding items changes the current index; the blocker keeps that from being taken
    // as a choice until the method ends.
    QSignalBlocker quiet(combo);
    combo->clear();
    if (!queries.isOpen()) queries.open();
    // The loop runs over recordCount, so the records must be fetched before it is read.
    queries.fetchAll();
    const int current = queries.currentIndex();
    for (int r = 0; r < queries.recordCount(); ++r)
        combo->addItem(queries.value(r, queries.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                       queries.value(r, queries.fieldIndex(QStringLiteral("AZON"))));
    // The current query is the one shown.
    const int shown = keep.isValid() ? combo->findData(keep) : current;
    // A remembered query that no longer exists gives -1 from findData, and the dataset's current
    // query is shown instead.
    combo->setCurrentIndex(shown >= 0 ? shown : current);
}

// Moves the dataset to the query chosen in the combo, because the callers read the query's record
// from the dataset. An unfilled combo is filled first, so a query can also run before
// mainWindowShown.
void TFomenuTab::pickQuery(QComboBox* combo, db::Dataset& queries) {
    if (combo->count() == 0) fillQueryChoice(combo, queries);
    if (combo->currentIndex() >= 0) queries.locate(QStringLiteral("AZON"), combo->currentData());
}

QuickQueryValues TFomenuTab::quickQueryValues(const QDate& day) const {
    QuickQueryValues v;
    v.day = day;
    // The session says who is on duty and which unit holds, even when a dialog moved the lists.
    v.operatorKey = session_.operatorKey();
    // Operator and unit come from the session, but the member comes from the data, as the current
    // member changes with the codes read.
    v.unitKey = session_.unitKey();
    v.memberKey = data_.currentMember();
    return v;
}

// Swaps the pass list and the quick query grid. The buttons that act on the selected pass go off
// with the list, since its selection cannot be seen meanwhile.
void TFomenuTab::onPassQueryToggled() {
    const bool on = passQueryBox_->isChecked();
    if (on) {
        RunQuickQuery();
        passList_->hide();
        passQueryGrid_->show();
        setPassButtonsEnabled(false);
    } else {
        db::Dataset& passes = *passList_->dataset();
        // Closed and opened again, so the list comes back freshly read; the product list, by
        // contrast, is merely shown again.
        passes.close();
        passes.open();
        passList_->show();
        passQueryGrid_->hide();
        resetAmountDisplay();
        setPassButtonsEnabled(true);
    }
    {
        // Blocked because the box is already checked when it is switched on: the date change would
        // run the query a second time.
        QSignalBlocker quiet(passQueryDate_);
        passQueryDate_->setDate(clock_->now().date());
    }
    passQueryList_->setEnabled(on);
    passQueryDate_->setEnabled(on);
    // Measured after the list is visible again and has been reopened.
    if (!on) sizeIfRows(passList_);
}

void TFomenuTab::onProductQueryToggled() {
    const bool on = productQueryBox_->isChecked();
    if (on) {
        // Runs before the grids are swapped, so the result is in place when the query grid
        // appears.
        RunProductQuickQuery();
        productList_->hide();
        productQueryGrid_->show();
        setProductButtonsEnabled(false);
    } else {
        productList_->show();
        productQueryGrid_->hide();
        setProductButtonsEnabled(true);
        resetAmountDisplay();
        // The blocker lives to the end of this branch and keeps the reset of the date from raising
        // dateChanged.
        QSignalBlocker quiet(productQueryDate_);
        productQueryDate_->setDate(clock_->now().date());
        productList_->AutoSizeColumns();
    }
    productQueryList_->setEnabled(on);
    productQueryDate_->setEnabled(on);
}

void TFomenuTab::setPassButtonsEnabled(bool on) {
    for (QPushButton* b : {sellPassButton_, deletePassButton_, passHistoryButton_}) b->setEnabled(on);
}

void TFomenuTab::setProductButtonsEnabled(bool on) {
    for (QPushButton* b : {sellProductButton_, deleteProductLineButton_, productLineCreditButton_}) b->setEnabled(on);
}

void TFomenuTab::RunQuickQuery() {
    db::Dataset& queries = data_.passQueries();
    pickQuery(passQueryList_, queries);
    // Without a current query nothing is run, and the grid and the amounts stay as they were.
    if (!queries.isOpen() || queries.currentIndex() < 0) return;
    ui::BusyCursor busy;
    // The query's settings and values are taken once and used for both the run and the totals, so
    // the two belong to the same day, operator, unit and member.
    const QuickQueryRecord record = QuickQueryRecordOf(queries);
    const QuickQueryValues values = quickQueryValues(passQueryDate_->date());
    // The old columns belong to the previous query's fields, so they are dropped before the
    // dataset gets another select. The new ones are set only after a successful run.
    passQueryGrid_->datasetModel()->setColumns({});
    if (!runner_.run(record, values, *passQuery_)) return;
    // Looks set for the columns of the last query would otherwise apply to the new query's columns
    // at the same places.
    passQueryGrid_->datasetModel()->clearColumnLooks();
    ShowQuickQueryColumns(*passQueryGrid_->datasetModel(), record);
    passQueryGrid_->AutoSizeColumns();
    showQuickQueryTotals(record, values);
}

void TFomenuTab::showQuickQueryTotals(const QuickQueryRecord& record, const QuickQueryValues& values) {
    // When the runner gives no totals, the display keeps its earlier contents.
    if (const auto t = runner_.totals(record, values))
        SetAmountDisplay(QStringLiteral("darab"), QStringLiteral("összesen"), t->count, t->total);
}

void TFomenuTab::RunProductQuickQuery() {
    db::Dataset& queries = data_.productQueries();
    pickQuery(productQueryList_, queries);
    if (!queries.isOpen() || queries.currentIndex() < 0) return;
    ui::BusyCursor busy;
    const QuickQueryRecord record = QuickQueryRecordOf(queries);
    const QuickQueryValues values = quickQueryValues(productQueryDate_->date());
    db::Dataset& result = *productQueryGrid_->dataset();
    if (!runner_.run(record, values, result)) return;
    // The columns can be set only after the run, as the names of the computed fields are known
    // from the result alone.
    productQueryGrid_->datasetModel()->setColumns(ProductQuickQueryFields(result.fields()),
                                                  {"MEGNEVEZÉS :", "MENNY. :", "ÁR :", "FIZ.MÓD :", "VONALKÓD :"});
    // The text typed so far belonged to the previous result, so the search starts afresh.
    typeAheads_.value(productQueryGrid_)->reset();
    productQueryGrid_->AutoSizeColumns();
    showQuickQueryTotals(record, values);
}

void TFomenuTab::SetAmountDisplay(const QString& upperLabel, const QString& lowerLabel, const QString& upperValue,
                                  const QString& lowerValue) {
    upperLabelPanel_->setText(upperLabel);
    lowerLabelPanel_->setText(lowerLabel);
    upperValuePanel_->setText(upperValue);
    lowerValuePanel_->setText(lowerValue);
}

// Shows the amount above and adds it to the sum below. The running sum has no variable of its own:
// it lives in the text of the lower panel, so whatever writes that panel also changes the start of
// the next addition. With resetLabels false the labels stay, whatever they say.
void TFomenuTab::AddSoldAmount(const db::Decimal& amount, bool resetLabels) {
    if (resetLabels) {
        upperLabelPanel_->setText(kUnitPriceLabel);
        lowerLabelPanel_->setText(kPriceLabel);
    }
    upperValuePanel_->setText(AmountText(QVariant::fromValue(amount)));
    lowerValuePanel_->setText(AddWholeAmount(lowerValuePanel_->text(), amount));
}

// Like AddSoldAmount, but it sets the labels each time and shows the unit price above while adding
// the line total below. Both are cut to whole amounts first, so fractions of single lines do not
// build up in the sum.
void TFomenuTab::ShowProductSale(const db::Decimal& unitPrice, const db::Decimal& lineTotal) {
    upperLabelPanel_->setText(kUnitPriceLabel);
    lowerLabelPanel_->setText(kPriceLabel);
    upperValuePanel_->setText(QString::number(TruncateToWhole(unitPrice)));
    lowerValuePanel_->setText(
        AddWholeAmount(lowerValuePanel_->text(), db::Decimal::fromInt(TruncateToWhole(lineTotal))));
}

void TFomenuTab::resetAmountDisplay() {
    // The zero below is also the starting value for the sums that AddSoldAmount and
    // ShowProductSale continue.
    SetAmountDisplay(kUnitPriceLabel, kPriceLabel, QStringLiteral("0"), QStringLiteral("0"));
}

void TFomenuTab::onClearDisplayClicked() { resetAmountDisplay(); }

void TFomenuTab::cashTotal(char kind, QPushButton*) {
    ui::BusyCursor busy;
    // The letter from the three callers below picks what is summed, for today by the tab's clock.
    // The result replaces a running sum of sales on the display.
    const CashTotal total = data_.cashTotal(kind, clock_->now().date());
    SetAmountDisplay(QStringLiteral("darab"), QStringLiteral("készpénz"), AmountText(total.count),
                     AmountText(total.amount));
}

void TFomenuTab::onPassTotalsClicked() { cashTotal('B', passTotalsButton_); }
void TFomenuTab::onDayTicketTotalsClicked() { cashTotal('N', dayTicketTotalsButton_); }
void TFomenuTab::onProductTotalsClicked() { cashTotal('E', productTotalsButton_); }

void TFomenuTab::onCreditListClicked() {
    // Read again from the debtor shown on, through the name index; the rest comes as it is scrolled.
    creditList_->dataset()->reopenKeepPosition();
}

void TFomenuTab::onSellPassClicked() {
    QPushButton* self = sellPassButton_;
    // The right is tested here and not by the click alone, since the handler is also called
    // directly, as after a new member is saved.
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    passSale_->startPassSale();
}

// The sale that may follow runs inside this handler, so this button stays off until the sale
// window is done. Refusal at the sale does not undo the saved member.
void TFomenuTab::onNewMemberClicked() {
    QPushButton* self = newMemberButton_;
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    // A saved member goes on to the sale through "+", which tests its own right.
    if (newMember_->startNewMember()) onSellPassClicked();
    codeField_->clear();
    focusCodeField();
}

namespace {

// The routing's way into the sale: through "+" with its rights, as a click on it.
class ProductSaleButton final : public ProductSaleWindow {
public:
    // Takes a function instead of the window, so the window is asked for at each opening and one
    // set later is still found.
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
        // A null tells the two openers to do nothing, so a code read without the right to sell
        // opens no window.
        if (!ui::buttonAllowed(tab_.sellProductButton())) return nullptr;
        return sale_();
    }
    TFomenuTab& tab_;
    std::function<ProductSaleWindow*()> sale_;
};

}  // namespace

// Built at the first call and kept, so the reference handed out stays valid as long as the tab
// lives.
ProductSaleWindow& TFomenuTab::productSaleButton() {
    if (!productSaleButton_)
        productSaleButton_ = std::make_unique<ProductSaleButton>(*this, [this] { return &*productSale_; });
    return *productSaleButton_;
}

// The day plays no part in the operator's key, so an empty date will do.
int TFomenuTab::operatorOnDuty() const { return quickQueryValues(QDate()).operatorKey.toInt(); }

void TFomenuTab::onSellProductClicked() {
    QPushButton* self = sellProductButton_;
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    db::Dataset& products = data_.products();
    if (!products.isOpen()) products.open();
    // 0 stands for no current product when the list is empty; otherwise the window opens on the
    // product the list stands on.
    const int product = products.currentIndex() >= 0 ? products.field(QStringLiteral("AZON")).toInt() : 0;
    productSale_->OpenForProduct(product, false);
    focusCodeField();
}

// Deletes the selected product line in fixed steps: judge, show the refusals, ask where needed,
// delete, then refresh the lists that depend on it. Nothing is written before the verdict and the
// question are through.
void TFomenuTab::onDeleteProductLineClicked() {
    QPushButton* self = deleteProductLineButton_;
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    db::Dataset& list = data_.productLines();
    const auto line = ProductLineActions::SelectedLine(list);
    if (!line) return;
    ProductLineActions actions(dm_.connection());
    const LineDeletionVerdict verdict = actions.Judge(*line, actions.Operator(operatorOnDuty()));
    // More than one reason may be given, and each is shown. Whether the deletion goes on is
    // decided by the allowed flag, not by the list being empty.
    for (const QString& refusal : verdict.refusals) ui::Messages::warning(refusal);
    if (!verdict.allowed) return;
    // The question comes only for lines that the verdict marks; others are deleted without asking.
    if (verdict.askFirst && !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    actions.Delete(*line, operatorOnDuty());
    list.reopenKeepPosition();
    sizeIfRows(productList_);
    // The same mark picks the second list to refresh: the credits for a line that was asked about,
    // the cabinet stock for another. A closed cabinet list is left closed.
    if (verdict.askFirst) {
        FollowCreditChanges(dm_);
    } else if (db::Dataset* cabinets = data_.findCabinetStock(); cabinets && cabinets->isOpen()) {
        cabinets->reopenKeepPosition();
    }
    focusCodeField();
}

void TFomenuTab::onProductLineCreditClicked() {
    QPushButton* self = productLineCreditButton_;
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    const auto line = ProductLineActions::SelectedLine(data_.productLines());
    if (!line) return;
    const QString info = ProductLineActions(dm_.connection()).CreditInfo(*line);
    // An empty text means there is nothing to tell about the line, and no message appears.
    if (!info.isEmpty()) ui::Messages::info(info);
}

void TFomenuTab::onProductLineReceiptClicked() {
    const auto line = ProductLineActions::SelectedLine(data_.productLines());
    if (!line) return;
    lineReceipt_->PreviewLineReceipt(line->id);
}

// Clicking the box takes the focus away; it goes back so that the next code lands in the code
// field.
void TFomenuTab::onCheckOutClicked() { focusCodeField(); }

bool TFomenuTab::passSelected() const {
    const db::Dataset* passes = passList_->dataset();
    return passes && passes->isOpen() && passes->currentIndex() >= 0;
}

QVariant TFomenuTab::passField(const char* name) const {
    // Without a selected pass the result is an invalid variant, which reads as 0, an empty text or
    // an invalid date. Handlers that write call requirePass first, so they do not act on such
    // values.
    if (!passSelected()) return {};
    return passList_->dataset()->field(QString::fromLatin1(name));
}

namespace {

// The buttons that change the selected pass need one.
bool requirePass(bool selected) {
    if (!selected) ui::Messages::warning(QStringLiteral("Nincs kiválasztott bérlet!"));
    return selected;
}

}  // namespace

// Gathers the facts of the selected pass and the operator, lets DecidePassDeletion judge them, and
// opens the deletion window unless it refuses.
void TFomenuTab::onDeletePassClicked() {
    ui::ButtonDisabler off(deletePassButton_);
    if (!requirePass(passSelected())) return;
    PassDeletionFacts f;
    // Without an operator the own-sales rule keeps its default of false and does not apply.
    if (session_.hasOperator()) {
        f.onlyOwnSales = session_.operatorValue(QStringLiteral("CSAKSAJATBTOROL")).toString() == QLatin1String("T");
        f.operatorId = session_.operatorKey();
        f.operatorName = session_.operatorName();
    }
    f.soldBy = passField("ALKAZON").toInt();
    f.now = clock_->now();
    f.expiry = dateOf(passField("LEJARDATUM"));
    // A null count becomes 0 here and counts as used up, unlike in the colours of the list.
    f.occasions = passField("ALKALOM").toInt();
    f.dayTicket = passField("NAPIJEGY").toString() == QLatin1String("T");
    // A course key of any value marks a course pass; null means none.
    f.coursePass = !passField("TANFOLYAMAZON").isNull();
    f.groups = data_.passGroupsOf(passField("BERLETEKAZON"));
    const PassDeletionDecision decision = DecidePassDeletion(f);
    // The notice is a warning only: the deletion window still opens after it, unless there is a
    // refusal too.
    if (decision.notice) ui::Messages::warning(*decision.notice);
    if (decision.refusal) {
        ui::Messages::warning(*decision.refusal);
        return;
    }
    passWindows_.deletion->deleteSelectedPass();
    passList_->AutoSizeColumns();
    focusCodeField();
}

// The sign tells the shared window the direction, so "-" and "+" need no windows of their own.
void TFomenuTab::onOccasionsDownClicked() { passWindows_.occasions->changeSelectedPass(QStringLiteral("-")); }
void TFomenuTab::onOccasionsUpClicked() { passWindows_.occasions->changeSelectedPass(QStringLiteral("+")); }
void TFomenuTab::onExpiryUpClicked() { passWindows_.expiry->changeSelectedPass(QStringLiteral("+")); }
void TFomenuTab::onExpiryDownClicked() { passWindows_.expiry->changeSelectedPass(QStringLiteral("-")); }

// Common path of the validity and instalment buttons. The refusal is passed as a function so that
// it reads the pass fields only after a selection has been confirmed.
void TFomenuTab::openChecked(SoldPassChange& dialog, const QString& sign,
                             const std::function<std::optional<QString>()>& refusal) {
    if (!requirePass(passSelected())) return;
    if (const std::optional<QString> refused = refusal()) {
        ui::Messages::warning(*refused);
        return;
    }
    dialog.changeSelectedPass(sign);
}

void TFomenuTab::onValidityUpClicked() {
    openChecked(*passWindows_.validity, QStringLiteral("+"),
                [this] { return ValidityChangeRefusal(passField("OSSZESRESZLET")); });
}

void TFomenuTab::onValidityDownClicked() {
    openChecked(*passWindows_.validity, QStringLiteral("-"),
                [this] { return ValidityChangeRefusal(passField("OSSZESRESZLET")); });
}

void TFomenuTab::onInstalmentsUpClicked() {
    // The flag and the sign must agree: true goes with "+" and tests for an open instalment, false
    // goes with "-" and tests for a paid one that can be taken back.
    openChecked(*passWindows_.instalments, QStringLiteral("+"),
                [this] { return InstalmentChangeRefusal(true, passField("OSSZESRESZLET"), passField("RESZLET")); });
}

void TFomenuTab::onInstalmentsDownClicked() {
    openChecked(*passWindows_.instalments, QStringLiteral("-"),
                [this] { return InstalmentChangeRefusal(false, passField("OSSZESRESZLET"), passField("RESZLET")); });
}

// Two hurdles come before the window opens: a suspension that has not ended, then the operator's
// limit. The earlier suspensions are counted only when the first is passed.
void TFomenuTab::onSuspensionUpClicked() {
    if (!requirePass(passSelected())) return;
    const QDate today = clock_->now().date();
    if (const auto refusal =
            CurrentSuspensionRefusal(today, dateOf(passField("SZUNDATUMTOL")), dateOf(passField("SZUNDATUMIG")))) {
        ui::Messages::warning(*refusal);
        return;
    }
    const int earlier = data_.earlierSuspensions(passField("AZON"));
    // Both limits come from the operator on duty; the count beside them belongs to the pass.
    const QVariant applies = session_.operatorValue(QStringLiteral("BERLETSZUNVAN"));
    const QVariant limit = session_.operatorValue(QStringLiteral("BERLETSZUNSZER"));
    if (const auto refusal = SuspensionLimitRefusal(applies, limit, earlier)) {
        ui::Messages::warning(*refusal);
        return;
    }
    passWindows_.suspension->changeSelectedPass(QStringLiteral("+"));
}

// Removes the suspension directly, without a window, and gives back the days not used. An ended
// suspension is cleared without a question and reported afterwards.
void TFomenuTab::onSuspensionDownClicked() {
    if (!requirePass(passSelected())) return;
    const QDate from = dateOf(passField("SZUNDATUMTOL"));
    const QDate until = dateOf(passField("SZUNDATUMIG"));
    // Without a start date there is no suspension, so nothing is written.
    if (!from.isValid()) {
        ui::Messages::info(kNoSuspension);
        return;
    }
    const QDate today = clock_->now().date();
    // The last day itself is not yet ended: removing it on that day still gives back 1 day.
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
    // The lambda holds copies, as WritePassChange runs it on the connection it chooses. The days
    // go in as negative because the pass gets shorter, and the two null dates clear the
    // suspension. For 2026.12.10 to 12.19 on 12.14 that is -6, while logValue below records 6.
    action.change = [pass, days](db::Connection& c) { SetSuspension(c, pass, -days, QVariant(), QVariant()); };
    // The designer name of the button identifies the action in the record of the change.
    action.component = QStringLiteral("BitBtn126");
    action.logValue = days;
    action.note = SuspensionRange(from, until);
    WritePassChange(dm_.connection(), action);
    // Reloads after the write, with the key, so the list returns to the pass just changed.
    ReloadPassListOn(dm_, pass);
    if (ended) ui::Messages::info(kEndedSuspensionCleared);
}
void TFomenuTab::onLockerKeyClicked() { passWindows_.lockerKey->changeSelectedPass(QStringLiteral("+")); }

void TFomenuTab::onPassHistoryClicked() {
    QPushButton* self = passHistoryButton_;
    // Tested before the disabler turns the button off, or the test would fail on it. The group box
    // counts too, as it can be disabled on its own; the handler then returns without a message.
    if (!self->isEnabled() || !designed<QWidget>(this, "GroupBox2")->isEnabled()) return;
    ui::ButtonDisabler off(self);
    passWindows_.history->showPassHistory(1);
}

void TFomenuTab::onReprintPassClicked() {
    QPushButton* self = reprintPassButton_;
    // The sellers are opened before the right is tested, so they are open even when the test
    // refuses.
    if (db::Dataset* sellers = data_.findSellers(); sellers && !sellers->isOpen()) sellers->open();
    if (!ui::buttonAllowed(self)) return;
    ui::ButtonDisabler off(self);
    passWindows_.reprint->showPassReprint();
}

// Makes a pass with a later start valid from today by moving its dates back, logged under this
// button's name. The list is reloaded onto the pass afterwards.
void TFomenuTab::onValidFromTodayClicked() {
    if (!requirePass(passSelected())) return;
    const QDate today = clock_->now().date();
    const QVariant from = passField("ERVDATUM");
    const QDate validFrom = from.typeId() == QMetaType::QDateTime ? from.toDateTime().date() : from.toDate();
    const std::optional<int> d = ActivationDays(today, validFrom);
    // An empty result also covers a pass without a start date, not just one already begun.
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
    // The zero leaves the second quantity alone and the days go back as a negative step: a start
    // on 2026.12.20 seen on 12.14 gives -6. The log value below carries the same sign, unlike that
    // of a removed suspension.
    action.change = [pass, d](db::Connection& c) { MovePass(c, pass, 0, {0, 0, -*d}); };
    action.component = QStringLiteral("BitBtn143");
    action.logValue = -*d;
    action.note = ActivationNote(validFrom, today);
    WritePassChange(dm_.connection(), action);
    ReloadPassListOn(dm_, pass);
}

// Treats the double-clicked pass as if its code had been read at the desk.
void TFomenuTab::onPassListDoubleClicked() {
    db::Dataset& passes = *passList_->dataset();
    if (!passes.isOpen() || passes.currentIndex() < 0) return;
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(passes.field(QStringLiteral("EAN")).toString());
    // The field is filled because the routing reads the hand-over code from it.
    codeField_->setText(code);
    ui::runGuarded([&] {
        // The check-out box decides as it does for a code typed in: checked, the member is checked
        // out; otherwise the code is routed.
        if (checkOutBox_->isChecked()) {
            checkOut_->CheckOutMember(code);
        } else {
            router_->RouteScannedCode(code, false, clock_->now().date());
        }
    });
    // Stands after the guarded call, so the field is emptied for the next code even when the
    // routing failed.
    codeField_->clear();
    focusCodeField();
}

// A double click on the credit list settles the credit, as "-" beside it does.
void TFomenuTab::onCreditListDoubleClicked() {
    // The action is run by name, past the button's own click handler, so the button has to be
    // switched off here to prevent a second settlement meanwhile.
    ui::ButtonDisabler off(settleCreditButton_);
    runButtonAction(QStringLiteral("BitBtn109"));
}

}  // namespace kelvora
