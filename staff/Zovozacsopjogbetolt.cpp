/*
 * Offers the saved rights templates by name, to load one into the current group or to delete it.
 * The names are read afresh at each opening and after each deletion. The target is the current row
 * of the groups dataset, so the caller has to stand on the right group before opening. Loading
 * closes the window, while deleting leaves it open.
 */
#include "staff/Zovozacsopjogbetolt.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopjogbetolt.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozacsopjogbetolt::TZovozacsopjogbetolt(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopjogbetolt>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    loadButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    deleteButton_ = designed<QPushButton>(this, "BitBtn3");
    savedRightsList_ = designed<QComboBox>(this, "ComboBox1");
    loadButton_->setDefault(true);
    ui::on(loadButton_, &QPushButton::clicked, this, [this] { onLoadClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(deleteButton_, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
}

TZovozacsopjogbetolt::~TZovozacsopjogbetolt() = default;

void TZovozacsopjogbetolt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening rereads the names; a restore from minimized keeps the selection.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopjogbetolt::FormShow() { reloadNames(); }

void TZovozacsopjogbetolt::onLoadClicked() {
    // With no template chosen the button does nothing.
    if (savedRightsList_->currentText().isEmpty()) return;
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::Dataset& groups = data_.groups();
        // The template goes in by its name and the group by its key, with 0 as the recording
        // operator when no recorder is set.
        GroupRights(dm_).loadTemplate(savedRightsList_->currentText(), groups.field(QStringLiteral("AZON")).toInt(),
                                      recorder_ ? recorder_() : 0);
    });
    if (done) accept();
}

void TZovozacsopjogbetolt::reloadNames() {
    savedRightsList_->clear();
    savedRightsList_->addItems(GroupRights(dm_).templateNames());
    // The first name is preselected. Once the last template is deleted the count is 0 and the
    // index -1, so the text is empty and both buttons do nothing.
    savedRightsList_->setCurrentIndex(savedRightsList_->count() > 0 ? 0 : -1);
}

void TZovozacsopjogbetolt::onDeleteClicked() {
    // The question comes only when a name is chosen.
    if (savedRightsList_->currentText().isEmpty() || !ui::Messages::confirmDelete()) return;
    GroupRights(dm_).deleteTemplate(savedRightsList_->currentText());
    reloadNames();
}

}  // namespace zovoza
