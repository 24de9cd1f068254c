// The export tests against the library as linked by the build.
#include "test_exports.h"

QovApi TestApi() { return LinkedApi(); }
