// The workstation's camera through QtMultimedia, in a module of its own: the program loads
// it (and QtMultimedia with the sound and network libraries it needs) when the photo window
// first opens the camera, not at every start.
#include "frontdesk/members/CameraBackend.h"

#include <QCamera>
#include <QEventLoop>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace kelvora {
namespace {

// A frame that does not come within this time is not coming.
constexpr int kCaptureTimeoutMs = 3000;

class QtCamera : public CameraBackend {
public:
    ~QtCamera() override { close(); }

    bool isOpen() const override { return camera_ != nullptr; }

    bool open() override {
        if (camera_) return true;
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return false;
        camera_ = std::make_unique<QCamera>(device);
        session_ = std::make_unique<QMediaCaptureSession>();
        imageCapture_ = std::make_unique<QImageCapture>();
        session_->setCamera(camera_.get());
        session_->setImageCapture(imageCapture_.get());
        camera_->start();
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
        session_.reset();
        imageCapture_.reset();
        camera_.reset();
    }

    QImage capture() override {
        if (!camera_ || !imageCapture_) return {};
        QImage taken;
        if (imageCapture_->isReadyForCapture()) {
            QEventLoop wait;
            QTimer::singleShot(kCaptureTimeoutMs, &wait, &QEventLoop::quit);
            const auto got = QObject::connect(imageCapture_.get(), &QImageCapture::imageCaptured, &wait,
                                              [&](int, const QImage& image) {
                                                  taken = image;
                                                  wait.quit();
                                              });
            const auto failed =
                QObject::connect(imageCapture_.get(), &QImageCapture::errorOccurred, &wait, [&wait] { wait.quit(); });
            if (imageCapture_->capture() >= 0) wait.exec();
            QObject::disconnect(got);
            QObject::disconnect(failed);
        }
        // A device that will not take a still still shows its preview: that frame serves.
        if (taken.isNull() && video_ && video_->videoSink()) taken = video_->videoSink()->videoFrame().toImage();
        return taken;
    }

private:
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QImageCapture> imageCapture_;
    QVideoWidget* video_ = nullptr;  // owned by the view it shows in
    bool previewing_ = false;
};

}  // namespace

}  // namespace kelvora

extern "C" Q_DECL_EXPORT kelvora::CameraBackend* club_create_camera() { return new kelvora::QtCamera; }
