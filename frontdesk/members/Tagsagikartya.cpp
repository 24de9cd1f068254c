/*
 * Shows, replaces and deletes the front and back logos of the current seller's card, and prints
 * the current member's card. Both sides share loadLogo and deleteLogo, which differ only in the
 * change they pass to changeSellerLogo. That method applies the change to the seller's key and
 * rereads the seller row; showStored then reads the logo back, so the window shows what the
 * database holds, not the chosen file.
 */
#include "frontdesk/members/Tagsagikartya.h"

#include "ui_Tagsagikartya.h"

#include "core/DialogParts.h"
#include "core/PictureFiles.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>

namespace kelvora {

// An empty programFolder means the folder of the running program. folder_ is where the placeholder
// picture is looked for, and it is passed on to the card printing.
TTagsagikartya::TTagsagikartya(db::DataModule& dm, const ui::WindowRegistry& windows, const QString& programFolder,
                               QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Tagsagikartya>()) {
    ui_->setupUi(this);
    loadFrontButton_ = designed<QPushButton>(this, "BitBtn1");
    clearFrontButton_ = designed<QPushButton>(this, "BitBtn2");
    printButton_ = designed<QPushButton>(this, "BitBtn3");
    loadBackButton_ = designed<QPushButton>(this, "BitBtn4");
    clearBackButton_ = designed<QPushButton>(this, "BitBtn5");
    exitButton_ = designed<QPushButton>(this, "BitBtn6");
    backBox_ = designed<QGroupBox>(this, "GroupBox2");
    frontImage_ = designed<QLabel>(this, "Image1");
    backImage_ = designed<QLabel>(this, "Image2");
    setObjectName(QStringLiteral("Tagsagikartya"));
    // The card has no printed back: its controls stay hidden.
    backBox_->hide();
    ui::on(loadFrontButton_, &QPushButton::clicked, this, [this] { onLoadFrontClicked(); });
    ui::on(clearFrontButton_, &QPushButton::clicked, this, [this] { onClearFrontClicked(); });
    ui::on(loadBackButton_, &QPushButton::clicked, this, [this] { onLoadBackClicked(); });
    ui::on(clearBackButton_, &QPushButton::clicked, this, [this] { onClearBackClicked(); });
    ui::on(printButton_, &QPushButton::clicked, this, [this] {
        ui::ButtonDisabler disabled(printButton_);
        ui::runGuarded([this] { onPrintClicked(); });
    });
    ui::on(exitButton_, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

TTagsagikartya::~TTagsagikartya() = default;

void TTagsagikartya::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Both sides are loaded at every showing, the hidden back included, which also replaces a printed
// card left in the front view.
void TTagsagikartya::FormShow() {
    db::Dataset& elado = lists_.sellers();
    if (!elado.isOpen()) elado.open();
    showStored(frontImage_, CardLogo::Front);
    showStored(backImage_, CardLogo::Back);
}

// The picture is fitted into the label without distortion: 400 by 200 in a label of 100 by 100
// becomes 100 by 50. A null image empties the label.
void TTagsagikartya::showImage(QLabel* view, const QImage& image) {
    if (image.isNull())
        view->clear();
    else
        view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// With no current seller, no stored logo or data that cannot be decoded, the image stays null and
// the placeholder is shown instead.
void TTagsagikartya::showStored(QLabel* view, CardLogo logo) {
    QByteArray stored;
    if (const QVariant seller = CurrentKey(MemberLists(dm_).findSellers()); seller.isValid())
        stored = StoredCardLogo(dm_.connection(), seller, logo);
    // A logo is shown by what it is, whatever kind it was stored under.
    QImage image = QImage::fromData(stored);
    if (image.isNull()) image = NoPhotoPicture(folder_);
    showImage(view, image);
}

void TTagsagikartya::loadLogo(CardLogo logo, QLabel* view) {
    const QString name =
        ui::FileDialogs::openFileName(QStringLiteral("Logó betöltése"),
                                      QStringLiteral("All (*.jpg *.bmp);;Bitmaps (*.bmp);;JPEG Image File (*.jpg)"));
    // Cancelled: nothing changes.
    if (name.isEmpty()) return;
    // The kind comes from the file name alone and is checked before the file is read. An empty
    // result from either step ends the loading with the stored logo unchanged.
    const QString kind = LogoKindOf(name);
    if (kind.isEmpty()) {
        ui::Messages::warning(kUnreadablePicture);
        return;
    }
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    // Capturing by reference is enough, because changeSellerLogo calls the change before it
    // returns and does not keep it.
    changeSellerLogo([&](const QVariant& seller) { StoreCardLogo(dm_.connection(), seller, logo, picture, kind); });
    showStored(view, logo);
}

// Without a current seller the change is never called. If the change throws, the seller row is not
// reread and the caller does not get to refresh the view.
void TTagsagikartya::changeSellerLogo(const std::function<void(const QVariant& seller)>& change) {
    const QVariant seller = CurrentKey(MemberLists(dm_).findSellers());
    if (!seller.isValid()) return;
    change(seller);
    // The program prints from its seller row: it reads the logo again, on the same seller.
    lists_.sellers().reopenKeepPosition();
}

// Reading back after the delete finds no logo, so the view falls to the placeholder rather than
// going blank.
void TTagsagikartya::deleteLogo(CardLogo logo, QLabel* view) {
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    changeSellerLogo([&](const QVariant& seller) { ClearCardLogo(dm_.connection(), seller, logo); });
    showStored(view, logo);
}

void TTagsagikartya::onLoadFrontClicked() { loadLogo(CardLogo::Front, frontImage_); }
void TTagsagikartya::onClearFrontClicked() { deleteLogo(CardLogo::Front, frontImage_); }
void TTagsagikartya::onLoadBackClicked() { loadLogo(CardLogo::Back, backImage_); }
void TTagsagikartya::onClearBackClicked() { deleteLogo(CardLogo::Back, backImage_); }

// The front view then shows the returned card image in place of the logo, until a load, a delete
// or the next showing reads the logo again. A null image leaves the view as it was.
void TTagsagikartya::onPrintClicked() {
    ui::BusyCursor busy;
    const QImage turned = PrintCurrentMemberCard(dm_, windows_, folder_, output_);
    if (!turned.isNull()) showImage(frontImage_, turned);
}

}  // namespace kelvora
