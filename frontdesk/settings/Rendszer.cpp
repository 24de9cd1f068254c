/*
 * Runs the settings window, whose controls are bound to the current rows of shared datasets:
 * workstation, operator, seller, system row and required-field list. The constructor binds the
 * controls once; each show opens the datasets, moves to the session's own rows and fills the
 * lists. Ticks and printer choices are committed at once, while typed text waits in its dataset
 * until the row is left or the window closes. Leaving posts what is pending, then returns the
 * datasets to the session's rows and refreshes the session's copies.
 */
#include "frontdesk/settings/Rendszer.h"

#include "ui_Rendszer.h"

#include "core/RowValues.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Decimal.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/SettingsContext.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/Rights.h"
#include "shared/StoredTick.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

namespace kelvora {

namespace {

// Last of the installed entries in each printer list; choosing it stores this text in the column
// like a printer's name.
const QString kDash = QStringLiteral("-");

// The index joins column, combo and design name: 1 is PRINTERBLOKK, held in printers_[1] and drawn
// as ComboBox2.
const char* const kPrinterColumns[3] = {"PRINTERKARTYA", "PRINTERBLOKK", "PRINTERA4"};

bool editing(const db::Dataset& ds) {
    return ds.state() == db::Dataset::State::Edit || ds.state() == db::Dataset::State::Insert;
}

// A list of a dataset's rows by name, on the current row; choosing is left to the window.
void showRows(QComboBox* combo, db::Dataset& d, const char* nameField) {
    const QSignalBlocker block(combo);
    combo->clear();
    if (!d.isOpen()) return;
    // Combo entry n has to be dataset row n, since row numbers are passed straight to the combo
    // here and in followRows, so all rows are fetched first.
    d.fetchAll();
    const int key = d.fieldIndex(QStringLiteral("AZON")), name = d.fieldIndex(QString::fromLatin1(nameField));
    for (int r = 0; r < d.recordCount(); ++r) combo->addItem(d.value(r, name).toString(), d.value(r, key));
    combo->setCurrentIndex(d.currentIndex());
}

// A reset of the dataset rebuilds the list, while a mere move only shifts the selection. nameField
// is kept as a bare pointer, so pass a string literal.
void followRows(QComboBox* combo, db::Dataset& d, const char* nameField) {
    ui::on(&d, &db::Dataset::rowsReset, combo, [combo, &d, nameField] { showRows(combo, d, nameField); });
    ui::on(&d, &db::Dataset::currentChanged, combo, [combo](int row) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(row);
    });
}

// The member credit limit as typed or stored; empty gives 0.
std::optional<db::Decimal> creditLimit(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.metaType() == QMetaType::fromType<db::Decimal>()) return v.value<db::Decimal>();
    // Text of spaces alone counts as empty and gives 0. Other text goes to the parser; when no
    // amount comes back, HClick warns and changes nobody's limit.
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return db::Decimal::fromInt(0);
    return db::Decimal::parse(text);
}

}  // namespace

