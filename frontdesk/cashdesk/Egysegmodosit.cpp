/*
 * Edits the current row of the unit dataset in place through bound controls, so moving in the unit
 * list changes what all the fields show. Showing the window remembers the program's unit and
 * warehouse, positions the lists and binds the controls. Leaving an address field writes typed
 * text to the row, looks up the town if the postcode was left, and rebuilds and posts the full
 * address. Every way out goes through onExitClicked, which stores first and only then reloads the
 * units and restores the two kept keys.
 */
#include "frontdesk/cashdesk/Egysegmodosit.h"

#include "ui_Egysegmodosit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/SessionRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/UnitAddress.h"
#include "frontdesk/cashdesk/UnitBookData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QEvent>

namespace kelvora {
namespace {

// Gives a null QVariant for a closed dataset, for one without a current row (index below 0) and
// for an unknown field, so callers need just one isNull test.
QVariant currentValue(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

}  // namespace

TEgysegmodosit::TEgysegmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Egysegmodosit>()) {
    ui_->setupUi(this);
    // The lookups need the widgets that setupUi creates, and the names and types given must match
    // the form.
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    nameField_ = designed<ui::DBEdit>(this, "DBEdit1");
    shortNameField_ = designed<ui::DBEdit>(this, "DBEdit2");
    remarkField_ = designed<ui::DBEdit>(this, "DBEdit3");
    businessBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    activeBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    shopStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    customerStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    returnStoreList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    postcodeField_ = designed<ui::DBEdit>(this, "DBEdit4");
    townField_ = designed<ui::DBEdit>(this, "DBEdit5");
    streetField_ = designed<ui::DBEdit>(this, "DBEdit6");
    phoneField_ = designed<ui::DBEdit>(this, "DBEdit7");
    mobileField_ = designed<ui::DBEdit>(this, "DBEdit8");
    fullAddressField_ = designed<ui::DBEdit>(this, "DBEdit9");
    addButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteButton_ = designed<QPushButton>(this, "BitBtn2");
    exitButton_ = designed<QPushButton>(this, "BitBtn3");
    setObjectName(QStringLiteral("Egysegmodosit"));
    // The four fields that take part in the address are watched. The casts give the braced list a
    // single element type, which the loop needs.
    for (QWidget* field : {static_cast<QWidget*>(postcodeField_), static_cast<QWidget*>(townField_),
                           static_cast<QWidget*>(streetField_), static_cast<QWidget*>(fullAddressField_)})
        field->installEventFilter(this);
    ui::on(addButton_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    ui::on(deleteButton_, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    unitList_->setMinimumWidth(260);
    // The full address is built by the program only; the field stays read-only whatever row it shows.
    ui::on(fullAddressField_->link(), &ui::FieldLink::dataChanged, fullAddressField_,
           [this] { fullAddressField_->setReadOnly(true); });
    CentreOnScreen(this);
}

// Kept out of the header, where the Ui type is incomplete and unique_ptr could not delete it.
TEgysegmodosit::~TEgysegmodosit() = default;

// Numbers start at 1 and anything outside 1 to 9 gives nullptr. For example, 4 returns edits[3],
// the postcode field, while 0 and 10 return nullptr.
ui::DBEdit* TEgysegmodosit::unitField(int number) const {
    const QList<ui::DBEdit*> edits{nameField_,   shortNameField_, remarkField_, postcodeField_,   townField_,
                                   streetField_, phoneField_,     mobileField_, fullAddressField_};
    return number >= 1 && number <= edits.size() ? edits[number - 1] : nullptr;
}

// The UnitBookData is a temporary that is gone on return, so the reference has to be to a dataset
// that outlives it; callers hold it for a whole method.
db::Dataset& TEgysegmodosit::businessUnits() { return UnitBookData(dm_).units(); }

void TEgysegmodosit::showUnitEditor() { exec(); }

void TEgysegmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegmodosit::FormShow() {
    UnitBookData data(dm_);
    for (db::Dataset* list : {&data.postcodes(), &businessUnits(), &data.groups(), &data.shopStores(),
                              &data.customerStores(), &data.returnStores()})
        if (!list->isOpen()) list->open();
    // Both keys are read before anything below moves a row, since onExitClicked uses them to put
    // the program back.
    keptWarehouse_ = ProgramWarehouse(windows_);
    keptUnit_ = ProgramUnit(windows_);
    db::Dataset& units = businessUnits();
    // All units are fetched before the search, so that the kept one can be found wherever it
    // stands in the list.
    units.fetchAll();
    if (!keptUnit_.isNull()) units.locate(QStringLiteral("AZON"), keptUnit_);
    // These are read after the locate because they belong to the unit now current. A unit without
    // a second or third warehouse leaves that list where it was.
    const QVariant second = currentValue(units, QStringLiteral("RAKTARAZON2"));
    const QVariant third = currentValue(units, QStringLiteral("RAKTARAZON3"));
    if (!second.isNull()) data.customerStores().locate(QStringLiteral("AZON"), second);
    if (!third.isNull()) data.returnStores().locate(QStringLiteral("AZON"), third);
    unitList_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // Unlike the unit list, which only navigates, these three write the chosen key into a column
    // of the unit row.
    shopStoreList_->bind(&units, QStringLiteral("RAKTARAZON"), &data.shopStores(), QStringLiteral("AZON"),
                         QStringLiteral("MEGNEV"));
    customerStoreList_->bind(&units, QStringLiteral("RAKTARAZON2"), &data.customerStores(), QStringLiteral("AZON"),
                             QStringLiteral("MEGNEV"));
    returnStoreList_->bind(&units, QStringLiteral("RAKTARAZON3"), &data.returnStores(), QStringLiteral("AZON"),
                           QStringLiteral("MEGNEV"));
    // The order must match unitField: columns[3], IRANYITO, is bound to unitField(4), the postcode
    // field. Swapping entries in one place alone would show and store values in the wrong field.
    const char* const columns[] = {"MEGNEV", "ROVIDMEGNEV", "MEGJEGY", "IRANYITO", "VAROS",
                                   "CIM",    "TEL",         "MOBIL",   "TELJESCIM"};
    for (int i = 0; i < 9; ++i) unitField(i + 1)->bind(&units, QString::fromLatin1(columns[i]));
    businessBox_->bind(&units, QStringLiteral("UZLETI"));
    activeBox_->bind(&units, QStringLiteral("AKTIV"));
    // The unit list follows the unit whichever way it moves.
    if (!followUnits_)
        followUnits_ = ui::on(&units, &db::Dataset::currentChanged, this, &TEgysegmodosit::showCurrentUnit);
    unitList_->setFocus();
}

void TEgysegmodosit::showCurrentUnit() {
    // Without the blocker, setting the index would signal a choice and could move the dataset
    // again from inside its own change signal. A key that is not in the list gives index -1, which
    // selects nothing.
    const QSignalBlocker block(unitList_);
    unitList_->setCurrentIndex(unitList_->findData(currentValue(businessUnits(), QStringLiteral("AZON"))));
}

bool TEgysegmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The full address field shares the postcode path, so leaving it also looks up the town
        // again.
        if (watched == postcodeField_ || watched == fullAddressField_)
            ui::runGuarded([this] { postcodeLeft(); });
        else if (watched == townField_ || watched == streetField_)
            ui::runGuarded([this] { addressLeft(); });
    }
    // The filter runs before the field handles its own focus loss, and the event is still passed
    // on to it.
    return QDialog::eventFilter(watched, event);
}

void TEgysegmodosit::postcodeLeft() {
    db::Dataset& units = businessUnits();
    if (!units.isOpen() || units.currentIndex() < 0) return;
    // This comes before the postcode is read, because the text just typed may not be in the row
    // yet.
    if (!commitTypedAddress()) return;
    db::Dataset& postcodes = UnitBookData(dm_).postcodes();
    if (!postcodes.isOpen()) postcodes.open();
    const QString postcode = units.field(QStringLiteral("IRANYITO")).toString();
    // A postcode not in the table leaves the town as typed.
    if (!postcode.isEmpty() && postcodes.locate(QStringLiteral("KOD"), postcode)) {
        // The row stays in edit here; rebuildFullAddress posts the town together with the new
        // address.
        units.edit();
        units.setField(QStringLiteral("VAROS"), postcodes.field(QStringLiteral("VAROS")));
    }
    rebuildFullAddress();
}

void TEgysegmodosit::addressLeft() {
    if (commitTypedAddress()) rebuildFullAddress();
}

bool TEgysegmodosit::commitTypedAddress() {
    // The address is rebuilt from the row: what is typed and not yet written goes into it
    // first; a field that refuses its text leaves the address as it was.
    return ui::commitTypedFields(this);
}

void TEgysegmodosit::rebuildFullAddress() {
    db::Dataset& units = businessUnits();
    if (!units.isOpen() || units.currentIndex() < 0) return;
    const QString full =
        FullUnitAddress(units.field(QStringLiteral("IRANYITO")).toString(),
                        units.field(QStringLiteral("VAROS")).toString(), units.field(QStringLiteral("CIM")).toString());
    // Equal text alone is not enough to stop. If postcodeLeft has just set the town, the row is no
    // longer in Browse and must still be posted; an unchanged row in Browse is left without a
    // write.
    if (full == units.field(QStringLiteral("TELJESCIM")).toString() && units.state() == db::Dataset::State::Browse)
        return;
    units.edit();
    units.setField(QStringLiteral("TELJESCIM"), full);
    units.post();
}

void TEgysegmodosit::onAddClicked() {
    ui::ButtonDisabler disabled(addButton_);
    // The answer is not used: the units are fetched and the list reloaded after a cancel as well.
    addDialog_->showAddUnit();
    businessUnits().fetchAll();
    unitList_->reload();
}

void TEgysegmodosit::onDeleteClicked() {
    ui::ButtonDisabler disabled(deleteButton_);
    db::Dataset& units = businessUnits();
    const QVariant unit = currentValue(units, QStringLiteral("AZON"));
    // With no current unit there is nothing to delete, and a null key must not reach the
    // comparison with keptUnit_, which can be null itself.
    if (unit.isNull()) return;
    // The program works in that unit: its sales, entries and stock would be left without one.
    if (unit == keptUnit_) {
        ui::Messages::warning(kCurrentUnitNotDeletable);
        return;
    }
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    UnitBookData(dm_).deleteUnit(unit);
    // Reopening drops the deleted row from the dataset; the combo box is reloaded last, from the
    // full list.
    units.close();
    units.open();
    units.fetchAll();
    unitList_->reload();
}

void TEgysegmodosit::onExitClicked() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the window open with them, the reason shown.
    const bool stored = ui::runGuarded([this] {
        db::Dataset& units = businessUnits();
        // The post and the commit share one guard; if post throws, the commit is not reached and
        // stored becomes false.
        db::ActionGuard guard(dm_.connection());
        if (units.isOpen()) units.post();
        guard.commit();
    });
    if (!stored) return;
    // The reopen loses the current row, so the restore has to follow it. A failure here, unlike
    // one in storing, does not keep the window open.
    ui::runGuarded([this] {
        db::Dataset& units = businessUnits();
        units.close();
        units.open();
        units.fetchAll();
        RestoreUnit(dm_, keptUnit_);
        RestoreWarehouse(dm_, keptWarehouse_);
    });
    // The base accept is called because reject is overridden to come back to this method; calling
    // reject() here would recurse.
    QDialog::accept();
}

// Escape and the window's close button arrive here, so they store the edits just as the exit
// button does.
void TEgysegmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
