/*
 * Holds the version as Qt's application version, so any code can read it.
 */
#include "shared/FileVersion.h"

#include <QCoreApplication>

void SetOwnFileVersion(const QString& version) { QCoreApplication::setApplicationVersion(version); }

QString GetFileVersion() { return QCoreApplication::applicationVersion(); }
