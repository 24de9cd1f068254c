/*
 * Shows the lines of one delivery run in a grid, for one business unit or for all, and prints them
 * as notes. Both choices live only in the widgets: ReloadDeliveryList turns them into the dataset
 * behind the grid, and printShown reads the same dataset together with the widgets' texts for the
 * heading. A changed choice must therefore be followed by a reload before anything is printed.
 * Each show refills both lists first and then loads the rows.
 */
#include "frontdesk/preorders/Kajarendelesgyartasnyomtatas.h"

#include "ui_Kajarendelesgyartasnyomtatas.h"

#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/ChoiceList.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace kelvora {
namespace {

// The values are column positions, so their order has to follow the field list given to setColumns
// in the constructor; SiteColumn, for instance, is 5 and stands for ROVIDMEGNEV.
enum DeliveryColumn { NameColumn, OrderedColumn, ProducedColumn, CustomerColumn, NumberColumn, SiteColumn };

// The site codes colour the unit and customer cells.
class DeliveryRowDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // A row whose site has a colour looks different by state: selected, its cells are black on the
    // site's colour (cellBackground supplies it); unselected, just the unit and customer cells
    // take the colour as text. Rows without a site colour keep the base look.
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const std::optional<QColor> site = SiteColour(RowValue(index, "ROVIDMEGNEV").toString());
        const bool marked = index.column() == SiteColumn || index.column() == CustomerColumn;
        if (site && selected) return QColor(Qt::black);
        if (site && marked) return *site;
        return ui::GridCellDelegate::cellTextColour(index, option, selected);
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const std::optional<QColor> site = SiteColour(RowValue(index, "ROVIDMEGNEV").toString());
        if (site && selected) return QBrush(*site);
        return ui::GridCellDelegate::cellBackground(index, option, selected);
    }
};

}  // namespace

TKajarendelesgyartasnyomtatas::TKajarendelesgyartasnyomtatas(db::DataModule& dm, const Session& session,
                                                             QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm), print_(PreviewReports()) {
    // The form object may go when the constructor ends: setupUi makes the widgets children of this
    // dialog, and they are then picked up by object name.
    Ui::Kajarendelesgyartasnyomtatas form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelesgyartasnyomtatas"));
    unitBox_ = designed<QCheckBox>(this, "CheckBox1");
    unitChoice_ = designed<QComboBox>(this, "DBLookupComboBox1");
    runChoice_ = designed<QComboBox>(this, "ComboBox1");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    allButton_ = designed<QPushButton>(this, "BitBtn2");
    currentButton_ = designed<QPushButton>(this, "BitBtn3");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    grid_->setDataset(&data_.deliveryList());
    grid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("GYARTOTTMENNYISEG"),
         QStringLiteral("NEV"), QStringLiteral("AZON"), QStringLiteral("ROVIDMEGNEV")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("RENDEL"), QStringLiteral("GYÁRT"), QStringLiteral("MEGRENDELŐ"),
         QStringLiteral("SORSZÁM"), QStringLiteral("EGY")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItemDelegate(new DeliveryRowDelegate(grid_));
    ui::on(unitBox_, &QCheckBox::toggled, this, &TKajarendelesgyartasnyomtatas::onUnitBoxToggled);
    // activated fires for the user's choice alone, not for setCurrentIndex, which is why
    // PrintDeliveryList reloads by itself after each step.
    ui::on(unitChoice_, &QComboBox::activated, this, &TKajarendelesgyartasnyomtatas::ReloadDeliveryList);
    ui::on(runChoice_, &QComboBox::activated, this, &TKajarendelesgyartasnyomtatas::ReloadDeliveryList);
    ui::on(allButton_, &QPushButton::clicked, this, [this] { PrintDeliveryList(2); });
    ui::on(currentButton_, &QPushButton::clicked, this, [this] {
        ReloadDeliveryList();
        PrintDeliveryList(1);
    });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void TKajarendelesgyartasnyomtatas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& units = data_.shopUnits();
        const QVariant kept = units.recNo() > 0 ? units.field(QStringLiteral("AZON")) : QVariant();
        FillChoice(unitChoice_, units, QStringLiteral("MEGNEV"), kept);
        unitChoice_->setEnabled(unitBox_->isChecked());
        // Has to precede the reload, which reads the run from this list.
        LoadDeliveryDates();
        ReloadDeliveryList();
        ui::CheckRequiredEdits(this, true);
    });
}

void TKajarendelesgyartasnyomtatas::LoadDeliveryDates() {
    runChoice_->clear();
    // Each run keeps its stored time; the list binds it, never its text read back.
    for (const QDateTime& run : data_.deliveryRuns(0)) runChoice_->addItem(DeliveryRunText(run), run);
    if (runChoice_->count() > 0) runChoice_->setCurrentIndex(0);
}

void TKajarendelesgyartasnyomtatas::ReloadDeliveryList() {
    // With no run in the list currentData() is invalid and an invalid time is passed on; an
    // invalid unit stands for all units.
    data_.reloadDeliveryList(runChoice_->currentData().toDateTime(),
                             unitBox_->isChecked() ? unitChoice_->currentData() : QVariant());
    if (data_.deliveryList().recordCount() > 0) grid_->AutoSizeColumns();
    grid_->setFocus();
}

void TKajarendelesgyartasnyomtatas::onUnitBoxToggled() {
    unitChoice_->setEnabled(unitBox_->isChecked());
    ReloadDeliveryList();
}

void TKajarendelesgyartasnyomtatas::printShown() {
    ProductionListHeading heading;
    heading.caption = runChoice_->currentText();
    heading.unitName = unitBox_->isChecked() ? unitChoice_->currentText() : QStringLiteral("Összes egység");
    heading.operatorName = session_.operatorName();
    // A note for all units has no chosen unit, so it is headed with the session's unit key.
    heading.unit = unitBox_->isChecked() ? unitChoice_->currentData().toInt() : session_.unitKey();
    heading.seller = session_.sellerKey();
    const report::PreparedReport prepared =
        PrepareProductionList(dm_, ProductionList::Delivery, data_.deliveryList(), heading);
    if (print_) print_(prepared, ReceiptPrinterOf(dm_, session_.workstation()));
}

void TKajarendelesgyartasnyomtatas::PrintDeliveryList(int mode) {
    if (mode == 1) return printShown();
    if (mode != 2) return;
    const bool boxWas = unitBox_->isChecked();
    const int chosenWas = unitChoice_->currentIndex();
    {
        // Without the blocker toggled would run onUnitBoxToggled, which enables the choice and
        // loads a list that the walk replaces at once.
        const QSignalBlocker quiet(unitBox_);
        unitBox_->setChecked(true);
    }
    // With three units of which the second has no lines in the run, three lists are loaded and two
    // notes printed.
    for (int index = 0; index < unitChoice_->count(); ++index) {
        unitChoice_->setCurrentIndex(index);
        ReloadDeliveryList();
        // A unit without lines in the run gets no note.
        if (data_.deliveryList().recordCount() > 0) printShown();
    }
    {
        const QSignalBlocker quiet(unitBox_);
        unitBox_->setChecked(boxWas);
    }
    // Puts back the choice, its enabled state and the list as they stood before the walk; an index
    // of -1 clears the choice again.
    unitChoice_->setCurrentIndex(chosenWas);
    unitChoice_->setEnabled(boxWas);
    ReloadDeliveryList();
}

}  // namespace kelvora
