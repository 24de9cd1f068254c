/*
 * Runs the workstation's default video input through a QCamera and a capture session. open() must
 * succeed before startPreview() can attach a video widget to the session. stopPreview() only
 * detaches the picture and leaves the camera running, while close() stops the camera and drops
 * both objects, so that open() can start afresh.
 */
#include "frontdesk/members/Camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace kelvora {
namespace {

class QtCamera : public Camera {
public:
    ~QtCamera() override { close(); }

    bool isOpen() const override { return camera_ != nullptr; }

    bool open() override {
        if (camera_) return true;
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return false;
        camera_ = std::make_unique<QCamera>(device);
        session_ = std::make_unique<QMediaCaptureSession>();
        session_->setCamera(camera_.get());
        camera_->start();
        // A camera that reports an error right after start() is dropped again; if it were kept,
        // isOpen() would be true and the next open() would return true at once without a new try.
        if (camera_->error() != QCamera::NoError) {
            close();
            return false;
        }
        return true;
    }

    bool startPreview(QWidget* view) override {
        if (!camera_ || !view) return false;
        if (!video_) {
            video_ = new QVideoWidget(view);
            video_->setAspectRatioMode(Qt::KeepAspectRatio);
            auto* layout = view->layout() ? view->layout() : new QVBoxLayout(view);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(video_);
        }
        session_->setVideoOutput(video_);
        video_->show();
        previewing_ = true;
        return camera_->error() == QCamera::NoError;
    }

    bool isPreviewing() const override { return previewing_; }

    void stopPreview() override {
        if (session_) session_->setVideoOutput(nullptr);
        previewing_ = false;
    }

    void close() override {
        stopPreview();
        if (camera_) camera_->stop();
        // The session refers to the camera without owning it, so it goes first.
        session_.reset();
        camera_.reset();
    }

private:
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    QVideoWidget* video_ = nullptr;  // owned by the view it shows in
    bool previewing_ = false;
};

}  // namespace

std::unique_ptr<Camera> SystemCamera() { return std::make_unique<QtCamera>(); }

}  // namespace kelvora
