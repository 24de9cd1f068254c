#include "staff/StaffControls.h"

#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffNumbers.h"

namespace zovoza {

TStaffNumberEdit::TStaffNumberEdit(QWidget* parent) : QLineEdit(parent), link_(new ui::FieldLink(this)) {
    ui::on(link_, &ui::FieldLink::dataChanged, this, &TStaffNumberEdit::load);
    ui::on(this, &QLineEdit::textEdited, this, &TStaffNumberEdit::typed);
    // Leaving the field shows the stored value in its usual form again.
    ui::on(this, &QLineEdit::editingFinished, this, &TStaffNumberEdit::load);
}

void TStaffNumberEdit::bind(db::Dataset* dataset, const QString& field, int decimals) {
    decimals_ = decimals;
    link_->bind(dataset, field);
}

void TStaffNumberEdit::load() {
    if (writing_) return;
    const QVariant v = link_->value();
    QString text;
    if (!v.isNull()) {
        const auto value = v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()
                               ? std::optional<db::Decimal>(v.value<db::Decimal>())
                               : db::Decimal::parse(v.toString());
        text = value ? FormatStaffNumber(*value, decimals_) : v.toString();
    }
    if (text != this->text()) setText(text);
    setReadOnly(!link_->canModify());
}

void TStaffNumberEdit::typed(const QString& text) {
    const auto value = text.trimmed().isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : ParseStaffNumber(text);
    if (!value) return;
    writing_ = true;
    const bool written = link_->write(QVariant::fromValue(*value));
    writing_ = false;
    if (written) emit valueWritten();
}

TStaffTimeEdit::TStaffTimeEdit(QWidget* parent) : QLineEdit(parent), link_(new ui::FieldLink(this)) {
    ui::on(link_, &ui::FieldLink::dataChanged, this, &TStaffTimeEdit::load);
    ui::on(this, &QLineEdit::textEdited, this, &TStaffTimeEdit::typed);
    ui::on(this, &QLineEdit::editingFinished, this, &TStaffTimeEdit::load);
}

void TStaffTimeEdit::bind(db::Dataset* dataset, const QString& field) { link_->bind(dataset, field); }

void TStaffTimeEdit::load() {
    if (writing_) return;
    const QString text = ui::DatasetModel::displayText(link_->value());
    if (text != this->text()) setText(text);
    setReadOnly(!link_->canModify());
}

void TStaffTimeEdit::typed(const QString& text) {
    const std::optional<QVariant> time = ParseScheduleTime(text);
    if (!time) return;
    writing_ = true;
    link_->write(*time);
    writing_ = false;
}

}  // namespace zovoza
