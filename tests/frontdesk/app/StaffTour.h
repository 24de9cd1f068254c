#pragma once
// The staff program's windows as the window benchmark and the row-count test walk them: each
// page of its main window chosen (and the first page chosen again), and each button of its
// settings page pressed, the dialog it opens painted and closed as Escape closes it. "Jogok"
// rebuilds the rights catalogue without a window of its own and is left out.
#include "shared/LauncherArguments.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozamodosit.h"
#include "tests/frontdesk/app/WindowTour.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTabWidget>

namespace kelvoratest {

// The staff main window's controls, by their designer names: its pages, and the settings
// page's buttons that open a dialog.
inline constexpr char kStaffPages[] = "PageControl1";
inline constexpr const char* kStaffSettingsButtons[] = {"BitBtn11", "BitBtn12", "BitBtn13", "BitBtn14", "BitBtn15",
                                                        "BitBtn16", "BitBtn17", "BitBtn23", "BitBtn6"};

// One page of the main window (button empty) or one button of a page.
struct StaffStop {
    int page = 0;
    QString button;
    QString caption;
};

inline QTabWidget* staffPages(zovoza::TZovozamodosit& main) { return main.findChild<QTabWidget*>(kStaffPages); }

// The staff program started on `database` by operator 2 at workstation 1, its program file in
// `folder`; false when it ended at once.
inline bool startStaff(zovoza::ZovozaProgram& staff, const QString& database, const QString& folder) {
    QDir(folder).mkpath(QStringLiteral("Club/Main"));
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kDatabasePasswordVariable), QStringLiteral("masterkey"));
    const QStringList arguments{"SYSDBA", "*", "WIN1250", "1", "0", "2", database};
    return staff.start(ParseLauncherArguments(arguments, env),
                       QDir(folder).filePath(QStringLiteral("Club/Main/Zovoza")));
}

// The pages after the first, then the buttons of the pages that open a dialog.
inline std::vector<StaffStop> staffStops(zovoza::TZovozamodosit& main) {
    std::vector<StaffStop> stops;
    QTabWidget* pages = staffPages(main);
    if (!pages) return stops;
    for (int page = 1; page < pages->count(); ++page) stops.push_back({page, {}, pages->tabText(page)});
    for (const char* name : kStaffSettingsButtons)
        if (auto* b = main.findChild<QPushButton*>(QString::fromLatin1(name)))
            for (int page = 0; page < pages->count(); ++page)
                if (pages->widget(page)->isAncestorOf(b)) stops.push_back({page, QString::fromLatin1(name), b->text()});
    return stops;
}

// A page: the time to it painted, and back to the first page painted. A button: as the front
// desk's buttons are visited.
inline TourVisit visitStaffStop(zovoza::TZovozamodosit& main, const StaffStop& stop) {
    QTabWidget* pages = staffPages(main);
    if (!pages) return {};
    if (!stop.button.isEmpty()) {
        pages->setCurrentIndex(stop.page);
        QCoreApplication::processEvents();
        return visitButton(&main, main.findChild<QPushButton*>(stop.button), {});
    }
    TourVisit visit;
    TourClock clock;
    clock.start();
    pages->setCurrentIndex(stop.page);
    main.grab();
    QCoreApplication::processEvents();
    visit.window = pages->widget(stop.page)->objectName();
    visit.openMs = clock.ms();
    visit.openCpuMs = clock.cpuMs();
    clock.restart();
    pages->setCurrentIndex(0);
    main.grab();
    QCoreApplication::processEvents();
    visit.closeMs = clock.ms();
    return visit;
}

}  // namespace kelvoratest
