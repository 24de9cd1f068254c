/*
 * Edits the measuring devices described by kMeasuringDevices, adding a unit chooser and an amount
 * check to LookupListEditor. bindFields connects the chooser after the base has bound its own
 * fields. refusal and refusedField each run DeviceAmount on the text as it stands, since no result
 * is kept between them.
 */
#include "frontdesk/products/Meroeszkoz.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Meroeszkoz.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"

namespace kelvora {

TMeroeszkoz::TMeroeszkoz(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kMeasuringDevices, Showing::ByFilter, parent), ui_(std::make_unique<Ui::Meroeszkoz>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Meroeszkoz"));
    setBoundFields({{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MENNYISEG"}, {"DBEdit3", "MEGJEGY"}});
    attachDesigned("BitBtn2", "BitBtn3", false);
    unitCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    amountEdit_ = designed<QLineEdit>(this, "DBEdit2");
}

TMeroeszkoz::~TMeroeszkoz() = default;

void TMeroeszkoz::bindFields(db::Dataset& list) {
    LookupListEditor::bindFields(list);
    // The units are opened and read to the end before binding; the chooser shows MEGNEV and keeps
    // the chosen AZON in the device's MERTEKEAZON.
    db::Dataset& unitList = tables_.measures();
    if (!unitList.isOpen()) unitList.open();
    unitList.fetchAll();
    unitCombo_->bind(&list, QStringLiteral("MERTEKEAZON"), &unitList, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
}

std::optional<QString> TMeroeszkoz::refusal() {
    if (auto why = LookupListEditor::refusal()) return why;
    QString why;
    if (!DeviceAmount(amountEdit_->text(), &why)) return why;
    return std::nullopt;
}

QWidget* TMeroeszkoz::refusedField() {
    QString why;
    return DeviceAmount(amountEdit_->text(), &why) ? LookupListEditor::refusedField() : amountEdit_;
}

}  // namespace kelvora
