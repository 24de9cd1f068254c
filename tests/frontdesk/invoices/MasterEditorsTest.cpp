// The customer and invoice-article editors on a real database: "Inaktív" lists only the
// inactive customers in a list of its own (the invoice dialog's stays as it was) and a tick keeps
// the customer listed until the list is read again; a new customer becomes the one shown; a
// required field left empty is refused on leaving and on choosing another row, naming the
// field, with nothing stored; a store the database refuses keeps the editor open; a new
// article becomes the one shown, and the VAT rate chosen is stored.
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Szamlacikkfelvetel.h"
#include "frontdesk/cashdesk/Vevofelvetel.h"
#include "frontdesk/invoices/Szamlacikkmodosit.h"
#include "frontdesk/invoices/Vevomodosit.h"
#include "shared/DBControls.h"
#include "tests/frontdesk/cashdesk/InvoiceFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;

namespace {

// The customer editor's controls, by their designer names.
constexpr char kCustomersList[] = "DBLookupComboBox1";
// Designer names repeat from window to window: DBEdit1 is the customer's name here and the
// article's name in the other editor. A lookup must therefore also be given the window to search.
constexpr char kCustomersName[] = "DBEdit1";
constexpr char kCustomersAddress[] = "DBEdit2";
constexpr char kCustomersPhone[] = "DBEdit4";
constexpr char kCustomersActive[] = "MyDBCheckBox1";
constexpr char kCustomersActiveOnes[] = "RadioButton1";
constexpr char kCustomersInactiveOnes[] = "RadioButton2";

// The invoice-article editor's.
constexpr char kArticlesList[] = "DBLookupComboBox1";
constexpr char kArticlesName[] = "DBEdit1";
constexpr char kArticlesTariffNumber[] = "DBEdit3";
constexpr char kArticlesVatRates[] = "DBLookupComboBox2";

// Both editors' "+" and "Kilépés".
constexpr char kEditorAdd[] = "BitBtn1";
constexpr char kEditorExit[] = "BitBtn2";

// The add dialogs': a new customer's and a new article's fields, and their "Ok".
constexpr char kNewCustomerName[] = "Edit1";
constexpr char kNewCustomerStreet[] = "Edit2";
constexpr char kNewArticleName[] = "Edit1";
constexpr char kNewArticleTariffCode[] = "Edit3";
constexpr char kAddDialogOk[] = "BitBtn1";

// The entries in the order the list shows them, so a comparison covers sorting as well as content.
QStringList items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// What the operator types replaces the field's text.
void retype(QLineEdit* field, const QString& text) {
    // Goes through real key presses, so the field sees an edit by the operator and not a text set
    // by the program. With an empty text only the Backspace acts, which leaves the field empty.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Holds both editors and their add dialogs on a database with two inactive customers, Alfa and
// Beta, and two active ones, Gamma and the fixture's Minta Bt. The tests work the windows by
// clicks and keys, then compare the lists shown with what is stored.
class MasterEditorsTest : public invoicetest::InvoiceDeskTest {
protected:
    void SetUp() override {
        InvoiceDeskTest::SetUp();
        // Inactive ones, AKTIV being \"F\"; the one inserted next is active.
        for (const char* name : {"Alfa Kft.", "Beta Kft."})
            insert("VEVO", {{"NEV", name}, {"CIM", "Pecs"}, {"AKTIV", "F"}, {"ALKAZON", op}});
        insert("VEVO", {{"NEV", "Gamma Kft."}, {"CIM", "Gyor"}, {"AKTIV", "T"}, {"ALKAZON", op}});
        customers = std::make_unique<TVevomodosit>(*dm);
        articles = std::make_unique<TSzamlacikkmodosit>(*dm);
        newCustomer = std::make_unique<TVevofelvetel>(*dm, session);
        newArticle = std::make_unique<TSzamlacikkfelvetel>(*dm, session);
        // The customer editor is also given a way to ask for the key of the customer just added,
        // which it needs to show that one. The article editor is set up with the dialog alone.
        customers->setAddDialog(newCustomer.get(), [this] { return newCustomer->lastCustomer(); });
        articles->setAddDialog(newArticle.get());
    }
    void TearDown() override {
        // The editors go before the add dialogs, as they hold plain pointers to them, and the
        // customer editor's callback reads newCustomer.
        customers.reset();
        articles.reset();
        newCustomer.reset();
        newArticle.reset();
        InvoiceDeskTest::TearDown();
    }
    // Reads past the editors, straight from the table, so it shows what was really stored. The
    // select must name its key parameter :A.
    QVariant stored(const QString& sql, int key) { return value(sql, {{"A", key}}); }
    int customerKey(const char* name) {
        // The name is taken as Latin-1, so only plain names such as \"Gamma Kft.\" can be looked
        // up this way. Call it after the row is stored under that name.
        return value("select AZON from VEVO where NEV = :N", {{"N", QString::fromLatin1(name)}}).toInt();
    }
    // "+" of the editor, the add dialog's fields typed into and "Ok" pressed.
    void addThrough(QDialog* editor, QDialog* dialog, const QList<std::pair<const char*, const char*>>& typed) {
        // The click on \"+\" does not return while the add dialog is open, so typing and \"Ok\"
        // run as the second action, inside the modal loop.
        whileModal([&] { click(kEditorAdd, editor); },
                   [&] {
                       for (const auto& [field, text] : typed)
                           QTest::keyClicks(widget<QLineEdit>(QString::fromLatin1(field), dialog),
                                            QString::fromUtf8(text));
                       click(kAddDialogOk, dialog);
                   });
    }
    // Chosen in a list as the operator picks it.
    void pick(ui::DBLookupComboBox* combo, const QString& text) {
        const int at = combo->findText(text);
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on with nothing picked.
        ASSERT_GE(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand for whatever listens to it.
        emit combo->activated(at);
    }

    std::unique_ptr<TVevomodosit> customers;
    std::unique_ptr<TSzamlacikkmodosit> articles;
    std::unique_ptr<TVevofelvetel> newCustomer;
    std::unique_ptr<TSzamlacikkfelvetel> newArticle;
};

TEST_F(MasterEditorsTest, InactiveListsOnlyInactiveCustomersAndATickKeepsOneListedUntilReread) {
    customers->show();
    auto* list = widget<ui::DBLookupComboBox>(kCustomersList, customers.get());
    // The editor opens on the active customers, sorted by name, so Gamma is the current one in the
    // tests that follow.
    EXPECT_EQ(items(list), (QStringList{"Gamma Kft.", "Minta Bt."}));

    click(kCustomersInactiveOnes, customers.get());
    EXPECT_EQ(items(list), (QStringList{"Alfa Kft.", "Beta Kft."}));
    // Reading the other list must also move the editor to its first customer, or the fields would
    // still show one that is no longer listed.
    EXPECT_EQ(list->currentText(), "Alfa Kft.");
    EXPECT_EQ(widget<QLineEdit>(kCustomersName, customers.get())->text(), "Alfa Kft.");

    widget<QCheckBox>(kCustomersActive, customers.get())->click();
    // Alfa is active now but stays in the inactive list, because a tick does not read the list
    // again.
    EXPECT_EQ(items(list), (QStringList{"Alfa Kft.", "Beta Kft."}));
    click(kCustomersActiveOnes, customers.get());
    // Changing the radio does read it again, and Alfa appears among the active ones, so the tick
    // was already stored by then.
    EXPECT_EQ(items(list), (QStringList{"Alfa Kft.", "Gamma Kft.", "Minta Bt."}));
    click(kEditorExit, customers.get());
    EXPECT_FALSE(customers->isVisible());
    EXPECT_EQ(stored("select AKTIV from VEVO where AZON = :A", customerKey("Alfa Kft.")).toString(), "T");
}

// The invoice dialog's customer list (the program's Vevo) keeps its active customers and its
// customer while the editor reads the inactive ones.
TEST_F(MasterEditorsTest, TheEditorsInactiveListLeavesTheInvoiceDialogsCustomersAsTheyWere) {
    db::Dataset& desk = dm->dataset("Vevo");
    desk.open();
    // Placed on the second active customer and not the first, so that a reread which jumps back to
    // the top would be noticed.
    ASSERT_TRUE(desk.locate("AZON", customerKey("Minta Bt.")));
    customers->show();
    click(kCustomersInactiveOnes, customers.get());
    ASSERT_EQ(items(widget<ui::DBLookupComboBox>(kCustomersList, customers.get())),
              (QStringList{"Alfa Kft.", "Beta Kft."}));
    click(kEditorExit, customers.get());
    EXPECT_EQ(desk.field("NEV").toString(), "Minta Bt.");
    // Reopened to prove that the select still asks for active customers; the rows held from the
    // first opening could not show that.
    desk.close();
    desk.open();
    desk.fetchAll();
    QStringList names;
    for (int r = 0; r < desk.recordCount(); ++r) names << desk.value(r, desk.fieldIndex("NEV")).toString();
    EXPECT_EQ(names, (QStringList{"Gamma Kft.", "Minta Bt."}));
}

TEST_F(MasterEditorsTest, ANewCustomerBecomesTheOneShown) {
    customers->show();
    auto* list = widget<ui::DBLookupComboBox>(kCustomersList, customers.get());
    addThrough(customers.get(), newCustomer.get(),
               {{kNewCustomerName, "Delta Kft."}, {kNewCustomerStreet, "Fo u. 1."}});
    // Delta sorts ahead of Gamma and Minta, so the list must have been read again in order, not
    // just had the new name added at its end.
    EXPECT_EQ(items(list), (QStringList{"Delta Kft.", "Gamma Kft.", "Minta Bt."}));
    EXPECT_EQ(list->currentText(), "Delta Kft.");
    EXPECT_EQ(widget<QLineEdit>(kCustomersName, customers.get())->text(), "Delta Kft.");
    // The dataset must stand on the new row too, or later edits in the fields would go to another
    // customer.
    EXPECT_EQ(customers->customers().field("AZON").toInt(), customerKey("Delta Kft."));
}

TEST_F(MasterEditorsTest, ARequiredFieldLeftEmptyIsRefusedOnLeavingAndNothingIsStored) {
    const struct {
        const char* name;
        bool customer;
        const char* field;
        const char* column;
        const char* message;
        const char* typed;
    } cases[] = {
        {"customer name", true, kCustomersName, "NEV", "A vevő neve kötelező !", "Minta Kft."},
        {"customer address", true, kCustomersAddress, "CIM", "A vevő címe kötelező !", "6721 Szeged, Fo u. 2."},
        {"article name", false, kArticlesName, "MEGNEV", "A cikk megnevezése kötelező !", "Napijegy"},
        {"article tariff number", false, kArticlesTariffNumber, "VTSZ", "A cikk VTSZ száma kötelező !", "93.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two editors are of different classes, so one arm is cast to QDialog to give the
        // conditional a common type.
        QDialog* editor = c.customer ? static_cast<QDialog*>(customers.get()) : articles.get();
        const QString table = c.customer ? QStringLiteral("VEVO") : QStringLiteral("SZAMLACIKK");
        editor->show();
        // Read after show and anew in each case, since an earlier case has stored a new name and
        // may have changed which customer comes first.
        const int key = (c.customer ? customers->customers() : dm->dataset("Szamlacikk")).field("AZON").toInt();
        const QString sql =
            QStringLiteral("select %1 from %2 where AZON = :A").arg(QString::fromLatin1(c.column), table);
        const QString before = stored(sql, key).toString();
        auto* field = widget<QLineEdit>(QString::fromLatin1(c.field), editor);
        retype(field, QString());
        ui::Messages::clearShown();
        click(kEditorExit, editor);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(editor->isVisible());
        // The operator is put back into the field the message names, and the field stays empty
        // instead of getting its old text back.
        EXPECT_EQ(editor->focusWidget(), field);
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(stored(sql, key).toString(), before);

        // The same editor, still open after the refusal, must accept a filled field, so a refusal
        // does not leave it stuck.
        retype(field, QString::fromLatin1(c.typed));
        ui::Messages::clearShown();
        click(kEditorExit, editor);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(stored(sql, key).toString(), QString::fromLatin1(c.typed));
    }
}

TEST_F(MasterEditorsTest, AnotherCustomerIsNotChosenWhileTheNameIsEmpty) {
    customers->show();
    auto* list = widget<ui::DBLookupComboBox>(kCustomersList, customers.get());
    ASSERT_EQ(list->currentText(), "Gamma Kft.");
    const int gamma = customerKey("Gamma Kft.");
    auto* name = widget<QLineEdit>(kCustomersName, customers.get());
    retype(name, QString());
    ui::Messages::clearShown();
    // The refused choice has already moved the combo box to Minta, so the checks below ask that
    // the list, the dataset and the focus all return to Gamma.
    pick(list, "Minta Bt.");
    EXPECT_EQ(shownTexts(), QStringList{"A vevő neve kötelező !"});
    EXPECT_EQ(list->currentData().toInt(), gamma);
    EXPECT_EQ(customers->customers().field("AZON").toInt(), gamma);
    EXPECT_EQ(customers->focusWidget(), name);
    // The other list is not read either.
    click(kCustomersInactiveOnes, customers.get());
    // The click on \"Inaktív\" is undone as well: the tick goes back to the active ones and the
    // list keeps its two entries.
    EXPECT_TRUE(widget<QRadioButton>(kCustomersActiveOnes, customers.get())->isChecked());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "Minta Bt.");
    EXPECT_EQ(stored("select NEV from VEVO where AZON = :A", gamma).toString(), "Gamma Kft.");
}

TEST_F(MasterEditorsTest, AStoreTheDatabaseRefusesShowsWhyAndKeepsTheEditorOpen) {
    customers->show();
    const int gamma = customerKey("Gamma Kft.");
    // Typed but not stored yet. The order matters: the editor has read the row, then the other
    // desk changes it, and only leaving tries to store.
    retype(widget<QLineEdit>(kCustomersPhone, customers.get()), "06-1-555");
    // Another desk changes the same customer's phone meanwhile.
    exec("update VEVO set TEL = '06-99-111' where AZON = :A", {{"A", gamma}});
    ui::Messages::clearShown();
    click(kEditorExit, customers.get());
    EXPECT_EQ(shownTexts(), QStringList{db::kRowChangedMessage});
    EXPECT_TRUE(customers->isVisible());
    // The other desk's number stands, so the refused store has overwritten nothing.
    EXPECT_EQ(stored("select TEL from VEVO where AZON = :A", gamma).toString(), "06-99-111");
}

TEST_F(MasterEditorsTest, ANewArticleIsShownAndTheChosenVatRateIsStored) {
    articles->show();
    auto* list = widget<ui::DBLookupComboBox>(kArticlesList, articles.get());
    EXPECT_EQ(items(list), (QStringList{"Belépőjegy", "Törölköző"}));
    addThrough(articles.get(), newArticle.get(), {{kNewArticleName, "Zsebkendo"}, {kNewArticleTariffCode, "48.18"}});
    EXPECT_EQ(items(list), (QStringList{"Belépőjegy", "Törölköző", "Zsebkendo"}));
    EXPECT_EQ(list->currentText(), "Zsebkendo");
    EXPECT_EQ(widget<QLineEdit>(kArticlesTariffNumber, articles.get())->text(), "48.18");
    // Taken from the dataset's current row, which is the new article as it has just become the one
    // shown. It is kept because the row is checked after the editor has closed.
    const int added = dm->dataset("Szamlacikk").field("AZON").toInt();

    auto* vat = widget<ui::DBLookupComboBox>(kArticlesVatRates, articles.get());
    // The rate is picked by the name the database gives for key 3, so the test does not depend on
    // how that rate is called.
    const QString vatName = value("select MEGNEV from AFAKULCS where AZON = 3").toString();
    pick(vat, vatName);
    // Leaving is what the test relies on to store the rate, so the table is read only afterwards.
    click(kEditorExit, articles.get());
    EXPECT_FALSE(articles->isVisible());
    EXPECT_EQ(stored("select AFAKULCSAZON from SZAMLACIKK where AZON = :A", added).toInt(), 3);
}

}  // namespace
