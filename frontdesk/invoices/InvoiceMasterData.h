#pragma once
// The invoicing master data edited in place: the customers (a list of the editor's own with
// Vevo's select, active or inactive ones) and the invoice articles (Szamlacikk). A row is
// stored only with the columns an invoice cannot do without; a refusal names the field.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// Vevo's select for the active ('T') or the inactive ('F') customers, by name.
QString customersSql(bool active);

// A required column left empty and the message that names it.
struct MissingField {
    QString column;
    QString message;
};

// A customer needs a name and an address, as the new-customer dialog asks them.
std::optional<MissingField> missingCustomerField(const QString& name, const QString& address);
// An article needs a name and a tariff number (VTSZ), as the new-article dialog asks them.
std::optional<MissingField> missingArticleField(const QString& name, const QString& tariffNumber);

// The list's current row (its edit buffer while edited) checked by those rules.
std::optional<MissingField> missingCustomerColumn(const db::Dataset& customers);
std::optional<MissingField> missingArticleColumn(const db::Dataset& articles);

// While an editor is open, a row of its list without a required column is not stored by any
// post (moving to another row, a tick, leaving): the post is refused with the message and the
// row stays edited. The list's earlier hook runs first and is put back afterwards.
class RequiredColumnsGuard {
public:
    using Rule = std::function<std::optional<MissingField>(const db::Dataset&)>;
    RequiredColumnsGuard(db::Dataset& list, Rule rule);
    ~RequiredColumnsGuard();
    RequiredColumnsGuard(const RequiredColumnsGuard&) = delete;
    RequiredColumnsGuard& operator=(const RequiredColumnsGuard&) = delete;

private:
    db::Dataset& list_;
    std::function<void(db::Dataset&)> previous_;
};

class InvoiceMasterData {
public:
    explicit InvoiceMasterData(db::DataModule& dm) : dm_(dm) {}

    // The customer editor's own list of the active customers: the program's Vevo is the invoice
    // dialog's, whose choice of active or inactive ones the editor leaves alone.
    std::unique_ptr<db::Dataset> customerList() const;
    db::Dataset& articles() const;
    db::Dataset& vatRates() const;      // Afakulcs
    db::Dataset& measureUnits() const;  // Merteke
    // The lists the article editor shows (with the customers and the basket), opened where closed.
    void openArticleLists();
    // The customer list reopened on the active or inactive customers, on its first row, every
    // row read.
    void ReloadCustomers(db::Dataset& customers, bool active);
    // The list read again on the row an add dialog stored.
    void ShowAdded(db::Dataset& list, const QVariant& key);
    // What is being edited in the list becomes durable in one action; the database's refusal
    // reaches the caller with the row still being edited.
    void StorePending(db::Dataset& list);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
