#pragma once
// What the course sign-up window decides without its pixels: which of the four fee options
// is chosen, which actions the selected enrolment opens (paid in full P, course pass H, club
// member M, with the operator's rights), the colours of its grids and the notes' new text.
#include "database/Decimal.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace kelvora {

// The options in their order of precedence; None while no radio is selected.
enum class FeeOption { None = 0, Full = 1, Student = 2, Vat = 3, Other = 4 };

struct FeeOptionTerms {
    bool offered = false;            // ALAPBERLET, KEDVBERLET, AFASBERLET, EGYEBBERLET 'T'
    std::optional<db::Decimal> fee;  // DIJ, KEDVDIJ, AFASDIJ, EGYEBDIJ
};
using CourseFeeTerms = std::array<FeeOptionTerms, 4>;

const FeeOptionTerms& TermsOf(const CourseFeeTerms& terms, FeeOption option);
// The first offered option; None when the course offers none.
FeeOption FirstOfferedOption(const CourseFeeTerms& terms);
// The option's own colour (green, olive, teal, navy); red for none.
QColor FeeOptionColour(FeeOption option);

// The selected enrolment as the buttons see it.
struct EnrolmentFacts {
    db::Decimal paid;              // OSSZEG
    bool hasPass = false;          // BTORZSAZON not null
    bool isMember = false;         // TAGOKAZON not null
    bool memberIsStudent = false;  // the member record's DIAK 'T'
    QDate memberStudentUntil;      // the member record's DIAKDATUM
};

struct SignUpButtons {
    bool payment = false;       // BitBtn4
    bool refund = false;        // BitBtn5
    bool occasions = false;     // "Alk+", "Alk-"
    bool registration = false;  // BitBtn6 "T"
    bool sale = false;          // BitBtn7 "B+"
    bool promoSale = false;     // BitBtn11 "B++"
    bool passRemoval = false;   // BitBtn8 "B-"
    QColor totalColour;         // "Összesen :" of the payments
    QString message;            // "Üzenet :", blinking when set
};

inline const QString kNotAStudent = QStringLiteral("Ez a tag nem diák !");
inline const QString kStudentCardExpired = QStringLiteral("A tag diákigazolványa lejárt !");

// P: the selected option's fee equals the amount paid to the last of its four decimals.
bool PaidInFull(const CourseFeeTerms& terms, FeeOption selected, const db::Decimal& paid);

// The button states of the selected enrolment; `hasRight` answers for a button's designer name.
SignUpButtons DecideSignUpButtons(const CourseFeeTerms& terms, FeeOption selected, const EnrolmentFacts& enrolment,
                                  const QDateTime& now, const std::function<bool(const QString&)>& hasRight);

// A cell of the members grid.
struct EnrolmentRowFacts {
    db::Decimal paid;
    bool hasPass = false;
    bool student = false;     // the enrolment's DIAK 'T'
    QDate studentUntil;       // its DIAKDATUM
    bool discounted = false;  // KEDVEZMENYES 'T'
    bool cancelled = false;   // LEMONDTA 'T'
};
struct SignUpCellStyle {
    QColor text;
    std::optional<QColor> background;
};
SignUpCellStyle EnrolmentCellStyle(const CourseFeeTerms& terms, const EnrolmentRowFacts& row, const QString& column,
                                   const QDateTime& now, bool selected);
// A cell of the payments grid: `forOccasions` is ALKALMATFIZET 'T'.
SignUpCellStyle PaymentCellStyle(const QString& text, bool forOccasions, bool selected);

// The course notes keep at most this many characters, newest first.
inline constexpr int kCourseNotesLength = 2000;
// The note, its stamp line and an empty line on top of the notes so far; what does not fit
// is cut from the end, the oldest text.
QString ComposeCourseNotes(const QString& note, const QDateTime& now, const QString& operatorName,
                           const QString& notesSoFar);
// Characters a new note may have so that it, its stamp and every earlier note fit: the notes
// so far are never cut for a new one. Zero or less: the notes are full.
int CourseNoteRoom(const QDateTime& now, const QString& operatorName, const QString& notesSoFar);
// Why a new note cannot go on top of the notes with `room` characters left (empty when it can):
// too long for the room, by the field's name `caption`, or the notes full.
QString CourseNoteRefusal(const QString& note, int room, const QString& caption);

}  // namespace kelvora
