// The member-photo window's camera switch, set at start: without a camera the window
// refuses to open, with one it previews from the driver and clears the staged picture.
// A double stands in for the webcam.
#include "frontdesk/members/FotoUnit.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/Wait.h"

#include <QTest>
#include <QTimer>

using namespace kelvora;

namespace {

struct CameraLog {
    bool opens = true;
    bool previews = true;
    bool open = false;
    bool previewing = false;
    int opened = 0;
    int closed = 0;
};

class CameraDouble : public Camera {
public:
    explicit CameraDouble(std::shared_ptr<CameraLog> log) : log_(std::move(log)) {}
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
        ++log_->closed;
    }

private:
    std::shared_ptr<CameraLog> log_;
};

class FotoCameraTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        dm = frontdesktest::frontDeskModule(db());
        foto = std::make_unique<TFoto>(*dm, std::make_unique<CameraDouble>(log));
    }
    void TearDown() override {
        foto.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    std::shared_ptr<CameraLog> log = std::make_shared<CameraLog>();
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TFoto> foto;
};

TEST_F(FotoCameraTest, WithoutCameraTheWindowClosesItself) {
    foto->SetCameraEnabled(false);
    foto->show();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs kamera engedélyezve!"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !foto->isVisible(); }, 2000));
    EXPECT_EQ(log->opened, 0);
    EXPECT_FALSE(foto->PhotoTaken());
}

TEST_F(FotoCameraTest, CameraThatWillNotOpenIsReportedAndTheWindowCloses) {
    log->opens = false;
    foto->SetCameraEnabled(true);
    foto->show();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs kamera csatlakoztatva!"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !foto->isVisible(); }, 2000));
}

TEST_F(FotoCameraTest, CameraThatWillNotPreviewIsReportedToo) {
    log->previews = false;
    foto->SetCameraEnabled(true);
    foto->show();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs kamera csatlakoztatva!"});
}

TEST_F(FotoCameraTest, WithCameraItPreviewsAndClearsTheStagedPicture) {
    insert("TEMP_KEP", {{"KEP", QByteArray("\xff\xd8 régi kép", 12)}, {"ALKAZON", 1}});
    foto->SetCameraEnabled(true);
    EXPECT_TRUE(foto->IsCameraEnabled());
    foto->show();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_TRUE(log->previewing);
    EXPECT_FALSE(foto->Timer1()->isActive());
    EXPECT_TRUE(committedValue("select KEP from TEMP_KEP").isNull());

    // The driver stays open between showings.
    foto->hide();
    foto->show();
    EXPECT_EQ(log->opened, 1);
}

TEST_F(FotoCameraTest, TheDriverIsLetGoAtTheEnd) {
    foto->SetCameraEnabled(true);
    foto->show();
    foto.reset();
    EXPECT_FALSE(log->open);
    EXPECT_FALSE(log->previewing);
    EXPECT_EQ(log->closed, 1);
}

}  // namespace
