#include "frontdesk/members/Tagsagikartya.h"

#include "ui_Tagsagikartya.h"

#include "core/DialogParts.h"
#include "core/PictureFiles.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/members/MemberLists.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>

namespace kelvora {

namespace {

const QString kFrontLogo = QStringLiteral("TAGSAGILOGOE");
const QString kFrontKind = QStringLiteral("TAGSAGILOGOEKIT");
const QString kBackLogo = QStringLiteral("TAGSAGILOGOH");
const QString kBackKind = QStringLiteral("TAGSAGILOGOHKIT");

}  // namespace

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

void TTagsagikartya::FormShow() {
    db::Dataset& elado = lists_.sellers();
    if (!elado.isOpen()) elado.open();
    showStored(frontImage_, kFrontLogo);
    showStored(backImage_, kBackLogo);
}

QImage TTagsagikartya::shownImage(QLabel* view) const { return view->property("shownImage").value<QImage>(); }

void TTagsagikartya::showImage(QLabel* view, const QImage& image) {
    if (image.isNull())
        view->clear();
    else
        view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    view->setProperty("shownImage", image);
}

void TTagsagikartya::showStored(QLabel* view, const QString& column) {
    QByteArray stored;
    if (const QVariant seller = CurrentKey(dm_, QStringLiteral("Elado")); seller.isValid()) {
        db::Query q(dm_.connection());
        // The column is one of the fixed logo columns, never input.
        q.setSql(QStringLiteral("select %1 from ELADO where AZON = :A").arg(column));
        q.setParam(QStringLiteral("A"), seller);
        q.open();
        if (!q.eof()) stored = q.field(0).toByteArray();
        q.close();
    }
    // A logo is shown by what it is, whatever kind it was stored under.
    QImage image = QImage::fromData(stored);
    if (image.isNull()) image = NoPhotoPicture(folder_);
    showImage(view, image);
}

void TTagsagikartya::loadLogo(const QString& column, const QString& kindColumn, QLabel* view) {
    const QString name =
        ui::FileDialogs::openFileName(QStringLiteral("Logó betöltése"),
                                      QStringLiteral("All (*.jpg *.bmp);;Bitmaps (*.bmp);;JPEG Image File (*.jpg)"));
    // Cancelled: nothing changes.
    if (name.isEmpty()) return;
    const QString kind = LogoKindOf(name);
    if (kind.isEmpty()) {
        ui::Messages::warning(kUnreadablePicture);
        return;
    }
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    storeSellerColumns(QStringLiteral("%1 = :KEP, %2 = :KIT").arg(column, kindColumn), picture, kind);
    showStored(view, column);
}

void TTagsagikartya::storeSellerColumns(const QString& assignments, const QVariant& picture, const QVariant& kind) {
    const QVariant seller = CurrentKey(dm_, QStringLiteral("Elado"));
    if (!seller.isValid()) return;
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        // The columns are the fixed logo columns, never input.
        q.setSql(QStringLiteral("update ELADO set %1 where AZON = :A").arg(assignments));
        if (picture.isValid()) q.setParam(QStringLiteral("KEP"), picture);
        if (kind.isValid()) q.setParam(QStringLiteral("KIT"), kind);
        q.setParam(QStringLiteral("A"), seller);
        q.execSql();
        guard.commit();
    }
    // The program prints from its seller row: it reads the logo again, on the same seller.
    lists_.sellers().reopenKeepPosition();
}

void TTagsagikartya::deleteLogo(const QString& column, QLabel* view) {
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    storeSellerColumns(QStringLiteral("%1 = null").arg(column));
    showStored(view, column);
}

void TTagsagikartya::onLoadFrontClicked() { loadLogo(kFrontLogo, kFrontKind, frontImage_); }
void TTagsagikartya::onClearFrontClicked() { deleteLogo(kFrontLogo, frontImage_); }
void TTagsagikartya::onLoadBackClicked() { loadLogo(kBackLogo, kBackKind, backImage_); }
void TTagsagikartya::onClearBackClicked() { deleteLogo(kBackLogo, backImage_); }

void TTagsagikartya::onPrintClicked() {
    ui::BusyCursor busy;
    const QImage turned = PrintCurrentMemberCard(dm_, windows_, folder_, output_);
    if (!turned.isNull()) showImage(frontImage_, turned);
}

}  // namespace kelvora
