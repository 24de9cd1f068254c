#pragma once
// TTagsagikartya: "Tagsagi kártya logó", the member card's logos of the seller the program
// prints with: the front logo is the card's background (the back logo's controls are not
// shown); "Nyomtat" prints the card of the current member as the member editor does.
#include "core/SettingsRoles.h"
#include "frontdesk/members/MemberCard.h"

#include <QDialog>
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
    void BitBtn1Click();  // "Betölt" of the front
    void BitBtn2Click();  // "Töröl" of the front
    void BitBtn4Click();  // "Betölt" of the back
    void BitBtn5Click();  // "Töröl" of the back
    void BitBtn3Click();  // "Nyomtat"

    QLabel* Image1() const;
    QLabel* Image2() const;
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;
    QPushButton* BitBtn3() const;
    QPushButton* BitBtn6() const;
    // What a view shows: the stored logo, the placeholder, or the card's turned photo.
    QImage shownImage(QLabel* view) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStored(QLabel* view, const QString& column);
    void showImage(QLabel* view, const QImage& image);
    void loadLogo(const QString& column, const QString& kindColumn, QLabel* view);
    void deleteLogo(const QString& column, QLabel* view);
    // One update of the seller row the program prints with; Elado reads it again.
    void storeSellerColumns(const QString& assignments, const QVariant& picture = {}, const QVariant& kind = {});

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QString folder_;
    std::unique_ptr<Ui::Tagsagikartya> ui_;
    MemberCardOutput output_ = CardPreviewOutput();
};

}  // namespace kelvora
