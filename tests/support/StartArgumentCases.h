#pragma once
// The argument strings with which a program started by the launcher ends before it
// connects, and what it says: shared by the start-up tests of the programs that read it.
#include "tests/support/ProcedureHarness.h"

#include <QStringList>

namespace testsupport {

struct EarlyEndCase : NamedCase {
    QStringList arguments;  // "@db" stands for the test's database, "@op" for the operator
    bool password;          // the password variable is set
    QStringList messages;
};

inline auto EarlyEndCases() {
    return ::testing::Values(
        EarlyEndCase{{"PasswordMissing"},
                     {"SYSDBA", "*", "WIN1250", "1", "0", "@op", "@db"},
                     false,
                     {"Database Password nincs megadva!"}},
        EarlyEndCase{{"DatabaseMissing"}, {"SYSDBA", "*", "WIN1250"}, true, {"Database nincs megadva!"}},
        EarlyEndCase{
            {"OnlyTheUser"},
            {"SYSDBA"},
            false,
            {"Database Password nincs megadva!", "Database Chartype nincs megadva!", "Database nincs megadva!"}},
        EarlyEndCase{{"OperatorNotANumber"},
                     {"SYSDBA", "*", "WIN1250", "1", "0", "hat", "@db"},
                     true,
                     {"A(z) 6. paraméter nem egész szám: hat"}});
}

// The case's arguments with the test's database and operator put in.
inline QStringList EarlyEndArguments(const EarlyEndCase& c, const QString& database, int operatorKey) {
    QStringList args = c.arguments;
    args.replaceInStrings("@db", database);
    args.replaceInStrings("@op", QString::number(operatorKey));
    return args;
}

}  // namespace testsupport
