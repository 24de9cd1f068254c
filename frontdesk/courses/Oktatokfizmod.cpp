/*
 * Asks for cash or transfer and then moves the whole computed list to the waiting items in one
 * call. The rows belong to the InstructorData given by SetSource, which this dialog only points
 * to, so that object must outlive the showing.
 */
#include "frontdesk/courses/Oktatokfizmod.h"

#include "ui_Oktatokfizmod.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

// The data module is left unnamed because all the work goes through source_.
TOktatokfizmod::TOktatokfizmod(db::DataModule&, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Oktatokfizmod>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokfizmod"));
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokfizmod::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatokfizmod::~TOktatokfizmod() = default;

void TOktatokfizmod::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    ui::BusyCursor busy;
    // Only the transfer button is consulted: checked gives 2, anything else gives 1. The default
    // null source_ is skipped.
    if (source_) source_->moveAllToWaiting(transfer_->isChecked() ? 2 : 1);
    accept();
}

}  // namespace kelvora
