/*
 * Takes in one new invoice article on a modal form and stores it through InvoiceDeskData. The
 * constructor finds the form's widgets by name and gives both combo boxes datasets that the dialog
 * owns. Showing the dialog empties the text fields, rereads both lists and puts them on preset
 * rows. Ok checks the two compulsory texts, stores the article, keeps its key for lastArticle(),
 * brings the shared article list to it and accepts.
 */
#include "frontdesk/cashdesk/Szamlacikkfelvetel.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/DeskWrites.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Szamlacikkfelvetel.h"

namespace kelvora {

TSzamlacikkfelvetel::TSzamlacikkfelvetel(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), ui_(std::make_unique<Ui::TSzamlacikkfelvetel>()) {
    ui_->setupUi(this);
    nameField_ = designed<QLineEdit>(this, "Edit1");
    remarkField_ = designed<QLineEdit>(this, "Edit2");
    tariffCodeField_ = designed<QLineEdit>(this, "Edit3");
    vatRateList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    measureList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    // Lists of their own: choosing here moves no shared dataset.
    InvoiceDeskData data(dm);
    rates_ = data.vatRateChoice();
    units_ = data.measureChoice();
    vatRateList_->bindList(rates_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    measureList_->bindList(units_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
}

TSzamlacikkfelvetel::~TSzamlacikkfelvetel() = default;

void TSzamlacikkfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlacikkfelvetel::FormShow() {
    nameField_->clear();
    remarkField_->clear();
    tariffCodeField_->clear();
    for (db::Dataset* d : {rates_.get(), units_.get()}) {
        d->close();
        d->open();
    }
    // onOkClicked takes both keys from the current rows of these datasets, not from the combo
    // boxes, so these positions also decide what is stored when the operator touches neither list.
    rates_->locate(QStringLiteral("AZON"), 6);
    units_->locate(QStringLiteral("AZON"), 9);
    vatRateList_->reload();
    measureList_->reload();
    nameField_->setFocus();
}

void TSzamlacikkfelvetel::onOkClicked() {
    // Trimming serves the test alone: blanks count as missing, but the texts are passed on as
    // typed.
    if (nameField_->text().trimmed().isEmpty() || tariffCodeField_->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Megnevezés és VTSZ megadása kötelező !"));
        return;
    }
    // The values go in by position, and the first three are all strings, so a swapped pair would
    // still compile. A list without a current row gives a null key.
    const int made = InvoiceDeskData(dm_).addArticle(
        {nameField_->text(), remarkField_->text(), tariffCodeField_->text(),
         rates_->currentIndex() >= 0 ? rates_->field(QStringLiteral("AZON")) : QVariant(),
         units_->currentIndex() >= 0 ? units_->field(QStringLiteral("AZON")) : QVariant(), session_.operatorKey()});
    lastArticle_ = made;
    ShowAddedRow(dm_, QStringLiteral("Szamlacikk"), made);
    accept();
}

void TSzamlacikkfelvetel::onCancelClicked() { reject(); }

}  // namespace kelvora
