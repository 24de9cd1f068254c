#include "frontdesk/courses/Oktatofelvetel.h"

#include "ui_Oktatofelvetel.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TOktatofelvetel::TOktatofelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm),
      ui_(std::make_unique<Ui::Oktatofelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatofelvetel"));
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    fullName_ = designed<QLineEdit>(this, "Edit3");
    address_ = designed<QLineEdit>(this, "Edit4");
    email_ = designed<QLineEdit>(this, "Edit5");
    phone_ = designed<QLineEdit>(this, "Edit6");
    active_ = designed<QCheckBox>(this, "CheckBox1");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    ui::MarkRequiredEdit(name_);
    ui::on(name_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(name_); });
    ui::on(ok_, &QPushButton::clicked, this, &TOktatofelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatofelvetel::~TOktatofelvetel() = default;

void TOktatofelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QLineEdit* e : {name_, remark_, fullName_, address_, email_, phone_}) e->clear();
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
}

void TOktatofelvetel::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    if (!ui::CheckRequiredEdits(this, true) || name_->text().trimmed().isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        name_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    data_.addInstructor({name_->text().trimmed(), remark_->text(), fullName_->text(), address_->text(), email_->text(),
                         phone_->text(), active_->isChecked()});
    accept();
}

}  // namespace kelvora
