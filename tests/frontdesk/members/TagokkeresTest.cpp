// The member search "Tagokat keres" on a real database: a member picked by name or by code,
// "Ok" and "Mégse", the photo with its switch, and a code that no member has.
#include "core/CodeFieldRegistry.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/members/Tagokkeres.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvora;

namespace {

// The member search's controls, by their designer names.
constexpr char kMemberSearchCode[] = "Edit1";
constexpr char kMemberSearchMembers[] = "DBLookupComboBox1";
constexpr char kMemberSearchOk[] = "BitBtn1";
constexpr char kMemberSearchCancel[] = "BitBtn2";
constexpr char kMemberSearchPhoto[] = "Image1";

// A small picture encoded in memory. The buffer writes straight into `bytes`, so the array has to
// be declared before it and outlive it.
QByteArray photoBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets two active members, one workstation row and a dialog that is built but not yet
// shown; search() runs it.
class TagokkeresTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        frontdesktest::addOperator(harness());
        // TAGKEP 'T' makes the photo switch start in the on position, which the photo test relies
        // on.
        frontdesktest::addWorkstation(harness(), 1, {{"TAGKEP", "T"}});
        // Anna has a photo and Béla below has none; the photo test tells the two apart by that
        // alone.
        anna = insert(
            "TAGOK",
            {{"NEV", "Kovács Anna"}, {"EAN", "1000000001"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"KEP", photoBytes()}});
        bela = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"EAN", "1000000002"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        dm = frontdesktest::frontDeskModule(db());
        // Ibini is opened first, so that the workstation's row can be read when the session takes
        // its values and the dialog is built.
        dm->dataset("Ibini").open();
        session.takeFrom(*dm);
        dialog = std::make_unique<TTagokkeres>(*dm, session, registry);
    }
    void TearDown() override {
        // The dialog was built on the module and the module on the base fixture's database, so
        // they go in the reverse order of their creation.
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Runs `inside` once the dialog runs its own loop; returns what the search answered.
    bool search(const std::function<void()>& inside) {
        bool ran = false;
        // searchMember() blocks in its own event loop, so the steps are queued beforehand: a zero
        // timer fires only once a loop runs. `ran` catches a searchMember() that returns without
        // one, when the expectations inside would otherwise be skipped unnoticed.
        QTimer::singleShot(0, [&] {
            ran = true;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            inside();
        });
        // Returns only when the dialog closes, so each `inside` ends with a click on "Ok" or
        // "Mégse".
        const bool confirmed = dialog->searchMember();
        EXPECT_TRUE(ran);
        return confirmed;
    }
    void choose(int member) {
        auto* combo = widget<ui::DBLookupComboBox>(kMemberSearchMembers, dialog.get());
        // The receptionist types the beginning of the name: the list holds the members found.
        combo->searchFor(value("select NEV from TAGOK where AZON = :A", {{"A", member}}).toString().left(3).toLower());
        // The item data holds the member's AZON. For Béla the text searched is "nag"; findData
        // gives -1 if the list found does not hold the member.
        const int at = combo->findData(member);
        ASSERT_GE(at, 0);
        // Setting the index from code does not emit activated(), which Qt keeps for the user's own
        // choice, so the signal is emitted by hand after it.
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    }
    // The member the module's Tagok stands on, which is how the rest of the program gets to know
    // the choice.
    int current() { return dm->dataset("Tagok").field("AZON").toInt(); }

    int anna = 0, bela = 0;
    // The registry, the module and the session are declared before the dialog that is built on
    // them, so they are also destroyed after it.
    CodeFieldRegistry registry;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TTagokkeres> dialog;
};

TEST_F(TagokkeresTest, OkHandsBackTheMemberChosenByName) {
    const bool confirmed = search([&] {
        choose(bela);
        click(kMemberSearchOk, dialog.get());
    });
    // The choice is checked in all the ways a caller can learn it: the return value,
    // WasConfirmed(), the current row and the member's code.
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(dialog->WasConfirmed());
    EXPECT_EQ(current(), bela);
    EXPECT_EQ(dialog->chosenMemberCode(), "1000000002");
}

