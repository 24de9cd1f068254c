/*
 * Collects the name and remark of a new course group and inserts it through the data object. The
 * required-field check runs when the dialog is shown and again on OK, where a name made only of
 * spaces is refused as well. The dialog accepts only after the insert has returned, so a refusal
 * leaves it open with the text in place.
 */
#include "frontdesk/courses/Tanfolyamcsopfelvetel.h"

#include "ui_Tanfolyamcsopfelvetel.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TTanfolyamcsopfelvetel::TTanfolyamcsopfelvetel(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), data_(dm, session), ui_(std::make_unique<Ui::Tanfolyamcsopfelvetel>()) {
    ui_->setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    remarkEdit_ = designed<QLineEdit>(this, "Edit2");
    for (QLineEdit* e : {nameEdit_, remarkEdit_}) e->installEventFilter(this);
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TTanfolyamcsopfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TTanfolyamcsopfelvetel::~TTanfolyamcsopfelvetel() = default;

// The text typed for the previous group is offered again.
void TTanfolyamcsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The result is ignored here; only OK stops on it.
    ui::CheckRequiredEdits(this, true);
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TTanfolyamcsopfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // A group without a name could not be told apart in the filters.
    if (nameEdit_->text().trimmed().isEmpty()) {
        // Reached for a name such as three spaces, which trims to nothing.
        ui::Messages::warning(QStringLiteral("A megnevezés megadása kötelező!"));
        nameEdit_->setFocus();
        return;
    }
    {
        ui::BusyCursor busy;
        // The name is stored trimmed, the remark exactly as typed.
        data_.addGroup(nameEdit_->text().trimmed(), remarkEdit_->text());
    }
    accept();
}

bool TTanfolyamcsopfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == nameEdit_ || watched == remarkEdit_))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    // The event is passed on, not consumed, so the edits still do their own focus handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
