/*
 * Asks for a yes or no and holds the reply as 1 or 0, each button setting it before it ends the
 * dialog.
 */
#include "frontdesk/cashdesk/NyomtatasrendbenUnit.h"

#include "ui_NyomtatasrendbenUnit.h"

namespace kelvora {

TNyomtatasrendben::TNyomtatasrendben(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TNyomtatasrendben>()) {
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TNyomtatasrendben::~TNyomtatasrendben() = default;

QPushButton* TNyomtatasrendben::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TNyomtatasrendben::BitBtn2() const { return ui_->BitBtn2; }

void TNyomtatasrendben::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A reused dialog would otherwise keep its last yes when closed by Esc or the window frame,
    // which run neither click handler.
    result_ = 0;
    ui_->BitBtn1->setFocus();
}

void TNyomtatasrendben::BitBtn1Click() {
    result_ = 1;
    accept();
}

void TNyomtatasrendben::BitBtn2Click() {
    result_ = 0;
    reject();
}

}  // namespace kelvora
