#include "report/ReportPrinter.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

struct Choice {
    const char* name;
    const char* configured;
    const char* defaultName;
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

TEST(PrinterChoice, NoPrinterAtAllGivesNone) {
    EXPECT_TRUE(resolvePrinterName(QStringLiteral("-"), {}, {}).isEmpty());
    EXPECT_TRUE(resolvePrinterName(QStringLiteral("Blokk 80"), {}, {}).isEmpty());
}

}  // namespace

namespace {

// What the operator reads under "Részletek" when nothing can print is Hungarian too.
TEST(PrinterFailure, IsToldInHungarian) {
    if (!installedPrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
    PreparedReport nothing;
    nothing.pages.push_back({QSizeF(72, 100), {}, {}});
    QString error;
    EXPECT_FALSE(printReport(nothing, QStringLiteral("Blokk 80"), 1, &error));
    EXPECT_EQ(error, QString::fromUtf8("Nincs telepített nyomtató."));
    EXPECT_FALSE(PreparedReport().writePdf(QStringLiteral("/nonexistent/folder/x.pdf"), &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("A fájl nem írható: "))) << error.toStdString();
}

}  // namespace
