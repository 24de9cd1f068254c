/*
 * Stores a small scene of units, products and orders in the test database and reads it back for
 * the pre-order tests. Set-up runs the settings fixture first, then creates two units and two
 * products, whose keys the helpers pass on. An order takes two steps that must come in this order:
 * lines are written under RENDJEGYAZON 1 for one operator and unit, then a head is inserted, and
 * the procedure behind it moves the waiting lines to the new head's key. Status changes and line
 * lookups go straight to the tables with SQL. The constants are lookup names for controls, grouped
 * by the window they belong to.
 */
#pragma once
// What the pre-order tests share: the settings fixture's desk (operators Anna and Béla, the
// front desk's data module, a main window holding the session) with two shop units, two
// products, and orders recorded as the entry window records them: lines gathered on the
// pattern row by an operator for a unit, then a head that takes them.
#include "database/Decimal.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

namespace preorderstest {

// The pre-order entry's controls, by their designer names.
inline constexpr char kEntryName[] = "Edit1";
inline constexpr char kEntryCard[] = "Edit13";
inline constexpr char kEntryMember[] = "DBLookupComboBox1";
inline constexpr char kEntryMemberRate[] = "RadioButton1";
inline constexpr char kEntryStaffRate[] = "RadioButton3";
inline constexpr char kEntryDiscount[] = "Edit14";
inline constexpr char kEntryDiscounted[] = "Edit16";
inline constexpr char kEntryDeposit[] = "Edit3";
inline constexpr char kEntryTotal[] = "Panel10";
inline constexpr char kEntryPayable[] = "Panel12";
inline constexpr char kEntryPostcode[] = "Edit9";
inline constexpr char kEntryTown[] = "Edit10";
inline constexpr char kEntryYear[] = "MaskEdit2";
inline constexpr char kEntryMonth[] = "MaskEdit4";
inline constexpr char kEntryDay[] = "MaskEdit5";
inline constexpr char kEntryWeekday[] = "Edit8";
inline constexpr char kEntryKind[] = "BitBtn10";
inline constexpr char kEntryClose[] = "BitBtn2";
inline constexpr char kEntryTime[] = "MaskEdit3";
inline constexpr char kEntryCardPay[] = "RadioButton5";
inline constexpr char kEntryOk[] = "BitBtn1";
inline constexpr char kEntryTemplates[] = "DBLookupComboBox4";
inline constexpr char kEntryLoadTemplate[] = "BitBtn7";
inline constexpr char kEntrySaveTemplate[] = "BitBtn8";
inline constexpr char kEntryDeleteTemplate[] = "BitBtn9";

// The pre-order list's.
inline constexpr char kListNewOrder[] = "BitBtn2";
inline constexpr char kListChangeOrder[] = "BitBtn3";
inline constexpr char kListDeleteOrder[] = "BitBtn4";
inline constexpr char kListChangeLine[] = "BitBtn7";
inline constexpr char kListAddLines[] = "BitBtn8";
// Designer names repeat between the windows: BitBtn9 deletes a template in the entry but a line
// here, so a lookup must also be given the right window.
inline constexpr char kListDeleteLine[] = "BitBtn9";
inline constexpr char kListReceipt[] = "BitBtn10";
inline constexpr char kListDepositReceipt[] = "BitBtn11";
inline constexpr char kListCounterList[] = "BitBtn12";
inline constexpr char kListAllProducts[] = "BitBtn13";
inline constexpr char kListUnproduced[] = "BitBtn21";
inline constexpr char kListOrders[] = "DBGrid1";
inline constexpr char kListUnit[] = "DBLookupComboBox1";
inline constexpr char kListOrdersPerPart[] = "Edit1";
inline constexpr char kListSecondTime[] = "MaskEdit2";
inline constexpr char kListCount[] = "Panel1";
inline constexpr char kListTotal[] = "Panel2";
inline constexpr char kListPayable[] = "Panel3";
inline constexpr char kListWeekday[] = "Panel4";
inline constexpr char kListKind[] = "RadioGroup1";
inline constexpr char kListStatus[] = "RadioGroup2";
inline constexpr char kListSort[] = "RadioGroup3";
inline constexpr char kListPrintScope[] = "RadioGroup4";

// Dereferences the parse result at once, so the text has to be a number written with a decimal
// point, such as "0.25" or "-3000".
inline QVariant dec(const char* text) { return QVariant::fromValue(*db::Decimal::parse(QString::fromLatin1(text))); }
// Rescaling to no decimals lets "10300" match whatever scale the database returned. Amounts that
// differ only in their fraction need another comparison.
inline QString text(const QVariant& amount) { return amount.value<db::Decimal>().rescaled(0).toString(); }

// A fixture that derives from this one and overrides SetUp must call this SetUp first, since the
// keys below are 0 until it has run.
class PreOrdersTest : public settingstest::SettingsTest {
protected:
    // The base set-up goes first because unit() and product() call procedures on its database and
    // record `anna` as the operator.
    void SetUp() override {
        SettingsTest::SetUp();
        buffet = unit("Büfé", "BU");
        south = unit("Déli", "DE");
        cake = product("Torta", "5000");
        bread = product("Kenyér", "500");
    }

