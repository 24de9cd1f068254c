// The query window on a real database: the parameter panel for each flag, titles and
// alignment, statements that would write, a failing statement, the printout as PDF and
// the workbook read back.
#include "query/QueryExport.h"
#include "report/Nyomtatas.h"
#include "shared/Workbook.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace querytest;

namespace {

// The parameter panel's captions and lists, by their designer names; the date pickers and
// the payment modes' list are the fixture's.
constexpr char kDateFromCaption[] = "Label3";
constexpr char kDateToCaption[] = "Label4";
constexpr char kOperatorCaption[] = "Label5";
constexpr char kMemberCaption[] = "Label6";
constexpr char kInstructorCaption[] = "Label7";
constexpr char kProductCaption[] = "Label8";
constexpr char kSupplierCaption[] = "Label9";
constexpr char kStoreCaption[] = "Label10";
constexpr char kShopUnitCaption[] = "Label11";
constexpr char kProductGroupCaption[] = "Label12";
constexpr char kPaymentModeCaption[] = "Label13";
constexpr char kOperatorList[] = "DBLookupComboBox2";
constexpr char kMemberList[] = "DBLookupComboBox3";
constexpr char kInstructorList[] = "DBLookupComboBox4";
constexpr char kProductList[] = "DBLookupComboBox5";
constexpr char kSupplierList[] = "DBLookupComboBox6";
constexpr char kStoreList[] = "DBLookupComboBox7";
constexpr char kShopUnitList[] = "DBLookupComboBox8";
constexpr char kProductGroupList[] = "DBLookupComboBox9";
constexpr char kPrint[] = "BitBtn4";

// The printer dialog's.
constexpr char kPrintDialogPrint[] = "BitBtn1";
constexpr char kPrintDialogCancel[] = "BitBtn2";

// ---- one case per parameter flag ----

struct FlagCase : NamedCase {
    const char* flag;       // LEKERDEZES column
    const char* parameter;  // the statement's parameter
    const char* label;      // its caption; empty: no control
    // Object name of the list or date picker; empty for the unit groups, which have none.
    const char* control;
    const char* table;  // the list's table; empty for the dates
    // Column that receives the test's name, by which the entry is then picked from the list.
    const char* nameColumn;
};

// Each case runs a statement that returns its single parameter, so the value in the first cell is
// exactly what the window bound.
class ParameterPanelTest : public QueryProgramTest, public ::testing::WithParamInterface<FlagCase> {
protected:
    // A row of the list the operator will pick, with a name no other row has.
    int addListRow(const FlagCase& c, const QString& name) {
        // Starts with the name alone and adds the columns a table needs for its row to be offered.
        // BESZALLITO and EGYSEGCSOP are given no AKTIV, EGYSEG is also marked UZLETI, and a member
        // receives the barcode that the test later expects beside the list.
        Row r{{c.nameColumn, name}};
        const QString table = QString::fromLatin1(c.table);
        if (table != QLatin1String("BESZALLITO") && table != QLatin1String("EGYSEGCSOP")) r.insert("AKTIV", "T");
        if (table == QLatin1String("EGYSEG")) r.insert("UZLETI", "T");
        if (table == QLatin1String("TAGOK")) r.insert("EAN", "2000000012345");
        const int key = insert(table, r);
        // Committed before the program starts, because its lists are read through another
        // connection.
        db().commitRetaining();
        return key;
    }
};

TEST_P(ParameterPanelTest, ShowsOnlyItsControlAndBindsOnlyItsParameter) {
    const FlagCase& c = GetParam();
    // A quote in the name: values are bound, never written into the statement.
    const QString name = QStringLiteral("Ő'Brien Teszt");
    // Tests the first character, so an empty table name means that there is no list.
    const bool isList = *c.table != 0;
    const int key = isList ? addListRow(c, name) : 0;
    // Both date parameters begin with "Datum"; the rest are keys. This decides whether the
    // statement casts to timestamp or to integer.
    const bool isDate = QString::fromLatin1(c.parameter).startsWith(QLatin1String("Datum"));
    const QString select = isDate ? QStringLiteral("select cast(:%1 as timestamp) as ERTEK from RDB$DATABASE")
                                  : QStringLiteral("select cast(:%1 as integer) as ERTEK from RDB$DATABASE");
    // For the supplier case this saves "select cast(:Beszallito as integer) as ERTEK from
    // RDB$DATABASE" with BESZALLITOK set to 'T'. No other flag is set, so a second bound parameter
    // would have no place in the statement.
    const int query =
        addQuery(QStringLiteral("Egy paraméter"), select.arg(QString::fromLatin1(c.parameter)), {{c.flag, "T"}});
    ASSERT_TRUE(startProgram());
    choose(query);

    // Exactly this caption and control are shown.
    for (const char* other :
         {kDateFromCaption, kDateToCaption, kOperatorCaption, kMemberCaption, kInstructorCaption, kProductCaption,
          kSupplierCaption, kStoreCaption, kShopUnitCaption, kProductGroupCaption, kPaymentModeCaption}) {
        auto* label = control<QLabel>(other);
        ASSERT_TRUE(label) << other;
        // QByteArray compares the text, not the pointers. In the case without a control the
        // expected label is empty, so every caption must be hidden.
        EXPECT_EQ(label->isVisibleTo(&window()), QByteArray(other) == c.label) << other;
    }
    if (*c.control) {
        EXPECT_TRUE(control(c.control)->isVisibleTo(&window()));
    }
    // The barcode field belongs to the member parameter and stays hidden with the other flags.
    EXPECT_EQ(control<QLineEdit>(kMemberBarcode)->isVisibleTo(&window()), QByteArray(c.flag) == "TAG");

    QVariant expected;
    if (isDate) {
        auto* picker = control<QDateTimeEdit>(c.control);
        // The afternoon time is there to be cut off: 15:30 on 4 March must arrive as 00:00 of that
        // day.
        picker->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(15, 30)));
        // The end date is put on another day, so a start parameter filled from the wrong picker
        // would give 9 March and fail.
        if (QByteArray(c.parameter) == "Datumtol")
            control<QDateTimeEdit>(kDateTo)->setDateTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        // Bound as midnight of the picker's day.
        expected = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
    } else if (*c.control) {
        // The name is unique to the row added above, so finding it by text leads to that row's
        // key.
        pick(c.control, name);
        expected = key;
    } else {
        // The unit groups have no control: the list's current row (its first) is bound.
        db::Dataset& list = dm().dataset(QStringLiteral("Egysegcsop"));
        ASSERT_TRUE(list.isOpen());
        // Read before the run, as the value that the window should bind. addListRow has put a row
        // into this table, so the list is not empty.
        expected = list.field(QStringLiteral("AZON"));
    }
    // Picking the member by name also fills in the barcode stored with the row.
    if (QByteArray(c.flag) == "TAG") {
        EXPECT_EQ(control<QLineEdit>(kMemberBarcode)->text(), "2000000012345");
    }
    clickRun();
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    ASSERT_TRUE(result().isOpen());
    EXPECT_EQ(resultValue(0, 0), expected);
}

