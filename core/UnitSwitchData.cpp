#include "core/UnitSwitchData.h"

#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"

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
    for (const QString& detail : board.details) dm.dataset(detail).close();
    db::Dataset& resources = dm.dataset(QString::fromLatin1(board.resources));
    resources.close();
    resources.setSql(QString::fromLatin1(board.statement));
    resources.setParam(QStringLiteral("Egysegazon"), unit);
    resources.open();
    resources.first();
    resources.fetchAll();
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
    for (const BoardLists& board : boardLists())
        if (board.page == page) reloadResources(dm, board, unit);
}

}  // namespace kelvora
