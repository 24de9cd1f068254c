/*
 * Feeds SQL texts with `:name` parameters to `db::parseSqlParams` and checks two results: the text
 * with `?` in their places, and the upper-cased names listed by position. A colon inside quotes or
 * a comment has to come through unchanged and add no name.
 */
#include "database/SqlParams.h"

#include <gtest/gtest.h>

namespace {

struct ParamCase {
    const char* label;
    const char* sql;
    const char* expectedSql;
    // Upper-cased, one entry for each `?` and in the same order, so `:Datum` and `:DATUM` in one
    // text give DATUM twice.
    QStringList positions;
};

class SqlParamsTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(SqlParamsTest, ReplacesNamesOutsideLiteralsAndComments) {
    const auto& c = GetParam();
    const db::ParsedSql p = db::parseSqlParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.sql, QString::fromUtf8(c.expectedSql));
    EXPECT_EQ(p.positions, c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParamsTest,
    ::testing::Values(
        ParamCase{"plain", "select * from T where AZON = :azon", "select * from T where AZON = ?", {"AZON"}},
        ParamCase{"repeated_any_case", "where A=:Datum or B=:DATUM", "where A=? or B=?", {"DATUM", "DATUM"}},
        ParamCase{"in_literal", "where A=':nem' and B=:igen", "where A=':nem' and B=?", {"IGEN"}},
        ParamCase{"doubled_quote", "where A='it''s :x' and B=:y", "where A='it''s :x' and B=?", {"Y"}},
        ParamCase{"quoted_name", "select \":a\" from T where x=:b", "select \":a\" from T where x=?", {"B"}},
        ParamCase{"line_comment", "select 1 -- :x\nfrom T where y=:y", "select 1 -- :x\nfrom T where y=?", {"Y"}},
        ParamCase{
            "block_comment", "select /* :x */ 1 from T where y=:y_2", "select /* :x */ 1 from T where y=?", {"Y_2"}},
        ParamCase{"time_literal", "where T = '12:30' and U = :u", "where T = '12:30' and U = ?", {"U"}},
        ParamCase{"accented", "where NEV=:Név", "where NEV=?", {"NÉV"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Where `positions` repeats a name, `names` holds it once: `:b`, `:A`, `:b` give B, A, in order of
// first use and not sorted.
TEST(SqlParams, DistinctNamesInFirstAppearanceOrder) {
    const auto p = db::parseSqlParams(QStringLiteral("where a=:b and c=:A and d=:b"));
    EXPECT_EQ(p.names, (QStringList{"B", "A"}));
}

}  // namespace
