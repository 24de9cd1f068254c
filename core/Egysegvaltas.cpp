/*
 * Lets the user pick the business unit the session works in. Each showing reads the units afresh
 * and remembers the one in force; OK hands a different choice to ApplyBusinessUnitKey, while
 * Cancel leaves everything as it was.
 */
#include "core/Egysegvaltas.h"

#include "ui_Egysegvaltas.h"

#include "core/DialogParts.h"
#include "core/Session.h"
#include "core/UnitSwitchData.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QPushButton>

#include <QtGlobal>
#include <exception>

namespace kelvora {

TEgysegvaltas::TEgysegvaltas(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      ui_(std::make_unique<Ui::Egysegvaltas>()) {
    // Must come first: the lookups below find the controls by name, and they exist only after
    // this.
    ui_->setupUi(this);
    list_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    CentreOnScreen(this);
}

void TEgysegvaltas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegvaltas::FormShow() {
    // Without a session the kept unit is 0, so choosing a unit with any other key counts as a
    // change.
    const Session* session = FindSession(windows_);
    keptUnit_ = session ? session->unitKey() : 0;
    choices_ = UnitChoices(dm_);
    choices_->locate(QStringLiteral("AZON"), keptUnit_);
    list_->bindList(choices_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    list_->setFocus();
}

TEgysegvaltas::~TEgysegvaltas() = default;

void TEgysegvaltas::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    ui::BusyCursor busy;
    ui::runGuarded([this] {
        // The unit chosen in the list becomes the session's.
        if (!choices_ || !choices_->isOpen() || choices_->isEmpty()) return;
        const QVariant chosen = choices_->field(QStringLiteral("AZON"));
        // Choosing the unit already in force, say 3 when 3 was kept, applies nothing.
        if (chosen.toInt() != keptUnit_) ApplyBusinessUnitKey(dm_, windows_, chosen);
    });
    // Stands outside the guarded part, so the dialog also closes when the list was empty.
    accept();
}

// Names the base class on purpose: the reject() below calls this method, so a plain reject() would
// recurse without end.
void TEgysegvaltas::onCancelClicked() {
    // The choice moved only the dialog's own list: the unit in force stays as it was.
    QDialog::reject();
}

// Qt calls this for Esc, which so takes the same path as the Cancel button.
void TEgysegvaltas::reject() { onCancelClicked(); }

}  // namespace kelvora
