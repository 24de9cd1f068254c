/*
 * Prints one invoice several times while keeping its print state in the database. Prepare must run
 * before the dialog is shown, since it fixes the mode, the invoice head and the preset number of
 * copies. Confirming then reads the earlier counts and the totals, puts the amount into words, and
 * stores and prints copy by copy. The flag is written as "F" throughout the run and becomes "T"
 * only once the print check has answered yes.
 */
#include "frontdesk/cashdesk/Nyomtatdbszamla.h"

#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "frontdesk/cashdesk/DeskWrites.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Nyomtatdbszamla.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TNyomtatdbszamla::TNyomtatdbszamla(db::DataModule& dm, const Session& session, InvoiceOutput output,
                                   PrintCheck printedCorrectly, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), output_(std::move(output)),
      printedCorrectly_(std::move(printedCorrectly)), ui_(std::make_unique<Ui::TNyomtatdbszamla>()) {
    ui_->setupUi(this);
    copies_ = designed<QLineEdit>(this, "Edit1");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(ok_, &QPushButton::clicked, this, &TNyomtatdbszamla::onOkClicked);
    ui::on(copies_, &QLineEdit::editingFinished, this, &TNyomtatdbszamla::onCopiesEditingFinished);
}

// Mode 1 ignores the invoice argument and looks up the last made invoice at this moment, so call
// it before another one is made. Any mode besides 1 and 2 leaves the copies field and head_ as
// they were.
void TNyomtatdbszamla::Prepare(int mode, int kind, int invoice) {
    mode_ = mode;
    kind_ = kind;
    if (mode == 1) {
        copies_->setText(QStringLiteral("3"));
        head_ = InvoiceDeskData(dm_).lastMadeInvoice();
    } else if (mode == 2) {
        copies_->setText(QStringLiteral("1"));
        head_ = invoice;
    }
}

TNyomtatdbszamla::~TNyomtatdbszamla() = default;

void TNyomtatdbszamla::printNewInvoice(InvoiceKind kind) {
    Prepare(1, static_cast<int>(kind));
    exec();
}

void TNyomtatdbszamla::printCopyOf(int invoice, InvoiceKind kind) {
    Prepare(2, static_cast<int>(kind), invoice);
    exec();
}

void TNyomtatdbszamla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TNyomtatdbszamla::FormShow() {
    ui::CheckRequiredEdits(this, true);
    copies_->setFocus();
    copies_->selectAll();
}

// Enter presses OK from whichever field has the focus, and is swallowed while OK is disabled so
// that QDialog does not act on it.
void TNyomtatdbszamla::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ok_->isEnabled()) ok_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Empty, zero and negative entries become 3 in either mode, so "0" turns into "3". Text that is no
// number, such as "abc", is left for onOkClicked to report.
void TNyomtatdbszamla::onCopiesEditingFinished() {
    ui::RecolourRequiredEdit(copies_);
    bool ok = false;
    const int n = copies_->text().trimmed().toInt(&ok);
    if (copies_->text().trimmed().isEmpty() || (ok && n <= 0)) copies_->setText(QStringLiteral("3"));
}

// Writes the counts, the flag and the amount together, so each call must pass all of them, even
// when just the flag changes.
void TNyomtatdbszamla::storePrint(int printedCopy, int asked, const QString& printed, const InvoiceTotals& totals,
                                  const QString& amountText) {
    RunProcedure(dm_, QStringLiteral("Proc_Szamlafej_Modositas"),
                 {{QStringLiteral("MELYIK"), mode_},
                  {QStringLiteral("AZONOSITO"), head_},
                  {QStringLiteral("NYOMTATVADB"), printedCopy},
                  {QStringLiteral("NYOMTATNI"), asked},
                  {QStringLiteral("NYOMTATVA"), printed},
                  {QStringLiteral("OSSZEG"), QVariant::fromValue(totals.gross)},
                  // The column holds 100 characters; the printed text is whole.
                  {QStringLiteral("KIIRVAOSSZEG"), amountText.left(100)}});
}

