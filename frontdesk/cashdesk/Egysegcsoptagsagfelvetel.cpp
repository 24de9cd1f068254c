/*
 * Adds a chosen unit to the current business unit group. Each showing notes the program's unit and
 * warehouse before the unit list is bound, and done puts them back however the dialog ends. On OK
 * the group is looked up first and the unit second; a missing one gives a warning and keeps the
 * window open.
 */
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"

#include "ui_Egysegcsoptagsagfelvetel.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/SessionRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

TEgysegcsoptagsagfelvetel::TEgysegcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(dm), ui_(std::make_unique<Ui::Egysegcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegcsoptagsagfelvetel"));
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(okButton_, &QPushButton::clicked, this, &TEgysegcsoptagsagfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    unitList_->setMinimumWidth(240);
    CentreOnScreen(this);
}

TEgysegcsoptagsagfelvetel::~TEgysegcsoptagsagfelvetel() = default;

void TEgysegcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { showUnits(); });
}

void TEgysegcsoptagsagfelvetel::showUnits() {
    db::Dataset& units = data_.opened(data_.units());
    units.fetchAll();
    keptUnit_ = ProgramUnit(windows_);
    keptWarehouse_ = ProgramWarehouse(windows_);
    unitList_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    unitList_->setFocus();
}

void TEgysegcsoptagsagfelvetel::onOkClicked() {
    // Read at the click and not at the showing, so it is the group current at that moment.
    const QVariant group = CurrentKey(dm_, QStringLiteral("Egysegcsop"));
    if (group.isNull()) return ui::Messages::warning(kNoUnitGroupChosen);
    const QVariant unit = unitList_->currentData();
    if (!unit.isValid() || unit.isNull()) {
        ui::Messages::warning(kNoUnitChosen);
        unitList_->setFocus();
        return;
    }
    ui::ButtonDisabler disabled(okButton_);
    {
        ui::BusyCursor busy;
        data_.addMember(unit, group, ProgramOperator(windows_));
    }
    // Reached only when addMember has returned; an exception from it leaves the dialog open with
    // the unit still chosen.
    accept();
}

// Both accept and reject end here, so one override covers OK, Cancel and Escape. The result of the
// restore is not looked at: the dialog closes even if it fails.
void TEgysegcsoptagsagfelvetel::done(int result) {
    // Later sales and till rows go with the program's own unit, not the one chosen here.
    ui::runGuarded([this] {
        RestoreUnit(dm_, keptUnit_);
        RestoreWarehouse(dm_, keptWarehouse_);
    });
    QDialog::done(result);
}

}  // namespace kelvora
