#pragma once
// The schema records a program may be started on besides a new database's: one lacking the
// newest script, one whose procedures are older, one newer than the programs. Shared by the
// start-up tests of the four programs.
#include "database/SchemaCheck.h"
#include "shared/Messages.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace testsupport {

// The newest numbered script the programs were built with (the reader role's comes last by its
// number but not by its age).
inline QString NewestScript() {
    QString newest;
    for (const QString& script : db::BuiltSchema().scripts)
        if (script < QStringLiteral("9000")) newest = script;
    return newest;
}

struct SchemaStartCase : NamedCase {
    QString change;     // the statement that makes the database's record so
    bool newer;         // the database is newer than the programs
    QStringList parts;  // what the one message says ("@db" stands for the database)
};

inline auto SchemaStartCases() {
    const QString newest = NewestScript();
    return ::testing::Values(
        SchemaStartCase{
            {"LacksTheNewestScript"},
            QStringLiteral("delete from SEMA_SZKRIPT where NEV = '%1'").arg(newest),
            false,
            {QStringLiteral("Az adatbázis régebbi, mint a program"), newest, QStringLiteral("scripts/upgradedb @db")}},
        SchemaStartCase{{"OlderProcedures"},
                        QStringLiteral("update SEMA_OBJEKTUMOK set VERZIO = VERZIO - 1, ELLENORZO = 'regebbi'"),
                        false,
                        {QStringLiteral("Az adatbázis eljárásai régebbiek"), QStringLiteral("scripts/upgradedb @db")}},
        SchemaStartCase{
            {"NewerThanThePrograms"},
            QStringLiteral("insert into SEMA_SZKRIPT (NEV, ELLENORZO, FUTOTT, HOGYAN) values "
                           "('9990_kesobbi.sql', 'x', current_timestamp, 'futott')"),
            true,
            {QStringLiteral("A programok régebbiek, mint az adatbázis"), QStringLiteral("9990_kesobbi.sql")}});
}

// The program said one thing only, of `kind`, holding every part of the case.
inline void ExpectTheOneSchemaMessage(const SchemaStartCase& c, const QString& database, ui::ShownMessage::Kind kind) {
    ASSERT_EQ(ui::Messages::shown().size(), 1) << ui::Messages::shownTexts().join('|').toStdString();
    const ui::ShownMessage& said = ui::Messages::shown().first();
    EXPECT_EQ(said.kind, kind);
    for (QString part : c.parts) {
        part.replace(QStringLiteral("@db"), database);
        EXPECT_TRUE(said.text.contains(part)) << said.text.toStdString() << "\nlacks: " << part.toStdString();
    }
}

}  // namespace testsupport
