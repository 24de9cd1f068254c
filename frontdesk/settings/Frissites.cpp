#include "frontdesk/settings/Frissites.h"
#include "shared/Connect.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "shared/Connect.h"

#include "shared/Connect.h"
namespace kelvora {
#include "shared/Connect.h"

#include "shared/Connect.h"
TFrissites::TFrissites(QWidget* parent) : QDialog(parent) {
#include "shared/Connect.h"
    setObjectName(QStringLiteral("Frissites"));
#include "shared/Connect.h"
    setWindowTitle(QStringLiteral("Frissítés"));
#include "shared/Connect.h"
    memo_ = new QPlainTextEdit(this);
#include "shared/Connect.h"
    memo_->setObjectName(QStringLiteral("Memo1"));
#include "shared/Connect.h"
    memo_->setReadOnly(true);
#include "shared/Connect.h"
    memo_->setPlainText(ReleaseNotesText());
#include "shared/Connect.h"
    exit_ = new QPushButton(QStringLiteral("Kilépés"), this);
#include "shared/Connect.h"
    exit_->setObjectName(QStringLiteral("BitBtn1"));
#include "shared/Connect.h"
    auto* buttons = new QHBoxLayout;
#include "shared/Connect.h"
    buttons->addWidget(exit_);
#include "shared/Connect.h"
    buttons->addStretch();
#include "shared/Connect.h"
    auto* layout = new QVBoxLayout(this);
#include "shared/Connect.h"
    layout->addLayout(buttons);
#include "shared/Connect.h"
    layout->addWidget(memo_, 1);
#include "shared/Connect.h"
    resize(760, 560);
#include "shared/Connect.h"
    ui::on(exit_, &QPushButton::clicked, this, &QDialog::accept);
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
}  // namespace kelvora