// The fields are the case name, flag column, parameter, caption, control, table and name column.
// Flag and parameter are not always spelled alike: KAJAK goes with Kaja and BESZALLITOK with
// Beszallito, so neither can be derived from the other.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParameterPanelTest,
    ::testing::Values(
        FlagCase{{"DateFrom"}, "DATUMTOL", "Datumtol", kDateFromCaption, kDateFrom, "", ""},
        FlagCase{{"DateTo"}, "DATUMIG", "Datumig", kDateToCaption, kDateTo, "", ""},
        FlagCase{{"Operator"}, "ZOVOZA", "Zovoza", kOperatorCaption, kOperatorList, "ALK", "NEV"},
        FlagCase{{"Member"}, "TAG", "Tag", kMemberCaption, kMemberList, "TAGOK", "NEV"},
        FlagCase{{"Instructor"}, "OKTATO", "Oktato", kInstructorCaption, kInstructorList, "OKTATOK", "NEV"},
        FlagCase{{"Product"}, "KAJAK", "Kaja", kProductCaption, kProductList, "KAJA", "MEGNEV"},
        FlagCase{{"Supplier"}, "BESZALLITOK", "Beszallito", kSupplierCaption, kSupplierList, "BESZALLITO", "MEGNEV"},
        FlagCase{{"Store"}, "RAKTAR", "Raktar", kStoreCaption, kStoreList, "RAKTAR", "MEGNEV"},
        FlagCase{{"ShopUnit"}, "EGYSEGEK", "Egysegek", kShopUnitCaption, kShopUnitList, "EGYSEG", "MEGNEV"},
        FlagCase{{"ProductGroup"},
                 "KAJACSOPOK",
                 "Kajacsopok",
                 kProductGroupCaption,
                 kProductGroupList,
                 "KAJACSOP",
                 "MEGNEV"},
        FlagCase{
            {"PaymentMode"}, "FIZETESMODOK", "Fizetesmodok", kPaymentModeCaption, kPaymentModeList, "FIZMOD", "MEGNEV"},
        FlagCase{{"UnitGroupWithoutControl"}, "EGYSEGCSOPOK", "Egysegcsopok", "", "", "EGYSEGCSOP", "MEGNEV"}),
    CaseName());

