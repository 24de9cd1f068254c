/*
 * Decides whether a day ticket may be sold on a front-desk tab and prepares the prices and texts
 * of that sale. Everything is worked out from the arguments, including the current time, so no
 * database is read here. The list price builds on the rounded extra charge, and the purchase mode
 * compares the price asked with that list price. The verdict takes its tab check from
 * DayTicketFitsTab and collects notices in the order of its checks.
 */
#include "core/DayTicketRules.h"

#include "core/FrontDeskTabs.h"
#include "core/ProcedureModes.h"

namespace kelvora {

namespace {

// n must stay at 18 or below, as 10^19 overflows the 64-bit result.
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

QString timeWithoutSeconds(const QTime& t) {
    QString text = t.isValid() ? t.toString(QStringLiteral("H:mm:ss")) : QStringLiteral("0:00:00");
    text.chop(3);
    return text;
}

}  // namespace

db::Decimal RoundHalfEven(const db::Decimal& v) {
    if (v.scale() <= 0) return v.rescaled(0);
    const std::int64_t d = pow10(v.scale());
    std::int64_t q = v.units() / d;
    const std::int64_t r = v.units() % d;  // same sign as units
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // Taken from the units, since the quotient loses the sign near zero: -0.7 has quotient 0 and
    // must become -1.
    const int sign = v.units() < 0 ? -1 : 1;
    if (twice > d || (twice == d && (q % 2) != 0)) q += sign;
    return db::Decimal::fromInt(q);
}

// Cuts toward zero instead of rounding: 2.7 gives 2 and -2.7 gives -2.
db::Decimal WholePart(const db::Decimal& v) {
    return db::Decimal::fromInt(v.scale() <= 0 ? v.rescaled(0).units() : v.units() / pow10(v.scale()));
}

// The index is 1-based; 0 or anything outside 1 to 10 adds no charge.
db::Decimal DayTicketExtraCharge(const std::array<db::Decimal, 10>& extras, int index) {
    if (index <= 0 || index > 10) return db::Decimal::fromInt(0);
    return RoundHalfEven(extras[size_t(index - 1)]);
}

db::Decimal DayTicketListPrice(const db::Decimal& price, const std::array<db::Decimal, 10>& extras, int index) {
    return price + DayTicketExtraCharge(extras, index);
}

QString PriceText(const db::Decimal& v) { return checkInAmount(v); }

QString PayerLine(PaymentMode mode, const QString& name, const QString& code) {
    QString head;
    switch (mode) {
    case PaymentMode::MemberCard: head = QStringLiteral("Tagsági: "); break;
    case PaymentMode::Credit: head = QStringLiteral("Hitel: "); break;
    case PaymentMode::Mixed: head = QStringLiteral("Egyéb: "); break;
    default: return {};
    }
    return head + name + QLatin1Char('(') + code + QLatin1Char(')');
}

int DayTicketPurchaseMode(bool free, bool couponAccepted, const db::Decimal& price, const db::Decimal& listPrice) {
    using namespace procmode::purchase;
    // The order matters: a free ticket counts as free even with an accepted coupon, and the prices
    // are compared only when neither applies.
    if (free) return kFree;
    if (couponAccepted) return kCoupon;
    return price != listPrice ? kDiscounted : kNormal;
}

// Example: "0630/123-4567" loses the 06 and the separators, leaving 301234567, and comes out as
// "(30)123-45-67". Characters beyond nine are cut.
QString FormatMobile(const QString& text) {
    if (text.isEmpty()) return text;
    QString t = text;
    if (t.startsWith(QStringLiteral("06"))) t.remove(0, 2);
    for (const QChar c : {QChar(u' '), QChar(u'-'), QChar(u'/'), QChar(u'\\')}) t.remove(c);
    t = t.left(9);
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (i == 0) out += QLatin1Char('(');
        if (i == 2) out += QLatin1Char(')');
        if (i == 5 || i == 7) out += QLatin1Char('-');
        out += t.at(i);
    }
    return out;
}

