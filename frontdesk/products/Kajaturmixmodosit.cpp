/*
 * Loads the recipe view's current row into the dialog, lets it be edited modally and stores the
 * result through RecipeData. changeRecipeLine fills the fields and the members that showEvent,
 * eventFilter and onOkClicked read later, then waits in exec. Only onOkClicked writes and sets
 * changed_, so closing the dialog in another way makes changeRecipeLine return false.
 */
#include "frontdesk/products/Kajaturmixmodosit.h"

#include "ui_Kajaturmixmodosit.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// The Ui object is a temporary: the widgets it creates belong to the dialog and outlive it, and
// are reached through fields_ afterwards.
TKajaturmixmodosit::TKajaturmixmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm),
      // The form is set up before its fields are looked up.
      fields_(dm, (Ui::Kajaturmixmodosit().setupUi(this), this), "DBLookupComboBox1") {
    setObjectName(QStringLiteral("Kajaturmixmodosit"));
    ui::on(fields_.ok(), &QPushButton::clicked, this, &TKajaturmixmodosit::onOkClicked);
    CentreOnScreen(this);
}

bool TKajaturmixmodosit::changeRecipeLine(db::Dataset& recipeView) {
    line_ = recipeView.field(QStringLiteral("KAJATURMIXAZON"));
    const QVariant quantity = recipeView.field(QStringLiteral("MENNYS"));
    // A null quantity is shown as 1. The text is kept as well, because eventFilter hands it to
    // quantityLeft when the field loses focus.
    storedQuantity_ = quantity.isNull() ? QStringLiteral("1") : PlainNumber(quantity.value<db::Decimal>());
    fields_.quantity()->setText(storedQuantity_);
    fields_.unitName()->setText(recipeView.field(QStringLiteral("HMERTEK")).toString());
    fields_.production()->setChecked(recipeView.field(QStringLiteral("GYARTAS")).toString() == u"T");
    fields_.onePiece()->setChecked(recipeView.field(QStringLiteral("GYARTAS1DB")).toString() == u"T");
    // Only remembered here; showEvent passes it to showDevices once exec shows the window.
    device_ = recipeView.field(QStringLiteral("MERO")).toString();
    // Cleared on each call, or a second use of the same dialog could report the change made in the
    // first.
    changed_ = false;
    exec();
    return changed_;
}

void TKajaturmixmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { fields_.showDevices(device_); });
    ui::CheckRequiredEdits(this, true);
    fields_.quantity()->setFocus();
    fields_.quantity()->selectAll();
}

bool TKajaturmixmodosit::eventFilter(QObject* watched, QEvent* event) {
    // Left empty or 0: the line's stored quantity comes back.
    if (watched == fields_.quantity() && event->type() == QEvent::FocusOut) fields_.quantityLeft(storedQuantity_);
    return QDialog::eventFilter(watched, event);
}

void TKajaturmixmodosit::onOkClicked() {
    ui::ButtonDisabler disabled(fields_.ok());
    // The quantity is said by its caption first; the window's other marked fields after it.
    const std::optional<RecipeLine> line = fields_.typedLine();
    if (!line) return;
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        data_.changeLine(line_, *line);
    }
    // Set after changeLine has returned: if that throws, the dialog is not accepted and no change
    // is reported.
    changed_ = true;
    accept();
}

}  // namespace kelvora