TRendszer::TRendszer(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, const SettingsRows& rows,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      session_(session), workstationList_(rows.workstations), operatorList_(rows.operators),
      ui_(std::make_unique<Ui::Rendszer>()) {
    ui_->setupUi(this);

    // Both lists have to exist before bindOperatorPart, which dereferences them to set the master
    // and bind the tick.
    windowsDs_ = data_.rightsWindowList();
    fields_ = data_.windowTextFieldList();

    exit_ = designed<QPushButton>(this, "BitBtn1");
    bindWorkstationPart();
    bindOtherPart();
    bindOperatorPart();

    ui::on(exit_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(h_, &QPushButton::clicked, this, [this] { HClick(); });
    ui::on(e_, &QPushButton::clicked, this, [this] { EClick(); });
}

TRendszer::~TRendszer() = default;

// Binds a designed edit to a column and files it under TABLE.COLUMN. The table prefix matters:
// KASSZAELLENOR is bound for the workstation and for the operator, and the two need separate keys.
ui::DBEdit* TRendszer::bindEdit(const char* name, db::Dataset& rows, const char* field) {
    auto* edit = designed<ui::DBEdit>(this, name);
    edit->bind(&rows, QString::fromLatin1(field));
    controls_.insert(QStringLiteral("%1.%2").arg(rows.table().toUpper(), QString::fromLatin1(field)), edit);
    return edit;
}

ui::TMyDBCheckBox* TRendszer::bindCheck(const char* name, db::Dataset& rows, const char* field) {
    auto* check = designed<ui::TMyDBCheckBox>(this, name);
    check->bind(&rows, QString::fromLatin1(field));
    controls_.insert(QStringLiteral("%1.%2").arg(rows.table().toUpper(), QString::fromLatin1(field)), check);
    // Stored at once: the posted tick is committed too.
    ui::CommitEachTick(check);
    return check;
}

void TRendszer::bindWorkstationPart() {
    workstations_ = designed<QComboBox>(this, "DBLookupComboBox1");
    followRows(workstations_, workstationList_, "MEGNEV");
    bindEdit("DBEdit1", workstationList_, "MEGJEGY");
    ui::on(workstations_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // The key is copied before the move, since a dataset reset during it would rebuild the
        // list and its item data.
        const int key = workstations_->itemData(i).toInt();
        ui::runGuarded([this, key] { chooseWorkstation(key); });
        // When the row left could not be stored the list goes back to it.
        const QSignalBlocker block(workstations_);
        workstations_->setCurrentIndex(workstationList_.currentIndex());
    });

    const char* const printerNames[3] = {"ComboBox1", "ComboBox2", "ComboBox3"};
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = designed<QComboBox>(this, printerNames[i]);
        printers_[i] = combo;
        controls_.insert(QStringLiteral("IBINI.%1").arg(QString::fromLatin1(kPrinterColumns[i])), combo);
        ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this, i](int index) {
            const QString name = printers_[i]->itemText(index);
            ui::runGuarded([this, i, name] { choosePrinter(i, name); });
        });
    }

    bindEdit("DBEdit2", workstationList_, "COM");
    bindCheck("MyDBCheckBox1", workstationList_, "SMS");
    bindEdit("DBEdit3", workstationList_, "FRISSITES");
    bindEdit("DBEdit4", workstationList_, "FRISSITES2");
    bindCheck("MyDBCheckBox2", workstationList_, "OLVASOCOMVAN");
    bindEdit("DBEdit5", workstationList_, "OLVASOCOM");
    bindEdit("DBEdit6", workstationList_, "OLVASOCOMBR");
    bindEdit("DBEdit7", workstationList_, "SMTPSERVER");
    bindEdit("DBEdit8", workstationList_, "SMTPPORT");
    bindEdit("DBEdit9", workstationList_, "SMTPUSER");
    // A secret: echoed masked, never written to a log.
    bindEdit("DBEdit10", workstationList_, "SMTPPASSWORD");
    auto* auth = bindCheck("MyDBCheckBox3", workstationList_, "SMTPAUTH");
    // The first connection follows changes of the row's data, the second the box itself; both have
    // to set the two dependent fields.
    ui::on(auth->link(), &ui::FieldLink::dataChanged, this, &TRendszer::updateSmtpFields);
    ui::on(auth, &QCheckBox::toggled, this, &TRendszer::updateSmtpFields);
}

