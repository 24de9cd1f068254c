/*
 * Gathers the invoice desk's reads and writes over the data module's named datasets and
 * procedures. Basket lines are kept in SZAMLARA by operator and workstation; makeInvoice() has a
 * procedure turn them into an invoice and deletes them under the same guard. Datasets and
 * procedures are fetched by name at each use, so SQL text, parameters, position and outputs set by
 * one method are what the next one finds. Writing methods don't refresh the lists on screen: the
 * show and reload methods do that separately.
 */
#include "frontdesk/cashdesk/InvoiceDeskData.h"

#include "core/MemberLists.h"
#include "core/ReportRows.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "database/Query.h"
#include "frontdesk/cashdesk/DeskWrites.h"

namespace kelvora {

// These accessors don't open the dataset; a caller that needs rows has to have it opened first,
// for instance through openInvoiceLists().
db::Dataset& InvoiceDeskData::customers() { return dm_.dataset(QStringLiteral("Vevo")); }
db::Dataset& InvoiceDeskData::languages() { return dm_.dataset(QStringLiteral("Szamlanyelv")); }
db::Dataset& InvoiceDeskData::currencies() { return dm_.dataset(QStringLiteral("Deviza")); }
db::Dataset& InvoiceDeskData::basket() { return dm_.dataset(QStringLiteral("Szamlara")); }
db::Dataset& InvoiceDeskData::invoices() { return dm_.dataset(QStringLiteral("Szamlafej")); }
db::Dataset& InvoiceDeskData::invoiceLines() { return dm_.dataset(QStringLiteral("Szamlatetel")); }
db::Dataset& InvoiceDeskData::articles() { return dm_.dataset(QStringLiteral("Szamlacikk")); }
db::Dataset& InvoiceDeskData::postcodes() { return dm_.dataset(QStringLiteral("Iranyitoszam")); }

// The caller owns this separate dataset, so moving through the choice leaves the module's Afakulcs
// list where it stands.
std::unique_ptr<db::Dataset> InvoiceDeskData::vatRateChoice() {
    return std::make_unique<db::Dataset>(dm_.connection(), QStringLiteral("Afakulcs2"),
                                         QStringLiteral("select * from AFAKULCS order by KULCS"));
}

std::unique_ptr<db::Dataset> InvoiceDeskData::measureChoice() {
    return std::make_unique<db::Dataset>(dm_.connection(), QStringLiteral("Merteke2"),
                                         QStringLiteral("select * from MERTEKE order by AZON"));
}

void InvoiceDeskData::openInvoiceLists() {
    db::opened(MemberLists(dm_).sellers());
    for (const char* name : {"Szamlacikk", "Szamlafej", "Afakulcs", "Iranyitoszam"})
        db::opened(dm_, QString::fromLatin1(name));
    // What the dialog shows at once is read as stored now: the customer editor keeps a list of
    // its own, and the other desks change customers, languages and rates too.
    for (const char* name : {"Vevo", "Szamlanyelv", "Deviza"}) {
        db::Dataset& list = dm_.dataset(QString::fromLatin1(name));
        // A closed list is opened and one in Browse is reread in place. A list in any other state
        // is left alone, because rereading it would put the unsaved input at risk.
        if (!list.isOpen())
            list.open();
        else if (list.state() == db::Dataset::State::Browse)
            list.reopenKeepPosition();
    }
}

void InvoiceDeskData::rereadInvoices() {
    db::Dataset& heads = invoices();
    if (!heads.isOpen())
        heads.open();
    else
        heads.reopenKeepPosition();
}

void InvoiceDeskData::showBasket(const QVariant& workstation) {
    db::Dataset& list = basket();
    list.setParam(QStringLiteral("IBINIAZON"), workstation);
    // Read every time: another window of the desk may have put lines in it.
    list.close();
    list.open();
}

// Sets no parameter of its own: it reads again for the workstation last given to showBasket(),
// which therefore has to come first.
void InvoiceDeskData::reloadBasket() {
    db::Dataset& list = basket();
    list.close();
    list.open();
}

// The chosen SQL stays on the shared customer list, so a later reread, such as the one in
// openInvoiceLists(), still returns the active or inactive customers picked here.
void InvoiceDeskData::showCustomers(bool inactive) {
    db::Dataset& vevo = customers();
    vevo.close();
    vevo.setSql(inactive ? QStringLiteral("select * from VEVO where aktiv='F' order by nev")
                         : QStringLiteral("select * from VEVO where aktiv='T' order by nev"));
    vevo.open();
}

// Sums unit price times quantity: lines of 1000 x 2 and 500 x 1 give 2500. With no matching lines
// SQL's sum is null, not 0, and that null is returned. Lines without a workstation count at every
// workstation of the operator. The condition must stay the same as in basketLineCount() and in
// makeInvoice()'s delete, or the total would cover other lines than those removed.
QVariant InvoiceDeskData::basketTotal(int operatorKey, const QVariant& workstation) {
    return scratchValue(QStringLiteral("select sum(bruttoar*mennyiseg) from Szamlara where alkazon=:Op "
                                       "and (ibiniazon = :Ws or ibiniazon is null)"),
                        {{QStringLiteral("Op"), operatorKey}, {QStringLiteral("Ws"), workstation}});
}

// count(*) yields a row even for an empty basket, so the result is then 0, unlike the null from
// basketTotal().
int InvoiceDeskData::basketLineCount(int operatorKey, const QVariant& workstation) {
    return scratchValue(QStringLiteral("select count(*) from Szamlara where alkazon=:Op "
                                       "and (ibiniazon = :Ws or ibiniazon is null)"),
                        {{QStringLiteral("Op"), operatorKey}, {QStringLiteral("Ws"), workstation}})
        .toInt();
}

// Counts lines, not pieces: one line with a quantity of 5 counts as 1.
int InvoiceDeskData::basketLinesOf(int operatorKey, const QVariant& workstation, const QVariant& article) {
    return scratchValue(QStringLiteral("select count(*) from SZAMLARA where ALKAZON = :Op and SZAMLACIKKAZON = :Cikk "
                                       "and (IBINIAZON = :Ws or IBINIAZON is null)"),
                        {{QStringLiteral("Op"), operatorKey},
                         {QStringLiteral("Ws"), workstation},
                         {QStringLiteral("Cikk"), article}})
        .toInt();
}

// Returns the first column of the first row, or an invalid QVariant when there is no row. Keys in
// params must match the named parameters in the SQL; their order doesn't matter.
QVariant InvoiceDeskData::scratchValue(const QString& sql, const QVariantMap& params) {
    db::Query q(dm_.connection(), QStringLiteral("ScratchValue"));
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.setParam(it.key(), it.value());
    q.open();
    const QVariant value = q.eof() ? QVariant() : q.field(0);
    q.close();
    return value;
}

// grossPrice is the price of one unit, since basketTotal() multiplies it by the quantity: three
// pieces at 500 are passed as 500 and 3, not 1500. The open basket list isn't reread here;
// reloadBasket() does that.
void InvoiceDeskData::addBasketLine(const QVariant& article, const QVariant& grossPrice, const QVariant& quantity,
                                    int operatorKey, const QVariant& workstation) {
    RunProcedure(dm_, QStringLiteral("P_Szamlara_Beszuras"),
                 {{QStringLiteral("SZAMLACIKKAZON"), article},
                  {QStringLiteral("BRUTTOAR"), grossPrice},
                  {QStringLiteral("MENNYISEG"), quantity},
                  {QStringLiteral("ALKAZON"), operatorKey},
                  {QStringLiteral("IBINIAZON"), workstation}});
}

void InvoiceDeskData::removeBasketLine(const QVariant& line) {
    RunProcedure(dm_, QStringLiteral("P_Szamlara_Torles"), {{QStringLiteral("MELYIK"), line}});
}

// The lines follow the key passed in, not the current row of invoices(), so the caller has to ask
// again when another invoice is selected.
void InvoiceDeskData::showLinesOf(const QVariant& invoice) {
    db::Dataset& lines = invoiceLines();
    lines.close();
    lines.setParam(QStringLiteral("azon"), invoice);
    lines.open();
}

// Looks the invoice up by key instead of keeping the old position as rereadInvoices() does, so a
// row that was not in the list before can become current.
void InvoiceDeskData::reloadInvoices(int invoice) {
    db::Dataset& heads = invoices();
    heads.close();
    heads.open();
    heads.locate(QStringLiteral("AZON"), invoice);
}

// Posts unsaved customer and currency edits. findDataset() may return null, which is skipped along
// with closed lists and those in Browse. Each list has its own guard, so if the currency post
// fails, the customer's commit has already been made.
void InvoiceDeskData::storePendingEdits() {
    for (db::Dataset* d : {dm_.findDataset(QStringLiteral("Vevo")), dm_.findDataset(QStringLiteral("Deviza"))}) {
        if (!d || !d->isOpen() || d->state() == db::Dataset::State::Browse) continue;
        db::ActionGuard guard(dm_.connection());
        d->post();
        guard.commit();
    }
}

// Makes an invoice from the basket, or a storno of the invoice that is current in invoices(), and
// returns the new head's key. For a storno that list must be open and on the right row, because
// customer, payment mode and dates are copied from it; the matching members of NewInvoice are then
// ignored. An exception on the way leaves the guard uncommitted.
int InvoiceDeskData::makeInvoice(const NewInvoice& invoice) {
    db::Dataset& heads = invoices();
    // The head, its lines, its number and the emptied basket land together or not at all.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Szamlat_Elkeszit"));
    // The procedure object is reused between calls, so values from the previous invoice are
    // cleared before new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("IBINIAZON"), invoice.workstation);
    p.setParam(QStringLiteral("SZAMLATIPUSAZON"), invoice.kind);
    p.setParam(QStringLiteral("SZAMLAKELTE"), invoice.issued);
    p.setParam(QStringLiteral("SZAMLATOMBAZON"), 1);
    p.setParam(QStringLiteral("SZAMLANYELVAZON"), invoice.language);
    p.setParam(QStringLiteral("MEGJEGY"), invoice.remark);
    p.setParam(QStringLiteral("ALKAZON"), invoice.operatorKey);
    if (invoice.fromBasket) {
        p.setParam(QStringLiteral("VEVOAZON"), invoice.customer);
        p.setParam(QStringLiteral("FIZMODAZON"), invoice.paymentMode);
        p.setParam(QStringLiteral("TELJESITESDATUMA"), invoice.completion);
        p.setParam(QStringLiteral("FIZETESIHATARIDO"), invoice.due);
        p.setParam(QStringLiteral("STORNOSZAMLAAZON"), QVariant());
        // STORNOOKA has two uses: here it carries the order text, in the other branch the number
        // of the invoice being reversed.
        p.setParam(QStringLiteral("STORNOOKA"), invoice.order);
        p.setParam(QStringLiteral("STORNOZOTT"), QStringLiteral("F"));
    } else {
        p.setParam(QStringLiteral("VEVOAZON"), heads.field(QStringLiteral("VEVOAZON")));
        p.setParam(QStringLiteral("FIZMODAZON"), heads.field(QStringLiteral("FIZMODAZON")));
        p.setParam(QStringLiteral("TELJESITESDATUMA"), heads.field(QStringLiteral("TELJESITESDATUMA")));
        p.setParam(QStringLiteral("FIZETESIHATARIDO"), heads.field(QStringLiteral("FIZETESIHATARIDO")));
        // Ties the storno to its original: reversing the head with AZON 40 and SORSZAM 12 passes
        // 40 here and 12 as STORNOOKA, with STORNOZOTT set to T.
        p.setParam(QStringLiteral("STORNOSZAMLAAZON"), heads.field(QStringLiteral("AZON")));
        p.setParam(QStringLiteral("STORNOOKA"), heads.field(QStringLiteral("SORSZAM")));
        p.setParam(QStringLiteral("STORNOZOTT"), QStringLiteral("T"));
    }
    p.execute();
    const int made = p.output(QStringLiteral("SZAMLA_FEJ_AZON")).toInt();
    if (invoice.fromBasket) {
        // The basket became this invoice; a storno invoice leaves it for the next one.
        db::Query q(dm_.connection(), QStringLiteral("MakeInvoice"));
        // Uses the same condition as basketTotal() and basketLineCount(), so lines without a
        // workstation go too, while another operator's lines stay.
        q.setSql(QStringLiteral("DELETE FROM SZAMLARA where Alkazon=:Op and (Ibiniazon = :Ws or Ibiniazon is null)"));
        q.setParam(QStringLiteral("Op"), invoice.operatorKey);
        q.setParam(QStringLiteral("Ws"), invoice.workstation);
        q.execSql();
    }
    guard.commit();
    return made;
}

void InvoiceDeskData::storeEuroLanguage(Session& session, const QVariant& language) {
    // A key of 0 or below means there is no workstation row to write to, so the choice is not
    // kept.
    if (session.workstation() <= 0) return;
    StoreWorkstationValue(dm_, session, QStringLiteral("EUROSZAMLANYELVAZON"), language);
}

// An unknown postcode gives nullopt, while a known one without a town gives an empty string. If
// several towns share the code, the one with the lowest AZON wins: of rows 5 and 9, row 5.
std::optional<QString> InvoiceDeskData::townOf(const QString& postcode) {
    const QVariantMap row =
        FirstRow(dm_.connection(),
                 QStringLiteral("select first 1 VAROS from IRANYITOSZAM where KOD = :A order by AZON"), postcode);
    if (row.isEmpty()) return std::nullopt;
    return row.value(QStringLiteral("VAROS")).toString();
}

int InvoiceDeskData::newestCustomer(const QString& name, int operatorKey) {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select max(AZON) from VEVO where NEV = :N and ALKAZON = :A"));
    q.setParam(QStringLiteral("N"), name);
    q.setParam(QStringLiteral("A"), operatorKey);
    q.open();
    // max() returns one row even when nobody matches; its null then becomes 0, so 0 means no such
    // customer.
    const int key = q.field(0).toInt();
    q.close();
    return key;
}

// Reads the counts from the table rather than from the invoice list, whose rows may be older.
// nullopt means no invoice has this key; the language stays a QVariant so that a null remains
// distinguishable from 0.
std::optional<InvoicePrintCounts> InvoiceDeskData::printCountsOf(int invoice) {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select NYOMTATVADB, NYOMTATNI, SZAMLANYELVAZON from SZAMLAFEJ where AZON = :A"));
    q.setParam(QStringLiteral("A"), invoice);
    q.open();
    if (q.eof()) return std::nullopt;
    InvoicePrintCounts counts{q.field(0).toInt(), q.field(1).toInt(), q.field(2)};
    q.close();
    return counts;
}

// Moves the shared language list to the given key, and does nothing if the list is missing or
// closed or the key is null.
void InvoiceDeskData::showLanguage(const QVariant& language) {
    db::Dataset* list = dm_.findDataset(QStringLiteral("Szamlanyelv"));
    if (list && list->isOpen() && !language.isNull()) list->locate(QStringLiteral("AZON"), language);
}

// Opens Regceg if it exists but is closed. A missing dataset or one without rows gives an empty
// string instead of an error.
QString InvoiceDeskData::databaseVersion() {
    db::Dataset* regceg = dm_.findDataset(QStringLiteral("Regceg"));
    if (regceg && !regceg->isOpen()) regceg->open();
    return regceg && regceg->recordCount() > 0 ? regceg->field(QStringLiteral("DBSVER")).toString() : QString();
}

// Inserts the customer and returns its key, which is looked up before the commit, under the same
// guard. The lookup goes by name and operator and takes the highest key: if this operator already
// had a customer of that name under 12 and the new one got 30, the result is 30.
int InvoiceDeskData::addCustomer(const NewCustomer& customer) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Vevo_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("NEV"), customer.name);
    p.setParam(QStringLiteral("CIM"), customer.address);
    p.setParam(QStringLiteral("TEL"), customer.phone);
    p.setParam(QStringLiteral("EMAIL"), customer.email);
    p.setParam(QStringLiteral("ADOSZAM"), customer.taxNumber);
    p.setParam(QStringLiteral("EUADOSZAM"), customer.euTaxNumber);
    p.setParam(QStringLiteral("BANKSZAMLASZAM"), customer.bankAccount);
    p.setParam(QStringLiteral("BANKIBAN"), customer.iban);
    p.setParam(QStringLiteral("BANKSWIFT"), customer.swift);
    for (const char* empty : {"MOBIL", "FAX", "ADOAZONOSITO", "MEGJEGY"})
        p.setParam(QString::fromLatin1(empty), QString());
    p.setParam(QStringLiteral("ALKAZON"), customer.operatorKey);
    p.execute();
    // The procedure names no key: the newest customer of this name by this operator is the one.
    const int made = newestCustomer(customer.name, customer.operatorKey);
    guard.commit();
    return made;
}

// Unlike addCustomer(), this needs no lookup, because the procedure reports the new key in its
// AZONOSITO output.
int InvoiceDeskData::addArticle(const NewArticle& article) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Szamlacikk_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("MEGNEV"), article.name);
    p.setParam(QStringLiteral("MEGJEGY"), article.remark);
    p.setParam(QStringLiteral("VTSZ"), article.tariffCode);
    p.setParam(QStringLiteral("AFAKULCSAZON"), article.vatRate);
    p.setParam(QStringLiteral("MERTEKEAZON"), article.measure);
    p.setParam(QStringLiteral("ALKAZON"), article.operatorKey);
    p.execute();
    const int made = p.output(QStringLiteral("AZONOSITO")).toInt();
    guard.commit();
    return made;
}

// Runs nothing: it reads the output still held by the procedure object that makeInvoice() last
// executed. Call it only after makeInvoice() has returned, since the output is filled before the
// commit.
int InvoiceDeskData::lastMadeInvoice() {
    return dm_.proc(QStringLiteral("Proc_Szamlat_Elkeszit")).output(QStringLiteral("SZAMLA_FEJ_AZON")).toInt();
}

}  // namespace kelvora
