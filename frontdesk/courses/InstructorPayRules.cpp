/*
 * Turns typed text, dates and row flags into the amounts, windows, colours and kinds the pay
 * windows use, keeping no state between calls. The digit parsers share one contract: the text is
 * trimmed and matched against a pattern before it is converted, and a refusal returns nothing and
 * fills `why` if that pointer is given. On success `why` stays untouched, so callers must judge by
 * the returned value. StaffPayAmount builds on UnsignedAmount, adding the zero check and the sign.
 */
#include "frontdesk/courses/InstructorPayRules.h"

#include "core/ProcedureModes.h"

#include <QRegularExpression>
#include <cstdlib>

namespace kelvora {

namespace {

// The largest whole amount a numeric(18,4) column holds.
constexpr std::int64_t kMaxWholeForints = 99'999'999'999'999LL;

const QColor kBlue(0x00, 0x00, 0xFF), kMaroon(0x80, 0x00, 0x00), kGreen(0x00, 0x80, 0x00), kFuchsia(0xFF, 0x00, 0xFF),
    kBlack(0x00, 0x00, 0x00);

}  // namespace

db::Decimal RoundToForint(const db::Decimal& amount) {
    if (amount.scale() <= 0) return amount.rescaled(0);
    std::int64_t unit = 1;
    for (int i = 0; i < amount.scale(); ++i) unit *= 10;
    const std::int64_t units = amount.units();
    // Division truncates toward zero, so -1235.5 (units -12355, unit 10) gives whole -1235 and
    // rest 5. Twice the rest equals the unit and -1235 is odd, so the result is -1236.
    std::int64_t whole = units / unit;
    const std::int64_t rest = std::llabs(units % unit);
    const std::int64_t twice = rest * 2;
    // Away from zero past the half, and at the half only when that makes it even.
    if (twice > unit || (twice == unit && whole % 2 != 0)) whole += units < 0 ? -1 : 1;
    return db::Decimal::fromInt(whole);
}

PayCellLook PayCellColours(PayList list, const QString& column, const QString& classKind, const QString& checked,
                           bool selected) {
    PayCellLook look;
    const QString kind = classKind.trimmed();
    look.text = kind == QLatin1String("Allando") ? kBlue : kind == QLatin1String("Tanfolyam") ? kMaroon : kBlack;
    // The computed list has no check mark of its own.
    const bool isChecked = checked.trimmed() == QLatin1String("T");
    // Later assignments win: checked green replaces the class colour, and selection replaces both.
    // The tick is worked out separately, so a selected row keeps it.
    if (list != PayList::Computed && isChecked) look.text = kGreen;
    if (selected) look.text = kFuchsia;
    look.checkBox = list == PayList::Settled && column == QLatin1String("ELLENORIZVE");
    look.ticked = look.checkBox && isChecked;
    return look;
}

QDate LastDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), day.daysInMonth()); }

// On 10 January 2025 the pay window is 1 to 31 December 2024 and the settled one 1 December to 11
// January. Ending at tomorrow's midnight takes in today's settlements.
PayWindows DefaultPayWindows(const QDate& today) {
    const QDate first = today.month() == 1 ? QDate(today.year() - 1, 12, 1) : QDate(today.year(), today.month(), 1);
    return {first, LastDayOfMonth(first), first, today.addDays(1)};
}

CommissionChoice ChooseCommission(bool commission, bool onPayments) {
    // Without commission `onPayments` is ignored.
    if (!commission) return {QStringLiteral("F"), 1};
    return {QStringLiteral("T"), onPayments ? 3 : 2};
}

std::optional<int> BandHeadCount(const QString& text, const QString& field, QString* why) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    // Nine digits at most always fit an int, so toInt cannot overflow here.
    if (digits.match(t).hasMatch()) return t.toInt();
    if (why) *why = QStringLiteral("A(z) \"%1\" mezőbe 0 és 999999999 közötti egész számot kell írni!").arg(field);
    return std::nullopt;
}

std::optional<db::Decimal> WholeForints(const QString& text, const QString& field, QString* why) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,14}$"));
    const QString t = text.trimmed();
    if (digits.match(t).hasMatch()) {
        const std::int64_t v = t.toLongLong();
        if (v <= kMaxWholeForints) return db::Decimal::fromInt(v);
    }
    if (why) *why = QStringLiteral("A(z) \"%1\" mezőbe egész forint összeget kell írni!").arg(field);
    return std::nullopt;
}

std::optional<StaffPayKind> StaffPayKindFromText(const QString& kind) {
    if (kind == QStringLiteral("Oktató")) return StaffPayKind::Instructor;
    if (kind == QStringLiteral("Dolgozó")) return StaffPayKind::Employee;
    return std::nullopt;
}

QString StaffPayCaption(StaffPayKind kind, bool in) {
    if (kind == StaffPayKind::Instructor)
        return in ? QStringLiteral("Oktatói befizetés") : QStringLiteral("Oktatói kifizetés");
    return in ? QStringLiteral("Dolgozó befizetés") : QStringLiteral("Dolgozó kifizetés");
}

int StaffPayLedgerKind(StaffPayKind kind) {
    return kind == StaffPayKind::Instructor ? procmode::ledger::kInstructor : procmode::ledger::kEmployee;
}

std::optional<db::Decimal> UnsignedAmount(const QString& typed, QString* why) {
    // Either decimal mark may be typed, but a sign, a grouping space or a fifth decimal is refused
    // before parsing.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,14}([.,][0-9]{1,4})?$"));
    const QString t = typed.trimmed();
    const std::optional<db::Decimal> amount =
        plain.match(t).hasMatch() ? db::Decimal::parse(t) : std::optional<db::Decimal>();
    if (!amount && why)
        *why = QStringLiteral("Az \"Összeg :\" mezőbe előjel nélküli összeget kell írni, legfeljebb 4 tizedessel!");
    return amount;
}

std::optional<db::Decimal> StaffPayAmount(const QString& typed, bool in, QString* why) {
    const std::optional<db::Decimal> amount = UnsignedAmount(typed, why);
    if (!amount) return std::nullopt;
    if (amount->isZero()) {
        if (why) *why = QStringLiteral("Az összeg nem lehet 0 Ft. !");
        return std::nullopt;
    }
    // At most four decimals got through, so rescaling only pads and loses nothing: a pay-out of
    // 250 becomes -250.0000.
    const db::Decimal stored = amount->rescaled(4);
    return in ? stored : -stored;
}

}  // namespace kelvora
