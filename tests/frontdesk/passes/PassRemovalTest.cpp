// Deletion, history and reprint of a sold pass against a real database: "Hibás" and "Lejárt"
// move the pass whole into the archive with the reason and the operator, from where it comes
// back as it was; the list stands on the neighbouring pass; the history lists the changes,
// the entries (current and archived) and the extra payments of the pass from either source;
// the reprint renders the pass receipt to PDF and prints the card of the pass's own member.
#include "core/PassChangeWriter.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/Berletnyomtatas.h"
#include "frontdesk/passes/Modositasok.h"
#include "frontdesk/passes/Torlesoka.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPushButton>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;
using testsupport::Rows;

namespace {

// The reprint's controls (Berletnyomtatas), by their designer names.
constexpr char kReprintMembershipCard[] = "BitBtn2";
constexpr char kReprintPass[] = "BitBtn3";

using HostDouble = frontdesktest::RecordingPassChangeHost;

// Keeps the member keys in the order they were asked for, so a test can check whose card was
// printed without a printer.
class CardDouble : public MemberCardPrint {
public:
    QList<int> printed;
    void PrintMemberCard(int memberId) override { printed << memberId; }
};

// Builds two members with one pass each, then the three dialogs on one data module. The dialogs
// find the pass through the current row of BTorzsQuery1, which select() sets, and run modally
// inside whileUp().
class PassRemovalTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The printer name "-" comes back in the reprint test, as the name handed to the output
        // function.
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERBLOKK", "-"}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        // The KOMPNAME here equals the component of the change logged in the history test, which
        // is how the history can show the name "Alk+". The row matters there, not the stored key.
        changeRight = insert(
            "JOGOK", {{"MEGNEV", "Alk+"}, {"FORMNAME", "Form1"}, {"KOMPNAME", "BitBtn21"}, {"EXE", "KELVORA.EXE"}});
        type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"},
                                   {"AR", 15000},
                                   {"ALKALOM", 12},
                                   {"LEJARNAP", 30},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"ALKAZON", 1}});
        anna = member("Kiss Anna", "12345");
        bela = member("Nagy Béla", "23456");
        // The keys are fixed so that the neighbours in the list are known: 9001 is followed by
        // 9002, and a test may add 9003 after them.
        annaPass = pass(9001, anna);
        belaPass = pass(9002, bela);
        dm = frontdesktest::frontDeskModule(db());
        dmPtr = dm.get();
        dm->dataset("Alk").open();
        // Operator and workstation have to be the current rows before session.takeFrom() below
        // reads the module. The operator is also the one expected in the archive's TOROLTEALKAZON.
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").open();
        dm->dataset("Ibini").locate("AZON", 1);
        // The dialog owns its host double, which holds only a plain pointer to the module. The
        // dialog must therefore go before the module does.
        deletion = std::make_unique<TTorlesoka>(*dm, std::make_unique<HostDouble>(dmPtr, op));
        history = std::make_unique<TModositasok>(*dm);
        session.takeFrom(*dm);
        reprint = std::make_unique<TBerletnyomtatas>(*dm, session, clock);
        reprint->setMemberCardPrint(&card);
        // Grants every right, so a reprint that is refused in these tests is refused for another
        // reason.
        reprint->setRightCheck([](const QString&) { return true; });
        // Takes the place of the printer: notes the printer name and renders the report to a PDF
        // in memory. The name is added before the rendering, so printers and pdfs differ in length
        // if writing fails.
        reprint->setOutput([this](const report::PreparedReport& r, const QString& printer) {
            printers << printer;
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            ASSERT_TRUE(r.writePdf(&pdf));
            pdfs << pdf.data();
        });
    }
    // The dialogs are released before the module they were built on, and the module before the
    // base class takes down the database.
    void TearDown() override {
        reprint.reset();
        history.reset();
        deletion.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    int member(const char* name, const char* code) {
        return insert("TAGOK", {{"NEV", QString::fromUtf8(name)},
                                {"EAN", code},
                                {"AKTIV", "T"},
                                {"OSSZEG", 0},
                                {"HITELOSSZEG", 0},
                                {"ALKAZON", 1}});
    }
    // Valid from 5 days ago until 25 days ahead, which is the 30 days of the type's LEJARNAP. The
    // caller picks the key, and the EAN is the same number as text.
    int pass(int key, int who) {
        insert("BTORZS", {{"AZON", key},
                          {"TAGOKAZON", who},
                          {"BERLETEKAZON", type},
                          {"EAN", QString::number(key)},
                          {"BERLETAR", 15000},
                          {"EALK", 12},
                          {"ALKALOM", 10},
                          {"MENNYISEG", 1},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", op},
                          {"EGYSEGAZON", 1},
                          {"KULCS", "17"},
                          {"DATUM", QDateTime(today.addDays(-5), QTime(9, 0))},
                          {"ERVDATUM", today.addDays(-5)},
                          {"ERVDATUMIG", today.addDays(25)},
                          {"LEJARDATUM", today.addDays(25)}});
        return key;
    }
    // The list is closed and reopened so that it also contains passes inserted since it was last
    // read, such as 9003.
    void select(int key) {
        db::Dataset& list = dm->dataset("BTorzsQuery1");
        list.close();
        list.open();
        ASSERT_TRUE(list.locate("AZON", key));
    }
    int listKey() { return dm->dataset("BTorzsQuery1").field("AZON").toInt(); }
    // Runs `act` once the dialog is up, then closes what is left open.
    void whileUp(QDialog& d, const std::function<void()>& act, const std::function<void()>& open) {
        // The dialog's open call blocks in its own event loop, so the test's steps are queued
        // beforehand with a zero timer that fires once that loop runs. Capturing locals by
        // reference is fine because open() returns only after the loop has ended.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            act();
            // Without this a step that leaves the dialog open would block the test forever. Steps
            // that close it themselves, such as a confirmed deletion, have nothing left to reject.
            if (d.isVisible()) d.reject();
        });
        open();
        // Fails the test if open() returned without the steps having run. Otherwise every check
        // inside them would be skipped unnoticed.
        EXPECT_TRUE(ran);
    }
    // Deletes the pass select() stands on, with the confirmation answered in advance: true goes
    // the "Hibás" way and stores HIBAS "T", false the "Lejárt" way and stores "F".
    void removeSelected(bool faulty) {
        ui::Messages::queueAnswer(ui::Answer::Yes);
        whileUp(
            *deletion, [&] { faulty ? deletion->onFaultyClicked() : deletion->onExpiredClicked(); },
            [&] { deletion->deleteSelectedPass(); });
    }
    // Works on its own copy of the row and drops the columns that belong to the deletion, so a
    // pass can be compared before and after its trip through the archive.
    static Row withoutArchiveColumns(Row r) {
        for (const char* c : {"TOROLTEALKAZON", "TOROLVEDATUM", "HIBAS", "TAGOKNEV"}) r.remove(QString::fromLatin1(c));
        return r;
    }

    int op = 0, type = 0, anna = 0, bela = 0, annaPass = 0, belaPass = 0, changeRight = 0;
    std::unique_ptr<db::DataModule> dm;
    db::DataModule* dmPtr = nullptr;
    Session session;
    std::unique_ptr<TTorlesoka> deletion;
    std::unique_ptr<TModositasok> history;
    std::unique_ptr<TBerletnyomtatas> reprint;
    // The reprint dialog points to this member, which is declared after it and so would be
    // destroyed first. TearDown has released the dialog by then.
    CardDouble card;
    QStringList printers;
    QList<QByteArray> pdfs;
};

