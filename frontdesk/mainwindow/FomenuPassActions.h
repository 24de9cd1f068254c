#pragma once
// What the "Főmenü" tab's pass buttons decide themselves before they open a window or write:
// the refusals of the validity and instalment buttons and the activation from today.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace kelvora {

inline const QString kInstalmentPassRefused = QStringLiteral("Ezt a bérletet részletre vették!");
inline const QString kNotInstalmentPass = QStringLiteral("Ezt a bérletet nem részletre vették!");
inline const QString kNoOpenInstalment =
    QStringLiteral("Ezt a bérletet nem részletre vették vagy minden részlet be lett fizetve!");
inline const QString kAlreadyValid = QStringLiteral("Ez a bérlet már érvényes!");
inline const QString kActivationQuestion = QStringLiteral("Valóban módosítja a bérlet érvényességét a mai dátumra?");

// "Érv+" and "Érv-": a pass sold in instalments (OSSZESRESZLET not null) is refused.
std::optional<QString> ValidityChangeRefusal(const QVariant& allInstalments);
// "Rész+" ("+") and "Rész-" ("-") by OSSZESRESZLET and RESZLET.
std::optional<QString> InstalmentChangeRefusal(bool pay, const QVariant& allInstalments,
                                               const QVariant& openInstalments);
// "Sz+": a suspension that has not ended yet must be removed first; nothing when there is none
// or it ended before today.
std::optional<QString> CurrentSuspensionRefusal(const QDate& today, const QDate& from, const QDate& until);
// "Sz+": the operator's limit (unless BERLETSZUNVAN is 'F') against the pass's earlier suspensions.
// An operator held to a limit (BERLETSZUNSZER) that was never set may not suspend at all.
std::optional<QString> SuspensionLimitRefusal(const QVariant& limitApplies, const QVariant& limit, int earlier);
// "Sz-": the suspended days still to come, given back from the expiry and the validity end:
// from today when the suspension has begun, else all of it; both ends counted.
int SuspensionDaysToGiveBack(const QDate& today, const QDate& from, const QDate& until);
// "2026.12.10. -> 2026.12.19."
QString SuspensionRange(const QDate& from, const QDate& until);
inline const QString kNoSuspension = QStringLiteral("Nem volt megadva a bérletre szüneteltetés!");
inline const QString kEndedSuspensionCleared =
    QStringLiteral("A bérletre már lejárt szüneteltetés volt megadva, töröltük!");

// "-": what the delete button decides before the deletion dialog opens.
struct PassDeletionFacts {
    bool onlyOwnSales = false;  // the operator's CSAKSAJATBTOROL is 'T'
    int operatorId = 0;
    QString operatorName;
    int soldBy = 0;  // ALKAZON of the pass
    QDateTime now;
    QDate expiry;  // LEJARDATUM
    int occasions = 0;
    bool dayTicket = false;
    bool coursePass = false;
    QList<int> groups;  // the pass groups of the pass type
};
struct PassDeletionDecision {
    std::optional<QString> notice;   // shown, the deletion goes on
    std::optional<QString> refusal;  // shown, nothing more
};
PassDeletionDecision DecidePassDeletion(const PassDeletionFacts& facts);
inline const QString kExpiredPassNotDeleted =
    QStringLiteral("Lejárt bérletet nem lehet törölni, majd a gép automatikusan törli!");
inline const QString kCoursePassNotDeleted = QStringLiteral("Tanfolyami bérletet és napijegyet nem lehet törölni!");
inline const QString kTypeWithoutGroup =
    QStringLiteral("Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!");
inline const QString kFacilityDayTicketNotDeleted =
    QStringLiteral("Ezt a bérletet vagy napijegyet a Főmenüben nem lehet törölni!");

// "A": the days the first day of validity moves back to reach today; nothing when the pass
// is already valid (today is not before its first day).
std::optional<int> ActivationDays(const QDate& today, const QDate& validFrom);
// The change log's remark of an activation: "2026.12.20.->2026.12.14.".
QString ActivationNote(const QDate& oldValidFrom, const QDate& today);

}  // namespace kelvora
