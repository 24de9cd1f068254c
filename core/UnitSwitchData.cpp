/*
 * Puts a business unit into force across the running program. A table ties each booking board's
 * tab page to a resource query filtered by the unit and to the lists that go with it. Both public
 * ways in end in applyUnit: one takes the unit list's current row, the other looks up a key and
 * moves the list to it first. applyUnit sets the captions, the warehouse and the session before it
 * reloads the boards in view and calls their tabs' hooks.
 */
#include "core/UnitSwitchData.h"

#include "core/FrontDeskTabs.h"
#include "core/MainFrame.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "core/SessionRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/FileVersion.h"
#include "shared/WindowRegistry.h"

#include <QStringList>

namespace kelvora {
namespace {

// A board's resource list by the unit, its detail lists, and the lists it needs open.
struct BoardLists {
    int page;
    const char* resources;
    const char* statement;
    QStringList details;  // closed before and reopened after
    QStringList needed;   // opened when closed
};

// Built once, at the first call. The order of the entries is also the order in which a unit switch
// reloads the boards.
const QList<BoardLists>& boardLists() {
    static const QList<BoardLists> boards{
        {TabAerobic,
         "Terem",
         "select * from TEREM where aktiv='T' and Egysegazon=:Egysegazon order by megnev",
         {},
         {"Teremcsop", "Orarend", "Orarendzar"}},
        {TabSzoli,
         "Gepekcsop",
         "select * from Gepekcsop where Egysegazon=:Egysegazon and Aktiv='T' order by megnev",
         {"Gepek"},
         {"Gepek"}},
        {TabFallabda,
         "Palyakcsop",
         "select * from Palyakcsop where Egysegazon=:Egysegazon and Aktiv='T' order by megnev",
         {"Palyak"},
         {"Palyak"}},
        {TabMasszazs,
         "Agyakcsop",
         "select * from Agyakcsop where Egysegazon=:Egysegazon and Aktiv='T' order by megnev",
         {"Agyak"},
         {"Agyak"}},
        {TabUszas,
         "Medence",
         "select * from Medence where aktiv='T' and Egysegazon=:Egysegazon order by megnev",
         {},
         {"Medencecsop", "UOrarend", "UOrarendzar"}},
    };
    return boards;
}

void reloadResources(db::DataModule& dm, const BoardLists& board, int unit) {
    // The details go first, so none is open while the statement of its group list is replaced. For
    // TabSzoli, Gepek stands in both lists: it is closed here, found closed by the last loop and
    // opened again there. A detail missing from `needed` would stay closed.
    for (const QString& detail : board.details) dm.dataset(detail).close();
    db::Dataset& resources = dm.dataset(QString::fromLatin1(board.resources));
    resources.close();
    resources.setSql(QString::fromLatin1(board.statement));
    resources.setParam(QStringLiteral("Egysegazon"), unit);
    resources.open();
    resources.first();
    resources.fetchAll();
    // A needed list that is already open is left as it is; only those also named in `details` are
    // sure to be read afresh.
    for (const QString& needed : board.needed)
        if (db::Dataset& ds = dm.dataset(needed); !ds.isOpen()) ds.open();
}

}  // namespace

QList<int> UnitBoardPages() {
    QList<int> pages;
    for (const BoardLists& board : boardLists()) pages << board.page;
    return pages;
}

void ReloadBoardResources(db::DataModule& dm, int page, int unit) {
    // A page without an entry in the table matches nothing, so the call does nothing.
    for (const BoardLists& board : boardLists())
        if (board.page == page) reloadResources(dm, board, unit);
}

std::unique_ptr<db::Dataset> UnitChoices(db::DataModule& dm) {
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    // The inner join leaves out an active unit whose RAKTARAZON is null or matches no RAKTAR row.
    // The caller owns the returned dataset.
    auto units = std::make_unique<db::Dataset>(
        dm.connection(), QStringLiteral("EgysegValasztas"),
        QStringLiteral("select E.AZON, E.MEGNEV, E.RAKTARAZON from EGYSEG E, RAKTAR R where E.RAKTARAZON = R.AZON and "
                       "E.AKTIV = 'T'"),
        readOnly);
    units->open();
    units->fetchAll();
    return units;
}

namespace {

void applyUnit(db::DataModule& dm, ui::WindowRegistry& windows, const ListedUnit& listed) {
    const int unit = listed.key;
    const QString& name = listed.name;
    const int warehouse = listed.warehouse;
    // Without a front desk frame the caption, the warehouse and the session still follow the unit;
    // only the information line, the boards and the hooks are passed over.
    FrontDeskFrame* frame = FindFrontDeskFrame(windows);
    if (frame) frame->setUnitLine(QLatin1Char('[') + name + QLatin1Char(']'));
    if (auto* main = windows.role<MainFrame>())
        main->setCaption(QStringLiteral("Vellomar ") + GetFileVersion() + QStringLiteral(" v. / ") + name);
    PlaceWarehouse(dm, warehouse);
    // Set before the loops below, so that a hook asking the session already finds the new unit and
    // warehouse there.
    if (Session* session = FindSession(windows)) session->setUnit(unit, name, warehouse);
    // A board the operator does not see keeps its lists until its tab is shown again.
    for (int page : UnitBoardPages()) {
        if (!frame || !frame->tabShown(page)) continue;
        ReloadBoardResources(dm, page, unit);
        if (TabContent* hooks = frame->tabHooks(page)) hooks->businessUnitApplied();
    }
    // The courses and finance tabs read the unit's rows whenever they are shown; the one in view follows now.
    for (int page : {TabTanfolyamok, TabPenzugy})
        if (frame && frame->tabShown(page))
            if (TabContent* hooks = frame->tabHooks(page)) hooks->businessUnitApplied();
}

}  // namespace

void ApplyBusinessUnit(db::DataModule& dm, ui::WindowRegistry& windows) {
    applyUnit(dm, windows, CurrentListedUnit(dm));
}

void ApplyBusinessUnitKey(db::DataModule& dm, ui::WindowRegistry& windows, const QVariant& unit) {
    // The lookup comes before any change, so an unknown key returns with the unit list, the
    // windows and the session untouched.
    const std::optional<ListedUnit> listed = FindListedUnit(dm.connection(), unit);
    if (!listed) return;
    // Windows not yet handed the session read the unit from the list's current row.
    RestoreUnit(dm, listed->key);
    applyUnit(dm, windows, *listed);
}

}  // namespace kelvora
