// The operator record in the staff program on a real database: a new operator with his
// code (kept only as a hash) and his schedule and wage rows, the code change, and the
// removal that is refused while other rows depend on him.
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "staff/NewOperator.h"
#include "staff/OperatorRecord.h"
#include "staff/Ujzovoza.h"
#include "tests/staff/StaffFixture.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>

using namespace stafftest;
using testsupport::Row;

namespace {

// Starts the staff program on a database that holds last year, this year and next year, then
// drives the new-operator dialog through its real widgets. The refused-entry tests further down
// inherit this set-up.
class NewOperatorTest : public StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        // Three neighbouring years let a test tell rows made for the current and later years from
        // rows made for a past one. The members keep what addYear() returns, which is the value
        // EVEKAZON is compared with.
        lastYear = stafftest::addYear(harness(), today.year() - 1);
        thisYear = stafftest::addYear(harness(), today.year());
        nextYear = stafftest::addYear(harness(), today.year() + 1);
        ASSERT_TRUE(start(arguments()));
        // Messages shown while the program started are dropped, so a test can compare the whole
        // list with what its own action caused.
        ui::Messages::clearShown();
    }
    // The pointer is dereferenced without a check, so this may be called only once SetUp() has
    // started the program.
    zovoza::TUjzovoza& dialog() { return *program->newOperatorDialog(); }
    QLineEdit* dialogEdit(const char* name) { return widget<QLineEdit>(name, &dialog()); }
    // "+" on the page, with `fill` typing into the dialog before its OK.
    void addThroughTheDialog(const std::function<void()>& fill) {
        // A zero timer fires as soon as an event loop runs, which here is the loop that turns
        // while onAddOperatorClicked() has the dialog open. It has to be queued before that call:
        // afterwards nobody would be left to press OK. The callback takes `fill` by value, and it
        // is dropped with the dialog, its context object.
        QTimer::singleShot(0, &dialog(), [this, fill] {
            fill();
            click(kNewOperatorOk, &dialog());
            // An entry that was refused leaves the dialog open. Cancel closes it so that
            // onAddOperatorClicked() returns and the test can fail on its own checks instead of
            // hanging.
            if (dialog().isVisible()) click(kNewOperatorCancel, &dialog());
        });
        page().onAddOperatorClicked();
    }
    // `year` is a value from addYear(), not a calendar year such as 2025. The table must have both
    // an ALKAZON and an EVEKAZON column.
    int rowsOf(const char* table, int alk, int year) {
        return count(table, "ALKAZON = :A and EVEKAZON = :E", {{"A", alk}, {"E", year}});
    }
    int lastYear = 0, thisYear = 0, nextYear = 0;
};

