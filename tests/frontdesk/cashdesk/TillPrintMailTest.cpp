// The till's printed reports (roll and A4), the closing report by e-mail through a real
// SMTP exchange with an in-test server, and the closing summary by receipts.
#include "core/TillReport.h"
#include "frontdesk/cashdesk/Kasszarendjegy.h"
#include "frontdesk/cashdesk/TillMail.h"
#include "frontdesk/cashdesk/TillPrint.h"

#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/cashdesk/SmtpSink.h"
#include "tests/report/ReportTestUtil.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

using namespace kelvora;
using cashdesktest::SmtpSink;
using reporttest::compact;
using reporttest::pdfText;
using reporttest::squeeze;

namespace {

// The closing summary window's controls, by their designer names.
constexpr char kSummaryOperators[] = "DBLookupComboBox1";
constexpr char kSummaryAllOperators[] = "CheckBox1";
constexpr char kSummaryFirstDate[] = "DateTimePicker1";
constexpr char kSummaryLastDate[] = "DateTimePicker2";
constexpr char kSummaryQuery[] = "BitBtn2";
constexpr char kSummaryReceipt[] = "BitBtn3";
constexpr char kSummaryGrid[] = "DBGrid1";

// One fixed moment serves as the printing time, which the A4 page shows as "2026.03.10. 18:30:00",
// and as today in the closing summary tests.
const QDateTime kNow(QDate(2026, 3, 10), QTime(18, 30));

// Builds one line under the column names that DayRows lists. Names and payment modes are read as
// UTF-8 for their accents; headings and totals leave the mode empty.
QVariantMap reportRow(const char* name, const char* quantity, const char* amount, const QVariant& kind,
                      const char* mode = "") {
    return {{"MEGNEV", QString::fromUtf8(name)},
            {"MENNYISEG", QString::fromLatin1(quantity)},
            {"OSSZEG", QString::fromLatin1(amount)},
            {"VASMODAZON", kind},
            {"VASARLASIMOD", QString::fromUtf8(mode)}};
}

// The till report's rows of a day, as the window hands them over.
struct DayRows : report::RowsDataSource {
    // The last argument repeats the keys written by reportRow(), so the two have to be changed
    // together.
    DayRows()
        : RowsDataSource(QStringLiteral("frxDBKassza"), dayRows(),
                         {"MEGNEV", "MENNYISEG", "OSSZEG", "VASMODAZON", "VASARLASIMOD"}) {}
    // Static, because it is called for the base's constructor argument, before the object itself
    // is built. The total line adds up: 3 + 12 = 15 pieces and 45 000 + 30 000 = 75 000.
    static QList<QVariantMap> dayRows() {
        return {reportRow("BÉRLETEK", "0", "0", 0), reportRow("Havi bérlet", "3", "45000", 1, "Készpénz"),
                reportRow("Napijegy", "12", "30000", 2, "Készpénz"), reportRow("Összesen", "15", "75000", 0)};
    }
};

// The main till balances: 20 000 + 75 000 = 95 000, so its discrepancy is 0. The change till's
// totals, discrepancy and counts are all different from the main till's, so a figure taken from
// the wrong till shows in the text.
TillPrintFigures dayFigures() {
    TillPrintFigures f;
    f.unitName = QStringLiteral("Uszoda");
    f.paymentModeName = QStringLiteral("Készpénz");
    f.viewedOperator = QStringLiteral("Kovács Éva");
    // Equal dates make it a one-day report, which the A4 page needs in order to print the count
    // blocks.
    f.from = f.to = QDate(2026, 3, 10);
    f.machineRevenue = QStringLiteral("75000");
    f.machineQuantity = QStringLiteral("15");
    f.mainOpening = db::Decimal::fromInt(20000);
    f.mainClosing = db::Decimal::fromInt(95000);
    f.mainDiscrepancy = db::Decimal::fromInt(0);
    // Slots count from 0 and the labels from 1, so the counts set at index 13 below are printed
    // beside "Címlet14".
    for (int s = 0; s < kTillSlots; ++s) f.slotNames[s] = QStringLiteral("Címlet%1").arg(s + 1);
    f.mainTill.openingTotal = db::Decimal::fromInt(20000);
    f.mainTill.closingTotal = db::Decimal::fromInt(95000);
    f.mainTill.discrepancy = QStringLiteral("0");
    f.mainTill.takings = QStringLiteral("75000");
    // The counts are there to be recognised, 1 and 4 here against 7 and 9 for the change till;
    // they are not meant to add up to the totals.
    f.mainTill.openingCounts[13] = 1;
    f.mainTill.closingCounts[13] = 4;
    f.changeTill.openingTotal = db::Decimal::fromInt(10000);
    f.changeTill.closingTotal = db::Decimal::fromInt(12000);
    f.changeTill.discrepancy = QStringLiteral("-500");
    f.changeTill.takings = QStringLiteral("2000");
    f.changeTill.openingCounts[13] = 7;
    f.changeTill.closingCounts[13] = 9;
    return f;
}

// NAPIJEGYLOGOKEP is a null value, and the roll must print without a warning in spite of it.
QVariantMap seller() {
    return {{"NEV", QStringLiteral("Aqua Klub Kft.")},
            {"CIM", QStringLiteral("Budapest, Fő utca 1.")},
            {"TEL", QStringLiteral("+36 1 234 5678")},
            {"NAPIJEGYLOGOKEP", QVariant()}};
}

}  // namespace

