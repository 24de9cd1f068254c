/*
 * Takes a month and day with a remark and stores them as a special day. The text has to pass
 * SpecialDayText before anything is written; after that the row is added and the day list
 * reopened. A bad date keeps the dialog open with the focus on the date.
 */
#include "frontdesk/settings/Napokfelvetel.h"

#include "ui_Napokfelvetel.h"

#include "database/DataModule.h"
#include "frontdesk/settings/SettingsContext.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>

namespace kelvora {

QString SpecialDayText(const QString& shown) {
    // Both numbers need two digits and a point: "12.24." fits, "2.3." does not. "02.30." fits the
    // form but fails the date check below.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.$"));
    const QRegularExpressionMatch m = form.match(shown);
    if (!m.hasMatch()) return {};
    // A leap year, so that 02.29. is a day too.
    if (!QDate(2024, m.captured(1).toInt(), m.captured(2).toInt()).isValid()) return {};
    return shown;
}

TNapokfelvetel::TNapokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : FieldsDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::DeskNapokfelvetel>()) {
    ui_->setupUi(this);
    useForm();
    // Its mask: two digits, a point, two digits, a point; the points are kept in the text.
    date_ = designed<QLineEdit>(this, "MaskEdit1");
    remark_ = designed<QLineEdit>(this, "Edit1");  // NAPOK.MEGJEGY
}

TNapokfelvetel::~TNapokfelvetel() = default;

void TNapokfelvetel::FormShow() {
    // Nothing is cleared here, so the check judges the fields as they stand.
    ui::CheckRequiredEdits(this, true);
    remark_->setFocus();
}

void TNapokfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString day = SpecialDayText(date_->text());
    if (day.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Hibás dátum! A nap hónap.nap. alakban adható meg (pl. 12.24.)."));
        date_->setFocus();
        return;
    }
    {
        ui::BusyCursor busy;
        data_.addDay(day, remark_->text(), LoggedInOperator(dm_, windows_));
        db::Dataset& napok = data_.days();
        // Read again so that the list includes the new day.
        napok.close();
        napok.open();
    }
    accept();
}

}  // namespace kelvora
