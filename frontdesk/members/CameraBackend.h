#pragma once
// The webcam behind the member-photo window: a capture device that opens, previews into
// a widget, hands out its current frame and closes. The workstation's camera is reached
// through QtMultimedia; tests put a fake of their own in its place.
#include <QImage>
#include <memory>

class QWidget;

namespace kelvora {

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    virtual bool isOpen() const = 0;
    // Opens the first capture device; false when there is none or it cannot be used.
    virtual bool open() = 0;
    // Shows the live picture scaled into `view`; false when it cannot.
    virtual bool startPreview(QWidget* view) = 0;
    virtual bool isPreviewing() const = 0;
    virtual void stopPreview() = 0;
    virtual void close() = 0;
    // The current frame; a null image when the device is not open or gives none.
    virtual QImage capture() = 0;
};

// The camera module's file; a program looks for it in its own folder.
inline constexpr char kCameraModuleFile[] = "libclub_camera.so";

// The workstation's first video input, through QtMultimedia. Nothing is touched before open(),
// which loads the camera module beside the program the first time.
std::unique_ptr<CameraBackend> SystemCamera();
// Whether the camera module beside the program loads and gives a camera (with the device or
// without).
bool CameraModuleLoads();

}  // namespace kelvora
