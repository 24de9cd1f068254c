/*
 * Reads and checks the customer and article lists for the editors that change them in place. Two
 * field rules decide which required column is blank; the column checks apply them to a dataset's
 * current row, and RequiredColumnsGuard runs such a check inside the dataset's beforePost hook.
 * StorePending posts through that hook, so a refused row leaves it as an exception before the
 * commit is reached.
 */
#include "frontdesk/invoices/InvoiceMasterData.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"

namespace kelvora {
namespace {

QString currentText(const db::Dataset& list, const char* column) {
    return list.field(QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

QString customersSql(bool active) {
    return active ? QStringLiteral("select * from VEVO where aktiv='T' order by nev")
                  : QStringLiteral("select * from VEVO where aktiv='F' order by nev");
}

// The name is tested before the address, so with both blank the result names NEV alone. Trimming
// makes a field of spaces count as empty.
std::optional<MissingField> missingCustomerField(const QString& name, const QString& address) {
    if (name.trimmed().isEmpty()) return MissingField{QStringLiteral("NEV"), QStringLiteral("A vevő neve kötelező !")};
    if (address.trimmed().isEmpty())
        return MissingField{QStringLiteral("CIM"), QStringLiteral("A vevő címe kötelező !")};
    return std::nullopt;
}

std::optional<MissingField> missingArticleField(const QString& name, const QString& tariffNumber) {
    if (name.trimmed().isEmpty())
        return MissingField{QStringLiteral("MEGNEV"), QStringLiteral("A cikk megnevezése kötelező !")};
    if (tariffNumber.trimmed().isEmpty())
        return MissingField{QStringLiteral("VTSZ"), QStringLiteral("A cikk VTSZ száma kötelező !")};
    return std::nullopt;
}

// A closed list, or one standing on no row, has nothing to check and passes as complete.
std::optional<MissingField> missingCustomerColumn(const db::Dataset& customers) {
    if (!customers.isOpen() || customers.currentIndex() < 0) return std::nullopt;
    return missingCustomerField(currentText(customers, "NEV"), currentText(customers, "CIM"));
}

std::optional<MissingField> missingArticleColumn(const db::Dataset& articles) {
    if (!articles.isOpen() || articles.currentIndex() < 0) return std::nullopt;
    return missingArticleField(currentText(articles, "MEGNEV"), currentText(articles, "VTSZ"));
}

// The new hook holds its own copies of the earlier hook and the rule. Throwing from it is what
// stops the post, and the error carries the rule's message and the dataset's name.
RequiredColumnsGuard::RequiredColumnsGuard(db::Dataset& list, Rule rule) : list_(list), previous_(list.beforePost) {
    list_.beforePost = [previous = previous_, rule = std::move(rule)](db::Dataset& ds) {
        if (previous) previous(ds);
        if (const auto missing = rule(ds)) throw db::DbError(missing->message, 0, 0, ds.name());
    };
}

// This puts back the hook found at construction, whatever was set since, so two guards on one list
// must go in reverse order.
RequiredColumnsGuard::~RequiredColumnsGuard() { list_.beforePost = previous_; }

std::unique_ptr<db::Dataset> InvoiceMasterData::customerList() const {
    return std::make_unique<db::Dataset>(dm_.connection(), QStringLiteral("Vevo"), customersSql(true),
                                         dm_.dataset(QStringLiteral("Vevo")).options());
}

db::Dataset& InvoiceMasterData::articles() const { return dm_.dataset(QStringLiteral("Szamlacikk")); }

db::Dataset& InvoiceMasterData::vatRates() const { return dm_.dataset(QStringLiteral("Afakulcs")); }

db::Dataset& InvoiceMasterData::measureUnits() const { return dm_.dataset(QStringLiteral("Merteke")); }

void InvoiceMasterData::openArticleLists() {
    for (const char* name : {"Vevo", "Szamlara", "Szamlacikk", "Afakulcs", "Merteke"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
}

void InvoiceMasterData::ReloadCustomers(db::Dataset& customers, bool active) {
    customers.close();
    // The select changes between close and open, so the rows read next belong to the new choice.
    customers.setSql(customersSql(active));
    customers.open();
    customers.fetchAll();
    customers.first();
}

void InvoiceMasterData::ShowAdded(db::Dataset& list, const QVariant& key) {
    list.close();
    list.open();
    list.locate(QStringLiteral("AZON"), key);
}

void InvoiceMasterData::StorePending(db::Dataset& list) {
    // In Browse state no edit is pending, so no action is started.
    if (!list.isOpen() || list.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    list.post();
    guard.commit();
}

}  // namespace kelvora
