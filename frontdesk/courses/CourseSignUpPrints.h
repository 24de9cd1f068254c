#pragma once
// The course windows' printouts: the receipt of the payment selected for the selected
// enrolment (receipt roll), the member list and the course sheet of the selected course (A4).
#include "frontdesk/courses/CourseSignUpRules.h"
#include "report/PreparedReport.h"

#include <QDate>
#include <QDateTime>

namespace kelvora {

class CourseSignUpData;

// The course, the enrolment and the payment each at their current row; `firstDay` is the
// course's first time slot's day.
report::PreparedReport PrepareCoursePaymentReceipt(CourseSignUpData& data, const QDate& firstDay, const QDateTime& now);
// The selected course with every enrolment; the fee lines of the options not offered hidden.
report::PreparedReport PrepareCourseMemberList(CourseSignUpData& data, const QDateTime& now);
// The course manager's course sheet: the selected course with its time slots.
report::PreparedReport PrepareCourseSheet(CourseSignUpData& data, const QDateTime& now);

}  // namespace kelvora