TEST_F(PassRemovalTest, SoldInErrorGoesWholeToTheArchiveAndComesBackAsItWas) {
    // Taken before the deletion, as the row is gone from BTORZS afterwards and both comparisons
    // below need it.
    const Row before = row("select * from BTORZS where AZON = :A", {{"A", annaPass}});
    select(annaPass);
    removeSelected(true);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban törli?"});
    EXPECT_EQ(deletion->deletedPass(), annaPass);
    EXPECT_TRUE(row("select AZON from BTORZS where AZON = :A", {{"A", annaPass}}).isEmpty());
    const Row archived = row("select * from BTOROL where AZON = :A", {{"A", annaPass}});
    ASSERT_FALSE(archived.isEmpty());
    EXPECT_EQ(archived["HIBAS"].toString(), "T");
    EXPECT_EQ(archived["TOROLTEALKAZON"].toInt(), op);
    EXPECT_FALSE(archived["TOROLVEDATUM"].isNull());
    // Every column of the sold pass is kept, so the entries window can put it back.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        // Columns the archive does not have are passed over here, and the comparison after the
        // restore covers them. TAGOKNEV is left out because its archived value need not match the
        // sold pass.
        if (archived.contains(it.key()) && it.key() != "TAGOKNEV") {
            EXPECT_EQ(archived[it.key()], it.value()) << it.key().toStdString();
        }
    }
    // The database procedure brings the pass back, and the whole row is then compared, so a column
    // lost on either way shows up.
    call("PROC_BTORZS_VISSZA", {{"MELYIK", annaPass}});
    EXPECT_EQ(withoutArchiveColumns(row("select * from BTORZS where AZON = :A", {{"A", annaPass}})),
              withoutArchiveColumns(before));
}

