#pragma once
// TabSheet2, the main window's "Beállítások" tab: the manager's switchboard, buttons in captioned groups, each opening
// one maintenance window or back-office function. The windows belong to other areas: the program's wiring sets each
// button's handler, and a button left without one says "Ez a funkció még nem érhető el.". Its groups and buttons are
// laid out in code from their table.
#include "core/FrontDeskTabs.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;

namespace kelvora {

// One button of the tab: designer name, caption, and whether it is hidden or stays
// enabled while its window is shown.
struct SettingsButton {
    const char* name;
    const char* caption;
    bool hidden = false;
    bool staysEnabled = false;
    // Reached from elsewhere while the rights keep it off: "Nincs joga ehhez a funkcióhoz!".
    bool refusedWhenOff = false;
};

// One captioned group of buttons.
struct SettingsGroup {
    const char* name;
    const char* title;
    std::vector<SettingsButton> buttons;
};

// The tab's groups and buttons in their order on the tab.
const std::vector<SettingsGroup>& settingsGroups();

// A button whose whole job is to show one window, by the window's name in the program: the
// wiring gives it that handler, and the role walk opens each.
struct ShowOnlyButton {
    const char* button;
    const char* window;
};
const std::vector<ShowOnlyButton>& showOnlySettingsButtons();

class TBeallitasokTab : public QWidget, public TabContent {
    Q_OBJECT
public:
    explicit TBeallitasokTab(QWidget* parent = nullptr);

    // The handler of a button; the button is off while it runs unless it stays enabled.
    void setButtonAction(const QString& buttonName, std::function<void()> action);
    QPushButton* button(const QString& buttonName) const { return buttons_.value(buttonName); }
    // The button's handler as its click runs it; other tabs' buttons share some handlers.
    void run(const QString& name);
    // Buttons the program set no handler for: the wiring left them out.
    QStringList buttonsWithoutAction() const;

private:
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, bool> staysEnabled_;
    QHash<QString, bool> refusedWhenOff_;
    QHash<QString, std::function<void()>> actions_;
};

}  // namespace kelvora
