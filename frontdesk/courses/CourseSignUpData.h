#pragma once
// The course sign-up window's reads and writes over the data module's shared course lists
// (Tanfolyam with its slots, enrolments and their payments, which the enrolment, payment
// and pass dialogs read as well): the course list's filter, the figures, the selected
// enrolment's facts and every change the window makes, each as one action.
#include "core/MemberRoles.h"
#include "database/Decimal.h"
#include "frontdesk/courses/CourseSignUpRules.h"

#include <QDateTime>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

struct CourseFigures {
    int headcount = 0;   // "Létszám:": not cancelled
    int cancelled = 0;   // "Lemondta:"
    int paidInFull = 0;  // "Befizette:": paid one of the four fees exactly
    int paidInPart = 0;  // "R.Befizette:": paid something, none of the fees
    db::Decimal total;   // "Összesen:": payments and the guests' day tickets, archive included
    int limit = 0;       // LETSZAM
};

// What PROC_TANFOLYAMTAGOK_MODOSITAS gets for one enrolment.
struct EnrolmentLink {
    int enrolment = 0;
    QVariant member;  // TAGOKAZON
    QVariant pass;    // BTORZSAZON; null: no course pass
    QVariant code;    // VNK: the member's own code, or null to leave the enrolment's code
    QString promotional = QStringLiteral("F");
};

// One procedure of the course records called with these parameters as one action.
void ExecuteAsOneAction(db::DataModule& dm, const QString& procedure,
                        const std::vector<std::pair<QString, QVariant>>& params);

class CourseSignUpData {
public:
    CourseSignUpData(db::DataModule& dm, const Session& session) : dm_(dm), session_(session) {}

    db::Dataset& courses();
    db::Dataset& sessions();
    db::Dataset& enrolments();
    db::Dataset& payments();
    db::Dataset& groups();

    // The lists the window reads that are not open yet.
    void openLists();
    // Active or inactive courses of the current unit, of one group when `group` is set; the
    // list stands on its first course.
    void filterCourses(bool active, const std::optional<QVariant>& group);
    // The course list as the rest of the program reads it: the courses of `unit`.
    void restoreCourseList(const QVariant& unit);
    // After a unit switch that list reads the session's unit; a list a window narrowed is
    // left to that window.
    void followUnit();
    // While a course window is open, its course list finds a course by name through the
    // index as it is typed (and by key through the name); the rest of the program reads the
    // list from its top, where the course looked for is near.
    void findCoursesByName(bool on);
    // The enrolments by enrolment time or by name.
    void orderEnrolments(bool byName);

    int selectedCourse();
    int selectedEnrolment();
    CourseFeeTerms feeTerms();
    CourseFigures figures();
    // The selected enrolment, with its member's student card from the member record.
    EnrolmentFacts enrolmentFacts();
    // The data module's member list on the enrolment's member (the member editor's row).
    void showEnrolmentMember();
    // The member's own code (TAGOK.EAN); null without one.
    QVariant memberCode(const QVariant& member);
    // The new-member form's fields from the selected enrolment.
    NewMemberDetails newMemberDetails();

    int operatorKey();
    QString operatorName();

    // Each writes as one action and reloads what it changed.
    void linkEnrolment(const EnrolmentLink& link);
    void removeEnrolment(int enrolment);
    // PROC_TANFOLYAMBEFIZETES_B with a zero amount: the paid total recounted, no payment row.
    void recountPaid(int enrolment);
    // A note with its stamp on top of the course's notes (at most kCourseNotesLength); the
    // earlier notes are never cut for it.
    void addCourseNote(const QString& note, const QDateTime& now);
    // How long a note added now may be (CourseNoteRoom of the current course).
    int courseNoteRoom(const QDateTime& now);
    // The edited enrolment or course row posted (its remark, its cancellation).
    void postEdits();

private:
    db::DataModule& dm_;
    const Session& session_;
};

}  // namespace kelvora
