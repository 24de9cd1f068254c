#include "core/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QScreen>

namespace kelvora {

OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Mégse"), dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return {ok, cancel};
}

void CentreOnScreen(QDialog* dialog) {
    dialog->adjustSize();
    if (QScreen* screen = dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

}  // namespace kelvora