QString StripKeySigns(const QString& text) {
    QString t = text;
    for (const QChar sign : {QChar(u'+'), QChar(u'-')}) {
        const int at = t.indexOf(sign);
        if (at >= 0) t.remove(at, at + 1);  // as many characters as its (1-based) position
    }
    return t;
}

QString DayTicketDateTimeText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy.MM.dd. H:mm:ss")); }

bool DayTicketFitsTab(int tab, const QList<int>& mainGroups, bool courseType) {
    const FrontDeskTabInfo& info = TabInfo(tab);
    if (info.kind == BoardKind::Course) return courseType && !mainGroups.isEmpty();
    for (int g : mainGroups) {
        // The main tab takes what no board takes; a swimming ticket may be used there too.
        if (tab == TabFomenu && g != 2 && g != 3 && g != 4 && g != 5 && g != 7 && g != 9) return true;
        // Group 0 matches no board, so a 0 in the tab's own pair of groups cannot let a ticket in.
        if (g != 0 && (g == info.mainGroups[0] || g == info.mainGroups[1])) return true;
    }
    return false;
}

// The checks run on after a refusal, so one ticket can gather several notices. Nothing here sets
// allowed back to true.
DayTicketVerdict CheckDayTicketRules(const DayTicketRuleFacts& f) {
    DayTicketVerdict v;
    auto refuse = [&](const QString& notice, std::optional<int> colour, bool timer) {
        v.notices << notice;
        v.allowed = false;
        if (colour) v.colour = colour;
        if (timer) v.startCouponTimer = true;
    };
    const BoardKind kind = TabInfo(f.tab).kind;
    const bool classTab = kind == BoardKind::Timetable || kind == BoardKind::Course;
    if (classTab && f.classPermission && *f.classPermission == QLatin1String("F"))
        refuse(QStringLiteral("Nincs engedélyezve a napijegy erre az órára!"), std::nullopt, true);

    // Only "F" forbids an earlier date. This test comes before the sold test, so a backdated
    // ticket that is also sold gets neither the sold notice nor alreadySold.
    const bool backdated = f.backdating == QLatin1String("F") && f.validDate < f.now.date();
    if (backdated) {
        refuse(QStringLiteral("Régebbre nem lehet beléptetni!"), kColourRed, true);
    } else if (f.soldAt) {
        refuse(QStringLiteral("Eladva: ") + DayTicketDateTimeText(*f.soldAt) + QLatin1Char('!'), kColourRed, true);
        v.alreadySold = true;
    } else if (DayTicketFitsTab(f.tab, f.mainGroups, f.courseType)) {
        // A class refusal above leaves the colour unset, so such a ticket still gets its normal
        // colour here.
        v.colour = f.ownColour ? f.colour : f.passGroupColour;
    } else {
        refuse(QStringLiteral("Nem lehet itt ezen a panelen eladni!"), kColourRed, true);
    }

    if (!f.windows.isEmpty()) {
        // The windows count from Sunday as 1: Monday gives 1 % 7 + 1 = 2 and Sunday 7 % 7 + 1 = 1.
        const int weekday = f.now.date().dayOfWeek() % 7 + 1;  // Qt: 1 Monday … 7 Sunday
        const QTime now = f.now.time();
        bool inside = false;
        for (const EntryWindow& w : f.windows)
            if (w.weekday == weekday && w.from < now && now < w.until) inside = true;
        if (!inside) {
            // The notice names just the last window, even when the type has several.
            const EntryWindow& last = f.windows.last();
            v.notices << QStringLiteral("Időkorlátos napijegy : ") + timeWithoutSeconds(last.from) +
                             QStringLiteral("->") + timeWithoutSeconds(last.until) + QStringLiteral(" !");
            // The back-dating right lets a ticket be sold outside the windows, and only there:
            // every other refusal stands.
            if (f.backdating != QLatin1String("T")) v.allowed = false;
        }
    }

    if (f.unitOnly && f.typeUnit != f.currentUnit) {
        v.notices << QStringLiteral("Ehhez az egységhez nem léphet be ezzel a napijeggyel !");
        v.allowed = false;
    }
    return v;
}

}  // namespace kelvora
