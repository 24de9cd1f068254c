#pragma once
// The course manager's reads and writes over the data module's shared course lists: the
// lists it narrows while open and puts back when it closes, a course's options and time
// slots, the new-course and clone calls and the course groups. Each change is one action
// and reloads what it changed.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

inline const QString kTooManySlotsMessage = QStringLiteral("Max alkalom számnál több alkalmat nem lehet felvenni !");
inline const QString kPastSlotMessage = QStringLiteral("Ez az időpont már elmúlt, ezért nem lehet törölni !");
inline const QString kCourseNotMovableMessage =
    QStringLiteral("Ez a tanfolyam nem tolható, mert már történt valamelyik időpontjára belépés !");
inline const QString kHeadcountMissingMessage = QStringLiteral("Létszám megadása kötelező!");

// The days from the source course's first time slot to the copy's start: negative when the
// copy starts earlier.
int CloneDayOffset(const QDate& firstSlot, const QDate& start);
// A time slot of today or earlier has passed and stays.
bool SlotHasPassed(const QDate& slotDay, const QDate& today);
// Another time slot fits while the course has fewer than the full option's occasions.
bool SlotFits(int slotCount, const QVariant& occasions);
// The occasions warning: any two of the compared pass types' occasions differ.
bool OccasionsDiffer(const std::vector<QVariant>& occasions);

// The course pass lists of the four options, in option order.
inline constexpr std::array<const char*, 4> kOptionPassLists = {"Berletek", "Kedvberletek", "Afasberletek",
                                                                "Egyebberletek"};
inline constexpr std::array<const char*, 4> kOptionPassColumns = {"BERLETEKAZON", "KEDVBERLETEKAZON",
                                                                  "AFASBERLETEKAZON", "EGYEBBERLETEKAZON"};
inline constexpr std::array<const char*, 4> kOptionFeeColumns = {"DIJ", "KEDVDIJ", "AFASDIJ", "EGYEBDIJ"};
inline constexpr std::array<const char*, 4> kOptionFlagColumns = {"ALAPBERLET", "KEDVBERLET", "AFASBERLET",
                                                                  "EGYEBBERLET"};

// A pass type's price and occasions.
struct CoursePassFacts {
    db::Decimal price;   // AR
    QVariant occasions;  // ALKALOM
};

// What PROC_TANFOLYAM_BESZURAS gets: the course and its first time slot.
struct NewCourse {
    QString name, remark;
    int headcount = 0;
    std::array<db::Decimal, 4> fees;
    std::array<QVariant, 4> passes;
    std::array<bool, 4> offered{};
    bool makeUp = false;
    QVariant group, unit;
    QDate start;
    QTime from, to;
    QVariant room, instructor, kind;
    int dayStep = 7;
};

// A time slot as the slot dialog adds it.
struct NewSlot {
    int course = 0;
    QDate day;
    QTime from, to;
    QVariant room, instructor, kind, unit;
};

class CourseManagerData {
public:
    CourseManagerData(db::DataModule& dm, const Session& session) : dm_(dm), session_(session) {}

    db::Dataset& courses();
    db::Dataset& sessions();
    db::Dataset& groups();
    db::Dataset& units();        // EgysegQuery1: the units a course belongs to
    db::Dataset& rooms();        // Terem
    db::Dataset& instructors();  // Oktatok
    db::Dataset& kinds();        // Edzestipus: the training kinds
    // The course pass list of option `option` (0-3, in option order).
    db::Dataset& optionPasses(int option);

    int operatorKey();
    // The session's unit; null without one.
    QVariant currentUnit();
    QString unitName();
    int selectedCourse();
    int selectedSession();

    // Opening: the lists not open yet, the main pass list on the course passes only.
    void openLists();
    // The rooms of `unit`.
    void reloadRooms(const QVariant& unit);
    // Active or inactive courses of the current unit (of one group when set), rooms too.
    void filterCourses(bool active, const std::optional<QVariant>& group);
    // The time slots of the selected course, back on the slot with `key` when it is listed.
    void reloadSessions(const QVariant& key = {});
    // Closing: the unit of opening, its rooms, the standing course and pass lists, each back
    // on the row it stood on by key.
    void restoreLists(const QVariant& unit);
    // The standing course list follows a unit switch.
    void followUnit();

    CoursePassFacts passFacts(const QVariant& pass);
    int sessionCount(int course);
    int entriesOfSession(int session);
    int entriesOfCourse(int course);

    // The course's edits posted and committed.
    void storeCourseEdits();
    // An option's pass type chosen: its price becomes the option's fee at once.
    void setOptionPass(int option, const QVariant& pass);
    // A column of the selected time slot stored at once.
    void setSessionValue(const char* column, const QVariant& value);

    void addSession(const NewSlot& slot);
    void deleteSession(int session);
    void shiftCourse(int course, int days);
    void deleteCourse(int course);
    void cloneCourse(int course, const QString& name, const QString& remark, int days);
    void insertCourse(const NewCourse& course);

    void addGroup(const QString& name, const QString& remark);
    void deleteGroup(int group);
    void storeGroupEdits();

private:
    db::Dataset& list(const char* name);
    int count(const QString& sql, int key);
    db::DataModule& dm_;
    const Session& session_;
    QString passListSql_;
};

}  // namespace kelvora
