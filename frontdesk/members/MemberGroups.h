#pragma once
// Member groups (TAGOKCSOP) and memberships (TAGOKCSOPTAGSAG): the writes of the group
// windows, each one action through the list editors' shared steps, and the member list of a group. Group 1 belongs to the
// day-ticket buyers: it is never deleted and never takes a member.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

inline const QString kDayTicketGroupTakesNoMember = QStringLiteral("Tagot nem lehet napijegyes csoportba besorolni!");
inline const QString kDayTicketGroupNotDeletable = QStringLiteral("A napijegyesek csoportja nem törölhető!");
inline const QString kNoGroupChosen = QStringLiteral("Nincs kiválasztva tagcsoport!");
inline const QString kNoMemberChosen = QStringLiteral("Nincs kiválasztva tag!");
constexpr int kDayTicketGroup = 1;

struct GroupMember {
    QString name;        // TAGOK.NEV
    QString code;        // TAGOK.EAN
    int membership = 0;  // TAGOKCSOPTAGSAG.AZON
};

// Every member of the group, active or not, by name (one row per membership).
QList<GroupMember> GroupMembers(db::Connection& connection, int group);
// The same list as SQL over TAGOKCSOPTAGSAG and TAGOK, with the group as :Tcstazon.
QString GroupMembersSql();
// That list for a grid, read-only; ListGroupOn reopens it on a group with every row read.
std::unique_ptr<db::Dataset> MakeGroupMemberList(db::Connection& connection);
void ListGroupOn(db::Dataset& list, int group);

// The lists a group window reads, opened when closed: the groups and, when asked, the
// members. The recording operator is the session's.
void OpenGroupLists(db::DataModule& dm, bool withMembers);
// The group lookup over Tagokcsop (every row read), standing on its current group.
void BindGroupChoice(db::DataModule& dm, ui::DBLookupComboBox* groups);
// The key of Tagokcsop's current group; 0 without one.
int CurrentGroup(db::DataModule& dm);
// The member editor's list of the member's groups reads the database again.
void ReloadMemberships(db::DataModule& dm);

class MemberGroups {
public:
    explicit MemberGroups(db::DataModule& dm) : dm_(dm) {}

    // A refusal is thrown, nothing stored.
    void addGroup(const QString& name, const QString& note, const QVariant& recorder);
    // False, saying why, for the day-ticket group; otherwise, after "Valóban törli?", the group
    // and its memberships go. False when the operator said no or the database refused.
    bool deleteGroup(int group);
    // False, saying why, for the day-ticket group or without a group or member; a second
    // membership of the same member is stored as the first was.
    bool addMember(int member, int group, const QVariant& recorder);
    // After "Valóban törli?"; false when the operator said no or the database refused.
    bool removeMembership(int membership);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