void TRendszer::bindOtherPart() {
    const std::pair<const char*, const char*> checks[] = {{"MyDBCheckBox6", "CAMERA"},
                                                          {"MyDBCheckBox7", "SZERVER"},
                                                          {"MyDBCheckBox8", "TOROLNULLALK"},
                                                          {"MyDBCheckBox9", "VONALKODGENTAG"},
                                                          {"MyDBCheckBox10", "AUTKUPONKIAD"},
                                                          {"MyDBCheckBox11", "KUPONTBESZAMOL"},
                                                          {"MyDBCheckBox12", "INGYENESTBESZAMOL"},
                                                          {"MyDBCheckBox13", "BEVKEREK"},
                                                          {"MyDBCheckBox14", "KAJAINAKTIV"},
                                                          {"MyDBCheckBox15", "IDOSZINKRON"},
                                                          {"MyDBCheckBox16", "EMAILKULDES"},
                                                          {"MyDBCheckBox17", "KULCSKOTELEZO"},
                                                          {"MyDBCheckBox18", "RAKTARNULLAZAS"},
                                                          {"MyDBCheckBox19", "BERLETENTER"},
                                                          {"MyDBCheckBox20", "NAPIJEGYENTER"},
                                                          {"MyDBCheckBox21", "KAJAENTER"},
                                                          {"MyDBCheckBox4", "KASSZAUZENET"},
                                                          {"MyDBCheckBox5", "KASSZAELLENOR"}};
    for (const auto& [name, field] : checks) bindCheck(name, workstationList_, field);
    const std::pair<const char*, const char*> edits[] = {
        {"DBEdit12", "KUPONKIADHATO"},     {"DBEdit13", "ROTATETAGPICTURE"},  {"DBEdit14", "LCDTOROLIDO"},
        {"DBEdit15", "URESIDO"},           {"DBEdit16", "KAJAINAKTIVNAP"},    {"DBEdit17", "SZAMLAFIZHATIDO"},
        {"DBEdit18", "CSAKUJTAGNAKNAP"},   {"DBEdit19", "BERLETLEJAROSSZEG"}, {"DBEdit20", "KULCSAR"},
        {"DBEdit11", "KASSZAUZENETOSSZEG"}};
    for (const auto& [name, field] : edits) bindEdit(name, workstationList_, field);
    auto* currency = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    currency->bind(&workstationList_, QStringLiteral("VALUTAAZON"), &data_.currencies(), QStringLiteral("AZON"),
                   QStringLiteral("MEGNEV"));
    controls_.insert(QStringLiteral("IBINI.VALUTAAZON"), currency);
    auto* seller = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    seller->bind(&workstationList_, QStringLiteral("ELADOAZON"), &data_.sellers(), QStringLiteral("AZON"),
                 QStringLiteral("NEV"));
    controls_.insert(QStringLiteral("IBINI.ELADOAZON"), seller);
    bindCheck("MyDBCheckBox22", data_.systemRow(), "KILEPES");
    // Edits the seller row that is current, the one chooseWorkstation finds by ELADOAZON; HClick
    // reads the amount from the same row.
    bindEdit("DBEdit21", data_.sellers(), "HITELKERET");
    e_ = designed<QPushButton>(this, "BitBtn3");
    h_ = designed<QPushButton>(this, "BitBtn2");
}

void TRendszer::bindOperatorPart() {
    for (int i = 1; i <= 10; ++i) {
        // Named variables keep the bytes alive while bindEdit reads the pointers. For i = 3 they
        // hold DBEditFull3 and FULL3.
        const QByteArray name = QStringLiteral("DBEditFull%1").arg(i).toLatin1();
        const QByteArray field = QStringLiteral("FULL%1").arg(i).toLatin1();
        bindEdit(name.constData(), workstationList_, field.constData());
    }
    bindEdit("DBEdit22", workstationList_, "FUTOSZOVEG");
    bindEdit("DBEdit23", data_.sellers(), "TESISZOVEG2");
    bindEdit("DBEdit24", data_.sellers(), "TESISZOVEG1");

    windowList_ = designed<QComboBox>(this, "DBLookupComboBox4");
    fieldList_ = designed<QComboBox>(this, "DBLookupComboBox5");
    required_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox23");
    // With the window list as master, fields_ follows the current window, so locating another
    // window changes the second list too.
    fields_->setMaster(windowsDs_.get());
    required_->bind(fields_.get(), QStringLiteral("KITOLTENDO"));
    controls_.insert(QStringLiteral("JOGOK.KITOLTENDO"), required_);
    ui::CommitEachTick(required_);
    followRows(windowList_, *windowsDs_, "MEGNEV");
    followRows(fieldList_, *fields_, "MEGNEV");
    ui::on(windowList_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ui::runGuarded([this, i] { windowsDs_->locate(QStringLiteral("AZON"), windowList_->itemData(i)); });
    });
    ui::on(fieldList_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ui::runGuarded([this, i] { fields_->locate(QStringLiteral("AZON"), fieldList_->itemData(i)); });
    });

    operators_ = designed<QComboBox>(this, "DBLookupComboBox6");
    followRows(operators_, operatorList_, "NEV");
    ui::on(operators_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const int key = operators_->itemData(i).toInt();
        ui::runGuarded([this, key] { chooseOperator(key); });
        const QSignalBlocker block(operators_);
        operators_->setCurrentIndex(operatorList_.currentIndex());
    });
    bindEdit("DBEdit25", operatorList_, "BERLETSZUNSZER");
    bindEdit("DBEdit26", operatorList_, "BERLETSZUNNAP");
    const std::pair<const char*, const char*> checks[] = {
        {"MyDBCheckBox24", "BERLETSZUNVAN"},       {"MyDBCheckBox25", "CAPSLOCK"},
        {"MyDBCheckBox26", "KASSZAELLENOR"},       {"MyDBCheckBox27", "VISSZABELEPTETHET"},
        {"MyDBCheckBox28", "CSAKSAJATBTOROL"},     {"MyDBCheckBox29", "CSAKSAJATKTOROL"},
        {"MyDBCheckBox30", "CSAKSAJATTTOROL"},     {"MyDBCheckBox31", "KUPONCSAKUJTAGNAK"},
        {"MyDBCheckBox32", "KUPONCSAK2ALKALOMKOR"}};
    for (const auto& [name, field] : checks) bindCheck(name, operatorList_, field);
}

