/*
 * Sends each button of the logo menu to one of two windows supplied from outside: the card button
 * to the membership card logo, the other two to a shared document logo editor.
 */
#include "frontdesk/settings/Logok.h"

#include "ui_Logok.h"

#include "core/SettingsRoles.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

TLogok::TLogok(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Logok>()) {
    ui_->setupUi(this);
    exit_ = designed<QPushButton>(this, "BitBtn1");
    card_b_ = designed<QPushButton>(this, "BitBtn2");
    receipt_ = designed<QPushButton>(this, "BitBtn3");
    a4_ = designed<QPushButton>(this, "BitBtn4");

    ui::on(exit_, &QPushButton::clicked, this, &QDialog::accept);
    ui::on(card_b_, &QPushButton::clicked, this, [this] { TagsagiClick(); });
    ui::on(receipt_, &QPushButton::clicked, this, [this] { BlokkClick(); });
    ui::on(a4_, &QPushButton::clicked, this, [this] { A4Click(); });
}

TLogok::~TLogok() = default;

void TLogok::TagsagiClick() { card_->showMembershipCardLogo(); }

void TLogok::openEditor(int kind) {
    // The images are loaded before the editor is shown, so it opens with the right kind.
    editor_->LoadLogoImages(kind);
    editor_->showLogoEditor();
}

// The number selects the document: 2 for the receipt, 1 for A4.
void TLogok::BlokkClick() { openEditor(2); }
void TLogok::A4Click() { openEditor(1); }

}  // namespace kelvora