// Both paper widths run the same tests, so they have to carry the same content.
class TillRollPrint : public ::testing::TestWithParam<TillRoll> {};

TEST_P(TillRollPrint, PrintsTheRowsAndTheMainTillWhicheverTillIsChosen) {
    DayRows rows;
    TillPrintFigures f = dayFigures();
    f.mainTillShown = false;  // the change till is chosen: the footer still reads the main till
    QStringList warnings;
    const report::PreparedReport p = prepareTillRoll(GetParam(), f, rows, seller(), kNow, &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    // Two forms of the text are kept: this one still has its line ends, which the check of the
    // "BÉRLETEK" heading needs, and the compact one serves the matches where spacing does not
    // matter.
    const QString lines = squeeze(pdfText(p));
    const QString text = compact(lines);
    // "Összesen 15 75000" is the total line of the rows, while "Összesen : 75000" with its colon
    // is the footer. The closing of 95 000 is the main till's; the change till's would be 12 000.
    for (const char* expected :
         {"KASSZA", "Uszoda Készpénz", "Kezelö : Kovács Éva", "Idöszak : 2026.03.10. - 2026.03.10.",
          "Havi bérlet 3 45000", "Napijegy 12 30000", "Összesen 15 75000", "Összesen : 75000", "Kassza nyitó : 20000",
          "Kassza záró : 95000", "Eltérés : 0", "Budapest, Fő utca 1."})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << lines.toStdString();
    // A heading without quantity prints its name only.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("BÉRLETEK *\\n")).match(lines).hasMatch()) << lines.toStdString();
}

TEST_P(TillRollPrint, AllOperatorsPrintsÖsszes) {
    DayRows rows;
    TillPrintFigures f = dayFigures();
    // The operator's name is still filled in, so this also shows that the flag goes before the
    // name.
    f.allOperators = true;
    const QString text = compact(pdfText(prepareTillRoll(GetParam(), f, rows, seller(), kNow)));
    EXPECT_TRUE(text.contains(compact(QStringLiteral("Kezelö : Összes")))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rolls, TillRollPrint, ::testing::Values(TillRoll::Mm80, TillRoll::Mm56),
                         [](const auto& info) { return info.param == TillRoll::Mm80 ? "Roll80" : "Roll56"; });

// "Címlet14" appears twice, with the opening count 1 and the closing count 4. "Címlet1: 0" shows
// that a slot without notes is still printed.
TEST(TillA4Print, OneDayOfOneOperatorShowsBothCountBlocksOfTheMainTill) {
    DayRows rows;
    QStringList warnings;
    const QString lines = squeeze(pdfText(prepareTillA4(dayFigures(), rows, kNow, &warnings)));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    const QString text = compact(lines);
    for (const char* expected :
         {"FŐKASSZA", "BEVÉTEL - KIADÁS", "Havi bérlet 3 Készpénz 45000", "NYITÓ", "ZÁRÓ", "Címlet14: 1", "Címlet14: 4",
          "Címlet1: 0", "Összesen: 20000", "Összesen: 95000", "Eltérés: 0", "Bevétel: 75000",
          "Időszak: 2026.03.10. ----> 2026.03.10.", "Kezelő: Kovács Éva", "Nyomtatva: 2026.03.10. 18:30:00"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << lines.toStdString();
}

// The expected figures are those of changeTill: counts 7 and 9, totals 10 000 and 12 000, and the
// discrepancy of -500 with its sign.
TEST(TillA4Print, ChangeTillLabelsEachSlotWithItsOwnName) {
    DayRows rows;
    TillPrintFigures f = dayFigures();
    f.mainTillShown = false;
    const QString text = compact(pdfText(prepareTillA4(f, rows, kNow)));
    for (const char* expected : {"VÁLTÓKASSZA", "Címlet14: 7", "Címlet14: 9", "Összesen: 10000", "Összesen: 12000",
                                 "Eltérés: -500", "Bevétel: 2000"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << text.toStdString();
}

// Either condition alone drops the count blocks, so each is tried by itself: two days with one
// operator, then one day with all operators.
TEST(TillA4Print, TwoDaysOrAllOperatorsKeepOnlyTheTotalsAndTheFooter) {
    DayRows rows;
    TillPrintFigures twoDays = dayFigures();
    twoDays.to = twoDays.from.addDays(1);
    TillPrintFigures all = dayFigures();
    all.allOperators = true;
    for (const TillPrintFigures& f : {twoDays, all}) {
        const QString text = compact(pdfText(prepareTillA4(f, rows, kNow)));
        EXPECT_FALSE(text.contains(u"NYITÓ")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"Címlet14")) << text.toStdString();
        EXPECT_FALSE(text.contains(compact(QStringLiteral("Eltérés:")))) << text.toStdString();
        // The total of the rows stays. It is told apart from a count block's total by the quantity
        // 15 in front of the amount.
        EXPECT_TRUE(text.contains(compact(QStringLiteral("Összesen: 15 75000")))) << text.toStdString();
        EXPECT_TRUE(text.contains(compact(QStringLiteral("Nyomtatva:")))) << text.toStdString();
    }
}

// The two answers are kept apart on purpose: an address can pass the till's test and still be
// refused before it is handed to SMTP.
struct AddressCase {
    const char* name;
    const char* address;
    bool valid;              // the till's own test
    const char* handedOver;  // what SMTP gets; nullptr: refused
};

class TillAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(TillAddress, ValidityAndWhatReachesSmtp) {
    const AddressCase& c = GetParam();
    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(IsValidEmailAddress(address), c.valid);
    const std::optional<QString> handed = SendableMailAddress(address);
    // value_or() turns a refusal into readable text, so a failed case prints "<refused>". In the
    // other branch the message reads the value only when the check fails, and then there is one.
    if (c.handedOver)
        EXPECT_EQ(handed.value_or(QStringLiteral("<refused>")), QString::fromUtf8(c.handedOver));
    else
        EXPECT_FALSE(handed.has_value()) << handed->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, TillAddress,
                         ::testing::Values(AddressCase{"Plain", "kassza@klub.hu", true, "kassza@klub.hu"},
                                           AddressCase{"TrimmedBlanks", "  kassza@klub.hu \t", true, "kassza@klub.hu"},
                                           AddressCase{"BlankInLocalPart", "kovacs eva@klub.hu", true, nullptr},
                                           AddressCase{"FollowedByWords", "eva@klub.hu meg a fonok", true, nullptr},
                                           AddressCase{"LineBreakInjection", "eva@klub.hu\r\nBcc: x@y.hu", true,
                                                       nullptr},
                                           AddressCase{"CommaList", "eva@klub.hu,bela@klub.hu", true, nullptr},
                                           AddressCase{"StartsWithAt", "@klub.hu", false, nullptr},
                                           AddressCase{"DomainWithoutDot", "eva@klub", false, nullptr},
                                           AddressCase{"AccentBeforeAt", "évá@klub.hu", false, nullptr},
                                           AddressCase{"NoAt", "eva.klub.hu", false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// These tests need no database: the job and the report are built by hand, and the messages to the
// operator are collected instead of shown.
class TillMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test mode is shared by the whole program, so TearDown() has to switch it off again.
        // Clearing drops texts left by an earlier test.
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
    }
    void TearDown() override { ui::Messages::setTestMode(false); }

    // Authentication is left at its default, and a test that needs a login sets it itself.
    TillMailJob job(int port, QStringList recipients) {
        TillMailJob j;
        j.smtp.host = QStringLiteral("127.0.0.1");
        j.smtp.port = port;
        j.smtp.connectTimeoutSeconds = 5;
        // Kept short because the test with the silent server has to wait this long before it can
        // finish.
        j.smtp.answerTimeoutSeconds = 2;
        j.senderAddress = QStringLiteral("iroda@klub.hu");
        j.senderName = QStringLiteral("Aqua Klub Kft.");
        j.operatorName = QStringLiteral("Kovács Éva");
        j.recipients = std::move(recipients);
        return j;
    }
    // Returned as an optional because MailTillReport() takes a missing report as an empty one. The
    // rows end with this call, and the prepared report is used after they are gone.
    std::optional<report::PreparedReport> report() {
        DayRows rows;
        return prepareTillRoll(TillRoll::Mm80, dayFigures(), rows, seller(), kNow);
    }
};

TEST_F(TillMailTest, EachUsableAddressGetsItsOwnMessageWithThePdf) {
    SmtpSink sink;
    const TillMailOutcome out =
        MailTillReport(report(), job(sink.port(), {"a@klub.hu", "", "rossz cim", " b@klub.hu ", "c@klub.hu"}));
    EXPECT_EQ(out.sent, 3);
    EXPECT_EQ(out.failed, 0);
    const auto messages = sink.messages();
    // The loop below indexes both lists up to 2, so the test must stop here if a message is
    // missing.
    ASSERT_EQ(messages.size(), 3);
    const QStringList expected{"<a@klub.hu>", "<b@klub.hu>", "<c@klub.hu>"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].from, "<iroda@klub.hu>");
        EXPECT_EQ(messages[i].recipients, QStringList{expected[i]});
        // The subject checked below is 27 bytes in UTF-8, which makes 36 Base64 characters. That
        // fits into one encoded word, so the whole of it can be searched for at once.
        const QByteArray& data = messages[i].data;
        EXPECT_TRUE(data.contains("filename=\"Kassza.pdf\"")) << data.left(2000).toStdString();
        EXPECT_TRUE(data.contains("application/pdf"));
        // The subject names the operator, encoded for the accented letters.
        EXPECT_TRUE(
            data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Kassza zárás Kovács Éva").toUtf8().toBase64()))
            << data.left(800).toStdString();
    }
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join(u'\n').toStdString();
    // The job asks for no login, so none may be tried even though the sink offers AUTH.
    for (const QString& cmd : sink.commands()) EXPECT_FALSE(cmd.toUpper().startsWith(u"AUTH")) << cmd.toStdString();
}

TEST_F(TillMailTest, WithoutAReportNothingIsSentAndTheOperatorIsTold) {
    SmtpSink sink;
    const TillMailOutcome out = MailTillReport(std::nullopt, job(sink.port(), {"a@klub.hu"}));
    EXPECT_TRUE(out.reportMissing);
    EXPECT_EQ(out.sent, 0);
    // No command at all arrived, so the missing report is noticed before the SMTP exchange begins.
    EXPECT_TRUE(sink.commands().isEmpty());
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown().front().text,
              QStringLiteral("A kassza jelentés nem készült el, ezért a levél nem ment el."));
}

// "E-mail" with no usable address on the till's list tells the operator instead of saying nothing.
TEST_F(TillMailTest, WithoutAnAddressNothingIsSentAndTheOperatorIsTold) {
    // An empty list and a list without a usable entry have to end the same way.
    for (const QStringList& list : {QStringList{}, QStringList{"", "rossz cim"}}) {
        SCOPED_TRACE(list.join('|').toStdString());
        // Both lists run inside one test, so the message of the first round must go before the
        // second is counted.
        ui::Messages::clearShown();
        SmtpSink sink;
        const TillMailOutcome out = MailTillReport(report(), job(sink.port(), list));
        EXPECT_EQ(out.sent, 0);
        // Unusable entries are not failures; failed counts addresses for which sending was tried.
        EXPECT_EQ(out.failed, 0);
        EXPECT_TRUE(sink.commands().isEmpty());
        ASSERT_EQ(ui::Messages::shown().size(), 1);
        EXPECT_EQ(ui::Messages::shown().front().kind, ui::ShownMessage::Warning);
        EXPECT_EQ(ui::Messages::shown().front().text, kelvora::kNoTillMailAddress);
    }
}

TEST_F(TillMailTest, ALogInNeverGoesOverAnUnencryptedConnection) {
    SmtpSink sink;  // offers AUTH but no STARTTLS
    // Two recipients show that the refusal is handled for each message: two failures and two error
    // messages, with nothing delivered.
    TillMailJob j = job(sink.port(), {"a@klub.hu", "b@klub.hu"});
    j.smtp.authenticate = true;
    j.smtp.user = QStringLiteral("kassza");
    j.smtp.password = QStringLiteral("titkos-jelszo");
    const TillMailOutcome out = MailTillReport(report(), j);
    EXPECT_EQ(out.sent, 0);
    EXPECT_EQ(out.failed, 2);
    EXPECT_TRUE(sink.messages().isEmpty());
    for (const QString& cmd : sink.commands()) {
        // A login carries the password in Base64, where a search for its plain text would find
        // nothing, so the AUTH command itself must be absent too.
        EXPECT_FALSE(cmd.toUpper().startsWith(u"AUTH")) << cmd.toStdString();
        EXPECT_FALSE(cmd.contains(u"titkos")) << cmd.toStdString();
    }
    ASSERT_EQ(ui::Messages::shown().size(), 2);
    for (const ui::ShownMessage& m : ui::Messages::shown()) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Hiba a levél küldése közben.\nA hibaüzenet:\n\n")));
        // The error text is read by the operator, so the password must not appear there either.
        EXPECT_FALSE(m.text.contains(u"titkos"));
    }
}

// The wait is limited by the two-second answer timeout set in job(). The address then counts as
// failed and the operator gets the usual error text.
TEST_F(TillMailTest, AServerThatNeverAnswersTimesOutWithAMessage) {
    SmtpSink sink(SmtpSink::Mode::Silent);
    const TillMailOutcome out = MailTillReport(report(), job(sink.port(), {"a@klub.hu"}));
    EXPECT_EQ(out.failed, 1);
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_TRUE(ui::Messages::shown().front().text.startsWith(QStringLiteral("Hiba a levél küldése közben.")));
}

class TillMailDatabaseTest : public frontdesktest::FrontDeskTest {};

// Béla is inserted before Anna, so the expected order can come from the names and not from the
// order of insertion. One of the four rows is inactive and one is not marked for the till, which
// leaves two.
TEST_F(TillMailDatabaseTest, RecipientsAreTheActiveAddressesMarkedForTheTillByName) {
    insert("EMAILCIM", {{"MEGNEV", "Béla"}, {"EMAIL", "bela@klub.hu"}, {"AKTIV", "T"}, {"KASSZA", "T"}});
    insert("EMAILCIM", {{"MEGNEV", "Anna"}, {"EMAIL", "anna@klub.hu"}, {"AKTIV", "T"}, {"KASSZA", "T"}});
    insert("EMAILCIM", {{"MEGNEV", "Régi"}, {"EMAIL", "regi@klub.hu"}, {"AKTIV", "F"}, {"KASSZA", "T"}});
    insert("EMAILCIM", {{"MEGNEV", "Hírlevél"}, {"EMAIL", "hir@klub.hu"}, {"AKTIV", "T"}, {"KASSZA", "F"}});
    EXPECT_EQ(TillMailRecipients(db()), (QStringList{"anna@klub.hu", "bela@klub.hu"}));

    // The blanks around the server name are there to be trimmed. A user and a password are stored
    // although authentication is off, so the test can see that they are held back.
    frontdesktest::addWorkstation(harness(), 1,
                                  {{"SMTPSERVER", " mail.klub.hu "},
                                   {"SMTPPORT", 587},
                                   {"SMTPAUTH", "F"},
                                   {"SMTPUSER", "kassza"},
                                   {"SMTPPASSWORD", "titok"}});
    SmtpSettings s = WorkstationSmtp(db(), 1);
    EXPECT_EQ(s.host, "mail.klub.hu");
    EXPECT_EQ(s.port, 587);
    EXPECT_FALSE(s.authenticate);
    // Without authentication no user name or password is used.
    EXPECT_TRUE(s.user.isEmpty());
    EXPECT_TRUE(s.password.isEmpty());
    exec("update IBINI set SMTPAUTH = 'T' where AZON = 1");
    // The settings are a copy taken at the time of the call, so the changed row has to be read
    // again.
    s = WorkstationSmtp(db(), 1);
    EXPECT_TRUE(s.authenticate);
    EXPECT_EQ(s.user, "kassza");
    EXPECT_EQ(s.password, "titok");
}

// The fixture sets up one paid cash receipt by Éva and a second operator without receipts, so one
// operator, another and all of them can be told apart by their sums.
class ClosingSummaryTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // Set before the window is built, since the window takes its today from this clock.
        clock.setNow(kNow);
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERBLOKK", "-"}});
        eva = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        other = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Béla"}});
        const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
        // The two amounts differ, 1 235 and 1 233, and neither equals the 2 × 450 = 900 of the
        // coffees, so a printed column filled from the wrong field is noticed.
        const int receipt = insert("RENDJEGY", {{"AZON", 8001},
                                                {"OSSZEG", 1235},
                                                {"OSSZESEN", 1233},
                                                {"KEDV", 0},
                                                {"FIZMODAZON", 1},
                                                {"AKTIV", "F"},
                                                {"HIBAS", "F"},
                                                {"FIZDATUM", QDateTime(kNow.date(), QTime(13, 0))},
                                                {"ALKFIZ", eva},
                                                {"ALKAZON", eva},
                                                {"EGYSEGAZON", 1}});
        insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 2}, {"KAJAAR", 450}, {"RENDJEGYAZON", receipt}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini"}) dm->dataset(QString::fromLatin1(name)).open();
        // The records of the operator, the workstation and the unit are made current before the
        // session is filled from the module.
        dm->dataset("Alk").locate("AZON", eva);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Egyseg").locate("AZON", 1);
        session.takeFrom(*dm);
        window = std::make_unique<TKasszarendjegy>(
            *dm, session,
            [this](const report::PreparedReport& p, const QString& printer) {
                printed = pdfText(p);
                printerUsed = printer;
            },
            clock);
        // A borrowed pointer for the base fixture; the window stays owned here.
        testedWindow = window.get();
    }
    void TearDown() override {
        // The window refers to the data module and the module to the base fixture's database, so
        // they are taken down in that order.
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }

    int eva = 0;
    int other = 0;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TKasszarendjegy> window;
    QString printed;
    QString printerUsed;
};