TEST_F(NewOperatorTest, GetsRowsForThisAndLaterYearsAndLogsInWithTheCodeGiven) {
    // Remembered because the page is expected to stay on this operator until the timer moves it to
    // the new one.
    const int chosenBefore = page().chosenOperator();
    addThroughTheDialog([this] {
        dialogEdit(kNewOperatorName)->setText("Új Ubul");
        dialogEdit(kNewOperatorCode)->setText("ubul7");  // typed in lower case
        dialogEdit(kNewOperatorAddress)->setText("Budapest, Fő utca 1.");
        // The point is a thousands separator here: "350.000" is stored as 350000, not as 350.
        dialogEdit(kNewOperatorStartingWage)->setText("350.000");
    });
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const Row added = row("select * from ALK where NEV = 'Új Ubul'");
    ASSERT_FALSE(added.isEmpty());
    const int alk = added["AZON"].toInt();
    EXPECT_EQ(added["AKTIV"].toString(), "T");
    EXPECT_EQ(added["CIM"].toString(), "Budapest, Fő utca 1.");
    // Compared as a decimal, so the check does not depend on floating-point rounding.
    EXPECT_EQ(added["KEZDOBRUTTOBER"].value<db::Decimal>(), db::Decimal::fromInt(350000));
    // A birth date and pension-fund date left at today are not given.
    EXPECT_TRUE(added["SZULDATUM"].isNull());
    EXPECT_TRUE(added["MNYPDATUM"].isNull());
    // Never the code itself: a hash that the upper-cased code matches, as every program compares it.
    const QString stored = added["JELSZO"].toString();
    // The search ignores case, so it finds both the typed "ubul7" and the upper-cased "UBUL7".
    EXPECT_FALSE(stored.contains("ubul7", Qt::CaseInsensitive));
    // Either case of the code matches the same hash, while the shortened "ubul" does not, so the
    // last character counts too.
    EXPECT_TRUE(VerifyOperatorCode("UBUL7", stored));
    EXPECT_TRUE(VerifyOperatorCode("ubul7", stored));
    EXPECT_FALSE(VerifyOperatorCode("ubul", stored));
    // Listed where the launcher and the front desk look for operators who may log in.
    EXPECT_EQ(count("ALK", "Aktiv='T' and Belephet='T' and Azon>1 and AZON = :A", {{"A", alk}}), 1);

    // Twelve wage rows a year, and one schedule row for each day: 365, or 366 in a leap year,
    // which is why the number is computed from the date. Last year exists in the database but gets
    // neither.
    EXPECT_EQ(rowsOf("ALKBER", alk, thisYear), 12);
    EXPECT_EQ(rowsOf("ALKBER", alk, nextYear), 12);
    EXPECT_EQ(rowsOf("ALKBER", alk, lastYear), 0);
    EXPECT_EQ(rowsOf("ALKBEOSZTAS", alk, thisYear), QDate(today.year(), 1, 1).daysInYear());
    EXPECT_EQ(rowsOf("ALKBEOSZTAS", alk, nextYear), QDate(today.year() + 1, 1, 1).daysInYear());
    EXPECT_EQ(rowsOf("ALKBEOSZTAS", alk, lastYear), 0);

    // The page shows the operator chosen before, then, half a second later, the new one.
    EXPECT_EQ(page().chosenOperator(), chosenBefore);
    // Has to be checked before the wait below, which lets the timer run out.
    EXPECT_TRUE(widget<QTimer>(kNewOperatorTimer, &page())->isActive());
    // The limit of 3000 ms is well above the half second of the timer, so a slow machine does not
    // fail the test, and the wait ends as soon as the operator changes.
    ASSERT_EVENTUALLY(page().chosenOperator() == alk, 3000);
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->currentText(), "Új Ubul");
}

// The counterpart of the null SZULDATUM above: the date field starts at today, which counts as not
// given, and any other date is written as picked.
TEST_F(NewOperatorTest, ABirthDateOtherThanTodayIsStored) {
    addThroughTheDialog([this] {
        dialogEdit(kNewOperatorName)->setText("Kovács Kata");
        dialogEdit(kNewOperatorCode)->setText("KATA");
        widget<QDateEdit>(kNewOperatorBirthDate, &dialog())->setDate(QDate(1990, 12, 31));
    });
    EXPECT_EQ(value("select SZULDATUM from ALK where NEV = 'Kovács Kata'").toDate(), QDate(1990, 12, 31));
}

// A starting wage the column cannot hold is refused by the field's name and its own most
// before the database is asked, and no operator is made.
TEST_F(NewOperatorTest, AStartingWageBeyondTheColumnIsRefusedByName) {
    // Counted over the whole table, so an operator stored under any name would show up.
    const int before = count("ALK");
    addThroughTheDialog([this] {
        dialogEdit(kNewOperatorName)->setText("Nagy Bér");
        dialogEdit(kNewOperatorCode)->setText("NAGY");
        // Seventeen digits, far above the 10.000.000 named in the message.
        dialogEdit(kNewOperatorStartingWage)->setText("12345678901234567");
    });
    // The full list is compared, so a second message, such as an error from the database, would
    // fail the test as well.
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!"});
    EXPECT_EQ(count("ALK"), before);
}

