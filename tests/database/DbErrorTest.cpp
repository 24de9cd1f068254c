// What the data layer makes of the database's errors: a refusal raised by one of our
// procedures carries the exception's name and its own Hungarian message, a full disk is
// recognised as such, and the operator sees each one's own sentence.
#include "database/Connection.h"
#include "database/DbError.h"
#include "shared/Messages.h"
#include "tests/support/ProcedureHarness.h"

#include <ibase.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <cerrno>

namespace {

class DbErrorTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
    }
};

TEST_F(DbErrorTest, RefusalOfAProcedureCarriesTheExceptionsNameAndMessage) {
    const db::DbError e = callRefused("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", 999999}, {"OSSZEG", 100}});
    EXPECT_EQ(e.exceptionName(), "E_TAGOK_NEM_LETEZIK");
    EXPECT_TRUE(e.isException("E_TAGOK_NEM_LETEZIK"));
    EXPECT_EQ(e.exceptionMessage(), "Nincs ilyen tag!");
    EXPECT_FALSE(e.isDiskFull());
    EXPECT_FALSE(e.isLockConflict());
}

TEST_F(DbErrorTest, OtherDatabaseErrorsCarryNoExceptionName) {
    try {
        exec("select NINCS_ILYEN_OSZLOP from RDB$DATABASE");
        FAIL() << "a wrong statement was run";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.exceptionName().isEmpty());
        EXPECT_NE(e.gdsCode(), 0);
    }
}

TEST_F(DbErrorTest, OperatorSeesTheProceduresOwnMessageAndTheGenericSentenceForTheRest) {
    EXPECT_FALSE(ui::runGuarded([&] { call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", 999999}, {"OSSZEG", 100}}); }));
    EXPECT_FALSE(ui::runGuarded([&] { exec("select NINCS_ILYEN_OSZLOP from RDB$DATABASE"); }));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Nincs ilyen tag!", "Az adatbázis művelet nem sikerült."}));
}

TEST_F(DbErrorTest, FullDiskIsRecognisedAndShownAsSuch) {
    // The status of a page write that found no room, as the engine reports it.
    static const char op[] = "write";
    static const char file[] = "/srv/club/CLUB.FDB";
    const ISC_STATUS status[] = {isc_arg_gds,    isc_io_error,
                                 isc_arg_string, reinterpret_cast<ISC_STATUS>(op),
                                 isc_arg_string, reinterpret_cast<ISC_STATUS>(file),
                                 isc_arg_gds,    isc_io_write_err,
                                 isc_arg_unix,   ENOSPC,
                                 isc_arg_end};
    try {
        db::checkStatus(reinterpret_cast<const long*>(status), QStringLiteral("commit"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isDiskFull());
        EXPECT_TRUE(e.exceptionName().isEmpty());
        EXPECT_FALSE(ui::runGuarded([&] { throw e; }));
        EXPECT_EQ(ui::Messages::shownTexts(),
                  QStringList({QStringLiteral(
                      "Betelt a lemez, ezért az adat nem került rögzítésre! Kérem, szóljon a rendszergazdának.")}));
    }
}

}  // namespace

namespace {

// The real thing where the machine allows it (root, a memory filesystem a few MB larger than
// the template): a database that fills its disk refuses the write as a full disk, still answers
// reads, and keeps every write acknowledged before.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
        dir_ = testsupport::tempDir() + QStringLiteral("/full");
        QDir().mkpath(dir_);
        // The template grows with the schema: the room left is what matters, not the size.
        const qint64 megabytes = QFileInfo(testsupport::templateDatabase()).size() / (1024 * 1024) + 10;
        const QString size = QStringLiteral("size=%1m").arg(megabytes);
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", size, "tmpfs", dir_}) != 0)
            GTEST_SKIP() << "no small filesystem could be mounted";
        mounted_ = true;
        path_ = dir_ + QStringLiteral("/CLUB.FDB");
        ASSERT_TRUE(QFile::copy(testsupport::templateDatabase(), path_));
        // Room kept back, freed once the disk was full: the engine can then finish its
        // transaction and close the file, instead of retrying its writes at exit.
        QFile filler(dir_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_EQ(filler.write(QByteArray(2 * 1024 * 1024, 'x')), 2 * 1024 * 1024);
    }
    void freeRoom() { QFile::remove(dir_ + QStringLiteral("/filler")); }
    void TearDown() override {
        if (mounted_) freeRoom();
        conn_.reset();
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {dir_});
    }
    QString dir_, path_;
    bool mounted_ = false;
    std::unique_ptr<db::Connection> conn_;
};

TEST_F(FullDiskTest, WriteOnAFullDiskIsRecognisedAndReadsGoOn) {
    conn_ = std::make_unique<db::Connection>();
    conn_->attach(testsupport::paramsFor(path_));
    testsupport::ProcedureHarness h(*conn_);
    // Written as desks write, a small transaction at a time, until one finds no room. (One
    // statement of hundreds of thousands of rows would leave the engine a cache full of pages
    // it can neither write nor undo, and whether it could go on would depend on where in the
    // file the disk happened to fill.)
    bool full = false;
    int written = 0;
    for (; written < 2000; ++written) {
        try {
            h.exec(
                "execute block as declare i integer = 0; begin while (i < 1000) do begin "
                "insert into UZENETEK (AZON, UZENET, TAGOKAZON, ALKAZON, DATUM) values (gen_id(GEN_UZENETEK_AZON, 1), "
                "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 1, 1, timestamp '2026-12-14 08:00'); i = i + 1; end end");
        } catch (const db::DbError& e) {
            full = e.isDiskFull();
            EXPECT_TRUE(full) << e.message().toStdString();
            break;
        }
    }
    ASSERT_TRUE(full) << "the disk did not fill";
    ASSERT_GT(written, 0) << "the disk was full before anything was written";
    // Reads go on while the disk is still full, at this desk and at another one.
    EXPECT_EQ(h.value("select count(*) from TAGOK where AZON = 1").toInt(), 1);
    db::Connection other;
    other.attach(testsupport::paramsFor(path_));
    other.startTransaction();
    EXPECT_EQ(testsupport::ProcedureHarness(other).value("select count(*) from TAGOK where AZON = 1").toInt(), 1);
    other.rollback();
    // The refused action is undone, as the action guard undoes it, and the desk reads on.
    conn_->rollback();
    conn_->startTransaction();
    EXPECT_EQ(h.value("select count(*) from TAGOK where AZON = 1").toInt(), 1);
    // With room again, every write acknowledged before the disk filled is there.
    freeRoom();
    EXPECT_GE(h.value("select count(*) from UZENETEK").toInt(), written * 1000);
    conn_->rollback();
}

}  // namespace