// ---- the query window's other rules ----

class QueryWindowTest : public QueryProgramTest {
protected:
    // Three lines of a supplier table, named so that they sort A, B, C.
    void addSuppliers() {
        // Committed below so that the program's connection can see them. kSuppliers selects by
        // these exact names, so a change here has to be made there too.
        for (const char* name : {"Alfa Kft.", "Béta Bt.", "Cézár Zrt."}) insert("BESZALLITO", {{"MEGNEV", name}});
        db().commitRetaining();
    }
    // The program started, the query run with the dates 2026.12.01. to 2026.12.14.
    void runOverDecember(int query) {
        // A failed ASSERT ends this helper but not the test that called it, so the tests that go
        // on to use the rows check for an open result themselves.
        ASSERT_TRUE(startProgram());
        choose(query);
        control<QDateTimeEdit>(kDateFrom)->setDate(QDate(2026, 12, 1));
        // Set after the start date, because moving the start past the end changes the end as well;
        // this way the range is 1 to 14 December whatever the pickers held before.
        control<QDateTimeEdit>(kDateTo)->setDate(QDate(2026, 12, 14));
        clickRun();
    }
    // Three columns and, after addSuppliers, three rows in a fixed order: row 0 is Alfa, row 2 is
    // Cézár. It has no parameters, so a query that uses it with a flag set cannot run.
    const char* kSuppliers =
        "select AZON, MEGNEV, 12.5 * AZON as ERTEK from BESZALLITO "
        "where MEGNEV in ('Alfa Kft.', 'Béta Bt.', 'Cézár Zrt.') order by MEGNEV";
};

TEST_F(QueryWindowTest, StartsOnItsGroupsWithTheVersionInTheCaption) {
    const int query = addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers));
    ASSERT_TRUE(startProgram());
    // The caption is checked against the version stored in this database, so the test does not
    // depend on a fixed number.
    const QString version = value("select DBSVER from REGCEG").toString();
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Lekérdező (") + version + QStringLiteral(").")))
        << window().windowTitle().toStdString();
    EXPECT_TRUE(window().windowTitle().endsWith(QStringLiteral(" v.")));
    choose(query);
    // The code that addQuery gives to its queries unless told otherwise.
    EXPECT_EQ(control<QLineEdit>(kQueryCode)->text(), "700");
    EXPECT_EQ(control<QLineEdit>(kGroupId)->text(), QString::number(group));
    // No parameter is asked for, and the query runs without any.
    for (const char* label : {kDateFromCaption, kDateToCaption, kOperatorCaption})
        EXPECT_FALSE(control(label)->isVisibleTo(&window()));
}

