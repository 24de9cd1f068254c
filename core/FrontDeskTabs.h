#pragma once
// The tabs of the front desk's main window by page index (what the rest of the program
// calls the tab), and what the main window asks of a tab's content widget.
#include <QString>

namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TillWindow;

enum FrontDeskTab : int {
    TabFomenu = 0,       // TabSheet1 "Főmenü"
    TabAerobic = 1,      // TabSheet3 "Aerobic - Jóga"
    TabSzoli = 2,        // TabSheet4 "Szoli - Szauna"
    TabFallabda = 3,     // TabSheet5 "Fallabda"
    TabMasszazs = 4,     // TabSheet7 "Masszázs"
    TabUszas = 5,        // TabSheet8 "Úszás"
    TabTanfolyamok = 6,  // TabSheet9 "Tanfolyamok"
    TabPenzugy = 7,      // TabSheet6 "Pénzügy"
    TabBeallitasok = 8,  // TabSheet2 "Beállítások"
};
inline constexpr int kFrontDeskTabCount = 9;

// Designer name of the tab sheet at a page index ("TabSheet1" … ).
QString TabSheetName(int page);
// The caption a tab has before the workstation's settings name it.
QString DesignTabCaption(int page);
// The code field of a tab ("Edit1" … ); empty for the tabs without one.
QString TabCodeField(int page);

// A tab's content widget may also implement this; the main window then calls it.
class TabContent {
public:
    virtual ~TabContent() = default;
    // Once, when the main window is first shown, before the rights are applied.
    virtual void mainWindowShown() {}
    // Numpad + or -: the main window moved the tab's resource list (rooms, sunbed
    // groups, court groups, bed groups, pools, course slots); the board follows it.
    virtual void resourceMoved() {}
    // Another business unit is in force: the board reloads its resource list.
    virtual void businessUnitApplied() {}
};

// What the operator switch and the unit switch change on the main window.
class FrontDeskFrame {
public:
    virtual ~FrontDeskFrame() = default;
    // The operator's name and rights groups in the information list, the weekday.
    virtual void ShowOperator() = 0;
    // The information list holds the unit's line alone.
    virtual void setUnitLine(const QString& line) = 0;
    // The tab is shown to the operator (the rights may hide it).
    virtual bool tabShown(int page) const = 0;
    // The tab's content when it offers the main window's hooks.
    virtual TabContent* tabHooks(int page) const = 0;
    virtual TillWindow* tillWindow() const = 0;
};

// The front desk's main window ("Form1") as FrontDeskFrame; null before it exists.
FrontDeskFrame* FindFrontDeskFrame(const ui::WindowRegistry& windows);

}  // namespace kelvora