void TNyomtatdbszamla::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (copies_->text().trimmed().isEmpty()) copies_->setText(QStringLiteral("3"));
    bool numeric = false;
    const int copies = copies_->text().trimmed().toInt(&numeric);
    if (!numeric) {
        ui::Messages::warning(QStringLiteral("A nyomtatandó darabszám nem szám!"));
        copies_->setFocus();
        return;
    }
    // A kind key that matches no invoice kind is printed as Forint.
    const InvoiceKind kind = invoiceKindFromKey(kind_).value_or(InvoiceKind::Forint);
    int earlierCopies = 0, earlierAsked = 0;
    InvoiceTotals totals;
    QString amountText;
    int printedCopies = 0;
    {
        // Its block closes before the print check is called, so the busy cursor is gone when the
        // operator has to answer.
        ui::BusyCursor busy;
        QVariant language;
        {
            const auto counts = InvoiceDeskData(dm_).printCountsOf(head_);
            if (!counts) throw std::runtime_error("Invoice head " + std::to_string(head_) + " not found");
            earlierCopies = counts->printed;
            earlierAsked = counts->asked;
            language = counts->language;
        }
        try {
            db::ActionGuard guard(dm_.connection());
            totals = readInvoiceTotals(dm_.connection(), head_);
            guard.commit();
        } catch (const db::DbError& e) {
            // A total too large for words is refused before any copy is counted.
            const QString refusal = invoiceRefusalText(e.message());
            // An empty text means the database error is not a known refusal, so it is passed on
            // instead of being shown here.
            if (refusal.isEmpty()) throw;
            ui::Messages::error(refusal);
            return;
        }
        try {
            // Done before the loop, so an amount that cannot be put into words stops the run with
            // nothing stored or printed.
            amountText = invoiceAmountText(kind, totals.roundedGross, totals.gross);
        } catch (const AmountTooLarge& e) {
            ui::Messages::error(QString::fromUtf8(e.what()));
            return;
        }
        const QString version = InvoiceDeskData(dm_).databaseVersion();
        const InvoicePrintText text{amountText, invoiceFooterLine(version, GetBuildNumber())};
        const QString printer = session_.settings().a4Printer().trimmed();
        for (int k = 1; k <= copies; ++k) {
            // The number is stored before the copy is printed, so a failure leaves it one too
            // high. With 3 asked and the second failing, 2 is stored while printedCopies is 1, and
            // mode 1 writes back 1 of 3.
            storePrint(k, copies, QStringLiteral("F"), totals, amountText);
            // A printer that fails ends the print: the count goes back to the copies that came out.
            if (!output_(prepareInvoice(dm_.connection(), head_, kind, totals, text), printer)) {
                // An extra copy does not count towards the invoice: counts of 3 printed and 3
                // asked return to 3 and 3, even if some of the new copies came out.
                if (mode_ == 2)
                    storePrint(earlierCopies, earlierAsked, QStringLiteral("F"), totals, amountText);
                else
                    storePrint(printedCopies, copies, QStringLiteral("F"), totals, amountText);
                return;
            }
            printedCopies = k;
        }
        // The invoice list's language follows the invoice, as the template's labels do.
        InvoiceDeskData(dm_).showLanguage(language);
    }
    // A missing print check counts as a no. The dialog then stays open with the flag still "F",
    // and OK can start another run.
    if (!printedCorrectly_ || !printedCorrectly_()) {
        raise();
        activateWindow();
        return;
    }
    // The loop has overwritten the counts, so mode 2 restores the earlier ones here as well, while
    // mode 1 keeps those of this run.
    if (mode_ == 2)
        storePrint(earlierCopies, earlierAsked, QStringLiteral("T"), totals, amountText);
    else
        storePrint(printedCopies, copies, QStringLiteral("T"), totals, amountText);
    accept();
}

}  // namespace kelvora
