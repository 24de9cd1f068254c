/*
 * Decides what the course sign-up window offers and shows, working on plain values without
 * touching a database or widgets. The chosen fee option and the amount paid give the paid-in-full
 * test, which together with pass, membership and the operator's rights sets the buttons, the
 * total's colour and a message. The grid colours use a stricter match that also wants the option
 * offered. For a note, the room is worked out first, then a refusal is looked for, and the text is
 * composed last.
 */
#include "frontdesk/courses/CourseSignUpRules.h"

#include "shared/FieldRules.h"

namespace kelvora {

namespace {

const QColor kGreen(0, 128, 0), kGrey(128, 128, 128), kBlue(0, 0, 255), kOlive(128, 128, 0), kTeal(0, 128, 128),
    kNavy(0, 0, 128), kFuchsia(255, 0, 255), kRed(255, 0, 0), kYellow(255, 255, 0), kSkyBlue(166, 202, 240);

// Equality is exact, and a missing fee matches nothing, not even a paid amount of zero.
bool Matches(const FeeOptionTerms& option, const db::Decimal& paid) {
    return option.offered && option.fee && *option.fee == paid;
}

// A student card counts until the end of the day before its date.
bool StudentValid(bool student, const QDate& until, const QDateTime& now) {
    // With a date of 10 May the last valid moment is 10 May 0:00 itself; an invalid date does not
    // count.
    return student && until.isValid() && now <= QDateTime(until, QTime(0, 0));
}

}  // namespace

const FeeOptionTerms& TermsOf(const CourseFeeTerms& terms, FeeOption option) {
    // Returned by reference for None or a number out of range, so it has to outlive the call.
    static const FeeOptionTerms none;
    const int i = static_cast<int>(option);
    return i >= 1 && i <= 4 ? terms[static_cast<size_t>(i - 1)] : none;
}

FeeOption FirstOfferedOption(const CourseFeeTerms& terms) {
    for (int i = 0; i < 4; ++i)
        if (terms[static_cast<size_t>(i)].offered) return static_cast<FeeOption>(i + 1);
    return FeeOption::None;
}

QColor FeeOptionColour(FeeOption option) {
    switch (option) {
    case FeeOption::Full: return kGreen;
    case FeeOption::Student: return kOlive;
    case FeeOption::Vat: return kTeal;
    case FeeOption::Other: return kNavy;
    case FeeOption::None: break;
    }
    return kRed;
}

// Does not ask whether the option is offered; DecideSignUpButtons does that for the total's colour
// and for the sale.
bool PaidInFull(const CourseFeeTerms& terms, FeeOption selected, const db::Decimal& paid) {
    if (selected == FeeOption::None) return false;
    const FeeOptionTerms& option = TermsOf(terms, selected);
    return option.fee && *option.fee == paid;
}

SignUpButtons DecideSignUpButtons(const CourseFeeTerms& terms, FeeOption selected, const EnrolmentFacts& e,
                                  const QDateTime& now, const std::function<bool(const QString&)>& hasRight) {
    const bool paid = PaidInFull(terms, selected, e.paid);
    auto right = [&hasRight](const char* button) { return hasRight(QLatin1String(button)); };
    SignUpButtons b;
    b.totalColour = paid ? FeeOptionColour(TermsOf(terms, selected).offered ? selected : FeeOption::None) : kRed;
    // A pass that is paid or belongs to a member ends the choice here. An unpaid pass without a
    // member goes on to payment, refund and registration, like an enrolment without a pass.
    if (e.hasPass && (paid || e.isMember)) {
        b.occasions = true;
        b.passRemoval = right("BitBtn8");
        return b;
    }
    if (!paid) b.payment = right("BitBtn4");
    b.refund = right("BitBtn5");
    if (!e.isMember) {
        b.registration = right("BitBtn6");
        return b;
    }
    b.promoSale = right("BitBtn11");
    if (!paid) return b;
    // Only the Student option looks at the member: first at being a student, then at the card's
    // date. Either message keeps the sale shut, while the promotional sale stays as set above.
    if (selected == FeeOption::Student && !e.memberIsStudent) {
        b.message = kNotAStudent;
    } else if (selected == FeeOption::Student && !StudentValid(true, e.memberStudentUntil, now)) {
        b.message = kStudentCardExpired;
    } else {
        b.sale = TermsOf(terms, selected).offered && right("BitBtn7");
    }
    return b;
}

SignUpCellStyle EnrolmentCellStyle(const CourseFeeTerms& terms, const EnrolmentRowFacts& r, const QString& column,
                                   const QDateTime& now, bool selected) {
    const bool amount = column == QLatin1String("OSSZEG");
    const bool studentDate = column == QLatin1String("DIAKDATUM");
    const QColor plain = r.hasPass ? kBlue : kGrey;
    const bool validStudent = StudentValid(r.student, r.studentUntil, now);
    auto matches = [&](FeeOption o) { return Matches(TermsOf(terms, o), r.paid); };
    SignUpCellStyle s;
    // The first match in the order Full, Student, Vat, Other wins: if Full and Student both cost
    // 9000, a paid 9000 is green in the amount cell.
    if (matches(FeeOption::Full)) {
        s.text = amount ? kGreen : plain;
    } else if (matches(FeeOption::Student) && !r.hasPass) {
        if (amount || studentDate) {
            s.text = kOlive;
            if (!validStudent) s.background = kYellow;
        } else {
            s.text = kGrey;
        }
    } else if (matches(FeeOption::Student)) {
        s.text = amount && validStudent ? kOlive : kBlue;
    } else if (matches(FeeOption::Vat)) {
        s.text = amount ? kTeal : plain;
    } else if (matches(FeeOption::Other)) {
        s.text = amount ? kNavy : plain;
    } else if (!r.hasPass) {
        s.text = kGrey;
    } else {
        s.text = kBlue;
        // The expected fee is read even from an option that is not offered. A discounted row with
        // a Student fee of 8000 and 7000 paid gets a yellow amount; so does one whose expected fee
        // is missing.
        const std::optional<db::Decimal>& expected =
            TermsOf(terms, r.discounted ? FeeOption::Student : FeeOption::Full).fee;
        if (amount && (!expected || *expected != r.paid)) s.background = kYellow;
    }
    // The later assignment wins, so a cancelled row is red even when selected; the background
    // stays as decided above.
    if (selected) s.text = kFuchsia;
    if (r.cancelled) s.text = kRed;
    return s;
}

SignUpCellStyle PaymentCellStyle(const QString& text, bool forOccasions, bool selected) {
    static const QStringList marked{QStringLiteral("Akciós!"),      QStringLiteral("Főnök!"),
                                    QStringLiteral("Bevételezés!"), QStringLiteral("Bérlethez jár!"),
                                    QStringLiteral("Átutalás"),     QStringLiteral("Tagsági"),
                                    QStringLiteral("Hitel")};
    SignUpCellStyle s;
    s.text = forOccasions ? kSkyBlue : selected ? kFuchsia : kBlue;
    if (marked.contains(text)) s.background = kYellow;
    return s;
}

int CourseNoteRoom(const QDateTime& now, const QString& operatorName, const QString& notesSoFar) {
    // Composing an empty note measures the fixed part. At 9:05:03, with a five-letter operator
    // name and 500 characters of notes, stamp and line breaks take 30, which leaves 1470. The note
    // should be composed with the same time and name, as the hour has one or two digits.
    return kCourseNotesLength - static_cast<int>(ComposeCourseNotes({}, now, operatorName, notesSoFar).size());
}

QString CourseNoteRefusal(const QString& note, int room, const QString& caption) {
    // An empty note passes even when the room is 0.
    if (note.size() <= room) return {};
    return room > 0
               ? ui::textTooLongMessage(caption, room)
               : QStringLiteral("\"%1\": a tanfolyam megjegyzései beteltek, új megjegyzés nem fér el!").arg(caption);
}

QString ComposeCourseNotes(const QString& note, const QDateTime& now, const QString& operatorName,
                           const QString& notesSoFar) {
    const QString stamp =
        QStringLiteral("[%1 %2]").arg(now.toString(QStringLiteral("yyyy.MM.dd. H:mm:ss")), operatorName);
    return (note + QLatin1Char('\n') + stamp + QStringLiteral("\n\n") + notesSoFar).left(kCourseNotesLength);
}

}  // namespace kelvora
