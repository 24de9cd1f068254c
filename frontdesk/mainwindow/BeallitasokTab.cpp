/*
 * Builds a page of push buttons from a fixed table and runs the handler that the rest of the
 * program registers for each. The constructor creates the groups and buttons and notes their flags
 * in hashes keyed by button name; setButtonAction fills a further hash under the same names. A
 * click, or a call from another tab, ends in run(), which looks everything up by name at that
 * moment, so handlers may be set or replaced after the page is built. buttonsWithoutAction()
 * compares the two sides to find what was not wired.
 */
#include "frontdesk/mainwindow/BeallitasokTab.h"

#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

// The order here is the order on the page, four groups to a row. The flags after a caption are
// hidden, staysEnabled and refusedWhenOff, in that order: "Tagok" with false, false, true is
// visible, goes off while its handler runs, and is checked against the rights first. The names are
// the keys of all the tab's hashes, so they must be unique across the groups.
const std::vector<SettingsGroup>& settingsGroups() {
    static const std::vector<SettingsGroup> groups = {
        {"GroupBox19",
         "Termékek :",
         {{"BitBtn65", "Termékek"},
          {"BitBtn66", "Raktár"},
          {"BitBtn72", "Beszállító"},
          {"BitBtn73", "Jegyek"},
          {"BitBtn75", "Gyártó"},
          {"BitBtn76", "Szekrény"},
          {"BitBtn77", "Szek.készl."},
          {"BitBtn122", "Egység"},
          {"BitBtn123", "Termékcsop"},
          {"BitBtn124", "Bevételek"},
          {"BitBtn128", "Egységcsop"},
          {"BitBtn155", "Rakt.készl."}}},
        {"GroupBox20",
         "Bérletek :",
         {{"BitBtn3", "Bérletek"}, {"BitBtn14", "Bérletcsop"}, {"BitBtn90", "Épület", true, true}}},
        {"GroupBox21", "Tagok :", {{"BitBtn11", "Tagok", false, false, true}, {"BitBtn12", "Tagcsoport"}}},
        {"GroupBox22", "Kezelők :", {{"BitBtn8", "Kezelők"}, {"BitBtn13", "Kezelőcsop", true}, {"BitBtn70", "Jogok"}}},
        {"GroupBox23",
         "Rendszer :",
         {{"BitBtn7", "Frissítés"}, {"BitBtn78", "Backup"}, {"BitBtn110", "Logók"}, {"BitBtn111", "Renszer"}}},
        {"GroupBox24",
         "Pályák-termek-gépek :",
         {{"BitBtn36", "Órarend"},
          {"BitBtn37", "Szoli - Szau."},
          {"BitBtn38", "Fallabda"},
          {"BitBtn89", "Ceragem", false, true},
          {"BitBtn93", "Órarend ú."},
          {"BitBtn116", "Tanfolyam"},
          {"BitBtn119", "Oktatók"},
          {"BitBtn120", "Óratipus"},
          {"BitBtn130", "Tanf.csop."}}},
        {"GroupBox28", "Egyéb :", {{"BitBtn6", "Lekérdező"}}},
        {"GroupBox53", "Kedvez. :", {{"BitBtn121", "Kedv."}, {"BitBtn154", "Kuponok"}}},
        {"GroupBox55",
         "Számlázási adatok :",
         {{"BitBtn1", "Eladó"},
          {"BitBtn137", "Számlák"},
          {"BitBtn138", "Vevők"},
          {"BitBtn139", "Cikkek"},
          {"BitBtn152", "Nyilatkozat", false, true}}},
        {"GroupBox57",
         "Gyártás :",
         {{"BitBtn141", "Gyártás"},
          {"BitBtn142", "Gyártcsop"},
          {"BitBtn71", "Gyártposzt"},
          {"BitBtn156", "Rendelések"}}},
        {"GroupBox58", "Egység :", {{"BitBtn145", "Egység vált."}}},
        {"GroupBox59", "Értékesít :", {{"BitBtn153", "Pult"}, {"BitBtn129", "Havikassza"}, {"BitBtn162", "Zárás"}}},
    };
    return groups;
}

