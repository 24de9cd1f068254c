#pragma once
// TFoto: the member-photo window "Fotó". Whether the workstation takes photos with a
// webcam is set once at start; without one the window refuses to open and the member
// windows take pictures from files instead.
#include "core/MainFrame.h"
#include "frontdesk/members/Camera.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTimer;

namespace db {
class DataModule;
}

namespace kelvora {

class TFoto : public QDialog, public CameraSwitch {
    Q_OBJECT
public:
    explicit TFoto(db::DataModule& dm, std::unique_ptr<Camera> camera = SystemCamera(), QWidget* parent = nullptr);
    // With the camera on, the driver is let go at the end of the program.
    ~TFoto() override;

    void SetCameraEnabled(bool on) override { cameraEnabled_ = on; }
    bool IsCameraEnabled() const override { return cameraEnabled_; }
    // A picture was staged during the current showing and kept.
    bool PhotoTaken() const { return photoTaken_; }

    void FormShow();
    QTimer* Timer1() const { return timer_; }
    Camera& camera() const { return *camera_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearStagedPicture();
    void closeSoon(const QString& message);

    db::DataModule& dm_;
    std::unique_ptr<Camera> camera_;
    bool cameraEnabled_ = false;
    bool photoTaken_ = false;
    QWidget* preview_;
    QLabel* image_;
    QTimer* timer_;
};

}  // namespace kelvora
