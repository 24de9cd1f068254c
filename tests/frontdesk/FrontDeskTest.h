#pragma once
// What every front-desk test stands on: the programs' GUI test base (the test's database,
// the message seam in test mode, the shared verbs, the database's day read once when the
// test begins and the test's clock). The rows the procedures date by the database's clock,
// the rows the test writes and the test's clock are then the same day, even in a run
// across midnight.
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiTest.h"

namespace frontdesktest {

class FrontDeskTest : public testsupport::GuiTest {};

}  // namespace frontdesktest
