#pragma once
// The operator switch of the front desk: the tests a candidate must pass (code, till,
// rights group) and the switch itself, in which the log-out row of the operator on
// duty, the log-in row of the new one and the change of rights land together.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Session;
class WorkstationSettings;

inline const QString kWrongCodeMessage = QStringLiteral("Hibás jelszó !!!");
inline const QString kMainTillClosedMessage =
    QStringLiteral("Mivel a főkassza zárva van, ezért nem léphetsz be a főprogramba !");
inline const QString kRightsGroupMessage = QStringLiteral(
    "Nincs jogcsoport hozzárendelve ehhez a felhasználóhoz vagy több jogcsoportba is be van sorolva egy helyett!!!");

struct SwitchCheck {
    bool codeOk = false;
    bool tillOk = false;
    bool groupOk = false;
    // The candidate's main till of the day is closed (it decides the first message).
    bool tillClosed = false;
    bool ok() const { return codeOk && tillOk && groupOk; }
    // What a refusal shows, in order.
    QStringList refusalMessages() const;
};

// Tests of a candidate read afresh from the database: an active operator who may log in
// and whose code matches the stored hash; the workstation not under till control or the
// candidate's main till of the day not closed; exactly one rights group.
SwitchCheck CheckSwitchCandidate(db::DataModule& dm, const WorkstationSettings& workstation, int candidate,
                                 const QString& code, const QDate& today);

// The operators the switch offers (the dialog's own list, Alk2, not the session's).
db::Dataset& SwitchCandidates(db::DataModule& dm);

// Switches the operator on duty to `candidate` at `now`: the log-out row of the operator
// on duty and the log-in row of the candidate through PROC_ASTAT_BESZURAS, Alk and Astat
// on the new rows, the rights of the previous operator released and the candidate's
// applied, the session's operator and start; all in one action. On a failure nothing
// is written, the operator on duty stays, with their rights, and the error is thrown.
void SwitchOperator(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, int candidate,
                    const QDateTime& now);

}  // namespace kelvora
