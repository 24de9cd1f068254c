#pragma once
// The "Beállítások" tab's buttons connected to the program's windows.
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TForm1;

// Places the tab on the main window; a button whose window the program has opens it, the
// others keep saying "Ez a funkció még nem érhető el.".
void ConnectSettingsTab(ui::WindowRegistry& windows, TForm1& form);

}  // namespace kelvora
