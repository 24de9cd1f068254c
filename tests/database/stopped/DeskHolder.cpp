// A desk that stops in the middle of its work: it attaches (CLUB_HOLD_DATABASE, CLUB_DB_USER,
// CLUB_DB_PASSWORD), runs the statements given as its arguments ("commit" commits what came
// before; a select is read through), says "HELD" and waits for its standard input to close. The
// stopped-desk tests freeze it there (SIGSTOP).
#include "database/Connection.h"
#include "database/Query.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    db::ConnectionParams params;
    params.database = qEnvironmentVariable("CLUB_HOLD_DATABASE");
    if (qEnvironmentVariableIsSet("CLUB_DB_USER")) params.user = qEnvironmentVariable("CLUB_DB_USER");
    params.password = qEnvironmentVariable("CLUB_DB_PASSWORD");
    db::Connection connection;
    connection.attach(params);
    for (int i = 1; i < argc; ++i) {
        const QString sql = QString::fromUtf8(argv[i]);
        if (sql == QLatin1String("commit")) {
            connection.commitRetaining();
            continue;
        }
        db::Query statement(connection, QStringLiteral("Held"));
        statement.setSql(sql);
        statement.execSql();
    }
    std::cout << "HELD" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {}
    connection.rollback();
    return 0;
}
