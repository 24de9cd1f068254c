#pragma once
// TTagsagikartya: "Tagsagi kártya logó", the member card's logos of the seller the program
// prints with: the front logo is the card's background (the back logo's controls are not
// shown); "Nyomtat" prints the card of the current member as the member editor does.
#include "core/MemberLists.h"
#include "core/SettingsRoles.h"
#include "frontdesk/members/MemberCard.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class Tagsagikartya;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

class QGroupBox;
namespace kelvora {

class TTagsagikartya : public QDialog, public MembershipCardLogo {
    Q_OBJECT
public:
    TTagsagikartya(db::DataModule& dm, const ui::WindowRegistry& windows, const QString& programFolder = {},
                   QWidget* parent = nullptr);
    ~TTagsagikartya() override;

    void setCardOutput(MemberCardOutput output) { output_ = std::move(output); }
    // MembershipCardLogo
    void showMembershipCardLogo() override { exec(); }

    void FormShow();
    void onLoadFrontClicked();
    void onClearFrontClicked();
    void onLoadBackClicked();
    void onClearBackClicked();
    void onPrintClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStored(QLabel* view, CardLogo logo);
    void showImage(QLabel* view, const QImage& image);
    void loadLogo(CardLogo logo, QLabel* view);
    void deleteLogo(CardLogo logo, QLabel* view);
    // A change of the seller row the program prints with; Elado reads it again.
    void changeSellerLogo(const std::function<void(const QVariant& seller)>& change);

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    QString folder_;
    std::unique_ptr<Ui::Tagsagikartya> ui_;
    QPushButton* loadFrontButton_ = nullptr;
    QPushButton* clearFrontButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* loadBackButton_ = nullptr;
    QPushButton* clearBackButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QGroupBox* backBox_ = nullptr;
    QLabel* frontImage_ = nullptr;
    QLabel* backImage_ = nullptr;
    MemberCardOutput output_ = CardPreviewOutput();
};

}  // namespace kelvora
