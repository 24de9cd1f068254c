#pragma once
// The argument string the launcher hands to the programs it starts (and Kelvora to
// Vaduv and Zovoza): seven fields, each after one blank — user, password, character
// set, workstation number, section index, operator key, database path (the only
// field that may hold blanks, always last).
//
// The password never travels on the command line, where every local user can read
// it: field 2 carries kPasswordPlaceholder and the password goes in the started
// program's environment (kDatabasePasswordVariable). Receivers still take a
// password written in field 2.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include "database/Connection.h"

inline constexpr char kDatabasePasswordVariable[] = "CLUB_DB_PASSWORD";
inline constexpr char kPasswordPlaceholder[] = "*";

// The launcher's file in the root folder, and the names programs pass to it.
inline constexpr char kLauncherFileName[] = "Verevo";

struct LauncherArguments {
    QString user;
    QString password;
    QString charset;
    QString workstation;   // decimal, as received or read from "IB.ini"
    QString sectionIndex;  // decimal position in the launcher's section list
    QString operatorKey;   // decimal ALK.AZON
    QString database;

    // What would break the string's form (empty fields, blanks in fields 1 to 6,
    // fields 4 to 6 not decimal integers, double quotes); empty when it is sound.
    // The password is not checked: it does not go into the string.
    QStringList formErrors() const;
    // " user * charset ws idx op path".
    QString toString() const;
    // The started program's arguments: fields 1 to 6 and the path as one argument,
    // so the path arrives exactly as written.
    QStringList toArgumentVector() const;
    // The environment of the started program: `base` with the password added.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // What the data layer needs to attach to the database these arguments name.
    db::ConnectionParams connectionParams() const;
};

struct ReceivedArguments {
    // Started without arguments: the start-without-arguments rule applies.
    bool withoutArguments = false;
    LauncherArguments values;
    std::optional<int> workstation;
    std::optional<int> sectionIndex;
    std::optional<int> operatorKey;
    // "Database User nincs megadva!" … in the order user, password, character set, database.
    QStringList missing;
    // Fields 4 to 6 that are not decimal integers.
    QStringList invalid;

    bool ok() const { return !withoutArguments && missing.isEmpty() && invalid.isEmpty(); }
    // Every message to show before ending, missing values first.
    QStringList messages() const { return missing + invalid; }
};

// Reads the arguments after the program's own name. The path is argument 7 joined
// with every further argument up to the first empty one, one blank between.
ReceivedArguments ParseLauncherArguments(const QStringList& arguments, const QProcessEnvironment& environment);
// For a receiver's start-up: parses with the process environment and then removes
// the password variable from it, so programs started later do not inherit it.
ReceivedArguments ReceiveLauncherArguments(const QStringList& arguments);

// Start-without-arguments rule: the launcher lies in the parent of the program's own
// folder (the root folder for a program in "/").
QString LauncherPathFor(const QString& programFilePath);
// Starts that launcher with the program's fixed name ("Kelvora.exe", "Zovoza.exe",
// "Vaduv.exe") as its only argument; false when it could not be started.
bool StartLauncherFor(const QString& programFilePath, const QString& ownName);
