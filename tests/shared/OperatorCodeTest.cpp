/*
 * Checks how an operator's code is normalised, hashed for storage and compared with what is typed
 * at login. Codes are upper-cased in the range A to Z before they are hashed and before they are
 * compared, so the case of plain letters does not matter. The stored value is a salted Argon2id
 * hash, which only VerifyOperatorCode can compare with a typed code. The last cases cover codes
 * that are too long and stored values that are no hash.
 */
#include "shared/OperatorCode.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct NormaliseCase {
    const char* name;
    QString typed;
    QString expected;
};

class NormaliseOperatorCodeTest : public ::testing::TestWithParam<NormaliseCase> {};

// Accented letters keep their case: "árvíz" becomes "áRVíZ". Widening the range would change what
// is hashed, and codes with such letters that are already stored would no longer match.
TEST_P(NormaliseOperatorCodeTest, UpperCasesOnlyLettersAToZ) {
    EXPECT_EQ(NormaliseOperatorCode(GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NormaliseOperatorCodeTest,
    ::testing::Values(NormaliseCase{"Empty", QString(), QString()},
                      NormaliseCase{"Lower", QStringLiteral("kovacs"), QStringLiteral("KOVACS")},
                      NormaliseCase{"Mixed", QStringLiteral("aB1z"), QStringLiteral("AB1Z")},
                      NormaliseCase{"AccentedStay", QStringLiteral("árvíz"), QStringLiteral("áRVíZ")},
                      NormaliseCase{"SymbolsStay", QStringLiteral("a-b c_9"), QStringLiteral("A-B C_9")}),
    [](const auto& info) { return std::string(info.param.name); });

// The hash is slow on purpose; each case hashes once.
struct VerifyCase {
    const char* name;
    QString storedCode;
    QString typed;
    bool matches;
};

class VerifyOperatorCodeTest : public ::testing::TestWithParam<VerifyCase> {};

// The code goes through HashOperatorCode first, so a code set in lower case ("titok") also matches
// when typed as "TiToK".
TEST_P(VerifyOperatorCodeTest, ComparesTheTypedCodeUpperCased) {
    const QString stored = HashOperatorCode(GetParam().storedCode);
    EXPECT_EQ(VerifyOperatorCode(GetParam().typed, stored), GetParam().matches);
}

// "árvíz" is compared as "áRVíZ" and so differs from "ÁRVÍZ". Eleven typed characters must not be
// cut to ten, or they would match the code made of the first ten. An empty code that was hashed
// does match empty input.
INSTANTIATE_TEST_SUITE_P(
    Codes, VerifyOperatorCodeTest,
    ::testing::Values(VerifyCase{"SameCode", QStringLiteral("TITOK"), QStringLiteral("TITOK"), true},
                      VerifyCase{"TypedLowerCase", QStringLiteral("TITOK"), QStringLiteral("titok"), true},
                      VerifyCase{"StoredFromLowerCase", QStringLiteral("titok"), QStringLiteral("TiToK"), true},
                      VerifyCase{"OtherCode", QStringLiteral("TITOK"), QStringLiteral("TITKO"), false},
                      VerifyCase{"Prefix", QStringLiteral("TITOK"), QStringLiteral("TITO"), false},
                      VerifyCase{"AccentIsNotFolded", QStringLiteral("ÁRVÍZ"), QStringLiteral("árvíz"), false},
                      VerifyCase{"TenCharacters", QStringLiteral("abcdefghij"), QStringLiteral("ABCDEFGHIJ"), true},
                      VerifyCase{"ElevenAgainstItsFirstTen", QStringLiteral("ABCDEFGHIJ"),
                                 QStringLiteral("ABCDEFGHIJK"), false},
                      VerifyCase{"EmptyCode", QString(), QString(), true},
                      VerifyCase{"EmptyCodeTypedSomething", QString(), QStringLiteral("A"), false},
                      VerifyCase{"CodeTypedEmpty", QStringLiteral("A"), QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OperatorCodeHash, IsSaltedArgon2idThatFitsTheColumn) {
    const QString first = HashOperatorCode(QStringLiteral("TITOK"));
    const QString second = HashOperatorCode(QStringLiteral("TITOK"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$"))) << first.toStdString();
    // Each hash has its own salt, so the same code gives two different texts. Hashing again and
    // comparing the texts therefore cannot replace VerifyOperatorCode.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.contains(QStringLiteral("TITOK")));
    EXPECT_LE(first.size(), 128);  // ALK.JELSZO is varchar(128)
    EXPECT_TRUE(VerifyOperatorCode(QStringLiteral("titok"), second));
}

// Ten characters are still accepted, as the table above shows; the eleventh throws instead of
// being cut off silently.
TEST(OperatorCodeHash, RefusesCodesOverTenCharacters) {
    EXPECT_THROW(HashOperatorCode(QStringLiteral("ABCDEFGHIJK")), std::invalid_argument);
}

// Rows without a code, and codes kept in the clear, open nothing.
TEST(OperatorCodeVerify, StoredValueThatIsNoHashMatchesNothing) {
    // Not the same as the EmptyCode case: there the empty code had been hashed, here there is no
    // hash at all, so even empty input fails.
    EXPECT_FALSE(VerifyOperatorCode(QString(), QString()));
    EXPECT_FALSE(VerifyOperatorCode(QStringLiteral("TITOK"), QStringLiteral("TITOK")));
    // The beginning is right but the rest cannot be decoded; the answer must be false, not an
    // exception.
    EXPECT_FALSE(VerifyOperatorCode(QStringLiteral("TITOK"), QStringLiteral("$argon2id$garbage")));
    EXPECT_FALSE(VerifyOperatorCode(QStringLiteral("TITOK"), QString(200, QLatin1Char('$'))));
}

}  // namespace
