// A failing comparison shows Qt's texts as text, not as byte dumps (tests/support/QtPrinting.h,
// which every test file sees).
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

TEST(QtPrinting, TextsListsAndValuesPrintAsText) {
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Gomb")), "\"Gomb\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("BitBtn3"), QStringLiteral("Ár")}),
              "{ \"BitBtn3\", \"Ár\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArray("ABC")), "\"ABC\"");
    EXPECT_EQ(::testing::PrintToString(QVariant(5)), "int \"5\"");
    EXPECT_EQ(::testing::PrintToString(QVariant()), "null");
}
