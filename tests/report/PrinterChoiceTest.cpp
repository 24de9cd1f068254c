/*
 * Covers how a configured printer name becomes a real one, and what printing does with the
 * outcome. The first half calls resolvePrinterName with its own lists, so it does not depend on
 * the machine. The second half sets up testsupport::Printers, which stands in for the installed
 * printers, and then goes through printReport and writePdf, checking files on disk and the
 * Hungarian error texts.
 */
#include "report/ReportPrinter.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace report;

namespace {

struct Choice {
    const char* name;
    // The workstation's setting: a printer name, or blank or a dash for the default.
    const char* configured;
    const char* defaultName;
    // The spelling from the installed list, even when the setting is written in another case.
    const char* expected;
};

class PrinterChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(PrinterChoice, FollowsTheWorkstationSetting) {
    const QStringList installed{QStringLiteral("Blokk 80"), QStringLiteral("HP A4"), QStringLiteral("Kártya")};
    EXPECT_EQ(resolvePrinterName(QString::fromUtf8(GetParam().configured), installed,
                                 QString::fromUtf8(GetParam().defaultName))
                  .toStdString(),
              GetParam().expected);
}

// Order of choice: an installed printer that matches the setting, then the default, then the first
// in the list. "kÁrtya" finds "Kártya", so the comparison ignores case for accented letters too. A
// name that is not installed is no error here; it goes the same way as a dash.
INSTANTIATE_TEST_SUITE_P(Settings, PrinterChoice,
                         ::testing::Values(Choice{"EmptyMeansDefault", "", "HP A4", "HP A4"},
                                           Choice{"DashMeansDefault", "-", "HP A4", "HP A4"},
                                           Choice{"DashWithBlanksMeansDefault", " - ", "HP A4", "HP A4"},
                                           Choice{"NamedPrinter", "Blokk 80", "HP A4", "Blokk 80"},
                                           Choice{"NameInOtherCase", "kÁrtya", "HP A4", "Kártya"},
                                           Choice{"NotInstalledHereFallsBackToDefault", "Régi nyomtató", "HP A4",
                                                  "HP A4"},
                                           Choice{"NoDefaultTakesTheFirstInstalled", "-", "", "Blokk 80"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing installed even a named printer gives an empty result, so callers have to handle
// that. The parameterised cases run under the name Settings/PrinterChoice, so this plain test does
// not clash with their fixture.
TEST(PrinterChoice, NoPrinterAtAllGivesNone) {
    EXPECT_TRUE(resolvePrinterName(QStringLiteral("-"), {}, {}).isEmpty());
    EXPECT_TRUE(resolvePrinterName(QStringLiteral("Blokk 80"), {}, {}).isEmpty());
}

}  // namespace

namespace {

// What the operator reads under "Részletek" when nothing can print is Hungarian too.
TEST(PrinterFailure, IsToldInHungarian) {
    // Keep it a named variable: a temporary would be destroyed before the next line runs.
    const testsupport::Printers none({});
    EXPECT_TRUE(installedPrinterNames().isEmpty());
    PreparedReport nothing;
    nothing.pages.push_back({QSizeF(72, 100), {}, {}});
    QString error;
    EXPECT_FALSE(printReport(nothing, QStringLiteral("Blokk 80"), 1, &error));
    EXPECT_EQ(error, QString::fromUtf8("Nincs telepített nyomtató."));
    EXPECT_FALSE(PreparedReport().writePdf(QStringLiteral("/nonexistent/folder/x.pdf"), &error));
    // Just the beginning is compared; the rest of the message is left open.
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("A fájl nem írható: "))) << error.toStdString();
}

// The printers a test makes stand for the machine's: the configured one prints into its
// file, an unknown name on the default (the first), and one that cannot write fails.
TEST(PrinterWorld, IsTheOneTheTestMade) {
    QTemporaryDir dir;
    const QString receipts = dir.filePath(QStringLiteral("blokk.pdf"));
    const QString sheets = dir.filePath(QStringLiteral("a4.pdf"));
    const testsupport::Printers printers({{QStringLiteral("Blokk 80"), receipts},
                                          {QStringLiteral("HP A4"), sheets},
                                          {QStringLiteral("Elromlott"), QStringLiteral("/nonexistent/folder/x.pdf")}});
    EXPECT_EQ(installedPrinterNames(),
              (QStringList{QStringLiteral("Blokk 80"), QStringLiteral("HP A4"), QStringLiteral("Elromlott")}));
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("Blokk 80"));
    PreparedReport page;
    // A page without items is enough, as the checks look at which file was written and not at its
    // content.
    page.pages.push_back({QSizeF(72, 100), {}, {}});
    QString error;
    EXPECT_TRUE(printReport(page, QStringLiteral("HP A4"), 1, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(sheets).size(), 0);
    // Has to stay ahead of the next print, which falls back to the default printer and creates
    // this very file.
    EXPECT_FALSE(QFileInfo::exists(receipts));
    EXPECT_TRUE(printReport(page, QStringLiteral("Régi nyomtató"), 1, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(receipts).size(), 0);
    // This printer is in the list, so there is no fallback to the default: a printer that is found
    // but cannot be opened is a failure.
    EXPECT_FALSE(printReport(page, QStringLiteral("Elromlott"), 1, &error));
    EXPECT_EQ(error, QString::fromUtf8("A nyomtató vagy a fájl nem nyitható meg."));
}

}  // namespace
