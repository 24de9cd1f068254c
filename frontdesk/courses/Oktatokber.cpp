/*
 * Assigns a pay table to the selected instructor for one class type. Each showing opens the lists,
 * binds the choosers and the band grid if needed, and starts without commission; the commission
 * box then switches the grid between fixed amounts and rates. onOkClicked checks instructor, class
 * type, pay table and an existing assignment in that order, and stores only when all four pass.
 */
#include "frontdesk/courses/Oktatokber.h"

#include "ui_Oktatokber.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

namespace {

// The band grid's columns; the fixed amount and the rate take turns by "Jutalékos".
enum BandColumn { BandFrom, BandTo, BandFixed, BandRate };

// Zero stands for no row, so callers need a single comparison; a null key also converts to 0.
int currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")).toInt() : 0;
}

}  // namespace

TOktatokber::TOktatokber(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokber>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokber"));
    classType_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    payTable_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    bands_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    commission_ = designed<QCheckBox>(this, "CheckBox1");
    kindBox_ = designed<QGroupBox>(this, "GroupBox1");
    byHeadcount_ = designed<QRadioButton>(this, "RadioButton1");
    onPayments_ = designed<QRadioButton>(this, "RadioButton2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    bands_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::on(commission_, &QCheckBox::toggled, this, &TOktatokber::onCommissionToggled);
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokber::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatokber::~TOktatokber() = default;

void TOktatokber::showBands() {
    // The grid keeps its dataset between showings, so a grid that has one is already set up.
    if (bands_->dataset()) return;
    bands_->setDataset(&data_.bands());
    // The order has to match BandColumn, whose values are used as column indexes: OKTATOBER is
    // third and answers to BandFixed (2), KAMATSZ is fourth and answers to BandRate (3).
    bands_->datasetModel()->setColumns(
        {QStringLiteral("FOTOL"), QStringLiteral("FOIG"), QStringLiteral("OKTATOBER"), QStringLiteral("KAMATSZ")},
        {QStringLiteral("FŐTŐL"), QStringLiteral("FŐIG"), QStringLiteral("FIX ÖSSZEG"), QStringLiteral("JUTALÉK")});
}

void TOktatokber::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        data_.openLists();
        // No entries means not yet bound; later showings only reload.
        if (!classType_->count())
            classType_->bindList(&data_.classTypes(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        if (!payTable_->count())
            payTable_->bindList(&data_.payTables(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        classType_->reload();
        payTable_->reload();
        showBands();
        if (data_.bands().recordCount() > 0) bands_->AutoSizeColumns();
    });
    commission_->setChecked(false);
    // setChecked(false) emits nothing when the box is already off, as at the first showing, so the
    // layout is set by a direct call. It comes after showBands because the columns to hide have to
    // exist.
    onCommissionToggled(false);
    classType_->setFocus();
}

// Exactly one of the two pay columns is visible: on hides the fixed amount and shows the rate, off
// does the reverse.
void TOktatokber::onCommissionToggled(bool on) {
    bands_->setColumnHidden(BandRate, !on);
    bands_->setColumnHidden(BandFixed, on);
    kindBox_->setVisible(on);
    // Each switch returns to head count, so an earlier choice of payments does not survive in the
    // hidden box.
    byHeadcount_->setChecked(true);
}

void TOktatokber::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    const int instructor = data_.selectedInstructor();
    const int classType = currentKey(data_.classTypes());
    const int payTable = currentKey(data_.payTables());
    // Keys 0 and 1 both count as no instructor chosen.
    if (instructor <= 1) return ui::Messages::warning(QStringLiteral("Nincs kiválasztott oktató!"));
    // Both tests are needed: the list can stand on a row while the chooser shows nothing, and that
    // row must not be taken as the operator's choice.
    if (classType == 0 || classType_->currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon óratípust!"));
        classType_->setFocus();
        return;
    }
    if (payTable == 0 || payTable_->currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon bértáblát!"));
        payTable_->setFocus();
        return;
    }
    // Looked up before assign, so a duplicate pair of instructor and class type is refused with
    // the focus on the class type, ready for another choice.
    if (data_.hasAssignment(instructor, classType)) {
        ui::Messages::warning(kAssignmentExistsMessage);
        classType_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    data_.assign(instructor, classType, payTable, ChooseCommission(commission_->isChecked(), onPayments_->isChecked()));
    accept();
}

}  // namespace kelvora
