#include "shared/ProgramStart.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // As the programs print, and on no printer unless a test makes one, whatever the machine has.
    ui::UseHungarianLocale();
    if (!qEnvironmentVariableIsSet("CLUB_PRINTERS")) qputenv("CLUB_PRINTERS", "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