// A club without any working-time type gets the full day with its first new operator: the
// wage rows are made on it, so the wage grid lists them.
TEST_F(NewOperatorTest, WageRowsGetAWorkingTimeTypeWhereNoneExists) {
    // Existing wage rows may name a working-time type, so their references are emptied before the
    // types are deleted.
    exec("update ALKBER set ALKMUNKAIDOAZON = null");
    exec("delete from ALKMUNKAIDO");
    addThroughTheDialog([this] {
        dialogEdit(kNewOperatorName)->setText("Első Ervin");
        dialogEdit(kNewOperatorCode)->setText("ERVIN");
    });
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const int alk = value("select AZON from ALK where NEV = 'Első Ervin'").toInt();
    ASSERT_GT(alk, 0);
    // One type serves all the new rows, although wage rows are made for two years.
    EXPECT_EQ(count("ALKMUNKAIDO"), 1);
    // The left side counts the wage rows whose type really exists, the right side all his wage
    // rows in the two years, 12 + 12 = 24. A row with a null or unknown type would make the left
    // side smaller.
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A and ALKMUNKAIDOAZON in (select AZON from ALKMUNKAIDO)", {{"A", alk}}),
              rowsOf("ALKBER", alk, thisYear) + rowsOf("ALKBER", alk, nextYear));
    // Without this the comparison above would also hold as 0 = 0 if no wage rows were made.
    EXPECT_GT(rowsOf("ALKBER", alk, thisYear), 0);
}

// One entry for the dialog and the single message it must bring. The inner braces of a row fill
// NamedCase, which names the test.
struct RefusedEntryCase : NamedCase {
    const char* typedName;
    const char* code;
    const char* wage;
    const char* message;
};

// Takes the parameter through WithParamInterface because TestWithParam derives from
// ::testing::Test itself, and a second such base would be ambiguous beside the one from
// NewOperatorTest.
class NewOperatorRefusedTest : public NewOperatorTest, public ::testing::WithParamInterface<RefusedEntryCase> {};

TEST_P(NewOperatorRefusedTest, KeepsTheDialogAndItsInputAndWritesNothing) {
    const RefusedEntryCase& c = GetParam();
    const int before = count("ALK");
    QString keptName;
    bool stillOpen = false;
    // addThroughTheDialog() is not used, since it cancels the dialog before a test could look at
    // it. What the dialog shows after OK is copied into locals here. Capturing them by reference
    // works because the callback runs while onAddOperatorClicked() below has not yet returned.
    QTimer::singleShot(0, &dialog(), [&] {
        dialogEdit(kNewOperatorName)->setText(c.typedName);
        dialogEdit(kNewOperatorCode)->setText(c.code);
        dialogEdit(kNewOperatorStartingWage)->setText(c.wage);
        click(kNewOperatorOk, &dialog());
        // Read before Cancel, which hides the dialog whatever the outcome of OK was.
        stillOpen = dialog().isVisible();
        keptName = dialogEdit(kNewOperatorName)->text();
        click(kNewOperatorCancel, &dialog());
    });
    page().onAddOperatorClicked();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(keptName, c.typedName);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{c.message});
    EXPECT_EQ(count("ALK"), before);
    // The timer is what later moves the page to the new operator, so after a refusal it must not
    // be running.
    EXPECT_FALSE(widget<QTimer>(kNewOperatorTimer, &page())->isActive());
}

// Each row is wrong in one field and valid in the others, so the expected message does not depend
// on the order in which the fields are checked. "szilva12345" has eleven characters, one more than
// allowed. The twenty-digit wage does not even fit a 64-bit integer, yet has to give the same
// message as the shorter ones and not "nem szám".
INSTANTIATE_TEST_SUITE_P(
    Rows, NewOperatorRefusedTest,
    ::testing::Values(RefusedEntryCase{{"EmptyCode"}, "Kód Nélküli", "", "0", "A kezelő kódja nem lehet üres!"},
                      RefusedEntryCase{{"ElevenCharacterCode"},
                                       "Kód Hosszú",
                                       "szilva12345",
                                       "0",
                                       "\"Kezelő kódja\": legfeljebb 10 karakter lehet!"},
                      RefusedEntryCase{{"EmptyName"}, "", "ABC", "0", "A kezelő nevét meg kell adni!"},
                      RefusedEntryCase{{"WageNotANumber"}, "Bér Béla", "ABC", "sok", "A kezdő bruttó bér nem szám!"},
                      // A scanned code is no monthly wage; twenty digits are a number too large.
                      RefusedEntryCase{{"ScannedCodeAsWage"},
                                       "Bér Béla",
                                       "ABC",
                                       "5990000000013",
                                       "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!"},
                      // However many digits, the field says its own most.
                      RefusedEntryCase{{"FifteenDigitWage"},
                                       "Bér Béla",
                                       "ABC",
                                       "123456789012345",
                                       "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!"},
                      RefusedEntryCase{{"TwentyDigitWage"},
                                       "Bér Béla",
                                       "ABC",
                                       "99999999999999999999",
                                       "Kezdő B. bér: túl nagy szám, legfeljebb 10.000.000 adható meg!"}),
    CaseName());

