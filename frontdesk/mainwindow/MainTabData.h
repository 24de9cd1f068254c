#pragma once
// What the "Főmenü" tab reads: the data module's lists it shows (today's passes and product
// lines, the members with open credit, the saved quick queries) and the few counts its
// buttons need (the day's cash totals, a pass type's groups, a pass's earlier suspensions).
#include "core/ChangeLog.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The statement of a cash-total button: 'B' passes, 'N' day tickets, 'E' products.
QStringList CashTotalSql(char button);

struct CashTotal {
    QVariant amount;
    QVariant count;
};

class MainTabData {
public:
    explicit MainTabData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& passList();        // BTorzsQuery1: the passes and day tickets sold today
    db::Dataset& productLines();    // KTorzsQuery1: today's product lines of the unit
    db::Dataset& creditMembers();   // Hitel
    db::Dataset& passQueries();     // LekerdezesB: the saved pass queries
    db::Dataset& productQueries();  // LekerdezesK: the saved product queries
    db::Dataset& products();        // Kaja
    // The key of the member Tagok stands on; null while it stands on none (or a test's data module lacks it).
    QVariant currentMember() const;
    // Lists a data module may not hold (a test's): null then.
    db::Dataset* findCabinetStock();  // Szekrenykeszlet
    db::Dataset* findSellers();       // Elado
    // Whether a list following a change log (of passes or of product lines) must be read again:
    // a change new to it was committed, at this desk or another. When it must be read whole,
    // the log's place is noted first.
    bool listChanged(ChangeLogFollower& follower, const ChangeLogTable& log);

    // The cash taken on `day` by a cash-total button's kind ('B', 'N', 'E').
    CashTotal cashTotal(char kind, const QDate& day);
    // The pass groups of a pass type.
    QList<int> passGroupsOf(const QVariant& passType);
    // How often the pass was suspended before ("Sz+" changes).
    int earlierSuspensions(const QVariant& pass);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
