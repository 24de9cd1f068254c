#pragma once
// The webcam behind the member-photo window: a capture driver that opens, previews
// into a widget and closes. The workstation's camera is reached through QtMultimedia;
// tests put a double of their own in its place.
#include <memory>

class QWidget;

namespace kelvora {

class Camera {
public:
    virtual ~Camera() = default;
    virtual bool isOpen() const = 0;
    // Opens the first capture device; false when there is none or it cannot be used.
    virtual bool open() = 0;
    // Shows the live picture scaled into `view`; false when it cannot.
    virtual bool startPreview(QWidget* view) = 0;
    virtual bool isPreviewing() const = 0;
    virtual void stopPreview() = 0;
    virtual void close() = 0;
};

// The workstation's first video input, through QtMultimedia. Nothing is touched before open().
std::unique_ptr<Camera> SystemCamera();

}  // namespace kelvora
