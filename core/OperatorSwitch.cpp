#include "core/OperatorSwitch.h"

#include "core/Session.h"
#include "core/ShiftRecords.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/SessionTables.h"
#include "shared/OperatorCode.h"
#include "shared/Rights.h"

#include <QtGlobal>
#include <exception>

namespace kelvora {

QStringList SwitchCheck::refusalMessages() const {
    // The right code at an open till: the rights group is the one reason, said once.
    if (codeOk && tillOk && !groupOk) return {kRightsGroupMessage};
    QStringList messages{tillClosed ? kMainTillClosedMessage : kWrongCodeMessage};
    if (!groupOk) messages << kRightsGroupMessage;
    return messages;
}

SwitchCheck CheckSwitchCandidate(db::DataModule& dm, const WorkstationSettings& workstation, int candidate,
                                 const QString& code, const QDate& today) {
    SwitchCheck check;
    db::Query q(dm.connection());
    // The list may be older than the row: a withdrawn operator or one no longer allowed
    // to log in is refused like a wrong code.
    q.setSql(QStringLiteral("select JELSZO from ALK where AZON = :A and AKTIV = 'T' and BELEPHET = 'T' and AZON > 1"));
    q.setParam(QStringLiteral("A"), candidate);
    q.open();
    check.codeOk = !q.eof() && VerifyOperatorCode(code, q.field(0).toString());
    q.close();

    q.setSql(QStringLiteral("select KASSZAZARVA from ASTAT where ALKAZON = :A and BELEPDATUM = :D"));
    q.setParam(QStringLiteral("A"), candidate);
    q.setParam(QStringLiteral("D"), today);
    q.open();
    check.tillClosed = !q.eof() && q.field(0).toString() == QLatin1String("T");
    q.close();
    check.tillOk = !workstation.tillControlled() || !check.tillClosed;

    q.setSql(QStringLiteral("select count(*) from Alkcsoptagsag where Alkazon=:Operator and Jog='T'"));
    q.setParam(QStringLiteral("Operator"), candidate);
    q.open();
    check.groupOk = q.field(0).toInt() == 1;
    q.close();
    return check;
}

db::Dataset& SwitchCandidates(db::DataModule& dm) { return dm.dataset(QStringLiteral("Alk2")); }

void SwitchOperator(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, int candidate,
                    const QDateTime& now) {
    db::Dataset& alk = db::operatorRows(dm);
    db::Dataset& astat = db::shiftRows(dm);
    session.positionRows(dm);
    const int previous = session.operatorKey();
    // The shift row of the operator on duty is the session's, wherever a window left the list.
    const QVariant keptShiftRow = session.tillDay().key();
    const QVariant recorded = session.tillDay().timeRecorded();
    // The rights are the newcomer's once the rows are written, the previous operator's again
    // when the switch fails.
    ui::RightsRegistry rights(dm, windows, candidate);
    QString name;
    RowValues newcomer;
    int shiftRow = 0;
    try {
        db::ActionGuard guard(dm.connection());
        WriteLogoutShiftRow(dm, previous, TimeWorked(recorded, session.SessionStart(), now), session.currencyKey());
        shiftRow = WriteLoginShiftRow(dm, candidate, session.currencyKey());
        // The shift rows read again, on the newcomer's row.
        astat.close();
        astat.open();
        astat.locate(QStringLiteral("AZON"), shiftRow);
        // The newcomer's row as it stands now (unit, till control, Caps Lock).
        alk.reopenKeepPosition();
        if (!alk.locate(QStringLiteral("AZON"), candidate))
            throw db::DbError(QStringLiteral("A kezelő nem található: %1").arg(candidate), 0, 0, QStringLiteral("ALK"));
        name = alk.field(QStringLiteral("NEV")).toString();
        newcomer = CurrentRowValues(alk);
        rights.ReleaseRights();
        rights.ApplyRights();
        guard.commit();
    } catch (...) {
        // The operator on duty stays, on their own shift row and with their own rights.
        session.positionRows(dm);
        astat.close();
        astat.open();
        astat.locate(QStringLiteral("AZON"), keptShiftRow);
        rights.setOperator(previous);
        try {
            rights.ReleaseRights();
            rights.ApplyRights();
        } catch (const std::exception& e) {
            // The switch's own failure is what the operator is told; this one goes to the log.
            qWarning("Kezelőváltás: a jogok nem álltak vissza: %s", e.what());
        }
        throw;
    }
    session.setOperator(candidate, name, now, newcomer);
    session.readTillDay(dm.connection(), shiftRow);
    db::Dataset& tempKep = dm.dataset(QStringLiteral("Temp_Kep"));
    if (!tempKep.isOpen()) tempKep.open();
    tempKep.locate(QStringLiteral("ALKAZON"), candidate);
}

}  // namespace kelvora
