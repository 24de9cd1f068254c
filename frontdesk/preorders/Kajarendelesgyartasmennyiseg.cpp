/*
 * Asks for a quantity and a worker and records them for the current row of the line list, as
 * production, as receipt, or as the removal of either. The caller sets the mode before the
 * showing; showEvent then fills the fields from that row. The OK button and the Enter key both end
 * in record, which checks the input, sends one LineChange to data_ and reloads the list.
 */
#include "frontdesk/preorders/Kajarendelesgyartasmennyiseg.h"

#include "ui_Kajarendelesgyartasmennyiseg.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/ChoiceList.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// Gives a null value for a closed dataset or one without a current row, so the labels simply come
// out empty and record can recognise a missing line.
QVariant currentOf(db::Dataset& ds, const char* field) {
    return ds.isOpen() && ds.recNo() > 0 ? ds.field(QString::fromLatin1(field)) : QVariant();
}

}  // namespace

TKajarendelesgyartasmennyiseg::TKajarendelesgyartasmennyiseg(db::DataModule& dm, const Session& session,
                                                             const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), clock_(clock), data_(dm) {
    Ui::Kajarendelesgyartasmennyiseg form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelesgyartasmennyiseg"));
    customerLabel_ = designed<QLabel>(this, "DBText1");
    quantityGroup_ = designed<QGroupBox>(this, "GroupBox1");
    productLabel_ = designed<QLabel>(this, "DBText2");
    quantityField_ = designed<QLineEdit>(this, "Edit1");
    producerChoice_ = designed<QComboBox>(this, "DBLookupComboBox1");
    receiverChoice_ = designed<QComboBox>(this, "DBLookupComboBox2");
    removeBox_ = designed<QCheckBox>(this, "CheckBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(removeBox_, &QCheckBox::toggled, this, &TKajarendelesgyartasmennyiseg::onRemoveToggled);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajarendelesgyartasmennyiseg::onOkClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(quantityField_, &QLineEdit::editingFinished, this, [this] { ui::MarkRequiredEdit(quantityField_); });
    // Only the children that exist at this point are watched, so this must stay after setupUi; a
    // widget added later would handle Enter by itself.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// A number other than 1 or 2 returns before anything is changed. It has to run before the dialog
// is shown, because showEvent chooses the offered quantity by mode_.
void TKajarendelesgyartasmennyiseg::SetQuantityMode(int mode, bool businessOrder, bool listsEveryLine) {
    if (mode != 1 && mode != 2) return;
    mode_ = static_cast<ProductionMode>(mode);
    business_ = businessOrder;
    byKey_ = listsEveryLine;
    const bool production = mode_ == ProductionMode::Production;
    quantityGroup_->setTitle(production ? QStringLiteral("Gyártás:") : QStringLiteral("Átvétel:"));
    setWindowTitle(production ? QStringLiteral("Rendelés gyártás mennyiség")
                              : QStringLiteral("Rendelés átvétel mennyiség"));
    // One of the two lists is visible, and record takes the worker from that same one.
    producerChoice_->setVisible(production);
    receiverChoice_->setVisible(!production);
    // Three of the site codes colour the dialog; any other unit leaves it as it was.
    const QString site = currentOf(data_.lines(), "EGYSEGROVIDMEGNEV").toString();
    const std::optional<QColor> colour = SiteColour(site);
    if (colour && site != QLatin1String("DE") && site != QLatin1String("BU") && site != QLatin1String("SZ"))
        setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(colour->name()));
}

// Production offers the ordered amount and receiving the produced one. With 10 ordered and 8
// produced, the field starts at 10 in the first case and at 8 in the second.
QString TKajarendelesgyartasmennyiseg::lineQuantity() const {
    db::Dataset& lines = const_cast<ProductionData&>(data_).lines();
    const QVariant value = currentOf(lines, mode_ == ProductionMode::Production ? "MENNYISEG" : "GYARTOTTMENNYISEG");
    return AmountText(value);
}

void TKajarendelesgyartasmennyiseg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        for (const auto& [choice, rows] :
             {std::pair{producerChoice_, &data_.producers()}, std::pair{receiverChoice_, &data_.receivers()}}) {
            // The worker chosen last is kept for the next line, which suits several entries in a
            // row; the dataset's current row counts only while the box is empty.
            const QVariant kept = choice->currentData();
            FillChoice(choice, *rows, QStringLiteral("ROVIDNEV"), kept.isValid() ? kept : currentOf(*rows, "AZON"));
        }
        {
            // Without the blocker a box left ticked would fire onRemoveToggled, while the fields
            // are being set by hand below.
            const QSignalBlocker quiet(removeBox_);
            removeBox_->setChecked(false);
        }
        // The last showing may have ended with removal ticked, which disables both of these.
        quantityField_->setEnabled(true);
        producerChoice_->setEnabled(true);
        db::Dataset& lines = data_.lines();
        customerLabel_->setText(currentOf(lines, "RENDJEGYNEV").toString());
        productLabel_->setText(currentOf(lines, "MEGNEV").toString());
        quantityField_->setText(lineQuantity());
        quantityField_->setFocus();
        // The offered number is selected whole, so typing replaces it and does not add digits to
        // it.
        quantityField_->selectAll();
        ui::CheckRequiredEdits(this, true);
    });
}

