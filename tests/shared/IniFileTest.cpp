#include "shared/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

IbIni parse(const char* text) { return IbIni::parse(QByteArray(text)); }

TEST(IbIni, ListsTheSectionsAndReadsTheMarkedOneAtStart) {
    const IbIni ini = parse(
        "[#Alfa]\r\nUSER:ALFAUSER\r\nPASSWORD:alfapw\r\nDATABASE:/db/alfa.fdb\r\nGEPSZAM:3\r\n"
        "[Beta]\r\nUSER:BETAUSER\r\nDATABASE:server:/db/beta.fdb\r\n[\\]\r\n");
    EXPECT_EQ(ini.sectionNames(), QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(ini.markedIndex(), 0);
    const IbIniValues alfa = ini.valuesOfMarked();
    EXPECT_EQ(alfa.user, QStringLiteral("ALFAUSER"));
    EXPECT_EQ(alfa.password, QStringLiteral("alfapw"));
    EXPECT_EQ(alfa.database, QStringLiteral("/db/alfa.fdb"));
    EXPECT_EQ(alfa.workstation, QStringLiteral("3"));
    EXPECT_FALSE(alfa.charset.has_value());

    const IbIniValues beta = ini.valuesOf(QStringLiteral("Beta"));
    EXPECT_EQ(beta.user, QStringLiteral("BETAUSER"));
    EXPECT_EQ(beta.database, QStringLiteral("server:/db/beta.fdb"));
    EXPECT_FALSE(beta.password.has_value());
    EXPECT_FALSE(beta.workstation.has_value());
}

TEST(IbIni, IgnoresKeysOutsideTheirSectionOrNotSpelledExactly) {
    const IbIni ini = parse(
        "DATABASE:/before/any/section.fdb\n"
        "; megjegyzés\n"
        "[#Alfa]\n"
        "\n"
        "USER :blank-before\n"
        "PASSWORD: blank-after\n"
        "user:lower\n"
        "OTHER:x\n"
        "DATABASE:C:\\Data\\Club.fdb\n"
        "[Beta]\n"
        "CHARTYPE:UTF8\n");
    const IbIniValues v = ini.valuesOfMarked();
    EXPECT_FALSE(v.user.has_value());
    EXPECT_EQ(v.password, QStringLiteral(" blank-after"));  // the value is not trimmed
    EXPECT_FALSE(v.charset.has_value());
    EXPECT_EQ(v.database, QStringLiteral("C:\\Data\\Club.fdb"));  // only the first colon splits
}

TEST(IbIni, ReadingStopsAfterTheEndLine) {
    const IbIni ini = parse("[#Alfa]\nDATABASE:/a.fdb\n[\\]\n[Gamma]\nDATABASE:/g.fdb\n");
    EXPECT_EQ(ini.sectionNames(), QStringList({"Alfa"}));
    const IbIni byValue = parse("[#Alfa]\nDATABASE:\\\nUSER:LATE\n");
    EXPECT_EQ(byValue.valuesOfMarked().database, QStringLiteral("\\"));
    EXPECT_FALSE(byValue.valuesOfMarked().user.has_value());
}

TEST(IbIni, WithoutAMarkedSectionNothingIsChosen) {
    const IbIni ini = parse("[Alfa]\nDATABASE:/a.fdb\n[Beta]\nDATABASE:/b.fdb\n[\\]\n");
    EXPECT_EQ(ini.markedIndex(), -1);
    EXPECT_FALSE(ini.valuesOfMarked().database.has_value());
}

TEST(IbIni, TheLastMarkedSectionIsTheChosenOne) {
    const IbIni ini = parse("[#Alfa]\nDATABASE:/a.fdb\n[#Beta]\nUSER:B\n[\\]\n");
    EXPECT_EQ(ini.markedIndex(), 1);
}

TEST(IbIni, TextIsCodePage1250AndRoundTrips) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IB.ini"));
    IbIniSection s{QStringLiteral("Főépület"), true, {{QStringLiteral("DATABASE"), QStringLiteral("/adat/Árvíztűrő.fdb")}}};
    IbIniSection other{QStringLiteral("Uszoda"), false, {{QStringLiteral("GEPSZAM"), QStringLiteral("7")}}};
    ASSERT_TRUE(WriteIbIni(path, {s, other}));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith(QByteArray("[#F\xF5") + "\xE9p\xFClet]\r\n"));  // ő = F5, é = E9, ü = FC
    EXPECT_TRUE(raw.endsWith("[\\]\r\n"));

    const std::optional<IbIni> ini = IbIni::read(path);
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->sectionNames(), QStringList({"Főépület", "Uszoda"}));
    EXPECT_EQ(ini->valuesOfMarked().database, QStringLiteral("/adat/Árvíztűrő.fdb"));
    EXPECT_EQ(ini->valuesOf(QStringLiteral("Uszoda")).workstation, QStringLiteral("7"));
}

TEST(IbIni, AMissingFileIsNoFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(IbIni::read(dir.filePath(QStringLiteral("IB.ini"))).has_value());
}

TEST(ZovozaIni, KeepsTheLastOperatorsKeyOnItsFirstLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zovoza.ini"));
    EXPECT_FALSE(ReadLastOperatorKey(path).has_value());
    ASSERT_TRUE(WriteLastOperatorKey(path, 17));
    EXPECT_EQ(ReadLastOperatorKey(path), 17);
    ASSERT_TRUE(WriteLastOperatorKey(path, 4));
    EXPECT_EQ(ReadLastOperatorKey(path), 4);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Kovács\r\n12\r\n");
    f.close();
    EXPECT_FALSE(ReadLastOperatorKey(path).has_value());
}

}  // namespace
