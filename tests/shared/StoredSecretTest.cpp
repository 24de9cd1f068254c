// Sealed passwords: what is stored never shows the password, opens only with the machine's key,
// and a value stored before sealing still reads as itself. The key file is the owner's alone.
#include "shared/StoredSecret.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

using namespace kelvora;

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kUserBits(0x0700);  // Qt repeats the owner's bits for the user running

TEST(StoredSecretTest, SealedValueHidesThePasswordAndOpensToIt) {
    for (const QString& password :
         {QStringLiteral("smtp-titok"), QStringLiteral("Árvíztűrő tükörfúrógép 42!"), QString(40, QLatin1Char('x'))}) {
        const QString sealed = sealSecret(password);
        EXPECT_TRUE(isSealed(sealed));
        EXPECT_FALSE(sealed.contains(password));
        EXPECT_LE(sealed.size(), 300) << "fits the column";
        EXPECT_NE(sealSecret(password), sealed) << "each sealing has its own nonce";
        EXPECT_EQ(openSecret(sealed), password);
    }
}

TEST(StoredSecretTest, ClearAndEmptyValuesReadAsThemselves) {
    EXPECT_EQ(openSecret(QStringLiteral("regi-jelszo")), QStringLiteral("regi-jelszo"));
    EXPECT_FALSE(isSealed(QStringLiteral("regi-jelszo")));
    EXPECT_EQ(sealSecret(QString()), QString());
    EXPECT_EQ(openSecret(QString()), QString());
}

TEST(StoredSecretTest, ASpoiltSealOpensToNothing) {
    QString sealed = sealSecret(QStringLiteral("smtp-titok"));
    sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(openSecret(sealed), QString());
}

TEST(StoredSecretTest, KeyFileIsTheOwnersAloneAndOutsideTheDatabase) {
    const QString before = qEnvironmentVariable("CLUB_SECRET_KEY_FILE");
    const QString path = testsupport::tempDir() + QStringLiteral("/own-key/club/secret.key");
    qputenv("CLUB_SECRET_KEY_FILE", path.toLocal8Bit());
    const QString sealed = sealSecret(QStringLiteral("ftp-titok"));
    EXPECT_EQ(QFile::permissions(path) & ~kUserBits, kOwnerOnly);
    EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & ~kUserBits, kOwnerOnly | QFileDevice::ExeOwner);
    EXPECT_EQ(openSecret(sealed), QStringLiteral("ftp-titok"));
    // Another machine's key does not open it.
    qputenv("CLUB_SECRET_KEY_FILE", (testsupport::tempDir() + QStringLiteral("/other-key/secret.key")).toLocal8Bit());
    EXPECT_EQ(openSecret(sealed), QString());
    qputenv("CLUB_SECRET_KEY_FILE", before.toLocal8Bit());
}

}  // namespace
