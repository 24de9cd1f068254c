/*
 * Runs the invoice dialog: the operator picks a kind, a customer, dates and basket lines, or an
 * existing invoice to cancel, and "Igen" has the invoice made. FormShow opens the datasets, binds
 * the controls once and returns the form to a cash forint invoice dated today. The datasets'
 * current rows are the shared state: the customer, the language and the invoice to cancel are read
 * from them, not from the controls. onYesClicked stores pending edits, collects the facts for the
 * refusal checks, asks for confirmation, calls makeInvoice, and then refreshes the lists and
 * prints. The nested dialogs and the printing come in through Dialogs, and each is tested for null
 * before use.
 */
#include "frontdesk/cashdesk/Szamlatelkeszit.h"

#include "core/PaymentMode.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "frontdesk/cashdesk/InvoiceSeller.h"
#include "frontdesk/cashdesk/Szamlara.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Szamlatelkeszit.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {
TSzamlatelkeszit::TSzamlatelkeszit(db::DataModule& dm, Session& session, Dialogs dialogs, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm), session_(session), dialogs_(dialogs), clock_(&Clock::system()),
      ui_(std::make_unique<Ui::TSzamlatelkeszit>()) {
    buildLayout();
}

TSzamlatelkeszit::~TSzamlatelkeszit() = default;

