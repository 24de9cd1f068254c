/*
 * Points the shared slot and course lists at one of two views, and works out the head counts and
 * grid colours. The day view picks slots by date and unit and looks up the course from the first
 * slot; the course view turns this round and makes the course list the master of the slots. Both
 * views rewrite the same two datasets, so each loader has to set the master link and the query
 * text itself. The counts read whichever course and slot are current, while the colour functions
 * depend on their arguments alone.
 */
#include "frontdesk/courses/CourseLoaders.h"

#include "core/CourseLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "shared/DBControls.h"

namespace kelvora {

namespace {

// Names five tables without any join condition. Each query built on it has to add the four
// equalities to TI itself, or the rows multiply.
const QString kSlotJoin = QStringLiteral("from TANFOLYAMIDOPONT TI, OKTATOK O, EDZESTIPUS E,TEREM T, TANFOLYAM TA");

const QColor kGreen(0, 128, 0), kRed(255, 0, 0), kAqua(0, 255, 255), kLime(0, 255, 0), kBlue(0, 0, 255),
    kLightBlue(128, 128, 255), kGrey(128, 128, 128), kSilver(192, 192, 192), kFuchsia(255, 0, 255), kOlive(128, 128, 0),
    kTeal(0, 128, 128), kNavy(0, 0, 128), kYellow(255, 255, 0);

// Has to be read before the list is closed, because the current row is lost then. Null means
// closed or without a current row.
QVariant currentKey(db::Dataset& d) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QStringLiteral("AZON")) : QVariant();
}

// The statement has to name its parameter Tanfolyamazonosito even where the key is a slot's, as in
// the entries count. A null key equals nothing in SQL, so the count is then 0.
int countOf(db::DataModule& dm, const QString& sql, const QVariant& key) {
    db::Query q(dm.connection(), QStringLiteral("CountOf"));
    q.setSql(sql);
    q.setParam(QStringLiteral("Tanfolyamazonosito"), key);
    q.open();
    const int n = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return n;
}

}  // namespace

void LoadCourseSessionsOfDay(db::DataModule& dm, int unit, const QDate& day, const QDate& today) {
    db::Dataset& slotList = CourseLists(dm).sessions();
    db::Dataset& courses = CourseLists(dm).courses();
    slotList.close();
    // LoadSessionsOfCourse leaves the course list as master. Here the slots are chosen by day and
    // unit, so that link has to go before the new query opens.
    slotList.setMaster(nullptr);
    slotList.setSql(QStringList{
        QStringLiteral("select *"), kSlotJoin, QStringLiteral("where TI.Tanfolyamazon=TA.Azon"),
        QStringLiteral("and TI.Oktatokazon=O.Azon"), QStringLiteral("and TI.Edzestipusazon=E.Azon"),
        QStringLiteral("and TI.Teremazon=T.Azon"), QStringLiteral("and TI.Datumtol=:Datumt"),
        QStringLiteral("and TI.Egysegazon=:Egysegazon"), QStringLiteral("order by TI.Tanfolyamazon,Datumtol")}
                        .join(QLatin1Char('\n')));
    slotList.setParam(QStringLiteral("Datumt"), day);
    slotList.setParam(QStringLiteral("Egysegazon"), unit);

    courses.close();
    QStringList courseSql{QStringLiteral("select *"), QStringLiteral("from Tanfolyam")};
    // On any other day inactive courses stay in the list, so a slot whose course is no longer
    // active still finds it.
    if (day == today)
        courseSql << QStringLiteral("where aktiv='T'") << QStringLiteral("and Egysegazon=:azon");
    else
        courseSql << QStringLiteral("where Egysegazon=:azon");
    courseSql << QStringLiteral("order by Megnev,Datum");
    courses.setSql(courseSql.join(QLatin1Char('\n')));
    courses.setParam(QStringLiteral("azon"), unit);
    // No list shows these courses: only the slot's course is looked for, the rest is not read.
    courses.open();

    slotList.open();
    // On a day without slots the course list stays where opening left it.
    if (!slotList.isEmpty()) courses.locate(QStringLiteral("AZON"), slotList.field(QStringLiteral("TANFOLYAMAZON")));
    slotList.fetchAll();
}

void LoadSessionsOfCourse(db::DataModule& dm) {
    db::Dataset& slotList = CourseLists(dm).sessions();
    db::Dataset& courses = CourseLists(dm).courses();
    slotList.close();
    // The parameter :azon is not set here: it follows the current row of the course list, which
    // becomes the master below.
    slotList.setSql(
        QStringList{QStringLiteral("select *"), kSlotJoin, QStringLiteral("where TI.Tanfolyamazon=:azon"),
                    QStringLiteral("and TI.Tanfolyamazon=TA.Azon"), QStringLiteral("and TI.Oktatokazon=O.Azon"),
                    QStringLiteral("and TI.Edzestipusazon=E.Azon"), QStringLiteral("and TI.Teremazon=T.Azon"),
                    QStringLiteral("order by TI.Tanfolyamazon,Datumtol")}
            .join(QLatin1Char('\n')));
    // Kept before the close so that the reopened list can return to the same course and the slots
    // follow that one.
    const QVariant course = currentKey(courses);
    courses.close();
    slotList.setMaster(&courses);
    courses.open();
    if (!course.isNull()) courses.locate(QStringLiteral("AZON"), course);
    // Opening the master may already have opened the slot list, hence the check.
    if (!slotList.isOpen()) slotList.open();
    slotList.fetchAll();
}

