/*
 * Feeds a course sign-up window from datasets shared through the data module and writes its
 * changes back. Row-based reads start from the current row of the course or enrolment list, while
 * sums, counts and member details come from short-lived queries. Changes go through a stored
 * procedure or a posted row under an ActionGuard, and the procedure calls are followed by a reload
 * of the lists they touch. Since the course list is shared, a window that narrows it with
 * filterCourses must hand it back with restoreCourseList; until then followUnit leaves it alone.
 */
#include "frontdesk/courses/CourseSignUpData.h"

#include "core/CourseLists.h"
#include "core/MemberLists.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/OpenedDataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {

namespace {

// Doubles as a marker: followUnit compares the list's SQL with this exact text to tell the
// standing list from a narrowed one, so a list opened with even slightly different text would not
// follow the unit.
const QString kStandingCourseList =
    QStringLiteral("select *\nfrom Tanfolyam\nwhere Egysegazon=:azon\norder by Megnev,Datum");
// Ends in a line break so that figures() can append its "and ..." conditions directly.
const QString kHeadcountBase =
    QStringLiteral("select count(*)\nfrom Tanfolyamtagok\nwhere Tanfolyamazon=:Tanfolyamazonosito\n");

// Gives null when the list is closed or stands on no row, so callers need no check of their own:
// toInt() then yields 0 and toString() an empty text.
QVariant currentField(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

// Only "T" counts as set; null, or no current row, is false. The member flags further down are
// read the other way round, as anything but "F".
bool flag(db::Dataset& d, const char* field) { return currentField(d, field).toString() == QLatin1String("T"); }

}  // namespace

// The procedure object is fetched by name and may have been used before, so its parameters are
// cleared first. Both commits come after execute(); when that throws, neither is reached and the
// caller's reload is skipped too.
void ExecuteAsOneAction(db::DataModule& dm, const QString& procedure,
                        const std::vector<std::pair<QString, QVariant>>& params) {
    db::ActionGuard action(dm.connection());
    db::StoredProc& proc = dm.proc(procedure);
    proc.clearParams();
    for (const auto& [name, value] : params) proc.setParam(name, value);
    proc.execute();
    dm.commitRetaining();
    action.commit();
}

// The CourseLists object is a temporary that ends with the call, so the returned reference relies
// on the dataset living on in the data module.
db::Dataset& CourseSignUpData::courses() { return CourseLists(dm_).courses(); }
db::Dataset& CourseSignUpData::sessions() { return CourseLists(dm_).sessions(); }
db::Dataset& CourseSignUpData::enrolments() { return CourseLists(dm_).enrolments(); }
db::Dataset& CourseSignUpData::payments() { return CourseLists(dm_).payments(); }
db::Dataset& CourseSignUpData::groups() { return CourseLists(dm_).groups(); }

void CourseSignUpData::openLists() {
    // The seek columns are set before the course list is opened below. restoreCourseList does not
    // undo them; that takes findCoursesByName(false).
    findCoursesByName(true);
    for (db::Dataset* d : {&dm_.dataset(QStringLiteral("Kedvberletek")), &groups(), &courses(),
                           &dm_.dataset(QStringLiteral("Tanfolyamberlet")), &enrolments(), &payments()})
        db::opened(*d);
    groups().fetchAll();
}

// Rebuilds the list's SQL from its parts. Active courses of one group give "where aktiv='T' and
// Egysegazon=:azon and Tanfolyamcsopazon=:Azonosito". An unset group drops the last condition, but
// a group that is set and holds null keeps it and matches no course, as SQL equality with null
// does not hold.
void CourseSignUpData::filterCourses(bool active, const std::optional<QVariant>& group) {
    db::Dataset& list = courses();
    const int unit = session_.unitKey();
    list.close();
    // The list is detached from any master so that the parameters set here decide its rows.
    list.setMaster(nullptr);
    QStringList sql{QStringLiteral("select *"), QStringLiteral("from Tanfolyam"),
                    active ? QStringLiteral("where aktiv='T'") : QStringLiteral("where aktiv='F'"),
                    QStringLiteral("and Egysegazon=:azon")};
    if (group) sql << QStringLiteral("and Tanfolyamcsopazon=:Azonosito");
    sql << QStringLiteral("order by Megnev,Datum");
    list.setSql(sql.join(QLatin1Char('\n')));
    list.setParam(QStringLiteral("azon"), unit);
    // Tested again because the parameter exists only when the group condition was added above.
    if (group) list.setParam(QStringLiteral("Azonosito"), *group);
    list.open();
    list.first();
}

void CourseSignUpData::findCoursesByName(bool on) {
    db::Dataset& list = courses();
    // The options are copied and only the seek part is replaced, so the list's other options stay
    // as they were.
    db::DatasetOptions options = list.options();
    options.seek = on ? db::SeekColumns{QStringLiteral("MEGNEV"), QStringLiteral("Megnev"), QStringLiteral("Azon")}
                      : db::SeekColumns{};
    list.setOptions(options);
}

// Takes the unit from the caller, not from the session. The selected course's key is read before
// close(), while there is still a current row; if that course is not in the unit's list, the
// failed locate is ignored.
void CourseSignUpData::restoreCourseList(const QVariant& unit) {
    db::Dataset& list = courses();
    const QVariant course = currentField(list, "AZON");
    list.close();
    list.setMaster(nullptr);
    list.setSql(kStandingCourseList);
    list.setParam(QStringLiteral("azon"), unit);
    list.open();
    if (!course.isNull()) list.locate(QStringLiteral("AZON"), course);
}

void CourseSignUpData::followUnit() {
    db::Dataset& list = courses();
    // A closed list, one with a master and one with other SQL are left untouched.
    if (!list.isOpen() || list.master() || list.sql() != kStandingCourseList) return;
    const QVariant unit = session_.unitKey();
    // Without a real change of unit the list is not reopened, which keeps its current row.
    if (list.param(QStringLiteral("azon")) == unit) return;
    list.close();
    list.setParam(QStringLiteral("azon"), unit);
    list.open();
}

// Replaces the list's SQL and returns to the same enrolment by key. Nothing here gives :azon a
// value, so the parameter must keep its name. The join with ALK is an inner one: an enrolment
// without a matching ALK row does not appear in either order.
void CourseSignUpData::orderEnrolments(bool byName) {
    db::Dataset& list = enrolments();
    const QVariant kept = currentField(list, "AZON");
    list.close();
    list.setSql(QStringLiteral("select * from TANFOLYAMTAGOK TT, ALK A\nwhere TT.Tanfolyamazon=:azon\n"
                               "and TT.Alkazon=A.Azon\n") +
                (byName ? QStringLiteral("order by TT.Nev") : QStringLiteral("order by TT.Datum")));
    list.open();
    if (!kept.isNull()) list.locate(QStringLiteral("AZON"), kept);
}

// 0 stands for no selected course; figures() then runs its queries with key 0.
int CourseSignUpData::selectedCourse() { return currentField(courses(), "AZON").toInt(); }
int CourseSignUpData::selectedEnrolment() { return currentField(enrolments(), "AZON").toInt(); }

// Fills the four options in a fixed order: DIJ, KEDVDIJ, AFASDIJ, EGYEBDIJ. figures() binds its
// fee parameters by the same index, so the two orders must change together.
CourseFeeTerms CourseSignUpData::feeTerms() {
    db::Dataset& c = courses();
    CourseFeeTerms terms;
    const std::pair<const char*, const char*> columns[] = {
        {"DIJ", "ALAPBERLET"}, {"KEDVDIJ", "KEDVBERLET"}, {"AFASDIJ", "AFASBERLET"}, {"EGYEBDIJ", "EGYEBBERLET"}};
    for (size_t i = 0; i < 4; ++i) {
        const QVariant fee = currentField(c, columns[i].first);
        // A null column leaves the fee unset, which is different from a fee of 0.
        if (!fee.isNull()) terms[i].fee = AmountOf(fee);
        terms[i].offered = flag(c, columns[i].second);
    }
    return terms;
}

CourseFigures CourseSignUpData::figures() {
    CourseFigures f;
    const int course = selectedCourse();
    f.limit = currentField(courses(), "LETSZAM").toInt();
    const CourseFeeTerms terms = feeTerms();
    db::Query q(dm_.connection(), QStringLiteral("Figures"));
    // Runs one single-value query on the shared Query object and closes it again so the next call
    // can replace the SQL. No row gives null, which the counts turn into 0. withFees must be true
    // just for SQL that names the four fee parameters.
    auto run = [&](const QString& sql, bool withFees, const QString& key = QStringLiteral("Tanfolyamazonosito")) {
        q.close();
        q.setSql(sql);
        q.setParam(key, course);
        if (withFees) {
            const char* names[] = {"Dij", "Kedvdij", "Afasdij", "Egyebdij"};
            for (size_t i = 0; i < 4; ++i)
                q.setParam(QLatin1String(names[i]), terms[i].fee ? QVariant::fromValue(*terms[i].fee) : QVariant());
        }
        q.open();
        const QVariant v = q.eof() ? QVariant() : q.field(0);
        q.close();
        return v;
    };
    // A null Lemondta falls into neither this count nor the next. The paid counts do not look at
    // Lemondta, so a cancelled enrolment with a payment can be counted there.
    f.headcount = run(kHeadcountBase + QStringLiteral("and Lemondta='F'"), false).toInt();
    f.cancelled = run(kHeadcountBase + QStringLiteral("and Lemondta='T'"), false).toInt();
    // Nothing paid is never paid in full, also where an option not offered has a fee of 0.
    f.paidInFull = run(kHeadcountBase + QStringLiteral("and (Osszeg=:Dij\nor Osszeg=:Kedvdij\nor Osszeg=:Afasdij\n"
                                                       "or Osszeg=:Egyebdij)\nand Osszeg<>0"),
                       true)
                       .toInt();
    f.paidInPart = run(kHeadcountBase + QStringLiteral("and (Osszeg<>:Dij\nand Osszeg<>:Kedvdij\nand Osszeg<>:Afasdij\n"
                                                       "and Osszeg<>:Egyebdij)\nand Osszeg<>0"),
                       true)
                       .toInt();
    // The sums below call their course parameter Tanfolyamazon, unlike the counts, so run() is
    // given the name. The total adds three parts: payments of 50000, day tickets of 3000 and
    // deleted ones of 1500 make 54500.
    const QString key = QStringLiteral("Tanfolyamazon");
    // The outer joins read from the course's own rows on (its members, its sessions) through their
    // indexes; the engine would otherwise read every payment or visit of the club. A member without
    // a payment adds nothing to the sum, and the later inner joins drop a session without a visit.
    f.total = AmountOf(run(QStringLiteral("select sum(TB.Osszeg)\nfrom Tanfolyamtagok TT\n"
                                          "left join Tanfolyambefizetes TB on TB.Tanfolyamtagokazon=TT.Azon\n"
                                          "where TT.Tanfolyamazon=:Tanfolyamazon"),
                           false, key));
    // The guests' day tickets, also those deleted since (the archive tables).
    for (const std::pair<const char*, const char*>& tables :
         {std::pair{"BStat", "BTorzs"}, std::pair{"BStattorol", "BTorol"}})
        f.total +=
            AmountOf(run(QStringLiteral("select sum(BT.Berletar)\nfrom Tanfolyamidopont TI\n"
                                        "left join Tanfolyambelepes TB on TB.Tanfolyamidopontazon=TI.Azon\n"
                                        "join %1 BS on TB.Bstatazon=BS.Azon\njoin %2 BT on BS.Btorzsazon=BT.Azon\n"
                                        "where TB.Tagokazon=1\nand TI.Tanfolyamazon=:Tanfolyamazon")
                             .arg(QLatin1String(tables.first), QLatin1String(tables.second)),
                         false, key));
    return f;
}

// Payment and pass come from the enrolment row, the student data from TAGOK. Without a linked
// member, or when the member's row is not found, the student fields keep their defaults.
EnrolmentFacts CourseSignUpData::enrolmentFacts() {
    db::Dataset& e = enrolments();
    EnrolmentFacts f;
    f.paid = AmountOf(currentField(e, "OSSZEG"));
    f.hasPass = !currentField(e, "BTORZSAZON").isNull();
    const QVariant member = currentField(e, "TAGOKAZON");
    f.isMember = !member.isNull();
    if (f.isMember) {
        db::Query q(dm_.connection(), QStringLiteral("EnrolmentFacts"));
        q.setSql(QStringLiteral("select DIAK, DIAKDATUM from TAGOK where AZON = :Azon"));
        q.setParam(QStringLiteral("Azon"), member);
        q.open();
        if (!q.eof()) {
            // Anything but "F" counts as a student, null included.
            f.memberIsStudent = q.field(0).toString() != QLatin1String("F");
            f.memberStudentUntil = q.field(1).toDate();
        }
        q.close();
    }
    return f;
}

void CourseSignUpData::showEnrolmentMember() {
    const QVariant member = currentField(enrolments(), "TAGOKAZON");
    db::Dataset& members = MemberLists(dm_).members();
    // An enrolment without a member leaves the member list on whatever row it had, so the caller
    // cannot take that row for the enrolment's member.
    if (member.isNull()) return;
    if (!members.isOpen()) members.open();
    members.locate(QStringLiteral("AZON"), member);
}

QVariant CourseSignUpData::memberCode(const QVariant& member) {
    if (member.isNull()) return {};
    db::Query q(dm_.connection(), QStringLiteral("MemberCode"));
    q.setSql(QStringLiteral("select EAN from TAGOK where AZON = :Azon"));
    q.setParam(QStringLiteral("Azon"), member);
    q.open();
    // A blank code counts as none, the value EnrolmentLink uses to leave the enrolment's code
    // alone. Trimming serves the test only; a code with surrounding spaces is returned with them.
    // The field is read before the query closes.
    const QVariant code = q.eof() || q.field(0).toString().trimmed().isEmpty() ? QVariant() : q.field(0);
    q.close();
    return code;
}

NewMemberDetails CourseSignUpData::newMemberDetails() {
    db::Dataset& e = enrolments();
    auto text = [&e](const char* field) { return currentField(e, field).toString(); };
    // True for anything but "F", so a null column, or no selected enrolment at all, gives a ticked
    // box.
    auto ticked = [&e](const char* field) { return currentField(e, field).toString() != QLatin1String("F"); };
    NewMemberDetails d;
    d.name = text("NEV");
    d.address = text("CIM");
    d.phone = text("TEL");
    d.mobile = text("MOBIL");
    d.fax = text("FAX");
    d.email = text("EMAIL");
    d.taxNumber = text("ADOSZAM");
    d.taxId = text("ADOAZONOSITO");
    d.code = text("EAN");
    d.warning = text("FIGYELMEZTETES");
    d.remark = text("MEGJEGY");
    d.studentCard = text("DIAKIGSZAM");
    d.mothersName = text("ANYJANEVE");
    d.faculty = text("SULIKAR");
    d.course = text("SULISZAK");
    d.schoolYear = text("SULIEVF");
    d.ehaCode = text("SULIEHAKOD");
    d.sport = text("SULISPORTAG");
    d.taj = text("TAJ");
    d.birthDate = currentField(e, "SZULDATUM").toDate();
    d.studentCardUntil = currentField(e, "DIAKDATUM").toDate();
    // "F" in NEME makes this false, as in the other flag columns; it does not stand for female.
    d.female = ticked("NEME");
    d.foreign = ticked("KULFOLDI");
    d.student = ticked("DIAK");
    d.peCertificate = ticked("TESIIGAZOLAS");
    d.employee = ticked("DOLGOZO");
    return d;
}

int CourseSignUpData::operatorKey() { return session_.operatorKey(); }
QString CourseSignUpData::operatorName() { return session_.operatorName(); }

// The procedure changes the database behind the open list, so the list is reopened to show it,
// staying on the same enrolment.
void CourseSignUpData::linkEnrolment(const EnrolmentLink& link) {
    ExecuteAsOneAction(dm_, QStringLiteral("Proc_Tanfolyamtagok_Modositas"),
                       {{QStringLiteral("MELYIK"), link.enrolment},
                        {QStringLiteral("TAGOKAZON"), link.member},
                        {QStringLiteral("BTORZSAZON"), link.pass},
                        {QStringLiteral("VNK"), link.code},
                        {QStringLiteral("AKCIOS"), link.promotional},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    enrolments().reopenKeepPosition();
}

void CourseSignUpData::removeEnrolment(int enrolment) {
    ExecuteAsOneAction(dm_, QStringLiteral("Proc_Tanfolyamtagok_Torles"), {{QStringLiteral("MELYIK"), enrolment}});
    db::Dataset& list = enrolments();
    // A plain close and open, without keeping the position, since the row it stood on has just
    // been removed.
    list.close();
    list.open();
}

void CourseSignUpData::recountPaid(int enrolment) {
    ExecuteAsOneAction(dm_, QStringLiteral("Proc_Tanfolyambefizetes_B"),
                       {{QStringLiteral("TANFOLYAMTAGOKAZON"), enrolment},
                        {QStringLiteral("OSSZEG"), QVariant::fromValue(db::Decimal())},
                        {QStringLiteral("FIZMODAZON"), procmode::payment::kCash},
                        {QStringLiteral("MEGJEGY"), QString()},
                        {QStringLiteral("ALKALMATFIZET"), QStringLiteral("F")},
                        {QStringLiteral("ALKAZON"), operatorKey()}});
    payments().reopenKeepPosition();
    db::Dataset& list = enrolments();
    // A pending edit of the enrolment row is posted before the reopen reads the rows afresh. This
    // happens after the procedure's own action has been committed.
    if (list.state() == db::Dataset::State::Edit) list.post();
    list.reopenKeepPosition();
}

// Does nothing without a current course. A note that is too long throws before the action starts,
// so the row is untouched. The same moment serves the length check and the stamp, which keeps the
// two in step.
void CourseSignUpData::addCourseNote(const QString& note, const QDateTime& now) {
    db::Dataset& c = courses();
    if (c.currentIndex() < 0) return;
    // The windows refuse a longer note by their field's name first; the earlier notes are never cut.
    if (const QString refusal = CourseNoteRefusal(note, courseNoteRoom(now), QStringLiteral("Megjegyzés"));
        !refusal.isEmpty())
        throw db::DbError(refusal);
    db::ActionGuard action(dm_.connection());
    const QString notes = ComposeCourseNotes(note, now, operatorName(), c.field(QStringLiteral("MEGJEGY2")).toString());
    // A row already being edited or inserted is not put into edit again; its pending changes are
    // then posted and committed together with the note.
    if (c.state() == db::Dataset::State::Browse) c.edit();
    c.setField(QStringLiteral("MEGJEGY2"), notes);
    c.post();
    dm_.commitRetaining();
    action.commit();
}

int CourseSignUpData::courseNoteRoom(const QDateTime& now) {
    db::Dataset& c = courses();
    // Without a current course there is room for 0 characters.
    if (c.currentIndex() < 0) return 0;
    return CourseNoteRoom(now, operatorName(), c.field(QStringLiteral("MEGJEGY2")).toString());
}

// Posts pending rows of courses, enrolments and payments, in that order, under one guard with one
// commit at the end. Lists that are closed or not being edited are skipped. If one post throws,
// the remaining posts and the commit are not reached.
void CourseSignUpData::postEdits() {
    db::ActionGuard action(dm_.connection());
    for (db::Dataset* d : {&courses(), &enrolments(), &payments()})
        if (d->isOpen() && (d->state() == db::Dataset::State::Edit || d->state() == db::Dataset::State::Insert))
            d->post();
    dm_.commitRetaining();
    action.commit();
}

}  // namespace kelvora
