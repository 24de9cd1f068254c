#pragma once
// The tabs of the front desk's main window by page index (what the rest of the program
// calls the tab), and what the main window asks of a tab's content widget.
#include "core/BoardBookings.h"

#include <QString>
#include <array>

class QLineEdit;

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

// What a tab books on and how it filters the passes and day tickets of an entry.
enum class BoardKind { None, Timetable, ResourceGroup, Course };

// One row per tab, by page index: the designer names, and for the booking tabs the resource
// list, the booking procedures, the pass-group filter and the refusal text. Named fields,
// so that a row reads as what it is.
struct FrontDeskTabInfo {
    const char* sheet = "";      // "TabSheet3"
    const char* caption = "";    // "Aerobic - Jóga"
    const char* codeField = "";  // "Edit2"; empty for the tabs without one
    BoardKind kind = BoardKind::None;
    const char* resources = "";       // the list numpad + and - move: "Terem" …
    const char* bookingLists = "";    // the board's lists of booked rows: "Aer" for "Aer1" …
    int listCount = 0;                // slots (6) or items (4) of the board
    const char* insertProc = "";      // the booking row an entry writes: "PROC_AEROBIC_BESZURAS"
    const char* deleteProc = "";      // "-" of the board
    const char* markProc = "";        // a booked row entered through "B"
    const char* resourceParam = "";   // the insert's resource key: "TEREMAZON", "GEPEKAZON" …
    const char* groupParam = "";      // the insert's group key on the resource-group boards
    const char* passFilter = "";      // the valid passes' condition on BCS.Focsoportszam
    std::array<int, 2> mainGroups{};  // the pass main groups a day ticket may be used for here (0: none)
    const char* noPassText = "";      // "Érvényes aerobic vagy jóga bérlete nincs !"
    int entryPassGroup = 1;           // BERLETCSOPAZON of an entry written on the tab
    int colourGroup = 0;              // BERLETCSOP row whose colour marks the selected slot or item
};

// The tab's row; an empty row (no board) outside 0 … kFrontDeskTabCount-1.
const FrontDeskTabInfo& TabInfo(int page);
// A tab whose entries write a booking row on a board or the course list.
inline bool BooksOnBoard(int page) { return TabInfo(page).kind != BoardKind::None; }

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
    // A function key brought the tab up: its code field takes the focus when it can.
    void focusCodeField() const;
    // Numpad + or - let go: the tab's code field is emptied of the key's character.
    void clearCodeField() const;

protected:
    // The tab's own code field; none by default.
    virtual QLineEdit* tabCodeField() const { return nullptr; }
};

// What the operator switch, the unit switch and the entry dialogs reach of the main window.
class FrontDeskFrame : public CheckInBoards {
public:
    // The operator's name and rights groups in the information list, the weekday.
    virtual void ShowOperator() = 0;
    // The information list holds the unit's line alone.
    virtual void setUnitLine(const QString& line) = 0;
    // The tab is shown to the operator (the rights may hide it).
    virtual bool tabShown(int page) const = 0;
    // The tab's content when it offers the main window's hooks.
    virtual TabContent* tabHooks(int page) const = 0;
    // The page shown.
    virtual int activeTab() const = 0;
    // The tab's code field takes the focus when it can.
    virtual void focusTabCodeField(int page) const = 0;
    virtual TillWindow* tillWindow() const = 0;
};

// The front desk's main window as FrontDeskFrame; null when the program names no window for it.
FrontDeskFrame* FindFrontDeskFrame(const ui::WindowRegistry& windows);

// The window that plays the main window's roles (its session, frame and MainFrame), named
// once by the program's wiring.
void ProvideMainWindowRoles(ui::WindowRegistry& windows, const QString& windowName);

}  // namespace kelvora
