/*
 * Serves a course management window from the program's shared lists of courses, slots, groups,
 * rooms and passes. Edited course and group rows are posted through their datasets and committed,
 * a single slot value goes through an update statement, and inserting, deleting, shifting and
 * cloning go through stored procedures. After a procedure or a slot update the affected lists are
 * read again, because the change did not pass through them. openLists narrows the shared pass list
 * and keeps its former query, so restoreLists has to follow before other parts of the program use
 * that list again.
 */
#include "frontdesk/courses/CourseManagerData.h"

#include "core/CourseLists.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "core/SessionRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "frontdesk/courses/CourseSignUpData.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

const QString kCoursePasses = QStringLiteral(
    "select *\nfrom BERLETEK\nwhere napijegy='F'\nand aktiv='T'\nand berletfocsopazon=2\norder by megnev");

// Null when the list is closed or has no current row. The selected keys turn that into 0, which
// the setters below treat as nothing selected.
QVariant currentField(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

// The list read again with its rows, back on the row with `key` when it is still listed.
void reopenOn(db::Dataset& list, const QVariant& key) {
    list.close();
    list.open();
    list.fetchAll();
    if (!key.isNull()) list.locate(QStringLiteral("AZON"), key);
}

}  // namespace

// Days to move a copy so that its first slot falls on the start date: a first slot on 4 March and
// a start on 11 March give 7, and an earlier start gives a negative number. A missing date gives
// 0.
int CloneDayOffset(const QDate& firstSlot, const QDate& start) {
    if (!firstSlot.isValid() || !start.isValid()) return 0;
    return static_cast<int>(firstSlot.daysTo(start));
}

// A slot of today already counts as passed, whatever its hour; one without a valid date does not.
bool SlotHasPassed(const QDate& slotDay, const QDate& today) { return slotDay.isValid() && slotDay <= today; }

// With 8 occasions a count of 7 still fits and 8 does not. Null occasions read as 0, so then
// nothing fits.
bool SlotFits(int slotCount, const QVariant& occasions) { return slotCount < occasions.toInt(); }

// Compares each value with the first one. Null and 0 both convert to 0, so the null test is what
// tells them apart. An empty list never enters the loop, so front() is not called on it.
bool OccasionsDiffer(const std::vector<QVariant>& occasions) {
    for (const QVariant& o : occasions)
        if (o.toInt() != occasions.front().toInt() || o.isNull() != occasions.front().isNull()) return true;
    return false;
}

db::Dataset& CourseManagerData::courses() { return CourseLists(dm_).courses(); }
db::Dataset& CourseManagerData::sessions() { return CourseLists(dm_).sessions(); }
db::Dataset& CourseManagerData::groups() { return CourseLists(dm_).groups(); }
db::Dataset& CourseManagerData::list(const char* name) { return dm_.dataset(QLatin1String(name)); }
db::Dataset& CourseManagerData::units() { return list("EgysegQuery1"); }
db::Dataset& CourseManagerData::rooms() { return list("Terem"); }
db::Dataset& CourseManagerData::instructors() { return CourseLists(dm_).instructors(); }
db::Dataset& CourseManagerData::kinds() { return CourseLists(dm_).trainingTypes(); }
db::Dataset& CourseManagerData::optionPasses(int option) {
    return list(kOptionPassLists.at(static_cast<size_t>(option)));
}

int CourseManagerData::operatorKey() { return session_.operatorKey(); }
// A session without a unit, key 0 or less, gives null rather than a key that looks real.
QVariant CourseManagerData::currentUnit() { return session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant(); }
QString CourseManagerData::unitName() { return session_.unitName(); }
int CourseManagerData::selectedCourse() { return currentField(courses(), "AZON").toInt(); }
int CourseManagerData::selectedSession() { return currentField(sessions(), "AZON").toInt(); }

// The course list is set up first, then the lookup lists are opened if needed and read to the end.
// The passes and rooms come last because they need a new query or parameter and so have to be
// closed and reopened.
void CourseManagerData::openLists() {
    CourseSignUpData(dm_, session_).findCoursesByName(true);
    std::vector<db::Dataset*> lists;
    for (const char* name : {"Kedvberletek", "Afasberletek", "Egyebberletek"}) lists.push_back(&list(name));
    lists.push_back(&groups());
    for (const char* name : {"EgysegQuery1", "Tanfolyamberlet"}) lists.push_back(&list(name));
    lists.push_back(&instructors());
    lists.push_back(&kinds());
    lists.push_back(&list("Kamat"));
    for (db::Dataset* d : lists) {
        if (!d->isOpen()) d->open();
        d->fetchAll();
    }
    db::Dataset& passes = list("Berletek");
    const QVariant kept = currentField(passes, "AZON");
    // Keeps the query only while it is not the narrowed one. Opening the window's lists a second
    // time would otherwise store the narrowed text as the former query, and restoreLists would put
    // that back.
    if (passes.sql() != kCoursePasses) passListSql_ = passes.sql();
    passes.close();
    passes.setSql(kCoursePasses);
    reopenOn(passes, kept);
    reloadRooms(currentUnit());
}

