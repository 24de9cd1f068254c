/*
 * Builds the invoice dialog in code, binds its widgets to shared datasets when it is shown, and
 * turns the operator's choices into one stored-procedure call. FormShow resets the form at each
 * show event; the click handlers then move dataset cursors, and the invoice is made from the
 * current rows of those datasets as much as from the widgets. "Igen" posts pending edits, checks
 * the request, asks for confirmation, runs makeInvoice in a transaction, rereads the new invoice
 * and only then starts printing. Query1 and the datasets are shared through the data module, so
 * each use closes them before changing SQL or parameters.
 */
#include "frontdesk/cashdesk/SzamlatelkeszitUnit.h"

#include "core/Clock.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// Shared by stornoListColour and the legend under the list, so the two cannot drift apart.
const QColor kMaroon(0x80, 0x00, 0x00);

// Opens the dataset only if it is closed; one that is already open keeps its rows and its current
// position.
db::Dataset& opened(db::DataModule& dm, const QString& name) {
    db::Dataset& d = dm.dataset(name);
    if (!d.isOpen()) d.open();
    return d;
}

// The storno list's rows in their colours; FIZETVE keeps the grid's check box.
class StornoListDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    // The option arrives const, so the text colour is set on a copy and the base class paints with
    // that copy. The row's fields are looked up by name, so the column order of the grid does not
    // matter here.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        const db::Dataset* d = model ? model->dataset() : nullptr;
        // With another kind of model, or a row past the end of the dataset, no value is read and
        // the cell is painted in its ordinary colours.
        if (d && index.row() < d->recordCount()) {
            const auto at = [&](const char* f) { return d->value(index.row(), d->fieldIndex(QString::fromLatin1(f))); };
            o.palette.setColor(QPalette::Text, stornoListColour(at("STORNOZOTT").toString(),
                                                                !at("STORNOSZAMLAAZON").isNull(),
                                                                at("FIZMODAZON").toInt()));
        }
        ui::GridCellDelegate::paint(painter, o, index);
    }
};

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    d->setMinimumWidth(120);
    return d;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default and would take Enter when focused. With that off,
    // Enter reaches keyPressEvent, which treats it as "Igen" whichever button has the focus.
    b->setAutoDefault(false);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QLabel* legend(QWidget* parent, const QString& text, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

}  // namespace

// The cancelled flag is tested first, so payment mode matters only for "F" rows: mode 1 gives
// blue, another mode dark green. For other values the colour depends on whether the row points to
// an invoice it cancels. A storno head written by makeInvoice has "T" and a STORNOSZAMLAAZON, so
// it is maroon; "T" without that key is gray.
QColor stornoListColour(const QString& cancelled, bool cancelsAnother, int paymentMode) {
    if (cancelled == QLatin1String("F")) return paymentMode == 1 ? QColor(Qt::blue) : QColor(Qt::darkGreen);
    return cancelsAnother ? kMaroon : QColor(Qt::gray);
}

// Starts on the system clock, which setClock can replace before the dialog is shown. No dataset is
// touched here; binding waits for FormShow.
TSzamlatelkeszit::TSzamlatelkeszit(db::DataModule& dm, Dialogs dialogs, QWidget* parent)
    : QDialog(parent), dm_(dm), dialogs_(dialogs), clock_(&Clock::system()) {
    setObjectName(QStringLiteral("Szamlatelkeszit"));
    setWindowTitle(QStringLiteral("Számlát elkészít"));
    setModal(true);
    buildLayout();
}

