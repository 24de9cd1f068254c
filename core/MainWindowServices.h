#pragma once
// Small services of the front desk's main window: a pass type's group colour, setting
// the workstation's clock, the idle time, the build number, and the texts of the
// information panel (clock, weekday) with the idle rules of the minute timer.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class DataModule;
}

namespace kelvora {

class Clock;

// The colour (SZIN) of the last of the pass type's groups that has a main group number;
// 0 when none has one. A pass type in no group: a message and 0.
int GetPassGroupColour(db::DataModule& dm, int passTypeKey);
inline const QString kPassTypeWithoutGroupMessage =
    QStringLiteral("Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!");

// Names of the operator's rights groups (memberships with JOG 'T'), in the order they
// were given.
QStringList OperatorGroupNames(db::DataModule& dm, int operatorKey);

// Sets the workstation's clock (clock_settime); false when the process may not
// (no CAP_SYS_TIME) or the time is not valid.
bool SetPcClock(const QDateTime& when);

// Minutes since the last keyboard or mouse input.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    virtual double idleMinutes() const = 0;
};

// Watches every keyboard and mouse event of the program (an application-wide event
// filter) and counts the idle time on a steady clock.
class IdleWatch : public QObject, public IdleSource {
public:
    explicit IdleWatch(const Clock& clock, QObject* parent = nullptr);
    double idleMinutes() const override;
    // Records input now (also what the filter does on every input event).
    void touch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Clock& clock_;
    qint64 lastInput_;
};

// The program's watch, installed on the application at its first use; the main window
// asks for it when it is created.
IdleWatch& ProgramIdleWatch();

// The last part of the program's file version after its last point; empty without one.
QString GetBuildNumber();
QString BuildNumberOf(const QString& fileVersion);

// The clock panel: the time without its seconds, a blank in front of a one-digit hour.
QString ClockText(const QTime& time);
// The weekday panel: "Vasárnap" … "Szombat".
QString WeekdayName(const QDate& day);

// The minute timer's rules, with the workstation's URESIDO and LCDTOROLIDO (0 = never).
bool IdleExitDue(int idleExitMinutes, double idleMinutes);
bool DisplayClearDue(int displayClearMinutes, double idleMinutes);

}  // namespace kelvora
