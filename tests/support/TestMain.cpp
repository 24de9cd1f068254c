// GoogleTest main for every test program: a QApplication exists (offscreen in ctest),
// so window tests and plain tests share one main.
#include "shared/OperatorCode.h"
#include "shared/ProgramStart.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include "shared/GuardedApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::GuardedApplication app(argc, argv);
    // Tests hash many codes; the stored strings still carry real Argon2id parameters.
    SetOperatorCodeHashCost(OperatorCodeHashCost::Minimum);
    // Sealed passwords use a key of the test run, never the user's own key file.
    if (qEnvironmentVariableIsEmpty("CLUB_SECRET_KEY_FILE"))
        qputenv("CLUB_SECRET_KEY_FILE", (testsupport::tempDir() + QStringLiteral("/secret.key")).toLocal8Bit());
    // Dates and numbers as the programs show them, whatever the machine's locale.
    ui::UseHungarianLocale();
    // No printer unless a test makes one (tests/support/Printers.h), whatever the machine has.
    if (!qEnvironmentVariableIsSet("CLUB_PRINTERS")) qputenv("CLUB_PRINTERS", "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