// The button text must equal a name in settingsGroups(), since the tab finds buttons by it.
// Buttons missing here, such as BitBtn66 or BitBtn36, need a handler of their own from
// setButtonAction.
const std::vector<ShowOnlyButton>& showOnlySettingsButtons() {
    static const std::vector<ShowOnlyButton> buttons = {
        {"BitBtn65", "Kajamodosit"},
        {"BitBtn72", "Beszallitomodosit"},
        {"BitBtn73", "Kajabevjegyek"},
        {"BitBtn75", "Kajagyartomodosit"},
        {"BitBtn76", "Szekrenymodosit"},
        {"BitBtn123", "Kajacsopmodosit"},
        {"BitBtn124", "Egysegbevetel"},
        {"BitBtn128", "Egysegcsopmodosit"},
        {"BitBtn12", "Tagokcsopmodosit"},
        {"BitBtn7", "Frissites"},
        {"BitBtn110", "Logok"},
        {"BitBtn111", "Rendszer"},
        {"BitBtn37", "Szoligepek"},
        {"BitBtn38", "Fallpalyak"},
        {"BitBtn89", "Agyak"},
        {"BitBtn116", "Tanfolyam"},
        {"BitBtn119", "Oktatok"},
        {"BitBtn120", "Edzestipus"},
        {"BitBtn130", "Tanfolyamcsopmodosit"},
        {"BitBtn1", "Eladomodosit"},
        {"BitBtn137", "Szamlak"},
        {"BitBtn138", "Vevomodosit"},
        {"BitBtn139", "Szamlacikkmodosit"},
        {"BitBtn141", "Kajagyartas"},
        {"BitBtn142", "Kajagyartascsop"},
        {"BitBtn71", "Kajagyartasposzt"},
        {"BitBtn145", "Egysegvaltas"},
        {"BitBtn153", "Kajaeladas2"},
        {"BitBtn129", "Havikassza"},
    };
    return buttons;
}

TBeallitasokTab::TBeallitasokTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BeallitasokTab"));
    auto* grid = new QGridLayout(this);
    constexpr int kColumns = 4;
    int index = 0;
    for (const SettingsGroup& g : settingsGroups()) {
        auto* box = new QGroupBox(QString::fromUtf8(g.title), this);
        box->setObjectName(QString::fromLatin1(g.name));
        auto* boxGrid = new QGridLayout(box);
        int shown = 0;
        for (const SettingsButton& b : g.buttons) {
            auto* pb = new QPushButton(QString::fromUtf8(b.caption), box);
            const QString name = QString::fromLatin1(b.name);
            pb->setObjectName(name);
            pb->setAutoDefault(false);
            // A hidden button is still created and registered, so button() finds it and run() can
            // start its handler from elsewhere.
            pb->setVisible(!b.hidden);
            buttons_.insert(name, pb);
            staysEnabled_.insert(name, b.staysEnabled);
            refusedWhenOff_.insert(name, b.refusedWhenOff);
            // Positions count the visible buttons alone, three to a row, so a hidden one leaves no
            // gap: in "Kezelők :" the hidden BitBtn13 is passed over and "Jogok" takes the second
            // place.
            if (!b.hidden) {
                boxGrid->addWidget(pb, shown / 3, shown % 3);
                ++shown;
            }
            // The lambda keeps the name, not the handler, because no handler is set yet while the
            // constructor runs.
            ui::on(pb, &QPushButton::clicked, this, [this, name] { run(name); });
        }
        grid->addWidget(box, index / kColumns, index % kColumns, Qt::AlignTop);
        ++index;
    }
    // The row after the last one takes the spare height, so the groups stay packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

void TBeallitasokTab::setButtonAction(const QString& buttonName, std::function<void()> action) {
    actions_.insert(buttonName, std::move(action));
}

QStringList TBeallitasokTab::buttonsWithoutAction() const {
    QStringList missing;
    // Hidden buttons are reported too, and so is one whose stored handler is an empty function.
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        if (!actions_.value(it.key())) missing << it.key();
    // QHash has no fixed order, so sorting makes the result repeatable. It sorts as text:
    // BitBtn110 comes before BitBtn12.
    missing.sort();
    return missing;
}

void TBeallitasokTab::run(const QString& name) {
    QPushButton* pb = buttons_.value(name);
    if (!pb) return;
    // A disabled button cannot be clicked, so this matters for callers that come in by name from
    // another tab.
    if (refusedWhenOff_.value(name) && !ui::buttonAllowed(pb)) return;
    const auto action = actions_.value(name);
    if (staysEnabled_.value(name)) {
        ui::runGuarded(action);
        return;
    }
    // The disabler lives to the end of the function, so it covers the whole run of the handler.
    ui::ButtonDisabler off(pb);
    ui::runGuarded(action);
}

}  // namespace kelvora
