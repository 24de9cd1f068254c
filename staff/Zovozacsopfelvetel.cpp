/*
 * Takes the name and note of a new operator group and has GroupRights store it. The window is
 * reused, so each opening starts with empty fields. After a successful store the group datasets
 * are read again, so that other users of them see the new group, and only then does the window
 * close.
 */
#include "staff/Zovozacsopfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopfelvetel.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozacsopfelvetel::TZovozacsopfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopfelvetel>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit2");
    okButton_->setDefault(true);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    nameEdit_->setMaxLength(30);
    noteEdit_->setMaxLength(30);
}

TZovozacsopfelvetel::~TZovozacsopfelvetel() = default;

void TZovozacsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimized window also sends a show event, a spontaneous one, and must not wipe
    // what was typed.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopfelvetel::FormShow() {
    nameEdit_->clear();
    noteEdit_->clear();
    nameEdit_->setFocus();
}

void TZovozacsopfelvetel::onOkClicked() {
    // Trimming serves the check only: a name of three spaces is refused, while " A " is stored
    // with its spaces.
    if (nameEdit_->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Megnevezés kötelező !!!"));
        nameEdit_->setFocus();
        return;
    }
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        // Without a recorder the group is recorded under key 0.
        GroupRights(dm_).addGroup(nameEdit_->text(), noteEdit_->text(), recorder_ ? recorder_() : 0);
        db::Dataset& groups = data_.groups();
        groups.reopenKeepPosition();
        groups.fetchAll();
        db::Dataset& layout = data_.groupLayout();
        // The layout dataset is refreshed only if something has opened it already.
        if (layout.isOpen()) layout.reopenKeepPosition();
    });
    // After a failure the window stays open with its input.
    if (done) accept();
}

}  // namespace zovoza
