// Enter and Escape in every dialog of the front desk, as a receptionist's keyboard uses them:
// Escape cancels and closes, Enter runs the default action (it confirms and closes, or refuses
// with a message and keeps the dialog open). Each dialog is opened the way its caller opens it,
// in the started program. The dialogs walked are the ones the program declares in its window
// registry; the table below holds only those opened their own way or whose keys do otherwise.
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Egyebfizetes.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "frontdesk/courses/Oktatokbekifizetese.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagokkeres.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/passes/Kuponok.h"
#include "frontdesk/passes/PassChangeDialog.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/Kajarendelespotegyseg.h"
#include "frontdesk/preorders/Kajarendelespottetelek.h"
#include "frontdesk/products/Beszallitokajafelvetel.h"
#include "frontdesk/products/Beszallitouj.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "frontdesk/products/Kajaasztal.h"
#include "frontdesk/products/Kajabevetelezes.h"
#include "frontdesk/products/Kajabevetmennyiseg.h"
#include "frontdesk/products/Kajabevjegymodosit.h"
#include "frontdesk/products/Kajabevjegytetelek.h"
#include "frontdesk/products/Kajadobozbont.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajaimport.h"
#include "frontdesk/products/Kajamennyiseg.h"
#include "frontdesk/products/Kajamixtemp.h"
#include "frontdesk/products/Kajararafizetbetoltes.h"
#include "frontdesk/products/Kajararafizetfelvetel.h"
#include "frontdesk/products/Kajararafizetmodosit.h"
#include "frontdesk/products/Kajatapanyag.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "frontdesk/products/Kajaturmixmodosit.h"
#include "frontdesk/products/Szekrenybeki.h"
#include "tests/frontdesk/app/DeclaredWindows.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <deque>
#include <vector>

using namespace kelvora;

