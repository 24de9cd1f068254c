/*
 * Describes the catalogue's small lookup lists as constants and checks a typed device amount. Each
 * LookupListKind is filled by position, so the empty braces hold places and must stay: dropping
 * one would shift the entries after it. The selects return active rows only, while the system rows
 * are named in a separate condition. DeviceAmount stands apart from the lists and turns text into
 * a value with four decimals, or into a reason for refusing it.
 */
#include "frontdesk/products/LookupLists.h"

#include <QRegularExpression>

namespace kelvora {

const LookupListKind kProductGroups{QStringLiteral("Kajacsop"),
                                    QStringLiteral("KAJACSOP"),
                                    // Groups 1 to 3 belong to the system.
                                    QStringLiteral("Azon>3"),
                                    QStringLiteral("Megnev"),
                                    QStringLiteral("select * from KAJACSOP where Aktiv='T' order by megnev"),
                                    {},
                                    {},
                                    {},
                                    {}};

const LookupListKind kManufacturers{QStringLiteral("Kajagyarto"),
                                    QStringLiteral("KAJAGYARTO"),
                                    {},
                                    {},
                                    QStringLiteral("select * from KAJAGYARTO where Aktiv='T' order by megnev"),
                                    {},
                                    {},
                                    {},
                                    {}};

const LookupListKind kWarehouses{QStringLiteral("Raktar"),
                                 QStringLiteral("RAKTAR"),
                                 {},
                                 {},
                                 QStringLiteral("select * from RAKTAR where Aktiv='T'"),
                                 {QStringLiteral("Raktar2"), QStringLiteral("Raktar3")},
                                 {},
                                 {},
                                 {}};

// The last statement names one product that uses the group given as :MELYIK. The descending AKTIV
// puts 'T' ahead of a lower letter, so an active product is named first.
const LookupListKind kProductionGroups{
    QStringLiteral("Kajagycsop"),
    QStringLiteral("KAJAGYCSOP"),
    // Group 1 belongs to the system.
    QStringLiteral("Azon<>1"),
    QStringLiteral("Megnev"),
    QStringLiteral("select * from KAJAGYCSOP where Aktiv='T' order by Megnev"),
    {},
    QStringLiteral("P_Kajagycsop_Torles"),
    QStringLiteral("Ezt a gyártáscsoportot nem lehet törölni, mert szerepel valamelyik terméknél !"),
    QStringLiteral("select first 1 MEGNEV from KAJA where KAJAGYCSOPAZON = :MELYIK order by AKTIV desc, MEGNEV")};

const LookupListKind kProductionPosts{QStringLiteral("Kajagyposzt"),
                                      QStringLiteral("KAJAGYPOSZT"),
                                      {},
                                      QStringLiteral("Megnev"),
                                      QStringLiteral("select * from KAJAGYPOSZT where Aktiv='T' order by Megnev"),
                                      {},
                                      QStringLiteral("P_Kajagyposzt_Torles"),
                                      QStringLiteral("Ezt a gyártásposztot nem lehet törölni, mert szerepel "
                                                     "valamelyik terméknél !"),
                                      QStringLiteral("select first 1 MEGNEV from KAJA where KAJAGYPOSZTAZON = "
                                                     ":MELYIK order by AKTIV desc, MEGNEV")};

// A recipe line holds only the key of its product, so the last statement joins KAJA to get a name.
// The list's select does not repeat Azon<>1 and so returns device 1 too while it is active.
const LookupListKind kMeasuringDevices{
    QStringLiteral("Meroeszkoz"),
    QStringLiteral("MEROESZKOZ"),
    // Device 1 stands for no device.
    QStringLiteral("Azon<>1"),
    {},
    QStringLiteral("select * from MEROESZKOZ where Aktiv='T'"),
    {},
    QStringLiteral("P_Meroeszkoz_Torles"),
    QStringLiteral("Ezt az eszközt nem lehet törölni, mert szerepel valamelyik receptúrában !"),
    QStringLiteral("select first 1 K.MEGNEV from KAJATURMIX T join KAJA K on K.AZON = T.KAJAAZON "
                   "where T.MEROESZKOZAZON = :MELYIK order by K.MEGNEV")};

// Here the condition stands in the select as well, so cabinet 1 is missing from both, unlike
// device 1 above.
const LookupListKind kCabinets{QStringLiteral("Szekreny"),
                               QStringLiteral("SZEKRENY"),
                               QStringLiteral("azon>1"),
                               {},
                               QStringLiteral("select * from SZEKRENY where aktiv='T' and azon>1"),
                               {},
                               {},
                               {},
                               {}};

// The checks run in a fixed order: readable, not negative, whole digits, decimals, and zero last.
// `why` may be null and is written only on a refusal, so the result is what tells success.
std::optional<db::Decimal> DeviceAmount(const QString& text, QString* why) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return db::Decimal::fromInt(1);
    const std::optional<db::Decimal> n = db::Decimal::parse(t);
    const auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return std::optional<db::Decimal>();
    };
    // Tells apart the two ways parsing can fail: plain digits with an optional fraction that parse
    // still refuses are reported as too large, while text such as "12abc" is reported as not a
    // number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+([.,][0-9]*)?$"));
    if (!n && digits.match(t).hasMatch())
        return refuse(QStringLiteral("A mennyiség túl nagy (legfeljebb 14 egész jegy)."));
    if (!n) return refuse(QStringLiteral("A mennyiség nem szám: \"%1\".").arg(t));
    if (n->units() < 0) return refuse(QStringLiteral("A mennyiség nem lehet negatív."));
    // units() is the number without its decimal point and scale() its count of decimals, so each
    // division drops one decimal: 12.345 is 12345 with scale 3 and ends as 12.
    std::int64_t whole = n->units();
    for (int i = 0; i < n->scale(); ++i) whole /= 10;
    // numeric(18,4): at most 14 digits before the point, 4 after it.
    if (whole >= 100000000000000LL) return refuse(QStringLiteral("A mennyiség túl nagy (legfeljebb 14 egész jegy)."));
    // Rescaled only after the range check: with at most 14 whole digits, four decimals make 18
    // digits, which still fit a 64-bit integer.
    const db::Decimal amount = n->rescaled(4);
    // Extra decimals pass when they carry nothing: 0.50000 equals 0.5000, but 0.12345 differs from
    // its four-decimal form and is refused.
    if (n->scale() > 4 && !(amount == *n))
        return refuse(QStringLiteral("A mennyiség legfeljebb 4 tizedesjegyű lehet."));
    // Tested after the decimals, so 0.00001 is refused above and does not become 1.
    if (amount.isZero()) return db::Decimal::fromInt(1);
    return amount;
}

}  // namespace kelvora
