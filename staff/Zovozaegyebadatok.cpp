/*
 * Adds one row to a lookup list, with one window serving several lists. The caller sets the list's
 * mode first, which captions the window and chooses its fields; showing it then empties them. OK
 * hands the four texts as typed to AddLookupRow, and the dialog closes only when that call neither
 * failed nor returned a refusal.
 */
#include "staff/Zovozaegyebadatok.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Zovozaegyebadatok.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozaegyebadatok::TZovozaegyebadatok(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozaegyebadatok>()), dm_(dm) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    firstEdit_ = designed<QLineEdit>(this, "Edit1");
    secondEdit_ = designed<QLineEdit>(this, "Edit2");
    overtimeEdit_ = designed<QLineEdit>(this, "Edit3");
    hoursEdit_ = designed<QLineEdit>(this, "Edit4");
    firstLabel_ = designed<QLabel>(this, "Label1");
    secondLabel_ = designed<QLabel>(this, "Label2");
    overtimeLabel_ = designed<QLabel>(this, "Label3");
    hoursLabel_ = designed<QLabel>(this, "Label4");
    okButton_->setDefault(true);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TZovozaegyebadatok::~TZovozaegyebadatok() = default;

void TZovozaegyebadatok::SetListMode(int mode) {
    const LookupListMode* m = lookupListMode(mode);
    if (!m || m->addCaption.isEmpty()) return;
    mode_ = m;
    setWindowTitle(m->addCaption);
    firstLabel_->setText(m->firstLabel);
    secondLabel_->setText(m->secondLabel);
    for (QWidget* w : {static_cast<QWidget*>(overtimeLabel_), static_cast<QWidget*>(overtimeEdit_),
                       static_cast<QWidget*>(hoursLabel_), static_cast<QWidget*>(hoursEdit_)})
        w->setVisible(m->numberFields);
    // Runs after the loop above, so a mode with a days label gets the third field back even when
    // it has no number fields; the hours field keeps the loop's setting.
    if (!m->daysLabel.isEmpty()) {
        // A vacation band: ages from and to, and the days in the third field.
        overtimeLabel_->setText(m->daysLabel);
        overtimeLabel_->show();
        overtimeEdit_->show();
    } else if (m->numberFields) {
        // Written back each time, because a days label set for an earlier mode would otherwise
        // remain on the shared dialog.
        overtimeLabel_->setText(QStringLiteral("Max túlóra :"));
    }
    // Names hold 30 characters; the children's and the bands' fields take numbers.
    const bool numbers = m->list == LookupList::Children || m->list == LookupList::VacationBands;
    // Nine digits reach 999999999 at most, which still fits a 32-bit integer.
    const int length = numbers ? 9 : 30;
    firstEdit_->setMaxLength(length);
    secondEdit_->setMaxLength(length);
}

void TZovozaegyebadatok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as after minimising, and must not wipe
    // what has been typed.
    if (!event->spontaneous()) FormShow();
}

void TZovozaegyebadatok::FormShow() {
    firstEdit_->clear();
    secondEdit_->clear();
    overtimeEdit_->clear();
    hoursEdit_->clear();
    firstEdit_->setFocus();
}

void TZovozaegyebadatok::onOkClicked() {
    // Without a mode there is no list to add to, so OK does nothing.
    if (!mode_) return;
    const LookupListEntry entry{firstEdit_->text(), secondEdit_->text(), overtimeEdit_->text(), hoursEdit_->text()};
    std::optional<QString> refusal;
    const bool done = ui::runGuarded([&] {
        ui::BusyCursor busy;
        refusal = AddLookupRow(dm_, *mode_, entry, recorder_ ? recorder_() : 0);
    });
    if (refusal) ui::Messages::warning(*refusal);
    if (done && !refusal) accept();
}

}  // namespace zovoza