// The current room is remembered before the close. When the new unit does not list it, the list
// stays where opening left it.
void CourseManagerData::reloadRooms(const QVariant& unit) {
    db::Dataset& rooms = list("Terem");
    const QVariant kept = currentField(rooms, "AZON");
    rooms.close();
    rooms.setParam(QStringLiteral("Egysegazon"), unit);
    reopenOn(rooms, kept);
}

void CourseManagerData::filterCourses(bool active, const std::optional<QVariant>& group) {
    reloadRooms(currentUnit());
    CourseSignUpData(dm_, session_).filterCourses(active, group);
    // Has to come after the course filter, which may change the current course: the slots are read
    // for the course selected at this moment.
    reloadSessions();
}

// Binds the selected course to both the slot list and Tanfolyamberlet, so the two stay on the same
// course. It has to run again whenever the selection may have changed; with no course the key
// bound is 0.
void CourseManagerData::reloadSessions(const QVariant& key) {
    db::Dataset& list = sessions();
    list.close();
    list.setParam(QStringLiteral("azon"), selectedCourse());
    list.open();
    list.fetchAll();
    // Without a key the list stays on the row where opening put it.
    if (!key.isNull()) list.locate(QStringLiteral("AZON"), key);
    db::Dataset& passes = dm_.dataset(QStringLiteral("Tanfolyamberlet"));
    if (passes.isOpen()) passes.close();
    passes.setParam(QStringLiteral("azon"), selectedCourse());
    passes.open();
}

// The counterpart of openLists. The argument is the unit that was current at opening, so rooms and
// courses go back to it even if the session has moved to another unit since.
void CourseManagerData::restoreLists(const QVariant& unit) {
    CourseSignUpData(dm_, session_).findCoursesByName(false);
    // The unit list back where the unit of opening stands, for the program to apply it again.
    if (!unit.isNull()) RestoreUnit(dm_, unit);
    reloadRooms(unit);
    CourseSignUpData(dm_, session_).restoreCourseList(unit);
    // The rest of the program reads the pass list as it stood before the window narrowed it.
    db::Dataset& passes = list("Berletek");
    const QVariant kept = currentField(passes, "AZON");
    passes.close();
    // Empty when openLists has not kept a query; the present text then stays and the list is
    // merely read again.
    if (!passListSql_.isEmpty()) passes.setSql(passListSql_);
    reopenOn(passes, kept);
}

void CourseManagerData::followUnit() { CourseSignUpData(dm_, session_).followUnit(); }

// A null pass, or a key without a row, gives the default facts. setOptionPass relies on this when
// a pass is cleared: the fee then takes the default price.
CoursePassFacts CourseManagerData::passFacts(const QVariant& pass) {
    CoursePassFacts facts;
    if (pass.isNull()) return facts;
    db::Query q(dm_.connection(), QStringLiteral("PassFacts"));
    q.setSql(QStringLiteral("select Ar, Alkalom from BERLETEK where Azon=:Azon"));
    q.setParam(QStringLiteral("Azon"), pass);
    q.open();
    if (!q.eof()) {
        facts.price = AmountOf(q.field(0));
        facts.occasions = q.field(1);
    }
    q.close();
    return facts;
}

// The statement has to name its parameter :Azon and return the count in its first column.
int CourseManagerData::count(const QString& sql, int key) {
    db::Query q(dm_.connection(), QStringLiteral("Count"));
    q.setSql(sql);
    q.setParam(QStringLiteral("Azon"), key);
    q.open();
    const int n = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return n;
}

int CourseManagerData::sessionCount(int course) {
    return count(QStringLiteral("select count(*)\nfrom tanfolyamidopont\nwhere tanfolyamazon=:Azon"), course);
}

int CourseManagerData::entriesOfSession(int session) {
    return count(QStringLiteral("select count(*)\nfrom tanfolyambelepes\nwhere tanfolyamidopontazon=:Azon"), session);
}

