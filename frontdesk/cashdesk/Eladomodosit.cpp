/*
 * Edits one private seller dataset through the designed fields: typing waits in its current row
 * until store() posts and commits it. Changing the filter, choosing another seller and closing
 * each call store() first, so the old row is written before the dataset moves. reopen() reads the
 * active or inactive sellers and looks a row up by key, after which showCurrentSeller() makes the
 * chooser follow the dataset. FormShow() notes the program's seller, and closing uses that key to
 * reread the program's own list.
 */
#include "frontdesk/cashdesk/Eladomodosit.h"

#include "ui_Eladomodosit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/SellerData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"

#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

namespace {

// The text columns edited here, by the field that edits each.
const std::pair<const char*, const char*> kFields[] = {
    {"DBEdit1", "NEV"},           {"DBEdit2", "CIM"},           {"DBEdit3", "TEL"},
    {"DBEdit4", "MOBIL"},         {"DBEdit5", "FAX"},           {"DBEdit6", "EMAIL"},
    {"DBEdit7", "WEB"},           {"DBEdit8", "BANKNEV"},       {"DBEdit9", "BANKSZAMLASZAM"},
    {"DBEdit10", "BANKIBAN"},     {"DBEdit11", "BANKSWIFT"},    {"DBEdit12", "ADOSZAM"},
    {"DBEdit13", "ADOAZONOSITO"}, {"DBEdit14", "KSH"},          {"DBEdit15", "IGSZAM"},
    {"DBEdit16", "VEZETONEVE"},   {"DBEdit17", "MEGJEGY"},      {"DBEdit19", "BLOKKSZOVEG1"},
    {"DBEdit20", "BLOKKSZOVEG2"}, {"DBEdit21", "BLOKKSZOVEG3"}, {"DBEdit22", "BLOKKSZOVEG4"},
    {"DBEdit23", "BLOKKSZOVEG5"},
};

}  // namespace

TEladomodosit::TEladomodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Eladomodosit>()) {
    ui_->setupUi(this);
    db::DatasetOptions options;
    options.noInsert = true;
    options.noDelete = true;
    // These three columns belong to the check box and date pickers, which kFields doesn't cover. A
    // new text field needs only a kFields entry, but any other stored control must have its column
    // added here too.
    QStringList columns{QStringLiteral("AKTIV"), QStringLiteral("NYITAS"), QStringLiteral("ZARAS")};
    for (const auto& [field, column] : kFields) columns << QString::fromLatin1(column);
    options.updateColumns = columns;  // the pictures are the logo editor's
    sellers_ = SellerData(dm).sellerList(options);

    chooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    chooser_->bindList(sellers_.get(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    active_ = designed<QRadioButton>(this, "RadioButton1");
    inactive_ = designed<QRadioButton>(this, "RadioButton2");
    aktiv_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    aktiv_->bind(sellers_.get(), QStringLiteral("AKTIV"));
    close_ = designed<QPushButton>(this, "BitBtn1");
    for (const auto& [field, column] : kFields)
        designed<ui::DBEdit>(this, field)->bind(sellers_.get(), QString::fromLatin1(column));
    designed<ui::TDBDateTimePicker>(this, "DBDateTimePicker1")->bind(sellers_.get(), QStringLiteral("NYITAS"));
    designed<ui::TDBDateTimePicker>(this, "DBDateTimePicker2")->bind(sellers_.get(), QStringLiteral("ZARAS"));
    // The invoice number's prefix is shown, never stored from here.
    designed<ui::DBEdit>(this, "DBEdit18")->bind(sellers_.get(), QStringLiteral("TELEPHELYKOD"));

    ui::on(active_, &QRadioButton::clicked, this, [this] { onSellerFilterClicked(); });
    ui::on(inactive_, &QRadioButton::clicked, this, [this] { onSellerFilterClicked(); });
    ui::on(chooser_, qOverload<int>(&QComboBox::activated), this, [this] { onSellerChosen(); });
    ui::on(aktiv_, &QCheckBox::clicked, this, [this] { onActiveClicked(); });
    ui::on(close_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    CentreOnScreen(this);
}

TEladomodosit::~TEladomodosit() = default;

void TEladomodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEladomodosit::FormShow() {
    // The program's seller: the current row of its own list.
    printing_ = SellerData(dm_).currentSeller();
    // setChecked() emits no clicked signal, so the filter handler stays quiet and the list is read
    // just once, by the next line.
    active_->setChecked(true);
    reopen(true, printing_);
}

// A key missing from the new list is no error: an active seller's key isn't found among the
// inactive ones, and the chooser then shows whatever row the dataset stands on.
void TEladomodosit::reopen(bool activeOnes, const QVariant& key) {
    sellers_->close();
    sellers_->setSql(SellerData::sellersSql(activeOnes));
    sellers_->open();
    sellers_->fetchAll();
    if (key.isValid()) sellers_->locate(QStringLiteral("AZON"), key);
    chooser_->reload();
    showCurrentSeller();
}

void TEladomodosit::showCurrentSeller() {
    // Keeps the chooser's signals quiet while its index is set from the dataset; with no current
    // row the index becomes -1 and nothing is chosen.
    const QSignalBlocker block(chooser_);
    chooser_->setCurrentIndex(
        sellers_->currentIndex() >= 0 ? chooser_->findData(sellers_->field(QStringLiteral("AZON"))) : -1);
}

void TEladomodosit::store() {
    // Without a pending edit there is nothing to post. If post() throws, commit() is not reached.
    if (sellers_->state() != db::Dataset::State::Edit) return;
    db::ActionGuard guard(dm_.connection());
    sellers_->post();
    guard.commit();
}

void TEladomodosit::onSellerFilterClicked() {
    // What was typed is stored before another list is read.
    store();
    const QVariant key = sellers_->currentIndex() >= 0 ? sellers_->field(QStringLiteral("AZON")) : QVariant();
    reopen(active_->isChecked(), key);
}

void TEladomodosit::onSellerChosen() {
    // The chooser already shows the new seller while the dataset is still on the old one, so this
    // posts the old row.
    store();
    const QVariant key = chooser_->currentData();
    if (key.isValid()) sellers_->locate(QStringLiteral("AZON"), key);
    showCurrentSeller();
}

void TEladomodosit::onActiveClicked() {
    if (sellers_->currentIndex() < 0) return;
    // An edit already begun is continued, so fields typed earlier are posted together with the
    // flag.
    if (sellers_->state() != db::Dataset::State::Edit) sellers_->edit();
    sellers_->setField(QStringLiteral("AKTIV"), flagText(aktiv_->isChecked()));
    store();
}

void TEladomodosit::onCloseClicked() {
    ui::BusyCursor busy;
    // A failed store throws: the message is shown and the editor stays open with the input.
    store();
    // The program's list again, on the seller it printed with, read with what was stored.
    SellerData(dm_).rereadProgramSellers(printing_);
    accept();
}

// QDialog's close event also ends up here, so the title bar's close button stores as well. If
// storing throws, accept() isn't reached and the window stays.
void TEladomodosit::reject() {
    // Esc closes as "Bezár" does.
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
