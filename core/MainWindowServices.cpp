/*
 * Gives the main window its helpers: lookups in the database, the system clock, the idle time, and
 * short texts for its panels. The idle watch notes the steady time of the last input through an
 * application-wide event filter, and the two rules at the end compare the minutes since then with
 * the workstation's limits. The other functions keep no state of their own, but the colour lookup
 * moves the current row of the shared pass group list.
 */
#include "core/MainWindowServices.h"

#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/Clock.h"
#include "shared/FileVersion.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimeZone>
#include <cmath>
#include <ctime>

namespace kelvora {

int GetPassGroupColour(db::DataModule& dm, int passTypeKey) {
    db::Query q(dm.connection(), QStringLiteral("GetPassGroupColour"));
    q.setSql(QStringLiteral("select berletcsopazon from Berletcsoptagsag where Berletekazon=:Berletekazon"));
    q.setParam(QStringLiteral("Berletekazon"), passTypeKey);
    q.open();
    QList<QVariant> groups;
    for (; !q.eof(); q.next()) groups << q.field(0);
    // Closed before the warning, so no query stays open while the operator reads it.
    q.close();
    if (groups.isEmpty()) {
        ui::Messages::warning(kPassTypeWithoutGroupMessage);
        return 0;
    }
    db::Dataset& berletcsop = dm.dataset(QStringLiteral("Berletcsop"));
    if (!berletcsop.isOpen()) berletcsop.open();
    int colour = 0;
    // A later group overwrites an earlier colour, but one without a main group number leaves it
    // alone: colour 255 followed by such a group still gives 255.
    for (const QVariant& group : groups) {
        if (!berletcsop.locate(QStringLiteral("AZON"), group)) continue;
        if (!berletcsop.field(QStringLiteral("FOCSOPORTSZAM")).isNull())
            colour = berletcsop.field(QStringLiteral("SZIN")).toInt();
    }
    return colour;
}

QStringList OperatorGroupNames(db::DataModule& dm, int operatorKey) {
    db::Query q(dm.connection());
    q.setSql(
        QStringLiteral("select C.MEGNEV from ALKCSOPTAGSAG T, ALKCSOP C "
                       "where T.ALKCSOPAZON = C.AZON and T.ALKAZON = :ALKAZON and T.JOG = 'T' order by T.AZON"));
    q.setParam(QStringLiteral("ALKAZON"), operatorKey);
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) names << q.field(0).toString();
    q.close();
    return names;
}

bool SetPcClock(const QDateTime& when) {
    if (!when.isValid()) return false;
    const qint64 ms = when.toMSecsSinceEpoch();
    // Splits milliseconds into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500000000
    // ns.
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    // Refused with EPERM unless the process holds CAP_SYS_TIME.
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

IdleWatch::IdleWatch(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    // Creation counts as input, so the idle time starts from zero.
    lastInput_ = clock_.steadyMs();
}

double IdleWatch::idleMinutes() const { return static_cast<double>(clock_.steadyMs() - lastInput_) / 60000.0; }

void IdleWatch::touch() { lastInput_ = clock_.steadyMs(); }

bool IdleWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin: touch(); break;
    default: break;
    }
    // The base filter returns false, so watched events are only noted and still reach their
    // target.
    return QObject::eventFilter(watched, event);
}

IdleWatch& ProgramIdleWatch() {
    // Built once, at the first call, which must come after the application object exists:
    // otherwise the filter is not installed, and later calls do not try again. The application
    // owns the watch and deletes it at its end.
    static IdleWatch* watch = [] {
        auto* w = new IdleWatch(Clock::system(), QCoreApplication::instance());
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(w);
        return w;
    }();
    return *watch;
}

QString BuildNumberOf(const QString& fileVersion) {
    const int point = fileVersion.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? fileVersion : fileVersion.mid(point + 1);
}

QString GetBuildNumber() { return BuildNumberOf(GetFileVersion()); }

QString ClockText(const QTime& time) {
    // As the workstation writes a time of day, less its seconds.
    const QString text = time.toString(QStringLiteral("H:mm:ss"));
    // Cuts the colon and two digits: "9:05:07" becomes "9:05", then " 9:05" with the blank that
    // keeps the width of a two-digit hour.
    const QString withoutSeconds = text.left(text.size() - 3);
    return time.hour() < 10 ? QLatin1Char(' ') + withoutSeconds : withoutSeconds;
}

QString WeekdayName(const QDate& day) {
    static const char* const names[] = {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"};
    // Qt counts Monday as 1 and Sunday as 7, hence the minus one.
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() - 1]) : QString();
}

bool IdleExitDue(int idleExitMinutes, double idleMinutes) {
    // Truncation goes towards zero, so the exit waits a full minute past the limit: with 10 set,
    // 10.5 idle minutes give 0 and 11 give -1, which is due.
    return idleExitMinutes != 0 && std::trunc(idleExitMinutes - idleMinutes) < 0;
}

bool DisplayClearDue(int displayClearMinutes, double idleMinutes) {
    // Due once less than a minute remains: with 5 set, 4 idle minutes leave 1 and do not count,
    // while 4.5 leave 0.5, truncated to 0.
    return displayClearMinutes != 0 && std::trunc(displayClearMinutes - idleMinutes) < 1;
}

}  // namespace kelvora