void TRendszer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Still true from the last exit when the window is shown again; left so, onExitClicked would
    // return without saving or closing.
    closing_ = false;
    ui::runGuarded([this] { FormShow(); });
}

// Each show starts on the session's own rows. The datasets are opened first, then the rows
// located, then the combos filled, because these take over the current row.
void TRendszer::FormShow() {
    for (db::Dataset* d :
         {&data_.systemRow(), &workstationList_, &operatorList_, &data_.currencies(), &data_.sellers()})
        if (!d->isOpen()) d->open();
    data_.systemRow().first();
    // The own rows come from the session: a dialog may have left another row current.
    ownWorkstation_ = OwnWorkstation(dm_, windows_);
    ownOperator_ = LoggedInOperator(dm_, windows_);
    if (ownWorkstation_ > 0) workstationList_.locate(QStringLiteral("AZON"), ownWorkstation_);
    if (ownOperator_ > 0) operatorList_.locate(QStringLiteral("AZON"), ownOperator_);
    workstationList_.fetchAll();
    operatorList_.fetchAll();
    // Names handed over through fillPrinterLists are kept; otherwise the installed printers are
    // asked for at each show.
    if (!printersGiven_) {
        installedPrinters_ = report::installedPrinterNames();
        defaultPrinter_ = report::defaultPrinterName();
    }
    // Needed even though the row is already current: the call then skips the move but still fills
    // the printer lists, finds the seller and sets the SMTP fields. 0 stands for no row.
    chooseWorkstation(workstationList_.currentIndex() >= 0 ? workstationList_.field(QStringLiteral("AZON")).toInt()
                                                           : 0);
    for (auto* combo : findChildren<ui::DBLookupComboBox*>()) combo->reload();
    showRows(workstations_, workstationList_, "MEGNEV");
    showRows(operators_, operatorList_, "NEV");

    // Closed and opened again to read the marks afresh; the master opens first, as fields_ depends
    // on its current row.
    windowsDs_->close();
    fields_->close();
    windowsDs_->open();
    fields_->open();
    fillRequiredLists();
}

// Fills the three lists alike, then selects in each the printer stored for the current
// workstation, or else the default. A direct call also sets printersGiven_, which keeps FormShow
// from replacing the names.
void TRendszer::fillPrinterLists(const QStringList& installed, const QString& defaultName) {
    installedPrinters_ = installed;
    defaultPrinter_ = defaultName;
    printersGiven_ = true;
    db::Dataset& ib = workstationList_;
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = printers_[i];
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(installed);
        combo->addItem(kDash);
        // indexOf gives -1 for a default that is not installed, and max turns this into 0, the
        // first entry. With no printers at all, entry 0 is the dash.
        combo->setCurrentIndex(std::max(0, int(installed.indexOf(defaultName))));
        if (!ib.isOpen() || ib.currentIndex() < 0) continue;
        const QString stored = ib.field(QString::fromLatin1(kPrinterColumns[i])).toString();
        // An empty column leaves the default selected on screen only; nothing is written until the
        // user picks a name.
        if (stored.isEmpty()) continue;
        int at = combo->findText(stored);
        if (at < 0) {
            // A printer of another workstation: shown as stored, though not installed here.
            combo->insertItem(0, stored);
            // With printers P1 and P2 installed and P3 stored, the list becomes P3, P1, P2, dash,
            // and P3 is selected.
            at = 0;
        }
        combo->setCurrentIndex(at);
    }
}

