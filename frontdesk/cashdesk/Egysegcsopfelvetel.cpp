/*
 * Takes the name, short name and remark of a new business unit group and adds it on OK. The name
 * is marked as required at construction; the marking is checked on showing, recoloured when a
 * field loses the focus and decides on OK whether anything is written. The dialog closes only
 * after addGroup has returned, so an exception from it leaves the window open with the typed
 * texts.
 */
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"

#include "ui_Egysegcsopfelvetel.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TEgysegcsopfelvetel::TEgysegcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(dm), ui_(std::make_unique<Ui::Egysegcsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegcsopfelvetel"));
    nameField_ = designed<QLineEdit>(this, "Edit1");
    remarkField_ = designed<QLineEdit>(this, "Edit2");
    shortNameField_ = designed<QLineEdit>(this, "Edit3");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    // A group without a name could not be told apart in any list.
    ui::MarkRequiredEdit(nameField_);
    for (QLineEdit* edit : {nameField_, remarkField_, shortNameField_}) edit->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TEgysegcsopfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
    CentreOnScreen(this);
}

TEgysegcsopfelvetel::~TEgysegcsopfelvetel() = default;

void TEgysegcsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::CheckRequiredEdits(this, true);
    nameField_->setFocus();
}

// Only watches: the event is passed on, so the edit still handles its own loss of focus.
bool TEgysegcsopfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    return QDialog::eventFilter(watched, event);
}

void TEgysegcsopfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) {
        nameField_->setFocus();
        return;
    }
    ui::ButtonDisabler disabled(okButton_);
    {
        ui::BusyCursor busy;
        // Short name comes before remark here, unlike the order of the edits (Edit3, then Edit2).
        // Swapped texts would still compile.
        data_.addGroup(nameField_->text(), shortNameField_->text(), remarkField_->text(), ProgramOperator(windows_));
    }
    accept();
}

}  // namespace kelvora