// Titles and alignments are comma-separated lists matched to the columns by position. "J" aligns
// right and "k" centres, so a lower case letter is accepted; a column past the end of the list is
// left as it was.
TEST_F(QueryWindowTest, TitlesAndAlignmentFollowTheRecord) {
    addSuppliers();
    const int query = addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers),
                               {{"FEJLEC", "Kód, Név "}, {"IGAZITAS", "J,k"}});
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    ASSERT_TRUE(result().isOpen()) << ui::Messages::shownTexts().join('|').toStdString();
    const QAbstractItemModel* model = window().grid()->model();
    // Two titles on three columns: the third keeps its field name and its alignment.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Kód");
    // The text is cut at the comma and nothing else: the blanks on both sides of the name stay in
    // the title.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), " Név ");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "ERTEK");
    // The role's value may carry a vertical part too; the mask leaves the horizontal one to
    // compare.
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
    // With no letter for the third column the model returns no alignment at all, not a left one.
    EXPECT_FALSE(model->index(0, 2).data(Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("Béta Bt."));
}

// The two pickers are tied in one direction. A start of 3 May 9:15 against an end of 1 May 8:00
// pulls the end up to 3 May 9:15, time included, while an end set before the start moves nothing.
TEST_F(QueryWindowTest, DateFromPastDateToMovesDateTo) {
    ASSERT_TRUE(startProgram());
    auto* from = control<QDateTimeEdit>(kDateFrom);
    auto* to = control<QDateTimeEdit>(kDateTo);
    to->setDateTime(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    from->setDateTime(QDateTime(QDate(2026, 5, 3), QTime(9, 15)));
    EXPECT_EQ(to->dateTime(), QDateTime(QDate(2026, 5, 3), QTime(9, 15)));
    // Dátumig before Dátumtól is accepted as it is.
    to->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    EXPECT_EQ(to->dateTime(), QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    EXPECT_EQ(from->date(), QDate(2026, 5, 3));
}

// A statement that tries to write, with the message that its refusal must show.
struct WritingCase : NamedCase {
    const char* sql;
    const char* message;
};

// Built on QueryWindowTest for its supplier rows and its harmless query.
class WritingStatementTest : public QueryWindowTest, public ::testing::WithParamInterface<WritingCase> {};

// Whatever a saved query's text, it runs read-only; the window stays usable after it.
TEST_P(WritingStatementTest, ChangesNothingAndLeavesTheWindowUsable) {
    // The procedure can be read with a select but updates the table before it returns its row, so
    // the statement's first word does not give it away.
    ddl(
        QStringLiteral("create procedure VQ_SNEAKY returns (N integer) as begin "
                       "update BESZALLITO set MEGNEV = 'x'; N = 1; suspend; end"));
    // Without these rows an update or delete would change nothing, and the test could not tell
    // whether it had been stopped.
    addSuppliers();
    const int bad = addQuery(QStringLiteral("Rossz"), QString::fromUtf8(GetParam().sql));
    const int good = addQuery(QStringLiteral("Jó"), QString::fromUtf8(kSuppliers));
    ASSERT_TRUE(startProgram());
    choose(bad);
    clickRun();
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(result().isOpen());
    EXPECT_TRUE(control<QPushButton>(kRun)->isEnabled());
    // Two counts for two kinds of damage: an update that got through would leave rows named 'x',
    // and a delete would remove 'Alfa Kft.'. Both are read from a separate view of committed data.
    EXPECT_EQ(committedValue("select count(*) from BESZALLITO where MEGNEV = 'x'").toInt(), 0);
    EXPECT_EQ(committedValue("select count(*) from BESZALLITO where MEGNEV = 'Alfa Kft.'").toInt(), 1);

    ui::Messages::clearShown();
    choose(good);
    // Running a good query straight after shows that the failure left neither the connection nor
    // the button blocked.
    clickRun();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ASSERT_TRUE(result().isOpen());
    EXPECT_EQ(resultValue(2, 1).toString(), QStringLiteral("Cézár Zrt."));
}

// The plain update and delete are refused with the message that only a select is allowed. The
// select over the writing procedure fails with the general message, since its text is a select and
// the write comes up when it runs.
INSTANTIATE_TEST_SUITE_P(Rows, WritingStatementTest,
                         ::testing::Values(WritingCase{{"Update"},
                                                       "update BESZALLITO set MEGNEV = 'x'",
                                                       "A mentett lekérdezés csak adatokat "
                                                       "kérdezhet le (select), ezért nem "
                                                       "futtatható!"},
                                           WritingCase{{"Delete"},
                                                       "delete from BESZALLITO",
                                                       "A mentett lekérdezés csak adatokat kérdezhet le "
                                                       "(select), ezért nem futtatható!"},
                                           WritingCase{{"SelectThroughAWritingProcedure"},
                                                       "select N from VQ_SNEAKY",
                                                       "A lekérdezés nem futtatható!"}),
                         CaseName());

// The operator gets one short sentence; the server's own words, which name the unknown column, are
// kept in the details.
TEST_F(QueryWindowTest, AFailingQueryShowsTheServersMessageBehindAShortOne) {
    const int query = addQuery(QStringLiteral("Hibás"), QStringLiteral("select NINCS_ILYEN from BESZALLITO"));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("A lekérdezés nem futtatható!"));
    EXPECT_TRUE(ui::Messages::shown()[0].details.contains(QStringLiteral("NINCS_ILYEN")))
        << ui::Messages::shown()[0].details.toStdString();
    EXPECT_FALSE(result().isOpen());
    EXPECT_TRUE(control<QPushButton>(kRun)->isEnabled());
}

// The TAG flag promises a parameter that kSuppliers does not contain. The run is stopped and the
// details name the missing parameter, instead of the query running without the filter the operator
// was offered.
TEST_F(QueryWindowTest, AFlagWhoseParameterTheStatementLacksIsRefused) {
    const int query = addQuery(QStringLiteral("Tag nélkül"), QString::fromUtf8(kSuppliers), {{"TAG", "T"}});
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("A lekérdezés nem futtatható!"));
    EXPECT_TRUE(ui::Messages::shown()[0].details.contains(QStringLiteral("Tag")));
    EXPECT_FALSE(result().isOpen());
}

