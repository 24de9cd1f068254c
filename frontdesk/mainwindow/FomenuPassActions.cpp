#include "frontdesk/mainwindow/FomenuPassActions.h"

namespace kelvora {
namespace {

bool missing(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

std::optional<QString> ValidityChangeRefusal(const QVariant& allInstalments) {
    if (!missing(allInstalments)) return kInstalmentPassRefused;
    return std::nullopt;
}

std::optional<QString> InstalmentChangeRefusal(bool pay, const QVariant& allInstalments,
                                               const QVariant& openInstalments) {
    if (missing(allInstalments)) return kNotInstalmentPass;
    const int open = openInstalments.toInt();
    if (pay ? open == 0 : allInstalments.toInt() <= open + 1) return kNoOpenInstalment;
    return std::nullopt;
}

std::optional<int> ActivationDays(const QDate& today, const QDate& validFrom) {
    if (!validFrom.isValid() || !(today < validFrom)) return std::nullopt;
    return static_cast<int>(today.daysTo(validFrom));
}

QString ActivationNote(const QDate& oldValidFrom, const QDate& today) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return oldValidFrom.toString(format) + QStringLiteral("->") + today.toString(format);
}

}  // namespace kelvora
