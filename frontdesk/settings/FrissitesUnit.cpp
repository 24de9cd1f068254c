/*
 * Builds the release notes dialog in code, with the exit button above a text area that is filled
 * once in the constructor.
 */
#include "frontdesk/settings/FrissitesUnit.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TFrissites::TFrissites(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frissites"));
    setWindowTitle(QStringLiteral("Frissítés"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    // The notes can be selected and copied but not changed.
    memo_->setReadOnly(true);
    memo_->setPlainText(ReleaseNotesText());
    exit_ = new QPushButton(QStringLiteral("Kilépés"), this);
    exit_->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    // The stretch of 1 gives the memo the extra height when the window grows.
    layout->addWidget(memo_, 1);
    resize(760, 560);
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kelvora
