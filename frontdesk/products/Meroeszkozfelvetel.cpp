/*
 * Collects a new measuring device's values as inputs for P_Meroeszkoz_Beszuras. The name and the
 * remark are attached to the base class, while the amount and the unit are added in rowInputs
 * because they need their own checks. prepare binds the unit list before the base prepares the
 * dialog. eventFilter tidies the amount when its field is left, and rowInputs still checks the
 * text in full.
 */
#include "frontdesk/products/Meroeszkozfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Meroeszkozfelvetel.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QEvent>

namespace kelvora {

TMeroeszkozfelvetel::TMeroeszkozfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Meroeszkoz_Beszuras"), kMeasuringDevices, parent),
      ui_(std::make_unique<Ui::Meroeszkozfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Meroeszkozfelvetel"));
    amountEdit_ = designed<QLineEdit>(this, "Edit2");
    unitBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit3"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TMeroeszkozfelvetel::~TMeroeszkozfelvetel() = default;

void TMeroeszkozfelvetel::prepare() {
    db::Dataset& units = tables_.measures();
    if (!units.isOpen()) units.open();
    units.fetchAll();
    unitBox_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    LookupAddDialog::prepare();
}

bool TMeroeszkozfelvetel::eventFilter(QObject* watched, QEvent* event) {
    // A device holds something: left empty or 0, it holds 1.
    if (watched == amountEdit_ && event->type() == QEvent::FocusOut) {
        const QString t = amountEdit_->text().trimmed();
        // Text that does not parse is taken as 1 for this test and so stays as typed, for
        // DeviceAmount to refuse later: "0.00" becomes 1, "abc" is left alone.
        if (t.isEmpty() || db::Decimal::parse(t).value_or(db::Decimal::fromInt(1)).isZero())
            amountEdit_->setText(QStringLiteral("1"));
    }
    return LookupAddDialog::eventFilter(watched, event);
}

// The base's inputs come first, then the amount, then the unit. The first one that fails ends the
// call with nothing, so a half-filled row is never returned; for the amount and the unit the focus
// goes to the field at fault.
std::optional<ProcInputs> TMeroeszkozfelvetel::rowInputs() {
    std::optional<ProcInputs> inputs = LookupAddDialog::rowInputs();
    if (!inputs) return std::nullopt;
    QString why;
    const std::optional<db::Decimal> amount = DeviceAmount(amountEdit_->text(), &why);
    if (!amount) {
        ui::Messages::warning(why);
        amountEdit_->setFocus();
        amountEdit_->selectAll();
        return std::nullopt;
    }
    const std::optional<QVariant> unit = chosenKey("Merteke", unitBox_);
    if (!unit) {
        unitBox_->setFocus();
        return std::nullopt;
    }
    inputs->emplace_back(QStringLiteral("MENNYISEG"), QVariant::fromValue(*amount));
    inputs->emplace_back(QStringLiteral("MERTEKEAZON"), *unit);
    return inputs;
}

}  // namespace kelvora