// Creates the widgets and connections only. Object names matter: button() finds push buttons by
// them, so renaming one breaks the key handling and the disabling of buttons during an action.
void TSzamlatelkeszit::buildLayout() {
    auto* kinds = new QGroupBox(this);
    kinds->setObjectName(QStringLiteral("GroupBox1"));
    forint_ = radio(kinds, "RadioButton5", QStringLiteral("Forint számla"));
    trial_ = radio(kinds, "RadioButton7", QStringLiteral("Próba számla"));
    storno_ = radio(kinds, "RadioButton6", QStringLiteral("Stornó számla"));
    euro_ = radio(kinds, "RadioButton8", QStringLiteral("Euro számla"));
    auto* kindRow = new QHBoxLayout(kinds);
    for (QRadioButton* r : {forint_, trial_, storno_, euro_}) {
        kindRow->addWidget(r);
        // Connected to clicked, which setChecked() does not emit. FormShow can therefore reset the
        // choice without running this handler, and has to set the panels and the rate field
        // itself.
        connect(r, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { KindClick(); }); });
    }
    kindRow->addStretch();
    forint_->setChecked(true);

    invoicePanel_ = new QGroupBox(QStringLiteral("Eredeti vagy próba számla készítése"), this);
    invoicePanel_->setObjectName(QStringLiteral("Panel1"));

    // Header: payment, dates, order number, remark, language and the euro rate.
    auto* header = new QGroupBox(invoicePanel_);
    header->setObjectName(QStringLiteral("Panel2"));
    auto* payment = new QGroupBox(QStringLiteral("Fizetés :"), header);
    payment->setObjectName(QStringLiteral("GroupBox2"));
    // Radio buttons exclude each other within their parent widget, so payment needs its own group
    // box to stay independent of the invoice kind above.
    cash_ = radio(payment, "RadioButton1", QStringLiteral("Készpénz"));
    transfer_ = radio(payment, "RadioButton2", QStringLiteral("Átutalás"));
    auto* payRow = new QVBoxLayout(payment);
    payRow->addWidget(cash_);
    payRow->addWidget(transfer_);
    cash_->setChecked(true);
    connect(cash_, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { RadioButton1Click(); }); });
    connect(transfer_, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { RadioButton2Click(); }); });
    completion_ = datePicker(header, "DateTimePicker1");
    issued_ = datePicker(header, "DateTimePicker2");
    due_ = datePicker(header, "DateTimePicker3");
    order_ = new QLineEdit(header);
    order_->setObjectName(QStringLiteral("Edit2"));
    order_->setMaxLength(40);
    remark_ = new QLineEdit(header);
    remark_->setObjectName(QStringLiteral("Edit3"));
    remark_->setMaxLength(500);
    language_ = new ui::DBLookupComboBox(header);
    language_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    rate_ = new ui::DBEdit(header);
    rate_->setObjectName(QStringLiteral("DBEdit9"));
    rate_->setMaximumWidth(90);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(rate_);
    rateRow->addWidget(new QLabel(QStringLiteral("HUF"), header));
    rateRow->addStretch();
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Telj.idő :"), completion_);
    dates->addRow(QStringLiteral("Száml.kelte :"), issued_);
    dates->addRow(QStringLiteral("Fiz.hat.idő :"), due_);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Megrend.sz.:"), order_);
    texts->addRow(QStringLiteral("Megjegyzés:"), remark_);
    texts->addRow(QStringLiteral("Nyelv :"), language_);
    texts->addRow(QStringLiteral("1 EUR ="), rateRow);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->addWidget(payment);
    headerRow->addLayout(dates);
    headerRow->addLayout(texts, 1);

    // Customer: the list, its buttons and the nine data fields.
    auto* customer = new QGroupBox(QStringLiteral("Vevő"), invoicePanel_);
    customer->setObjectName(QStringLiteral("Panel3"));
    customers_ = new ui::DBLookupComboBox(customer);
    customers_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    customers_->setMaxVisibleItems(20);
    customers_->setMinimumWidth(260);
    auto* addCustomer = pushButton(customer, "BitBtn3", QStringLiteral("+"), QStringLiteral("Új vevő felvétel"));
    auto* editCustomer =
        pushButton(customer, "BitBtn9", QStringLiteral("M"), QStringLiteral("Kiválasztott vevő adatainak módosítása"));
    customerActive_ = new ui::TMyDBCheckBox(customer);
    customerActive_->setObjectName(QStringLiteral("MyDBCheckBox1"));
    customerActive_->setText(QStringLiteral("Aktív"));
    activeCustomers_ = radio(customer, "RadioButton3", QStringLiteral("Aktív"));
    inactiveCustomers_ = radio(customer, "RadioButton4", QStringLiteral("Inaktív"));
    activeCustomers_->setChecked(true);
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(QStringLiteral("Vevők :"), customer));
    pick->addWidget(customers_, 1);
    pick->addWidget(addCustomer);
    pick->addWidget(editCustomer);
    pick->addWidget(customerActive_);
    pick->addWidget(activeCustomers_);
    pick->addWidget(inactiveCustomers_);
    // This table and names below run in parallel: entry i of one belongs to entry i of the other.
    // DBEdit9 is missing from names because the euro rate field already has it.
    const std::pair<const char*, const char*> fields[] = {
        {"NEV", "Név :"},          {"CIM", "Cím :"},           {"TEL", "Tel. :"},
        {"EMAIL", "E-mail :"},     {"ADOSZAM", "Adószám :"},   {"EUADOSZAM", "EU adószám :"},
        {"BANKIBAN", "Bank IBAN :"}, {"BANKSZAMLASZAM", "Bankszámla :"}, {"BANKSWIFT", "Bank Swift :"}};
    const char* names[] = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5",
                           "DBEdit6", "DBEdit7", "DBEdit8", "DBEdit10"};
    auto* customerGrid = new QGridLayout;
    int i = 0;
    for (const auto& [field, caption] : fields) {
        auto* e = new ui::DBEdit(customer);
        e->setObjectName(QString::fromLatin1(names[i]));
        // FormShow reads this property to bind the edit to its column of Vevo.
        e->setProperty("field", QString::fromLatin1(field));
        customerFields_ << e;
        // Three label and edit pairs per row. For i = 4, ADOSZAM, the row is 4 / 3 = 1, the label
        // goes in column (4 % 3) * 2 = 2 and the edit in column 3.
        customerGrid->addWidget(new QLabel(QString::fromUtf8(caption), customer), i / 3, (i % 3) * 2);
        customerGrid->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    auto* customerLayout = new QVBoxLayout(customer);
    customerLayout->addLayout(pick);
    customerLayout->addLayout(customerGrid);

    // Basket.
    auto* basketBox = new QGroupBox(QStringLiteral("Számla tételei"), invoicePanel_);
    basketBox->setObjectName(QStringLiteral("Panel4"));
    basket_ = new ui::TAutosizeDBGrid(basketBox);
    basket_->setObjectName(QStringLiteral("AutosizeDBGrid1"));
    // The basket is changed only through the "+" and "-" buttons, which also recompute the total;
    // typing into a cell would bypass that.
    basket_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* addLine = pushButton(basketBox, "BitBtn4", QStringLiteral("+"));
    auto* removeLine = pushButton(basketBox, "BitBtn5", QStringLiteral("-"));
    total_ = new QLineEdit(basketBox);
    total_->setObjectName(QStringLiteral("Edit1"));
    total_->setReadOnly(true);
    total_->setMaximumWidth(140);
    auto* basketButtons = new QHBoxLayout;
    basketButtons->addWidget(addLine);
    basketButtons->addWidget(removeLine);
    basketButtons->addStretch();
    basketButtons->addWidget(new QLabel(QStringLiteral("Br.összesen :"), basketBox));
    basketButtons->addWidget(total_);
    auto* basketLayout = new QVBoxLayout(basketBox);
    basketLayout->addWidget(basket_);
    basketLayout->addLayout(basketButtons);

    auto* invoiceLayout = new QVBoxLayout(invoicePanel_);
    invoiceLayout->addWidget(header);
    invoiceLayout->addWidget(customer);
    invoiceLayout->addWidget(basketBox, 1);

    // Storno: the outgoing-invoice list.
    stornoPanel_ = new QGroupBox(QStringLiteral("Stornó számla készítése"), this);
    stornoPanel_->setObjectName(QStringLiteral("Panel5"));
    stornoList_ = new ui::TAutosizeDBGrid(stornoPanel_);
    stornoList_->setObjectName(QStringLiteral("AutosizeDBGrid2"));
    stornoList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership, so the grid is also given as the delegate's parent
    // and deletes it.
    stornoList_->setItemDelegate(new StornoListDelegate(stornoList_));
    auto* lines = pushButton(stornoPanel_, "BitBtn7", QStringLiteral("T"), QStringLiteral("Kiválasztott számla tételei"));
    auto* autosize = pushButton(stornoPanel_, "BitBtn8", QStringLiteral("R"));
    auto* stornoButtons = new QHBoxLayout;
    stornoButtons->addWidget(lines);
    stornoButtons->addWidget(autosize);
    stornoButtons->addStretch();
    // These four colours repeat the results of stornoListColour by hand; a change there needs the
    // same change here.
    stornoButtons->addWidget(legend(stornoPanel_, QStringLiteral("Készpénzes"), Qt::blue));
    stornoButtons->addWidget(legend(stornoPanel_, QStringLiteral("Átutalásos"), Qt::darkGreen));
    stornoButtons->addWidget(legend(stornoPanel_, QStringLiteral("Stornó"), kMaroon));
    stornoButtons->addWidget(legend(stornoPanel_, QStringLiteral("Stornózott"), Qt::gray));
    auto* stornoLayout = new QVBoxLayout(stornoPanel_);
    stornoLayout->addWidget(stornoList_, 1);
    stornoLayout->addLayout(stornoButtons);
    // Matches the forint choice checked above. The two panels sit in the same layout with equal
    // stretch, and one of them is visible at a time.
    stornoPanel_->hide();

    auto* yes = pushButton(this, "BitBtn1", QStringLiteral("Igen"));
    auto* no = pushButton(this, "BitBtn2", QStringLiteral("Nem"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addWidget(invoicePanel_, 1);
    layout->addWidget(stornoPanel_, 1);
    layout->addLayout(buttons);
    resize(1100, 700);

    connect(yes, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn1Click(); }); });
    connect(no, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn2Click(); }); });
    connect(addCustomer, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn3Click(); }); });
    connect(addLine, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn4Click(); }); });
    connect(removeLine, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn5Click(); }); });
    connect(lines, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn7Click(); }); });
    // A double click on a row does the same as the "T" button.
    connect(stornoList_, &QAbstractItemView::doubleClicked, this, [this] { ui::runGuarded([this] { BitBtn7Click(); }); });
    connect(autosize, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(editCustomer, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(activeCustomers_, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { ReloadCustomers(); }); });
    connect(inactiveCustomers_, &QRadioButton::clicked, this, [this] { ui::runGuarded([this] { ReloadCustomers(); }); });
    // activated is emitted for the user's choice, not for changes made by code. Picking another
    // customer locks the fields again, so an edit meant for one customer is not continued on the
    // next.
    connect(customers_, qOverload<int>(&QComboBox::activated), this, [this] { SetCustomerEditable(false); });
    connect(language_, qOverload<int>(&QComboBox::activated), this, [this] { ui::runGuarded([this] { storeLanguageChoice(); }); });
    for (QLineEdit* e : {order_, remark_})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // The total is read-only and set by code, so editingFinished would not follow it; textChanged
    // is emitted for setText as well.
    connect(total_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(total_); });
}

