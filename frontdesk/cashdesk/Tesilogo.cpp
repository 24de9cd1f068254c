#include "frontdesk/cashdesk/Tesilogo.h"

#include "core/DialogParts.h"
#include "core/PictureFiles.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/SellerData.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

LogoColumns LogoColumnsOf(int kind) {
    if (kind == 2) return {QStringLiteral("Blokk logó"), QStringLiteral("NAPIJEGYLOGOKEP"), QString()};
    return {QStringLiteral("A4 logó"), QStringLiteral("TESILOGOKEP"), QStringLiteral("TESIHATLAPKEP")};
}

TTesilogo::TTesilogo(db::DataModule& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder) {
    setObjectName(QStringLiteral("Tesilogo"));
    auto box = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFixedSize(260, 200);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        return label;
    };
    logoBox_ = box("Image1");
    backBox_ = box("Image2");
    auto group = [this](const char* name, const QString& caption, QLabel* image, const char* loadName,
                        const char* deleteName, void (TTesilogo::*loadSlot)(), void (TTesilogo::*deleteSlot)()) {
        auto* g = new QGroupBox(caption, this);
        g->setObjectName(QString::fromLatin1(name));
        auto* load = new QPushButton(QStringLiteral("Betölt"), g);
        load->setObjectName(QString::fromLatin1(loadName));
        auto* del = new QPushButton(QStringLiteral("Töröl"), g);
        del->setObjectName(QString::fromLatin1(deleteName));
        for (QPushButton* b : {load, del}) b->setAutoDefault(false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(load);
        buttons->addWidget(del);
        auto* layout = new QVBoxLayout(g);
        layout->addWidget(image);
        layout->addLayout(buttons);
        ui::on(load, &QPushButton::clicked, this, loadSlot);
        ui::on(del, &QPushButton::clicked, this, deleteSlot);
        return g;
    };
    logoGroup_ = group("GroupBox1", QStringLiteral("Logó :"), logoBox_, "BitBtn1", "BitBtn2",
                       &TTesilogo::onLogoLoadClicked, &TTesilogo::onLogoDeleteClicked);
    backGroup_ = group("GroupBox2", QStringLiteral("Hátlap :"), backBox_, "BitBtn3", "BitBtn4",
                       &TTesilogo::onBackLoadClicked, &TTesilogo::onBackDeleteClicked);
    auto* exit = new QPushButton(QStringLiteral("Kilépés"), this);
    exit->setObjectName(QStringLiteral("BitBtn5"));
    exit->setDefault(true);
    auto* groups = new QHBoxLayout;
    groups->addWidget(logoGroup_);
    groups->addWidget(backGroup_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::on(exit, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

QVariant TTesilogo::seller() { return SellerData(dm_).programSeller(); }

QByteArray TTesilogo::stored(const QString& column) {
    const QVariant key = seller();
    if (!key.isValid()) return {};
    // The column comes from the fixed table of kinds, never from input.
    return SellerData(dm_).picture(key, column);
}

void TTesilogo::showPicture(QLabel* box, const QByteArray& picture) {
    QImage image;
    if (!picture.isEmpty()) image.loadFromData(picture);
    if (image.isNull()) image.load(QDir(folder_).filePath(QStringLiteral("Free4.jpg")));
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(image).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    box->setProperty("shownImage", image);
}

QImage TTesilogo::shownImage(QLabel* box) const { return box->property("shownImage").value<QImage>(); }

void TTesilogo::LoadLogoImages(int kind) {
    kind_ = kind == 2 ? 2 : 1;
    const LogoColumns columns = LogoColumnsOf(kind_);
    showPicture(logoBox_, stored(columns.logo));
    backGroup_->setVisible(!columns.backPage.isEmpty());
    if (!columns.backPage.isEmpty()) showPicture(backBox_, stored(columns.backPage));
    setWindowTitle(columns.caption);
}

void TTesilogo::store(const QString& column, const QVariant& picture) {
    const QVariant key = seller();
    if (!key.isValid()) return;
    SellerData(dm_).storePicture(key, column, picture);
}

void TTesilogo::load(const QString& column, QLabel* box) {
    const QString name =
        ui::FileDialogs::openFileName(QStringLiteral("Kép betöltése"), QStringLiteral("JPEG Image File (*.jpg)"));
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the stored one.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    store(column, picture);
    showPicture(box, stored(column));
}

void TTesilogo::remove(const QString& column, QLabel* box) {
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    store(column, QVariant());
    showPicture(box, stored(column));
}

void TTesilogo::onLogoLoadClicked() { load(LogoColumnsOf(kind_).logo, logoBox_); }
void TTesilogo::onLogoDeleteClicked() { remove(LogoColumnsOf(kind_).logo, logoBox_); }
void TTesilogo::onBackLoadClicked() {
    if (!LogoColumnsOf(kind_).backPage.isEmpty()) load(LogoColumnsOf(kind_).backPage, backBox_);
}
void TTesilogo::onBackDeleteClicked() {
    if (!LogoColumnsOf(kind_).backPage.isEmpty()) remove(LogoColumnsOf(kind_).backPage, backBox_);
}

}  // namespace kelvora
