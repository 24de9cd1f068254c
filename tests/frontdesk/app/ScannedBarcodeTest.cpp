// A product barcode scanned into a quantity or amount field of the program's sale windows (the
// point-of-sale's line quantity, an option's quantity, the single product sale, the invoice
// line) is refused by the field's name before the database is asked: nothing is written, the
// window stays open with the text kept and can be used and left. A line no screen can show,
// left by an older version, is reported, not a crash.
#include "database/Decimal.h"
#include "frontdesk/cashdesk/Szamlara.h"
#include "frontdesk/products/Kajaeladas.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "frontdesk/products/Kajaopciomennyiseg.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;

namespace {

// The point-of-sale screen's controls, by their designer names.
constexpr char kScreenExit[] = "BitBtn1";
constexpr char kScreenAddLine[] = "BitBtn2";
constexpr char kScreenPay[] = "BitBtn4";
constexpr char kScreenChangeLine[] = "BitBtn5";

// The fields a scanned code reaches: the line quantity's, the option quantity's, the product
// sale's and the invoice line's.
constexpr char kLineNewQuantity[] = "Edit1";
constexpr char kLineChangedQuantity[] = "Edit2";
constexpr char kOptionQuantity[] = "Edit1";
constexpr char kSaleQuantity[] = "Edit2";
constexpr char kSalePrice[] = "Edit3";
constexpr char kInvoiceLinePrice[] = "DBEdit1";
constexpr char kInvoiceLineQuantity[] = "DBEdit2";

// Each of those windows' "OK".
constexpr char kCaseOk[] = "BitBtn1";

const QString kBarcode = QStringLiteral("5999000000028");

struct ScanCase : testsupport::NamedCase {
    const char* window;   // the dialog scanned into
    const char* field;    // its quantity or amount field
    const char* caption;  // the field's name in the refusal
};

class SaleWindowsTest : public frontdesktest::FrontDeskGuiTest {
protected:
    void prepareDatabase() override {
        burger = call(QStringLiteral("PROC_KAJA_BESZURAS"), {{"MEGNEV", "Hamburger"},
                                                             {"EAN", kBarcode},
                                                             {"AFAKULCSAZON", 6},
                                                             {"KAJACSOPAZON", 1},
                                                             {"MERTEKEAZON", 1},
                                                             {"AR", dec("1200")},
                                                             {"BESZERAR", dec("50")},
                                                             {"ALKAZON", op}})
                     .value(QStringLiteral("AZONOSITO"))
                     .toInt();
        exec(QStringLiteral("update KAJA set KESZTERMEK = 'T', ELADASNAL = 'T'"));
        exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = 10 where KAJAAZON = :K"), {{"K", burger}});
        towel =
            call(QStringLiteral("PROC_SZAMLACIKK_BESZURAS"),
                 {{"MEGNEV", "Törölköző"}, {"VTSZ", "63.02"}, {"AFAKULCSAZON", 6}, {"MERTEKEAZON", 1}, {"ALKAZON", op}})
                .value(QStringLiteral("AZONOSITO"))
                .toInt();
        exec(QStringLiteral("update SZAMLACIKK set BRUTTOAR = 990, MENNYISEG = 1 where AZON = :A"), {{"A", towel}});
    }
    static QVariant dec(const char* text) {
        return QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(text)));
    }

    // An open line of counter 1, as the point-of-sale records it.
    int counterLine(const char* quantity) {
        return call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"ALKAZON", op},
                                                              {"ASZTALSZAM", 0},
                                                              {"EGYSEGAZON", 1},
                                                              {"KAJAAR", dec("1200")},
                                                              {"KAJAAZON", burger},
                                                              {"MENNYISEG", dec(quantity)},
                                                              {"PULTSZAM", 1},
                                                              {"RENDELES", "F"},
                                                              {"RENDJEGYAZON", QVariant()}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }

    // What a sale or an invoice line could have written.
    QString written() {
        return value(QStringLiteral(
                         "select (select count(*) from KMTORZS) || '/' || (select coalesce(sum(MENNYISEG), 0) from "
                         "KMTORZS) || '/' || (select count(*) from KMOTORZS) || '/' || (select count(*) from KTORZS) "
                         "|| '/' || (select count(*) from SZAMLARA) || '/' || (select coalesce(sum(BRUTTOAR), 0) "
                         "from SZAMLACIKK) || '/' || (select coalesce(sum(MENNYISEG), 0) from RAKTARKESZLET) "
                         "from RDB$DATABASE"))
            .toString();
    }

    // The point-of-sale opened as "Pult" does, `inside` run while it is up, then left.
    void inPointOfSale(const std::function<void(TKajaeladas2*)>& inside) {
        auto* screen = window<TKajaeladas2>(QStringLiteral("Kajaeladas2"));
        ASSERT_NE(screen, nullptr);
        whileModal([screen] { screen->showPointOfSale(); },
                   [&] {
                       inside(screen);
                       click(kScreenExit, screen);  // "Kilépés"
                   });
        EXPECT_FALSE(screen->isVisible());
    }

    // Opens the case's window with the product or article chosen and runs `inside` in it.
    void openCaseWindow(const ScanCase& c, const std::function<void(QDialog*)>& inside) {
        const QString name = QString::fromLatin1(c.window);
        if (name == QLatin1String("Kajamennyiseg")) {
            const bool change = QString::fromLatin1(c.field) == QLatin1String(kLineChangedQuantity);
            inPointOfSale([&](TKajaeladas2* screen) {
                if (change) {
                    ASSERT_TRUE(
                        dm->dataset(QStringLiteral("KMTorzs_Lekerdez")).locate(QStringLiteral("KAJAAZON"), burger));
                } else {
                    ASSERT_TRUE(
                        dm->dataset(QStringLiteral("Raktarkeszlet")).locate(QStringLiteral("KAJAAZON"), burger));
                }
                whileModal([&] { click(change ? kScreenChangeLine : kScreenAddLine, screen); },
                           [&] { inside(window<QDialog>(name)); });
            });
        } else if (name == QLatin1String("Kajaopciomennyiseg")) {
            auto* dialog = window<TKajaopciomennyiseg>(name);
            std::optional<db::Decimal> taken;
            whileModal([&] { taken = dialog->askOptionQuantity(db::Decimal::fromInt(1)); }, [&] { inside(dialog); });
            EXPECT_FALSE(taken.has_value());
        } else if (name == QLatin1String("Kajaeladas")) {
            auto* sale = window<TKajaeladas>(name);
            sale->SetProduct(burger, false);
            sale->SetQuantityMode(false, false);
            sale->show();
            inside(sale);
        } else {
            auto* line = window<TSzamlara>(name);
            line->show();
            ASSERT_TRUE(dm->dataset(QStringLiteral("Szamlacikk")).locate(QStringLiteral("AZON"), towel));
            inside(line);
        }
    }

    int burger = 0, towel = 0;
};

