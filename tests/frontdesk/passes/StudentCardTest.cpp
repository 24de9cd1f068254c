// The student card of the pass sale against a real database: the tick is stored at once,
// the chosen date only for a student.
#include "frontdesk/passes/Diakothosszabbit.h"

#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QDateEdit>

using namespace kelvora;

namespace {

// The student card's controls (Diakothosszabbit), by their designer names.
constexpr char kExtendTo[] = "DateTimePicker1";
constexpr char kStudent[] = "MyDBCheckBox1";

// The inner braces of each case fill the NamedCase base. With tick false, studentAfter equals
// studentBefore, so the checks after the click hold for both kinds of case.
struct StudentCase : NamedCase {
    const char* studentBefore;
    bool tick;  // "Diák" clicked once before "OK"
    const char* studentAfter;
    bool dateStored;
};

class StudentCard : public frontdesktest::FrontDeskTest, public ::testing::WithParamInterface<StudentCase> {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        ui::Messages::setTestMode(true);
        // The member has to be in the table before Tagok is opened and located on it below. The
        // dialog is given only the module and the clock, so the current row of Tagok tells it
        // whose card it edits.
        member = insert("TAGOK", {{"NEV", "Diák Dóra"},
                                  {"EAN", "44444"},
                                  {"AKTIV", "T"},
                                  {"ALKAZON", 1},
                                  {"DIAK", GetParam().studentBefore},
                                  {"DIAKIGSZAM", "AB123456"},
                                  {"DIAKDATUM", kOldExpiry}});
        dm = frontdesktest::frontDeskModule(db());
        db::Dataset& tagok = dm->dataset(QStringLiteral("Tagok"));
        tagok.open();
        ASSERT_TRUE(tagok.locate(QStringLiteral("AZON"), member));
    }
    void TearDown() override {
        // The module was built on the fixture's database, so it goes before the base class takes
        // that down.
        dm.reset();
        ui::Messages::setTestMode(false);
        FrontDeskTest::TearDown();
    }
    // Differs from the date chosen in the test, so the stored value shows which of the two was
    // kept.
    static inline const QDate kOldExpiry{2026, 1, 31};
    int member = 0;
    std::unique_ptr<db::DataModule> dm;
};

TEST_P(StudentCard, StoresTheTickAtOnceAndTheDateOnlyForAStudent) {
    const StudentCase& c = GetParam();
    TDiakothosszabbit dialog(*dm, clock);
    dialog.FormShow();
    EXPECT_EQ(widget<QDateEdit>(kExtendTo, &dialog)->date(), kOldExpiry);
    EXPECT_EQ(widget<QDateEdit>(kExtendTo, &dialog)->isEnabled(), QString::fromLatin1(c.studentBefore) == "T");
    if (c.tick) {
        widget<ui::TMyDBCheckBox>(kStudent, &dialog)->click();
        // Stored before "OK": leaving with "Mégse" keeps it.
        EXPECT_EQ(value("select DIAK from TAGOK where AZON = :A", {{"A", member}}).toString(),
                  QString::fromLatin1(c.studentAfter));
    }
    EXPECT_EQ(widget<QDateEdit>(kExtendTo, &dialog)->isEnabled(), QString::fromLatin1(c.studentAfter) == "T");
    const QDate chosen(2027, 6, 30);
    // setDate also works on a disabled field, so a non-student case really has a new date waiting
    // when OK is pressed, and the old one surviving means OK passed it over.
    widget<QDateEdit>(kExtendTo, &dialog)->setDate(chosen);
    dialog.onOkClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto stored = row("select DIAK, DIAKDATUM from TAGOK where AZON = :A", {{"A", member}});
    EXPECT_EQ(stored["DIAK"].toString(), QString::fromLatin1(c.studentAfter));
    EXPECT_EQ(stored["DIAKDATUM"].toDate(), c.dateStored ? chosen : kOldExpiry);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
}

// In the last case the member starts as "T" with 2026-01-31, the click stores "F" and disables the
// date, and OK then leaves 2026-01-31 in place although the field shows 2027-06-30.
INSTANTIATE_TEST_SUITE_P(Cases, StudentCard,
                         ::testing::Values(StudentCase{{"StudentExtended"}, "T", false, "T", true},
                                           StudentCase{{"NotStudentUnchanged"}, "F", false, "F", false},
                                           StudentCase{{"TickedThenExtended"}, "F", true, "T", true},
                                           StudentCase{{"UntickedKeepsTheDate"}, "T", true, "F", false}),
                         CaseName());

}  // namespace
