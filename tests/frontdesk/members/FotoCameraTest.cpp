// The member-photo window: the camera switch set at start, the picture taken or loaded
// and staged for the workstation, "Mégse" that leaves nothing behind, and the delete and
// no-photo box that touch only the member the window was opened for.
#include "database/ActionGuard.h"
#include "frontdesk/members/CameraBackend.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/members/FakeCamera.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using memberstest::CameraLog;
using memberstest::FakeCamera;
using testsupport::Row;

namespace {

// The photo window's controls, by their designer names.
constexpr char kFotoNoPhoto[] = "DBCheckBox1";

// The tests drive the window through `log`, which the fake camera shares with the fixture. They
// set its switches before show(), and read its flags and counters afterwards. `foto` owns the
// camera, but the log outlives both, so it can still be read once the window is gone.
class FotoCameraTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness());
        dm = frontdesktest::frontDeskModule(db());
        // Workstation 1 in these keys is the default of staged(), so what the window stages is
        // what that helper reads back. The lambda reads `op` from the fixture each time it is
        // called.
        foto = std::make_unique<TFoto>(
            *dm,
            [this] {
                return DeskKeys{1, op, 0};
            },
            std::make_unique<FakeCamera>(log));
        testedWindow = foto.get();
    }
    // The window goes first because it was built on *dm, and the module goes before the base class
    // takes down what it was made from.
    void TearDown() override {
        foto.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Stages a picture the way an earlier use of the desk would have left it. The commit is needed
    // because staged() reads the committed state.
    void stage(int workstation, const QByteArray& picture) {
        db::ActionGuard guard(db());
        PhotoStaging(db(), {workstation, op, 0}).stage(picture);
        guard.commit();
    }
    // Reads the committed row, so a picture the window staged without committing would not count.
    // A null KEP converts to an empty array, which is why the tests ask isEmpty().
    QByteArray staged(int workstation = 1) {
        return committedValue(QStringLiteral("select KEP from TEMP_KEP where IBINIAZON = %1").arg(workstation))
            .toByteArray();
    }
    // An empty photo is stored as null, not as a blob of length zero. NEFENYKEP starts as "F", so
    // a later "T" can only come from the window.
    int member(const QString& name, const QByteArray& photo = {}) {
        return insert("TAGOK", {{"NEV", name},
                                {"EAN", "12345"},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"NEFENYKEP", "F"},
                                {"KEP", photo.isEmpty() ? QVariant() : QVariant(photo)}});
    }
    QByteArray photoOf(int id) { return value("select KEP from TAGOK where AZON = :A", {{"A", id}}).toByteArray(); }

    int op = 0;
    std::shared_ptr<CameraLog> log = std::make_shared<CameraLog>();
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TFoto> foto;
};

// The camera lives in a module the program loads on first use, from its own folder: a
// program copied away from the build tree has its camera when the module lies beside it,
// and none when it does not (no build path compiled in serves instead).
TEST(SystemCameraTest, AProgramFindsTheModuleBesideItselfOnly) {
    // The exit code carries the result: the probe must end with 0 when the module was copied next
    // to it and with 1 when it stands alone.
    const struct {
        const char* name;
        bool withModule;
        int exitCode;
    } cases[] = {{"module beside the program", true, 0}, {"program alone", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("Kelvora"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CAMERA_PROBE), program));
        if (c.withModule) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(CAMERA_MODULE), folder.filePath(QLatin1String(kCameraModuleFile))));
        }
        QProcess run;
        // With both channels merged, the readAll() printed on a failure also holds what the probe
        // wrote to its error output.
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, {});
        ASSERT_TRUE(run.waitForFinished(-1));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), c.exitCode) << run.readAll().toStdString();
    }
}

TEST_F(FotoCameraTest, WithoutCameraTheWindowClosesItself) {
    foto->SetCameraEnabled(false);
    foto->show();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs kamera engedélyezve!"});
    // qWaitFor runs the event loop, so a close that happens after show() has returned is still
    // seen, within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !foto->isVisible(); }, 2000));
    // The fake would agree to open here, as `opens` is true by default, so a count of 0 proves
    // that the switch kept the window from trying.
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
    // Here open() succeeds and startPreview() returns false, yet the user gets the same message as
    // when the camera does not open.
    log->previews = false;
    foto->SetCameraEnabled(true);
    foto->show();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs kamera csatlakoztatva!"});
}

TEST_F(FotoCameraTest, WithCameraItPreviewsAndClearsTheStagedPicture) {
    // A leftover from an earlier showing. The bytes need not form a real image, since the test
    // only asks whether anything is still staged after show().
    stage(1, QByteArray("\xff\xd8 régi kép", 12));
    foto->SetCameraEnabled(true);
    EXPECT_TRUE(foto->IsCameraEnabled());
    foto->show();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_TRUE(log->previewing);
    EXPECT_FALSE(widget<QTimer>("Timer1", foto.get())->isActive());
    EXPECT_TRUE(staged().isEmpty());

    // The device stays open between showings.
    foto->hide();
    foto->show();
    EXPECT_EQ(log->opened, 1);
}

TEST_F(FotoCameraTest, TheDeviceIsLetGoAtTheEnd) {
    foto->SetCameraEnabled(true);
    foto->show();
    // Destroying the window is what must release the device. A `closed` count of 1 also rules out
    // a second close on the way.
    foto.reset();
    EXPECT_FALSE(log->open);
    EXPECT_FALSE(log->previewing);
    EXPECT_EQ(log->closed, 1);
}