TEST_F(PassRemovalTest, RunOutKeepsItsReasonAndTheListMovesToTheNeighbour) {
    select(annaPass);
    removeSelected(false);
    EXPECT_EQ(value("select HIBAS from BTOROL where AZON = :A", {{"A", annaPass}}).toString(), "F");
    // The pass that followed it.
    EXPECT_EQ(listKey(), belaPass);
    // After the last one: the one before it.
    const int third = pass(9003, bela);
    // 9003 is now last, so deleting it leaves no follower and the list has to step back to 9002.
    select(third);
    removeSelected(false);
    EXPECT_EQ(listKey(), belaPass);
}

TEST_F(PassRemovalTest, AnsweredNoDeletesNothingAndCloses) {
    select(annaPass);
    whileUp(
        *deletion,
        [&] {
            deletion->onFaultyClicked();
            // Checked inside the steps, before whileUp() would reject the dialog, so it proves
            // that the dialog closed by itself.
            EXPECT_FALSE(deletion->isVisible());
        },
        [&] { deletion->deleteSelectedPass(); });
    EXPECT_EQ(value("select count(*) from BTORZS where AZON = :A", {{"A", annaPass}}).toInt(), 1);
    // A key of 0 means that nothing was deleted, so a caller can tell a declined deletion from a
    // completed one.
    EXPECT_EQ(deletion->deletedPass(), 0);
}

