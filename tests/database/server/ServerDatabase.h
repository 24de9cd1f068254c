#pragma once
// The server database a server test's script names: CLUB_SERVER_TEST_DATABASE with the user
// and password of CLUB_DB_USER and CLUB_DB_PASSWORD; an empty path without them.
#include "database/Connection.h"

inline db::ConnectionParams serverTestDatabase() {
    db::ConnectionParams p;
    p.database = qEnvironmentVariable("CLUB_SERVER_TEST_DATABASE");
    p.user = qEnvironmentVariable("CLUB_DB_USER");
    p.password = qEnvironmentVariable("CLUB_DB_PASSWORD");
    return p;
}
