#pragma once
// TNyomtatdbszamla: prints one invoice in the chosen number of copies on the
// workstation's A4 printer ("Nyomtat db számla"), keeps the invoice head's copy count
// and printed flag, and after printing asks whether the copies came out right.
#include "core/CashdeskRoles.h"
#include "core/InvoiceRules.h"
#include "frontdesk/cashdesk/InvoicePrint.h"
#include "frontdesk/invoices/ChosenInvoiceCopy.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class TNyomtatdbszamla;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TNyomtatdbszamla : public QDialog, public NewInvoicePrinting, public ChosenInvoiceCopy {
    Q_OBJECT
public:
    // Whether the operator says the copies printed correctly; the program asks with TNyomtatasrendben.
    using PrintCheck = std::function<bool()>;

    TNyomtatdbszamla(db::DataModule& dm, const Session& session, InvoiceOutput output, PrintCheck printedCorrectly,
                     QWidget* parent = nullptr);
    ~TNyomtatdbszamla() override;

    // Mode 1: the invoice just made (Proc_Szamlat_Elkeszit's SZAMLA_FEJ_AZON), 3 copies;
    // mode 2: a copy of `invoice`, the one chosen in the invoice list, 1 copy. `kind` is the
    // invoice kind key.
    void Prepare(int mode, int kind, int invoice = 0);
    static QString AmountInWords(qint64 n) { return kelvora::AmountInWords(n); }

    // NewInvoicePrinting: Prepare with mode 1, then shown modally.
    void printNewInvoice(InvoiceKind kind) override;
    // ChosenInvoiceCopy: Prepare with mode 2, then shown modally.
    void printCopyOf(int invoice, InvoiceKind kind) override;

    int mode() const { return mode_; }
    int kind() const { return kind_; }
    int head() const { return head_; }

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // "OK": prints.
    void onOkClicked();
    void onCopiesEditingFinished();
    void storePrint(int printedCopy, int asked, const QString& printed, const InvoiceTotals& totals,
                    const QString& amountText);

    db::DataModule& dm_;
    const Session& session_;
    InvoiceOutput output_;
    PrintCheck printedCorrectly_;
    int mode_ = 1;
    int kind_ = 1;
    int head_ = 0;

    std::unique_ptr<Ui::TNyomtatdbszamla> ui_;
    QLineEdit* copies_;
    QPushButton* ok_;
};

}  // namespace kelvora
