/*
 * Checks the reading and writing of IB.ini, a text of bracketed sections with KEY:value lines, and
 * of Zovoza.ini, which holds one operator key. The format cases parse text held in memory; the
 * others write into a temporary folder and look at the file or read it back. A "#" in front of a
 * section's name marks it as the chosen one, and its values are what valuesOfMarked returns. A key
 * that was not found stays an empty optional, so the caller can tell it from a value. The writer
 * cases cover the file's permissions and the texts it must refuse because they would change the
 * file's structure.
 */
#include "shared/IniFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

IbIni parse(const char* text) { return IbIni::parse(QByteArray(text)); }

// The "#" is only the mark and not part of the name: "[#Alfa]" is listed as "Alfa". Sections are
// counted from 0 in file order.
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
    // The line is split at its first colon, so the host's own colon stays in the value.
    EXPECT_EQ(beta.database, QStringLiteral("server:/db/beta.fdb"));
    EXPECT_FALSE(beta.password.has_value());
    EXPECT_FALSE(beta.workstation.has_value());
}

// The first DATABASE line stands before any section and belongs to none. "USER " with its blank
// and "user" in lower case are not the key USER.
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
    EXPECT_FALSE(v.password.has_value());  // a blank after the colon: no key line
    // CHARTYPE stands under [Beta], and values do not leak from one section into another.
    EXPECT_FALSE(v.charset.has_value());
    EXPECT_EQ(v.database, QStringLiteral("C:\\Data\\Club.fdb"));  // only the first colon splits
}

TEST(IbIni, ReadingStopsAfterTheEndLine) {
    const IbIni ini = parse("[#Alfa]\nDATABASE:/a.fdb\n[\\]\n[Gamma]\nDATABASE:/g.fdb\n");
    EXPECT_EQ(ini.sectionNames(), QStringList({"Alfa"}));
    // The end is recognised by the value too: a lone backslash after DATABASE: is kept as the
    // value and ends the reading, so the USER line below it is dropped.
    const IbIni byValue = parse("[#Alfa]\nDATABASE:\\\nUSER:LATE\n");
    EXPECT_EQ(byValue.valuesOfMarked().database, QStringLiteral("\\"));
    EXPECT_FALSE(byValue.valuesOfMarked().user.has_value());
}

// There is no fallback to the first section: the index is -1 and the values are all missing.
TEST(IbIni, WithoutAMarkedSectionNothingIsChosen) {
    const IbIni ini = parse("[Alfa]\nDATABASE:/a.fdb\n[Beta]\nDATABASE:/b.fdb\n[\\]\n");
    EXPECT_EQ(ini.markedIndex(), -1);
    EXPECT_FALSE(ini.valuesOfMarked().database.has_value());
}

// Both sections carry the mark; the later one wins, which gives index 1.
TEST(IbIni, TheLastMarkedSectionIsTheChosenOne) {
    const IbIni ini = parse("[#Alfa]\nDATABASE:/a.fdb\n[#Beta]\nUSER:B\n[\\]\n");
    EXPECT_EQ(ini.markedIndex(), 1);
}

TEST(IbIni, TextIsCodePage1250AndRoundTrips) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IB.ini"));
    IbIniSection s{
        QStringLiteral("Főépület"), true, {{QStringLiteral("DATABASE"), QStringLiteral("/adat/Árvíztűrő.fdb")}}};
    IbIniSection other{QStringLiteral("Uszoda"), false, {{QStringLiteral("GEPSZAM"), QStringLiteral("7")}}};
    ASSERT_TRUE(WriteIbIni(path, {s, other}));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // The raw bytes are compared because a round trip alone would also pass with any other
    // encoding used in both directions.
    EXPECT_TRUE(raw.startsWith(QByteArray("[#F\xF5") + "\xE9p\xFClet]\r\n"));  // ő = F5, é = E9, ü = FC
    // The writer adds the end line itself; neither of the two sections passed in contains it.
    EXPECT_TRUE(raw.endsWith("[\\]\r\n"));

    const std::optional<IbIni> ini = IbIni::read(path);
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->sectionNames(), QStringList({"Főépület", "Uszoda"}));
    EXPECT_EQ(ini->valuesOfMarked().database, QStringLiteral("/adat/Árvíztűrő.fdb"));
    EXPECT_EQ(ini->valuesOf(QStringLiteral("Uszoda")).workstation, QStringLiteral("7"));
}

