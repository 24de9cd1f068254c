/*
 * Builds the three course printouts by laying live datasets under report templates kept in the
 * program's resources. Each function wraps its datasets in named sources, narrows some of them to
 * their current row, loads the template, adjusts its objects and prepares the pages at `now`. The
 * rows the caller has selected therefore decide what is printed. A template that does not load
 * ends the call with an exception.
 */
#include "frontdesk/courses/CourseSignUpPrints.h"

#include "core/ReportRows.h"
#include "core/SaleChecks.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseSignUpData.h"
#include "report/Report.h"

#include <stdexcept>

namespace kelvora {

namespace {

report::Report loaded(const char* resource) {
    report::Report r;
    QString error;
    if (!r.load(QString::fromLatin1(resource), &error)) throw std::runtime_error(error.toStdString());
    return r;
}

// The fee lines of the options the selected course does not offer are hidden.
void hideFeeLinesNotOffered(report::Report& r, const CourseFeeTerms& terms) {
    // Pair i belongs to terms[i], in the order Full, Student, Vat, Other: with terms[2] not
    // offered, Memo9 and Memo10 disappear. Changing the order here or in FeeOption alone would
    // hide the wrong lines.
    const char* feeLines[][2] = {{"Memo5", "Memo6"}, {"Memo7", "Memo8"}, {"Memo9", "Memo10"}, {"Memo11", "Memo12"}};
    for (size_t i = 0; i < 4; ++i)
        for (const char* name : feeLines[i]) r.setVisible(QLatin1String(name), terms[i].offered);
}

}  // namespace

report::PreparedReport PrepareCoursePaymentReceipt(CourseSignUpData& data, const QDate& firstDay,
                                                   const QDateTime& now) {
    DatasetSource course(QStringLiteral("frxDBTanfolyam"), data.courses());
    DatasetSource enrolment(QStringLiteral("frxDBTanfolyamtagok"), data.enrolments());
    DatasetSource payment(QStringLiteral("frxDBTanfolyambefizetes"), data.payments());
    // Declared after the sources they narrow, the scopes are destroyed before them.
    const report::CurrentRowOnlyScope oneCourse(course), oneEnrolment(enrolment), onePayment(payment);
    report::Report r = loaded(":/reports/tanfolyam_befizetes.xml");
    r.setDataSource(&course);
    r.setDataSource(&enrolment);
    r.setDataSource(&payment);
    r.setText(QStringLiteral("Memo3"), firstDay.toString(QStringLiteral("yyyy.MM.dd.")));
    const int row = payment.currentRow();
    // Without a current payment the total is zero, so the receipt prints 0 instead of reading row
    // -1.
    const db::Decimal total = row < 0 ? db::Decimal() : AmountOf(payment.value(row, QStringLiteral("OSSZEG")));
    r.setText(QStringLiteral("Memo12"), total.rescaled(0).toString());
    return r.prepare(now);
}

report::PreparedReport PrepareCourseMemberList(CourseSignUpData& data, const QDateTime& now) {
    DatasetSource course(QStringLiteral("frxDBTanfolyam"), data.courses());
    DatasetSource enrolments(QStringLiteral("frxDBTanfolyamtagok"), data.enrolments());
    // Only the course is narrowed; the enrolments stay whole, so that the list runs through all of
    // them.
    const report::CurrentRowOnlyScope oneCourse(course);
    report::Report r = loaded(":/reports/tanfolyam_tagok.xml");
    r.setDataSource(&course);
    r.setDataSource(&enrolments);
    hideFeeLinesNotOffered(r, data.feeTerms());
    // The colour is set on every row, black included, because the same four objects serve all rows
    // and would otherwise keep the previous row's colour.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](report::Report& rep) {
        // Cancelled red, with a course pass blue, without one black.
        const bool cancelled =
            rep.value(QStringLiteral("frxDBTanfolyamtagok"), QStringLiteral("LEMONDTA")).toString() ==
            QLatin1String("T");
        // Null and 0 both count as no pass.
        const QVariant pass = rep.value(QStringLiteral("frxDBTanfolyamtagok"), QStringLiteral("BTORZSAZON"));
        const bool withPass = !pass.isNull() && pass.toInt() != 0;
        const QColor colour = cancelled ? QColor(255, 0, 0) : withPass ? QColor(0, 0, 255) : QColor(Qt::black);
        for (const char* name : {"Memo21", "Memo22", "Memo23", "Memo24"})
            if (report::ReportObject* o = rep.object(QLatin1String(name))) o->color = colour;
    });
    return r.prepare(now);
}

report::PreparedReport PrepareCourseSheet(CourseSignUpData& data, const QDateTime& now) {
    DatasetSource course(QStringLiteral("frxDBTanfolyam"), data.courses());
    DatasetSource sessions(QStringLiteral("frxDBTanfolyamidopont"), data.sessions());
    const report::CurrentRowOnlyScope oneCourse(course);
    report::Report r = loaded(":/reports/tanfolyam.xml");
    r.setDataSource(&course);
    r.setDataSource(&sessions);
    hideFeeLinesNotOffered(r, data.feeTerms());
    return r.prepare(now);
}

}  // namespace kelvora
