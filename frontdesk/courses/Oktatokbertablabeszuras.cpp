/*
 * Collects one new band for the selected pay table and adds it through data_. The head counts and
 * the fixed pay are typed, while the commission rate and the pay table are taken from the current
 * rows of their datasets. onOkClicked checks everything in order and stops at the first failure,
 * so nothing is written until all the values have passed. The caller must have a pay table
 * selected.
 */
#include "frontdesk/courses/Oktatokbertablabeszuras.h"

#include "ui_Oktatokbertablabeszuras.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TOktatokbertablabeszuras::TOktatokbertablabeszuras(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokbertablabeszuras>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbertablabeszuras"));
    from_ = designed<QLineEdit>(this, "Edit1");
    to_ = designed<QLineEdit>(this, "Edit2");
    amount_ = designed<QLineEdit>(this, "Edit3");
    rate_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    // The zeros are set once here and not on showing. Each lambda captures its own pointer by
    // value, as the loop variable is gone when textChanged fires.
    for (QLineEdit* e : {from_, to_, amount_}) {
        e->setText(QStringLiteral("0"));
        ui::MarkRequiredEdit(e);
        ui::on(e, &QLineEdit::textChanged, this, [e] { ui::RecolourRequiredEdit(e); });
    }
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokbertablabeszuras::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatokbertablabeszuras::~TOktatokbertablabeszuras() = default;

void TOktatokbertablabeszuras::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        // Rates are opened on first need and fetched whole so that the chooser can offer the full
        // list; reload() then refreshes it at every showing, while the binding is skipped once the
        // chooser has entries.
        db::Dataset& rates = data_.rates();
        if (!rates.isOpen()) rates.open();
        rates.fetchAll();
        if (!rate_->count()) rate_->bindList(&rates, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        rate_->reload();
    });
    ui::CheckRequiredEdits(this, true);
    from_->setFocus();
    from_->selectAll();
}

// Focus goes to the refused field with its text selected, so the next keystroke replaces it.
void TOktatokbertablabeszuras::refuse(QLineEdit* field, const QString& why) {
    ui::Messages::warning(why);
    field->setFocus();
    field->selectAll();
}

void TOktatokbertablabeszuras::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    // The required fields are checked before any parsing, and a failure ends the handler with the
    // dialog still open.
    if (!ui::CheckRequiredEdits(this, false)) return;
    QString why;
    // The label is passed in so that the reason in why can name the field. The optional is tested
    // for presence, not value, so a parsed 0 is not mistaken for a failure.
    const std::optional<int> from = BandHeadCount(from_->text(), QStringLiteral("Főtől :"), &why);
    if (!from) return refuse(from_, why);
    const std::optional<int> to = BandHeadCount(to_->text(), QStringLiteral("Főig :"), &why);
    if (!to) return refuse(to_, why);
    const std::optional<db::Decimal> amount = WholeForints(amount_->text(), QStringLiteral("Összeg :"), &why);
    if (!amount) return refuse(amount_, why);
    db::Dataset& rates = data_.rates();
    db::Dataset& tables = data_.payTables();
    // The selection is checked again here, because the pay table key is read from this row below.
    if (!tables.isOpen() || tables.currentIndex() < 0)
        return ui::Messages::warning(QStringLiteral("Nincs kiválasztott bértábla!"));
    // The key is read from the rates dataset and not from the chooser, so both must stand on a
    // row.
    if (rate_->currentIndex() < 0 || !rates.isOpen() || rates.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon jutalékot!"));
        rate_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    // accept() follows the write, so an exception from addBand leaves the dialog open with its
    // fields.
    data_.addBand(*from, *to, *amount, rates.field(QStringLiteral("AZON")),
                  tables.field(QStringLiteral("AZON")).toInt());
    accept();
}

}  // namespace kelvora
