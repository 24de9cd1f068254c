/*
 * Builds the argument list for a started program and takes it apart again on the receiving side.
 * The sender checks its fields with formErrors(), then passes toArgumentVector() and environment()
 * together, because the first carries only a placeholder for the password. The receiver restores
 * the password from the environment, converts the numeric fields and collects messages instead of
 * stopping at the first problem.
 */
#include "shared/LauncherArguments.h"

#include "shared/ProcessUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The loop admits only ASCII digits and "-", so "+5" and " 5" fail although toInt would take them.
// toInt then refuses a misplaced minus ("12-3") and numbers beyond an int ("3000000000"). `value`
// is written only on success.
bool isDecimalInteger(const QString& text, int* value = nullptr) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-')) return false;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok && value) *value = v;
    return ok;
}

// Counts every character up to the blank, so tabs and line breaks too, and the double quote.
bool holdsSeparator(const QString& text) {
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c == QLatin1Char('"')) return true;
    return false;
}

// `n` counts from 1, as the field numbers do; past the end it gives an empty text, so short lists
// need no check by the caller.
QString nthArgument(const QStringList& arguments, int n) {
    return n <= arguments.size() ? arguments.at(n - 1) : QString();
}

}  // namespace

QStringList LauncherArguments::formErrors() const {
    QStringList errors;
    const struct {
        const QString& value;
        const char* missing;
        const char* badForm;
    } plain[] = {
        {user, "Database User nincs megadva!", "Database User nem tartalmazhat szóközt!"},
        {charset, "Database Chartype nincs megadva!", "Database Chartype nem tartalmazhat szóközt!"},
    };
    for (const auto& f : plain) {
        if (f.value.isEmpty())
            errors << QString::fromUtf8(f.missing);
        else if (holdsSeparator(f.value))
            errors << QString::fromUtf8(f.badForm);
    }
    const struct {
        const QString& value;
        const char* missing;
        const char* badForm;
    } numbers[] = {
        {workstation, "Gépszám (GEPSZAM) nincs megadva!", "Gépszám (GEPSZAM) nem egész szám!"},
        {sectionIndex, "Adatbázis sorszáma nincs megadva!", "Adatbázis sorszáma nem egész szám!"},
        {operatorKey, "Kezelő nincs megadva!", "Kezelő azonosítója nem egész szám!"},
    };
    for (const auto& f : numbers) {
        if (f.value.isEmpty())
            errors << QString::fromUtf8(f.missing);
        else if (!isDecimalInteger(f.value))
            errors << QString::fromUtf8(f.badForm);
    }
    // A negative number finds no settings row: every start would add a stray one.
    if (int number = 0; isDecimalInteger(workstation, &number) && number < 0)
        errors << QStringLiteral("Gépszám (GEPSZAM) nem lehet negatív!");
    // Blanks inside the path are allowed, since it is the last field; a path of blanks alone
    // counts as missing.
    if (database.trimmed().isEmpty())
        errors << QStringLiteral("Database nincs megadva!");
    else if (database.contains(QLatin1Char('"')))
        errors << QStringLiteral("Database nem tartalmazhat idézőjelet!");
    return errors;
}

QString LauncherArguments::toString() const { return QLatin1Char(' ') + toArgumentVector().join(QLatin1Char(' ')); }

QStringList LauncherArguments::toArgumentVector() const {
    return {user, QString::fromLatin1(kPasswordPlaceholder), charset, workstation, sectionIndex, operatorKey, database};
}

// `base` is a copy, so the running program's own environment stays unchanged; an earlier value of
// the variable is replaced.
QProcessEnvironment LauncherArguments::environment(QProcessEnvironment base) const {
    base.insert(QString::fromLatin1(kDatabasePasswordVariable), password);
    return base;
}

ReceivedArguments ParseLauncherArguments(const QStringList& arguments, const QProcessEnvironment& environment) {
    ReceivedArguments r;
    if (nthArgument(arguments, 1).isEmpty()) {
        r.withoutArguments = true;
        return r;
    }
    LauncherArguments& v = r.values;
    v.user = nthArgument(arguments, 1);
    v.password = nthArgument(arguments, 2);
    // If the variable is not set, the password becomes empty and is reported as missing below.
    if (v.password == QLatin1String(kPasswordPlaceholder))
        v.password = environment.value(QString::fromLatin1(kDatabasePasswordVariable));
    v.charset = nthArgument(arguments, 3);
    v.workstation = nthArgument(arguments, 4);
    v.sectionIndex = nthArgument(arguments, 5);
    v.operatorKey = nthArgument(arguments, 6);

    const struct {
        const QString& text;
        std::optional<int>& target;
        int field;
    } numbers[] = {
        {v.workstation, r.workstation, 4}, {v.sectionIndex, r.sectionIndex, 5}, {v.operatorKey, r.operatorKey, 6}};
    for (const auto& n : numbers) {
        // An empty number is no error here: its target stays unset and ok() can still be true, so
        // receivers must check the optional before using it.
        if (n.text.isEmpty()) continue;
        int value = 0;
        // Only field 4 refuses negatives: "-1" is invalid as workstation but accepted as section
        // index or operator key.
        if (isDecimalInteger(n.text, &value) && (value >= 0 || n.field != 4))
            n.target = value;
        else if (n.field == 4 && isDecimalInteger(n.text))
            r.invalid << QStringLiteral("A(z) 4. paraméter (gépszám) nem lehet negatív: %1").arg(n.text);
        else
            r.invalid << QStringLiteral("A(z) %1. paraméter nem egész szám: %2").arg(n.field).arg(n.text);
    }

    QStringList path;
    // Rejoins a path split at its blanks: "/data/my" and "club.fdb" become "/data/my club.fdb".
    for (int i = 7; i <= arguments.size() && !arguments.at(i - 1).isEmpty(); ++i) path << arguments.at(i - 1);
    v.database = path.join(QLatin1Char(' '));

    if (v.user.isEmpty()) r.missing << QStringLiteral("Database User nincs megadva!");
    if (v.password.isEmpty()) r.missing << QStringLiteral("Database Password nincs megadva!");
    if (v.charset.isEmpty()) r.missing << QStringLiteral("Database Chartype nincs megadva!");
    if (v.database.isEmpty()) r.missing << QStringLiteral("Database nincs megadva!");
    return r;
}

ReceivedArguments ReceiveLauncherArguments(const QStringList& arguments) {
    ReceivedArguments r = ParseLauncherArguments(arguments, QProcessEnvironment::systemEnvironment());
    // Must follow the parsing, which needs the variable. A second call with the placeholder would
    // find no password.
    qunsetenv(kDatabasePasswordVariable);
    return r;
}

// Goes up two levels from the file: "/opt/club/bin/Zovoza" gives "/opt/club/Verevo". The path is
// cleaned first so that ".." parts do not count as folders.
QString LauncherPathFor(const QString& programFilePath) {
    const QString folder = QFileInfo(QDir::cleanPath(programFilePath)).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();  // "/" stays "/"
    return QDir(parent).absoluteFilePath(QString::fromLatin1(kLauncherFileName));
}

bool StartLauncherFor(const QString& programFilePath, const QString& ownName) {
    const QString launcher = LauncherPathFor(programFilePath);
    return StartDetachedProgram(launcher, {ownName}, QProcessEnvironment::systemEnvironment());
}

// Workstation, section index and operator key are left out, as they play no part in attaching.
db::ConnectionParams LauncherArguments::connectionParams() const {
    db::ConnectionParams params;
    params.database = database;
    params.user = user;
    params.password = password;
    params.charset = charset;
    return params;
}
