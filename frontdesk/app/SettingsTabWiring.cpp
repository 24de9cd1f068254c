#include "frontdesk/app/SettingsTabWiring.h"

#include "core/About2Unit.h"
#include "core/BackupUnit.h"
#include "core/FrontDeskWindows.h"
#include "core/PassTypeWindows.h"
#include "core/StockWindows.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/BeallitasokTab.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "frontdesk/members/TagokmodositUnit.h"
#include "shared/Messages.h"
#include "shared/ProcessUtil.h"
#include "shared/WindowRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

// Buttons that only show their window, by the window's name in the program.
struct PlainButton {
    const char* button;
    const char* window;
};

constexpr PlainButton kPlainButtons[] = {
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

// A maintenance window is modal: the main window waits until it is closed.
void showModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->exec();
    else
        window->show();
}

// "Kezelők" and "Lekérdező": the program beside this one, with the operator on duty in its
// argument string and the password in its environment, not waited for.
void StartBesideProgram(const TAboutBox2& loader, const QString& program) {
    const QString path = QDir(loader.programFolder()).absoluteFilePath(program);
    if (!QFileInfo(path).isFile()) return ui::Messages::error(QStringLiteral("A program nem található: ") + path);
    const LauncherArguments arguments = loader.ProgramArguments();
    if (!StartDetachedProgram(path, arguments.toArgumentVector(), arguments.environment()))
        ui::Messages::error(QStringLiteral("A program nem indítható el: ") + path);
}

}  // namespace

void ConnectSettingsTab(ui::WindowRegistry& windows, TForm1& form) {
    auto* tab = new TBeallitasokTab;
    for (const PlainButton& b : kPlainButtons) {
        QWidget* window = windows.find(QString::fromLatin1(b.window));
        if (window) tab->setButtonAction(QString::fromLatin1(b.button), [window] { showModal(window); });
    }
    const SettingsTabWindows roles = SettingsTabRoles(windows);
    if (StockBrowser* stock = roles.stock) {
        tab->setButtonAction(QStringLiteral("BitBtn77"), [stock] {
            stock->SetStockView(QStringLiteral("Szekrény"));
            stock->showStockBrowser();
        });
        tab->setButtonAction(QStringLiteral("BitBtn155"), [stock] {
            stock->SetStockView(QStringLiteral("Raktár"));
            stock->showStockBrowser();
        });
    }
    if (BusinessUnitEditor* units = roles.units)
        tab->setButtonAction(QStringLiteral("BitBtn122"), [units] { units->showUnitEditor(); });
    if (ClosingSummaryWindow* closing = roles.closingSummary)
        tab->setButtonAction(QStringLiteral("BitBtn162"), [closing] { closing->showClosingSummary(); });
    if (CouponsWindow* coupons = roles.coupons)
        tab->setButtonAction(QStringLiteral("BitBtn154"), [coupons] { coupons->showAllCoupons(); });
    if (DiscountRulesWindow* rules = roles.discountRules)
        tab->setButtonAction(QStringLiteral("BitBtn121"), [rules] { rules->showDiscountRules(); });
    if (PassTypeEditor* passTypes = roles.passTypes)
        tab->setButtonAction(QStringLiteral("BitBtn3"), [passTypes] { passTypes->showPassTypeEditor(); });
    if (PassGroupEditor* passGroups = roles.passGroups)
        tab->setButtonAction(QStringLiteral("BitBtn14"), [passGroups] { passGroups->showPassGroups(); });
    if (PassTypeBuildings* buildings = roles.passTypeBuildings)
        tab->setButtonAction(QStringLiteral("BitBtn90"), [buildings] { buildings->showPassTypeBuildings(); });
    if (auto* members = windows.get<TTagokmodosit>(QStringLiteral("Tagokmodosit")))
        tab->setButtonAction(QStringLiteral("BitBtn11"), [members] { members->showMemberEditor(); });
    if (auto* backup = windows.get<TBackup>(QStringLiteral("Backup")))
        tab->setButtonAction(QStringLiteral("BitBtn78"), [backup] {
            backup->SetShowSettings(1);
            backup->exec();
        });
    if (auto* loader = windows.get<TAboutBox2>(QStringLiteral("AboutBox2"))) {
        tab->setButtonAction(QStringLiteral("BitBtn8"),
                             [loader] { StartBesideProgram(*loader, QStringLiteral("Zovoza")); });
        tab->setButtonAction(QStringLiteral("BitBtn6"),
                             [loader] { StartBesideProgram(*loader, QStringLiteral("Vaduv")); });
    }
    form.setTabContent(TabBeallitasok, tab);
}

}  // namespace kelvora
