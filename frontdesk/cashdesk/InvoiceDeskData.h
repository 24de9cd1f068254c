#pragma once
// The outgoing invoices as the invoice dialogs read and write them: the customers, the
// articles, the invoice languages and currencies, the operator's invoice basket, the
// outgoing invoices with their lines, and making an invoice from the basket or a storno one.
#include "core/PaymentMode.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

// What the invoice dialog hands over for a new invoice. A storno invoice takes the customer,
// payment mode, dates and number from the invoice chosen in the outgoing list instead.
struct NewInvoice {
    int kind = 1;  // SZAMLATIPUSAZON
    bool fromBasket = true;
    QVariant workstation;
    int operatorKey = 0;
    QDate issued;
    QVariant language;
    QString remark;
    // Basket invoices only.
    QVariant customer;
    int paymentMode = paymentKey(PaymentMode::Cash);  // FIZMODAZON
    QDate completion;
    QDate due;
    QString order;
};

// How often an invoice was printed and asked for, and its language.
struct InvoicePrintCounts {
    int printed = 0;  // NYOMTATVADB
    int asked = 0;    // NYOMTATNI
    QVariant language;
};

// A customer as the customer entry adds it; the address is written as one text.
struct NewCustomer {
    QString name;
    QString address;
    QString phone;
    QString email;
    QString taxNumber;
    QString euTaxNumber;
    QString bankAccount;
    QString iban;
    QString swift;
    int operatorKey = 0;
};

// An invoice article as its entry adds it.
struct NewArticle {
    QString name;
    QString remark;
    QString tariffCode;  // VTSZ
    QVariant vatRate;
    QVariant measure;
    int operatorKey = 0;
};

class InvoiceDeskData {
public:
    explicit InvoiceDeskData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& customers();     // Vevo: its current row is the invoice's customer
    db::Dataset& languages();     // Szamlanyelv
    db::Dataset& currencies();    // Deviza
    db::Dataset& basket();        // Szamlara: the operator's basket at one workstation
    db::Dataset& invoices();      // Szamlafej: the outgoing invoices
    db::Dataset& invoiceLines();  // Szamlatetel of one invoice
    db::Dataset& articles();      // Szamlacikk
    db::Dataset& postcodes();     // Iranyitoszam

    // Lists of a dialog's own to choose the VAT rate and the measure of a new article from:
    // choosing there moves no shared dataset.
    std::unique_ptr<db::Dataset> vatRateChoice();
    std::unique_ptr<db::Dataset> measureChoice();

    // Everything the invoice dialog uses, opened where closed (with the operators its lists
    // name); the customers, languages and currencies it shows read again as stored now.
    void openInvoiceLists();
    // The outgoing list read again as stored now, on the invoice it stood on.
    void rereadInvoices();
    // The basket list shows the basket of `workstation` as stored now.
    void showBasket(const QVariant& workstation);
    // The basket read again after a line went in or out.
    void reloadBasket();
    // The customer list: the active customers or the inactive ones, by name.
    void showCustomers(bool inactive);
    // The operator's basket at the workstation (lines of no workstation count everywhere).
    QVariant basketTotal(int operatorKey, const QVariant& workstation);
    int basketLineCount(int operatorKey, const QVariant& workstation);
    // How many lines of that article the basket holds already.
    int basketLinesOf(int operatorKey, const QVariant& workstation, const QVariant& article);
    void addBasketLine(const QVariant& article, const QVariant& grossPrice, const QVariant& quantity, int operatorKey,
                       const QVariant& workstation);
    void removeBasketLine(const QVariant& line);
    // The lines list shows the invoice's lines.
    void showLinesOf(const QVariant& invoice);
    // The outgoing list read again, standing on `invoice`.
    void reloadInvoices(int invoice);
    // Pending edits of the customer, the workstation's row and the currency rate stored.
    void storePendingEdits();
    // Makes the invoice in one action (a basket invoice empties the basket); its key.
    int makeInvoice(const NewInvoice& invoice);
    // The workstation's euro invoice language stored; the session holds it from now on.
    void storeEuroLanguage(Session& session, const QVariant& language);
    // The first town of a postcode; none when the postcode is unknown.
    std::optional<QString> townOf(const QString& postcode);
    // The newest customer of that name the operator put in; 0 when there is none.
    int newestCustomer(const QString& name, int operatorKey);

    // The invoice head's print counts; none when there is no such head.
    std::optional<InvoicePrintCounts> printCountsOf(int invoice);
    // The invoice language list stands on `language` (when it is open).
    void showLanguage(const QVariant& language);
    // The customer or article added as one action; its key.
    int addCustomer(const NewCustomer& customer);
    int addArticle(const NewArticle& article);
    // The head the last makeInvoice wrote.
    int lastMadeInvoice();
    // The database's version for the invoice footer; empty when the program has none.
    QString databaseVersion();

private:
    // The first column of the scratch query's first row; null when there is none.
    QVariant scratchValue(const QString& sql, const QVariantMap& params);

    db::DataModule& dm_;
};

}  // namespace kelvora
