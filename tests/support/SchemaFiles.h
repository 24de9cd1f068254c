#pragma once
// Test data of the schema tests: the column and generator lists in tests/database/schema.
#include <QStringList>

namespace testsupport {

// Data lines of a file in tests/database/schema: not empty, not a "#" comment. Throws when missing.
QStringList schemaDataLines(const QString& fileName);

}  // namespace testsupport
