// An operator recorded by the staff program logs in through the launcher with the code
// he was given, typed in lower case as on the day he was recorded.
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "staff/NewOperator.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace launchertest;

namespace {

class NewStaffOperatorLoginTest : public testsupport::GuiTest {};

TEST_F(NewStaffOperatorLoginTest, LogsInWithTheCodeGivenInTheStaffProgram) {
    MessageLog messages;
    int key = 0;
    {
        // The staff module lives only in this inner block, so it is gone before the launcher's TDM
        // is created; only the key and the database contents carry over.
        db::DataModule staff(db(), QStringLiteral("Zovoza"), db::Catalogue::load());
        zovoza::NewOperator entry;
        entry.nev = QStringLiteral("Új Ubul");
        entry.kod = QStringLiteral("ubul7");
        entry.egysegazon = 1;
        key = zovoza::CreateOperator(staff, entry, today);
    }
    insertExe(db(), QStringLiteral("Kelvora.exe"));
    // The launcher is pointed at the database through the ini file written below, so the operator
    // and the Kelvora.exe entry are committed first; the retaining form keeps the transaction
    // context open.
    db().commitRetaining();
    Installation install;
    ASSERT_TRUE(install.writeIni({section(QStringLiteral("Teszt"), databasePath())}));
    const QString program = install.path(QStringLiteral("Teszt/Kelvora"));
    ASSERT_TRUE(installProbe(program));

    verevo::TDM dm;
    verevo::TPassword login(dm, install.root(), QString());
    ASSERT_FALSE(login.ended()) << messages.texts().join('|').toStdString();
    login.show();
    auto* list = login.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
    // findText gives -1 for a missing name, and setCurrentIndex(-1) would quietly select nothing,
    // so the name is checked first.
    ASSERT_NE(list->findText(QStringLiteral("Új Ubul")), -1);
    list->setCurrentIndex(list->findText(QStringLiteral("Új Ubul")));
    auto* code = login.findChild<QLineEdit*>(QString::fromLatin1(kLoginCode));
    code->setText(QStringLiteral("ubul7"));
    QTest::keyClick(code, Qt::Key_Return);
    // The started program writes its record in its own time, so the test polls for up to 10
    // seconds before reading the arguments.
    ASSERT_EVENTUALLY(readProbe(program).written, 10000);
    // value(5) gives an empty string when there are fewer than six arguments, so a short list
    // fails the comparison.
    EXPECT_EQ(readProbe(program).arguments.value(5), QString::number(key));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

}  // namespace
