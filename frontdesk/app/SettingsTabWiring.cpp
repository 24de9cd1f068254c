#include "frontdesk/app/SettingsTabWiring.h"

#include "core/About2.h"
#include "core/Backup.h"
#include "core/ProductRoles.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "core/SettingsRoles.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/BeallitasokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/settings/SettingsTabActions.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"
#include "shared/ProcessUtil.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

// A maintenance window is modal: the main window waits until it is closed.
void showModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->exec();
    else
        window->show();
}

// A timetable board shows again what the rooms' or pools' window may have changed.
void reloadBoard(MainWindow& form, int tab) {
    if (auto* board = dynamic_cast<TTimetableBoard*>(form.tabContent(tab))) {
        board->LoadDay();
        board->ShowResource();
    }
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

SettingsTabUnitSwitch::SettingsTabUnitSwitch(TBeallitasokTab& tab) : QObject(&tab), tab_(tab) {}

void SettingsTabUnitSwitch::switchBusinessUnit() { tab_.run(QStringLiteral("BitBtn145")); }

TBeallitasokTab* ConnectSettingsTab(ui::WindowRegistry& windows, db::DataModule& dm, MainWindow& form,
                                    TFomenuTab& fomenu) {
    auto* tab = new TBeallitasokTab;
    // The windows are created when their button is first clicked, not with the tab.
    for (const ShowOnlyButton& b : showOnlySettingsButtons()) {
        const QString window = QString::fromLatin1(b.window);
        if (windows.isDeclared(window))
            tab->setButtonAction(QString::fromLatin1(b.button),
                                 [&windows, window] { showModal(windows.find(window)); });
    }
    tab->setButtonAction(QStringLiteral("BitBtn77"), [&windows, tab] {
        OpenStockBrowser(tab->button(QStringLiteral("BitBtn77")), SettingsTabRoles(windows).stock,
                         QStringLiteral("Szekrény"));
    });
    tab->setButtonAction(QStringLiteral("BitBtn155"), [&windows, tab] {
        OpenStockBrowser(tab->button(QStringLiteral("BitBtn155")), SettingsTabRoles(windows).stock,
                         QStringLiteral("Raktár"));
    });
    tab->setButtonAction(QStringLiteral("BitBtn122"), [&windows, tab] {
        OpenUnitEditor(tab->button(QStringLiteral("BitBtn122")), SettingsTabRoles(windows).units);
    });
    tab->setButtonAction(QStringLiteral("BitBtn162"),
                         [&windows] { SettingsTabRoles(windows).closingSummary->showClosingSummary(); });
    tab->setButtonAction(QStringLiteral("BitBtn154"),
                         [&windows] { SettingsTabRoles(windows).coupons->showAllCoupons(); });
    tab->setButtonAction(QStringLiteral("BitBtn121"),
                         [&windows] { SettingsTabRoles(windows).discountRules->showDiscountRules(); });
    tab->setButtonAction(QStringLiteral("BitBtn3"),
                         [&windows] { SettingsTabRoles(windows).passTypes->showPassTypeEditor(); });
    tab->setButtonAction(QStringLiteral("BitBtn14"),
                         [&windows] { SettingsTabRoles(windows).passGroups->showPassGroups(); });
    tab->setButtonAction(QStringLiteral("BitBtn90"),
                         [&windows] { SettingsTabRoles(windows).passTypeBuildings->showPassTypeBuildings(); });
    tab->setButtonAction(QStringLiteral("BitBtn11"), [&windows] {
        windows.get<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->showMemberEditor();
    });
    tab->setButtonAction(QStringLiteral("BitBtn78"), [&windows] {
        auto* backup = windows.get<TBackup>(QStringLiteral("Backup"));
        backup->SetShowSettings(1);
        backup->exec();
    });
    if (auto* loader = windows.get<TAboutBox2>(QStringLiteral("AboutBox2"))) {
        tab->setButtonAction(QStringLiteral("BitBtn8"),
                             [loader] { StartBesideProgram(*loader, QStringLiteral("Zovoza")); });
        tab->setButtonAction(QStringLiteral("BitBtn6"),
                             [loader] { StartBesideProgram(*loader, QStringLiteral("Vaduv")); });
    }
    // "Jogok": every window of the program and its components into the rights catalogue.
    tab->setButtonAction(QStringLiteral("BitBtn70"), [&windows, &dm, &form] {
        RegisterRightsCatalogue(form, [&] {
            ui::RightsRegistry(dm, windows, DeskSession(windows).operatorKey()).RebuildRightsCatalogue();
        });
    });
    tab->setButtonAction(QStringLiteral("BitBtn152"), [&dm, &form] {
        QStringList warnings;
        const report::PreparedReport declaration = PrepareDeclaration(&warnings);
        if (declaration.pageCount() == 0)
            return ui::Messages::error(QStringLiteral("A nyilatkozat nem készíthető el."), warnings.join('\n'));
        const QString printer = dm.dataset(QStringLiteral("Ibini")).field(QStringLiteral("PRINTERA4")).toString();
        report::previewReport(declaration, printer.trimmed(), &form);
    });
    tab->setButtonAction(QStringLiteral("BitBtn156"), [&windows, &dm] {
        ShowWithPreOrderViews(dm, [&windows] {
            auto* orders = windows.get<TKajarendeles>(QStringLiteral("Kajarendeles"));
            orders->SetOpenMode(TKajarendeles::ProductionDesk);
            orders->showOrderList();
        });
    });
    // "Raktár": the warehouses' window moves through the warehouses; the one in force stays,
    // found by its key (rows added or deactivated meanwhile move the others).
    tab->setButtonAction(QStringLiteral("BitBtn66"), [&windows, &dm] {
        db::Dataset* warehouses = FindWarehouses(dm);
        const QVariant current = warehouses && warehouses->isOpen() && warehouses->currentIndex() >= 0
                                     ? warehouses->field(QStringLiteral("AZON"))
                                     : QVariant();
        SettingsTabRoles(windows).warehouses->showWarehouses();
        if (!current.isNull() && warehouses->isOpen()) warehouses->locate(QStringLiteral("AZON"), current);
    });
    // "Órarend" and "Órarend ú.": the boards show the timetables as the windows left them.
    tab->setButtonAction(QStringLiteral("BitBtn36"), [&windows, &form] {
        SettingsTabRoles(windows).aerobicRooms->showTimetableRooms();
        reloadBoard(form, TabAerobic);
    });
    tab->setButtonAction(QStringLiteral("BitBtn93"), [&windows, &form] {
        SettingsTabRoles(windows).pools->showTimetableRooms();
        reloadBoard(form, TabUszas);
    });
    // Hidden and without a job of their own: "Kezelőcsop" here and "Naptár" of the "Főmenü" tab.
    tab->setButtonAction(QStringLiteral("BitBtn13"), [] {});
    fomenu.setButtonAction(QStringLiteral("BitBtn61"), [] {});
    // The "Főmenü" tab's "Tagok" and "Pult" run this tab's handlers.
    fomenu.setButtonAction(QStringLiteral("BitBtn161"), [tab] { tab->run(QStringLiteral("BitBtn11")); });
    fomenu.setButtonAction(QStringLiteral("BitBtn163"), [tab] { tab->run(QStringLiteral("BitBtn153")); });
    form.setTabContent(TabBeallitasok, tab);
    return tab;
}

}  // namespace kelvora
