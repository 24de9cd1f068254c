/*
 * Shows the release notes in a designed dialog; the text is set once, when the dialog is built.
 */
#include "frontdesk/settings/Frissites.h"

#include "ui_Frissites.h"

#include "shared/Connect.h"
#include "shared/Designed.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

TFrissites::TFrissites(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Frissites>()) {
    ui_->setupUi(this);
    memo_ = designed<QPlainTextEdit>(this, "Memo1");
    exit_ = designed<QPushButton>(this, "BitBtn1");
    memo_->setPlainText(ReleaseNotesText());
    ui::on(exit_, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TFrissites::~TFrissites() = default;

}  // namespace kelvora
