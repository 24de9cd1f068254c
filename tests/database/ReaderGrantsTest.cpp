// What the saved queries' role may do, read from the database's own grants: select, run
// routines and name the database's refusals, nothing else; every routine it may run only
// reads (no write, generator or dynamic statement, and it calls only routines it may run
// itself); no table holding secrets is open to it, and no routine hands a secret out.
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

using db::Query;

namespace {

// Grantee name as it stands in rdb$user. column() binds it as :ROLE, so the queries built on it
// all ask about this one role.
const QString kRole = QStringLiteral("KLUB_LEKERDEZES");

class ReaderGrantsTest : public DatabaseTest {
protected:
    // Returns the first field of each row and ignores other fields. The names are trimmed because
    // Firebird's system tables may pad them with blanks, and a padded name would not equal the
    // literals the tests compare with. ROLE is bound on each call, so a statement passed here has
    // to name :ROLE.
    QStringList column(const QString& sql) {
        Query q(db());
        q.setSql(sql);
        q.setParam(QStringLiteral("ROLE"), kRole);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) out << q.field(0).toString().trimmed();
        return out;
    }
    // Firebird records an execute grant as privilege X, with the routine's name in
    // rdb$relation_name. The result is a set because the dependency check looks up each called
    // routine in it.
    QSet<QString> runnable() {
        const QStringList names =
            column(QStringLiteral("select distinct rdb$relation_name from rdb$user_privileges where rdb$user = :ROLE "
                                  "and rdb$privilege = 'X'"));
        return QSet<QString>(names.begin(), names.end());
    }
};

TEST_F(ReaderGrantsTest, TheRoleOnlySelectsRunsAndNamesRefusals) {
    // The distinct, ordered kinds join into one fixed string, so an extra kind of grant shows at
    // once: an insert grant would give "G I S X".
    const QStringList kinds = column(
        QStringLiteral("select distinct rdb$privilege from rdb$user_privileges where rdb$user = :ROLE order by 1"));
    EXPECT_EQ(kinds.join(QLatin1Char(' ')).toStdString(), "G S X");  // usage (exceptions), select, execute
    // Usage reaches exceptions only: a generator would hand out keys.
    EXPECT_EQ(column(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = :ROLE "
                                    "and rdb$privilege = 'G' and rdb$object_type <> 7"))
                  .value(0),
              QStringLiteral("0"));
    // There is no filter on the privilege, so a grant of whatever kind on one of these tables puts
    // its name in the list and in the failure text.
    const QStringList secret =
        column(QStringLiteral("select rdb$relation_name from rdb$user_privileges where rdb$user = :ROLE "
                              "and rdb$relation_name in ('ALK', 'IBINI', 'EPULET')"));
    EXPECT_TRUE(secret.isEmpty()) << secret.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ReaderGrantsTest, EveryRoutineItMayRunOnlyReads) {
    const QSet<QString> granted = runnable();
    // Two known routines must be present before the loop starts, since a loop over an empty set
    // would pass without checking a routine.
    ASSERT_TRUE(granted.contains(QStringLiteral("PROC_KASSZA")));
    ASSERT_TRUE(granted.contains(QStringLiteral("PROC_LEKERDEZO4")));
    EXPECT_FALSE(granted.contains(QStringLiteral("PROC_BSTAT_BELEPOJEGY_KOV")));
    // Comments are removed before the scan, so a word such as "update" in a remark does not count
    // as a write. The dot has to match line breaks for block comments, while the "--" branch stops
    // at the end of its own line.
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*|/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The word boundaries keep longer names out: LAST_UPDATE does not match, because the
    // underscore counts as a word character. The \s+ finds a two-word statement even when it is
    // split over lines.
    static const QRegularExpression writes(
        QStringLiteral("\\b(insert|update|delete|merge|gen_id|next\\s+value|execute\\s+statement|"
                       "execute\\s+procedure|autonomous|post_event|rdb\\$set_context)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& routine : granted) {
        SCOPED_TRACE(routine.toStdString());
        Query source(db());
        // A granted name may be a procedure or a function, so both catalogues are asked and
        // coalesce takes the source that was found. Selecting from rdb$database, which holds one
        // row, gives one result row even when neither has it.
        source.setSql(QStringLiteral(
            "select coalesce((select rdb$procedure_source from rdb$procedures where rdb$procedure_name = :N), "
            "(select rdb$function_source from rdb$functions where rdb$function_name = :N)) from rdb$database"));
        source.setParam(QStringLiteral("N"), routine);
        source.open();
        QString text = source.field(0).toString();
        // A routine without readable source stops the test here, because scanning an empty text
        // would find no write and look like a pass.
        ASSERT_FALSE(text.isEmpty());
        text.remove(comment);
        const QRegularExpressionMatch write = writes.match(text);
        EXPECT_FALSE(write.hasMatch()) << write.captured(0).toStdString();

        Query uses(db());
        // The dependencies the database itself recorded complement the text scan: they name the
        // objects used, with their type. The name is trimmed in SQL so that it can be found in the
        // trimmed set.
        uses.setSql(
            QStringLiteral("select trim(rdb$depended_on_name), rdb$depended_on_type from rdb$dependencies "
                           "where rdb$dependent_name = :N"));
        uses.setParam(QStringLiteral("N"), routine);
        for (uses.open(); !uses.eof(); uses.next()) {
            const QString used = uses.field(0).toString();
            const int type = uses.field(1).toInt();
            EXPECT_NE(type, 14) << "generator " << used.toStdString();
            // Types 5 and 15 are procedures and functions. If A is granted and calls B, B must be
            // granted too; the outer loop then checks B in its turn, so the whole chain of calls
            // is covered.
            if (type == 5 || type == 15) {
                EXPECT_TRUE(granted.contains(used)) << "calls " << used.toStdString();
            }
        }
    }
}

TEST_F(ReaderGrantsTest, NoRoutineOrViewItReadsHandsOutASecret) {
    // Parameter type 1 means an output, so input parameters are left out. The union adds the
    // columns of ALK_NYILVANOS, giving one list of the names under which values can come back.
    const QStringList outputs =
        column(QStringLiteral("select trim(p.rdb$parameter_name) from rdb$procedure_parameters p "
                              "join rdb$user_privileges u on u.rdb$relation_name = p.rdb$procedure_name "
                              "and u.rdb$user = :ROLE and u.rdb$privilege = 'X' where p.rdb$parameter_type = 1 "
                              "union select trim(f.rdb$field_name) from rdb$relation_fields f "
                              "where f.rdb$relation_name = 'ALK_NYILVANOS'"));
    // NEV proves that the query found real names; with an empty list the checks for absence below
    // would prove nothing.
    ASSERT_TRUE(outputs.contains(QStringLiteral("NEV")));
    // (Customers' addresses and tax numbers are on their invoices, which the reader reads anyway.)
    for (const char* secret : {"JELSZO", "SMTPPASSWORD", "BACKUPPASSWORD", "TAJ", "SZEMIGSZAM", "ADOAZONOSITO",
                               "ANYJANEVE", "LEANYKORINEV", "KEZDOBRUTTOBER"})
        EXPECT_FALSE(outputs.contains(QString::fromLatin1(secret))) << secret;
}

}  // namespace
