#include "frontdesk/courses/Oktatokbertablafelvetel.h"

#include "ui_Oktatokbertablafelvetel.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TOktatokbertablafelvetel::TOktatokbertablafelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm),
      ui_(std::make_unique<Ui::Oktatokbertablafelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbertablafelvetel"));
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    ui::MarkRequiredEdit(name_);
    ui::on(name_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(name_); });
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokbertablafelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatokbertablafelvetel::~TOktatokbertablafelvetel() = default;

void TOktatokbertablafelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
    name_->selectAll();
}

void TOktatokbertablafelvetel::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    if (!ui::CheckRequiredEdits(this, true) || name_->text().trimmed().isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        name_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    data_.addPayTable(name_->text().trimmed(), remark_->text());
    accept();
}

}  // namespace kelvora