TEST_F(FotoCameraTest, CaptureStagesTheFrameAndOkKeepsIt) {
    foto->SetCameraEnabled(true);
    foto->PrepareForNewMember();
    foto->show();
    foto->onCaptureClicked();
    EXPECT_TRUE(foto->PhotoTaken());
    // The staged bytes are decoded and compared by size, 64 by 48, so the test does not depend on
    // how the frame was encoded.
    const QImage stagedImage = QImage::fromData(staged());
    EXPECT_EQ(stagedImage.size(), memberstest::FixedPicture().size());
    EXPECT_FALSE(widget<QLabel>("Image1")->pixmap().isNull());
    foto->onOkClicked();
    EXPECT_EQ(foto->result(), QDialog::Accepted);
    EXPECT_TRUE(foto->PhotoTaken());
    EXPECT_FALSE(foto->Picture().isNull());
    EXPECT_FALSE(staged().isEmpty());
}

TEST_F(FotoCameraTest, CaptureThenCancelLeavesNoPhoto) {
    foto->SetCameraEnabled(true);
    foto->PrepareForNewMember();
    foto->show();
    foto->onCaptureClicked();
    foto->onCancelClicked();
    // Cancel must undo both traces of the capture: the flag in the window and the committed row in
    // TEMP_KEP, which the insert below would otherwise find.
    EXPECT_FALSE(foto->PhotoTaken());
    EXPECT_TRUE(staged().isEmpty());
    // The member saved next at this desk gets no picture.
    const Row out = call("PROC_TAGOK_BESZURAS", {{"NEV", "Új Ödön"}, {"ALKAZON", op}, {"IBINIAZON", 1}});
    // The procedure returns the new member's key as AZONOSITO, and his stored photo must be empty
    // although a frame was captured at workstation 1 just before.
    EXPECT_TRUE(photoOf(out["AZONOSITO"].toInt()).isEmpty());
}

TEST_F(FotoCameraTest, FrameThatCannotBeTakenIsReportedAndNothingIsStaged) {
    // The camera opens and previews normally, but capture() returns a null QImage, so the failure
    // shows up only at the click.
    log->givesFrames = false;
    foto->SetCameraEnabled(true);
    foto->show();
    // Cleared so that the comparison below sees just the message of the capture.
    ui::Messages::clearShown();
    foto->onCaptureClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nem tudom megjeleníteni a képet!"});
    EXPECT_FALSE(foto->PhotoTaken());
    EXPECT_TRUE(staged().isEmpty());
}

TEST_F(FotoCameraTest, ForANewMemberDeleteClearsOnlyTheStagedPicture) {
    // The shared member list stands on a member with a photo; the new member is someone else.
    const int other = member("Régi Rita", QByteArray("stored photo"));
    dm->dataset("Tagok").open();
    dm->dataset("Tagok").locate("AZON", other);
    foto->SetCameraEnabled(true);
    foto->PrepareForNewMember();
    foto->show();
    // The box is disabled for a new member, and the OK at the end must then leave NEFENYKEP of the
    // member under the list's cursor at "F".
    EXPECT_FALSE(widget<QCheckBox>(kFotoNoPhoto)->isEnabled());
    foto->onCaptureClicked();
    foto->onDeleteClicked();
    EXPECT_FALSE(foto->PhotoTaken());
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_EQ(photoOf(other), QByteArray("stored photo"));
    foto->onOkClicked();
    EXPECT_EQ(value("select NEFENYKEP from TAGOK where AZON = :A", {{"A", other}}).toString(), "F");
}

TEST_F(FotoCameraTest, ForAMemberDeleteRemovesHisPhotoAndTheBoxStoresHisChoice) {
    const int m = member("Fotós Fanni", QByteArray("stored photo"));
    foto->SetCameraEnabled(true);
    // The member is given by key. The test does not position the Tagok dataset, so the name shown
    // and the row changed must follow from `m`.
    foto->PrepareForMember(m);
    foto->show();
    EXPECT_EQ(widget<QLabel>("DBText1")->text(), "Fotós Fanni");
    foto->onCaptureClicked();
    foto->onDeleteClicked();
    EXPECT_TRUE(photoOf(m).isEmpty());
    EXPECT_FALSE(foto->PhotoTaken());
    // The picture just taken stays staged, unused.
    EXPECT_FALSE(staged().isEmpty());
    // Ticking the box is followed by OK, and the stored "T" is checked only after that.
    widget<QCheckBox>(kFotoNoPhoto)->setChecked(true);
    foto->onOkClicked();
    EXPECT_EQ(value("select NEFENYKEP from TAGOK where AZON = :A", {{"A", m}}).toString(), "T");
}

TEST_F(FotoCameraTest, PictureFromAFileIsStagedAndAnythingElseRefused) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("tag.jpg");
    ASSERT_TRUE(memberstest::FixedPicture().save(jpeg, "JPG"));
    // The name ends in .jpg but the content is text, so the refusal has to come from reading the
    // file and not from its extension.
    const QString text = dir.filePath("nem-kep.jpg");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ez nem kép");
    f.close();

    foto->SetCameraEnabled(true);
    foto->show();
    // The name must be set before the click, because onFromFileClicked() asks for it while it
    // runs.
    ui::FileDialogs::setNextFileName(text);
    foto->onFromFileClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nem tudom megjeleníteni a képet!"});
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_FALSE(foto->PhotoTaken());

    ui::FileDialogs::setNextFileName(jpeg);
    foto->onFromFileClicked();
    QFile picture(jpeg);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    // Byte equality shows that the file is staged as it is. Decoding and saving it again as JPEG
    // could change the bytes.
    EXPECT_EQ(staged(), picture.readAll());
    EXPECT_TRUE(foto->PhotoTaken());
}

}  // namespace
