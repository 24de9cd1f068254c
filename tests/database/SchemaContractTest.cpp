// The whole database contract, built from every script together: the tables and the
// view of all four areas, the generators, and every dataset the four programs declare.
#include "database/Catalogue.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/SchemaFiles.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QSet>
#include "club_source_root.h"

using db::Query;

namespace {

const QStringList kAreas = {QStringLiteral("system"), QStringLiteral("pass"), QStringLiteral("product"),
                            QStringLiteral("course")};

// Data lines of a file of tests/database/schema (not empty, not a # comment); a
// missing file reads as empty.
QStringList schemaLines(const QString& name) {
    try {
        return testsupport::schemaDataLines(name);
    } catch (const std::exception&) {
        return {};
    }
}

// The names of one set that the other lacks, for a readable failure.
std::string lacking(const QSet<QString>& from, const QSet<QString>& in) {
    QStringList out = (from - in).values();
    out.sort();
    return out.join(QLatin1Char(' ')).toStdString();
}

QSet<QString> names(db::Connection& c, const QString& sql) {
    Query q(c);
    q.setSql(sql);
    QSet<QString> out;
    for (q.open(); !q.eof(); q.next()) out << q.field(0).toString().trimmed();
    return out;
}

// The datasets of the four programs over the tables (one catalogue file per area).
std::vector<db::CatalogueEntry> areaCatalogueEntries() {
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    std::vector<db::CatalogueEntry> out;
    for (const auto& e : all.entries())
        if (kAreas.contains(e.file.chopped(4))) out.push_back(e);
    return out;
}

class ContractTest : public DatabaseTest {};

TEST_F(ContractTest, HoldsTheTablesOfEveryAreaAndTheThreeViews) {
    const QSet<QString> tables =
        names(db(), QStringLiteral("select rdb$relation_name from rdb$relations "
                                   "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
    const QSet<QString> views =
        names(db(), QStringLiteral("select rdb$relation_name from rdb$relations "
                                   "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is not null"));
    EXPECT_EQ(tables.size(), 164);
    QStringList viewNames = views.values();
    viewNames.sort();
    EXPECT_EQ(viewNames.join(QLatin1Char(' ')).toStdString(), "ALK_NYILVANOS TAGOK_NYILVANOS VIEW_RAKTARMOZGAS");

    // Every relation belongs to exactly one area's column list.
    QMap<QString, QString> areaOf;
    for (const QString& area : kAreas) {
        const QStringList lines = schemaLines(area + QStringLiteral("_columns.txt"));
        EXPECT_FALSE(lines.isEmpty()) << "no column list of " << area.toStdString();
        for (const QString& line : lines) {
            const QString relation = line.section(QLatin1Char('|'), 0, 0);
            EXPECT_TRUE(areaOf.value(relation, area) == area) << relation.toStdString() << " listed twice";
            areaOf.insert(relation, area);
        }
    }
    const QStringList keys = areaOf.keys();
    const QSet<QString> listed(keys.begin(), keys.end());
    EXPECT_EQ(lacking(tables + views, listed), "") << "in the database, in no list";
    EXPECT_EQ(lacking(listed, tables + views), "") << "listed, not in the database";
}

TEST_F(ContractTest, NamedGeneratorsExistAndEveryGeneratorKeysATable) {
    const QStringList named = schemaLines(QStringLiteral("all_generators.txt"));
    EXPECT_EQ(named.size(), 136);
    const QSet<QString> actual = names(
        db(), QStringLiteral("select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0"));
    for (const QString& gen : named) EXPECT_TRUE(actual.contains(gen)) << gen.toStdString();

    // The areas' own lists together are the named ones.
    QSet<QString> fromAreas;
    for (const QString& area : kAreas)
        for (const QString& gen : schemaLines(area + QStringLiteral("_generators.txt"))) fromAreas << gen;
    const QSet<QString> namedSet(named.begin(), named.end());
    EXPECT_EQ(lacking(namedSet, fromAreas), "") << "in no area's list";
    EXPECT_EQ(lacking(fromAreas, namedSet), "") << "named by no table";

    // A generator hands out AZON values of the table it is named after.
    const QSet<QString> keyed =
        names(db(), QStringLiteral("select rf.rdb$relation_name from rdb$relation_fields rf "
                                   "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                                   "where rf.rdb$field_name = 'AZON' and r.rdb$view_blr is null "
                                   "and coalesce(r.rdb$system_flag, 0) = 0"));
    // Numbers that are not keys: the entry tickets, and the numbers of the logs of changes of
    // credit lines, passes and product lines the main window's lists follow.
    const QSet<QString> numbering{QStringLiteral("GEN_BSTAT_BELEPOJEGY"), QStringLiteral("GEN_HTORZS_VALTOZAS"),
                                  QStringLiteral("GEN_BTORZS_VALTOZAS"), QStringLiteral("GEN_KTORZS_VALTOZAS")};
    for (const QString& gen : actual) {
        if (numbering.contains(gen)) continue;
        EXPECT_TRUE(gen.startsWith(QStringLiteral("GEN_")) && gen.endsWith(QStringLiteral("_AZON")) &&
                    keyed.contains(gen.mid(4, gen.size() - 9)))
            << gen.toStdString();
    }
}

TEST(ContractCatalogue, DeclaresTheDatasetsOfEachProgram) {
    // A program declares each dataset once; a dataset listed under two tables repeats its statement.
    QMap<QString, QMap<QString, QString>> byProgram;
    for (const auto& e : areaCatalogueEntries()) {
        if (e.isProcedure()) continue;
        QMap<QString, QString>& datasets = byProgram[e.program];
        if (datasets.contains(e.name)) {
            EXPECT_EQ(datasets.value(e.name).toStdString(), e.statement.toStdString()) << e.name.toStdString();
        }
        datasets.insert(e.name, e.statement);
    }
    EXPECT_EQ(byProgram.value(QStringLiteral("Kelvora")).size(), 192);
    EXPECT_EQ(byProgram.value(QStringLiteral("Zovoza")).size(), 58);
    EXPECT_EQ(byProgram.value(QStringLiteral("Verevo")).size(), 4);
    EXPECT_EQ(byProgram.value(QStringLiteral("Vaduv")).size(), 21);
    EXPECT_EQ(byProgram.size(), 4);
}

TEST_F(ContractTest, EveryDatasetPreparesAndOpens) {
    const auto entries = areaCatalogueEntries();
    ASSERT_FALSE(entries.empty());
    const QSet<QString> procedures = names(db(), QStringLiteral("select rdb$procedure_name from rdb$procedures"));
    for (const auto& e : entries) {
        SCOPED_TRACE((e.file + QLatin1Char(':') + QString::number(e.line) + QLatin1Char(' ') + e.program +
                      QLatin1Char(' ') + e.name)
                         .toStdString());
        if (e.isProcedure()) {
            EXPECT_TRUE(procedures.contains(e.statement.toUpper())) << "no procedure " << e.statement.toStdString();
            continue;
        }
        // A table object reads its whole table.
        const QString sql =
            e.has(QStringLiteral("table")) ? QStringLiteral("select * from ") + e.statement : e.statement;
        Query q(db(), e.name);
        q.setSql(sql);
        try {
            q.prepare();
            q.open();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what() << "\n" << sql.toStdString();
        }
    }
}

}  // namespace
