/*
 * Lets the user attach a program name to the operator currently chosen in the shared StaffLists.
 * Showing the dialog puts the focus on the name box, and OK runs one guarded action that stores
 * the name and then refreshes the program list. The dialog holds no operator key of its own, so
 * the choice in StaffLists must stand before OK is pressed.
 */
#include "staff/Alkprgfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/StaffLists.h"
#include "ui_Alkprgfelvetel.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TAlkprgfelvetel::TAlkprgfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Alkprgfelvetel>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    programList_ = designed<QComboBox>(this, "ComboBox1");
    okButton_->setDefault(true);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The four names added below are suggestions, because onOkClicked() takes currentText(), which
    // may be any typed name.
    programList_->setEditable(true);
    programList_->addItems({QStringLiteral("Kelvora.exe"), QStringLiteral("rodez.exe"), QStringLiteral("zovoza.exe"),
                            QStringLiteral("vaduv.exe")});
}

TAlkprgfelvetel::~TAlkprgfelvetel() = default;

void TAlkprgfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after restoring a minimised
    // window, and must not move the focus.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TAlkprgfelvetel::FormShow() { programList_->setFocus(); }

void TAlkprgfelvetel::onOkClicked() {
    const int chosen = lists_.chosenOperator();
    // Key 0 means that no operator is chosen: nothing is stored and the dialog stays open.
    if (chosen == 0) return;
    const bool done = ui::runGuarded([&] {
        ui::BusyCursor busy;
        db::Connection& conn = dm_.connection();
        db::ActionGuard action(conn);
        data_.allowProgram(chosen, programList_->currentText());
        action.commit();
        // The refresh comes after the commit, so the reopened list reads the stored row; a list
        // that is not open is left closed.
        db::Dataset& programs = data_.programs();
        if (programs.isOpen()) programs.reopenKeepPosition();
    });
    if (done) accept();
}

}  // namespace zovoza
