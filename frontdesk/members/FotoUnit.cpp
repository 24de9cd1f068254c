/*
 * Drives the photo dialog straight from its designed widgets. A picture captured or loaded from a
 * file goes to the workstation's staging row, while the member's name, no-photo flag and photo
 * deletion are handled by queries on TAGOK in this code. One of the two prepare methods must run
 * before each showing, because showing the window does not change which member it works for. Ok
 * keeps the staged picture and Cancel clears it, and PhotoTaken tells the caller which it was.
 */
#include "frontdesk/members/FotoUnit.h"

#include "ui_FotoUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/Messages.h"

#include <QFile>
#include <QTimer>

namespace kelvora {

namespace {

const QString kCannotShow = QStringLiteral("Nem tudom megjeleníteni a képet!");

}  // namespace

TFoto::TFoto(db::DataModule& dm, DeskKeysSource desk, std::unique_ptr<CameraBackend> camera, QWidget* parent)
    : QDialog(parent), dm_(dm), desk_(std::move(desk)), camera_(camera ? std::move(camera) : SystemCamera()),
      ui_(std::make_unique<Ui::Foto>()) {
    ui_->setupUi(this);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(100);
    timer_->setSingleShot(true);
    // The timer and BitBtn4 call reject without the guarded wrapper, since reject guards its own
    // database step.
    connect(timer_, &QTimer::timeout, this, [this] { reject(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
}

// The camera stays open between showings and is let go only here. The preview stops first because
// it runs on the open device.
TFoto::~TFoto() {
    if (!cameraEnabled_) return;
    if (camera_->isPreviewing()) camera_->stopPreview();
    if (camera_->isOpen()) camera_->close();
}

void TFoto::PrepareForMember(int memberId) {
    memberId_ = memberId;
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select NEV, NEFENYKEP from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    q.open();
    // A key with no row gives an empty name and an unticked box.
    ui_->DBText1->setText(q.eof() ? QString() : q.field(0).toString());
    // Only "T" counts as set; "F" and null both leave the box unticked. The value is kept as the
    // baseline that BitBtn3Click compares with.
    noPhotoStored_ = !q.eof() && q.field(1).toString() == QLatin1String("T");
    ui_->DBCheckBox1->setEnabled(true);
    ui_->DBCheckBox1->setChecked(noPhotoStored_);
}

void TFoto::PrepareForNewMember() {
    // Key 0 marks a new member, and both the delete and the Ok step test for it before touching
    // TAGOK.
    memberId_ = 0;
    noPhotoStored_ = false;
    ui_->DBText1->clear();
    ui_->DBCheckBox1->setChecked(false);
    ui_->DBCheckBox1->setEnabled(false);
}

QImage TFoto::Picture() const { return ui_->Image1->pixmap().toImage(); }

void TFoto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt does not support exceptions leaving an event handler, so the database and camera work
    // runs under the guard.
    ui::runGuarded([this] { FormShow(); });
}

// The desk keys are asked for on each call and not stored, so a change of desk takes effect at the
// next staging step.
PhotoStaging TFoto::staging() { return PhotoStaging(dm_.connection(), desk_ ? desk_() : DeskKeys{}); }

void TFoto::FormShow() {
    photoTaken_ = false;
    stagedNow_ = false;
    closing_ = false;
    ui_->BitBtn3->setEnabled(true);
    if (!cameraEnabled_) {
        closeSoon(QStringLiteral("Nincs kamera engedélyezve!"));
        return;
    }
    ui_->Image1->clear();
    // A picture left over from an earlier showing is removed before a new one can be taken;
    // otherwise it could end up with the wrong member.
    clearStagedPicture();
    // The short-circuit tests skip whatever is already running. An open camera without a preview,
    // for instance, gets only startPreview.
    const bool previewing =
        (camera_->isOpen() || camera_->open()) && (camera_->isPreviewing() || camera_->startPreview(ui_->VideoCap1));
    if (!previewing) closeSoon(QStringLiteral("Nincs kamera csatlakoztatva!"));
}

void TFoto::stagePicture(const QByteArray& jpeg) {
    db::ActionGuard guard(dm_.connection());
    staging().stage(jpeg);
    guard.commit();
    // Reached only after a successful commit. It tells reject that there is something to clear.
    stagedNow_ = true;
}

void TFoto::clearStagedPicture() {
    db::ActionGuard guard(dm_.connection());
    staging().clear();
    guard.commit();
}

void TFoto::BitBtn2Click() {
    ui_->BitBtn3->setEnabled(true);
    const QImage frame = camera_->isOpen() ? camera_->capture() : QImage();
    if (frame.isNull()) {
        ui::Messages::error(kCannotShow);
        return;
    }
    // The view and the staging row get the same JPEG bytes, so the operator sees the picture as it
    // is stored.
    const QByteArray jpeg = JpegBytes(frame);
    ShowPhoto(ui_->Image1, jpeg);
    stagePicture(jpeg);
    photoTaken_ = true;
}

void TFoto::BitBtn1Click() {
    const QString file = ui::FileDialogs::openFileName(QStringLiteral("Fénykép"), QStringLiteral("*.jpg (*.jpg)"));
    if (file.isEmpty()) return;
    // The busy cursor starts only after the file dialog has closed, so it does not cover the
    // operator's choosing.
    ui::BusyCursor busy;
    ui_->BitBtn3->setEnabled(true);
    QFile f(file);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // Only a picture goes to the member row.
    if (QImage::fromData(bytes).isNull()) {
        ui::Messages::error(kCannotShow);
        return;
    }
    // Staging comes before showing, so if the write throws, the view and photoTaken_ keep their
    // earlier state.
    stagePicture(bytes);
    ShowPhoto(ui_->Image1, bytes);
    photoTaken_ = true;
}

void TFoto::BitBtn5Click() {
    ui::BusyCursor busy;
    ui_->Image1->clear();
    db::ActionGuard guard(dm_.connection());
    // A stored member's KEP is emptied and committed at once, and cancelling afterwards does not
    // restore it.
    if (memberId_ > 0) {
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update TAGOK set KEP = null where AZON = :A"));
        q.setParam(QStringLiteral("A"), memberId_);
        q.execSql();
    } else {
        // A member not yet saved has only the staged picture.
        staging().clear();
    }
    guard.commit();
    photoTaken_ = false;
}

void TFoto::BitBtn3Click() {
    // Nothing is written while the box still matches the stored flag. A box ticked and unticked
    // again therefore causes no update.
    if (memberId_ > 0 && ui_->DBCheckBox1->isChecked() != noPhotoStored_) {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update TAGOK set NEFENYKEP = :V where AZON = :A"));
        q.setParam(QStringLiteral("V"), ui_->DBCheckBox1->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        q.setParam(QStringLiteral("A"), memberId_);
        q.execSql();
        guard.commit();
        // The baseline follows only after the commit, so after a failed update a second Ok tries
        // again.
        noPhotoStored_ = ui_->DBCheckBox1->isChecked();
    }
    closing_ = true;
    accept();
}

void TFoto::BitBtn4Click() { reject(); }

// Qt also calls this for Escape, so each way of cancelling discards the picture. After Ok closing_
// is already true and the staged picture is left for the caller.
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

void TFoto::closeSoon(const QString& message) {
    ui::Messages::info(message);
    // Starting the timer lets the show event finish first; the single shot then rejects the dialog
    // after about 100 ms.
    timer_->start();
}

}  // namespace kelvora