void TRendszer::choosePrinter(int list, const QString& name) {
    db::Dataset& ib = workstationList_;
    db::ActionGuard guard(dm_.connection());
    ib.edit();
    ib.setField(QString::fromLatin1(kPrinterColumns[list]), name);
    ib.post();
    guard.commit();
}

// Moves to another workstation row and refreshes what depends on it. With the current key, or with
// 0, the move is left out and only the refresh runs.
void TRendszer::chooseWorkstation(int key) {
    db::Dataset& ib = workstationList_;
    if (key > 0 && (ib.currentIndex() < 0 || ib.field(QStringLiteral("AZON")).toInt() != key)) {
        db::ActionGuard guard(dm_.connection());
        ib.locate(QStringLiteral("AZON"), key);  // posts the edits of the row left
        guard.commit();
    }
    // fillPrinterLists sets the flag to true. Without the old value put back, names found by one
    // show would pass for given ones and FormShow would not ask again.
    const bool printersGiven = printersGiven_;
    fillPrinterLists(installedPrinters_, defaultPrinter_);
    printersGiven_ = printersGiven;
    if (ib.currentIndex() >= 0) {
        // Without a stored seller the seller dataset keeps its row, and the fields bound to it go
        // on showing that row.
        const QVariant seller = ib.field(QStringLiteral("ELADOAZON"));
        if (!seller.isNull()) data_.sellers().locate(QStringLiteral("AZON"), seller);
    }
    updateSmtpFields();
}

// A key of 0 or less, or that of the current row, does nothing. Otherwise the move may post edits
// of the operator left, so it is committed.
void TRendszer::chooseOperator(int key) {
    db::Dataset& alk = operatorList_;
    if (key <= 0 || (alk.currentIndex() >= 0 && alk.field(QStringLiteral("AZON")).toInt() == key)) return;
    db::ActionGuard guard(dm_.connection());
    alk.locate(QStringLiteral("AZON"), key);
    guard.commit();
}

// User and password can be typed only while authentication is ticked; otherwise both are disabled
// and silver.
void TRendszer::updateSmtpFields() {
    auto* auth = qobject_cast<QCheckBox*>(control(QStringLiteral("IBINI.SMTPAUTH")));
    if (!auth) return;
    for (const char* column : {"IBINI.SMTPUSER", "IBINI.SMTPPASSWORD"}) {
        QWidget* w = control(QString::fromLatin1(column));
        if (!w) continue;
        w->setEnabled(auth->isChecked());
        ui::setFieldColour(w, auth->isChecked() ? QColor(Qt::white) : ui::kSilver);
    }
}

void TRendszer::fillRequiredLists() {
    showRows(windowList_, *windowsDs_, "MEGNEV");
    showRows(fieldList_, *fields_, "MEGNEV");
}

// Applies the stored required marks to the edits the registry finds. Marking waits until the loop
// has ended, so the reset of a later entry cannot wipe a mark already set.
void TRendszer::recolourRequiredFields() {
    ui::RightsRegistry rights(dm_, windows_, session_.operatorKey());
    QList<QLineEdit*> marked;
    for (const RequiredFieldMark& mark : data_.requiredFieldMarks(rights.programKey())) {
        QLineEdit* edit = ui::asPlainEdit(rights.FindComponentByName(mark.window, mark.component));
        if (!edit) continue;
        if (ui::fieldColour(edit) != ui::kSilver) ui::resetFieldColour(edit);
        if (mark.required) marked << edit;
    }
    for (QLineEdit* edit : marked) ui::MarkRequiredEdit(edit);
}

// Each call has its own guard, so a dataset committed earlier stays stored when a later one fails.
// A closed dataset or one without pending edits is left alone.
void TRendszer::postAndCommit(db::Dataset& dataset) {
    if (!dataset.isOpen() || !editing(dataset)) return;
    db::ActionGuard guard(dm_.connection());
    dataset.post();
    guard.commit();
}

