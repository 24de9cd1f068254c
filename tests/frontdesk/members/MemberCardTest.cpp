// The member card: the quarter turn of the photo as a pure function and on files, and the card
// written as PDF with the member's name and code and his code as a GS1-128 bar code.
#include "frontdesk/members/MemberCard.h"
#include "report/Barcode.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace kelvora;
using checkintest::pdfText;

namespace {

// Every pixel its own colour, so a mapping that is off by one shows.
QImage numbered(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return image;
}

TEST(MemberCardPhoto, AQuarterTurnMakesTheTopRowTheLeftColumn) {
    const QImage source = numbered(300, 400);
    const QImage turned = RotateQuarterLeft(source);
    ASSERT_EQ(turned.size(), QSize(400, 300));
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 300; x += 5) ASSERT_EQ(turned.pixel(y, 299 - x), source.pixel(x, y)) << x << "," << y;
    // The left column, read downwards, is the top row read from right to left.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(turned.pixel(0, i), source.pixel(299 - i, 0));
    EXPECT_TRUE(RotateQuarterLeft(QImage()).isNull());
}

TEST(MemberCardPhoto, LogoKindIsTheFilesOwnExtension) {
    EXPECT_EQ(LogoKindOf("/home/recepcio/képek.2026/logo.JPG"), "jpg");
    EXPECT_EQ(LogoKindOf("C:/logo.jpeg"), "jpg");
    EXPECT_EQ(LogoKindOf("logo.Bmp"), "bmp");
    EXPECT_EQ(LogoKindOf("logo.png"), "");
    EXPECT_EQ(LogoKindOf("logo"), "");
}

TEST(MemberCardPrint, CardInPdfCarriesNameCodeAndBarcode) {
    MemberCardData data;
    data.name = QStringLiteral("Kovács Anna");
    data.code = QStringLiteral("1000000001");
    data.photo = RotateQuarterLeft(numbered(30, 40));
    data.web = QStringLiteral("www.klub.hu");
    QStringList warnings;
    const report::PreparedReport card = PrepareMemberCard(data, &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    ASSERT_EQ(card.pageCount(), 1);
    const report::DrawItem* bars = nullptr;
    for (const report::DrawItem& item : card.pages[0].items)
        if (item.barcode) bars = &item;
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barcode->type, report::BarcodeType::Gs1_128Plain);
    // Start C, then FNC1, the mark of a GS1-128 symbol, then the code's digits in pairs.
    EXPECT_TRUE(report::modulesToString(bars->barcode->modules).startsWith("1101001110011110101110"));
    const QString text = pdfText(card);
    EXPECT_TRUE(text.contains("Kovács Anna")) << text.toStdString();
    EXPECT_TRUE(text.contains("1000000001")) << text.toStdString();
    EXPECT_TRUE(text.contains("www.klub.hu")) << text.toStdString();
}

}  // namespace