namespace {

class DialogKeys;

// What Enter does where the dialog opens with the focus.
enum class EnterDoes {
    DefaultAction,  // confirms and closes, or refuses with a message and stays open
    InPlace,        // an action inside the window (reads its list, moves to the next field)
    Nothing,        // nothing: the window closes by itself or by a deliberate click
};

struct DialogCase : NamedCase {
    // Shows the dialog modally as its caller does; empty: the dialog's own exec().
    std::function<void(DialogKeys&, QDialog&)> open;
    EnterDoes enter = EnterDoes::DefaultAction;
    // Typed into the focused field before the key.
    const char* typed = "";
    // A list editor leaves on Escape as on "Kilépés", keeping what was posted.
    bool escapeLeaves = false;
    // Enter opens this dialog for the focused row (the test closes it); the window stays.
    const char* enterOpens = nullptr;
};

// What the dialog looked like just after the key.
struct AfterKey {
    bool shown = false;  // the key reached the dialog while it was up
    bool visible = false;
    int result = -1;
    QStringList messages;
};

class DialogKeys : public kelvoratest::PreparedFrontDesk, public ::testing::WithParamInterface<DialogCase> {
public:
    static constexpr const char* kPassCode = "33333";
    int dayTicketType = 0;
    int product = 0;
    QDateTime now() const { return clock.now(); }
    // No store holds a positive quantity.
    void emptyStores() { exec("update RAKTARKESZLET set MENNYISEG = 0"); }
    // A cheque-paid goods voucher, for the vouchers' header and items windows.
    int goodsVoucher() {
        exec(
            "insert into BEVJEGY (AZON, JEGYEKAZON, FIZMODAZON, EGYSEGAZON, ELSZAMOLMODAZON, ALKAZON, DATUM, OSSZEG, "
            "BEVJEGYSZAM, AKTIV) values (500, 1, 10, 1, 2, 1, current_timestamp, 300, 'SZ-1', 'T')");
        return 500;
    }

protected:
    // A gym pass for the pass check-in, a day-ticket type "7" for the day ticket; Enter sells
    // at this workstation.
    void prepareDatabase() override {
        exec(
            "update IBINI set BERLETENTER = 'T', NAPIJEGYENTER = 'T', KAJAENTER = 'T', NYOMTATKAJA = 'F' where AZON = "
            "1");
        // The backup's Enter writes its copy into the test's own folder, not the working one.
        exec(QStringLiteral("update IBINI set BACKUPDIR = '%1' where AZON = 1").arg(folder.path()));
        // A product on stock in every warehouse for the product sale.
        product = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Kóla"},
                                              {"EAN", "5999000000017"},
                                              {"AFAKULCSAZON", 6},
                                              {"KAJACSOPAZON", 1},
                                              {"MERTEKEAZON", 1},
                                              {"AR", 500},
                                              {"BESZERAR", 300},
                                              {"ALKAZON", 1}})["AZONOSITO"]
                      .toInt();
        // The product keeps a nutrient table of its own and is offered by the goods receipt.
        exec(QStringLiteral("update KAJA set TAPANYAGVAN = 'T', BEVETELEZESNEL = 'T' where AZON = %1").arg(product));
        const int type = insert("BERLETEK", {{"MEGNEV", "Konditerem 10"},
                                             {"AR", 10000},
                                             {"ALKALOM", 10},
                                             {"PERC", 1},
                                             {"NAPIJEGY", "F"},
                                             {"AKTIV", "T"},
                                             {"TANFOLYAM", "F"},
                                             {"CSAK1X1NAP", "F"},
                                             {"CSAKEGYSEGNEK", "F"},
                                             {"EGYENISZIN", "F"},
                                             {"IG", QTime(23, 59)},
                                             {"EGYSEGAZON", 1},
                                             {"ALKAZON", 1}});
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", type}, {"BERLETCSOPAZON", 1}, {"ALKAZON", 1}});
        const int member = insert("TAGOK", {{"NEV", "Kiss Anna"},
                                            {"EAN", kPassCode},
                                            {"AKTIV", "T"},
                                            {"ALKAZON", 1},
                                            {"FIGYELMEZTETESVAN", "F"},
                                            {"HITELOSSZEG", 0},
                                            {"NEFENYKEP", "T"},
                                            {"TORZSVASARLO", "F"}});
        insert("BTORZS", {{"AZON", 5001},
                          {"TAGOKAZON", member},
                          {"BERLETEKAZON", type},
                          {"ALKALOM", 10},
                          {"EALK", 10},
                          {"BERLETAR", 10000},
                          {"DATUM", clock.now().addDays(-1)},
                          {"ERVDATUM", today.addDays(-7)},
                          {"LEJARDATUM", today.addDays(30)},
                          {"ERVDATUMIG", today.addDays(30)},
                          {"EAN", kPassCode},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", 1},
                          {"EGYSEGAZON", 1}});
        dayTicketType = insert("BERLETEK", {{"MEGNEV", "Napijegy"},
                                            {"EAN", "7"},
                                            {"SORSZAM", "00001"},
                                            {"NAPIJEGY", "T"},
                                            {"AKTIV", "T"},
                                            {"ALKALOM", 1},
                                            {"AR", 1500},
                                            {"PERC", 120},
                                            {"TOL", QTime(0, 0)},
                                            {"IG", QTime(23, 59)},
                                            {"TANFOLYAM", "F"},
                                            {"CSAKEGYSEGNEK", "F"},
                                            {"EGYENISZIN", "F"},
                                            {"EGYSEGAZON", 1},
                                            {"ALKAZON", 1}});
        insert("BERLETCSOPTAGSAG",
               {{"BERLETEKAZON", dayTicketType}, {"BERLETCSOPAZON", 1}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    }

    static QStringList notices(const QDialog& d) {
        QStringList out;
        if (const auto* list = d.findChild<QListWidget*>(QStringLiteral("Memo1")))
            for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // Opens the row's dialog as its caller does, runs `whileUp` once it is the active modal
    // window, and closes whatever is left open. False when the dialog never came up.
    bool whileShown(const std::function<void(QDialog&)>& whileUp) {
        auto* d = qobject_cast<QDialog*>(program->windows().find(QString::fromLatin1(GetParam().name)));
        EXPECT_NE(d, nullptr) << GetParam().name;
        if (!d) return false;
        closeOtherDialogs(d);
        bool shown = false;
        QTimer driver;
        driver.setSingleShot(true);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != d) return;
            shown = true;
            QCoreApplication::processEvents();
            whileUp(*d);
            if (d->isVisible()) d->reject();
        });
        driver.start(0);
        if (GetParam().open)
            GetParam().open(*this, *d);
        else
            d->exec();
        return shown;
    }

    // Presses `key` where the dialog's focus is (the dialog when nothing has it).
    AfterKey press(Qt::Key key) {
        AfterKey after;
        after.shown = whileShown([&](QDialog& d) {
            QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
            if (*GetParam().typed) QTest::keyClicks(target, QString::fromUtf8(GetParam().typed));
            ui::Messages::clearShown();
            const QStringList noticesBefore = notices(d);
            QTest::keyClick(target, key);
            // A dialog may close a moment after its action (the entry dialogs after writing).
            static_cast<void>(QTest::qWaitFor([&] { return !d.isVisible(); }, 1000));
            after.visible = d.isVisible();
            after.result = d.result();
            after.messages = ui::Messages::shownTexts();
            // The entry dialogs tell a refusal in their own notice list.
            const QStringList noticesAfter = notices(d);
            if (noticesAfter != noticesBefore) after.messages += noticesAfter.mid(noticesBefore.size());
        });
        return after;
    }
};