// Has to run before returnOwnRows, whose locate calls would otherwise post the edits of the rows
// they leave.
void TRendszer::dropEdits() {
    for (db::Dataset* d : {&data_.sellers(), &workstationList_, &operatorList_, &data_.systemRow()})
        if (editing(*d)) d->cancel();
    if (editing(*fields_)) fields_->cancel();
}

// Puts the datasets back on the session's rows. The settings and the operator row are then read
// anew from the database, so pending edits have to be posted or cancelled first.
void TRendszer::returnOwnRows() {
    if (db::Dataset& ib = workstationList_; ib.isOpen() && ownWorkstation_ > 0)
        ib.locate(QStringLiteral("AZON"), ownWorkstation_);
    if (db::Dataset& alk = operatorList_; alk.isOpen() && ownOperator_ > 0)
        alk.locate(QStringLiteral("AZON"), ownOperator_);
    // The seller and every other row the session keeps go back too.
    session_.positionRows(dm_);
    // What the settings window stored of the own rows is what every window reads from now on.
    if (ownWorkstation_ > 0) session_.setSettings(WorkstationSettings::read(dm_.connection(), ownWorkstation_));
    if (ownOperator_ > 0) session_.setOperatorRow(ReadRowByKey(dm_.connection(), QStringLiteral("ALK"), ownOperator_));
}

// Returns true when everything was stored or the window is already closing. False covers both
// staying open and closing with the edits dropped, so it does not tell whether the window is still
// shown.
bool TRendszer::onExitClicked() {
    if (closing_) return true;
    QString failure;
    bool refused = false;
    try {
        ui::BusyCursor busy;
        recolourRequiredFields();
        // Each row lands whole on its own; a row that fails keeps its edits on screen.
        postAndCommit(data_.sellers());
        postAndCommit(workstationList_);
        // The order decides what a failure leaves stored: if this post throws, the seller and
        // workstation rows are already committed, while the system row and field marks have not
        // been tried.
        postAndCommit(operatorList_);
        postAndCommit(data_.systemRow());
        postAndCommit(*fields_);
        returnOwnRows();
    } catch (const ui::FieldRefused&) {
        refused = true;  // the field said why, by its own caption
    } catch (const db::DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (refused || !failure.isEmpty()) {
        ui::Messages::error(QStringLiteral("A beállítások mentése nem sikerült."), failure);
        // Answering no keeps the window open with the edits on screen; closing_ is still false, so
        // the exit can be tried again.
        if (!ui::Messages::question(QStringLiteral("Elveti a nem mentett módosításokat és bezárja az ablakot?")))
            return false;
        if (!ui::runGuarded([this] {
                dropEdits();
                returnOwnRows();
            }))
            return false;
    }
    closing_ = true;
    accept();
    return !refused && failure.isEmpty();
}

void TRendszer::reject() {
    // No border icons: Esc and a close request leave through "Kilépés", never dropping edits.
    onExitClicked();
}

// Gives all members the credit limit of the current seller row, after a question. A closed
// dataset, a missing row and an empty field all count as 0.
void TRendszer::HClick() {
    db::Dataset& elado = data_.sellers();
    // Brings typed text into the dataset first, as the amount is read from there; a refusal ends
    // the handler before the question.
    if (elado.isOpen() && !ui::PendingFields::commitTyped(elado)) return;
    if (!ui::Messages::question(QStringLiteral("Valóban beállítsuk az összes tag hitelkeretét?"))) return;
    const std::optional<db::Decimal> amount = elado.isOpen() && elado.currentIndex() >= 0
                                                  ? creditLimit(elado.field(QStringLiteral("HITELKERET")))
                                                  : std::optional<db::Decimal>(db::Decimal::fromInt(0));
    if (!amount) {
        ui::Messages::warning(QStringLiteral("Hibás hitelkeret összeg!"));
        return;
    }
    ui::BusyCursor busy;
    data_.setEveryMembersCreditLimit(*amount);
}

// Runs modally, so control returns here when the address list is closed.
void TRendszer::EClick() { addressList_->exec(); }

}  // namespace kelvora
