#pragma once
// A webcam for tests: it opens and previews as told and hands out one fixed picture;
// the log says what the window asked of it.
#include "frontdesk/members/CameraBackend.h"

#include <QColor>
#include <QImage>
#include <memory>

namespace memberstest {

struct CameraLog {
    bool opens = true;
    bool previews = true;
    bool givesFrames = true;
    bool open = false;
    bool previewing = false;
    int opened = 0;
    int closed = 0;
    int captured = 0;
};

// The picture the fake camera hands out.
inline QImage FixedPicture() {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    return picture;
}

class FakeCamera : public kelvora::CameraBackend {
public:
    explicit FakeCamera(std::shared_ptr<CameraLog> log) : log_(std::move(log)) {}
    bool isOpen() const override { return log_->open; }
    bool open() override {
        if (!log_->opens) return false;
        log_->open = true;
        ++log_->opened;
        return true;
    }
    bool startPreview(QWidget* view) override { return log_->previewing = view && log_->open && log_->previews; }
    bool isPreviewing() const override { return log_->previewing; }
    void stopPreview() override { log_->previewing = false; }
    void close() override {
        log_->open = false;
        log_->previewing = false;
        ++log_->closed;
    }
    QImage capture() override {
        ++log_->captured;
        return log_->open && log_->givesFrames ? FixedPicture() : QImage();
    }

private:
    std::shared_ptr<CameraLog> log_;
};

}  // namespace memberstest