// A refusal of the database half-way leaves no operator without his rows behind.
class HalfWayFailureTest : public ProcedureTest {};

// Calls CreateOperator() directly, without the program or its dialog, because the question is what
// remains in the tables when the database throws in the middle of the work.
TEST_F(HalfWayFailureTest, LeavesNothingBehind) {
    // A fixed day makes 2025 the current year and 2026 the later one, whenever the test runs.
    const QDate today(2025, 5, 20);
    stafftest::addYear(harness(), 2025);
    const int later = stafftest::addYear(harness(), 2026);
    // The exception is created first because the trigger names it. The trigger lets the wage rows
    // of 2025 through and refuses those of 2026, so the failure comes at the second year and not
    // at the first statement.
    ddl("create exception E_TESZT 'teszt'");
    ddl("create trigger T_TESZT for ALKBER before insert as begin if (new.EVEKAZON = " + QString::number(later) +
        ") then exception E_TESZT; end");
    db::DataModule dm(db(), QStringLiteral("Zovoza"), db::Catalogue::load());
    const int before = count("ALK");
    zovoza::NewOperator entry;
    entry.nev = "Félbe Maradt";
    entry.kod = "FELBE";
    entry.egysegazon = 1;
    // The error must also reach the caller: swallowing it after undoing the work would fail here.
    EXPECT_THROW(zovoza::CreateOperator(dm, entry, today), db::DbError);
    EXPECT_EQ(count("ALK"), before);
    // No other operator has schedule or wage rows in this database, so the whole tables can be
    // expected empty.
    EXPECT_EQ(count("ALKBEOSZTAS"), 0);
    EXPECT_EQ(count("ALKBER"), 0);
    // This table may hold rows of other operators, so only rows whose operator does not exist are
    // counted.
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKAZON not in (select AZON from ALK)"), 0);
}

// An invalid QDate means that no date is given. PensionFundDate() also looks at its third
// argument: 1 January 2020 yields no date with 1, and itself with 2.
TEST(NewOperatorDates, TodayMeansNotGivenAndNoFundMeansNoDate) {
    const QDate today(2025, 6, 15);
    EXPECT_FALSE(zovoza::PickedDate(today, today).isValid());
    EXPECT_EQ(zovoza::PickedDate(QDate(1980, 2, 3), today), QDate(1980, 2, 3));
    EXPECT_FALSE(zovoza::PensionFundDate(QDate(2020, 1, 1), today, 1).isValid());
    EXPECT_EQ(zovoza::PensionFundDate(QDate(2020, 1, 1), today, 2), QDate(2020, 1, 1));
}

// ---------------------------------------------------------------------------
// The code change ("M" beside "Kezelő kódja :").

struct CodeChangeCase : NamedCase {
    // Goes into the field exactly as written here, so upper-casing is left to the program.
    const char* typed;
    const char* message;   // empty: changed
    const char* verifies;  // a code the stored hash matches afterwards
};

// Each case starts from an operator whose code is "MARI" and looks at the stored hash, the
// messages and the field after one press of the button.
class CodeChangeTest : public StaffProgramTest, public ::testing::WithParamInterface<CodeChangeCase> {};

