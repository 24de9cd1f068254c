#include "frontdesk/invoices/InvoiceMasterEditor.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QPushButton>

namespace kelvora {

InvoiceMasterEditor::InvoiceMasterEditor(db::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm), data_(dm) {}

InvoiceMasterEditor::~InvoiceMasterEditor() = default;

void InvoiceMasterEditor::connectCommon(ui::DBLookupComboBox* chooser, QPushButton* add, QPushButton* exit,
                                        QHash<QString, QWidget*> requiredFields) {
    chooser_ = chooser;
    addButton_ = add;
    requiredFields_ = std::move(requiredFields);
    // After the chooser's own move: a refused row keeps the list, and the chooser shows it.
    ui::on(chooser_, qOverload<int>(&QComboBox::activated), this, &InvoiceMasterEditor::onChosen);
    ui::on(add, &QPushButton::clicked, this, &InvoiceMasterEditor::onAddClicked);
    ui::on(exit, &QPushButton::clicked, this, &InvoiceMasterEditor::onExitClicked);
    CentreOnScreen(this);
}

void InvoiceMasterEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        prepareShowing();
        if (!guard_) guard_ = std::make_unique<RequiredColumnsGuard>(list(), requiredRule());
        showCurrentRow();
        ui::CheckRequiredEdits(this, true);
        chooser_->setFocus();
    });
}

void InvoiceMasterEditor::hideEvent(QHideEvent* event) {
    // The other windows editing this list keep their own rules.
    guard_.reset();
    QDialog::hideEvent(event);
}

void InvoiceMasterEditor::showCurrentRow() { chooser_->reload(); }

void InvoiceMasterEditor::onChosen() {
    showCurrentRow();
    focusMissingField();
}

void InvoiceMasterEditor::focusMissingField() {
    if (const auto missing = requiredRule()(list()))
        if (QWidget* field = requiredFields_.value(missing->column)) field->setFocus();
}

bool InvoiceMasterEditor::storePending() {
    if (ui::runGuarded([this] { data_.StorePending(list()); })) return true;
    focusMissingField();
    return false;
}

void InvoiceMasterEditor::onAddClicked() {
    // The add dialog reopens the list: what was typed here is stored first.
    if (!storePending()) return;
    ui::ButtonDisabler off(addButton_);
    if (addDialog_->exec() == QDialog::Accepted && addedKey_) data_.ShowAdded(list(), addedKey_());
    showCurrentRow();
}

void InvoiceMasterEditor::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    if (!storePending()) return;
    QDialog::reject();
}

void InvoiceMasterEditor::reject() {
    // Esc leaves as "Kilépés" does. A row that cannot be stored is refused once; then the
    // operator may give up the change and leave, so Esc never keeps refusing.
    ui::runGuarded([this] { onExitClicked(); });
    if (!isVisible()) return;
    if (!ui::Messages::question(QStringLiteral("A módosítás nem tárolható. Elveti és kilép?"))) return;
    ui::runGuarded([this] {
        if (list().isOpen() && list().state() != db::Dataset::State::Browse) list().cancel();
    });
    QDialog::reject();
}

}  // namespace kelvora
