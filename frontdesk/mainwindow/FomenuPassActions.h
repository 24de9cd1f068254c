#pragma once
// What the "Főmenü" tab's pass buttons decide themselves before they open a window or write:
// the refusals of the validity and instalment buttons and the activation from today.
#include <QDate>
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
// "A": the days the first day of validity moves back to reach today; nothing when the pass
// is already valid (today is not before its first day).
std::optional<int> ActivationDays(const QDate& today, const QDate& validFrom);
// The change log's remark of an activation: "2026.12.20.->2026.12.14.".
QString ActivationNote(const QDate& oldValidFrom, const QDate& today);

}  // namespace kelvora
