#pragma once
// Processes and program files: the running-process test, termination of running
// copies of a program file, detached starts with an argument vector (never a shell)
// and the checks on file names that come from the database.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// True when a running process's executable file name or full path equals the name,
// ignoring letter case. "Kelvora.exe" also finds the Linux program "Kelvora".
bool IsProcessRunning(const QString& programFileName);

// Sends a termination request to every process of this user whose executable is the
// given file (also a copy whose file has since been replaced); never to this process.
// Returns how many were signalled. Nothing is waited for.
int TerminateOwnProcesses(const QString& executablePath);

// Marks every descriptor of this process above standard error close-on-exec, so no
// program started from here inherits the database file or the engine's lock files.
void CloseDescriptorsOnExec();

// Starts a program without waiting (only standard input, output and error inherited), with an argument vector and an environment; the
// working folder is inherited when empty. False when it could not be started.
bool StartDetachedProgram(const QString& path, const QStringList& arguments, const QProcessEnvironment& environment,
                          const QString& workingFolder = {}, qint64* pid = nullptr);

// A program file name from the database mapped to our Linux file: "Kelvora.exe" gives
// "Kelvora" (the ".exe" ending in any letter case); other names stay as they are.
QString LinuxProgramName(const QString& fileName);

// A plain file name: not empty, no folder separators ('/' or '\'), no "..", no
// control characters and at most 255 bytes. Names from the database and from update
// packages must pass before they are joined to a folder.
bool IsPlainFileName(const QString& name);
