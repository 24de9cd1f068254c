#pragma once
// The course and timetable windows other windows open, each reached through a small interface
// named after its role; the program connects the real windows.
#include <QString>

namespace kelvora {

// The one-slot timetable change "Orarendet változtat" (TOrarendvalt): it edits the current
// row of the timetable dataset of the kind (1 weekly room, 2 frozen room day, 3 weekly pool,
// 4 frozen pool day) and leaves the result there when it closes.
class SlotChangeDialog {
public:
    virtual ~SlotChangeDialog() = default;
    virtual void SetSlotSource(int kind) = 0;
    virtual void showSlotChange() = 0;
};

// The instructors window "Oktatók" (TOktatok), shown modally from the room and pool windows.
class InstructorList {
public:
    virtual ~InstructorList() = default;
    virtual void showInstructors() = 0;
};

// A manual pay-in or pay-out (TOktatokbekifizetese) of an instructor ("Oktató") or an
// employee ("Dolgozó"), "+" in and anything else out, shown modally from the money panel.
class StaffPayDialog {
public:
    virtual ~StaffPayDialog() = default;
    virtual void openStaffPay(const QString& sign, const QString& kind) = 0;
};

// The occasions dialog opened from the course sign-up window ("Alk+", "Alk-") for the pass of
// its selected course member; a paid change becomes a course payment of that member.
class CoursePassOccasions {
public:
    virtual ~CoursePassOccasions() = default;
    virtual void changeCourseMemberOccasions(const QString& sign) = 0;
};

// What the occasions dialog asks of the course sign-up window after a course payment: its
// payment receipt printed straight to the printer ("P" in direct mode).
class CoursePaymentReceipt {
public:
    virtual ~CoursePaymentReceipt() = default;
    virtual void printCoursePaymentReceipt() = 0;
};

// The sign-up window's dialogs: the enrolment of a member ("+", TTanfolyamtagokfelvetel), a
// payment or refund ("+"/"-", TTanfolyambefizetes, direction 1 or 0), the course e-mail ("E",
// TTanfolyamemail) and the notes editor ("M", TTanfolyammegjegyzesmodosit), each modally on
// the data module's current course and enrolment.
class CourseSignUpDialogs {
public:
    virtual ~CourseSignUpDialogs() = default;
    virtual void enrolCourseMember() = 0;
    virtual void takeCoursePayment(int direction) = 0;
    virtual void mailCourseMembers() = 0;
    virtual void editCourseNotes() = 0;
};

}  // namespace kelvora