// A missing file gives an empty optional, which differs from a file that was read but has no
// sections.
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
    // The second write replaces the first key; were it appended, the first line would still say
    // 17.
    ASSERT_TRUE(WriteLastOperatorKey(path, 4));
    EXPECT_EQ(ReadLastOperatorKey(path), 4);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the first line counts. The 12 below it is a valid number but is not looked for.
    f.write("Kovács\r\n12\r\n");
    f.close();
    EXPECT_FALSE(ReadLastOperatorKey(path).has_value());
}

// "USER: SYSDBA" is no key line: the launcher falls back to its default user instead of
// connecting as " SYSDBA".
TEST(IbIni, AKeyWithABlankAfterTheColonIsIgnoredAndTheDefaultApplies) {
    // A tab after the colon spoils the line just as a blank does, and the DATABASE line that
    // follows is still read.
    const IbIni ini = parse("[#Alfa]\r\nUSER: SYSDBA\r\nCHARTYPE:\tWIN1250\r\nDATABASE:/db/a.fdb\r\n[\\]\r\n");
    const IbIniValues v = ini.valuesOfMarked();
    EXPECT_FALSE(v.user.has_value());
    EXPECT_FALSE(v.charset.has_value());
    EXPECT_EQ(v.database, QStringLiteral("/db/a.fdb"));
}

TEST(IbIniWriter, OnlyItsOwnerMayReadTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IB.ini"));
    ASSERT_TRUE(WriteIbIni(
        path, {IbIniSection{QStringLiteral("Alfa"), true, {{QStringLiteral("PASSWORD"), QStringLiteral("titok")}}}}));
    // On Unix, Qt reports the current user's rights beside the owner's, so those two bits are
    // masked out. What is left must be exactly read and write for the owner, with nothing for the
    // group or others.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    // Also when the file was readable by everyone before.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther);
    // Rewriting an existing file must narrow its permissions too; keeping those it had would leave
    // the password readable.
    ASSERT_TRUE(WriteIbIni(path, {IbIniSection{QStringLiteral("Alfa"), true, {}}}));
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
}

struct UnwritableCase {
    const char* name;
    QString sectionName;
    QString value;
};

class IbIniWriterRefusal : public ::testing::TestWithParam<UnwritableCase> {};

// A line break would smuggle in keys of its own; "\" would end the file early.
TEST_P(IbIniWriterRefusal, WritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IB.ini"));
    IbIniSection s{GetParam().sectionName, true, {{QStringLiteral("PASSWORD"), GetParam().value}}};
    EXPECT_FALSE(WriteIbIni(path, {s}));
    // The text has to be checked before the file is created, so that a refusal leaves not even an
    // empty file behind.
    EXPECT_FALSE(QFile::exists(path));
}

// The section name in the last row would close its own header and open a second marked section,
// and as the last mark wins, that one would become the chosen one.
INSTANTIATE_TEST_SUITE_P(Table, IbIniWriterRefusal,
                         ::testing::Values(UnwritableCase{"LineFeedInValue", "Alfa", "x\nDATABASE:/other.fdb"},
                                           UnwritableCase{"CarriageReturnInValue", "Alfa", "x\rUSER:BOSS"},
                                           UnwritableCase{"EndMarkerAsValue", "Alfa", "\\"},
                                           UnwritableCase{"LineBreakInSectionName", "Alfa]\r\n[#Beta", "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
