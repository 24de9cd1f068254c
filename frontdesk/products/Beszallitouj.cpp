/*
 * Takes the details of a new supplier in twelve boxes and stores them as one record. addSupplier()
 * shows the dialog modally and returns the new key, or 0 when it was left without storing. On
 * success the suppliers dataset is reopened and placed on the new row before the dialog closes, so
 * a caller working from the current row finds the new supplier there.
 */
#include "frontdesk/products/Beszallitouj.h"

#include "ui_Beszallitouj.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// The supplier's columns the boxes go into, in their order.
constexpr int kColumnWidths[] = {40, 40, 15, 15, 15, 40, 40, 40, 20, 40, 26, 100};

}  // namespace

TBeszallitouj::TBeszallitouj(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(dm.connection()) {
    Ui::Beszallitouj form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Beszallitouj"));
    for (int i = 1; i <= 12; ++i) {
        // Box i goes with kColumnWidths[i - 1]. An unmasked Edit3 still at Qt's default limit of
        // 32767 is cut to 15, while a tighter designed limit stays; a masked box is left alone, as
        // the mask fixes its length.
        auto* field = designed<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(i)));
        // The column's width, where the box itself takes more.
        if (field->inputMask().isEmpty() && field->maxLength() > kColumnWidths[i - 1])
            field->setMaxLength(kColumnWidths[i - 1]);
        field->setMinimumWidth(300);
        field->installEventFilter(this);
        fields_.push_back(field);
    }
    // A supplier is found by its name.
    ui::MarkRequiredEdit(fields_.front());
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, &TBeszallitouj::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    CentreOnScreen(this);
}

TBeszallitouj::~TBeszallitouj() = default;

int TBeszallitouj::addSupplier() {
    // Cleared at each showing, so that Cancel can't return the key of a supplier added earlier.
    added_ = 0;
    ui::CheckRequiredEdits(this, true);
    fields_.front()->setFocus();
    exec();
    return added_;
}

bool TBeszallitouj::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* field = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(field);
    // The event is passed on after the recolouring, so the box still does its own work on losing
    // focus.
    return QDialog::eventFilter(watched, event);
}

void TBeszallitouj::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    const auto text = [this](int i) {
        // A masked box is read as it is displayed, because text() would leave out the mask's
        // unfilled positions.
        return fields_[i]->inputMask().isEmpty() ? fields_[i]->text() : fields_[i]->displayText();
    };
    // Filled by position, so the members of SupplierDetails, the boxes and the column widths must
    // keep one common order.
    const SupplierDetails details{text(0), text(1), text(2), text(3), text(4),  text(5),
                                  text(6), text(7), text(8), text(9), text(10), text(11)};
    // Set only once the insert has returned: if it throws, added_ stays 0 and the dialog isn't
    // accepted.
    added_ = data_.AddSupplier(details, ProgramOperator(windows_).toInt());
    db::Dataset& suppliers = tables_.suppliers();
    suppliers.close();
    suppliers.open();
    // The rows are all fetched before the search, so the new supplier can be found wherever it
    // sorts.
    suppliers.fetchAll();
    suppliers.locate(QStringLiteral("AZON"), added_);
    accept();
}

}  // namespace kelvora
