/*
 * Builds the special day dialog in code and stores the day through a stored procedure. The input
 * mask guides the typing, but SpecialDayText decides whether the text names a real day. OK goes on
 * to the database only after both the required-field check and the date check, then commits,
 * reopens the day list and closes.
 */
#include "frontdesk/settings/NapokfelvetelUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/settings/SettingsContext.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kelvora {

QString SpecialDayText(const QString& shown) {
    // The pattern captures month and day, in this order. "12.24." gives 12 and 24 and passes;
    // "13.01." has the right form but is no date, so the result is empty.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.$"));
    const QRegularExpressionMatch m = form.match(shown);
    if (!m.hasMatch()) return {};
    // A leap year, so that 02.29. is a day too.
    if (!QDate(2024, m.captured(1).toInt(), m.captured(2).toInt()).isValid()) return {};
    return shown;
}

TNapokfelvetel::TNapokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows) {
    setObjectName(QStringLiteral("Napokfelvetel"));
    setWindowTitle(QStringLiteral("Napok felvétel"));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    // Two digits, a point, two digits, a point; the points are kept in the text.
    date_->setInputMask(QStringLiteral("00.00.;_"));
    // A valid day from the start, so the date never begins blank. The mask lets digits be left
    // out, and text() drops the blanks: with one month digit missing the text can be "1.24.",
    // which SpecialDayText refuses.
    date_->setText(QStringLiteral("01.01."));
    remark_ = new QLineEdit(this);
    remark_->setObjectName(QStringLiteral("Edit1"));
    remark_->setMaxLength(30);  // NAPOK.MEGJEGY
    // Only the remark is watched for leaving; the date gets its check on OK.
    remark_->installEventFilter(this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancel_->setObjectName(QStringLiteral("BitBtn2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dátum :"), date_);
    form->addRow(QStringLiteral("Megjegyzés :"), remark_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(ok_, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn1Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TNapokfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

bool TNapokfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) ui::RecolourRequiredEdit(qobject_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void TNapokfelvetel::FormShow() {
    ui::CheckRequiredEdits(this, true);
    // The date already holds a value, so typing starts at the remark.
    remark_->setFocus();
}

void TNapokfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString day = SpecialDayText(date_->text());
    if (day.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Hibás dátum! A nap hónap.nap. alakban adható meg (pl. 12.24.)."));
        // The dialog stays open and nothing has been written yet.
        date_->setFocus();
        return;
    }
    {
        ui::BusyCursor busy;
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Napok_Beszuras"));
        // Drops the parameter values of an earlier call before the three are set.
        p.clearParams();
        // The day goes in as text with both points, just as SpecialDayText returned it.
        p.setParam(QStringLiteral("MEGNEV"), day);
        p.setParam(QStringLiteral("MEGJEGY"), remark_->text());
        p.setParam(QStringLiteral("ALKAZON"), LoggedInOperator(dm_, windows_));
        p.execute();
        // Has to come before the list is reopened, and is skipped when execute throws.
        guard.commit();
        db::Dataset& napok = dm_.dataset(QStringLiteral("Napok"));
        napok.close();
        napok.open();
    }
    accept();
}

}  // namespace kelvora
