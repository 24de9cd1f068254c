/*
 * Collects the data of a new training type for the insert procedure named in the constructor. The
 * base class delivers the name and remark handed to attach, and rowInputs appends the head count
 * and the active flag. An unusable value makes rowInputs return nothing instead of a partial set.
 */
#include "frontdesk/facilities/Edzestipusfelvetel.h"

#include "shared/FlagColumn.h"
#include "ui_Edzestipusfelvetel.h"

#include "frontdesk/facilities/Edzestipus.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace kelvora {

// Nine digits at most keep toInt in range, as 999999999 is below 2147483647. After trimming, " 20
// " gives 20, while an empty text, "-5", "2.5" and ten digits are refused. `why` may be null and
// is left untouched on success.
std::optional<int> HeadCount(const QString& text, QString* why) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (digits.match(t).hasMatch()) return t.toInt();
    if (why) *why = QStringLiteral("\"Max létszám\" egész szám legyen 0 és 999999999 között: \"%1\".").arg(t);
    return std::nullopt;
}

TEdzestipusfelvetel::TEdzestipusfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("Proc_Edzestipus_Beszuras"), kTrainingTypes, parent),
      ui_(std::make_unique<Ui::Edzestipusfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Edzestipusfelvetel"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    headCount_ = designed<QLineEdit>(this, "Edit3");
    active_ = designed<QCheckBox>(this, "CheckBox1");
    attach({{name_, QStringLiteral("MEGNEV")}, {remark_, QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TEdzestipusfelvetel::~TEdzestipusfelvetel() = default;

void TEdzestipusfelvetel::prepare() {
    // Every type starts from an empty name; the head count stays as last typed.
    name_->clear();
    remark_->clear();
    LookupAddDialog::prepare();
}

std::optional<ProcInputs> TEdzestipusfelvetel::rowInputs() {
    std::optional<ProcInputs> inputs = LookupAddDialog::rowInputs();
    // The base class has already refused the row, so the head count is not looked at and no second
    // warning follows.
    if (!inputs) return std::nullopt;
    QString why;
    const std::optional<int> count = HeadCount(headCount_->text(), &why);
    if (!count) {
        ui::Messages::warning(why);
        headCount_->setFocus();
        // With the whole text selected, the next typing replaces the refused value.
        headCount_->selectAll();
        return std::nullopt;
    }
    inputs->emplace_back(QStringLiteral("MAXLETSZAM"), *count);
    inputs->emplace_back(QStringLiteral("AKTIV"), flagText(active_->isChecked()));
    return inputs;
}

}  // namespace kelvora
