/*
 * Answers, from the rule group number alone, what the rules window and the entry dialog show, and
 * turns chosen items and percentage texts into a rule name and a rate row. The functions keep no
 * state and read no dataset; ratesByName comes from the caller. RuleGridColumns, RuleFlagBoxes and
 * LayoutOfRuleKind each switch on the group separately, so a change to one kind usually has to be
 * made in all three. RuleName builds on LayoutOfRuleKind, and the texts from RulePercentages are
 * in the form RateRowFor looks up.
 */
#include "frontdesk/passes/DiscountRuleForm.h"

namespace kelvora {
namespace {

const QStringList kThreeRates{"BERLETEKKEDVSZ", "NAPIJEGYKEDVSZ", "KAJAKEDVSZ"};
const QStringList kThreeRateTitles{"BÉRLET KEDV.", "NAPIJEGY KEDV.", "TERMÉK KEDV."};

}  // namespace

// Fields and titles are parallel lists: title i heads field i. Group 1 yields 2 + 4 + 3 = 9
// columns; an unknown group keeps just the five common ones.
RuleColumns RuleGridColumns(int group) {
    RuleColumns c{{"MEGNEV", "AKTIV"}, {"MEGNEVEZÉS", "AKTÍV"}};
    // Nothing compares the two lengths, so each call must pass as many titles as fields, or the
    // later headings shift.
    auto add = [&c](const QStringList& fields, const QStringList& titles) {
        c.fields << fields;
        c.titles << titles;
    };
    const QStringList regularCourse{"ALLANDO", "TANFOLYAMI"};
    const QStringList regularCourseTitles{"ÁLLANDÓ", "TANFOLYAM"};
    switch (group) {
    case 1: add({"NAPOKSZ", "TOL", "IG", "BERLETEKKEDVSZ"}, {"NAPOK", "TÓL", "IG", "BÉRLET KEDV."}); break;
    case 2:
        add(kThreeRates, kThreeRateTitles);
        add({"ELADASTOL"}, {"ELADÁSTÓL"});
        add(regularCourse, regularCourseTitles);
        break;
    case 3:
        add(kThreeRates, kThreeRateTitles);
        add(regularCourse, regularCourseTitles);
        break;
    case 4:
        add({"NAPSZAM", "OSSZEGTOL", "OSSZEGIG"}, {"NAPSZÁM", "ÖSSZEGTŐL", "ÖSSZEGIG"});
        add(kThreeRates, kThreeRateTitles);
        add(regularCourse, regularCourseTitles);
        break;
    case 5:
        add(regularCourse, regularCourseTitles);
        // Fixed amounts stand under the same three headings that the percentages have in other
        // groups.
        add({"BERLETKEDVOSSZEG", "NAPIJEGYKEDVOSSZEG", "KAJAKEDVOSSZEG"}, kThreeRateTitles);
        break;
    case 6:
    case 8:
        add({"NAPSZAM"}, {"ÉRVÉNYES"});
        add(kThreeRates, kThreeRateTitles);
        add({"ELADASTOL", "KUPONSZAM", "KUPONCSAKALKALOM", "KUPONCSAKALKALOMKOR"},
            {"ELADÁSTÓL", "KUPONSZÁM", "KUPONCSAKALK", "KUPONCSAKALKKOR"});
        break;
    case 7:
        add({"BERLETEKKEDVSZ"}, {"BÉRLET KEDV."});
        add(regularCourse, regularCourseTitles);
        break;
    default: break;
    }
    add({"MEGJEGY", "ALKSZ", "DATUM"}, {"MEGJEGYZÉS", "KEZELŐ", "DÁTUM"});
    return c;
}

// Each field returned here is also a grid column of the same group in RuleGridColumns.
QStringList RuleFlagBoxes(int group) {
    switch (group) {
    case 2: return {"ELADASTOL", "ALLANDO", "TANFOLYAMI"};
    case 3:
    case 4:
    case 5:
    case 7: return {"ALLANDO", "TANFOLYAMI"};
    case 6:
    case 8: return {"ELADASTOL", "KUPONCSAKALKALOM"};
    default: return {};
    }
}

RuleKindLayout LayoutOfRuleKind(int group) {
    RuleKindLayout l;
    // On by default; groups 1 and 7 switch it off, matching their grids, which show the pass rate
    // alone.
    l.dayTicketAndProductRates = true;
    switch (group) {
    case 1:
        l.day = l.passType = true;
        l.dayTicketAndProductRates = false;
        break;
    case 2: l.passType = l.offerStart = true; break;
    case 3: l.member = true; break;
    case 4:
        l.validity = l.turnover = true;
        l.days = QStringLiteral("180");
        break;
    case 5: l.passType = l.amounts = true; break;
    case 6:
        l.validity = l.passType = l.coupon = true;
        l.days = QStringLiteral("60");
        break;
    case 7:
        l.passType = l.member = true;
        l.dayTicketAndProductRates = false;
        break;
    case 8: l.validity = l.passType = l.coupon = l.product = true; break;
    default: break;
    }
    return l;
}

QString RuleName(int group, const QString& member, const QString& passType, const QString& product) {
    const RuleKindLayout l = LayoutOfRuleKind(group);
    // Group 4 asks for neither product, member nor pass type, so without this test its name would
    // be empty.
    if (group == 4) return QStringLiteral("Fogyasztás");
    // Tested before the plain pass type, since group 8 sets both flags and would lose its product
    // name.
    if (l.product) return product + QStringLiteral(" - ") + passType;
    if (l.member) return l.passType ? member + QStringLiteral(" - ") + passType : member;
    return l.passType ? passType : QString();
}

QStringList RulePercentages() {
    QStringList list;
    // Both ends are included, giving 101 entries; arg() replaces "%1" and the last "%" stays, so
    // 10 becomes "10%".
    for (int i = 0; i <= 100; ++i) list << QStringLiteral("%1%").arg(i);
    return list;
}

// Only the outer blanks are ignored: " 10% " finds "10%", while "10 %" finds nothing. The empty
// result keeps a missing row apart from a row numbered 0.
std::optional<int> RateRowFor(const QString& text, const std::map<QString, int>& ratesByName) {
    const auto it = ratesByName.find(text.trimmed());
    if (it == ratesByName.end()) return std::nullopt;
    return it->second;
}

QString MissingRateMessage(const QString& text) {
    return QStringLiteral("A(z) %1 kedvezményhez nincs kamat sor, a szabály nem rögzíthető!").arg(text);
}

}  // namespace kelvora