// Entries are tied to a slot, not directly to a course, so the count reaches the course through
// tanfolyamidopont.
int CourseManagerData::entriesOfCourse(int course) {
    return count(QStringLiteral("select count(*)\nfrom tanfolyambelepes tb, tanfolyamidopont ti, tanfolyam t\n"
                                "where tb.tanfolyamidopontazon=ti.azon\nand ti.tanfolyamazon=t.azon\nand t.azon=:Azon"),
                 course);
}

// Also commits a row the list posted itself when the operator moved to another course.
void CourseManagerData::storeCourseEdits() {
    db::Dataset& list = courses();
    if (!list.isOpen()) return;
    // Opened before the post, so that the post and the commit belong to one action.
    db::ActionGuard action(dm_.connection());
    // Only a row being edited is posted, but the commit below runs either way.
    if (list.state() != db::Dataset::State::Browse) list.post();
    dm_.commitRetaining();
    action.commit();
}

// The option, 0 to 3, is the shared index of a pass column and its fee column. Choosing a pass
// also overwrites the fee with the price of that pass, so the two are stored together.
void CourseManagerData::setOptionPass(int option, const QVariant& pass) {
    db::Dataset& list = courses();
    if (selectedCourse() == 0 || option < 0 || option > 3) return;
    const CoursePassFacts facts = passFacts(pass);
    // A row already being edited stays in that state, and its other pending edits are stored
    // together with the pass.
    if (list.state() == db::Dataset::State::Browse) list.edit();
    list.setField(QLatin1String(kOptionPassColumns[static_cast<size_t>(option)]), pass);
    list.setField(QLatin1String(kOptionFeeColumns[static_cast<size_t>(option)]), QVariant::fromValue(facts.price));
    storeCourseEdits();
}

void CourseManagerData::setSessionValue(const char* column, const QVariant& value) {
    const int session = selectedSession();
    if (session == 0) return;
    // A column name cannot be bound as a parameter, so it is placed into the statement text. This
    // list limits it to the columns that may be changed here; any other name leaves the slot as it
    // is.
    static const QStringList writable = {"DATUMTOL", "IDOTOL", "IDOIG", "TEREMAZON", "OKTATOKAZON", "EDZESTIPUSAZON"};
    const QString name = QLatin1String(column);
    if (!writable.contains(name)) return;
    {
        // The block closes the action before the slots are read again below.
        db::ActionGuard action(dm_.connection());
        db::Query q(dm_.connection(), QStringLiteral("SetSessionValue"));
        q.setSql(QStringLiteral("update TANFOLYAMIDOPONT set %1=:Ertek, Alkazon=:Alkazon, Datum=current_timestamp\n"
                                "where Azon=:Azon")
                     .arg(name));
        q.setParam(QStringLiteral("Ertek"), value);
        q.setParam(QStringLiteral("Alkazon"), operatorKey());
        q.setParam(QStringLiteral("Azon"), session);
        // The statement may run more than once. It sets values outright instead of adding to the
        // old ones, so a repeat leaves the same row apart from its time stamp.
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        dm_.commitRetaining();
        action.commit();
    }
    reloadSessions(session);
}

// OKTATOBER, KAMATAZON and JUTALEK are passed as the same constants as in insertCourse, so slots
// made either way start alike. A change to one belongs in the other too.
void CourseManagerData::addSession(const NewSlot& slot) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAMIDOPONT_BESZURAS"),
                       {{QStringLiteral("TANFOLYAMAZON"), slot.course},
                        {QStringLiteral("DATUMTOL"), slot.day},
                        {QStringLiteral("IDOTOL"), slot.from},
                        {QStringLiteral("IDOIG"), slot.to},
                        {QStringLiteral("TEREMAZON"), slot.room},
                        {QStringLiteral("OKTATOKAZON"), slot.instructor},
                        {QStringLiteral("EDZESTIPUSAZON"), slot.kind},
                        {QStringLiteral("OKTATOBER"), 0},
                        {QStringLiteral("KAMATAZON"), 1},
                        {QStringLiteral("JUTALEK"), QStringLiteral("F")},
                        {QStringLiteral("EGYSEGAZON"), slot.unit},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    // The key is read before reloadSessions closes the list, so the slot that was current stays
    // current; the new one is not selected.
    reloadSessions(currentField(sessions(), "AZON"));
}

void CourseManagerData::deleteSession(int session) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAMIDOPONT_TORLES"), {{QStringLiteral("MELYIK"), session}});
    // The deleted slot cannot be found again, so no key is given.
    reloadSessions();
}

