/*
 * Supplies the settings windows with their lists and runs their direct writes through one borrowed
 * data module, which must outlive this object. The one-line getters return references to shared
 * datasets, so a changed statement is seen by everyone using them, while the two list factories
 * give the caller a dataset of its own. Writes open a guard, execute and commit last, so an
 * exception skips the commit. The address and day writes leave rereading the lists to the caller.
 */
#include "frontdesk/settings/SettingsData.h"

#include "core/MemberLists.h"
#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"

namespace kelvora {

db::Dataset& SettingsData::systemRow() const { return SystemRows(dm_); }
db::Dataset& SettingsData::currencies() const { return dm_.dataset(QStringLiteral("Valuta")); }
db::Dataset& SettingsData::sellers() const { return MemberLists(dm_).sellers(); }
db::Dataset& SettingsData::emailAddresses() const { return dm_.dataset(QStringLiteral("Emailcim")); }
db::Dataset& SettingsData::days() const { return dm_.dataset(QStringLiteral("Napok")); }

void SettingsData::readEmailAddresses() const {
    db::Dataset& list = emailAddresses();
    // Closing first makes open() run the query anew, so addresses added or deleted since then show
    // up.
    list.close();
    list.setSql(QStringLiteral("select * from Emailcim order by megnev"));
    list.open();
    list.fetchAll();  // a short list of the club's own addresses
}

std::unique_ptr<db::Dataset> SettingsData::rightsWindowList() const {
    return std::make_unique<db::Dataset>(dm_.connection(), QStringLiteral("Jogokcsop"),
                                         QStringLiteral("select * from JOGOKCSOP order by megnev"));
}

// Nothing binds :AZON here; the window's key has to be supplied before the rows are read.
std::unique_ptr<db::Dataset> SettingsData::windowTextFieldList() const {
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("Jogok"),
        QStringLiteral("select * from JOGOK  where JOGOKCSOPAZON = :AZON and KOMPTIPUSEN='TEdit' order by megnev"));
}

// The column is upper-cased but the parameter is not, so `program` must come in capitals: "abc"
// matches no row, even one stored as "abc".
QList<RequiredFieldMark> SettingsData::requiredFieldMarks(const QString& program) const {
    db::Query q(dm_.connection(), QStringLiteral("RendszerKitoltendo"));
    q.setSql(
        QStringLiteral("select FORMNAME, KOMPNAME, KITOLTENDO from JOGOK where KOMPTIPUSEN='TEdit' and "
                       "upper(EXE) = :Prg"));
    q.setParam(QStringLiteral("Prg"), program);
    QList<RequiredFieldMark> marks;
    // A KITOLTENDO other than capital T, null included, counts as not required.
    for (q.open(); !q.eof(); q.next())
        marks.append(RequiredFieldMark{q.field(0).toString(), q.field(1).toString(),
                                       q.field(2).toString() == QLatin1String("T")});
    q.close();
    return marks;
}

void SettingsData::setEveryMembersCreditLimit(const db::Decimal& amount) const {
    {
        // The inner block ends the guard before the member list is reopened, keeping the reread
        // outside the action.
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection(), QStringLiteral("MembersCreditLimit"));
        q.setSql(QStringLiteral("UPDATE TAGOK Set HITELKERET=:Osszeg"));
        q.setParam(QStringLiteral("Osszeg"), QVariant::fromValue(amount));
        // q is captured by reference with its amount already bound, so the statement can be
        // executed again without being rebuilt.
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        guard.commit();
    }
    // A missing or closed member list is left alone; only an open one would go on showing the old
    // limits.
    if (db::Dataset* members = MemberLists(dm_).findMembers(); members && members->isOpen())
        members->reopenKeepPosition();
}

void SettingsData::deleteEmailAddress(const QVariant& key) const {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Emailcim_Torles"));
    // The procedure object is the module's own, handed out by reference, so values left from an
    // earlier call are cleared first.
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), key);
    p.execute();
    guard.commit();
}

void SettingsData::addEmailAddress(const QString& name, const QString& email, const QString& remark,
                                   const QVariant& operatorKey) const {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Emailcim_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("MEGNEV"), name);
    p.setParam(QStringLiteral("EMAIL"), email);
    p.setParam(QStringLiteral("MEGJEGY"), remark);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
}

void SettingsData::addDay(const QString& day, const QString& remark, const QVariant& operatorKey) const {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Napok_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("MEGNEV"), day);
    p.setParam(QStringLiteral("MEGJEGY"), remark);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
}

}  // namespace kelvora
