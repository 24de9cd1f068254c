/*
 * Asks for a name and stores the draft given to saveTemplate under it. saveTemplate copies the
 * draft, clears the result and blocks in exec(); showEvent then fills the name field, and a
 * confirmed save puts OrderWriter's return value into saved_, which saveTemplate hands back.
 * Cancelling leaves saved_ at 0. An event filter turns Enter and Escape into clicks on the two
 * buttons, so keyboard and mouse take the same path.
 */
#include "frontdesk/preorders/Kajasablonmentes.h"

#include "ui_Kajasablonmentes.h"

#include "core/Session.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TKajasablonmentes::TKajasablonmentes(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), clock_(&clock), ui_(std::make_unique<Ui::Kajasablonmentes>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajasablonmentes"));
    // These lookups go by object name, so they must follow setupUi, which creates the widgets, and
    // the names must match the form.
    nameField_ = designed<QLineEdit>(this, "Edit1");
    saveButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(saveButton_, &QPushButton::clicked, this, &TKajasablonmentes::onSaveClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The filter has to see Enter before the focused widget handles it. Only children existing at
    // this point get it; a widget added later needs its own installEventFilter call.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Defined here because the header only forward-declares Ui::Kajasablonmentes, and unique_ptr needs
// the complete type to delete it.
TKajasablonmentes::~TKajasablonmentes() = default;

int TKajasablonmentes::saveTemplate(const TemplateDraft& draft) {
    draft_ = draft;
    // Cleared on each call, so cancelling after an earlier successful save returns 0 and not the
    // earlier result.
    saved_ = 0;
    exec();
    return saved_;
}

void TKajasablonmentes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    nameField_->setText(draft_.chosenName);
    nameField_->selectAll();
    nameField_->setFocus();
}

void TKajasablonmentes::onSaveClicked() {
    ui::ButtonDisabler disabled(saveButton_);
    // A name made only of spaces counts as missing; the dialog stays open with the focus back in
    // the field.
    if (nameField_->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("A sablon nevét meg kell adni!"));
        nameField_->setFocus();
        return;
    }
    // Answering no closes the whole dialog through reject() instead of going back to the name
    // field, and saved_ stays 0.
    if (!ui::Messages::question(QStringLiteral("Valóban menti új sablonként?"))) return reject();
    ui::BusyCursor busy;
    OrderHead head;
    head.postcode = draft_.postcode;
    head.town = draft_.town;
    head.street = draft_.street;
    head.remark = draft_.remark;
    head.paperTaker = draft_.paperTaker;
    head.unit = draft_.unit;
    // The deadline of a template is the clock's current time; none is taken from the draft.
    head.deadline = clock_->now();
    saved_ = OrderWriter(dm_, session_.operatorKey(), session_.unitKey())
                 .saveTemplate(nameField_->text(), head, draft_.deposit);
    accept();
}

// Enter saves wherever the focus is, even on the cancel button. It is consumed even while the save
// button is disabled, so the focused widget does not act on it.
bool TKajasablonmentes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (saveButton_->isEnabled()) saveButton_->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancelButton_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
