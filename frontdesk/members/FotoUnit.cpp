#include "frontdesk/members/FotoUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

TFoto::TFoto(db::DataModule& dm, std::unique_ptr<Camera> camera, QWidget* parent)
    : QDialog(parent), dm_(dm), camera_(camera ? std::move(camera) : SystemCamera()) {
    setObjectName(QStringLiteral("Foto"));
    setWindowTitle(QStringLiteral("Fotó"));
    auto* layout = new QHBoxLayout(this);
    preview_ = new QWidget(this);
    preview_->setObjectName(QStringLiteral("VideoCap1"));
    preview_->setFixedSize(265, 265);
    preview_->setStyleSheet(QStringLiteral("background: black"));
    layout->addWidget(preview_);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setFixedSize(265, 265);
    image_->setScaledContents(true);
    layout->addWidget(image_);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(100);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { close(); });
}

TFoto::~TFoto() {
    if (!cameraEnabled_) return;
    if (camera_->isPreviewing()) camera_->stopPreview();
    if (camera_->isOpen()) camera_->close();
}

void TFoto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TFoto::FormShow() {
    db::Dataset& staging = dm_.dataset(QStringLiteral("Temp_Kep"));
    if (!staging.isOpen()) staging.open();
    photoTaken_ = false;
    if (!cameraEnabled_) {
        closeSoon(QStringLiteral("Nincs kamera engedélyezve!"));
        return;
    }
    image_->clear();
    clearStagedPicture();
    const bool previewing = (camera_->isOpen() || camera_->open()) && camera_->startPreview(preview_);
    if (!previewing) closeSoon(QStringLiteral("Nincs kamera csatlakoztatva!"));
}

void TFoto::clearStagedPicture() {
    db::Dataset& staging = dm_.dataset(QStringLiteral("Temp_Kep"));
    if (staging.isEmpty()) return;
    db::ActionGuard guard(dm_.connection());
    staging.edit();
    staging.setField(QStringLiteral("KEP"), QVariant());
    staging.post();
    guard.commit();
}

void TFoto::closeSoon(const QString& message) {
    ui::Messages::info(message);
    timer_->start();
}

}  // namespace kelvora