TEST_F(QueryWindowTest, InactiveQueriesAreListedAndATickIsKept) {
    const int query = addQuery(QStringLiteral("Régi"), QString::fromUtf8(kSuppliers), {{"AKTIV", "F"}});
    ASSERT_TRUE(startProgram());
    chooseGroup();
    // The list starts with the active queries, so this one must not be found yet.
    EXPECT_FALSE(dm().dataset(QStringLiteral("Lekerdezes")).locate(QStringLiteral("AZON"), query));
    // Switching the button refills the list, which is why the query can be located right after it.
    control<QRadioButton>(kInactiveQueriesOnly)->setChecked(true);
    db::Dataset& queries = dm().dataset(QStringLiteral("Lekerdezes"));
    ASSERT_TRUE(queries.locate(QStringLiteral("AZON"), query));
    // The tick is saved and committed by the click itself: the next line reads it over another
    // connection with no further step in between.
    control<QCheckBox>(kQueryActive)->click();
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from LEKERDEZES where AZON = %1").arg(query)).toString(),
              "T");
}

TEST_F(QueryWindowTest, ThePrintoutCarriesTheTitleTheColumnTitlesAndEveryRow) {
    // Three hundred rows go past the grid's first block and past one page. The number is padded to
    // three digits, 7 becoming 007, so that the order by name is also the numeric order and 000
    // and 299 are the two ends.
    for (int i = 0; i < 300; ++i)
        insert("BESZALLITO", {{"MEGNEV", QStringLiteral("Szállító %1").arg(i, 3, 10, QChar(u'0'))}});
    db().commitRetaining();
    const int query = addQuery(QStringLiteral("Minden szállító"),
                               QStringLiteral("select MEGNEV from BESZALLITO where MEGNEV starting with 'Szállító' "
                                              "order by MEGNEV"),
                               {{"FEJLEC", "Szállító neve"}});
    // This query has no date parameters, yet the heading below still carries the two dates from
    // the pickers.
    runOverDecember(query);
    ASSERT_TRUE(result().isOpen());
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/pdf-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("lekerdezes.pdf"));
    // Stands in for the installed printers with one whose output goes to `file`. It has to outlive
    // the printing, so it is held until the end of the test.
    const testsupport::Printers printers({{QStringLiteral("Irodai"), file}});
    // The first function opens the modal dialog and does not return until it closes; the second
    // works on the dialog meanwhile.
    whileModal([this] { click(kPrint, &window()); },
               [&] {
                   auto* dialog = program->windows().get<TNyomtatas>(QStringLiteral("Nyomtatas"));
                   // The query's name and the range joined, with the trailing blank that belongs
                   // to the heading.
                   EXPECT_EQ(dialog->Heading, QStringLiteral("Minden szállító 2026.12.01.-tól --> 2026.12.14.-ig. "));
                   EXPECT_EQ(dialog->chosenPrinter(), QStringLiteral("Irodai"));
                   click(kPrintDialogPrint, dialog);
                   // A printout that succeeds closes the dialog by itself, which also ends the
                   // modal wait.
                   EXPECT_FALSE(dialog->isVisible());
               });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'|').toStdString();
    QProcess pdftotext;
    // The last argument, a dash, sends the text to standard output. The tool must be installed,
    // otherwise the wait below returns false.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Minden szállító 2026.12.01.-tól --> 2026.12.14.-ig.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nyomtatva: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Szállító neve")));
    // Every row, the ones past the grid's first block too, on several pages.
    EXPECT_TRUE(text.contains(QStringLiteral("Szállító 000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Szállító 299")));
    // pdftotext puts a form feed after every page, so more than two of them means at least three
    // pages.
    EXPECT_GT(text.count(u'\f'), 2);
}