// The window is hidden in between so that its work on showing runs twice. A title that was added
// to rather than built anew would then name the unit twice.
TEST_F(ClosingSummaryTest, ShowingTwiceNamesTheUnitOnceAndStartsOnTheLoggedInOperatorToday) {
    const QString unit = dm->dataset("Egyseg").field("MEGNEV").toString();
    window->show();
    window->hide();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zárás / ") + unit);
    EXPECT_EQ(widget<QComboBox>(kSummaryOperators)->currentText(), "Kovács Éva");
    EXPECT_EQ(widget<QDateEdit>(kSummaryFirstDate)->date(), kNow.date());
    EXPECT_EQ(widget<QDateEdit>(kSummaryLastDate)->date(), kNow.date());
    // A date after today cannot be chosen.
    EXPECT_EQ(widget<QDateEdit>(kSummaryFirstDate)->maximumDate(), kNow.date());
    // Not run on showing.
    EXPECT_FALSE(window->summary().isOpen());
    // The first date drags the second along.
    widget<QDateEdit>(kSummaryFirstDate)->setDate(kNow.date().addDays(-3));
    EXPECT_EQ(widget<QDateEdit>(kSummaryLastDate)->date(), kNow.date().addDays(-3));
}

TEST_F(ClosingSummaryTest, OneOperatorOrAllAndThePrintedRoll) {
    window->show();
    click(kSummaryQuery);
    ASSERT_TRUE(window->summary().isOpen());
    // Melyik is 2 for a single operator and 1 for all of them, as the end of this test shows.
    EXPECT_EQ(window->summary().param("Melyik").toInt(), 2);
    EXPECT_EQ(window->summary().param("Datumtol").toDate(), window->summary().param("Datumig").toDate());
    // The query leaves the current record on the closing cash line, so field() reads its amount
    // without a search.
    EXPECT_EQ(window->summary().field("MEGNEV").toString(), "Záró Készpénz");
    EXPECT_EQ(PlainAmount(window->summary().field("FIZETVEOSSZEG").value<db::Decimal>()), "1235");

    click(kSummaryReceipt);
    // The "-" is the receipt printer's name given to the workstation in SetUp().
    EXPECT_EQ(printerUsed, "-");
    const QString text = compact(printed);
    // The coffee line is 2 × 450 = 900. The total line counts one receipt and shows both of its
    // amounts, 1233 and 1235; the closing line shows 1235.
    for (const char* expected : {"ZÁRÁS", "Kezelö : Kovács Éva", "Idöszak : 2026.03.10. - 2026.03.10.",
                                 "Kávé 2 900 0 900", "Összes 1 1233 0 1235 Bevétel", "Záró 0 1235 0 1235 Készpénz"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << printed.toStdString();

    // Another operator took nothing; all operators sum the same receipt and print "Összes".
    dm->dataset("Alk2").locate("AZON", other);
    click(kSummaryQuery);
    // The closing line is there with 0 even when the operator took nothing.
    EXPECT_EQ(PlainAmount(window->summary().field("FIZETVEOSSZEG").value<db::Decimal>()), "0");
    widget<QCheckBox>(kSummaryAllOperators)->setChecked(true);
    // "Lekérdez" is not pressed again after the box is ticked; the receipt button runs the query
    // itself, as the changed Melyik shows.
    click(kSummaryReceipt);
    EXPECT_EQ(window->summary().param("Melyik").toInt(), 1);
    EXPECT_EQ(PlainAmount(window->summary().field("FIZETVEOSSZEG").value<db::Decimal>()), "1235");
    EXPECT_TRUE(compact(printed).contains(compact(QStringLiteral("Kezelö : Összes")))) << printed.toStdString();
}

// The colour most of a cell's text is drawn in: red, blue, black, or none of them.
QString textColourIn(const QImage& drawn, const QRect& cell) {
    // Counted are pixels close to a pure colour. White matches none of the three, and neither does
    // fuchsia, whose red and blue are both high.
    int red = 0, blue = 0, black = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++blue;
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80) ++black;
        }
    // Red or blue has to outnumber both others. Otherwise the answer is black if there was any
    // black pixel, and an empty string for a cell without text in these colours.
    if (red > blue && red > black) return QStringLiteral("red");
    if (blue > red && blue > black) return QStringLiteral("blue");
    return black > 0 ? QStringLiteral("black") : QString();
}

