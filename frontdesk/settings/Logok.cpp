#include "frontdesk/settings/Logok.h"

#include "core/SettingsRoles.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TLogok::TLogok(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Logok"));
    setWindowTitle(QStringLiteral("Logók"));
    auto make = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(180);
        return b;
    };
    exit_ = make("BitBtn1", QStringLiteral("Kiliépés"));
    card_b_ = make("BitBtn2", QStringLiteral("Tagsági"));
    receipt_ = make("BitBtn3", QStringLiteral("Blokk"));
    a4_ = make("BitBtn4", QStringLiteral("A4"));
    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {exit_, card_b_, receipt_, a4_}) layout->addWidget(b);

    ui::on(exit_, &QPushButton::clicked, this, &QDialog::accept);
    ui::on(card_b_, &QPushButton::clicked, this, [this] { TagsagiClick(); });
    ui::on(receipt_, &QPushButton::clicked, this, [this] { BlokkClick(); });
    ui::on(a4_, &QPushButton::clicked, this, [this] { A4Click(); });
}

void TLogok::TagsagiClick() { card_->showMembershipCardLogo(); }

void TLogok::openEditor(int kind) {
    editor_->LoadLogoImages(kind);
    editor_->showLogoEditor();
}

void TLogok::BlokkClick() { openEditor(2); }
void TLogok::A4Click() { openEditor(1); }

}  // namespace kelvora
