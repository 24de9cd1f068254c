// Windows that keep lists of their own show the rows as they are stored when they are shown,
// whichever window changed them: a customer's address changed in the customer editor, in the
// invoice dialog or at another desk, an employee renamed in the staff program and a member
// renamed at another desk.
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/invoices/Vevomodosit.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "shared/DBControls.h"
#include "shared/DatasetModel.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace kelvora;

namespace {

// The customer's address, named alike in the customer editor and the invoice dialog.
constexpr char kCustomerAddress[] = "DBEdit2";

class ShownAsStoredProgramTest : public frontdesktest::FrontDeskGuiTest {
protected:
    void prepareDatabase() override {
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."}, {"CIM", "6720 Szeged, Kárász u. 1."}, {"ALKAZON", op}});
        customer = value("select max(AZON) from VEVO").toInt();
    }
    TSzamlatelkeszit* invoiceDialog() { return window<TSzamlatelkeszit>("Szamlatelkeszit"); }
    TVevomodosit* customerEditor() { return window<TVevomodosit>("Vevomodosit"); }

    // Typed as the receptionist types, so the field writes its list.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // The window shown on the customer of its list and left by its exit ("Nem" of "Számla",
    // "Kilépés" of "Vevők"); the address it showed.
    QString addressShownIn(QDialog* window, db::Dataset& list, const std::function<void()>& whileShown = {}) {
        window->show();
        EXPECT_TRUE(list.locate(QStringLiteral("AZON"), customer));
        widget<ui::DBLookupComboBox>("DBLookupComboBox1", window)->reload();
        const QString shown = widget<QLineEdit>(kCustomerAddress, window)->text();
        if (whileShown) whileShown();
        click("BitBtn2", window);
        EXPECT_FALSE(window->isVisible());
        return shown;
    }
    QString addressInInvoiceDialog(const std::function<void()>& whileShown = {}) {
        return addressShownIn(invoiceDialog(), dm->dataset(QStringLiteral("Vevo")), whileShown);
    }
    QString addressInCustomerEditor(const std::function<void()>& whileShown = {}) {
        return addressShownIn(customerEditor(), customerEditor()->customers(), whileShown);
    }
    QString storedAddress() { return value("select CIM from VEVO where AZON = :K", {{"K", customer}}).toString(); }
    // Written and committed through an attachment of its own, as another desk or the staff
    // program writes: nothing of it passes through this desk's connection.
    void atAnotherDesk(const QString& sql, const testsupport::Row& params) {
        const std::unique_ptr<db::Connection> other = connectAgain();
        testsupport::ProcedureHarness(*other).exec(sql, params);
        other->commit();
    }

    int customer = 0;
};

// Where the address is changed, and which window shows it afterwards.
struct AddressCase {
    const char* changedIn;
    const char* shownIn;
};

TEST_F(ShownAsStoredProgramTest, ACustomerShowsTheAddressStoredWhicheverWindowChangedIt) {
    const AddressCase cases[] = {
        {"Vevők", "Számla"}, {"Számla", "Vevők"}, {"másik pult", "Számla"}, {"másik pult", "Vevők"}};
    int round = 0;
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(std::string(c.changedIn) + " -> " + c.shownIn);
        const QString changedInName = QString::fromUtf8(c.changedIn);
        const bool inInvoice = QString::fromUtf8(c.shownIn) == QStringLiteral("Számla");
        const auto show = [&](const std::function<void()>& whileShown = {}) {
            return inInvoice ? addressInInvoiceDialog(whileShown) : addressInCustomerEditor(whileShown);
        };
        // Shown once before the change, so the window holds its list.
        EXPECT_EQ(show(), storedAddress());
        const QString address = QStringLiteral("1117 Budapest, Új utca %1.").arg(++round);
        if (changedInName == QStringLiteral("Vevők")) {
            addressInCustomerEditor([&] { type(widget<QLineEdit>(kCustomerAddress, customerEditor()), address); });
        } else if (changedInName == QStringLiteral("Számla")) {
            addressInInvoiceDialog([&] {
                click("BitBtn9", invoiceDialog());  // "M": the customer's fields unlocked
                type(widget<QLineEdit>(kCustomerAddress, invoiceDialog()), address);
            });
        } else {
            atAnotherDesk("update VEVO set CIM = :C where AZON = :K", {{"C", address}, {"K", customer}});
        }
        ASSERT_EQ(storedAddress(), address) << shownTexts().join('|').toStdString();
        EXPECT_EQ(show(), address);
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(ShownAsStoredProgramTest, TheSalePaymentShowsTheEmployeeAsStored) {
    auto* payment = window<TKajaeladas2fizetes>("Kajaeladas2fizetes");
    auto* staff = widget<ui::DBLookupComboBox>("DBLookupComboBox2", payment);
    const auto shownName = [&] {
        payment->SetPaymentKind(0, 0, 1, QStringLiteral("1000"));
        payment->show();
        const QString shown = staff->currentText();
        payment->hide();
        return shown;
    };
    payment->SetPaymentKind(0, 0, 1, QStringLiteral("1000"));
    payment->show();
    payment->ChoosePayMode(PaymentMode::Employee);
    const QVariant employee = staff->currentData();
    ASSERT_TRUE(employee.isValid());
    payment->hide();
    // The staff program renames the employee.
    atAnotherDesk("update ALK set NEV = 'Átnevezett Éva' where AZON = :K", {{"K", employee}});
    EXPECT_EQ(shownName(), value("select NEV from ALK where AZON = :K", {{"K", employee}}).toString());
}

TEST_F(ShownAsStoredProgramTest, TheDayTicketListsTheMembersAsStored) {
    const int type = insert("BERLETEK", {{"MEGNEV", "Napijegy"}, {"NAPIJEGY", "T"}, {"AKTIV", "T"}, {"AR", 1500}});
    const int member = insert("TAGOK", {{"NEV", "Aranka Anna"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    auto* dayTicket = window<TNapijegyesbelepes>("Napijegyesbelepes");
    auto* members = widget<QComboBox>("DBLookupComboBox4", dayTicket);
    const auto shownName = [&] {
        dayTicket->Prepare(type, QStringLiteral("00001"));
        dayTicket->show();
        const int at = members->findData(member, ui::DatasetModel::KeyRole);
        const QString shown = at >= 0 ? members->itemText(at) : QString();
        dayTicket->hide();
        return shown;
    };
    EXPECT_EQ(shownName(), QStringLiteral("Aranka Anna"));
    atAnotherDesk("update TAGOK set NEV = 'Aranka Anikó' where AZON = :K", {{"K", member}});
    EXPECT_EQ(shownName(), value("select NEV from TAGOK where AZON = :K", {{"K", member}}).toString());
}

}  // namespace
