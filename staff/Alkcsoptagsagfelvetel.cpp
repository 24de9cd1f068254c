/*
 * Adds the operator chosen in the shared staff lists to a group picked in this dialog. The
 * constructor binds the lookup list to the groups dataset, showing the dialog reloads it, and OK
 * writes the membership and then refreshes the memberships dataset. The dialog is accepted only
 * when that guarded work reports success; otherwise it stays open.
 */
#include "staff/Alkcsoptagsagfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "staff/StaffLists.h"
#include "ui_Alkcsoptagsagfelvetel.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TAlkcsoptagsagfelvetel::TAlkcsoptagsagfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Alkcsoptagsagfelvetel>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    // The widgets are looked up by name and exist only after setupUi, so these lookups must follow
    // it.
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    okButton_->setDefault(true);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    groupList_->bindList(&data_.groups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
}

TAlkcsoptagsagfelvetel::~TAlkcsoptagsagfelvetel() = default;

void TAlkcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they do not reload the list.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TAlkcsoptagsagfelvetel::FormShow() {
    groupList_->reload();
    groupList_->setFocus();
}

void TAlkcsoptagsagfelvetel::onOkClicked() {
    db::Dataset& groups = data_.groups();
    const int chosen = lists_.chosenOperator();
    // With no current group row or no chosen operator (0), OK does nothing and the dialog stays
    // open.
    if (groups.recNo() == 0 || chosen == 0) return;
    const bool done = ui::runGuarded([&] {
        ui::BusyCursor busy;
        GroupRights(dm_).addMembership(chosen, groups.field(QStringLiteral("AZON")).toInt());
        data_.groupMemberships().reopenKeepPosition();
    });
    if (done) accept();
}

}  // namespace zovoza
