/*
 * Binds a form to the current row of the Egyseg dataset, so that the unit chosen in the list is
 * the one all fields edit. FormShow opens the datasets, keeps the program's unit and warehouse
 * keys and positions the lists before binding. Losing focus in an address field starts the town
 * lookup or just the rebuild of the full address, which posts the row. Deleting runs a stored
 * procedure and reloads the list, while leaving posts the edits, reloads and restores the kept
 * keys, in that order.
 */
#include "frontdesk/cashdesk/EgysegmodositUnit.h"

#include "ui_EgysegmodositUnit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/StandIn.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/UnitAddress.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"

#include <QEvent>

namespace kelvora {
namespace {

// A closed dataset, a missing current row and an unknown field all come back as a null QVariant,
// which the callers treat as "nothing chosen".
QVariant currentValue(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

}  // namespace

TEgysegmodosit::TEgysegmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Egysegmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegmodosit"));
    // These are the postcode, town, street and full address fields; the casts let the braced list
    // hold them as one widget type.
    for (QWidget* field : {static_cast<QWidget*>(ui_->DBEdit4), static_cast<QWidget*>(ui_->DBEdit5),
                           static_cast<QWidget*>(ui_->DBEdit6), static_cast<QWidget*>(ui_->DBEdit9)})
        field->installEventFilter(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    // Connected without a guard because BitBtn3Click guards its two database steps itself and has
    // to know whether the first succeeded.
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    ui_->DBLookupComboBox1->setMinimumWidth(260);
    // The full address is built by the program only; the field stays read-only whatever row it shows.
    connect(ui_->DBEdit9->link(), &ui::FieldLink::dataChanged, ui_->DBEdit9,
            [this] { ui_->DBEdit9->setReadOnly(true); });
    CentreOnScreen(this);
}

// The generated Ui type is complete here but not in a header that only declares it, and unique_ptr
// needs it complete to delete it.
TEgysegmodosit::~TEgysegmodosit() = default;

ui::DBLookupComboBox* TEgysegmodosit::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TEgysegmodosit::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
ui::DBLookupComboBox* TEgysegmodosit::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
ui::DBLookupComboBox* TEgysegmodosit::DBLookupComboBox4() const { return ui_->DBLookupComboBox4; }
ui::TMyDBCheckBox* TEgysegmodosit::MyDBCheckBox1() const { return ui_->MyDBCheckBox1; }
ui::TMyDBCheckBox* TEgysegmodosit::MyDBCheckBox2() const { return ui_->MyDBCheckBox2; }
QPushButton* TEgysegmodosit::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TEgysegmodosit::BitBtn2() const { return ui_->BitBtn2; }
QPushButton* TEgysegmodosit::BitBtn3() const { return ui_->BitBtn3; }

// Counts from 1, as the control names do: 9 gives edits[8], which is DBEdit9. Numbers below 1 or
// above 9 give nullptr.
ui::DBEdit* TEgysegmodosit::DBEdit(int number) const {
    const QList<ui::DBEdit*> edits{ui_->DBEdit1, ui_->DBEdit2, ui_->DBEdit3, ui_->DBEdit4, ui_->DBEdit5,
                                   ui_->DBEdit6, ui_->DBEdit7, ui_->DBEdit8, ui_->DBEdit9};
    return number >= 1 && number <= edits.size() ? edits[number - 1] : nullptr;
}

db::Dataset& TEgysegmodosit::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

void TEgysegmodosit::showUnitEditor() { exec(); }

void TEgysegmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegmodosit::FormShow() {
    for (const char* name : {"Iranyitoszam", "Egyseg", "Egysegcsop", "Raktar", "Raktar2", "Raktar3"})
        if (!ds(name).isOpen()) ds(name).open();
    // The keys are kept before the locates and the bindings, so they still name the program's own
    // rows when BitBtn3Click restores them.
    keptWarehouse_ = ProgramWarehouse(dm_, windows_);
    keptUnit_ = ProgramUnit(dm_, windows_);
    db::Dataset& units = ds("Egyseg");
    units.fetchAll();
    // With no kept unit the dataset stays on the row it has after the fetch.
    if (!keptUnit_.isNull()) units.locate(QStringLiteral("AZON"), keptUnit_);
    const QVariant second = currentValue(units, QStringLiteral("RAKTARAZON2"));
    const QVariant third = currentValue(units, QStringLiteral("RAKTARAZON3"));
    // The second and third warehouse lists are moved to the keys of the unit just located; a null
    // key leaves its list untouched.
    if (!second.isNull()) ds("Raktar2").locate(QStringLiteral("AZON"), second);
    if (!third.isNull()) ds("Raktar3").locate(QStringLiteral("AZON"), third);
    ui_->DBLookupComboBox1->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // bind ties the choice to a column of the unit row, whereas bindList above only moves through
    // the units.
    ui_->DBLookupComboBox2->bind(&units, QStringLiteral("RAKTARAZON"), &ds("Raktar"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bind(&units, QStringLiteral("RAKTARAZON2"), &ds("Raktar2"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox4->bind(&units, QStringLiteral("RAKTARAZON3"), &ds("Raktar3"), QStringLiteral("AZON"),
                                 QStringLiteral("MEGNEV"));
    const char* const columns[] = {"MEGNEV", "ROVIDMEGNEV", "MEGJEGY", "IRANYITO", "VAROS",
                                   "CIM",    "TEL",         "MOBIL",   "TELJESCIM"};
    // Column i goes to DBEdit(i + 1), so the array must keep the control order: i = 4 binds VAROS
    // to DBEdit5, the field whose focus loss rebuilds the address.
    for (int i = 0; i < 9; ++i) DBEdit(i + 1)->bind(&units, QString::fromLatin1(columns[i]));
    ui_->MyDBCheckBox1->bind(&units, QStringLiteral("UZLETI"));
    ui_->MyDBCheckBox2->bind(&units, QStringLiteral("AKTIV"));
    // The unit list follows the unit whichever way it moves.
    connect(&units, &db::Dataset::currentChanged, this, &TEgysegmodosit::showCurrentUnit, Qt::UniqueConnection);
    ui_->DBLookupComboBox1->setFocus();
}

void TEgysegmodosit::showCurrentUnit() {
    // The dataset has already moved when this runs, so the combo box is set silently and does not
    // report the change as a new choice. An unknown key gives index -1 and an empty selection.
    const QSignalBlocker block(ui_->DBLookupComboBox1);
    ui_->DBLookupComboBox1->setCurrentIndex(
        ui_->DBLookupComboBox1->findData(currentValue(ds("Egyseg"), QStringLiteral("AZON"))));
}

bool TEgysegmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui_->DBEdit4 || watched == ui_->DBEdit9)
            ui::runGuarded([this] { postcodeLeft(); });
        else if (watched == ui_->DBEdit5 || watched == ui_->DBEdit6)
            ui::runGuarded([this] { addressLeft(); });
    }
    // Focus loss is only observed, and the base class result lets the field go on handling the
    // event.
    return QDialog::eventFilter(watched, event);
}

void TEgysegmodosit::postcodeLeft() {
    db::Dataset& units = ds("Egyseg");
    // Without a current row there is no postcode to read and no row to write.
    if (!units.isOpen() || units.currentIndex() < 0) return;
    db::Dataset& postcodes = ds("Iranyitoszam");
    if (!postcodes.isOpen()) postcodes.open();
    const QString postcode = units.field(QStringLiteral("IRANYITO")).toString();
    // A postcode not in the table leaves the town as typed.
    if (!postcode.isEmpty() && postcodes.locate(QStringLiteral("KOD"), postcode)) {
        // Only a postcode that is found puts the row into edit; the post is left to
        // rebuildFullAddress, so town and full address are stored together.
        units.edit();
        units.setField(QStringLiteral("VAROS"), postcodes.field(QStringLiteral("VAROS")));
    }
    rebuildFullAddress();
}

void TEgysegmodosit::addressLeft() { rebuildFullAddress(); }

void TEgysegmodosit::rebuildFullAddress() {
    db::Dataset& units = ds("Egyseg");
    if (!units.isOpen() || units.currentIndex() < 0) return;
    const QString full =
        FullUnitAddress(units.field(QStringLiteral("IRANYITO")).toString(),
                        units.field(QStringLiteral("VAROS")).toString(), units.field(QStringLiteral("CIM")).toString());
    // Nothing is written if the text is the same and the row is in Browse. When a found postcode
    // has put the row into edit, it is posted even if the full address came out unchanged.
    if (full == units.field(QStringLiteral("TELJESCIM")).toString() && units.state() == db::Dataset::State::Browse)
        return;
    units.edit();
    units.setField(QStringLiteral("TELJESCIM"), full);
    units.post();
}

void TEgysegmodosit::BitBtn1Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    // The add dialog is set from outside and may be absent; this ends the click before the pointer
    // is used.
    if (!addDialog_) return NotYetAvailable();
    addDialog_->showAddUnit();
    // Runs whether or not a unit was added, as the dialog's answer is not looked at.
    ds("Egyseg").fetchAll();
    ui_->DBLookupComboBox1->reload();
}

void TEgysegmodosit::BitBtn2Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn2);
    db::Dataset& units = ds("Egyseg");
    const QVariant unit = currentValue(units, QStringLiteral("AZON"));
    // Returning on null also keeps an empty list from matching an empty keptUnit_ and showing the
    // wrong warning.
    if (unit.isNull()) return;
    // The program works in that unit: its sales, entries and stock would be left without one.
    if (unit == keptUnit_) {
        ui::Messages::warning(kCurrentUnitNotDeletable);
        return;
    }
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    {
        // The guard's block ends before the reload, so the units are read again after the deletion
        // is committed.
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Egyseg_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), unit);
        p.execute();
        guard.commit();
    }
    // Closing and opening makes the dataset read its rows anew, without the deleted one, before
    // the combo box is refilled from it.
    units.close();
    units.open();
    units.fetchAll();
    ui_->DBLookupComboBox1->reload();
}

void TEgysegmodosit::BitBtn3Click() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the window open with them, the reason shown.
    const bool stored = ui::runGuarded([this] {
        db::Dataset& units = ds("Egyseg");
        db::ActionGuard guard(dm_.connection());
        if (units.isOpen()) units.post();
        guard.commit();
    });
    // Returning here skips the reload below, which would otherwise discard the edits that could
    // not be stored.
    if (!stored) return;
    ui::runGuarded([this] {
        db::Dataset& units = ds("Egyseg");
        units.close();
        units.open();
        units.fetchAll();
        // Restoring comes after the reopen, since closing the dataset gives up its current row.
        // The window closes even if this second step fails.
        RestoreUnit(dm_, keptUnit_);
        RestoreWarehouse(dm_, keptWarehouse_);
    });
    // Calls the base class accept, as the overridden reject leads back into this method and would
    // never end.
    QDialog::accept();
}

// Turns Escape and the window's close button into a normal exit, so this editor has no way to
// leave that discards edits.
void TEgysegmodosit::reject() { BitBtn3Click(); }

}  // namespace kelvora
