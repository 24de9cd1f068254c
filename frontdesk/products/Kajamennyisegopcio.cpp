/*
 * Lets the operator pick one option of a product and records it for a sale line. The caller sets
 * the context first and then calls showOptionPicker; each showing reloads the list for the
 * context's product. OK, a double click, Enter and F12 all lead to onOkClicked, which works out
 * the quantity, writes the option under the operator and workstation, and closes. The return value
 * is true only when an option was written.
 */
#include "frontdesk/products/Kajamennyisegopcio.h"

#include "ui_Kajamennyisegopcio.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {

TKajamennyisegopcio::TKajamennyisegopcio(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session) {
    Ui::Kajamennyisegopcio form;
    form.setupUi(this);
    optionsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Kajamennyisegopcio"));
    optionsGrid_->setDataset(&tables_.optionSurcharges());
    optionsGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OSSZEG")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÁR")});
    optionsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UseBlackGrid(optionsGrid_);
    optionsGrid_->setColumnWidth(0, 200);
    optionsGrid_->setColumnWidth(1, 95);
    optionsGrid_->setColumnWidth(2, 75);
    optionsGrid_->installEventFilter(this);
    typeAhead_ = new ui::GridTypeAhead(optionsGrid_, QStringLiteral("MEGNEV"), QStringLiteral("MEGNEVEZÉS"), true);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajamennyisegopcio::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(optionsGrid_, &QAbstractItemView::doubleClicked, this, [this] { onOkClicked(); });
}

TKajamennyisegopcio::~TKajamennyisegopcio() = default;

bool TKajamennyisegopcio::showOptionPicker() {
    // Reset for each showing, so that cancelling after an earlier successful pick returns false.
    recorded_ = false;
    exec();
    return recorded_;
}

void TKajamennyisegopcio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajamennyisegopcio::FormShow() {
    db::Dataset& options = tables_.optionSurcharges();
    // The dataset is closed before the parameter changes, because the new product takes effect
    // when the query is opened again.
    options.close();
    options.setParam(QStringLiteral("KAJAAZONOSITO"), context_.product);
    options.open();
    // The dialog can be reused for another product, so a search typed into the former list must
    // not carry over.
    typeAhead_->reset();
    optionsGrid_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

bool TKajamennyisegopcio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == optionsGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consumed here, so Enter records the row and does not also reach the dialog's default
        // button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F12) {
            ui::runGuarded([this] { onOkClicked(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKajamennyisegopcio::onOkClicked() {
    db::Dataset& options = tables_.optionSurcharges();
    // A product without options records nothing.
    if (!options.isOpen() || options.isEmpty() || options.currentIndex() < 0) {
        // The dialog closes as accepted, yet `recorded_` stays false, so the caller can still tell
        // that nothing was written.
        accept();
        return;
    }
    // MENNYISEG is the amount for one item of the line. Without a quantity prompt it is multiplied
    // by the line's quantity: 2 per item on a line of 3 records 6. With a prompt, the operator's
    // answer is taken instead.
    const db::Decimal perItem = AmountOf(options.field(QStringLiteral("MENNYISEG")));
    std::optional<db::Decimal> quantity;
    if (quantity_) {
        quantity_->SetItemQuantity(context_.itemQuantity);
        quantity = quantity_->askOptionQuantity(perItem);
    } else {
        quantity = perItem * context_.itemQuantity;
    }
    // Leaving the quantity with Escape chooses nothing.
    if (!quantity) return;
    const OptionOwner owner{session_.operatorKey(), session_.workstation()};
    ChosenOption chosen;
    chosen.name = options.field(QStringLiteral("MEGNEV")).toString();
    chosen.price = options.field(QStringLiteral("OSSZEG"));
    chosen.quantity = *quantity;
    chosen.definition = options.field(QStringLiteral("AZON")).toInt();
    chosen.optionProduct = options.field(QStringLiteral("KAJAAZON2"));
    chosen.table = context_.table;
    // The order is passed only when the context says it belongs to one; otherwise it is an invalid
    // QVariant, not a zero key.
    chosen.order = context_.orderFlag ? context_.order : QVariant();
    chosen.line = context_.itemKind == 2 ? context_.line : 0;
    chosen.unit = context_.unit;
    chosen.counter = context_.counter;
    {
        db::ActionGuard guard(dm_.connection());
        RecordOption(dm_, chosen, owner);
        guard.commit();
    }
    // Set after the commit, so an exception during the write leaves it false and the dialog open.
    recorded_ = true;
    db::Dataset& lines = tables_.lineOptions();
    // The quantity dialog's grid shows this dataset, so the new option appears there without
    // losing the selected row.
    if (lines.isOpen()) lines.reopenKeepPosition();
    accept();
}

}  // namespace kelvora
