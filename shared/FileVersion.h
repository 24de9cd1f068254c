#pragma once
// The program's own file version, for window captions. Each program's main sets it
// from its build (SetOwnFileVersion); a program built without one shows none.
#include <QString>

// The build's version when the program's build does not name one.
#ifndef CLUB_VERSION
#define CLUB_VERSION "1.0.0.1"
#endif

// Records the running program's file version; called once in main.
void SetOwnFileVersion(const QString& version = QStringLiteral(CLUB_VERSION));
// The version set for the running program; empty text when none was set.
QString GetFileVersion();