void ReleaseSharedList(ui::DBLookupComboBox* combo, db::Dataset& list) {
    // Drops each connection from the list to this combo; other listeners of the shared list keep
    // theirs.
    QObject::disconnect(&list, nullptr, combo, nullptr);
    combo->bindList(nullptr, {}, {});
}

db::Dataset& ActiveInstructors(db::DataModule& dm) { return CourseLists(dm).instructors(); }
db::Dataset& TrainingTypes(db::DataModule& dm) { return CourseLists(dm).trainingTypes(); }

// The kind has to be 1 to 4, as it indexes the names after subtracting one: 3 gives UOrarend.
db::Dataset& TimetableRows(db::DataModule& dm, int kind) {
    static const char* const names[] = {"Orarend", "Orarendzar", "UOrarend", "UOrarendzar"};
    return dm.dataset(QLatin1String(names[kind - 1]));
}

// Counts in the database rather than over the loaded rows. Without a current course the limit and
// the members stay 0, and without a current slot the entries do.
CourseHeadCounts CountCourseHeads(db::DataModule& dm) {
    CourseHeadCounts c;
    db::Dataset& courses = CourseLists(dm).courses();
    db::Dataset& slotList = CourseLists(dm).sessions();
    if (courses.isOpen() && courses.currentIndex() >= 0) c.limit = courses.field(QStringLiteral("LETSZAM")).toInt();
    c.members = countOf(dm,
                        QStringLiteral("select count(*)\nfrom Tanfolyamtagok\nwhere Tanfolyamazon=:Tanfolyamazonosito\n"
                                       "and Lemondta='F'"),
                        currentKey(courses));
    c.entries = countOf(dm,
                        QStringLiteral("select count(*) from Tanfolyambelepes where "
                                       "Tanfolyamidopontazon=:Tanfolyamazonosito"),
                        currentKey(slotList));
    return c;
}

// With a limit of 12, a count of 11 is green and 12 is red. The test for 0 keeps an empty course
// green even when its limit is 0.
QColor HeadCountColour(int count, int limit) { return count == 0 || count < limit ? kGreen : kRed; }

// The order of the tests is the precedence: selection, missing pass, coupon, free, then the limit.
// With a limit of 10, a pass entry in row 10 is blue and one in row 11 light blue, but a coupon
// entry is aqua in both.
QColor CourseEntryColour(const CourseEntryFacts& e, int limit, bool selected) {
    if (selected) return kFuchsia;
    const bool within = e.row <= limit;
    if (!e.passEntry) return within ? kGrey : kSilver;
    if (e.coupon) return kAqua;
    if (e.free) return kLime;
    return within ? kBlue : kLightBlue;
}

bool IsCheckBoxCell(const QString& column, const QString& text) {
    return (column == QLatin1String("DIAK") || column == QLatin1String("LEMONDTA")) &&
           (text == QLatin1String("T") || text == QLatin1String("F"));
}

// The first fee that equals the paid sum decides, so when base and discounted are both 12000 and
// both come with a pass, the base colours win.
CellStyle CourseMemberStyle(const CourseFees& fees, const CourseMemberFacts& m, const QString& column,
                            const QDateTime& now, bool selected) {
    const bool amount = column == QLatin1String("OSSZEG");
    const QColor plain = m.withPass ? kBlue : kGrey;
    const bool validStudent = m.student && m.studentUntil.isValid() && now <= QDateTime(m.studentUntil, QTime(0, 0));
    const db::Decimal paid = db::Decimal::fromInt(m.paid);
    // A fee takes part only when it is set and its pass flag is on. The paid sum is whole, so a
    // fee with a fraction never matches.
    auto is = [&paid](const std::optional<db::Decimal>& fee, bool pass) { return pass && fee && *fee == paid; };
    CellStyle s;
    if (is(fees.base, fees.basePass)) {
        s.text = amount ? kGreen : plain;
    } else if (is(fees.discounted, fees.discountedPass) && !m.withPass) {
        // The discounted fee without a pass rests on student status, so the sum and the student
        // date turn yellow when that status is not valid.
        if (amount || column == QLatin1String("DIAKDATUM")) {
            s.text = kOlive;
            if (!validStudent) s.background = kYellow;
        } else {
            s.text = kSilver;
        }
    } else if (is(fees.discounted, fees.discountedPass)) {
        // With a pass there is no yellow: a sum without valid student status merely falls back to
        // blue.
        s.text = amount && validStudent ? kOlive : kBlue;
    } else if (is(fees.vat, fees.vatPass)) {
        s.text = amount ? kTeal : plain;
    } else if (is(fees.other, fees.otherPass)) {
        s.text = amount ? kNavy : plain;
    } else if (!m.withPass) {
        s.text = kGrey;
    } else {
        s.text = kBlue;
        // Reached with a pass when no fee matched. A base fee of 12000 whose pass flag is off
        // lands here: 12000 paid stays plain, 11000 turns yellow.
        const std::optional<db::Decimal>& expected = m.discounted ? fees.discounted : fees.base;
        if (amount && (!expected || *expected != paid)) s.background = kYellow;
    }
    // These two override the text colour only, so a yellow background survives. Cancelled comes
    // last and wins over selected.
    if (selected) s.text = kFuchsia;
    if (m.cancelled) s.text = kRed;
    return s;
}

}  // namespace kelvora
