#include "staff/Zovozaegyebadatok.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "ui_Zovozaegyebadatok.h"

#include <QShowEvent>

namespace zovoza {

TZovozaegyebadatok::TZovozaegyebadatok(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozaegyebadatok>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->BitBtn1->setDefault(true);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TZovozaegyebadatok::~TZovozaegyebadatok() = default;

void TZovozaegyebadatok::SetListMode(int mode) {
    const LookupListMode* m = lookupListMode(mode);
    if (!m || m->addCaption.isEmpty()) return;
    mode_ = m;
    setWindowTitle(m->addCaption);
    ui_->Label1->setText(m->firstLabel);
    ui_->Label2->setText(m->secondLabel);
    for (QWidget* w : {static_cast<QWidget*>(ui_->Label3), static_cast<QWidget*>(ui_->Edit3),
                       static_cast<QWidget*>(ui_->Label4), static_cast<QWidget*>(ui_->Edit4)})
        w->setVisible(m->numberFields);
    // Names hold 30 characters; the children's fields take numbers.
    const int length = m->list == LookupList::Children ? 9 : 30;
    ui_->Edit1->setMaxLength(length);
    ui_->Edit2->setMaxLength(length);
}

void TZovozaegyebadatok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TZovozaegyebadatok::FormShow() {
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit1->setFocus();
}

void TZovozaegyebadatok::BitBtn1Click() {
    if (!mode_) return;
    const LookupListEntry entry{ui_->Edit1->text(), ui_->Edit2->text(), ui_->Edit3->text(), ui_->Edit4->text()};
    std::optional<QString> refusal;
    const bool done = ui::runGuarded([&] {
        ui::BusyCursor busy;
        refusal = AddLookupRow(dm_, *mode_, entry, recorder_ ? recorder_() : 0);
    });
    if (refusal) ui::Messages::warning(*refusal);
    if (done && !refusal) accept();
}

}  // namespace zovoza
