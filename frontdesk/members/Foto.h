#pragma once
// TFoto: the member-photo window "Fotó". It takes a picture with the webcam or from a
// file and stages it for the workstation; the caller's procedure moves it into the
// member row. Whether the workstation has a webcam is set once at start; without one
// the window refuses to open and the member windows take pictures from files instead.
#include "core/MainFrame.h"
#include "frontdesk/members/CameraBackend.h"
#include "frontdesk/members/PhotoStaging.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace db {
class DataModule;
}

namespace Ui {
class Foto;
}

namespace kelvora {

class TFoto : public QDialog, public CameraSwitch {
    Q_OBJECT
public:
    TFoto(db::DataModule& dm, DeskKeysSource desk, std::unique_ptr<CameraBackend> camera = SystemCamera(),
          QWidget* parent = nullptr);
    // With the camera on, the device is let go at the end of the program.
    ~TFoto() override;

    void SetCameraEnabled(bool on) override { cameraEnabled_ = on; }
    bool IsCameraEnabled() const override { return cameraEnabled_; }

    // The next showing is for this stored member: delete removes his photo, the box
    // "Ne legyen a tagról fénykép !" is his NEFENYKEP.
    void PrepareForMember(int memberId);
    // The next showing is for a member not yet saved: delete clears only the staged
    // picture and the no-photo box is off; no stored member is touched.
    void PrepareForNewMember();

    // A picture was staged during the current showing and kept.
    bool PhotoTaken() const { return photoTaken_; }
    // The picture the window shows (null when none), for the new-member form's view.
    QImage Picture() const;

    void FormShow();
    void onFromFileClicked();
    void onCaptureClicked();
    void onOkClicked();
    void onCancelClicked();
    void onDeleteClicked();
    CameraBackend& camera() const { return *camera_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PhotoStaging staging();
    void stagePicture(const QByteArray& jpeg);
    void clearStagedPicture();
    void closeSoon(const QString& message);

    db::DataModule& dm_;
    DeskKeysSource desk_;
    std::unique_ptr<CameraBackend> camera_;
    std::unique_ptr<Ui::Foto> ui_;
    QPushButton* fromFileButton_ = nullptr;
    QPushButton* captureButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QCheckBox* noPhotoBox_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* photoLabel_ = nullptr;
    bool cameraEnabled_ = false;
    bool photoTaken_ = false;
    bool stagedNow_ = false;  // this showing put a picture on the staging row
    bool closing_ = false;
    int memberId_ = 0;  // 0: a new member
    bool noPhotoStored_ = false;
    QTimer* timer_;
};

}  // namespace kelvora