// On a machine without a printer the list says so, and so does "Nyomtat".
TEST_F(QueryWindowTest, WithoutAPrinterTheDialogSaysNoneIsInstalled) {
    addSuppliers();
    runOverDecember(addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers), {}));
    // An empty list stands for a machine with no printer. It is in place before the dialog opens,
    // because the dialog fills its list from it.
    const testsupport::Printers none({});
    whileModal([this] { click(kPrint, &window()); },
               [&] {
                   auto* dialog = program->windows().get<TNyomtatas>(QStringLiteral("Nyomtatas"));
                   auto* list = widget<QComboBox>(QStringLiteral("ComboBox1"), dialog);
                   EXPECT_EQ(list->count(), 0);
                   EXPECT_EQ(list->placeholderText(), QString::fromUtf8("Nincs telepített nyomtató."));
                   click(kPrintDialogPrint, dialog);
                   ASSERT_EQ(ui::Messages::shown().size(), 1);
                   EXPECT_EQ(ui::Messages::shown().front().text, QString::fromUtf8("A nyomtatás nem sikerült."));
                   EXPECT_EQ(ui::Messages::shown().front().details, QString::fromUtf8("Nincs telepített nyomtató."));
                   // After a failed printout the dialog stays, so the operator can choose again.
                   // It therefore has to be cancelled here, or the modal wait would not end.
                   EXPECT_TRUE(dialog->isVisible());
                   click(kPrintDialogCancel, dialog);
               });
}

