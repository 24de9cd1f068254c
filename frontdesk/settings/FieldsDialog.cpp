#include "frontdesk/settings/FieldsDialog.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

FieldsDialog::FieldsDialog(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    form_ = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    setMinimumWidth(360);
    ui::on(ok_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* FieldsDialog::addField(const char* name, const QString& caption, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    form_->addRow(caption, e);
    return e;
}

void FieldsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

}  // namespace kelvora
