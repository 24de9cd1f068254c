// A workstation's settings row written before passwords were sealed: its first start seals its
// mail and FTP passwords, so a query of the row shows neither; the programs still read them.
// Other workstations' rows (sealed with their own machine's key) are left alone.
#include "core/StoredPasswords.h"
#include "shared/StoredSecret.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

class StoredPasswordsTest : public ProcedureTest {};

TEST_F(StoredPasswordsTest, FirstStartSealsTheOwnRowsClearPasswords) {
    insert("IBINI", {{"AZON", 41}, {"SMTPPASSWORD", "smtp-titok"}, {"BACKUPPASSWORD", "ftp-titok"}});
    insert("IBINI", {{"AZON", 42}, {"SMTPPASSWORD", "masik-gep"}});
    ASSERT_TRUE(SealStoredPasswords(db(), 41));
    const testsupport::Row row = this->row("select SMTPPASSWORD, BACKUPPASSWORD from IBINI where AZON = 41");
    const QString mail = row["SMTPPASSWORD"].toString(), ftp = row["BACKUPPASSWORD"].toString();
    EXPECT_FALSE(mail.contains(QStringLiteral("smtp-titok")));
    EXPECT_FALSE(ftp.contains(QStringLiteral("ftp-titok")));
    EXPECT_EQ(openSecret(mail), QStringLiteral("smtp-titok"));
    EXPECT_EQ(openSecret(ftp), QStringLiteral("ftp-titok"));
    EXPECT_FALSE(SealStoredPasswords(db(), 41)) << "sealed once";
    EXPECT_EQ(value("select SMTPPASSWORD from IBINI where AZON = 42").toString(), QStringLiteral("masik-gep"));
}

TEST_F(StoredPasswordsTest, ARowWithoutPasswordsStaysAsItIs) {
    insert("IBINI", {{"AZON", 43}});
    EXPECT_FALSE(SealStoredPasswords(db(), 43));
    EXPECT_TRUE(value("select SMTPPASSWORD from IBINI where AZON = 43").isNull());
    EXPECT_FALSE(SealStoredPasswords(db(), 999));
}

}  // namespace