// Searches all descendants by object name and gives null when there is no match, which the key
// handler checks for.
QPushButton* TSzamlatelkeszit::button(const QString& name) const { return findChild<QPushButton*>(name); }

// Takes the key from the current row of Alk, so that dataset must be open and stand on the
// operator before a basket query runs.
int TSzamlatelkeszit::operatorKey() const { return dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON")).toInt(); }

// Forint is the fallback: it is returned when none of the other three buttons is checked.
InvoiceKind TSzamlatelkeszit::selectedKind() const {
    if (trial_->isChecked()) return InvoiceKind::Trial;
    if (storno_->isChecked()) return InvoiceKind::Storno;
    if (euro_->isChecked()) return InvoiceKind::Euro;
    return InvoiceKind::Forint;
}

// Runs modally and returns once the dialog is accepted or rejected. The reset happens through
// showEvent, so the same object can serve one invoice after another.
void TSzamlatelkeszit::startInvoice() { exec(); }

void TSzamlatelkeszit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlatelkeszit::FormShow() {
    // Datasets that are already open are left as they are, so their rows are not reread at this
    // point.
    for (const char* name : {"Alk", "Vevo", "Elado", "Szamlara", "Szamlacikk", "Szamlafej", "Afakulcs", "Szamlanyelv",
                             "Deviza", "Iranyitoszam"})
        opened(dm_, QString::fromLatin1(name));
    db::Dataset& vevo = dm_.dataset(QStringLiteral("Vevo"));
    // Binding is needed once in the dialog's life. On a later showing the first customer field is
    // already on Vevo, so the block is skipped and only the lists are reloaded below.
    if (!customers_->link()->dataset() && customerFields_.first()->link()->dataset() != &vevo) {
        customers_->bindList(&vevo, QStringLiteral("AZON"), QStringLiteral("NEV"));
        for (ui::DBEdit* e : customerFields_) e->bind(&vevo, e->property("field").toString());
        customerActive_->bind(&vevo, QStringLiteral("AKTIV"));
        language_->bindList(&dm_.dataset(QStringLiteral("Szamlanyelv")), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        basket_->setDataset(&dm_.dataset(QStringLiteral("Szamlara")));
        // The two lists pair up by position: field names first, then their headings. A column
        // added to one needs its heading at the same place in the other. The same holds for the
        // storno list.
        basket_->datasetModel()->setColumns({"MEGNEV", "MENNYISEG", "ROVIDMEGNEV", "BRUTTOAR"},
                                            {"MEGNEVEZÉS", "ME.", "MÉ.", "BR.EGY.ÁR"});
        stornoList_->setDataset(&dm_.dataset(QStringLiteral("Szamlafej")));
        stornoList_->datasetModel()->setColumns(
            {"SORSZAM", "OSSZEG", "MEGNEV", "STORNOOKA", "VEVONEV", "VEVOCIM", "SZAMLAKELTE", "TELJESITESDATUMA",
             "FIZETESIHATARIDO", "FIZETVE", "NYOMTATVADB", "NEV", "DATUM"},
            {"SZÁMLASZÁM", "ÖSSZEG", "FIZ.MÓD", "MEGJEGYZÉS", "VEVŐ", "VEVŐCÍM", "SZÁMLAKELTE", "TELJESÍTÉS",
             "FIZ.HAT.IDŐ", "FIZETVE", "NYOMTATVA", "KEZELŐ", "RÖGZÍTVE"});
    }
    customers_->reload();
    // The cursor moves before reload() so that the box can show the new current row. makeInvoice
    // reads the language from this cursor, not from the widget.
    dm_.dataset(QStringLiteral("Szamlanyelv")).locate(QStringLiteral("AZON"), 1);
    language_->reload();
    db::Dataset& deviza = dm_.dataset(QStringLiteral("Deviza"));
    // The rate field edits the current row of Deviza, so the cursor must stand on the row with
    // AZON 2 when the user types a rate.
    deviza.locate(QStringLiteral("AZON"), 2);
    rate_->bind(&deviza, QStringLiteral("FORINT"));

    // setChecked() runs no click handler, so the panels, the rate field and the dates are put in
    // their starting state by the lines that follow.
    cash_->setChecked(true);
    forint_->setChecked(true);
    invoicePanel_->show();
    stornoPanel_->hide();
    rate_->setEnabled(false);
    ui::setFieldColour(rate_, ui::kSilver);
    // Read once for the three fields, so they agree even if midnight passes meanwhile.
    const QDate today = clock_->now().date();
    for (QDateEdit* d : {completion_, issued_, due_}) d->setDate(today);

    RecomputeBasketTotal();
    order_->clear();
    remark_->clear();
    SetCustomerEditable(false);
    // Comes after the total, order number and remark have their starting values, so the check sees
    // this showing's contents.
    ui::CheckRequiredEdits(this, true);
    order_->setFocus();
}

// Both keys are handled before QDialog sees them. Enter clicks "Igen" if it is enabled and is
// otherwise swallowed. Escape clicks "Nem" because QDialog's own handling would reject at once and
// skip the posting of pending edits in BitBtn2Click.
void TSzamlatelkeszit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QPushButton* yes = button(QStringLiteral("BitBtn1")); yes && yes->isEnabled()) yes->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (QPushButton* no = button(QStringLiteral("BitBtn2"))) no->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Switches the widgets only and writes nothing to Vevo. An edit still pending when the fields are
// locked is posted later, by "Igen" or "Nem".
void TSzamlatelkeszit::SetCustomerEditable(bool on) {
    customerEditable_ = on;
    for (ui::DBEdit* e : customerFields_) {
        e->setEnabled(on);
        ui::setFieldColour(e, on ? QColor(Qt::white) : ui::kSilver);
        // Locked fields stay readable: the receptionist checks the customer before "Igen".
        QPalette p = e->palette();
        // Qt draws disabled text from the Disabled colour group, so black has to be set there; the
        // ordinary text colour would have no effect.
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

// Swaps the query behind the shared Vevo dataset, so the bound customer fields and the invoice's
// customer follow it too. The dataset is closed before its SQL changes, and the combo box is
// reloaded after the new rows are there.
void TSzamlatelkeszit::ReloadCustomers() {
    db::Dataset& vevo = dm_.dataset(QStringLiteral("Vevo"));
    vevo.close();
    vevo.setSql(inactiveCustomers_->isChecked() ? QStringLiteral("select * from VEVO where aktiv='F' order by nev")
                                                : QStringLiteral("select * from VEVO where aktiv='T' order by nev"));
    vevo.open();
    customers_->reload();
}

// Sums in the database instead of over the grid rows, limited to this operator's lines. An empty
// basket gives a NULL sum, which leaves the field blank and not "0".
void TSzamlatelkeszit::RecomputeBasketTotal() {
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.close();
    q.setSql(QStringLiteral("select sum(bruttoar*mennyiseg) from Szamlara where alkazon=:Alk"));
    q.setParam(QStringLiteral("Alk"), operatorKey());
    q.open();
    const QVariant sum = q.eof() ? QVariant() : q.field(0);
    q.close();
    QString text;
    if (!sum.isNull() && sum.isValid()) {
        // A decimal from the driver is used as it is; any other type goes through its text, and
        // text that does not parse counts as zero. The value is then tested in hundredths: 1500.00
        // is 150000 units, remainder 0, shown without decimals; 12.50 is 1250 units, remainder 50,
        // shown with two.
        const db::Decimal d = sum.userType() == qMetaTypeId<db::Decimal>() ? sum.value<db::Decimal>()
                                                                           : db::Decimal::parse(sum.toString()).value_or(db::Decimal());
        // Whole forints, or cents when there are any.
        text = d.rescaled(2).units() % 100 == 0 ? d.rescaled(0).toString() : d.rescaled(2).toString();
    }
    total_->setText(text);
}

// Follows the checked button: swaps the panels, moves the language cursor and opens the rate field
// for euro invoices only.
void TSzamlatelkeszit::KindClick() {
    const InvoiceKind kind = selectedKind();
    invoicePanel_->setVisible(kind != InvoiceKind::Storno);
    stornoPanel_->setVisible(kind == InvoiceKind::Storno);
    db::Dataset& languages = opened(dm_, QStringLiteral("Szamlanyelv"));
    if (kind == InvoiceKind::Euro) {
        db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
        // Euro invoices start with the language kept by storeLanguageChoice. If Ibini is closed,
        // the language cursor stays where it was.
        if (ibini.isOpen()) languages.locate(QStringLiteral("AZON"), ibini.field(QStringLiteral("EUROSZAMLANYELVAZON")));
    } else {
        languages.locate(QStringLiteral("AZON"), 1);
    }
    // Must follow the locate calls, or the box could go on showing the previous language.
    language_->reload();
    const bool euro = kind == InvoiceKind::Euro;
    rate_->setEnabled(euro);
    ui::setFieldColour(rate_, euro ? QColor(Qt::white) : ui::kSilver);
}

// Keeps the picked language in Ibini, where KindClick finds it the next time "Euro" is chosen.
void TSzamlatelkeszit::storeLanguageChoice() {
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    db::Dataset& languages = dm_.dataset(QStringLiteral("Szamlanyelv"));
    // Without a settings row to write to or a language row to read from, nothing is stored and the
    // choice holds for this showing only.
    if (!ibini.isOpen() || ibini.recordCount() == 0 || languages.currentIndex() < 0) return;
    db::ActionGuard guard(dm_.connection());
    ibini.edit();
    ibini.setField(QStringLiteral("EUROSZAMLANYELVAZON"), languages.field(QStringLiteral("AZON")));
    ibini.post();
    dm_.commitRetaining();
    guard.commit();
}

void TSzamlatelkeszit::RadioButton1Click() { due_->setDate(invoiceDueDate(issued_->date(), false, 0)); }

// Counts the payment term from the issue date as it stands at the click. A missing Ibini row gives
// a term of 0.
void TSzamlatelkeszit::RadioButton2Click() {
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    const int term = ibini.isOpen() && ibini.recordCount() > 0 ? ibini.field(QStringLiteral("SZAMLAFIZHATIDO")).toInt() : 0;
    due_->setDate(invoiceDueDate(issued_->date(), true, term));
}

void TSzamlatelkeszit::BitBtn9Click() { SetCustomerEditable(!customerEditable_); }

void TSzamlatelkeszit::BitBtn3Click() {
    if (!dialogs_.newCustomer) return;
    ui::ButtonDisabler off(button(QStringLiteral("BitBtn3")));
    dialogs_.newCustomer->exec();
    // The list is reloaded whether or not the dialog added a customer, since its result is not
    // checked.
    customers_->reload();
    SetCustomerEditable(false);
}

void TSzamlatelkeszit::BitBtn4Click() {
    if (dialogs_.basketLine) {
        ui::ButtonDisabler off(button(QStringLiteral("BitBtn4")));
        // Set before every exec() because the dialog object is reused and would otherwise keep the
        // value from the previous line.
        dialogs_.basketLine->setProperty("euro", selectedKind() == InvoiceKind::Euro);
        dialogs_.basketLine->exec();
    }
    // Runs even when there is no dialog, so the total is refreshed in either case.
    RecomputeBasketTotal();
}

// Deletes the current basket row by its key, after confirmation. The inner block ends the
// transaction guard before the basket is reread, so the grid and the total show the committed
// state.
void TSzamlatelkeszit::BitBtn5Click() {
    db::Dataset& basket = dm_.dataset(QStringLiteral("Szamlara"));
    if (!basket.isOpen() || basket.currentIndex() < 0) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::ButtonDisabler off(button(QStringLiteral("BitBtn5")));
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Szamlara_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), basket.field(QStringLiteral("AZON")));
        p.execute();
        dm_.commitRetaining();
        guard.commit();
    }
    basket.close();
    basket.open();
    RecomputeBasketTotal();
}