    // The desk working for the buffet, with the windows' registry made.
    void deskAtBuffet() {
        // Egyseg has to be open before a row can be located, and it is left standing on the
        // buffet. A failed ASSERT leaves only this helper, so a caller that must stop too needs
        // ASSERT_NO_FATAL_FAILURE around the call.
        ds("Egyseg").open();
        ASSERT_TRUE(ds("Egyseg").locate(QStringLiteral("AZON"), buffet));
        makeWindows([](ui::WindowRegistry&) {});
    }
    // The session the program's wiring hands the pre-order windows: the main window's.
    kelvora::Session& deskSession() { return kelvora::DeskSession(*windows); }
    // Returns the new key from the procedure's AZONOSITO; a result without a number there would
    // come back as 0. The name is read as UTF-8 for its accents, while the code is plain Latin
    // letters.
    int unit(const char* name, const char* code) {
        return call(QStringLiteral("PROC_EGYSEG_BESZURAS"), {{"MEGNEV", QString::fromUtf8(name)},
                                                             {"ROVIDMEGNEV", QString::fromLatin1(code)},
                                                             {"UZLETI", "T"},
                                                             {"RAKTARAZON", 1},
                                                             {"RAKTARAZON3", 1},
                                                             {"IBINIAZON", 5},
                                                             {"ALKAZON", anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    int product(const char* name, const char* price) {
        return call(QStringLiteral("PROC_KAJA_BESZURAS"), {{"MEGNEV", QString::fromUtf8(name)},
                                                           {"AFAKULCSAZON", 6},
                                                           {"KAJACSOPAZON", 1},
                                                           {"MERTEKEAZON", 1},
                                                           {"AR", dec(price)},
                                                           {"BESZERAR", dec("1")},
                                                           {"ALKAZON", anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    // A line on the pattern row, as the quantity dialog writes it while an order is entered.
    int patternLine(int op, int unitKey, int productKey, const char* quantity, const char* price) {
        // Returns the line's key, which the line keeps when a head takes it, so a test can look
        // for the same key in the saved order. The price is the caller's and is not looked up from
        // the product.
        return call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"KAJAAZON", productKey},
                                                              {"MENNYISEG", dec(quantity)},
                                                              {"KAJAAR", dec(price)},
                                                              {"ASZTALSZAM", 0},
                                                              {"RENDJEGYAZON", 1},
                                                              {"RENDELES", "T"},
                                                              {"EGYSEGAZON", unitKey},
                                                              {"PULTSZAM", 0},
                                                              {"ALKAZON", op}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    // A saved order: its head takes what `op` gathered for `deskUnit` (the head's unit when 0).
    int saveOrder(int op, int unitKey, const QString& name, const QDateTime& deadline, bool business = false,
                  const char* deposit = "0", int deskUnit = 0) {
        // The lines must have been gathered by the same `op` beforehand. The deposit is passed
        // with the sign it is stored with: "-3000" lowers a total of 10300 to 7300 payable.
        QVariantMap head{{"NEV", name},
                         {"HATDATUM", deadline},
                         {"EGYSEGAZON", unitKey},
                         {"ELOLEG", dec(deposit)},
                         {"FIZMODAZONE", 1},
                         {"RENDELES", "T"},
                         {"AKTIV", "T"},
                         {"SABLON", "F"},
                         {"UZLET", business ? "T" : "F"},
                         {"ALKAZON", op}};
        // Left out when 0, so that the procedure falls back to the head's unit. With unitKey south
        // and deskUnit buffet, the order is headed by south but takes the lines waiting at the
        // buffet.
        if (deskUnit > 0) head.insert(QStringLiteral("MINTAEGYSEGAZON"), deskUnit);
        return call(QStringLiteral("PROC_RENDJEGY_BESZURAS"), head).value(QStringLiteral("AZONOSITO")).toInt();
    }
    // An order of one cake line.
    int order(const QString& name, const QDateTime& deadline, int unitKey, bool business = false) {
        // Any line Anna still has waiting at this unit would be taken along, so the order has
        // exactly one line only if nothing was left there before.
        patternLine(anna, unitKey, cake, "1", "5000");
        return saveOrder(anna, unitKey, name, deadline, business);
    }
    void setStatus(int orderKey, int status) {
        // Writes the status directly, without going through PROC_RENDJEGY_MODOSIT, so a test can
        // put an order into production or handed-out state in one step.
        exec(QStringLiteral("update RENDJEGY set STATUS = :S where AZON = :A"), {{"S", status}, {"A", orderKey}});
    }
    QList<int> linesOf(int orderKey, int op = 0, int unitKey = 0) {
        QList<int> keys;
        // For a saved order (key above 1) the operator and unit are ignored, so their defaults of
        // 0 will do. On the pattern row they pick one desk's lines and must be given. Sorting by
        // key makes the list comparable with a fixed one.
        for (const auto& row : rows(QStringLiteral("select AZON from KMTORZS where RENDJEGYAZON = :R and "
                                                   "(:R > 1 or (ALKAZON = :O and EGYSEGAZON = :E)) order by AZON"),
                                    {{"R", orderKey}, {"O", op}, {"E", unitKey}}))
            keys << row.value(QStringLiteral("AZON")).toInt();
        return keys;
    }

    int buffet = 0;
    int south = 0;
    int cake = 0;
    int bread = 0;
};

}  // namespace preorderstest
