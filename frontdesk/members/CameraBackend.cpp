#include "frontdesk/members/CameraBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace kelvora {
namespace {

// The camera module beside the program, and only there: a program copied out of the build
// tree finds the module it was placed with, never a build folder that happens to remain.
CameraBackend* LoadCameraModule() {
    using Create = CameraBackend* (*)();
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kCameraModuleFile)));
    if (auto create = reinterpret_cast<Create>(module.resolve("club_create_camera"))) return create();
    return nullptr;
}

// The system camera, its module loaded at the first open(); without the module there is
// no camera to open.
class CameraOnDemand : public CameraBackend {
public:
    bool isOpen() const override { return camera_ && camera_->isOpen(); }
    bool open() override {
        if (!camera_) camera_.reset(LoadCameraModule());
        return camera_ && camera_->open();
    }
    bool startPreview(QWidget* view) override { return camera_ && camera_->startPreview(view); }
    bool isPreviewing() const override { return camera_ && camera_->isPreviewing(); }
    void stopPreview() override {
        if (camera_) camera_->stopPreview();
    }
    void close() override {
        if (camera_) camera_->close();
    }
    QImage capture() override { return camera_ ? camera_->capture() : QImage(); }

private:
    std::unique_ptr<CameraBackend> camera_;
};

}  // namespace

std::unique_ptr<CameraBackend> SystemCamera() { return std::make_unique<CameraOnDemand>(); }

bool CameraModuleLoads() { return std::unique_ptr<CameraBackend>(LoadCameraModule()) != nullptr; }

}  // namespace kelvora
