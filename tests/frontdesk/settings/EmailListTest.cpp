// The e-mail address list and its add dialog on a real database.
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/Emailcimekfelvetel.h"
#include "shared/DBControls.h"
#include "tests/frontdesk/settings/SettingsFixture.h"
#include "tests/support/Wait.h"

#include <QPushButton>
#include <QTimer>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The address list's controls, by their designer names.
constexpr char kEmailListAdd[] = "BitBtn2";
constexpr char kEmailListDelete[] = "BitBtn3";
// The add dialog's.
constexpr char kEmailAddName[] = "Edit1";
constexpr char kEmailAddAddress[] = "Edit2";
constexpr char kEmailAddRemark[] = "Edit3";
constexpr char kEmailAddOk[] = "BitBtn1";
// The list's add button carries the same designer name, so the parent handed to click() decides
// which of the two is pressed.
constexpr char kEmailAddCancel[] = "BitBtn2";

class EmailListTest : public settingstest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Emailcimek"), [this, &w] { return new TEmailcimek(*dm, w); });
            w.add(QStringLiteral("Emailcimekfelvetel"), [this, &w] { return new TEmailcimekfelvetel(*dm, w); });
        });
        list = windows->get<TEmailcimek>(QStringLiteral("Emailcimek"));
        add = windows->get<TEmailcimekfelvetel>(QStringLiteral("Emailcimekfelvetel"));
        // "+" opens the dialog handed over here; PlusWithoutTheDialogFailsNamingIt takes it away
        // again with nullptr.
        list->setAddDialog(add);
    }
    // "+" with the add dialog filled in and answered by `button`.
    void addThroughDialog(const QString& name, const QString& email, const QString& remark, bool ok = true) {
        // The answer is queued before "+" is pressed, because the fields can be filled in only
        // while the dialog is open; the zero timer fires as soon as an event loop runs. The lambda
        // copies the texts, so it does not depend on the caller's temporaries, and `add` as the
        // context drops the call if the dialog is gone.
        QTimer::singleShot(0, add, [=, this] {
            ASSERT_TRUE(add->isVisible());
            typeInto(widget<QLineEdit>(kEmailAddName, add), name);
            typeInto(widget<QLineEdit>(kEmailAddAddress, add), email);
            typeInto(widget<QLineEdit>(kEmailAddRemark, add), remark);
            click(ok ? kEmailAddOk : kEmailAddCancel, add);
        });
        click(kEmailListAdd, list);
    }
    TEmailcimek* list = nullptr;
    TEmailcimekfelvetel* add = nullptr;
};

TEST_F(EmailListTest, AddsAddressesSortedByNameWhetherValidOrNot) {
    list->show();
    addThroughDialog(QStringLiteral("Zárás"), QStringLiteral("zaras@klub.hu"), QStringLiteral("kasszazárás"));
    addThroughDialog(QStringLiteral("Anna"), QStringLiteral("anna kovacs"), QString());  // saved though invalid
    addThroughDialog(QStringLiteral("Mégse"), QStringLiteral("x@y.hu"), QString(), false);

    // Three dialogs were answered, the third with cancel, so two rows are stored.
    ASSERT_EQ(count(QStringLiteral("EMAILCIM")), 2);
    const auto row =
        this->row(QStringLiteral("select MEGJEGY, KASSZA, AKTIV, ALKAZON from EMAILCIM where EMAIL = 'zaras@klub.hu'"));
    EXPECT_EQ(row.value("MEGJEGY").toString(), QStringLiteral("kasszazárás"));
    EXPECT_EQ(row.value("AKTIV").toString(), "T");
    // ALKAZON holds the key of the operator whose row was current when the windows were made.
    EXPECT_EQ(row.value("ALKAZON").toInt(), anna);
    db::Dataset& emails = ds("Emailcim");
    ASSERT_EQ(emails.recordCount(), 2);
    // "Zárás" was added first, so "Anna" in row 0 shows that the order comes from the name and not
    // from the insertion.
    EXPECT_EQ(emails.value(0, emails.fieldIndex(QStringLiteral("MEGNEV"))).toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(widget<QPushButton>(kEmailListAdd, list)->isEnabled());
    EXPECT_EQ(widget<ui::TAutosizeDBGrid>("DBGrid1", list)
                  ->model()
                  ->headerData(1, Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("E-MAIL"));
}

TEST_F(EmailListTest, FlagsAreStoredTheMomentTheyAreTicked) {
    call(QStringLiteral("PROC_EMAILCIM_BESZURAS"),
         {{"MEGNEV", "Vezető"}, {"EMAIL", "vezeto@klub.hu"}, {"ALKAZON", anna}});
    list->show();
    // The check boxes work on the current row, so a single record makes sure that both ticks land
    // on the address just inserted.
    ASSERT_EQ(ds("Emailcim").recordCount(), 1);
    click("MyDBCheckBox2", list);  // "Kassza"
    click("MyDBCheckBox1", list);  // "Aktív" off
    EXPECT_EQ(committedValue(QStringLiteral("select KASSZA from EMAILCIM")).toString(), "T");
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from EMAILCIM")).toString(), "F");
}

TEST_F(EmailListTest, DeletesOnlyWhenConfirmed) {
    call(QStringLiteral("PROC_EMAILCIM_BESZURAS"), {{"MEGNEV", "Anna"}, {"EMAIL", "anna@klub.hu"}, {"ALKAZON", anna}});
    call(QStringLiteral("PROC_EMAILCIM_BESZURAS"), {{"MEGNEV", "Béla"}, {"EMAIL", "bela@klub.hu"}, {"ALKAZON", anna}});
    list->show();
    // Deleting takes the current row. With Béla's row current, the address left at the end tells
    // whether the right one went.
    ASSERT_TRUE(ds("Emailcim").locate(QStringLiteral("EMAIL"), QStringLiteral("bela@klub.hu")));
    // The answer has to wait in the queue before the click, which asks its question and acts on
    // the reply within the same call.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kEmailListDelete, list);
    EXPECT_EQ(count(QStringLiteral("EMAILCIM")), 2);
    EXPECT_EQ(ui::Messages::shownTexts().last(), QStringLiteral("Valóban törli?"));

    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kEmailListDelete, list);
    EXPECT_EQ(count(QStringLiteral("EMAILCIM")), 1);
    EXPECT_EQ(committedValue(QStringLiteral("select EMAIL from EMAILCIM")).toString(), QStringLiteral("anna@klub.hu"));
    // The open dataset has to follow the table too, or the list would go on showing the deleted
    // address.
    EXPECT_EQ(ds("Emailcim").recordCount(), 1);
    EXPECT_TRUE(widget<QPushButton>(kEmailListDelete, list)->isEnabled());
}

TEST_F(EmailListTest, PlusWithoutTheDialogFailsNamingIt) {
    list->setAddDialog(nullptr);
    list->show();
    // Called directly and not through a click, since Qt does not support exceptions that pass
    // through its event and signal handling.
    EXPECT_THROW(list->onAddClicked(), std::logic_error);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

}  // namespace