// The controls a receptionist reads or uses that a layout squeezed below what they need.
QStringList squashed(const QDialog& d) {
    QStringList out;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Qt's own inner parts (a spin box's line edit) follow their owner.
        if (!w->isVisibleTo(&d) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty());
        if (!control) continue;
        const QSize need = w->minimumSizeHint();
        // A small button may be narrow on purpose, but never narrower than its caption.
        int width = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            width = b->icon().isNull() ? w->fontMetrics().horizontalAdvance(b->text()) : 0;
        else if (qobject_cast<QLabel*>(w))
            width = need.width();
        if (w->height() + 2 < need.height() || w->width() + 2 < width)
            out << QStringLiteral("%1 %2x%3 < %4x%5")
                       .arg(w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    return out;
}

// At the desk's 1366x768 screen each dialog fits whole and squeezes none of its controls.
// With CLUB_SCREENSHOTS set to a folder, each dialog is saved there as it looks.
TEST_P(DialogKeys, FitsTheDeskScreen) {
    QSize size;
    QStringList tight;
    ASSERT_TRUE(whileShown([&](QDialog& d) {
        size = d.frameGeometry().size();
        tight = squashed(d);
        const QString folder = qEnvironmentVariable("CLUB_SCREENSHOTS");
        if (!folder.isEmpty())
            d.grab().save(QDir(folder).filePath(QString::fromLatin1(GetParam().name) + QStringLiteral(".png")));
    }));
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768);
    EXPECT_TRUE(tight.isEmpty()) << tight.join(" | ").toStdString();
}

TEST_P(DialogKeys, EscapeCancels) {
    const AfterKey after = press(Qt::Key_Escape);
    ASSERT_TRUE(after.shown);
    EXPECT_FALSE(after.visible);
    if (!GetParam().escapeLeaves) {
        EXPECT_EQ(after.result, QDialog::Rejected);
    }
}

