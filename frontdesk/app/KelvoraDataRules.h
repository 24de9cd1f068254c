#pragma once
// What the front desk adds to its data module: lookup grids and the boards' called-back
// ticks that commit as they post, and the course member's e-mail address copied to the
// member.
#include "database/DataModule.h"

namespace kelvora {

db::ProgramRules DataRules();

// Course member about to be saved: its e-mail address goes to the member record (Tagok).
void SyncCourseMemberEmail(db::DataModule& dm, db::Dataset& courseMembers);

}  // namespace kelvora
