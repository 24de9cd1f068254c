/*
 * Connects the buttons and text fields of a designed dialog to the handlers its subclass supplies,
 * and calls FormShow on each show.
 */
#include "frontdesk/settings/FieldsDialog.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

FieldsDialog::FieldsDialog(QWidget* parent) : QDialog(parent) {}

void FieldsDialog::useForm() {
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    // Finds the fields that exist at this moment; one created after the call would not repaint its
    // mark.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
}

void FieldsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

}  // namespace kelvora