TEST_F(ClosingSummaryTest, TheGridDrawsEachLineInTheColourOfItsKind) {
    // The fixture's day (two coffees on one cash receipt): each line with the colours of its name
    // and its quantity. A heading (kind 0) is blue throughout; a line of kind 1 is blue with its
    // quantity black.
    const std::map<QString, std::pair<QString, QString>> expected{
        {QStringLiteral("TERMÉKEK"), {"blue", "blue"}},        {QStringLiteral("Kávé"), {"blue", "black"}},
        {QStringLiteral("FIZETÉSI MÓDOK"), {"blue", "blue"}},  {QStringLiteral("Készpénz"), {"blue", "black"}},
        {QStringLiteral("Összes Bevétel"), {"blue", "black"}}, {QStringLiteral("Záró Készpénz"), {"blue", "black"}}};
    window->show();
    click(kSummaryQuery);
    auto* grid = widget<ui::TAutosizeDBGrid>(kSummaryGrid);
    // Large enough for the lines and columns checked to be drawn; a cell outside the picture would
    // have no colour to read.
    grid->resize(900, 400);
    db::Dataset& lines = window->summary();
    // The selected row is read together with the picture, so the loop knows which line to leave
    // out.
    const int current = lines.currentIndex();
    const QImage drawn = grid->grab().toImage();
    const auto colourOf = [&](int row, int column) {
        // visualRect() counts from the viewport, while the picture covers the whole grid with its
        // header and frame, so the rectangle is shifted by the viewport's position.
        const QRect cell =
            grid->visualRect(grid->model()->index(row, column)).translated(grid->viewport()->mapTo(grid, QPoint(0, 0)));
        // The picture is measured in device pixels. At a ratio of 2, a cell at (10, 20) is found
        // at (20, 40) and is twice as large.
        return textColourIn(drawn,
                            QRect(cell.topLeft() * drawn.devicePixelRatio(), cell.size() * drawn.devicePixelRatio()));
    };
    // Together with the lookup of each name below, the equal count shows that no line is missing
    // from the expected table.
    ASSERT_EQ(lines.recordCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QString line = lines.value(row, lines.fieldIndex("MEGNEV")).toString();
        SCOPED_TRACE(line.toStdString());
        // Asserted before at(), which would throw for an unknown name.
        ASSERT_EQ(expected.count(line), 1u);
        if (row == current) continue;  // the selected line is fuchsia
        // Column 0 holds the name and column 1 the quantity, in the order of each expected pair.
        EXPECT_EQ(colourOf(row, 0), expected.at(line).first);
        EXPECT_EQ(colourOf(row, 1), expected.at(line).second);
    }
}

