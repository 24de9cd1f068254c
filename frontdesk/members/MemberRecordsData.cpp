/*
 * Writes a member's health entries and extra codes through stored procedures, each method inside
 * one ActionGuard that is committed at the end. A method that leaves earlier, by a return or an
 * exception, does not reach the commit.
 */
#include "frontdesk/members/MemberRecordsData.h"

#include "core/MemberLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"
#include "frontdesk/members/ExtraCodes.h"

namespace kelvora {

void MemberRecordsData::addHealthEntry(const QVariant& member, const QString& text, const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("PROC_TAGOKPACIENS_BESZURAS"));
    insert.clearParams();
    insert.setParam(QStringLiteral("TAGOKAZON"), member);
    insert.setParam(QStringLiteral("MEGJEGY"), text);
    insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
    insert.execute();
    db::Dataset& entries = MemberLists(dm_).healthEntries();
    // The list is closed and opened again to pick up the new entry. This stands before the commit,
    // so an entry whose list cannot be read again is not committed either.
    entries.close();
    entries.open();
    entries.first();
    guard.commit();
}

void MemberRecordsData::deleteHealthEntry(const QVariant& entry) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("PROC_TAGOKPACIENS_TORLES"));
    remove.clearParams();
    remove.setParam(QStringLiteral("MELYIK"), entry);
    remove.execute();
    guard.commit();
}

std::optional<QString> MemberRecordsData::addExtraCode(int member, const QString& name, const QString& code,
                                                       const QString& remark, const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    // Checked inside the same action as the insert. Returning the holder's name here leaves before
    // the procedure is called, so nothing is written; nullopt at the end means the code was
    // stored.
    if (auto holder = OtherHolderOfCode(dm_.connection(), code, member)) return holder;
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Tagokeanok_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("NEV"), name);
    p.setParam(QStringLiteral("TAGOKAZON"), member);
    p.setParam(QStringLiteral("EAN"), code);
    p.setParam(QStringLiteral("MEGJEGY"), remark);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
    return std::nullopt;
}

}  // namespace kelvora