TEST_P(CodeChangeTest, StoresANewCodeOrSaysWhyNot) {
    const CodeChangeCase& c = GetParam();
    // The code is stored through HashOperatorCode(), so the starting state is one that
    // VerifyOperatorCode() accepts for "MARI".
    const int other = stafftest::addOperator(harness(), {{"NEV", "Másik Mária"}, {"JELSZO", HashOperatorCode("MARI")}});
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(page().chooseOperator(other));
    ui::Messages::clearShown();
    const QString before = value("select JELSZO from ALK where AZON = :A", {{"A", other}}).toString();
    widget<QLineEdit>(kCodeChange, &page())->setText(c.typed);
    // The answer is queued before the click that asks the question. A refused code brings no
    // question, so nothing is queued for it and no unused answer stays behind for a later one.
    if (!*c.message) ui::Messages::queueAnswer(ui::Answer::Yes);
    page().onChangeCodeClicked();
    const QString after = value("select JELSZO from ALK where AZON = :A", {{"A", other}}).toString();
    // A code that cannot be stored is refused before the change is asked for.
    const QStringList expected = *c.message ? QStringList{c.message} : QStringList{"Valóban módosítja a jelszót?"};
    // The question counts as a shown message too, so a successful change gives exactly that one
    // text and a refusal only its reason.
    EXPECT_EQ(ui::Messages::shownTexts(), expected);
    if (*c.message) {
        // The hash is compared as text: even storing the same code again under a different hash
        // would count as a write.
        EXPECT_EQ(after, before);
        // A refused code stays in the field for the user to correct, while a stored one is cleared
        // from it.
        EXPECT_EQ(widget<QLineEdit>(kCodeChange, &page())->text(), c.typed);
    } else {
        EXPECT_NE(after, before);
        EXPECT_FALSE(VerifyOperatorCode("MARI", after));
        EXPECT_TRUE(widget<QLineEdit>(kCodeChange, &page())->text().isEmpty());
    }
    // Holds for both outcomes: "UJ42" after the change, and still "MARI" after each refusal.
    EXPECT_TRUE(VerifyOperatorCode(c.verifies, after));
    EXPECT_EQ(page().chosenOperator(), other);
    // The other operators keep theirs.
    EXPECT_TRUE(VerifyOperatorCode("ZITA", value("select JELSZO from ALK where AZON = :A", {{"A", op}}).toString()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodeChangeTest,
    ::testing::Values(
        CodeChangeCase{{"NewCode"}, "uj42", "", "UJ42"},
        CodeChangeCase{{"Empty"}, "", "A kezelő kódja nem lehet üres!", "MARI"},
        // Eleven characters stay in the field and are refused: never stored as their first ten.
        CodeChangeCase{{"ElevenCharacters"}, "szilva12345", "\"Kezelő kódja\": legfeljebb 10 karakter lehet!", "MARI"},
        CodeChangeCase{{"SameCode"}, "MARI", "Az újonan megadott jelszó megegyezik a régi jelszóval!", "MARI"},
        // Codes compare upper-cased everywhere, so this is the same code.
        CodeChangeCase{
            {"SameCodeInLowerCase"}, "mari", "Az újonan megadott jelszó megegyezik a régi jelszóval!", "MARI"}),
    CaseName());

// "MAS" is a code that could be stored, so the question is reached and the answer No alone keeps
// the old hash.
TEST_F(StaffProgramTest, CodeChangeAnsweredNoWritesNothing) {
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(page().chooseOperator(op));
    const QString before = value("select JELSZO from ALK where AZON = :A", {{"A", op}}).toString();
    widget<QLineEdit>(kCodeChange, &page())->setText("MAS");
    ui::Messages::queueAnswer(ui::Answer::No);
    page().onChangeCodeClicked();
    EXPECT_EQ(value("select JELSZO from ALK where AZON = :A", {{"A", op}}).toString(), before);
}

// Choosing an operator must leave the code field empty, and whatever is typed into it is masked.
TEST_F(StaffProgramTest, ACodeIsNeverShown) {
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(page().chooseOperator(op));
    EXPECT_TRUE(widget<QLineEdit>(kCodeChange, &page())->text().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(kCodeChange, &page())->echoMode(), QLineEdit::Password);
}

// ---------------------------------------------------------------------------
// Removing an operator ("-" beside the operator selector).

class RemovalTest : public StaffProgramTest {
protected:
    // Gives one operator rows of his own in three tables. The program is not started here, because
    // the refused cases insert their dependent row first; each test calls start() itself.
    void SetUp() override {
        StaffProgramTest::SetUp();
        year = stafftest::addYear(harness(), today.year());
        leaving = stafftest::addOperator(harness(), {{"NEV", "Távozó Tamás"}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", leaving}, {"ALKCSOPAZON", 1}, {"JOG", "T"}});
        insert("ALKKIBELEPES", {{"ALKAZON", leaving}, {"ALKCSOPAZON", 1}, {"BELEPESDATUM", QDate(2024, 1, 1)}});
        // The procedure makes his wage rows for the year, twelve of them, as the refused cases
        // count.
        call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", leaving}});
    }
    // True means that the button was pressed, not that the operator is gone. False means that he
    // could not be chosen on the page, in which case no answer is queued.
    bool removeThroughThePage(ui::Answer answer = ui::Answer::Yes) {
        ui::Messages::clearShown();
        if (!page().chooseOperator(leaving)) return false;
        ui::Messages::queueAnswer(answer);
        page().onRemoveOperatorClicked();
        return true;
    }
    int year = 0, leaving = 0;
};

TEST_F(RemovalTest, AnOperatorWithOnlyHisOwnRowsIsRemovedWithThem) {
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(removeThroughThePage());
    // Only the question is shown: his own rows are no reason for a refusal.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban törli?"});
    EXPECT_EQ(count("ALK", "AZON = :A", {{"A", leaving}}), 0);
    // The same three tables that SetUp() filled for him.
    for (const char* table : {"ALKCSOPTAGSAG", "ALKKIBELEPES", "ALKBER"})
        EXPECT_EQ(count(table, "ALKAZON = :A", {{"A", leaving}}), 0) << table;
    // The list keeps the operator's AZON as item data, and findData() gives -1 when no item has
    // it.
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->findData(leaving), -1);
    // After the removal the page moves on to another operator instead of standing on none.
    EXPECT_NE(page().chosenOperator(), 0);
}

// A row in another table that names the operator and so must block his removal.
struct DependentCase : NamedCase {
    const char* table;
    Row columns;  // "@" stands for the operator
};

class RemovalRefusedTest : public RemovalTest, public ::testing::WithParamInterface<DependentCase> {};

// His AZON is known only after SetUp() has inserted him, while the case values are built before
// any test runs. That is why they carry "@", which is replaced in a copy, as the parameter itself
// is const.
TEST_P(RemovalRefusedTest, IsRefusedWhileOtherRowsNameHim) {
    Row r = GetParam().columns;
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it.value().toString() == "@") it.value() = leaving;
    insert(GetParam().table, r);
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(removeThroughThePage());
    // An ASSERT, because last() below needs a list that is not empty. The two messages are the
    // question and then the refusal.
    ASSERT_EQ(ui::Messages::shownTexts().size(), 2);
    // The refusal has to name the table that holds the dependent row.
    EXPECT_TRUE(ui::Messages::shownTexts().last().contains(GetParam().table))
        << ui::Messages::shownTexts().last().toStdString();
    EXPECT_EQ(count("ALK", "AZON = :A", {{"A", leaving}}), 1);
    // All twelve wage rows are still there, so a refused removal takes away nothing, not even the
    // rows that an accepted one would delete.
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A", {{"A", leaving}}), 12);
    EXPECT_EQ(page().chosenOperator(), leaving);
}

// In the last case ALKAZON is 1, another operator, and the leaving one stands in ALKAZON2 alone.
// So a check that looked at ALKAZON only would let him be removed.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemovalRefusedTest,
    ::testing::Values(DependentCase{{"ShiftRows"}, "ASTAT", {{"ALKAZON", "@"}, {"BELEPDATUM", QDate(2024, 1, 2)}}},
                      DependentCase{{"MemberHeRecorded"}, "TAGOK", {{"NEV", "Tag Tivadar"}, {"ALKAZON", "@"}}},
                      DependentCase{{"PaymentToHim"}, "TTORZS", {{"OSSZEG", 1000}, {"ALKAZON", 1}, {"ALKAZON2", "@"}}}),
    CaseName());

// The operator has no dependent rows here, so the answer No is the one thing that keeps him.
TEST_F(RemovalTest, AnsweredNoNothingIsRemoved) {
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(removeThroughThePage(ui::Answer::No));
    EXPECT_EQ(count("ALK", "AZON = :A", {{"A", leaving}}), 1);
}

}  // namespace