void TSzamlatelkeszit::buildLayout() {
    // The widgets must exist before designed() can look them up by name, so this comes before
    // everything else.
    ui_->setupUi(this);
    forint_ = designed<QRadioButton>(this, "RadioButton5");
    trial_ = designed<QRadioButton>(this, "RadioButton7");
    storno_ = designed<QRadioButton>(this, "RadioButton6");
    euro_ = designed<QRadioButton>(this, "RadioButton8");
    cash_ = designed<QRadioButton>(this, "RadioButton1");
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    activeCustomers_ = designed<QRadioButton>(this, "RadioButton3");
    inactiveCustomers_ = designed<QRadioButton>(this, "RadioButton4");
    completion_ = designed<QDateEdit>(this, "DateTimePicker1");
    issued_ = designed<QDateEdit>(this, "DateTimePicker2");
    due_ = designed<QDateEdit>(this, "DateTimePicker3");
    total_ = designed<QLineEdit>(this, "Edit1");
    order_ = designed<QLineEdit>(this, "Edit2");
    remark_ = designed<QLineEdit>(this, "Edit3");
    rate_ = designed<ui::DBEdit>(this, "DBEdit9");
    customers_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    language_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    customerActive_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    // Each of these edits carries its column name in a "field" property, which FormShow uses to
    // bind them in one loop. The first one also serves there as a sign of whether binding is done.
    customerFields_ = {designed<ui::DBEdit>(this, "DBEdit1"), designed<ui::DBEdit>(this, "DBEdit2"),
                       designed<ui::DBEdit>(this, "DBEdit3"), designed<ui::DBEdit>(this, "DBEdit4"),
                       designed<ui::DBEdit>(this, "DBEdit5"), designed<ui::DBEdit>(this, "DBEdit6"),
                       designed<ui::DBEdit>(this, "DBEdit7"), designed<ui::DBEdit>(this, "DBEdit8"),
                       designed<ui::DBEdit>(this, "DBEdit10")};
    basket_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    stornoList_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    invoicePanel_ = designed<QGroupBox>(this, "Panel1");
    stornoPanel_ = designed<QGroupBox>(this, "Panel5");

    forint_->setChecked(true);
    cash_->setChecked(true);
    activeCustomers_->setChecked(true);
    basket_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stornoList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A Qt view does not take ownership of its delegate; the grid is given as parent so that the
    // delegate is deleted with it.
    stornoList_->setItemDelegate(new InvoiceListDelegate(stornoList_));
    colourInvoiceLegend(designed<QLabel>(this, "Label6"), designed<QLabel>(this, "Label7"),
                        designed<QLabel>(this, "Label8"), designed<QLabel>(this, "Label9"));
    stornoPanel_->hide();

    // clicked is emitted for a click, not for setChecked(), so FormShow can reset the buttons
    // without running onKindClicked. The two payment buttons rely on the same thing to keep the
    // due date.
    for (QRadioButton* r : {forint_, trial_, storno_, euro_})
        ui::on(r, &QRadioButton::clicked, this, [this] { onKindClicked(); });
    ui::on(cash_, &QRadioButton::clicked, this, [this] { onCashClicked(); });
    ui::on(transfer_, &QRadioButton::clicked, this, [this] { onTransferClicked(); });
    yesButton_ = designed<QPushButton>(this, "BitBtn1");
    noButton_ = designed<QPushButton>(this, "BitBtn2");
    addCustomerButton_ = designed<QPushButton>(this, "BitBtn3");
    addLineButton_ = designed<QPushButton>(this, "BitBtn4");
    removeLineButton_ = designed<QPushButton>(this, "BitBtn5");
    linesButton_ = designed<QPushButton>(this, "BitBtn7");
    QPushButton* autosize = designed<QPushButton>(this, "BitBtn8");
    QPushButton* editCustomer = designed<QPushButton>(this, "BitBtn9");
    ui::on(yesButton_, &QPushButton::clicked, this, [this] { onYesClicked(); });
    ui::on(noButton_, &QPushButton::clicked, this, [this] { onNoClicked(); });
    ui::on(addCustomerButton_, &QPushButton::clicked, this, [this] { onAddCustomerClicked(); });
    ui::on(addLineButton_, &QPushButton::clicked, this, [this] { onAddLineClicked(); });
    ui::on(removeLineButton_, &QPushButton::clicked, this, [this] { onRemoveLineClicked(); });
    ui::on(linesButton_, &QPushButton::clicked, this, [this] { onInvoiceLinesClicked(); });
    ui::on(stornoList_, &QAbstractItemView::doubleClicked, this, [this] { onInvoiceLinesClicked(); });
    ui::on(autosize, &QPushButton::clicked, this, [this] { onFitColumnsClicked(); });
    ui::on(editCustomer, &QPushButton::clicked, this, [this] { onEditCustomerClicked(); });
    ui::on(activeCustomers_, &QRadioButton::clicked, this, [this] { ReloadCustomers(); });
    ui::on(inactiveCustomers_, &QRadioButton::clicked, this, [this] { ReloadCustomers(); });
    // Picking another customer locks the fields again, so an edit unlocked for one customer does
    // not carry over to the next.
    ui::on(customers_, qOverload<int>(&QComboBox::activated), this, [this] { SetCustomerEditable(false); });
    // activated comes from the operator's choice, not from a change of index by code, so the
    // default languages set here are not stored as a choice.
    ui::on(language_, qOverload<int>(&QComboBox::activated), this, [this] { storeLanguageChoice(); });
    // The order and remark are recoloured once the operator leaves them. The total is filled by
    // code, which editingFinished would not report, so it is followed through textChanged.
    for (QLineEdit* e : {order_, remark_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    ui::on(total_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(total_); });
}

int TSzamlatelkeszit::operatorKey() const { return session_.operatorKey(); }

// Forint is the fallback when none of the other three buttons is checked.
InvoiceKind TSzamlatelkeszit::selectedKind() const {
    if (trial_->isChecked()) return InvoiceKind::Trial;
    if (storno_->isChecked()) return InvoiceKind::Storno;
    if (euro_->isChecked()) return InvoiceKind::Euro;
    return InvoiceKind::Forint;
}

void TSzamlatelkeszit::startInvoice() { exec(); }

void TSzamlatelkeszit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlatelkeszit::FormShow() {
    // Must be taken before openInvoiceLists, after which the dataset can no longer tell whether it
    // was open. A list opened now is fresh; one that was already open may be out of date, and the
    // flag stays false so that the first change to storno rereads it.
    stornoListRead_ = !data_.invoices().isOpen();
    data_.openInvoiceLists();
    data_.showBasket(BasketWorkstation(session_));
    db::Dataset& vevo = data_.customers();
    // Binding is done on the first show only. On later shows the customer list already has its
    // dataset, and the block is skipped.
    if (!customers_->link()->dataset() && customerFields_.first()->link()->dataset() != &vevo) {
        customers_->bindList(&vevo, QStringLiteral("AZON"), QStringLiteral("NEV"));
        for (ui::DBEdit* e : customerFields_) e->bind(&vevo, e->property("field").toString());
        customerActive_->bind(&vevo, QStringLiteral("AKTIV"));
        language_->bindList(&data_.languages(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        basket_->setDataset(&data_.basket());
        basket_->datasetModel()->setColumns({"MEGNEV", "MENNYISEG", "ROVIDMEGNEV", "BRUTTOAR"},
                                            {"MEGNEVEZÉS", "ME.", "MÉ.", "BR.EGY.ÁR"});
        stornoList_->setDataset(&data_.invoices());
        stornoList_->datasetModel()->setColumns(
            {"SORSZAM", "OSSZEG", "MEGNEV", "STORNOOKA", "VEVONEV", "VEVOCIM", "SZAMLAKELTE", "TELJESITESDATUMA",
             "FIZETESIHATARIDO", "FIZETVE", "NYOMTATVADB", "NEV", "DATUM"},
            {"SZÁMLASZÁM", "ÖSSZEG", "FIZ.MÓD", "MEGJEGYZÉS", "VEVŐ", "VEVŐCÍM", "SZÁMLAKELTE", "TELJESÍTÉS",
             "FIZ.HAT.IDŐ", "FIZETVE", "NYOMTATVA", "KEZELŐ", "RÖGZÍTVE"});
    }
    customers_->reload();
    // The list is positioned before the combo box reloads. Language 1 is also the one
    // onKindClicked returns to for the kinds other than euro.
    data_.languages().locate(QStringLiteral("AZON"), 1);
    language_->reload();
    db::Dataset& deviza = data_.currencies();
    // The rate field shows the FORINT column of the current currency row, so the row with key 2
    // has to be current for it.
    deviza.locate(QStringLiteral("AZON"), 2);
    rate_->bind(&deviza, QStringLiteral("FORINT"));

    // setChecked() runs no click handler, so the panels, the locked rate field and the dates below
    // are set by hand to match a cash forint invoice.
    cash_->setChecked(true);
    forint_->setChecked(true);
    invoicePanel_->show();
    stornoPanel_->hide();
    rate_->setEnabled(false);
    ui::setFieldColour(rate_, ui::kSilver);
    // The clock is read once, so the three dates agree even when the form opens around midnight.
    const QDate today = clock_->now().date();
    for (QDateEdit* d : {completion_, issued_, due_}) d->setDate(today);

    RecomputeBasketTotal();
    order_->clear();
    remark_->clear();
    SetCustomerEditable(false);
    ui::CheckRequiredEdits(this, true);
    order_->setFocus();
}

void TSzamlatelkeszit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is swallowed even when "Igen" is disabled, so it cannot reach QDialog and press a
        // default button.
        if (yesButton_->isEnabled()) yesButton_->click();
        return;
    }
    // Escape takes the way of the cancel button, because onNoClicked stores pending edits before
    // it rejects; QDialog's own Escape would not.
    if (event->key() == Qt::Key_Escape) {
        noButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSzamlatelkeszit::SetCustomerEditable(bool on) {
    customerEditable_ = on;
    for (ui::DBEdit* e : customerFields_) {
        e->setEnabled(on);
        ui::setFieldColour(e, on ? QColor(Qt::white) : ui::kSilver);
        // Locked fields stay readable: the receptionist checks the customer before "Igen".
        QPalette p = e->palette();
        // Only the Disabled colour group is changed, so the text of an unlocked field keeps its
        // usual colour. It comes after setFieldColour and starts from the palette the edit has by
        // then.
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

void TSzamlatelkeszit::ReloadCustomers() {
    // The choice between active and inactive customers rests on the inactive button alone, so both
    // radio buttons can share this method.
    data_.showCustomers(inactiveCustomers_->isChecked());
    customers_->reload();
}

void TSzamlatelkeszit::RecomputeBasketTotal() {
    const QVariant sum = data_.basketTotal(operatorKey(), BasketWorkstation(session_));
    QString text;
    // A null sum leaves the total blank, not "0". Otherwise the amount is looked at in hundredths:
    // 1271.00 is 127100 units, divides by 100 and shows as "1271", while 12.5 is 1250 units,
    // leaves 50 and shows as "12.50".
    if (!sum.isNull() && sum.isValid()) {
        const db::Decimal d = sum.userType() == qMetaTypeId<db::Decimal>()
                                  ? sum.value<db::Decimal>()
                                  : db::Decimal::parse(sum.toString()).value_or(db::Decimal());
        // Whole forints, or cents when there are any.
        text = d.rescaled(2).units() % 100 == 0 ? d.rescaled(0).toString() : d.rescaled(2).toString();
    }
    total_->setText(text);
}

void TSzamlatelkeszit::onKindClicked() {
    const InvoiceKind kind = selectedKind();
    // The invoice list is reread at most once per show, and only when storno is chosen, so the
    // other kinds do not wait for it.
    if (kind == InvoiceKind::Storno && !stornoListRead_) {
        data_.rereadInvoices();
        stornoListRead_ = true;
    }
    invoicePanel_->setVisible(kind != InvoiceKind::Storno);
    stornoPanel_->setVisible(kind == InvoiceKind::Storno);
    db::Dataset& languages = data_.languages();
    if (!languages.isOpen()) languages.open();
    if (kind == InvoiceKind::Euro) {
        // With empty settings there is no stored language to look for, and the list stays on the
        // row it had.
        if (!session_.settings().isEmpty())
            languages.locate(QStringLiteral("AZON"), session_.settings().value(QStringLiteral("EUROSZAMLANYELVAZON")));
    } else {
        languages.locate(QStringLiteral("AZON"), 1);
    }
    // Needed after locate, so that the combo box shows the row that makeInvoice will read the
    // language from.
    language_->reload();
    const bool euro = kind == InvoiceKind::Euro;
    rate_->setEnabled(euro);
    ui::setFieldColour(rate_, euro ? QColor(Qt::white) : ui::kSilver);
}

void TSzamlatelkeszit::storeLanguageChoice() {
    db::Dataset& languages = data_.languages();
    // Without a current row there is no key to store, and the earlier choice is left alone.
    if (languages.currentIndex() < 0) return;
    data_.storeEuroLanguage(session_, languages.field(QStringLiteral("AZON")));
}

// Worked out at the click from the issue date shown at that moment; cash passes no payment term.
void TSzamlatelkeszit::onCashClicked() { due_->setDate(invoiceDueDate(issued_->date(), false, 0)); }

void TSzamlatelkeszit::onTransferClicked() {
    // The payment term comes from the session's settings at each click, so a changed setting
    // counts from the next click on.
    const int term = session_.settings().number(QStringLiteral("SZAMLAFIZHATIDO"));
    due_->setDate(invoiceDueDate(issued_->date(), true, term));
}

void TSzamlatelkeszit::onEditCustomerClicked() { SetCustomerEditable(!customerEditable_); }

void TSzamlatelkeszit::onAddCustomerClicked() {
    if (!dialogs_.newCustomer) return;
    ui::ButtonDisabler off(addCustomerButton_);
    dialogs_.newCustomer->exec();
    // Runs whether the new customer was saved or cancelled. The fields are then locked, since
    // another customer may be current by now.
    customers_->reload();
    SetCustomerEditable(false);
}

void TSzamlatelkeszit::onAddLineClicked() {
    if (dialogs_.basketLine) {
        ui::ButtonDisabler off(addLineButton_);
        // Must be set before exec(): the basket dialog reads this property while it is being shown
        // and picks its currency label by it.
        dialogs_.basketLine->setProperty("euro", selectedKind() == InvoiceKind::Euro);
        dialogs_.basketLine->exec();
    }
    // Recomputed whatever the dialog returned, so the total follows the stored basket and not the
    // dialog's result.
    RecomputeBasketTotal();
}

void TSzamlatelkeszit::onRemoveLineClicked() {
    db::Dataset& basket = data_.basket();
    // No current row means there is no key to delete, so the operator is not even asked.
    if (!basket.isOpen() || basket.currentIndex() < 0) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::ButtonDisabler off(removeLineButton_);
    ui::BusyCursor busy;
    // The line is removed first, then the basket is reread and the total computed; in another
    // order the grid or the total would still include it.
    data_.removeBasketLine(basket.field(QStringLiteral("AZON")));
    data_.reloadBasket();
    RecomputeBasketTotal();
}

void TSzamlatelkeszit::onInvoiceLinesClicked() {
    db::Dataset& heads = data_.invoices();
    if (!heads.isOpen() || heads.currentIndex() < 0) return;
    // The lines dataset is moved to the chosen invoice before the dialog is looked at, so it
    // follows the choice even when no lines dialog was given.
    data_.showLinesOf(heads.field(QStringLiteral("AZON")));
    if (!dialogs_.invoiceLines) return;
    ui::ButtonDisabler off(linesButton_);
    dialogs_.invoiceLines->exec();
}

void TSzamlatelkeszit::onFitColumnsClicked() {
    // Sizing is tried only with an open dataset that has rows, as the button can be pressed while
    // the list is empty.
    if (stornoList_->dataset() && stornoList_->dataset()->isOpen() && stornoList_->dataset()->recordCount() > 0)
        stornoList_->AutoSizeColumns();
}

void TSzamlatelkeszit::onNoClicked() {
    // Cancelling drops the invoice but not the edits begun in bound fields, such as a customer's
    // address; they are stored first.
    data_.storePendingEdits();
    reject();
}

void TSzamlatelkeszit::onYesClicked() {
    // Comes first so that the name and address checked below, and the customer the invoice is made
    // for, include what was just typed.
    data_.storePendingEdits();
    const InvoiceKind kind = selectedKind();
    InvoiceRequest request;
    request.kind = kind;
    request.basketLines = data_.basketLineCount(operatorKey(), BasketWorkstation(session_));
    db::Dataset& vevo = data_.customers();
    // Without a current customer the name and address keep their initial values, and
    // invoiceRequestRefusal judges the request as it stands.
    if (vevo.isOpen() && vevo.currentIndex() >= 0) {
        request.customerName = vevo.field(QStringLiteral("NEV")).toString();
        request.customerAddress = vevo.field(QStringLiteral("CIM")).toString();
    }
    db::Dataset& heads = data_.invoices();
    request.stornoSelected = heads.isOpen() && heads.currentIndex() >= 0;
    if (request.stornoSelected) request.selectedCancelled = heads.field(QStringLiteral("STORNOZOTT")).toString();
    // An empty text means no objection. Refusals come before the question, so the operator is not
    // asked to confirm an invoice that would be turned down, and the dialog stays open for
    // corrections.
    if (const QString refusal = invoiceRequestRefusal(request); !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    // A storno invoice keeps the seller of the one it cancels.
    if (kind != InvoiceKind::Storno) {
        const InvoiceSellerData seller = invoiceSeller(dm_.connection(), BasketWorkstation(session_), operatorKey());
        if (const QString refusal = invoiceSellerRefusal(seller); !refusal.isEmpty()) {
            ui::Messages::warning(refusal);
            return;
        }
    }
    if (!ui::Messages::question(QStringLiteral("Valóban elkészítsem a számlát?"))) return;
    try {
        makeInvoice(kind);
    } catch (const db::DbError& e) {
        // A database error that invoiceRefusalText recognises becomes a warning, and the form
        // stays open with its input. An empty text means an unknown error, which is thrown on
        // unchanged.
        const QString refusal = invoiceRefusalText(e.message());
        if (refusal.isEmpty()) throw;
        ui::Messages::warning(refusal);
        return;
    }
    // These steps run only once makeInvoice has returned, because they need the new key. The lists
    // are brought to the new invoice before printing starts, and the dialog accepts last, so an
    // exception on the way leaves it open.
    data_.reloadInvoices(lastInvoice_);
    data_.showLinesOf(lastInvoice_);
    if (dialogs_.printing) dialogs_.printing->printNewInvoice(kind);
    data_.reloadBasket();
    accept();
}

// Copies the form and the current rows into a NewInvoice and hands it to the data layer. It checks
// nothing itself and relies on onYesClicked having done so.
void TSzamlatelkeszit::makeInvoice(InvoiceKind kind) {
    NewInvoice invoice;
    // The enumerator's number itself is passed on, so reordering InvoiceKind would change what the
    // data layer receives.
    invoice.kind = static_cast<int>(kind);
    invoice.fromBasket = madeFromBasket(kind);
    invoice.workstation = BasketWorkstation(session_);
    invoice.operatorKey = operatorKey();
    invoice.issued = issued_->date();
    invoice.language = data_.languages().field(QStringLiteral("AZON"));
    invoice.remark = remark_->text();
    // Customer, payment mode, completion and due dates and order text are filled only for kinds
    // made from the basket; for the others they keep NewInvoice's initial values. Issue date,
    // language and remark are given for all kinds.
    if (invoice.fromBasket) {
        invoice.customer = data_.customers().field(QStringLiteral("AZON"));
        // Whatever is not cash counts as transfer; the transfer button itself is not read.
        invoice.paymentMode = paymentKey(cash_->isChecked() ? PaymentMode::Cash : PaymentMode::Transfer);
        invoice.completion = completion_->date();
        invoice.due = due_->date();
        invoice.order = order_->text();
    }
    // Assigned only when the call returns, so after an exception lastInvoice_ still holds its
    // earlier value.
    lastInvoice_ = data_.makeInvoice(invoice);
}

}  // namespace kelvora
