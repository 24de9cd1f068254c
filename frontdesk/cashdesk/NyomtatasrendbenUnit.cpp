#include "frontdesk/cashdesk/NyomtatasrendbenUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TNyomtatasrendben::TNyomtatasrendben(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Nyomtatasrendben"));
    setWindowTitle(QStringLiteral("Nyomtatás rendben"));
    setModal(true);
    label_ = new QLabel(QStringLiteral("Rendben kinyomtatódott a számla?"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    QFont f = label_->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    label_->setFont(f);
    yes_ = new QPushButton(QStringLiteral("Igen"), this);
    yes_->setObjectName(QStringLiteral("BitBtn1"));
    yes_->setDefault(true);
    no_ = new QPushButton(QStringLiteral("Nem"), this);
    no_->setObjectName(QStringLiteral("BitBtn2"));
    no_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(buttons);
    connect(yes_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(no_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TNyomtatasrendben::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    result_ = 0;
    yes_->setFocus();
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
