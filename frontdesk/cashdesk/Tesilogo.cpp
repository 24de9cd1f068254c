/*
 * Lets the operator view, replace and delete the pictures stored for the program's seller.
 * LoadLogoImages fixes the kind, and from then on the button handlers derive their column from
 * kind_ through LogoColumnsOf. Loading and deleting both write through store and then read the
 * column back for display. The seller key is looked up anew for each read and write, so nothing is
 * cached between them.
 */
#include "frontdesk/cashdesk/Tesilogo.h"

#include "ui_Tesilogo.h"

#include "core/DialogParts.h"
#include "core/PictureFiles.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/SellerData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace kelvora {

LogoColumns LogoColumnsOf(int kind) {
    // Only 2 selects the receipt logo; any other number falls through to the A4 pair. The empty
    // back page column is what the rest of the dialog tests to see whether a back page exists.
    if (kind == 2) return {QStringLiteral("Blokk logó"), QStringLiteral("NAPIJEGYLOGOKEP"), QString()};
    return {QStringLiteral("A4 logó"), QStringLiteral("TESILOGOKEP"), QStringLiteral("TESIHATLAPKEP")};
}

TTesilogo::TTesilogo(db::DataModule& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Tesilogo>()) {
    ui_->setupUi(this);
    logoBox_ = designed<QLabel>(this, "Image1");
    backBox_ = designed<QLabel>(this, "Image2");
    logoGroup_ = designed<QGroupBox>(this, "GroupBox1");
    backGroup_ = designed<QGroupBox>(this, "GroupBox2");
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TTesilogo::onLogoLoadClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &TTesilogo::onLogoDeleteClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TTesilogo::onBackLoadClicked);
    ui::on(designed<QPushButton>(this, "BitBtn4"), &QPushButton::clicked, this, &TTesilogo::onBackDeleteClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

TTesilogo::~TTesilogo() = default;

QVariant TTesilogo::seller() { return SellerData(dm_).programSeller(); }

QByteArray TTesilogo::stored(const QString& column) {
    const QVariant key = seller();
    // Without a seller the result is empty bytes, which showPicture turns into the placeholder.
    if (!key.isValid()) return {};
    // The column comes from the fixed table of kinds, never from input.
    return SellerData(dm_).picture(key, column);
}

void TTesilogo::showPicture(QLabel* box, const QByteArray& picture) {
    QImage image;
    if (!picture.isEmpty()) image.loadFromData(picture);
    // Reached for an empty picture and also for stored bytes that do not decode. If the
    // placeholder cannot be loaded either, the box is cleared.
    if (image.isNull()) image.load(QDir(folder_).filePath(QStringLiteral("Free4.jpg")));
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(image).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TTesilogo::LoadLogoImages(int kind) {
    // Brings every value to 1 or 2, so kind() never reports anything else; 0 or 7 becomes 1.
    kind_ = kind == 2 ? 2 : 1;
    const LogoColumns columns = LogoColumnsOf(kind_);
    showPicture(logoBox_, stored(columns.logo));
    backGroup_->setVisible(!columns.backPage.isEmpty());
    if (!columns.backPage.isEmpty()) showPicture(backBox_, stored(columns.backPage));
    setWindowTitle(columns.caption);
}

void TTesilogo::store(const QString& column, const QVariant& picture) {
    const QVariant key = seller();
    // With no seller there is no row to write to, so the call ends silently and the picture shown
    // afterwards is the placeholder.
    if (!key.isValid()) return;
    SellerData(dm_).storePicture(key, column, picture);
}

void TTesilogo::load(const QString& column, QLabel* box) {
    const QString name =
        ui::FileDialogs::openFileName(QStringLiteral("Kép betöltése"), QStringLiteral("JPEG Image File (*.jpg)"));
    // An empty name means the file dialog was cancelled; the stored picture and the box stay
    // untouched.
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the stored one.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    store(column, picture);
    // The box is filled from the stored column, not from the chosen file, so it shows what a later
    // opening will show.
    showPicture(box, stored(column));
}

void TTesilogo::remove(const QString& column, QLabel* box) {
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // The null value empties the column; reading it back then gives no bytes and the placeholder
    // appears.
    store(column, QVariant());
    showPicture(box, stored(column));
}

void TTesilogo::onLogoLoadClicked() { load(LogoColumnsOf(kind_).logo, logoBox_); }
void TTesilogo::onLogoDeleteClicked() { remove(LogoColumnsOf(kind_).logo, logoBox_); }
void TTesilogo::onBackLoadClicked() {
    // For kind 2 the column name is empty, and this check keeps an empty name from reaching the
    // data layer even if the handler is called while the group is hidden.
    if (!LogoColumnsOf(kind_).backPage.isEmpty()) load(LogoColumnsOf(kind_).backPage, backBox_);
}
void TTesilogo::onBackDeleteClicked() {
    if (!LogoColumnsOf(kind_).backPage.isEmpty()) remove(LogoColumnsOf(kind_).backPage, backBox_);
}

}  // namespace kelvora
