#pragma once
// The windows Kelvora declares in its window registry, read without starting it: its
// declarations run against a data module that is never connected, and no window is made.
// Tests that walk every window take their list from here, so a new window needs no row.
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "shared/WindowRegistry.h"

#include <QStringList>

namespace kelvoratest {

// In declaration order.
inline QStringList DeclaredFrontDeskWindows() {
    db::Connection connection;
    db::DataModule dm(connection, QStringLiteral("Kelvora"), db::Catalogue::load());
    ui::WindowRegistry windows;
    kelvora::DeclareWindows(windows, dm);
    return windows.declaredNames();
}

}  // namespace kelvoratest