// Loads the selected invoice's lines into the shared Szamlatetel dataset before the dialog opens.
// The dataset is closed first so that the new key takes effect on opening.
void TSzamlatelkeszit::BitBtn7Click() {
    db::Dataset& heads = dm_.dataset(QStringLiteral("Szamlafej"));
    if (!heads.isOpen() || heads.currentIndex() < 0) return;
    db::Dataset& lines = dm_.dataset(QStringLiteral("Szamlatetel"));
    lines.close();
    lines.setParam(QStringLiteral("azon"), heads.field(QStringLiteral("AZON")));
    lines.open();
    if (!dialogs_.invoiceLines) return;
    ui::ButtonDisabler off(button(QStringLiteral("BitBtn7")));
    dialogs_.invoiceLines->exec();
}

void TSzamlatelkeszit::BitBtn8Click() {
    if (stornoList_->dataset() && stornoList_->dataset()->isOpen() && stornoList_->dataset()->recordCount() > 0)
        stornoList_->AutoSizeColumns();
}

// A dataset that is unknown, closed or in Browse state has nothing to post. Otherwise the edit is
// posted in a transaction of its own, so datasets posted earlier stay saved if a later one fails.
void TSzamlatelkeszit::postPending(const QString& name) {
    db::Dataset* d = dm_.findDataset(name);
    if (!d || !d->isOpen() || d->state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    d->post();
    dm_.commitRetaining();
    guard.commit();
}

// Declining the invoice does not discard edits: changes to the customer, the settings and the rate
// are saved before the dialog closes. If a post throws, reject() is not reached and the dialog
// stays open.
void TSzamlatelkeszit::BitBtn2Click() {
    for (const char* name : {"Vevo", "Ibini", "Deviza"}) postPending(QString::fromLatin1(name));
    reject();
}

void TSzamlatelkeszit::BitBtn1Click() {
    // Done before anything is read or asked, so these edits are saved even if the invoice is then
    // refused or the question is answered with no.
    for (const char* name : {"Vevo", "Ibini", "Deviza"}) postPending(QString::fromLatin1(name));
    const InvoiceKind kind = selectedKind();
    InvoiceRequest request;
    request.kind = kind;
    {
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        q.setSql(QStringLiteral("select count(*) from Szamlara where alkazon=:Alk"));
        q.setParam(QStringLiteral("Alk"), operatorKey());
        q.open();
        // A count query returns one row even for an empty basket, so the field can be read without
        // testing eof().
        request.basketLines = q.field(0).toInt();
        q.close();
    }
    db::Dataset& vevo = dm_.dataset(QStringLiteral("Vevo"));
    if (vevo.isOpen() && vevo.currentIndex() >= 0) {
        request.customerName = vevo.field(QStringLiteral("NEV")).toString();
        request.customerAddress = vevo.field(QStringLiteral("CIM")).toString();
    }
    db::Dataset& heads = dm_.dataset(QStringLiteral("Szamlafej"));
    // Filled for every kind; the rules receive the kind as well and decide what applies. With no
    // current row, selectedCancelled keeps its default.
    request.stornoSelected = heads.isOpen() && heads.currentIndex() >= 0;
    if (request.stornoSelected) request.selectedCancelled = heads.field(QStringLiteral("STORNOZOTT")).toString();
    // An empty text means the request may go on. A refusal leaves the dialog open with its
    // contents, so the operator can correct them.
    if (const QString refusal = invoiceRequestRefusal(request); !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    if (!ui::Messages::question(QStringLiteral("Valóban elkészítsem a számlát?"))) return;
    try {
        makeInvoice(kind);
    } catch (const db::DbError& e) {
        // Database errors with a known refusal text become a warning and the dialog stays open.
        // For others the text is empty, and the plain throw passes on the original exception.
        const QString refusal = invoiceRefusalText(e.message());
        if (refusal.isEmpty()) throw;
        ui::Messages::warning(refusal);
        return;
    }
    // The new head was inserted by the procedure, so the list must be reopened before locate can
    // find it. The head cursor and the line dataset are both put on the new invoice before
    // printing starts.
    heads.close();
    heads.open();
    heads.locate(QStringLiteral("AZON"), lastInvoice_);
    db::Dataset& lines = dm_.dataset(QStringLiteral("Szamlatetel"));
    lines.close();
    lines.setParam(QStringLiteral("azon"), lastInvoice_);
    lines.open();
    if (dialogs_.printing) dialogs_.printing->printNewInvoice(kind);
    // makeInvoice may have deleted these rows in the database; reopening drops them from the
    // dataset too.
    db::Dataset& basket = dm_.dataset(QStringLiteral("Szamlara"));
    basket.close();
    basket.open();
    accept();
}

// Takes the customer, language and storno source from the datasets' current rows, so nothing may
// move those cursors between the checks in BitBtn1Click and this call. An exception skips both
// commits and leaves lastInvoice_ unchanged.
void TSzamlatelkeszit::makeInvoice(InvoiceKind kind) {
    db::Dataset& heads = dm_.dataset(QStringLiteral("Szamlafej"));
    db::Dataset& vevo = dm_.dataset(QStringLiteral("Vevo"));
    const bool fromBasket = madeFromBasket(kind);
    const int op = operatorKey();
    // The head, its lines, its number and the emptied basket land together or not at all.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Szamlat_Elkeszit"));
    p.clearParams();
    p.setParam(QStringLiteral("IBINIAZON"), dm_.dataset(QStringLiteral("Ibini")).field(QStringLiteral("AZON")));
    // The enum's numeric values are handed to the database, so renumbering InvoiceKind would
    // change the type stored with new invoices.
    p.setParam(QStringLiteral("SZAMLATIPUSAZON"), static_cast<int>(kind));
    p.setParam(QStringLiteral("SZAMLAKELTE"), issued_->date());
    p.setParam(QStringLiteral("SZAMLATOMBAZON"), 1);
    p.setParam(QStringLiteral("SZAMLANYELVAZON"), dm_.dataset(QStringLiteral("Szamlanyelv")).field(QStringLiteral("AZON")));
    p.setParam(QStringLiteral("MEGJEGY"), remark_->text());
    p.setParam(QStringLiteral("ALKAZON"), op);
    if (fromBasket) {
        p.setParam(QStringLiteral("VEVOAZON"), vevo.field(QStringLiteral("AZON")));
        // 1 is cash and 2 is transfer. stornoListColour relies on the same 1 to paint cash
        // invoices blue.
        p.setParam(QStringLiteral("FIZMODAZON"), cash_->isChecked() ? 1 : 2);
        p.setParam(QStringLiteral("TELJESITESDATUMA"), completion_->date());
        p.setParam(QStringLiteral("FIZETESIHATARIDO"), due_->date());
        // An empty QVariant stands for NULL: this invoice cancels no other. The list colours test
        // this column with isNull().
        p.setParam(QStringLiteral("STORNOSZAMLAAZON"), QVariant());
        // The column has two uses: the order number for an invoice from the basket, and the
        // cancelled invoice's number for a storno one.
        p.setParam(QStringLiteral("STORNOOKA"), order_->text());
        p.setParam(QStringLiteral("STORNOZOTT"), QStringLiteral("F"));
    } else {
        // A storno invoice repeats the customer, payment mode and dates of the selected head,
        // whatever the hidden invoice panel holds. Issue date, language and remark still come from
        // the form, as set above.
        p.setParam(QStringLiteral("VEVOAZON"), heads.field(QStringLiteral("VEVOAZON")));
        p.setParam(QStringLiteral("FIZMODAZON"), heads.field(QStringLiteral("FIZMODAZON")));
        p.setParam(QStringLiteral("TELJESITESDATUMA"), heads.field(QStringLiteral("TELJESITESDATUMA")));
        p.setParam(QStringLiteral("FIZETESIHATARIDO"), heads.field(QStringLiteral("FIZETESIHATARIDO")));
        p.setParam(QStringLiteral("STORNOSZAMLAAZON"), heads.field(QStringLiteral("AZON")));
        p.setParam(QStringLiteral("STORNOOKA"), heads.field(QStringLiteral("SORSZAM")));
        p.setParam(QStringLiteral("STORNOZOTT"), QStringLiteral("T"));
    }
    p.execute();
    // The new key is kept in a local until the commit is done.
    const int made = p.output(QStringLiteral("SZAMLA_FEJ_AZON")).toInt();
    if (fromBasket) {
        // The basket became this invoice; a storno invoice leaves it for the next one.
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        q.setSql(QStringLiteral("DELETE FROM SZAMLARA where Alkazon=:Alk"));
        q.setParam(QStringLiteral("Alk"), op);
        q.execSql();
    }
    dm_.commitRetaining();
    guard.commit();
    // Set last, so it names a committed invoice; BitBtn1Click uses it to find the new head and its
    // lines.
    lastInvoice_ = made;
}

}  // namespace kelvora
