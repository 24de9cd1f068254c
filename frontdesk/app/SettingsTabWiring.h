#pragma once
// The "Beállítások" tab's buttons connected to the program's windows.
#include "core/MainWindowRoles.h"

#include <QObject>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TBeallitasokTab;
class TFomenuTab;
class MainWindow;

// Places the tab on the main window; a button whose window the program has opens it, the
// others keep saying "Ez a funkció még nem érhető el.". The "Főmenü" tab's "Tagok" and
// "Pult" run this tab's handlers.
TBeallitasokTab* ConnectSettingsTab(ui::WindowRegistry& windows, db::DataModule& dm, MainWindow& form,
                                    TFomenuTab& fomenu);

// "Egység vált." of the boards and the courses tab: this tab's button, off while it runs.
class SettingsTabUnitSwitch : public QObject, public BusinessUnitSwitch {
public:
    explicit SettingsTabUnitSwitch(TBeallitasokTab& tab);
    void switchBusinessUnit() override;

private:
    TBeallitasokTab& tab_;
};

}  // namespace kelvora
