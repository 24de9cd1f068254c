/*
 * Two line edits tied to a dataset field through a FieldLink, which differ in when they write. The
 * number field only marks itself pending while the user types; leaving it, pressing Enter or
 * storing the row goes through commitText, which tests the text, writes it and loads the row's
 * value back. The time field writes at each keystroke that gives a valid time. In both, load fills
 * the text from the row and must not overwrite what is being typed.
 */
#include "staff/StaffControls.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffNumbers.h"

#include <QKeyEvent>
#include <QLabel>

namespace zovoza {

TStaffNumberEdit::TStaffNumberEdit(QWidget* parent) : QLineEdit(parent), link_(new ui::FieldLink(this)) {
    ui::on(link_, &ui::FieldLink::dataChanged, this, &TStaffNumberEdit::load);
    ui::on(this, &QLineEdit::textEdited, this, &TStaffNumberEdit::typed);
    // Leaving the field writes the typed figure and shows it in its usual form again, or
    // says why the text was not taken.
    ui::on(this, &QLineEdit::editingFinished, this, &TStaffNumberEdit::finished);
}

// Looks for the name in three places: the caption set by the form, then the text of the label
// whose buddy this field is, without its "&" and ":", and last the bare field name.
QString TStaffNumberEdit::caption() const {
    if (!caption_.isEmpty()) return caption_;
    // A walk, not a lookup: the label that names this field, whichever it is.
    if (parentWidget())
        for (const QLabel* label : parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == this)
                return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return link_->field();
}

QString TStaffNumberEdit::refusal() const {
    if (text().trimmed().isEmpty()) return QString();
    StaffNumberColumn column;
    // The column's kind sets the limits: an Integer field takes whole numbers, a Decimal field its
    // own scale, and other kinds up to 4 decimals. Without a matching field the column keeps its
    // defaults.
    if (db::Dataset* d = link_->dataset())
        for (const db::FieldInfo& f : d->fields())
            if (f.name.compare(link_->field(), Qt::CaseInsensitive) == 0) {
                column.whole = f.kind == db::FieldKind::Integer;
                column.decimals = f.kind == db::FieldKind::Decimal ? f.scale : 4;
            }
    column.most = most_;
    const auto value = ParseStaffNumber(text());
    if (!value) return StaffTextRefusal(caption(), text(), column);
    QString why = StaffNumberRefusal(caption(), *value, column);
    // The form's own check sees only values that the column can hold and that stay within most_.
    if (why.isEmpty() && check_) why = check_(*value);
    return why;
}

void TStaffNumberEdit::finished() {
    // The message box takes the focus, which raises editingFinished again; without this guard the
    // same refusal would be shown a second time on top of the first.
    if (!refusing_ && !ui::refusalShowing()) commitText();
}

bool TStaffNumberEdit::commitText() {
    if (!pending_) return true;
    const QString why = refusal();
    if (!why.isEmpty()) {
        // The text stays for correction; the message box takes the focus for a moment.
        const ui::RefusalScope refusingHere;
        refusing_ = true;
        ui::Messages::warning(why);
        refusing_ = false;
        setFocus();
        selectAll();
        return false;
    }
    // Cleared before the write, because load returns early while a figure is pending on the
    // current row and the field would keep the raw typed text.
    pending_ = false;
    // A blank field is written as a default Decimal, not as null. Other text has already been
    // parsed by refusal, so the value is present here.
    const auto value =
        text().trimmed().isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : ParseStaffNumber(text());
    writing_ = true;
    const bool written = link_->write(QVariant::fromValue(*value));
    writing_ = false;
    load();
    if (written) emit valueWritten();
    return written;
}

void TStaffNumberEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        refusing_ = true;  // Enter is handled here: no second round through editingFinished
        const bool written = commitText();
        refusing_ = false;
        // With nothing pending commitText returns true, so Enter in an untouched field simply
        // moves on; after a refusal the focus stays.
        if (written) focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TStaffNumberEdit::bind(db::Dataset* dataset, const QString& field, int decimals) {
    decimals_ = decimals;
    link_->bind(dataset, field);
    if (dataset) ui::PendingFields::track(dataset, this, [this] { return commitText(); });
}

void TStaffNumberEdit::load() {
    // A typed figure stays until it is written or refused; a row given up drops it.
    const db::Dataset* ds = link_->dataset();
    // Compares rows so that a figure follows its own row only: typed on row 3, it survives a
    // reload there, but is dropped once the dataset stands on row 4.
    if (pending_ && ds && ds->currentIndex() == pendingRow_) return;
    pending_ = false;
    const QVariant v = link_->value();
    QString text;
    if (!v.isNull()) {
        const auto value = v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()
                               ? std::optional<db::Decimal>(v.value<db::Decimal>())
                               : db::Decimal::parse(v.toString());
        text = value ? FormatStaffNumber(*value, decimals_) : v.toString();
    }
    // setText does not emit textEdited, so filling the field from the row never marks it as
    // pending.
    if (text != this->text()) setText(text);
    setReadOnly(!link_->canModify());
}

void TStaffNumberEdit::typed(const QString&) {
    // Nothing is written per key: a half-typed figure printed back would be read anew.
    if (pending_) return;
    pending_ = true;
    pendingRow_ = link_->dataset() ? link_->dataset()->currentIndex() : -1;
}

TStaffTimeEdit::TStaffTimeEdit(QWidget* parent) : QLineEdit(parent), link_(new ui::FieldLink(this)) {
    ui::on(link_, &ui::FieldLink::dataChanged, this, &TStaffTimeEdit::load);
    ui::on(this, &QLineEdit::textEdited, this, &TStaffTimeEdit::typed);
    ui::on(this, &QLineEdit::editingFinished, this, &TStaffTimeEdit::load);
}

void TStaffTimeEdit::bind(db::Dataset* dataset, const QString& field) { link_->bind(dataset, field); }

void TStaffTimeEdit::load() {
    // Without this, a reload raised by the field's own write would turn a typed "7" into
    // "07:00:00" before the user could go on to "7:30".
    if (writing_) return;
    const QString text = ui::DatasetModel::displayText(link_->value());
    if (text != this->text()) setText(text);
    setReadOnly(!link_->canModify());
}

void TStaffTimeEdit::typed(const QString& text) {
    const std::optional<QVariant> time = ParseScheduleTime(text);
    // An empty optional means the text is no time, and the row keeps its last value; a null
    // QVariant inside the optional is a real result and clears the field.
    if (!time) return;
    writing_ = true;
    link_->write(*time);
    writing_ = false;
}

}  // namespace zovoza
