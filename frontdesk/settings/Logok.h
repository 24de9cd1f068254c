/*
 * Declares a menu that opens its editors through pointers handed in after construction.
 */
#pragma once
// TLogok: the menu of the logo editors ("Logók").
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Logok;
}

namespace kelvora {

class DocumentLogoEditor;
class MembershipCardLogo;

class TLogok : public QDialog {
    Q_OBJECT
public:
    explicit TLogok(QWidget* parent = nullptr);
    ~TLogok() override;

    // Both setters have to be called before a button is used, as the click handlers go straight
    // through these pointers.
    void setMembershipCardLogo(MembershipCardLogo* window) { card_ = window; }
    void setDocumentLogoEditor(DocumentLogoEditor* editor) { editor_ = editor; }

    void TagsagiClick();
    void BlokkClick();
    void A4Click();

private:
    // Shared by BlokkClick, which passes 2, and A4Click, which passes 1.
    void openEditor(int kind);

    ui::Wired<MembershipCardLogo> card_{"Logok.card_"};
    ui::Wired<DocumentLogoEditor> editor_{"Logok.editor_"};
    std::unique_ptr<Ui::Logok> ui_;
    QPushButton* exit_;
    QPushButton* card_b_;
    QPushButton* receipt_;
    QPushButton* a4_;
};

}  // namespace kelvora