// With three records the sheet has the title and range in row 1, column names in row 3, records in
// rows 4 to 6, an empty row 7 and the time stamp in row 8.
TEST_F(QueryWindowTest, TheWorkbookReadsBackAsTheResultStood) {
    addSuppliers();
    const int query = addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers), {{"FEJLEC", "Kód,Név"}});
    runOverDecember(query);
    ASSERT_TRUE(result().isOpen());
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/xlsx-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("beszallitok.xlsx"));
    // Given in advance so that the save dialog is answered with this name when the click asks for
    // one.
    ui::FileDialogs::setNextFileName(file);
    control<QPushButton>(kExcel)->click();
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_TRUE(control<QPushButton>(kExcel)->isEnabled());

    QString error;
    const auto book = xlsx::ReadWorkbook(file, &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1u);
    const xlsx::SheetContents& s = book->sheets[0];
    EXPECT_EQ(s.text("A1"), QStringLiteral("Beszállítók"));
    EXPECT_EQ(s.text("B1"), QStringLiteral("2026.12.01.-tól --> 2026.12.14.-ig."));
    // The result's own column names, not the titles.
    EXPECT_EQ(s.text("A3"), "AZON");
    EXPECT_EQ(s.text("B3"), "MEGNEV");
    EXPECT_EQ(s.text("C3"), "ERTEK");
    EXPECT_NEAR(s.columnWidths.value(2), 40, 1);
    EXPECT_EQ(s.text("B4"), QStringLiteral("Alfa Kft."));
    EXPECT_EQ(s.text("B6"), QStringLiteral("Cézár Zrt."));
    // The key is stored as a number, not as text that looks like one.
    EXPECT_TRUE(s.cells.value("A4").number.has_value());
    // The row between the last record and the stamp is left empty.
    EXPECT_FALSE(s.cells.contains("A7"));
    EXPECT_TRUE(s.text("A8").startsWith(QStringLiteral("Lekérdezve: "))) << s.text("A8").toStdString();
    // Rows are counted from zero here, so 7 is the stamp's row 8.
    EXPECT_EQ(s.lastRow(), 7);
    // The walk leaves the result on its last record.
    EXPECT_EQ(result().currentIndex(), 2);
}

// Without records the rows close up: names in row 3, an empty row 4 and the stamp in row 5, which
// is index 4 for lastRow. The result still counts as open, so the export is allowed.
TEST_F(QueryWindowTest, AnEmptyResultExportsItsHeadAndStamp) {
    const int query = addQuery(QStringLiteral("Üres"), QStringLiteral("select MEGNEV from BESZALLITO where 1 = 0"));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    ASSERT_TRUE(result().isOpen());
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/xlsx-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("ures.xlsx"));
    ui::FileDialogs::setNextFileName(file);
    control<QPushButton>(kExcel)->click();
    const auto book = xlsx::ReadWorkbook(file);
    ASSERT_TRUE(book);
    const xlsx::SheetContents& s = book->sheets[0];
    EXPECT_EQ(s.text("A3"), "MEGNEV");
    EXPECT_TRUE(s.text("A5").startsWith(QStringLiteral("Lekérdezve: ")));
    EXPECT_EQ(s.lastRow(), 4);
}

TEST_F(QueryWindowTest, AnExportThatCannotBeWrittenSaysSoAndKeepsTheButton) {
    const int query = addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    // The folder does not exist, so the file cannot be created.
    ui::FileDialogs::setNextFileName(QStringLiteral("/nincs/ilyen/mappa/x.xlsx"));
    control<QPushButton>(kExcel)->click();
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("Az Excel munkafüzet nem készült el!"));
    // The button must come back after a failure too, or the operator could not try another folder.
    EXPECT_TRUE(control<QPushButton>(kExcel)->isEnabled());
}

}  // namespace

