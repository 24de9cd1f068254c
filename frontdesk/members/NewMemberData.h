#pragma once
// What the new-member form reads: the workstation's switches for it, the PE days it offers,
// and whether an active member already has the name or the code typed.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db {
class Connection;
}

namespace kelvora {

// The workstation's settings row (IBINI) as the form uses it.
struct NewMemberStation {
    bool generateCodes = false;  // VONALKODGENTAG
    bool printCard = false;      // NYOMTATTAGSAGI
    QString photoFolder;         // FENYKEPPATH
};

class NewMemberData {
public:
    explicit NewMemberData(db::Connection& connection) : conn_(connection) {}

    // All off for a workstation not found.
    NewMemberStation station(int workstation);
    // The active weekdays: key (as stored) and name, by key.
    QList<std::pair<QVariant, QString>> peDays();
    // A member of the list (active, key above 2) has this name, letter case aside.
    bool nameTaken(const QString& name);
    // The name of the member of the list with this code, letter case aside; empty for none.
    QString memberWithCode(const QString& code);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
