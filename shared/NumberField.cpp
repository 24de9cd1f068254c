#include "shared/NumberField.h"

#include "shared/Messages.h"

#include <QLineEdit>

namespace ui {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

namespace {

struct Shape {
    bool ok = false;
    bool negative = false;
    int digits = 0;    // before the point, leading zeros not counted
    int decimals = 0;  // after it
    bool anyDigit = false;
};

// The sign, digits and point of a typed number; ok is false on any other character.
Shape shapeOf(const QString& text) {
    Shape s;
    const QString t = text.trimmed();
    int i = 0;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        s.negative = t[0] == u'-';
        i = 1;
    }
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (point) return s;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            s.anyDigit = true;
            if (point)
                ++s.decimals;
            else if (s.digits > 0 || c != u'0')
                ++s.digits;
        } else {
            return s;
        }
    }
    s.ok = true;
    return s;
}

QString largest(NumberRoom room) {
    QString text(room.digits, u'9');
    if (room.decimals > 0) text += u',' + QString(room.decimals, u'9');
    return text;
}

}  // namespace

QString numberRefusal(const QString& text, const QString& name, NumberRoom room) {
    const Shape s = shapeOf(text);
    if (!s.ok || !s.anyDigit)
        return QStringLiteral("\"%1\": \"%2\" nem érvényes szám!").arg(name, text.trimmed().left(40));
    if (s.negative && !room.negative) return QStringLiteral("\"%1\" nem lehet negatív!").arg(name);
    // Too many digits is said as such, also where the number would not even parse.
    if (s.digits > room.digits) return QStringLiteral("\"%1\" legfeljebb %2 lehet!").arg(name, largest(room));
    if (s.decimals > room.decimals)
        return room.decimals == 0
                   ? QStringLiteral("\"%1\" csak egész szám lehet!").arg(name)
                   : QStringLiteral("\"%1\" legfeljebb %2 tizedesjegyű lehet!").arg(name).arg(room.decimals);
    if (!db::Decimal::parse(text.trimmed()))
        return QStringLiteral("\"%1\": \"%2\" nem érvényes szám!").arg(name, text.trimmed().left(40));
    return {};
}

std::optional<db::Decimal> readNumber(QLineEdit* field, const QString& name, NumberRoom room) {
    const QString refusal = numberRefusal(field->text(), name, room);
    if (refusal.isEmpty()) return db::Decimal::parse(field->text().trimmed());
    Messages::warning(refusal);
    field->setFocus();
    field->selectAll();
    return std::nullopt;
}

NumberValidator::NumberValidator(NumberRoom room, QObject* parent) : QValidator(parent), room_(room) {
    // Nothing typed is cut or dropped: the room is checked when the number is read.
    if (auto* field = qobject_cast<QLineEdit*>(parent)) field->setMaxLength(32767);
}

QValidator::State NumberValidator::validate(QString& input, int&) const {
    // What the room cannot take stays in the field, so that reading it says why; only a
    // number that fits is acceptable.
    const Shape s = shapeOf(input);
    if (!s.ok || (s.negative && !room_.negative) || s.digits > room_.digits || s.decimals > room_.decimals)
        return Intermediate;
    return s.anyDigit || input.trimmed().isEmpty() ? Acceptable : Intermediate;
}

}  // namespace ui
