/*
 * Registers the group, rights, lookup-list and allowed-program windows, and later connects them
 * and the report actions to the buttons of the main window and its pages. One table drives the
 * lookup-list editors in both steps. The dialogs and reports get callbacks instead of values, so
 * the chosen operator, the logged-in operator and the database name are asked for at the moment of
 * use. Declaring has to precede connecting, which fetches windows from the registry by name.
 */
#include "staff/SettingsWiring.h"

#include "database/DataModule.h"
#include "shared/WindowRegistry.h"
#include "staff/Alkcsoptagsagfelvetel.h"
#include "staff/Alkprgfelvetel.h"
#include "staff/BerTab.h"
#include "staff/DolgozoTab.h"
#include "staff/MunkaidoTab.h"
#include "staff/StaffLists.h"
#include "staff/StaffReports.h"
#include "staff/Zovozacsopfelvetel.h"
#include "staff/Zovozacsopjogbetolt.h"
#include "staff/Zovozacsopjogment.h"
#include "staff/Zovozacsopmodosit.h"
#include "staff/Zovozaegyebadatok.h"
#include "staff/Zovozalista.h"
#include "staff/Zovozamodosit.h"

#include <QLabel>
#include <memory>
#include <vector>

namespace zovoza {

namespace {

// The list editors by window name and the main window's button that opens each.
const struct {
    // Serves as the registry key both when the editor is declared and when it is fetched, so a new
    // row here is declared and connected without further code.
    const char* window;
    LookupList list;
    const char* button;
} kListEditors[] = {{"Zovozavegzettseg", LookupList::Education, "BitBtn12"},
                    {"Zovozamunkaido", LookupList::WorkingTime, "BitBtn13"},
                    {"Zovozamnyp", LookupList::PensionFund, "BitBtn14"},
                    {"Zovozagyermek", LookupList::Children, "BitBtn15"},
                    {"Zovozaszabadsag", LookupList::VacationBands, "BitBtn17"}};

// The report actions live as long as the main window whose buttons start them.
class ReportActions : public QObject {
public:
    using QObject::QObject;
    // Held by pointer because the pages keep the raw addresses that add returns: the vector may
    // move its elements as it grows, but the actions themselves stay where they are.
    std::vector<std::unique_ptr<StaffReportAction>> actions;
    StaffReportAction* add(const StaffLists& lists, StaffReportAction::Build build) {
        actions.push_back(std::make_unique<StaffReportAction>(lists, std::move(build)));
        return actions.back().get();
    }
};

// Each build callback runs when its report is started, long after this function has returned. That
// is why local pointers and site are captured by value, while dm, lists and main are captured by
// reference and must outlive the buttons.
void ConnectReports(db::DataModule& dm, StaffLists& lists, TZovozamodosit& main) {
    auto* reports = new ReportActions(&main);
    auto site = [&main] { return main.databaseName(); };
    main.ber()->setPrintDialog(
        reports->add(lists, [&dm, site] { return PayrollReport(dm, ChosenPeriod(dm), site()); }));
    TMunkaidoTab* schedule = main.munkaido();
    schedule->setPrintDialog(reports->add(lists, [schedule, site] {
        // The page is left before its sheet is read; in the reverse order the report would show
        // the sheet as it stood before leavePage ran.
        schedule->leavePage();
        return MonthScheduleReport(schedule->scheduleSheet(site()));
    }));
    TDolgozoTab* page = main.dolgozo();
    page->setDialog(QStringLiteral("BitBtn25"), reports->add(lists, [&dm, &lists, site, page] {
        page->postOperator();
        return DataSheetReport(dm, lists, site());
    }));
    page->setDialog(QStringLiteral("BitBtn28"), reports->add(lists, [&dm, &lists, site, page, &main] {
        page->postOperator();
        // Remembered before the list is read again below, since the page may no longer stand on
        // this operator afterwards. Zero means that none is chosen, and then no operator is put
        // back.
        const int shown = page->chosenOperator();
        // Taken once and used for both the update and the report, so the sheet covers the same
        // period whose vacation figures were just brought up to date.
        const ReportPeriod period = ChosenPeriod(dm);
        UpdateVacationDue(dm, lists, period, main.session().now());
        lists.operators().reopenKeepPosition();
        // The list read again stands on the operator on screen, and so does the picker.
        if (shown) page->chooseOperator(shown);
        return VacationSheetReport(dm, lists, period, site());
    }));
}

}  // namespace

void DeclareSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm, StaffLists& lists) {
    windows.add(QStringLiteral("Zovozacsopmodosit"), [&dm] { return new TZovozacsopmodosit(dm); });
    windows.add(QStringLiteral("Zovozacsopfelvetel"), [&dm] { return new TZovozacsopfelvetel(dm); });
    windows.add(QStringLiteral("Zovozacsopjogment"), [&dm] { return new TZovozacsopjogment(dm); });
    windows.add(QStringLiteral("Zovozacsopjogbetolt"), [&dm] { return new TZovozacsopjogbetolt(dm); });
    windows.add(QStringLiteral("Alkcsoptagsagfelvetel"),
                [&dm, &lists] { return new TAlkcsoptagsagfelvetel(dm, lists); });
    windows.add(QStringLiteral("Alkprgfelvetel"), [&dm, &lists] { return new TAlkprgfelvetel(dm, lists); });
    windows.add(QStringLiteral("Zovozaegyebadatok"), [&dm] { return new TZovozaegyebadatok(dm); });
    // The list kind is copied into each factory, because the factory outlives this loop; the row
    // "Zovozagyermek", for example, yields an editor for LookupList::Children.
    for (const auto& editor : kListEditors)
        windows.add(QString::fromLatin1(editor.window),
                    [&dm, list = editor.list] { return new TZovozalista(dm, list); });
}

void ConnectSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm, StaffLists& lists, TZovozamodosit& main) {
    TDolgozoTab* page = main.dolgozo();
    // Asked anew on each call, so a dialog records the operator chosen at that time and not the
    // one chosen while the windows were being connected.
    auto selected = [page] { return page->chosenOperator(); };
    auto loggedIn = [&main] { return main.LoggedInOperatorKey(); };

    auto* groups = windows.get<TZovozacsopmodosit>(QStringLiteral("Zovozacsopmodosit"));
    auto* newGroup = windows.get<TZovozacsopfelvetel>(QStringLiteral("Zovozacsopfelvetel"));
    auto* save = windows.get<TZovozacsopjogment>(QStringLiteral("Zovozacsopjogment"));
    auto* load = windows.get<TZovozacsopjogbetolt>(QStringLiteral("Zovozacsopjogbetolt"));
    newGroup->setRecorder(selected);
    save->setRecorder(selected);
    load->setRecorder(selected);
    groups->setLoggedInOperator(loggedIn);
    groups->setDialogs(newGroup, load, save);
    main.setSettingsDialog(QStringLiteral("BitBtn16"), groups);

    auto* add = windows.get<TZovozaegyebadatok>(QStringLiteral("Zovozaegyebadatok"));
    add->setRecorder(selected);
    for (const auto& editor : kListEditors) {
        auto* window = windows.get<TZovozalista>(QString::fromLatin1(editor.window));
        // All the list editors share this one add dialog, so whatever is set on it for one editor
        // is still set when another opens it.
        window->setAddDialog(add);
        main.setSettingsDialog(QString::fromLatin1(editor.button), window);
    }
    page->setDialog(QStringLiteral("BitBtn4"),
                    windows.get<TAlkcsoptagsagfelvetel>(QStringLiteral("Alkcsoptagsagfelvetel")));
    ConnectReports(dm, lists, main);
    page->setDialog(QStringLiteral("BitBtn8"), windows.get<TAlkprgfelvetel>(QStringLiteral("Alkprgfelvetel")));
}

}  // namespace zovoza