// Removal fixes the quantity at 0 and locks it. Unticking brings back the offered amount, not what
// was typed before. The receiver's list stays enabled, as the removal of a receipt also records
// who did it.
void TKajarendelesgyartasmennyiseg::onRemoveToggled(bool on) {
    quantityField_->setText(on ? QStringLiteral("0") : lineQuantity());
    quantityField_->setEnabled(!on);
    producerChoice_->setEnabled(!on);
    if (!on) {
        quantityField_->setFocus();
        quantityField_->selectAll();
    }
}

void TKajarendelesgyartasmennyiseg::onOkClicked() { record(true); }

// Missing focus, an empty field or an unreadable number leaves the dialog open without recording.
// A missing line rejects it, while a refused removal and a recorded change both close it with
// accept.
void TKajarendelesgyartasmennyiseg::record(bool fromOkButton) {
    ui::BusyCursor busy;
    const bool production = mode_ == ProductionMode::Production;
    // The producer is named on purpose: Enter in the quantity field does not record.
    if (production && !fromOkButton && focusWidget() != producerChoice_ && focusWidget() != okButton_) {
        ui::Messages::info(QStringLiteral("Nem a gyártón van a fókusz!"));
        return;
    }
    if (quantityField_->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Mennyiség nem lehet semmi!"));
        // The 1 is merely offered; it is recorded only if the user confirms again.
        quantityField_->setText(QStringLiteral("1"));
        quantityField_->setFocus();
        quantityField_->selectAll();
        return;
    }
    const bool removing = removeBox_->isChecked();
    // Starts as zero, which is what a removal sends; the field is read only for a real quantity.
    std::optional<db::Decimal> quantity = db::Decimal();
    if (!removing) {
        quantity = ui::readNumber(quantityField_, QStringLiteral("Mennyiség"), ui::kQuantityRoom);
        if (!quantity) return;
    }
    db::Dataset& lines = data_.lines();
    const QVariant line = currentOf(lines, "KMTORZSAZON");
    // The position is taken now, because the reload at the end starts the list afresh.
    const int row = lines.recNo();
    if (line.isNull()) return reject();
    LineChange change;
    change.line = line.toInt();
    change.quantity = QVariant::fromValue(*quantity);
    // The worker chosen in the list is recorded, not the user of the session. A disabled producer
    // list still gives its current choice during a removal.
    change.operatorKey = (production ? producerChoice_ : receiverChoice_)->currentData();
    if (production && removing) {
        // Only the delivery flag is filled in for this check; the rest of the state stays at its
        // defaults.
        LineState state;
        state.onDelivery = !currentOf(lines, "SZALLITODATUM").isNull();
        if (const std::optional<QString> refusal = RemoveProductionRefusal(state, business_)) {
            ui::Messages::info(*refusal);
            data_.reloadLinesOn(byKey_ ? line : QVariant(), row);
            return accept();
        }
        change.step = LineStep::RemoveProduction;
    } else if (production) {
        change.step = LineStep::Produce;
        // The unit goes along with production alone, and the time with production and receipt; the
        // two removals carry neither.
        change.unit = session_.unitKey();
        change.when = clock_.now();
    } else if (removing) {
        change.step = LineStep::RemoveReceipt;
    } else {
        change.step = LineStep::Receive;
        change.when = clock_.now();
    }
    data_.changeLine(change);
    // The key is used only if the list shows every line regardless of production. Otherwise the
    // line may drop out, and the position is what remains to go by: when row 3 disappears, the
    // next line moves up into row 3.
    data_.reloadLinesOn(byKey_ ? line : QVariant(), row);
    accept();
}

// Enter is taken before the focused widget sees it, also on the OK button itself. It therefore
// arrives in record as false, and that is why the focus test there accepts the OK button besides
// the producer's list.
bool TKajarendelesgyartasmennyiseg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { record(false); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