TEST_F(PassRemovalTest, HistoryOfTheSelectedAndOfADeletedPass) {
    // A logged change, an entry today and an archived one, an extra payment.
    PassChangeAction change;
    // The change is written through WritePassChange and not inserted by hand, so the test also
    // covers that what it logs can be read back by the history.
    change.passKey = annaPass;
    change.memberId = anna;
    change.memberName = "Kiss Anna";
    change.operatorId = op;
    change.unitId = 1;
    change.component = "BitBtn21";
    change.logValue = 2;
    change.note = "Alk+ főmenü";
    PassChangePayment payment;
    // The amount and mode come back in the payments list, the mode as the text "Készpénz".
    payment.amount = db::Decimal::fromInt(2500);
    payment.mode = PaymentMode::Cash;
    payment.tag = "BÉRLET ALKALOM!";
    change.payment = payment;
    WritePassChange(db(), change);
    // The current entry from today leaves 9 occasions and the archived one from yesterday 10. With
    // the newest first, the history must merge both tables and list 9 before 10.
    insert("BSTAT", {{"BTORZSAZON", annaPass},
                     {"ALKALOM", 9},
                     {"ERVDATUM", today},
                     {"ALKAZON", op},
                     {"DATUM", QDateTime(today, QTime(8, 0))}});
    insert("BSTATTOROL", {{"AZON", 77},
                          {"BTORZSAZON", annaPass},
                          {"ALKALOM", 10},
                          {"ERVDATUM", today.addDays(-1)},
                          {"ALKAZON", op},
                          {"DATUM", QDateTime(today.addDays(-1), QTime(8, 0))}});
    // One set of checks serves both runs, so the history of the deleted pass has to be identical
    // to that of the sold one. A failed ASSERT leaves only this lambda, and whileUp() still closes
    // the dialog.
    auto check = [&] {
        db::Dataset& changes = history->changes();
        changes.fetchAll();
        ASSERT_EQ(changes.recordCount(), 1);
        EXPECT_EQ(changes.value(0, 0).toString(), "Alk+");
        EXPECT_EQ(changes.value(0, 1).toInt(), 2);
        EXPECT_EQ(changes.value(0, 2).toString(), "Alk+ főmenü");
        EXPECT_EQ(changes.value(0, 3).toString(), "Recepciós Rita");
        db::Dataset& entries = history->occasions();
        entries.fetchAll();
        ASSERT_EQ(entries.recordCount(), 2);
        EXPECT_EQ(entries.value(0, 0).toInt(), 9);  // newest first
        EXPECT_EQ(entries.value(1, 0).toInt(), 10);
        db::Dataset& paid = history->payments();
        paid.fetchAll();
        ASSERT_EQ(paid.recordCount(), 1);
        EXPECT_EQ(paid.value(0, 0).value<db::Decimal>(), db::Decimal::fromInt(2500));
        EXPECT_EQ(paid.value(0, 1).toString(), "Készpénz");
    };
    select(annaPass);
    whileUp(*history, check, [&] { history->showPassHistory(1); });
    EXPECT_EQ(history->passSource(), 1);

    select(annaPass);
    removeSelected(false);
    // The pass is no longer in the list, so its key is passed in and not taken from the selection.
    // passSource() then reports 2 where the sold pass gave 1.
    whileUp(*history, check, [&] { history->showRemovedPass(annaPass); });
    EXPECT_EQ(history->passSource(), 2);
}

TEST_F(PassRemovalTest, HistoryOfAnUntouchedPassIsEmpty) {
    // The other member's pass has no change, entry or payment, so all three lists must open empty
    // without failing.
    select(belaPass);
    whileUp(
        *history,
        [&] {
            EXPECT_TRUE(history->changes().isEmpty());
            EXPECT_TRUE(history->occasions().isEmpty());
            EXPECT_TRUE(history->payments().isEmpty());
        },
        [&] { history->showPassHistory(1); });
}

TEST_F(PassRemovalTest, ReprintRendersThePassReceiptAndPrintsThePassMembersCard) {
    select(belaPass);
    // The member list stands on someone else.
    dm->dataset("Tagok").open();
    // With the member list on Anna and the pass list on Béla's pass, the card shows which of the
    // two the reprint follows.
    dm->dataset("Tagok").locate("AZON", anna);
    whileUp(
        *reprint,
        [&] {
            EXPECT_EQ(widget<QPushButton>(kReprintPass, reprint.get())->text(), "Bérlet");
            EXPECT_TRUE(widget<QPushButton>(kReprintMembershipCard, reprint.get())->isEnabled());
            reprint->onPassClicked();
        },
        [&] { reprint->showPassReprint(); });
    ASSERT_EQ(pdfs.size(), 1);
    // A PDF file begins with these characters, so this proves a document was really rendered
    // without tying the test to its layout.
    EXPECT_TRUE(pdfs[0].startsWith("%PDF"));
    EXPECT_EQ(printers, QStringList{"-"});
    // The dialog is opened anew for the card, as it was closed after the pass receipt.
    whileUp(
        *reprint, [&] { reprint->onMembershipClicked(); }, [&] { reprint->showPassReprint(); });
    EXPECT_EQ(card.printed, QList<int>{bela});
}

TEST_F(PassRemovalTest, ReprintOfAnInactiveMembersPassPrintsNothing) {
    // Done before select() reopens the list, so the reprint works from rows read after the member
    // became inactive.
    exec("update TAGOK set AKTIV = 'F' where AZON = :A", {{"A", bela}});
    select(belaPass);
    // The handler is called directly, so the refusal has to come from the reprint itself and not
    // merely from a disabled button.
    whileUp(
        *reprint, [&] { reprint->onPassClicked(); }, [&] { reprint->showPassReprint(); });
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_FALSE(reprint->isVisible());
}

}  // namespace