TEST_F(TagokkeresTest, TypingANameListsItsMembersWithoutChoosingOne) {
    insert("TAGOK", {{"NEV", "Nagy Ödön"}, {"EAN", "1000000003"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    // Matches "nagy" just as the other two do, but with AKTIV 'F' it must not be listed.
    insert("TAGOK", {{"NEV", "Nagy Passzív"}, {"EAN", "1000000004"}, {"AKTIV", "F"}, {"ALKAZON", 1}});
    QStringList listed;
    int before = 0, during = 0;
    search([&] {
        // Taken inside the running dialog, so that a move made by opening it is not put down to
        // the typing.
        before = current();
        auto* combo = widget<ui::DBLookupComboBox>(kMemberSearchMembers, dialog.get());
        combo->lineEdit()->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();  // as tabbing into the field does
        QTest::keyClicks(combo->lineEdit(), "nagy");
        for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
        during = current();
        // The text stays as typed; it is not completed to the first match, "Nagy Béla".
        EXPECT_EQ(combo->currentText(), "nagy");
        click(kMemberSearchCancel, dialog.get());
    });
    // Active members only, in name order; typing moved no member.
    EXPECT_EQ(listed, QStringList({"Nagy Béla", "Nagy Ödön"}));
    EXPECT_EQ(during, before);
}

TEST_F(TagokkeresTest, CancelAfterChoosingIsNotConfirmedButTheMemberStaysCurrent) {
    // A confirmed search comes first, so that the second one has to clear the earlier confirmation
    // and cannot merely find it unset.
    search([&] { click(kMemberSearchOk, dialog.get()); });
    const bool confirmed = search([&] {
        choose(bela);
        click(kMemberSearchCancel, dialog.get());
    });
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(dialog->WasConfirmed());
    // Choosing a name already moves Tagok, and "Mégse" does not move it back; a caller has to look
    // at the answer, not at the current row.
    EXPECT_EQ(current(), bela);
}

TEST_F(TagokkeresTest, ACodeFindsTheMemberAndEmptiesTheField) {
    const bool confirmed = search([&] {
        EXPECT_TRUE(widget<QLineEdit>(kMemberSearchCode, dialog.get())->hasFocus());
        // The ö is read as 0, so "1000000ö02" becomes "1000000002", Béla's code.
        widget<QLineEdit>(kMemberSearchCode, dialog.get())->setText(QString::fromUtf8("1000000ö02"));
        // A real key press and not a direct call, because Enter could also set off a default
        // button and close the dialog.
        QTest::keyClick(widget<QLineEdit>(kMemberSearchCode, dialog.get()), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());  // Enter in the code field does not close the dialog
        EXPECT_EQ(current(), bela);
        EXPECT_EQ(widget<ui::DBLookupComboBox>(kMemberSearchMembers, dialog.get())->currentText(), "Nagy Béla");
        EXPECT_EQ(widget<ui::DBEdit>("DBEdit1", dialog.get())->text(), "1000000002");
        EXPECT_TRUE(widget<QLineEdit>(kMemberSearchCode, dialog.get())->text().isEmpty());
        click(kMemberSearchOk, dialog.get());
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

TEST_F(TagokkeresTest, AnUnknownCodeSaysSoAndKeepsTheMember) {
    search([&] {
        // Anna is chosen first, so that there is a known member to keep when the search fails.
        choose(anna);
        widget<QLineEdit>(kMemberSearchCode, dialog.get())->setText("9999999999");
        // Called directly here; the Enter key's way to the search is covered by the test above.
        dialog->ProcessCodeField();
        click(kMemberSearchCancel, dialog.get());
    });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Nem találok ilyen vonalkóddal rendelkező tagot!"}));
    EXPECT_EQ(current(), anna);
}

TEST_F(TagokkeresTest, ThePhotoFollowsTheMemberWhileTheSwitchIsOn) {
    search([&] {
        choose(anna);
        EXPECT_TRUE(!widget<QLabel>(kMemberSearchPhoto, dialog.get())->pixmap().isNull());
        choose(bela);
        EXPECT_FALSE(!widget<QLabel>(kMemberSearchPhoto, dialog.get())->pixmap().isNull());
        // Back to Anna, so that a picture is on show when the switch goes off. Béla has none, so a
        // picture still there after moving to him must be hers.
        choose(anna);
        // Switched off (and stored at once): moving on leaves the picture as it is.
        widget<ui::TMyDBCheckBox>("MyDBCheckBox1", dialog.get())->click();
        choose(bela);
        EXPECT_TRUE(!widget<QLabel>(kMemberSearchPhoto, dialog.get())->pixmap().isNull());
        click(kMemberSearchCancel, dialog.get());
    });
    // The row began with 'T' in SetUp; the switch is stored although the dialog is then left with
    // "Mégse".
    EXPECT_EQ(committedValue("select TAGKEP from IBINI where AZON = 1").toString(), "F");
}

TEST_F(TagokkeresTest, TheCardReaderReachesItsCodeField) {
    search([&] {
        // Nothing sets the focus here: delivery works because the code field has it as soon as the
        // dialog opens.
        ASSERT_TRUE(registry.deliverToFocused(QStringLiteral("1000000001")));
        EXPECT_EQ(current(), anna);
        click(kMemberSearchCancel, dialog.get());
    });
}

}  // namespace
