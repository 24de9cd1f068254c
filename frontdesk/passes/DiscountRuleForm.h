#pragma once
// What the discount rules window and its entry dialog decide by the rule group (DIJSZABAS
// kinds 1-8): which grid columns and tick boxes the rules window shows, which boxes the entry
// dialog asks, the name a new rule gets and the rate row a percentage text stands for.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace kelvora {

// The rules window's grid: fields and titles, the name, "AKTÍV" and the group's own columns
// first, the remark, operator and date last.
struct RuleColumns {
    QStringList fields;
    QStringList titles;
};
RuleColumns RuleGridColumns(int group);

// The tick boxes besides "Aktív", by their field.
QStringList RuleFlagBoxes(int group);

// The boxes of the entry dialog for a group.
struct RuleKindLayout {
    bool day = false;                       // "Napok :" with the day and the time window
    bool passType = false;                  // "Bérlet :"
    bool member = false;                    // "Tagok :"
    bool offerStart = false;                // "Akció kezdete :"
    bool validity = false;                  // "Érvényes :" (days)
    bool turnover = false;                  // "Összeg :"
    bool coupon = false;                    // "Kupon :"
    bool product = false;                   // "Termék :"
    bool dayTicketAndProductRates = false;  // the second and third box of "Kedvezmények :"
    bool amounts = false;                   // fixed amounts instead of percentages
    QString days;                           // pre-filled "Napszám :", empty: kept as it stands
};
RuleKindLayout LayoutOfRuleKind(int group);

// The rule's name from the chosen items: "Fogyasztás" for the turnover rule, member and pass
// type, product and pass type, the member or the pass type.
QString RuleName(int group, const QString& member, const QString& passType, const QString& product);

// The percentages the entry dialog offers: "0%" to "100%".
QStringList RulePercentages();

// A percentage text's KAMAT row among the rows by name; nothing when there is none.
std::optional<int> RateRowFor(const QString& text, const std::map<QString, int>& ratesByName);
// The refusal when a percentage has no KAMAT row: no rule is stored with another rate.
QString MissingRateMessage(const QString& text);

}  // namespace kelvora