class ScannedBarcodeTest : public SaleWindowsTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScannedBarcodeTest, IsRefusedByTheFieldsNameAndNothingIsWritten) {
    const ScanCase& c = GetParam();
    if (QString::fromLatin1(c.field) == QLatin1String(kLineChangedQuantity) &&
        QString::fromLatin1(c.window) == "Kajamennyiseg")
        counterLine("1");
    const QString before = written();
    bool ran = false;
    openCaseWindow(c, [&](QDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        ran = true;
        auto* field = widget<QLineEdit>(QString::fromLatin1(c.field), dialog);
        ASSERT_NE(field, nullptr);
        field->setText(kBarcode);
        // A field may take fewer characters than a barcode has: what it took is refused and kept.
        const QString typed = field->text();
        EXPECT_TRUE(kBarcode.startsWith(typed) && typed.size() >= 12) << typed.toStdString();
        ui::Messages::clearShown();
        click(kCaseOk, dialog);  // "OK"
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().first().contains(QString::fromUtf8(c.caption))) << shownTexts().first().toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(field->text(), typed);
        EXPECT_EQ(dialog->focusWidget(), field);
        EXPECT_TRUE(widget<QPushButton>(kCaseOk, dialog)->isEnabled());
        EXPECT_EQ(written(), before);
        // Still usable: Esc leaves it, dropping what was typed.
        dialog->reject();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(written(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScannedBarcodeTest,
    ::testing::Values(ScanCase{{"PointOfSaleNewLine"}, "Kajamennyiseg", kLineNewQuantity, "Mennyiség"},
                      ScanCase{{"PointOfSaleChangedLine"}, "Kajamennyiseg", kLineChangedQuantity, "Mennyiség"},
                      ScanCase{{"OptionQuantity"}, "Kajaopciomennyiseg", kOptionQuantity, "Mennyiség"},
                      ScanCase{{"ProductSaleQuantity"}, "Kajaeladas", kSaleQuantity, "Mennyiség"},
                      ScanCase{{"ProductSalePrice"}, "Kajaeladas", kSalePrice, "Ár"},
                      ScanCase{{"InvoiceLinePrice"}, "Szamlara", kInvoiceLinePrice, "Bruttó ár"},
                      ScanCase{{"InvoiceLineQuantity"}, "Szamlara", kInvoiceLineQuantity, "Mennyiség"}),
    testsupport::CaseName());

class UnshowableLineTest : public SaleWindowsTest {};

// A line an older version let through (a barcode as its quantity) cannot be listed: the
// point-of-sale says so and stays, instead of ending the program.
TEST_F(UnshowableLineTest, ThePointOfSaleReportsItAndStays) {
    // The database refuses such a line today: it is planted as the older version left it.
    const int planted = counterLine("1");
    exec(QStringLiteral("update KMTORZS set MENNYISEG = 599000000001 where AZON = :A"), {{"A", planted}});
    counterLine("1");
    inPointOfSale([&](TKajaeladas2* screen) {
        EXPECT_FALSE(shownTexts().isEmpty());
        EXPECT_TRUE(screen->isVisible());
        ui::Messages::clearShown();
        click(kScreenPay, screen);  // "&Számla"
        EXPECT_TRUE(screen->isVisible());
    });
}

}  // namespace
