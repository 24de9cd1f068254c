/*
 * Runs the photo dialog: a picture from the camera or a file is shown and written to the
 * workstation's staging row, and Ok or Cancel decides whether it stays there. The caller first
 * prepares the window for a stored or a new member, then shows it. Each showing resets the flags
 * and, with the camera enabled, empties the staging row and starts the preview. Database work goes
 * through PhotoStaging, under an action opened here.
 */
#include "frontdesk/members/Foto.h"

#include "ui_Foto.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QFile>
#include <QTimer>

namespace kelvora {

namespace {

const QString kCannotShow = QStringLiteral("Nem tudom megjeleníteni a képet!");

}  // namespace

// A null camera is replaced by the system one, so camera_ can be used without a check later on.
TFoto::TFoto(db::DataModule& dm, DeskKeysSource desk, std::unique_ptr<CameraBackend> camera, QWidget* parent)
    : QDialog(parent), dm_(dm), desk_(std::move(desk)), camera_(camera ? std::move(camera) : SystemCamera()),
      ui_(std::make_unique<Ui::Foto>()) {
    ui_->setupUi(this);
    fromFileButton_ = designed<QPushButton>(this, "BitBtn1");
    captureButton_ = designed<QPushButton>(this, "BitBtn2");
    okButton_ = designed<QPushButton>(this, "BitBtn3");
    cancelButton_ = designed<QPushButton>(this, "BitBtn4");
    deleteButton_ = designed<QPushButton>(this, "BitBtn5");
    noPhotoBox_ = designed<QCheckBox>(this, "DBCheckBox1");
    nameLabel_ = designed<QLabel>(this, "DBText1");
    photoLabel_ = designed<QLabel>(this, "Image1");
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(100);
    timer_->setSingleShot(true);
    ui::on(timer_, &QTimer::timeout, this, [this] { reject(); });
    ui::on(fromFileButton_, &QPushButton::clicked, this, [this] { onFromFileClicked(); });
    ui::on(captureButton_, &QPushButton::clicked, this, [this] { onCaptureClicked(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(deleteButton_, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
}

// Closing the window leaves the device open for the next showing; it is released here, with the
// preview stopped before the camera is closed.
TFoto::~TFoto() {
    if (!cameraEnabled_) return;
    if (camera_->isPreviewing()) camera_->stopPreview();
    if (camera_->isOpen()) camera_->close();
}

void TFoto::PrepareForMember(int memberId) {
    memberId_ = memberId;
    const PhotoSubject subject = staging().photoSubject(memberId);
    nameLabel_->setText(subject.name);
    // The stored state is remembered so that Ok can tell whether the box was changed.
    noPhotoStored_ = subject.noPhotoWanted;
    noPhotoBox_->setEnabled(true);
    noPhotoBox_->setChecked(noPhotoStored_);
}

void TFoto::PrepareForNewMember() {
    memberId_ = 0;
    noPhotoStored_ = false;
    nameLabel_->clear();
    noPhotoBox_->setChecked(false);
    noPhotoBox_->setEnabled(false);
}

QImage TFoto::Picture() const { return photoLabel_->pixmap().toImage(); }

void TFoto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Built anew for each use, so the desk keys are those valid at that moment. Without a key source,
// default keys are used.
PhotoStaging TFoto::staging() { return PhotoStaging(dm_.connection(), desk_ ? desk_() : DeskKeys{}); }

void TFoto::FormShow() {
    photoTaken_ = false;
    stagedNow_ = false;
    closing_ = false;
    okButton_->setEnabled(true);
    if (!cameraEnabled_) {
        closeSoon(QStringLiteral("Nincs kamera engedélyezve!"));
        return;
    }
    photoLabel_->clear();
    clearStagedPicture();
    // After an earlier showing the camera may still be open and previewing; then neither open nor
    // startPreview is called again.
    const bool previewing =
        (camera_->isOpen() || camera_->open()) && (camera_->isPreviewing() || camera_->startPreview(ui_->VideoCap1));
    if (!previewing) closeSoon(QStringLiteral("Nincs kamera csatlakoztatva!"));
}

void TFoto::stagePicture(const QByteArray& jpeg) {
    db::ActionGuard guard(dm_.connection());
    staging().stage(jpeg);
    guard.commit();
    // Set only after the commit, so a failed write does not count as a staged picture.
    stagedNow_ = true;
}

void TFoto::clearStagedPicture() {
    db::ActionGuard guard(dm_.connection());
    staging().clear();
    guard.commit();
}

void TFoto::onCaptureClicked() {
    okButton_->setEnabled(true);
    // A closed camera gives a null image and ends in the same message as a failed capture. A
    // picture taken before stays in place.
    const QImage frame = camera_->isOpen() ? camera_->capture() : QImage();
    if (frame.isNull()) {
        ui::Messages::error(kCannotShow);
        return;
    }
    const QByteArray jpeg = JpegBytes(frame);
    ShowPhoto(photoLabel_, jpeg);
    stagePicture(jpeg);
    photoTaken_ = true;
}

void TFoto::onFromFileClicked() {
    const QString file = ui::FileDialogs::openFileName(QStringLiteral("Fénykép"), QStringLiteral("*.jpg (*.jpg)"));
    if (file.isEmpty()) return;
    ui::BusyCursor busy;
    okButton_->setEnabled(true);
    QFile f(file);
    // An unreadable file gives empty bytes, which the picture check below turns away as well. A
    // good file is staged byte for byte, without encoding it again.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // Only a picture goes to the member row.
    if (QImage::fromData(bytes).isNull()) {
        ui::Messages::error(kCannotShow);
        return;
    }
    stagePicture(bytes);
    ShowPhoto(photoLabel_, bytes);
    photoTaken_ = true;
}

// The deletion is committed at once, so a later Cancel does not bring a stored member's photo
// back.
void TFoto::onDeleteClicked() {
    ui::BusyCursor busy;
    photoLabel_->clear();
    db::ActionGuard guard(dm_.connection());
    if (memberId_ > 0) {
        staging().clearMemberPhoto(memberId_);
    } else {
        // A member not yet saved has only the staged picture.
        staging().clear();
    }
    guard.commit();
    photoTaken_ = false;
}

void TFoto::onOkClicked() {
    // The flag is written only when it differs from the stored state, and never for a new member,
    // who has no row yet.
    if (memberId_ > 0 && noPhotoBox_->isChecked() != noPhotoStored_) {
        db::ActionGuard guard(dm_.connection());
        staging().storeNoPhotoWanted(memberId_, noPhotoBox_->isChecked());
        guard.commit();
        noPhotoStored_ = noPhotoBox_->isChecked();
    }
    // Set before accepting, so a reject arriving afterwards does not discard the picture just
    // confirmed.
    closing_ = true;
    accept();
}

void TFoto::onCancelClicked() { reject(); }

// The Cancel button, the timer and Qt's own Escape handling all end here. The flag lets the
// discarding run once per showing, even if reject is called again while the window closes.
void TFoto::reject() {
    if (!closing_) {
        closing_ = true;
        photoTaken_ = false;
        // A picture taken and then cancelled must not reach a member saved later.
        if (stagedNow_) ui::runGuarded([this] { clearStagedPicture(); });
        stagedNow_ = false;
    }
    QDialog::reject();
}

// FormShow runs inside the show event, so the window is not rejected on the spot; the timer does
// it from the event loop about 100 ms later.
void TFoto::closeSoon(const QString& message) {
    ui::Messages::info(message);
    timer_->start();
}

}  // namespace kelvora
