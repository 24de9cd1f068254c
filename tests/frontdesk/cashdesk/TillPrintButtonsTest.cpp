// The till window's print buttons and its closing report by e-mail: "Blokk 80", "Blokk 56"
// and "A4" show the report of the window's choices for the workstation's printers, and
// "E-mail" mails the 80 mm report over a real SMTP exchange to the till's addresses.
#include "tests/frontdesk/cashdesk/SmtpSink.h"
#include "tests/frontdesk/cashdesk/TillFixture.h"
#include "tests/report/ReportTestUtil.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using namespace tilltest;
using cashdesktest::SmtpSink;
using reporttest::compact;
using reporttest::pdfText;

namespace {

// Printing is caught by a callback instead of reaching a printer. It keeps the text of the last
// report and the names of the printers used, in order.
class TillPrintButtonsTest : public TillWindowTest {
protected:
    // The report filtered to cash, so the day's cash pass shows.
    testsupport::Row workstationColumns() const override {
        // Added to the base fixture's columns, so the rest of the workstation's setup stays as it
        // is.
        testsupport::Row r = TillWindowTest::workstationColumns();
        r.insert("KASSZAFIZMOD", 1);
        return r;
    }
    void SetUp() override {
        TillWindowTest::SetUp();
        // The two printers have different names, so a test can tell which one a button chose.
        exec("update IBINI set PRINTERBLOKK = 'Blokknyomtato', PRINTERA4 = 'Irodai' where AZON = 1");
        session.setSettings(kelvora::WorkstationSettings::read(dm->connection(), 1));
        // The text is replaced at each print while the printer names pile up, so a test can check
        // the last report and the whole sequence.
        window->setPrintOutput([this](const report::PreparedReport& p, const QString& printer) {
            printed = pdfText(p);
            printers << printer;
        });
        sellCashPass(4500, QTime(9, 0));
    }
    // Both sides go through compact(), so the spacing of the text taken from the PDF does not
    // decide the match.
    bool printedHas(const QString& text) const { return compact(printed).contains(compact(text)); }

    QString printed;
    QStringList printers;
};

TEST_F(TillPrintButtonsTest, RollsGoToTheReceiptPrinterWithTheDaysFigures) {
    for (const char* button : {kTillRoll80, kTillRoll56}) {
        // Cleared for each roll, or the second could pass on the text of the first.
        printed.clear();
        widget<QPushButton>(button)->click();
        EXPECT_TRUE(printedHas(QStringLiteral("KASSZA"))) << printed.toStdString();
        EXPECT_TRUE(printedHas(QStringLiteral("Kezelö : Kovács Éva"))) << printed.toStdString();
        EXPECT_TRUE(printedHas(QStringLiteral("Idöszak : 2026.03.10. - 2026.03.10."))) << printed.toStdString();
        EXPECT_TRUE(printedHas(QStringLiteral("Készpénz"))) << printed.toStdString();
        EXPECT_TRUE(printedHas(QStringLiteral("Kassza nyitó : 20000"))) << printed.toStdString();
    }
    EXPECT_EQ(printers, (QStringList{"Blokknyomtato", "Blokknyomtato"}));
}

TEST_F(TillPrintButtonsTest, A4ShowsTheCountsOfTheChosenTillForOneDay) {
    click(kTillA4);
    EXPECT_EQ(printers, QStringList{"Irodai"});
    // The label is taken from the window's own denominations, so the test does not depend on how
    // the slot is named.
    const QString slot10 = window->denominations().slot(10).name;
    EXPECT_TRUE(printedHas(QStringLiteral("FŐKASSZA"))) << printed.toStdString();
    EXPECT_TRUE(printedHas(slot10 + QStringLiteral(": 20"))) << printed.toStdString();
    EXPECT_TRUE(printedHas(QStringLiteral("Kezelő: Kovács Éva"))) << printed.toStdString();

    widget<QRadioButton>(kTillChangeChoice)->click();  // the change till
    // The same slot now prints 0 instead of 20, which shows that the A4 page follows the chosen
    // till.
    click(kTillA4);
    EXPECT_TRUE(printedHas(QStringLiteral("VÁLTÓKASSZA"))) << printed.toStdString();
    EXPECT_TRUE(printedHas(slot10 + QStringLiteral(": 0"))) << printed.toStdString();
}

// Of the three addresses marked for the till the inactive one is left out, so two separate
// messages go out, each with a single recipient.
TEST_F(TillPrintButtonsTest, EmailSendsTheRollReportToEachTillAddress) {
    SmtpSink sink;
    // The sink's port is known only at run time, so it is bound as a parameter.
    exec("update IBINI set SMTPSERVER = '127.0.0.1', SMTPPORT = :P, SMTPAUTH = 'F' where AZON = 1",
         {{"P", sink.port()}});
    exec("update ELADO set EMAIL = 'iroda@klub.hu'");
    insert("EMAILCIM", {{"MEGNEV", "Anna"}, {"EMAIL", "anna@klub.hu"}, {"AKTIV", "T"}, {"KASSZA", "T"}});
    insert("EMAILCIM", {{"MEGNEV", "Béla"}, {"EMAIL", "bela@klub.hu"}, {"AKTIV", "T"}, {"KASSZA", "T"}});
    insert("EMAILCIM", {{"MEGNEV", "Régi"}, {"EMAIL", "regi@klub.hu"}, {"AKTIV", "F"}, {"KASSZA", "T"}});
    // The window gets just a pointer, so the mailer must live until the click has been handled.
    TillReportMailer mailer(*window, *dm);
    window->setReportMail(&mailer);
    click(kTillMail);
    EXPECT_EQ(mailer.lastOutcome().sent, 2);
    const auto messages = sink.messages();
    // Asserted, because the lines below index into the list.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].recipients, QStringList{"<anna@klub.hu>"});
    EXPECT_EQ(messages[1].recipients, QStringList{"<bela@klub.hu>"});
    EXPECT_EQ(messages[0].from, "<iroda@klub.hu>");
    EXPECT_TRUE(messages[0].data.contains("filename=\"Kassza.pdf\""));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join(u'\n').toStdString();
}

}  // namespace