TEST_P(DialogKeys, EnterRunsTheDefaultAction) {
    const AfterKey after = press(Qt::Key_Return);
    ASSERT_TRUE(after.shown);
    if (GetParam().enterOpens) {
        EXPECT_TRUE(after.visible);
        EXPECT_EQ(closedDialogs, QStringList{QString::fromLatin1(GetParam().enterOpens)});
        return;
    }
    if (GetParam().enter != EnterDoes::DefaultAction) {
        if (GetParam().enter == EnterDoes::InPlace) {
            EXPECT_TRUE(after.visible);
        }
        EXPECT_TRUE(after.messages.isEmpty()) << after.messages.join('|').toStdString();
        EXPECT_TRUE(closedDialogs.isEmpty()) << closedDialogs.join('|').toStdString();
        return;
    }
    const bool confirmed = !after.visible && after.result == QDialog::Accepted;
    const bool refused = after.visible && !after.messages.isEmpty();
    EXPECT_TRUE(confirmed || refused) << "visible " << after.visible << ", result " << after.result << ", messages "
                                      << after.messages.join('|').toStdString() << ", closed "
                                      << closedDialogs.join('|').toStdString();
}

void openPassCheckIn(DialogKeys& t, QDialog& d) {
    auto& passEntry = static_cast<TBerletesbelepes&>(d);
    passEntry.SetFromBooking(false);
    passEntry.LoadValidPasses(TabFomenu, QString::fromLatin1(DialogKeys::kPassCode), t.today);
    passEntry.ShowModal();
}

// A change dialog on the one sold pass of the list, adding.
void openPassChange(DialogKeys&, QDialog& d) { dynamic_cast<PassChangeDialog&>(d).changeSelectedPass("+"); }

