/*
 * Builds the add dialog in code and stores a new address through a stored procedure. Each show
 * empties the fields; OK checks the required ones, writes and commits the row, reopens the address
 * dataset so that the new row is in it, and closes. Both the show and the OK handler run through
 * runGuarded.
 */
#include "frontdesk/settings/EmailcimekfelvetelUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/settings/SettingsContext.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TEmailcimekfelvetel::TEmailcimekfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows) {
    setObjectName(QStringLiteral("Emailcimekfelvetel"));
    setWindowTitle(QStringLiteral("Email címek felvétel"));
    auto makeEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(100);  // the columns hold 100 characters
        // Sends the field's events to eventFilter, which repaints the required mark.
        e->installEventFilter(this);
        return e;
    };
    name_ = makeEdit("Edit1");
    email_ = makeEdit("Edit2");
    remark_ = makeEdit("Edit3");
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancel_->setObjectName(QStringLiteral("BitBtn2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Név :"), name_);
    form->addRow(QStringLiteral("E-mail :"), email_);
    form->addRow(QStringLiteral("Megjegyzés :"), remark_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(ok_, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn1Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TEmailcimekfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

bool TEmailcimekfelvetel::eventFilter(QObject* watched, QEvent* event) {
    // Runs when a field loses the focus; the event is still passed on, so the edit handles it as
    // usual.
    if (event->type() == QEvent::FocusOut) ui::RecolourRequiredEdit(qobject_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void TEmailcimekfelvetel::FormShow() {
    name_->clear();
    email_->clear();
    remark_->clear();
    // Comes after the clearing, so the check sees empty fields and not the last entry.
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
}

void TEmailcimekfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Emailcim_Beszuras"));
        // The procedure is fetched by name from the data module, so values of an earlier call are
        // cleared first.
        p.clearParams();
        p.setParam(QStringLiteral("MEGNEV"), name_->text());
        p.setParam(QStringLiteral("EMAIL"), email_->text().trimmed());
        p.setParam(QStringLiteral("MEGJEGY"), remark_->text());
        p.setParam(QStringLiteral("ALKAZON"), LoggedInOperator(dm_, windows_));
        p.execute();
        // Reached only when execute has returned; an exception leaves the block without a commit.
        guard.commit();
        db::Dataset& list = dm_.dataset(QStringLiteral("Emailcim"));
        // Reopened after the commit, so that the rows read include the new one.
        list.close();
        list.open();
    }
    accept();
}

}  // namespace kelvora
