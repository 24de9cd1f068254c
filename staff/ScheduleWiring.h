#pragma once
// The staff program's year and schedule windows: declared with the others at start and
// connected to the main window's buttons and pages.
namespace zovoza {

class ZovozaProgram;

// Declares the windows (after the main window).
void DeclareScheduleWindows(ZovozaProgram& program);
// Connects them once every window exists.
void WireScheduleWindows(ZovozaProgram& program);

}  // namespace zovoza
