/*
 * Reads and writes member groups and memberships for the group windows. The reads fill a plain
 * list, a read-only grid dataset or the group combo box; the writes go through stored procedures,
 * using CallAndCommit for additions and DeleteListRow for removals. MemberGroups turns down the
 * day-ticket group and missing choices with a warning before the database is called.
 */
#include "frontdesk/members/MemberGroups.h"

#include "core/ListEditing.h"
#include "core/MemberLists.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"

namespace kelvora {

QString GroupMembersSql() {
    // The membership key as second sort field gives members of the same name a fixed order.
    return QStringLiteral(
        "select T.NEV, T.EAN, TCST.AZON from TAGOKCSOPTAGSAG TCST, TAGOK T "
        "where TCST.TAGOKAZON = T.AZON and TCST.TAGOKCSOPAZON = :Tcstazon order by T.NEV, TCST.AZON");
}

QList<GroupMember> GroupMembers(db::Connection& connection, int group) {
    db::Query q(connection, QStringLiteral("GroupMembers"));
    q.setSql(GroupMembersSql());
    q.setParam(QStringLiteral("Tcstazon"), group);
    QList<GroupMember> out;
    // Fields 0, 1 and 2 follow the select list of GroupMembersSql, so a change of its columns has
    // to be made here too.
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).toString(), q.field(1).toString(), q.field(2).toInt()});
    q.close();
    return out;
}

std::unique_ptr<db::Dataset> MakeGroupMemberList(db::Connection& connection) {
    db::DatasetOptions o;
    o.readOnly = true;
    o.noInsert = true;
    o.noDelete = true;
    // The dataset comes back closed and without a group; ListGroupOn sets :Tcstazon and opens it.
    return std::make_unique<db::Dataset>(connection, QStringLiteral("Query1"), GroupMembersSql(), o);
}

void ListGroupOn(db::Dataset& list, int group) {
    list.close();
    list.setParam(QStringLiteral("Tcstazon"), group);
    list.open();
    list.fetchAll();
}

void OpenGroupLists(db::DataModule& dm, bool withMembers) {
    const MemberLists lists(dm);
    // A list that is already open is left alone and keeps its current row.
    if (!lists.memberGroups().isOpen()) lists.memberGroups().open();
    if (withMembers && !lists.members().isOpen()) lists.members().open();
}

void BindGroupChoice(db::DataModule& dm, ui::DBLookupComboBox* groups) {
    db::Dataset& list = MemberLists(dm).memberGroups();
    list.fetchAll();
    groups->bindList(&list, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // Standing on the current group is no choice by the operator, so its signals are held back.
    // When the key is not among the items findData gives -1 and nothing is chosen.
    const QSignalBlocker block(groups);
    groups->setCurrentIndex(groups->findData(CurrentKey(&list)));
}

// Without a current group the empty key converts to 0, which addMember refuses as no group chosen.
int CurrentGroup(db::DataModule& dm) { return CurrentKey(MemberLists(dm).findMemberGroups()).toInt(); }

void ReloadMemberships(db::DataModule& dm) {
    db::Dataset& memberships = MemberLists(dm).groupMemberships();
    // A closed list has nothing out of date to show and stays closed.
    if (!memberships.isOpen()) return;
    memberships.close();
    memberships.open();
}

void MemberGroups::addGroup(const QString& name, const QString& note, const QVariant& recorder) {
    ui::BusyCursor busy;
    CallAndCommit(
        dm_, QStringLiteral("PROC_TAGOKCSOP_BESZURAS"),
        {{QStringLiteral("MEGNEV"), name}, {QStringLiteral("MEGJEGY"), note}, {QStringLiteral("ALKAZON"), recorder}});
}

bool MemberGroups::deleteGroup(int group) {
    // Refused before DeleteListRow, so the operator is not asked to confirm a deletion that cannot
    // happen.
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupNotDeletable);
        return false;
    }
    return DeleteListRow(dm_, QStringLiteral("PROC_TAGOKCSOP_TORLES"), group);
}

bool MemberGroups::addMember(int member, int group, const QVariant& recorder) {
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupTakesNoMember);
        return false;
    }
    // Tested after the day-ticket group, so group 1 gets its own message and 0 or less gets this
    // one.
    if (group <= 0) {
        ui::Messages::warning(kNoGroupChosen);
        return false;
    }
    // Members 1 and 2 stand for the day-ticket and group buyers, never for a person.
    if (member <= 2) {
        ui::Messages::warning(kNoMemberChosen);
        return false;
    }
    ui::BusyCursor busy;
    CallAndCommit(dm_, QStringLiteral("PROC_TAGOKCSOPTAGSAG_BESZURAS"),
                  {{QStringLiteral("TAGOKAZON"), member},
                   {QStringLiteral("TAGOKCSOPAZON"), group},
                   {QStringLiteral("ALKAZON"), recorder}});
    return true;
}

bool MemberGroups::removeMembership(int membership) {
    return DeleteListRow(dm_, QStringLiteral("PROC_TAGOKCSOPTAGSAG_TORLES"), membership);
}

}  // namespace kelvora