void CourseManagerData::shiftCourse(int course, int days) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAMIDOPONT_TOLAS"),
                       {{QStringLiteral("NAPSZAM"), days}, {QStringLiteral("TANFOLYAMAZON"), course}});
    // Slots may change places when their dates move; the key brings the list back to the same slot
    // if it is still listed.
    reloadSessions(currentField(sessions(), "AZON"));
}

void CourseManagerData::deleteCourse(int course) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAM_TORLES"), {{QStringLiteral("MELYIK"), course}});
    // The courses come first: the list lands on another course after the deletion, and the slots
    // are then read for that one.
    reopenOn(courses(), QVariant());
    reloadSessions();
}

// The copy is given the session's unit, not the unit of the course it is made from. CloneDayOffset
// yields a number of days of the kind passed here.
void CourseManagerData::cloneCourse(int course, const QString& name, const QString& remark, int days) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAM_KLONOZAS"),
                       {{QStringLiteral("MEGNEV"), name},
                        {QStringLiteral("MEGJEGY"), remark},
                        {QStringLiteral("NAPSZAM"), days},
                        {QStringLiteral("TANFOLYAMAZON"), course},
                        {QStringLiteral("EGYSEGAZON"), currentUnit()},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    // Returns to the source course; the copy is in the list but not selected.
    reopenOn(courses(), course);
    reloadSessions();
}

void CourseManagerData::insertCourse(const NewCourse& c) {
    std::vector<std::pair<QString, QVariant>> params = {{QStringLiteral("MEGNEV"), c.name},
                                                        {QStringLiteral("MEGJEGY"), c.remark},
                                                        {QStringLiteral("LETSZAM"), c.headcount},
                                                        {QStringLiteral("POTOLHATO"), flagText(c.makeUp)},
                                                        {QStringLiteral("TANFOLYAMCSOPAZON"), c.group},
                                                        {QStringLiteral("EGYSEGAZON"), c.unit},
                                                        {QStringLiteral("DATUMTOL"), c.start},
                                                        {QStringLiteral("IDOTOL"), c.from},
                                                        {QStringLiteral("IDOIG"), c.to},
                                                        {QStringLiteral("TEREMAZON"), c.room},
                                                        {QStringLiteral("OKTATOKAZON"), c.instructor},
                                                        {QStringLiteral("EDZESTIPUSAZON"), c.kind},
                                                        {QStringLiteral("OKTATOBER"), 0},
                                                        {QStringLiteral("KAMATAZON"), 1},
                                                        {QStringLiteral("JUTALEK"), QStringLiteral("F")},
                                                        {QStringLiteral("NAPSZAM"), c.dayStep},
                                                        {QStringLiteral("ALKAZON"), operatorKey()}};
    // The fee, pass and flag arrays run in parallel, with index i standing for the same option in
    // each and in the column names. The four entries match the 0 to 3 that setOptionPass accepts,
    // and the column names serve as parameter names of the procedure.
    for (size_t i = 0; i < 4; ++i) {
        params.emplace_back(QLatin1String(kOptionFeeColumns[i]), QVariant::fromValue(c.fees[i]));
        params.emplace_back(QLatin1String(kOptionPassColumns[i]), c.passes[i]);
        params.emplace_back(QLatin1String(kOptionFlagColumns[i]), flagText(c.offered[i]));
    }
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAM_BESZURAS"), params);
    // Stays on the course that was current before the insert, if it is still listed.
    reopenOn(courses(), currentField(courses(), "AZON"));
}

void CourseManagerData::addGroup(const QString& name, const QString& remark) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAMCSOP_BESZURAS"),
                       {{QStringLiteral("MEGNEV"), name},
                        {QStringLiteral("MEGJEGY"), remark},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    // As with a new course, the selection stays on the former group.
    reopenOn(groups(), currentField(groups(), "AZON"));
}

void CourseManagerData::deleteGroup(int group) {
    ExecuteAsOneAction(dm_, QStringLiteral("PROC_TANFOLYAMCSOP_TORLES"), {{QStringLiteral("MELYIK"), group}});
    // The deleted key cannot be located, so the list keeps the row on which it opens.
    reopenOn(groups(), QVariant());
}

void CourseManagerData::storeGroupEdits() {
    db::Dataset& list = groups();
    // Unlike storeCourseEdits, this commits only when a row is being edited.
    if (!list.isOpen() || list.state() == db::Dataset::State::Browse) return;
    db::ActionGuard action(dm_.connection());
    list.post();
    dm_.commitRetaining();
    action.commit();
}

}  // namespace kelvora