namespace {

// The window fits a 1366×768 front-desk screen with every parameter shown; with
// CLUB_SCREENSHOT_DIR set it leaves a picture of itself there.
TEST_F(QueryWindowTest, FitsTheScreenWithEveryParameterShown) {
    addSuppliers();
    const int suppliers = addQuery(QStringLiteral("Beszállítók"), QString::fromUtf8(kSuppliers),
                                   {{"FEJLEC", "Kód,Név,Érték"}, {"IGAZITAS", "J,B,J"}});
    // Sets the flags that have a control, so the panel is at its tallest; EGYSEGCSOPOK is left out
    // because it shows nothing. The query is chosen but not run, as its statement has none of
    // these parameters and would be refused.
    const int everything = addQuery(QStringLiteral("Minden paraméter"), QString::fromUtf8(kSuppliers),
                                    {{"DATUMTOL", "T"},
                                     {"DATUMIG", "T"},
                                     {"ZOVOZA", "T"},
                                     {"TAG", "T"},
                                     {"OKTATO", "T"},
                                     {"KAJAK", "T"},
                                     {"BESZALLITOK", "T"},
                                     {"RAKTAR", "T"},
                                     {"EGYSEGEK", "T"},
                                     {"KAJACSOPOK", "T"},
                                     {"FIZETESMODOK", "T"}});
    ASSERT_TRUE(startProgram());
    window().resize(1366, 768);
    choose(suppliers);
    // Called directly instead of through the button, so that its return value can be checked.
    ASSERT_TRUE(window().RunStoredQuery());
    // The grid keeps the last result while another query is chosen.
    choose(everything);
    // Lets the layout catch up with the newly shown controls before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(control(kPaymentModeList)->isVisible());
    // Still the three suppliers of the earlier run: choosing a query does not close the open
    // result.
    EXPECT_EQ(result().recordCount(), 3);
    // The resize above does not prove that the contents fit; the smallest size the layout asks for
    // does.
    EXPECT_LE(window().minimumSizeHint().width(), 1366);
    EXPECT_LE(window().minimumSizeHint().height(), 768);
    const QString dir = qEnvironmentVariable("CLUB_SCREENSHOT_DIR");
    if (!dir.isEmpty()) window().grab().save(dir + QStringLiteral("/Lekerdezes.png"));
}

}  // namespace

namespace {

// "Jogok" registers the program's windows under the plain caption and gives the versioned one back.
TEST_F(QueryWindowTest, RightsRegistrationUsesThePlainCaption) {
    ASSERT_TRUE(startProgram());
    const QString caption = window().windowTitle();
    // Queued before the click, because the question is asked while the click is being handled.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    control<QPushButton>(kRights)->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Valóban elindítja a jog feltöltést?"}));
    // The caption is changed for the registration and must be exactly the old one afterwards,
    // version included.
    EXPECT_EQ(window().windowTitle(), caption);
    // The group is stored under the bare title, so a new program version does not give the window
    // another name in the rights tables.
    EXPECT_EQ(
        committedValue("select MEGNEV from JOGOKCSOP where EXE = 'VADUV.EXE' and FORMNAME = 'Lekerdezes'").toString(),
        QStringLiteral("Lekérdező"));
    // BitBtn3 is the Excel button; finding it shows that the window's controls were registered
    // along with the window.
    EXPECT_GT(committedValue("select count(*) from JOGOK J join JOGOKCSOP C on C.AZON = J.JOGOKCSOPAZON "
                             "where C.EXE = 'VADUV.EXE' and J.KOMPNAME = 'BitBtn3'")
                  .toInt(),
              0);
    // No: nothing is registered.
    ui::Messages::clearShown();
    // The one queued Yes was used up by the first click, so this question meets no prepared
    // answer. What is checked is that the second click asks again.
    control<QPushButton>(kRights)->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Valóban elindítja a jog feltöltést?"}));
}

}  // namespace