// An empty QVariant as the kind stands for a line without one, which is not the same as kind 0,
// the heading.
struct SummaryColourCase {
    const char* name;
    QVariant kind;
    int column;
    bool selected;
    Qt::GlobalColor colour;
};

class ClosingSummaryColour : public ::testing::TestWithParam<SummaryColourCase> {};

// Asks the colour rule directly, which also covers what the drawn grid leaves out: lines without a
// kind and the selected line.
TEST_P(ClosingSummaryColour, ByKindColumnAndSelection) {
    const SummaryColourCase& c = GetParam();
    EXPECT_EQ(ClosingSummaryTextColour(c.kind, c.column, c.selected), QColor(c.colour));
}

// SelectedFuchsia has the same kind and column as KindOneQuantityBlack, so the selection alone
// turns black into fuchsia. A missing kind is red in both columns, while for kind 1 the column
// decides between blue and black.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingSummaryColour,
                         ::testing::Values(SummaryColourCase{"NoKindRed", QVariant(), 0, false, Qt::red},
                                           SummaryColourCase{"NoKindQuantityRed", QVariant(), 1, false, Qt::red},
                                           SummaryColourCase{"KindOneQuantityBlack", 1, 1, false, Qt::black},
                                           SummaryColourCase{"KindOneNameBlue", 1, 0, false, Qt::blue},
                                           SummaryColourCase{"HeadingBlue", 0, 1, false, Qt::blue},
                                           SummaryColourCase{"SelectedFuchsia", 1, 1, true, Qt::magenta}),
                         [](const auto& info) { return std::string(info.param.name); });
