/*
 * Saves the rights of the current group as a template under a name the operator gives. Each
 * opening offers the group's own name, which can be kept or overtyped. The group is the current
 * row of the groups dataset, read both at opening and at saving, so that row must not move in
 * between.
 */
#include "staff/Zovozacsopjogment.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopjogment.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozacsopjogment::TZovozacsopjogment(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopjogment>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    saveButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    saveButton_->setDefault(true);
    ui::on(saveButton_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Wider than the 30 characters the group dialogs allow for a group name, so a suggested name
    // fits with room for an addition.
    nameEdit_->setMaxLength(40);
}

TZovozacsopjogment::~TZovozacsopjogment() = default;

void TZovozacsopjogment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A restore from minimized must not replace a typed name with the suggestion.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopjogment::FormShow() {
    nameEdit_->setText(data_.groups().field(QStringLiteral("MEGNEV")).toString());
    nameEdit_->setFocus();
}

void TZovozacsopjogment::onSaveClicked() {
    // An empty name is refused by the database with its message; the input stays.
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::Dataset& groups = data_.groups();
        // The name is passed as typed, without trimming, and the recording operator is 0 when no
        // recorder is set.
        GroupRights(dm_).saveTemplate(nameEdit_->text(), groups.field(QStringLiteral("AZON")).toInt(),
                                      recorder_ ? recorder_() : 0);
    });
    if (done) accept();
}

}  // namespace zovoza
