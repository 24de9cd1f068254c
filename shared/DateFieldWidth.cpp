/*
 * Raises the minimum width of date and time fields to fit their display format, through one
 * application-wide event filter that acts when a widget is polished.
 */
#include "shared/DateFieldWidth.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>

namespace ui {

void DateFieldWidth::watchApplication() {
    static DateFieldWidth* filter = nullptr;
    // A repeated call does nothing; a call before the QApplication exists leaves filter null, so a
    // later one can still install it.
    if (filter || !qApp) return;
    filter = new DateFieldWidth(qApp);
    qApp->installEventFilter(filter);
}

bool DateFieldWidth::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Polish) return false;
    auto* field = qobject_cast<QDateTimeEdit*>(watched);
    if (!field) return false;
    // The widest text of the format, a digit of room on each side, and the button square.
    const QString widest =
        QLocale::c().toString(QDateTime(QDate(2028, 12, 28), QTime(20, 58, 58)), field->displayFormat());
    const QFontMetrics metrics = field->fontMetrics();
    const int needed = metrics.horizontalAdvance(widest) + 2 * metrics.horizontalAdvance(QLatin1Char('0')) +
                       field->sizeHint().height() + 8;
    // A larger minimum already set is kept.
    if (field->minimumWidth() < needed) field->setMinimumWidth(needed);
    return false;
}

}  // namespace ui