// The dialogs opened their own way or whose keys do otherwise; every other declared dialog is
// opened with its own exec() and keeps the default rule.
const DialogCase kOwnWays[] = {
    {{"Belepesek"}, {}, EnterDoes::DefaultAction, "99999"},
    {{"Berletalkalomnovel"}, openPassChange},
    {{"Berletcsopmodosit"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Berletekmodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Berletkulcs"}, openPassChange},
    {{"Berleteladas"}, [](DialogKeys&, QDialog& d) { static_cast<TBerleteladas&>(d).startPassSale(); }},
    {{"Berletetervenyesit"}, openPassChange},
    {{"Berletethosszabbit"}, openPassChange},
    {{"Berletesbelepes"}, openPassCheckIn},
    {{"Berletszunetel"}, openPassChange},
    {{"Berletnyomtatas"}, [](DialogKeys&, QDialog& d) { dynamic_cast<PassReprint&>(d).showPassReprint(); }},
    {{"Berletreszlet"}, openPassChange},
    {{"Egyebfizetes"}, [](DialogKeys&, QDialog& d) { static_cast<TEgyebfizetes&>(d).showSplitLines(0); }},
    {{"Egyebfizmod"},
     [](DialogKeys&, QDialog& d) {
         auto& split = static_cast<TEgyebfizmod&>(d);
         split.SetAmountDue(QStringLiteral("0"));
         split.showSplitPayment();
     }},
    {{"Dijszabas"}, {}, EnterDoes::InPlace, "", true},
    {{"Egysegbevetel"}, {}, EnterDoes::InPlace, "", true},
    {{"Egysegcsopmodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Egysegmodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Eladomodosit"}, {}, EnterDoes::DefaultAction, "", true},
    // The customers, the invoice articles and the outgoing invoices leave on Escape as on "Kilépés".
    {{"Vevomodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Szamlacikkmodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Szamlak"}, {}, EnterDoes::InPlace, "", true},
    // Enter lets a member's code in; with the field empty it waits for one.
    {{"Elojegyzesesbelepes"}, {}, EnterDoes::Nothing},
    {{"Emailcimek"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Foto"}, {}, EnterDoes::Nothing},
    {{"Havikassza"}, {}, EnterDoes::InPlace, "", true},
    {{"Hitelosszeg"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Kajaeladas"}, [](DialogKeys& t, QDialog& d) { static_cast<TKajaeladas&>(d).OpenForProduct(t.product, false); }},
    {{"Kajaasztal"},
     [](DialogKeys&, QDialog& d) { static_cast<TKajaasztal&>(d).showTablePicker(); },
     EnterDoes::DefaultAction,
     "",
     true},
    {{"Kajaasztalcsere"}, {}, EnterDoes::InPlace},
    // The facility editors leave on Escape as on "Kilépés"; their "+" dialogs refuse an empty
    // name on Enter and stay open, as the tube-change date does without a machine.
    {{"Szoligepek"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Fallpalyak"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Agyak"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Edzestipus"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Aerobictermek"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Medencek"}, {}, EnterDoes::DefaultAction, "", true},
    // The code field waits for a code; Escape leaves.
    {{"Kajaeladas2"},
     [](DialogKeys&, QDialog& d) { static_cast<TKajaeladas2&>(d).showPointOfSale(); },
     EnterDoes::InPlace},
    // Enter on the empty member code is "OK": with nothing open it says so and closes.
    {{"Kajaeladas2fizetes"},
     [](DialogKeys&, QDialog& d) {
         auto& payment = static_cast<TKajaeladas2fizetes&>(d);
         payment.SetPaymentKind(0, 0, 1, QStringLiteral("0"));
         payment.showPayment();
     }},
    // The suppliers: the editor leaves on Escape as on "Kilépés"; a new supplier without a name
    // is refused; a product with no barcode typed goes on the list as the picker shows it.
    {{"Beszallitomodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Beszallitouj"}, [](DialogKeys&, QDialog& d) { static_cast<TBeszallitouj&>(d).addSupplier(); }},
    {{"Beszallitokajafelvetel"},
     [](DialogKeys&, QDialog& d) { static_cast<TBeszallitokajafelvetel&>(d).addSupplierProduct(); }},
    // Enter in the product list opens the line dialog; Escape leaves without posting.
    {{"Kajabevetelezes"},
     [](DialogKeys&, QDialog& d) { static_cast<TKajabevetelezes&>(d).showGoodsReceipt(); },
     EnterDoes::DefaultAction,
     "",
     true,
     "Kajabevetmennyiseg"},
    // The vouchers list: Enter stores a settlement date typed into the grid; Escape leaves.
    {{"Kajabevjegyek"}, {}, EnterDoes::InPlace, "", true},
    // The header editor: Enter stores and leaves, Escape drops what was typed.
    {{"Kajabevjegymodosit"},
     [](DialogKeys& t, QDialog& d) {
         static_cast<TKajabevjegymodosit&>(d).editVoucherHeader(t.goodsVoucher(),
                                                                QStringLiteral("Bevételi jegy módosítás"));
     }},
    {{"Kajabevjegytetelek"},
     [](DialogKeys& t, QDialog& d) { static_cast<TKajabevjegytetelek&>(d).showVoucherItems(t.goodsVoucher()); },
     EnterDoes::InPlace},
    // A quantity of 0 with nothing pending is refused.
    {{"Kajabevetmennyiseg"},
     [](DialogKeys& t, QDialog& d) {
         const int row = GoodsReceiptData(t.program->dm().connection()).StockRowOf(t.product, 1);
         static_cast<TKajabevetmennyiseg&>(d).enterReceiptLine(row, 0);
     }},
    // The recipe and option dialogs as the product editor opens them for the product.
    {{"Kajaturmixfelvetel"},
     [](DialogKeys& t, QDialog& d) { static_cast<TKajaturmixfelvetel&>(d).addRecipeLine(t.product, 1, 1); }},
    {{"Kajaturmixmodosit"},
     [](DialogKeys& t, QDialog& d) {
         db::Dataset line(t.program->dm().connection(), QStringLiteral("Line"),
                          QStringLiteral("select 0 as KAJATURMIXAZON, cast(2 as numeric(18,3)) as MENNYS, "
                                         "'db' as HMERTEK, 'T' as GYARTAS, 'F' as GYARTAS1DB, '' as MERO "
                                         "from RDB$DATABASE"));
         line.open();
         static_cast<TKajaturmixmodosit&>(d).changeRecipeLine(line);
     }},
    {{"Kajararafizetfelvetel"},
     [](DialogKeys& t, QDialog& d) { static_cast<TKajararafizetfelvetel&>(d).addOption(t.product, 1); }},
    {{"Kajararafizetmodosit"},
     [](DialogKeys& t, QDialog& d) {
         db::Dataset option(t.program->dm().connection(), QStringLiteral("Option"),
                            QStringLiteral("select 0 as AZON, 'Sajt' as MEGNEV, cast(1 as numeric(18,4)) as "
                                           "MENNYISEG, cast(200 as numeric(18,4)) as OSSZEG from RDB$DATABASE"));
         option.open();
         static_cast<TKajararafizetmodosit&>(d).changeOption(option, 1);
     }},
    {{"Kajararafizetbetoltes"},
     [](DialogKeys& t, QDialog& d) {
         auto& load = static_cast<TKajararafizetbetoltes&>(d);
         load.SetLoadMode(TKajararafizetbetoltes::Options, t.product);
         load.loadFromProduct(1);
     }},
    // Enter on the energy field is "OK": the product's fifteen values are written.
    {{"Kajatapanyag"},
     [](DialogKeys& t, QDialog& d) { static_cast<TKajatapanyag&>(d).showNutrients(t.product, 1, 1); }},
    // Enter is "Import": without a chosen file it says so and stays open.
    {{"Kajaimport"}, [](DialogKeys&, QDialog& d) { static_cast<TKajaimport&>(d).showImportExport(1, 1); }},
    // The catalogue's lookup editors leave on Escape as on "Kilépés"; their "+" dialogs
    // refuse an empty name on Enter and stay open.
    {{"Kajacsopmodosit"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Kajagyartascsop"}, {}, EnterDoes::DefaultAction, "", true},
    // The production plan: Enter stays where it is (the group chooser, the calculated lists);
    // Escape leaves, storing the planned quantities.
    {{"Kajagyartas"}, {}, EnterDoes::InPlace, "", true},
    {{"Kajagyartaskalk"}, {}, EnterDoes::InPlace},
    {{"Kajagyartasosszkalk"}, {}, EnterDoes::InPlace},
    {{"Kajagyartasposzt"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Kajagyartomodosit"}, {}, EnterDoes::DefaultAction, "", true},
    // The product editor opens on its code field, where Enter looks up what was scanned.
    {{"Kajamodosit"}, {}, EnterDoes::InPlace, "", true},
    {{"Kajaraktarkeszlet"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Meroeszkoz"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Kajamennyiseg"},
     [](DialogKeys&, QDialog& d) {
         auto& quantity = static_cast<TKajamennyiseg&>(d);
         quantity.SetItemMode(CounterView, 1, 0, false, false, 1, 1);
         quantity.showItemQuantity();
     }},
    // The production desk: Enter is "GY", which waits while no order is listed.
    {{"Kajarendeles"},
     [](DialogKeys&, QDialog& d) {
         auto& list = static_cast<TKajarendeles&>(d);
         list.SetOpenMode(TKajarendeles::ProductionDesk);
         list.showOrderList();
     },
     EnterDoes::InPlace,
     "",
     true},
    // A new order; Enter in the empty name field waits, Escape asks and leaves on Yes.
    {{"Kajarendelesfelvetel"},
     [](DialogKeys&, QDialog& d) {
         ui::Messages::queueAnswer(ui::Answer::Yes);
         auto& entry = static_cast<TKajarendelesfelvetel&>(d);
         entry.SetOpenMode(TKajarendelesfelvetel::NewOrder);
         entry.showEntry(QStringLiteral("Előrendelés felvétel"));
     },
     EnterDoes::Nothing},
    // Without an order under the list the deposit dialog has nothing to write and closes.
    {{"Kajarendelestetelek"}, {}, EnterDoes::Nothing},
    // Without an order no line is listed: Enter ("M") waits.
    {{"Kajarendelesgyartas"}, {}, EnterDoes::InPlace},
    // Enter in the quantity field: the producer must be named first.
    {{"Kajarendelesgyartasnyomtatas"}, {}, EnterDoes::InPlace},
    // Enter prints the work sheets ("Nyomtat") and stays.
    {{"Kajarendelesmunkalap"}, {}, EnterDoes::InPlace},
    // "OK" opens the returned items, which leave on "Valóban kilép?" answered Yes.
    {{"Kajarendelespotegyseg"},
     [](DialogKeys& t, QDialog& d) {
         ui::Messages::queueAnswer(ui::Answer::Yes);
         auto& picker = static_cast<TKajarendelespotegyseg&>(d);
         picker.SetPickMode(2, 0);
         picker.showPicker(t.now());
     }},
    // Returned goods from a store without positive stock: Enter adds nothing; Escape asks and
    // leaves on Yes.
    {{"Kajarendelespottetelek"},
     [](DialogKeys& t, QDialog& d) {
         t.emptyStores();
         ui::Messages::queueAnswer(ui::Answer::Yes);
         auto& items = static_cast<TKajarendelespottetelek&>(d);
         items.SetItemsMode(2, 1, 1, t.now());
         items.showItems();
     },
     EnterDoes::InPlace},
    // An empty name is refused.
    {{"Kassza"}, [](DialogKeys&, QDialog& d) { static_cast<TKassza&>(d).showTill(); }, EnterDoes::InPlace, "", true},
    {{"Kasszakaja"}, {}, EnterDoes::InPlace, "", true},
    {{"Kasszarendjegy"}, {}, EnterDoes::Nothing},
    {{"Keres"}, {}, EnterDoes::InPlace, "zzz"},
    {{"Kilepes"}, {}, EnterDoes::Nothing},
    {{"Kulcs"}, {}, EnterDoes::InPlace},
    {{"Kuponok"}, [](DialogKeys&, QDialog& d) { static_cast<TKuponok&>(d).showAllCoupons(); }, EnterDoes::InPlace, "1"},
    {{"Napijegyesbelepes"},
     [](DialogKeys& t, QDialog& d) {
         auto& dayTicket = static_cast<TNapijegyesbelepes&>(d);
         dayTicket.SetFromBooking(false);
         dayTicket.SetBoardContext(TabFomenu, QStringLiteral("7"));
         dayTicket.ShowModal(t.dayTicketType, QStringLiteral("700001"));
     }},
    // Enter in a history grid only stores a pending edit.
    {{"Modositasok"},
     [](DialogKeys&, QDialog& d) { dynamic_cast<PassHistory&>(d).showPassHistory(1); },
     EnterDoes::InPlace},
    // The instructors window has no default action; Escape leaves as "Kilépés".
    {{"Oktatok"}, {}, EnterDoes::InPlace, "", true},
    // Without an instructor chosen the assignment is refused.
    {{"Oktatokbertabla"}, {}, EnterDoes::DefaultAction, "", true},
    // Without a pay table the new band is refused.
    // Without a computed class to move it is refused.
    {{"Oktatokbekifizetese"},
     [](DialogKeys&, QDialog& d) {
         static_cast<TOktatokbekifizetese&>(d).openStaffPay(QStringLiteral("-"), QStringLiteral("Oktató"));
     }},
    {{"Rendszer"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Szekrenykeszlet"}, {}, EnterDoes::InPlace, "", true},
    // A move of 1 from the shown stock row: made, or refused with the reason.
    {{"Szekrenybeki"}, [](DialogKeys&, QDialog& d) { static_cast<TSzekrenybeki&>(d).showMove(false); }},
    // The composer opens on its empty code field, where Enter waits for a code; the box opening
    // asks before it opens.
    {{"Kajaturmix"}, {}, EnterDoes::Nothing},
    {{"Kajamixtemp"},
     [](DialogKeys& t, QDialog& d) { static_cast<TKajamixtemp&>(d).showMixItem(t.product, QStringLiteral("Kóla")); }},
    {{"Kajadobozbont"}, [](DialogKeys& t, QDialog& d) { static_cast<TKajadobozbont&>(d).showBoxOpening(t.product); }},
    {{"Szekrenymodosit"}, {}, EnterDoes::DefaultAction, "", true},
    // The course manager opens on its days field: Enter moves nothing.
    {{"Tanfolyam"}, {}, EnterDoes::InPlace, "", true},
    // Enter with the head count at "0" is refused and the dialog stays.
    {{"Tanfolyamcsopmodosit"}, {}, EnterDoes::DefaultAction, "", true},
    // The sign-up window has no default action: Enter stays in its course list.
    {{"Tanfolyamtagok"}, {}, EnterDoes::InPlace},
    // The code field waits for a code: Enter with it empty enrols nobody.
    {{"Tanfolyamtagokfelvetel"}, {}, EnterDoes::Nothing},
    // Without an enrolment "OK" says so and stays.
    // Enter in the subject goes on to the letter; sending is a deliberate click.
    {{"Tanfolyamemail"}, {}, EnterDoes::InPlace},
    // "Add" with no course chosen adds nothing.
    {{"Tanfolyammegjegyzesmodosit"}, {}, EnterDoes::InPlace},
    {{"Tagokcsopbelepes"}, {}, EnterDoes::Nothing},  // "Beléptetés" waits for a group with members
    {{"Tagokcsopmodosit"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Tagokmodosit"}, {}, EnterDoes::DefaultAction, "", true},
    {{"Tagokkeres"}, [](DialogKeys&, QDialog& d) { static_cast<TTagokkeres&>(d).searchMember(); }},
    {{"Tagokpaciens"}, {}, EnterDoes::DefaultAction, "99999", true},
    {{"Tagokpaciensfelvetel"}, {}, EnterDoes::InPlace},
    {{"Tesi"}, {}, EnterDoes::DefaultAction, "99999", true},
    // "Valóban törli?" answered Yes: Enter deletes the pass as sold in error.
    {{"Torlesoka"},
     [](DialogKeys&, QDialog& d) {
         ui::Messages::queueAnswer(ui::Answer::Yes);
         dynamic_cast<PassDeletion&>(d).deleteSelectedPass();
     }},
};

// Every dialog the program declares (the main window is no dialog), with its own way where the
// table has one.
std::vector<DialogCase> everyDeclaredDialog() {
    static std::deque<QByteArray> names;
    std::vector<DialogCase> cases;
    for (const QString& name : kelvoratest::DeclaredFrontDeskWindows()) {
        // The main window and the loading window (the program's own window) are no dialogs it opens.
        if (name == QLatin1String("Form1") || name == QLatin1String("AboutBox2")) continue;
        const auto own = std::find_if(std::begin(kOwnWays), std::end(kOwnWays),
                                      [&](const DialogCase& c) { return name == QLatin1String(c.name); });
        if (own != std::end(kOwnWays)) {
            cases.push_back(*own);
            continue;
        }
        names.push_back(name.toLatin1());
        DialogCase plain;
        plain.name = names.back().constData();
        cases.push_back(plain);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(everyDeclaredDialog()), CaseName());

// The walk is the program's: every dialog it creates is walked, and a row of its own ways names
// a dialog the program still declares.
class EveryDialog : public kelvoratest::PreparedFrontDesk {};

TEST_F(EveryDialog, IsWalkedAndEveryOwnWayIsOfOne) {
    QStringList created, walked, stale;
    for (QWidget* w : program->windows().everyWindow())
        if (qobject_cast<QDialog*>(w) && w != form && w != &program->loader()) created << w->objectName();
    for (const DialogCase& c : everyDeclaredDialog()) walked << QString::fromLatin1(c.name);
    for (const DialogCase& c : kOwnWays)
        if (!created.contains(QString::fromLatin1(c.name))) stale << QString::fromLatin1(c.name);
    created.sort();
    walked.sort();
    EXPECT_EQ(created, walked);
    EXPECT_TRUE(stale.isEmpty()) << stale.join('|').toStdString();
}

}  // namespace
