/*
 * Puts a yes/no question and keeps the reply as 1 or 0, stored before the dialog closes so the
 * caller can read it afterwards.
 */
#include "frontdesk/cashdesk/Nyomtatasrendben.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "ui_Nyomtatasrendben.h"

namespace kelvora {

TNyomtatasrendben::TNyomtatasrendben(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TNyomtatasrendben>()) {
    ui_->setupUi(this);
    yesButton_ = designed<QPushButton>(this, "BitBtn1");
    noButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(yesButton_, &QPushButton::clicked, this, &TNyomtatasrendben::onYesClicked);
    ui::on(noButton_, &QPushButton::clicked, this, &TNyomtatasrendben::onNoClicked);
}

TNyomtatasrendben::~TNyomtatasrendben() = default;

void TNyomtatasrendben::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared at each show, so leaving with Esc after an earlier yes reads as no.
    result_ = 0;
    yesButton_->setFocus();
}

void TNyomtatasrendben::onYesClicked() {
    result_ = 1;
    accept();
}

void TNyomtatasrendben::onNoClicked() {
    result_ = 0;
    reject();
}

}  // namespace kelvora
