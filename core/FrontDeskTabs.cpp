/*
 * Holds the fixed description of every front-desk tab and the small helpers that read it or act on
 * a tab's code field. Callers pass a page index; one bounds-checked lookup picks the row, and the
 * name and caption helpers convert its strings. The table is constant, so the references handed
 * out stay valid while the program runs. The last functions tie the main window's roles to one
 * window name and find the frame again through the registry.
 */
#include "core/FrontDeskTabs.h"

#include "core/MainFrame.h"
#include "core/Session.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <array>

namespace kelvora {
namespace {

// A row's position is its page index, and the sheet numbers do not follow it: page 1 is TabSheet3.
// Moving a row would give a page another tab's booking procedures and filters. Fields left out
// keep the struct's defaults, so a row without a kind books on no board. The pass filters start
// with "and" and use the alias BCS, so they need a query with both a condition before them and
// that alias. The first filter tests for null separately because in SQL a null never satisfies
// "not in".
const std::array<FrontDeskTabInfo, kFrontDeskTabCount> kTabs{{
    {.sheet = "TabSheet1",
     .caption = "Főmenü",
     .codeField = "Edit1",
     .passFilter = "and (BCS.Focsoportszam is null or BCS.Focsoportszam not in (2,3,4,5,7,8,9))",
     .noPassText = "Főmenüben nem lehet bejelentkeztetni !"},
    {.sheet = "TabSheet3",
     .caption = "Aerobic - Jóga",
     .codeField = "Edit2",
     .kind = BoardKind::Timetable,
     .resources = "Terem",
     .bookingLists = "Aer",
     .listCount = 6,
     .insertProc = "PROC_AEROBIC_BESZURAS",
     .deleteProc = "Proc_Aerobic_Torles",
     .markProc = "P_Aerobic_Modositas",
     .resourceParam = "TEREMAZON",
     .passFilter = "and BCS.Focsoportszam in (2,9)",
     .mainGroups = {2, 9},
     .noPassText = "Érvényes aerobic vagy jóga bérlete nincs !",
     .entryPassGroup = 2,
     .colourGroup = 2},
    {.sheet = "TabSheet4",
     .caption = "Szoli - Szauna",
     .codeField = "Edit3",
     .kind = BoardKind::ResourceGroup,
     .resources = "Gepekcsop",
     .bookingLists = "Szoli",
     .listCount = 4,
     .insertProc = "PROC_SZOLI_BESZURAS",
     .deleteProc = "Proc_Szoli_Torles",
     .markProc = "P_Szoli_Modositas",
     .resourceParam = "GEPEKAZON",
     .groupParam = "GEPEKCSOPAZON",
     .passFilter = "and BCS.Focsoportszam in (3,4)",
     .mainGroups = {3, 4},
     .noPassText = "Érvényes szoli vagy szauna bérlete nincs !",
     .entryPassGroup = 3,
     .colourGroup = 3},
    {.sheet = "TabSheet5",
     .caption = "Fallabda",
     .codeField = "Edit4",
     .kind = BoardKind::ResourceGroup,
     .resources = "Palyakcsop",
     .bookingLists = "Fall",
     .listCount = 4,
     .insertProc = "PROC_FALL_BESZURAS",
     .deleteProc = "Proc_Fall_Torles",
     .markProc = "P_Fall_Modositas",
     .resourceParam = "PALYAKAZON",
     .groupParam = "PALYAKCSOPAZON",
     .passFilter = "and BCS.Focsoportszam=5",
     .mainGroups = {5, 0},
     .noPassText = "Érvényes fallabda bérlete nincs !",
     .entryPassGroup = 5,
     .colourGroup = 5},
    {.sheet = "TabSheet7",
     .caption = "Masszázs",
     .codeField = "Edit6",
     .kind = BoardKind::ResourceGroup,
     .resources = "Agyakcsop",
     .bookingLists = "Agy",
     .listCount = 4,
     .insertProc = "PROC_AGY_BESZURAS",
     .deleteProc = "P_Agy_Torles",
     .markProc = "P_Agy_Modositas",
     .resourceParam = "AGYAKAZON",
     .groupParam = "AGYAKCSOPAZON",
     .passFilter = "and BCS.Focsoportszam=7",
     .mainGroups = {7, 0},
     .noPassText = "Érvényes masszázs bérlete nincs !",
     .colourGroup = 7},
    {.sheet = "TabSheet8",
     .caption = "Úszás",
     .codeField = "Edit7",
     .kind = BoardKind::Timetable,
     .resources = "Medence",
     .bookingLists = "Uszas",
     .listCount = 6,
     .insertProc = "PROC_USZAS_BESZURAS",
     .deleteProc = "P_Uszas_Torles",
     .markProc = "P_Uszas_Modositas",
     .resourceParam = "MEDENCEAZON",
     .passFilter = "and BCS.Focsoportszam=8",
     .mainGroups = {8, 0},
     .noPassText = "Érvényes úszás bérlete nincs !",
     .colourGroup = 8},
    {.sheet = "TabSheet9",
     .caption = "Tanfolyamok",
     .codeField = "Edit5",
     .kind = BoardKind::Course,
     .resources = "Tanfolyamidopont",
     .insertProc = "PROC_TANFOLYAMBELEPES_BESZURAS",
     .deleteProc = "P_Tanfolyambelepes_Torles",
     .resourceParam = "TEREMAZON",
     .noPassText = "Érvényes tanfolyam bérlete nincs !"},
    {.sheet = "TabSheet6", .caption = "Pénzügy", .noPassText = "Érvényes tanfolyam bérlete nincs !"},
    {.sheet = "TabSheet2", .caption = "Beállítások", .noPassText = "Érvényes tanfolyam bérlete nincs !"},
}};

// Its kind stays None and its unset strings are empty rather than null, so callers can convert
// them without a check.
const FrontDeskTabInfo kNoTab{.noPassText = "Érvényes tanfolyam bérlete nincs !"};

}  // namespace

const FrontDeskTabInfo& TabInfo(int page) {
    // The range is tested before the cast, since -1 as an unsigned index would become a huge
    // number.
    return page >= 0 && page < kFrontDeskTabCount ? kTabs[static_cast<std::size_t>(page)] : kNoTab;
}

QString TabSheetName(int page) { return QString::fromLatin1(TabInfo(page).sheet); }

// Captions hold accented letters such as "ő", which Latin-1 cannot represent, so they are decoded
// as UTF-8; the sheet and field names are plain ASCII.
QString DesignTabCaption(int page) { return QString::fromUtf8(TabInfo(page).caption); }

QString TabCodeField(int page) { return QString::fromLatin1(TabInfo(page).codeField); }

void TabContent::focusCodeField() const {
    QLineEdit* field = tabCodeField();
    // A tab without a code field returns null here. A field on a hidden page is not visible and
    // gets no focus, so the page has to be shown first.
    if (field && field->isEnabled() && field->isVisible()) field->setFocus(Qt::OtherFocusReason);
}

// Unlike focusing, clearing also works on a disabled or hidden field.
void TabContent::clearCodeField() const {
    if (QLineEdit* field = tabCodeField()) field->clear();
}

FrontDeskFrame* FindFrontDeskFrame(const ui::WindowRegistry& windows) { return windows.role<FrontDeskFrame>(); }

// All three roles must name the same window, because the session, the frame and the main frame are
// looked up separately. FindFrontDeskFrame depends on the FrontDeskFrame entry made here.
void ProvideMainWindowRoles(ui::WindowRegistry& windows, const QString& windowName) {
    windows.provide<SessionOwner>(windowName);
    windows.provide<FrontDeskFrame>(windowName);
    windows.provide<MainFrame>(windowName);
}

}  // namespace kelvora
