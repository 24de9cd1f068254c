/*
 * Seeds a small shop in the database before each test and gives the tests short calls that turn a
 * few arguments into the full parameter rows the procedures take. Sale, table and order lines pass
 * through one common helper that lays the caller's values over defaults. Order lines are gathered
 * first under a pattern order and then taken over by saving an order head, so the calls must come
 * in that sequence. The keys made during set-up are kept in members that the helpers and the tests
 * share.
 */
#pragma once
// Products, units, operators, open sale lines, options and orders for the tests of
// the receipt, order and production procedures, written through the procedures
// the sale and order windows call.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace receipttest {

using testsupport::Row;
using testsupport::Rows;

// The text must be a valid decimal, because the parse result is dereferenced directly.
inline QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
// Rescaling to two places makes amounts comparable as text whatever scale the database returns. A
// null gives "null", so it can't pass for 0.00.
inline QString money(const QVariant& v) {
    return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(2).toString();
}

// VAT keys of the supplied rows.
constexpr int kAfa27 = 6;
constexpr int kAfa5 = 2;

class ReceiptTest : public ProcedureTest {
protected:
    // The base set-up runs first, and the two posts are inserted before the products because their
    // new keys are passed to product(). Unit, warehouse, post and product group 1 are used here
    // without being inserted.
    void SetUp() override {
        ProcedureTest::SetUp();
        unit2 = insert("EGYSEG", {{"MEGNEV", "Bolt"},
                                  {"ROVIDMEGNEV", "BO"},
                                  {"AKTIV", "T"},
                                  {"UZLETI", "T"},
                                  {"RAKTARAZON", 1},
                                  {"ELADOAZON", 1}});
        opA = insert("ALK", {{"NEV", "Kovács Anna"}, {"ROVIDNEV", "KA"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        opB = insert("ALK", {{"NEV", "Nagy Béla"}, {"ROVIDNEV", "NB"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        cakes = insert("KAJAGYPOSZT",
                       {{"MEGNEV", "Cukrászat"}, {"AKTIV", "T"}, {"GYARTASNAL", "T"}, {"NYOMTATASBAN", "T"}});
        // Differs from the other post only in name and in NYOMTATASBAN "F". The print tests still
        // expect its products to be listed.
        kitchen =
            insert("KAJAGYPOSZT", {{"MEGNEV", "Konyha"}, {"AKTIV", "T"}, {"GYARTASNAL", "T"}, {"NYOMTATASBAN", "F"}});
        coffee = product("Kávé", kAfa27, 1, "F");
        cake = product("Dobostorta", kAfa5, cakes, "F");
        soup = product("Gulyásleves", kAfa27, kitchen, "F");
        // The one product with KELLEK "T", which lets tests tell such lines from the others, for
        // example when a filter asks for Kellek='F'.
        candle = product("Gyertya", kAfa27, cakes, "T");
        milk = product("Tej", kAfa27, 1, "F");
        // Only the coffee gets a stock row here; the other products start without one from this
        // fixture.
        insert("RAKTARKESZLET", {{"RAKTARAZON", 1},
                                 {"KAJAAZON", coffee},
                                 {"MENNYISEG", amount("40")},
                                 {"AR", amount("450")},
                                 {"AKTIV", "T"}});
    }

    // Returns the key of the new row. Each product starts in group 1, and a test that needs
    // another group updates the row afterwards.
    int product(const char* name, int afa, int post, const char* kellek) {
        return insert("KAJA", {{"MEGNEV", name},
                               {"AFAKULCSAZON", afa},
                               {"KAJAGYPOSZTAZON", post},
                               {"KELLEK", kellek},
                               {"AKTIV", "T"},
                               {"KAJACSOPAZON", 1}});
    }

    // A line as the quantity dialog records it.
    int line(int kaja, const char* qty, const char* price, const Row& where) {
        // These defaults describe a line with no table, counter or order, at unit 1 and entered by
        // opA.
        Row in{{"KAJAAZON", kaja}, {"MENNYISEG", amount(qty)}, {"KAJAAR", amount(price)}, {"ASZTALSZAM", 0},
               {"PULTSZAM", 0},    {"RENDELES", "F"},          {"EGYSEGAZON", 1},         {"ALKAZON", opA}};
        // Inserting an existing key replaces its value, so the caller's entries win over the
        // defaults: tableLine with unit 2 turns EGYSEGAZON from 1 into 2.
        for (auto it = where.constBegin(); it != where.constEnd(); ++it) in.insert(it.key(), it.value());
        return call("PROC_KMTORZS_BESZURAS", in)["AZONOSITO"].toInt();
    }
    // An op of 0 means opA, since a default argument can't name a non-static member.
    int counterLine(int kaja, const char* qty, const char* price, int counter = 1, int op = 0) {
        return line(kaja, qty, price, {{"PULTSZAM", counter}, {"ALKAZON", op ? op : opA}});
    }
    int tableLine(int kaja, const char* qty, const char* price, int table, int unit = 1) {
        return line(kaja, qty, price, {{"ASZTALSZAM", table}, {"EGYSEGAZON", unit}});
    }
    // Tests pass order 1 to gather lines and then call order(), which moves them to the new head.
    // The returned line key stays valid after that move.
    int orderLine(int order, int kaja, const char* qty, const char* price, int op = 0) {
        return line(kaja, qty, price, {{"RENDJEGYAZON", order}, {"RENDELES", "T"}, {"ALKAZON", op ? op : opA}});
    }
    // An option chosen on an existing line.
    int option(int line, const char* name, const char* qty, const char* price) {
        // The option repeats the table, order and counter its line has at this moment. Added
        // before order(), it therefore sits on the pattern order beside its line and is taken
        // along with it.
        const Row l = row("select ASZTALSZAM, RENDJEGYAZON, PULTSZAM from KMTORZS where AZON = :A", {{"A", line}});
        return call("PROC_KMOTORZS_BESZURAS", {{"MEGNEV", name},
                                               {"KMTORZSAZON", line},
                                               {"MENNYISEG", amount(qty)},
                                               {"OSSZEG", amount(price)},
                                               {"ASZTALSZAM", l["ASZTALSZAM"]},
                                               {"RENDJEGYAZON", l["RENDJEGYAZON"]},
                                               {"TEMP", "F"},
                                               {"KAJAAZON", milk},
                                               {"EGYSEGAZON", 1},
                                               {"PULTSZAM", l["PULTSZAM"]},
                                               {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    }

    // A pre-order or business order head as the order entry saves it; it takes the
    // lines its operator gathered on the pattern order at the desk's unit 1.
    int order(const char* name, const QDateTime& deadline, const Row& more = {}) {
        // Lines must be gathered before this call; those added later go to the next order.
        // MINTAEGYSEGAZON stays 1 when the caller overrides EGYSEGAZON, so an order for unit2
        // still finds lines gathered at unit 1.
        Row in{{"NEV", name},           {"HATDATUM", deadline}, {"RENDELES", "T"},       {"AKTIV", "T"},
               {"SABLON", "F"},         {"UZLET", "F"},         {"EGYSEGAZON", 1},       {"FIZMODAZON", 1},
               {"ELOLEG", amount("0")}, {"FIZMODAZONE", 1},     {"ALKAZON", opA},        {"ALKFELVETTE", opA},
               {"ELADASHONNAN", 2},     {"KAMATAZON", 1},       {"KEDVSZAZALEK", "-0%"}, {"NTAKKASSZA", "T"},
               {"MINTAEGYSEGAZON", 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        return call("PROC_RENDJEGY_BESZURAS", in)["AZONOSITO"].toInt();
    }
    // The receipt head the payment dialog writes for a counter or a table.
    Row receiptHead(const char* name, int from, const char* total) {
        // Only builds the row; nothing is written until the caller passes it to a procedure.
        // Unlike an order head it has RENDELES and AKTIV "F".
        return {{"NEV", name},          {"OSSZEG", amount(total)},
                {"FIZMODAZONE", 1},     {"ELOLEG", amount("0")},
                {"FIZMODAZON", 1},      {"FIZMODAZONK", 1},
                {"EGYSEGAZON", 1},      {"FIZDATUM", todayAt(0)},
                {"ALKFIZ", opA},        {"ALKFELVETTE", opA},
                {"ALKAZON", opA},       {"RENDELES", "F"},
                {"AKTIV", "F"},         {"UZLET", "F"},
                {"SABLON", "F"},        {"KEDV", amount("0")},
                {"ELADASHONNAN", from}, {"KEDVSZAZALEK", "-0%"},
                {"KAMATAZON", 1},       {"NTAKKASSZA", "T"}};
    }
    // The number goes into ASZTALSZAM even when it is a counter's, and no PULTSZAM is sent. An op
    // of 0 means opA.
    Row sale(int melyik, int tableOrCounter, int receipt, int op = 0) {
        return {{"MELYIK", melyik},        {"ASZTALSZAM", tableOrCounter},
                {"RENDJEGYAZON", receipt}, {"RAKTARAZON", 1},
                {"EGYSEGAZON", 1},         {"FIZMODAZON", 1},
                {"ALKAZON", op ? op : opA}};
    }

    // The item list's rows as "name/OPCIO" in their order.
    QString listed(const Row& args) {
        // The rows are joined as they arrive, so a comparison with this text checks their order as
        // well as their content.
        QStringList out;
        for (const Row& r : select("PROC_KMTORZS_LEKERDEZ", args))
            out << r["MEGNEV"].toString() + '/' + r["OPCIO"].toString();
        return out.join(QStringLiteral(", "));
    }

    // Zero until SetUp fills them. GoogleTest builds a new fixture object for each test, so keys
    // don't carry over from one test to the next.
    int unit2 = 0, opA = 0, opB = 0, cakes = 0, kitchen = 0;
    int coffee = 0, cake = 0, soup = 0, candle = 0, milk = 0;
};

}  // namespace receipttest
