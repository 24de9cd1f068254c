#include "shared/DBControls.h"

#include "database/ActionGuard.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "database/SeekSql.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/FieldRules.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RefusalScope.h"
#include "shared/StoredTick.h"

#include <QColorDialog>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <optional>

namespace ui {

void FieldLink::bind(db::Dataset* dataset, const QString& field) {
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    field_ = field;
    if (!dataset) return;
    for (auto sig : {&db::Dataset::currentChanged, &db::Dataset::rowChanged})
        ui::on(dataset, sig, this, [this] { emit dataChanged(); });
    ui::on(dataset, &db::Dataset::rowsReset, this, [this] { emit dataChanged(); });
    ui::on(dataset, &db::Dataset::stateChanged, this, [this] { emit dataChanged(); });
    emit dataChanged();
}

bool FieldLink::hasField() const { return dataset_ && dataset_->isOpen() && dataset_->hasField(field_); }

QVariant FieldLink::value() const {
    return hasField() && dataset_->currentIndex() >= 0 ? dataset_->field(field_) : QVariant();
}

bool FieldLink::canModify() const { return hasField() && dataset_->currentIndex() >= 0 && dataset_->canModify(field_); }

namespace {
// Where typed text belongs: the row being edited. Typing puts the row into edit, as the
// text will be written into it; a row no longer edited (stored or given up) drops the text.
int pendingRowOf(const FieldLink* link) {
    const db::Dataset* ds = link->dataset();
    if (!ds) return -1;
    const bool editing = ds->state() == db::Dataset::State::Edit || ds->state() == db::Dataset::State::Insert;
    return editing ? ds->currentIndex() : -2;
}

// The row is being put into edit for the text just typed: the text stays meanwhile.
constexpr int kStartingRow = -3;

bool keepsTyped(const FieldLink* link, int pendingRow) {
    return pendingRow == kStartingRow || pendingRowOf(link) == pendingRow;
}

void startEditing(FieldLink* link) {
    if (link->canModify()) runGuarded([&] { link->dataset()->edit(); });
}

// Whether a field's typed text is still to be written: there is one, the field may change its
// column, and the row is the one it was typed on. Otherwise the text is dropped (`pending`
// cleared) and, where there was one, the column's value shown again by `reload`.
template <class Reload>
bool typedTextToWrite(bool& pending, const FieldLink* link, int pendingRow, Reload reload) {
    if (!pending) return false;
    if (!link->canModify() || !link->dataset() || pendingRowOf(link) != pendingRow) {
        pending = false;
        reload();
        return false;
    }
    return true;
}
}  // namespace

bool FieldLink::write(const QVariant& v) {
    if (!canModify()) return false;
    return runGuarded([&] {
        dataset_->edit();
        dataset_->setField(field_, v);
    });
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(new FieldLink(this)) {
    ui::on(link_, &FieldLink::dataChanged, this, &DBEdit::load);
    // Typing writes nothing: the text goes into the row when the field is left or the row
    // is stored, so a half-typed number is never stored nor printed back into the field.
    ui::on(this, &QLineEdit::textEdited, this, [this] {
        if (pending_) return;
        pending_ = true;
        pendingRow_ = kStartingRow;
        startEditing(link_);
        pendingRow_ = pendingRowOf(link_);
    });
    ui::on(this, &QLineEdit::editingFinished, this, [this] {
        if (!writing_ && !refusalShowing()) commitText();
    });
}

const db::FieldInfo* DBEdit::fieldInfo() const {
    const db::Dataset* ds = link_->dataset();
    if (!link_->hasField()) return nullptr;
    return &ds->fields()[static_cast<std::size_t>(ds->fieldIndex(link_->field()))];
}

FieldRule DBEdit::rule() const {
    if (const auto set = fieldRule(this)) return *set;
    const db::FieldInfo* f = fieldInfo();
    if (!f) return {};
    FieldRule rule = columnRule(*f);
    // What a data-aware number means here (a price, a stock, a wage, a count) is never below
    // zero nor beyond what a sale takes; a window that means otherwise sets its own rule.
    if (rule.kind == FieldRule::Kind::Number) {
        rule.room.negative = false;
        rule.room.digits = std::min(rule.room.digits, kPriceRoom.digits);
    }
    return rule;
}

bool DBEdit::commitText() {
    if (!typedTextToWrite(pending_, link_, pendingRow_, [this] { load(); })) return true;
    const FieldRule r = rule();
    const QString refusal = fieldRefusal(text(), fieldCaption(this), r);
    if (!refusal.isEmpty()) {
        const RefusalScope refusing;
        writing_ = true;
        Messages::warning(refusal);
        writing_ = false;
        setFocus();
        selectAll();
        return false;
    }
    QVariant value = fieldValue(text(), r);
    const db::FieldInfo* f = fieldInfo();
    if (f && f->kind == db::FieldKind::Integer && !value.isNull())
        value = QVariant(qlonglong(value.value<db::Decimal>().toWhole()));
    else if (f && r.kind == FieldRule::Kind::Text && f->kind != db::FieldKind::Text && !value.isNull())
        value = text();
    writing_ = true;
    const bool written = link_->write(value);
    writing_ = false;
    pending_ = false;
    load();
    return written;
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !isReadOnly() && rule().kind == FieldRule::Kind::Number) {
        // A scanner ends every code with Enter: in a number field it only writes the figure
        // (or refuses it), it never closes or stores the window.
        if (commitText()) focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::bind(db::Dataset* dataset, const QString& field) {
    // Nothing typed or scanned is cut: the column's rule refuses by the field's name what it
    // cannot hold (a length the form once gave the field would drop keys without a word).
    setMaxLength(32767);
    link_->bind(dataset, field);
    if (dataset) PendingFields::track(dataset, this, [this] { return commitText(); });
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this)) {
    ui::on(link_, &FieldLink::dataChanged, this, &DBMemo::load);
    ui::on(this, &QPlainTextEdit::textChanged, this, &DBMemo::edited);
}

void DBMemo::bind(db::Dataset* dataset, const QString& field) {
    link_->bind(dataset, field);
    if (dataset) PendingFields::track(dataset, this, [this] { return commitText(); });
}

int DBMemo::maxLength() const {
    const db::Dataset* ds = link_->dataset();
    if (link_->hasField()) {
        const db::FieldInfo& f = ds->fields()[static_cast<std::size_t>(ds->fieldIndex(link_->field()))];
        if (f.kind == db::FieldKind::Text && f.length > 0) return std::min(maxLength_, f.length);
    }
    return maxLength_;
}

void DBMemo::load() {
    const db::Dataset* ds = link_->dataset();
    if (pending_ && ds && keepsTyped(link_, pendingRow_) && link_->canModify()) return;
    pending_ = false;
    const QString text = link_->value().toString();
    setReadOnly(!link_->canModify());
    if (text == toPlainText()) return;
    loading_ = true;
    setPlainText(text);
    loading_ = false;
}

void DBMemo::edited() {
    if (loading_) return;
    if (pending_) return;
    pending_ = true;
    pendingRow_ = kStartingRow;
    startEditing(link_);
    pendingRow_ = pendingRowOf(link_);
}

bool DBMemo::commitText() {
    if (!typedTextToWrite(pending_, link_, pendingRow_, [this] { load(); })) return true;
    const QString text = toPlainText();
    // Too long is said, never cut: the text stays for shortening.
    if (text.size() > maxLength()) {
        const RefusalScope refusing;
        Messages::warning(textTooLongMessage(fieldCaption(this), maxLength()));
        setFocus();
        return false;
    }
    pending_ = false;
    if (!link_->write(text.isEmpty() ? QVariant() : QVariant(text))) {
        load();
        return false;
    }
    return true;
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!refusalShowing()) commitText();
}

void DBEdit::setDisplayOnly(bool on) {
    displayOnly_ = on;
    load();
}

void DBEdit::setDateTimeFormat(const QString& format) {
    dateTimeFormat_ = format;
    load();
}

void DBEdit::load() {
    // Typed text not yet written stays while its row does.
    const db::Dataset* ds = link_->dataset();
    if (pending_ && !writing_ && ds && keepsTyped(link_, pendingRow_) && link_->canModify()) return;
    pending_ = false;
    // A field shown only for reading looks as it does in the grids; an edited one keeps the
    // form its text is written back in.
    const QVariant v = link_->value();
    const bool editable = link_->canModify() && !displayOnly_;
    const bool moment = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    QString text = editable && !moment ? v.toString() : DatasetModel::displayText(v);
    if (!dateTimeFormat_.isEmpty() && !v.isNull() && v.typeId() == QMetaType::QDateTime)
        text = v.toDateTime().toString(dateTimeFormat_);
    // An amount is edited as a plain number without the scale's trailing zeros ("1271", "12.7").
    if (editable && v.userType() == qMetaTypeId<db::Decimal>()) {
        text = v.value<db::Decimal>().toString();
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
    }
    if (text != this->text()) setText(text);
    setReadOnly(!editable);
}

TDBDateEdit::TDBDateEdit(QWidget* parent) : QLineEdit(parent), link_(new FieldLink(this)) {
    ui::on(link_, &FieldLink::dataChanged, this, &TDBDateEdit::load);
}

void TDBDateEdit::bind(db::Dataset* dataset, const QString& field) { link_->bind(dataset, field); }

QDate TDBDateEdit::parse(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"yyyy.MM.dd.", "yyyy.MM.dd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) return d;
    }
    return {};
}

void TDBDateEdit::load() {
    const QVariant v = link_->value();
    const QString text = v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    if (text != this->text()) setText(text);
    setReadOnly(!link_->canModify());
}

bool TDBDateEdit::commitText() {
    if (isReadOnly() || !link_->canModify()) return true;
    const QVariant shown = link_->value();
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        if (!shown.isNull()) link_->write(QVariant());
        return true;
    }
    const QDate d = parse(t);
    if (!d.isValid()) {
        const RefusalScope refusing;
        Messages::warning(QStringLiteral("\"%1\": hibás dátum! (pl. 2026.12.14.)").arg(fieldCaption(this)));
        return false;
    }
    if (shown.toDate() != d) link_->write(QVariant(d));
    return true;
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commitText();
}

TMyDBCheckBox::TMyDBCheckBox(QWidget* parent) : QCheckBox(parent), link_(new FieldLink(this)) {
    ui::on(link_, &FieldLink::dataChanged, this, &TMyDBCheckBox::load);
}

void TMyDBCheckBox::bind(db::Dataset* dataset, const QString& field) { link_->bind(dataset, field); }

void TMyDBCheckBox::load() {
    const bool ticked = link_->value().toString() == QLatin1String("T");
    if (ticked != isChecked()) {
        const QSignalBlocker block(this);
        setChecked(ticked);
    }
}

namespace {
// The box's tick is committed with its post (CommitEachTick).
constexpr char kCommitsTick[] = "commitsTick";
}  // namespace

void CommitEachTick(TMyDBCheckBox* box) { box->setProperty(kCommitsTick, true); }

void TMyDBCheckBox::nextCheckState() {
    if (!link_->canModify()) return;  // a read-only field keeps its value and nothing is posted
    const QString next = db::flagText(!isChecked());
    std::optional<db::ActionGuard> action;
    if (property(kCommitsTick).toBool()) action.emplace(link_->dataset()->connection());
    if (!link_->write(next)) return;
    // Stored at once: the row is posted without leaving it.
    runGuarded([&] {
        link_->dataset()->post();
        if (action) action->commit();
    });
    load();
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), link_(new FieldLink(this)) {
    ui::on(link_, &FieldLink::dataChanged, this, &DBLookupComboBox::load);
    ui::on(this, qOverload<int>(&QComboBox::activated), this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::bind(db::Dataset* dataset, const QString& field, db::Dataset* list, const QString& keyField,
                            const QString& listField) {
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    // Once per list: binding again to the same list must not reload twice.
    if (list) {
        disconnect(list, &db::Dataset::rowsReset, this, nullptr);
        ui::on(list, &db::Dataset::rowsReset, this, &DBLookupComboBox::reload);
    }
    link_->bind(dataset, field);
    reload();
}

void DBLookupComboBox::bindList(db::Dataset* list, const QString& keyField, const QString& listField) {
    bind(nullptr, {}, list, keyField, listField);
}

void DBLookupComboBox::bindSearch(db::Dataset* list, const QString& keyField, const QString& listField) {
    if (!search_) {
        search_ = true;
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // The items are what the list's index found: the pop-up shows them all.
        auto* completer = new QCompleter(model(), this);
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        setCompleter(completer);
        ui::on(lineEdit(), &QLineEdit::textEdited, this,
               [this](const QString& text) { runGuarded([&] { searchFor(text); }); });
    }
    if (list_ && list_ != list) disconnect(list_, nullptr, this, nullptr);
    if (list && list_ != list)
        ui::on(list, &db::Dataset::currentChanged, this, [this] {
            if (!loading_) load();
        });
    bind(nullptr, {}, list, keyField, listField);
}

void DBLookupComboBox::searchFor(const QString& text) {
    if (!search_ || !list_) return;
    const auto rows = list_->prefixRows(text, kSearchRows);
    loading_ = true;
    {
        const QSignalBlocker block(this);
        clear();
        for (const auto& [key, name] : rows) addItem(name, key);
        setCurrentIndex(-1);
        setEditText(text);
    }
    loading_ = false;
    if (!rows.empty() && lineEdit()->hasFocus()) completer()->complete();
}

void DBLookupComboBox::reload() {
    loading_ = true;
    clear();
    if (search_) {
        // Only the list's current row: the rest is searched for.
        loading_ = false;
        load();
        return;
    }
    if (list_ && list_->isOpen()) {
        list_->fetchAll();
        const int k = list_->fieldIndex(keyField_), n = list_->fieldIndex(listField_);
        for (int r = 0; r < list_->recordCount(); ++r) {
            // A list of days (a course's sessions) shows them the Hungarian way, as the grids do.
            const QVariant item = list_->value(r, n);
            addItem(item.typeId() == QMetaType::QDate ? DatasetModel::displayText(item) : item.toString(),
                    list_->value(r, k));
        }
    }
    loading_ = false;
    load();
}

namespace {

// The list's shown column in its row with this key, read through the key's index without
// moving the list; null when the list does not hold the key or cannot seek.
QVariant seekShownValue(db::Dataset& list, const QVariant& key) {
    const db::SeekColumns& seek = list.options().seek;
    const db::SelectClauses clauses = db::SplitSelect(list.sql());
    if (!seek.isValid() || seek.key.isEmpty() || !clauses.ok) return {};
    db::Query q(list.connection());
    q.setSql(db::SeekKeyStatement(clauses, seek));
    for (const QString& name : list.paramNames()) q.setParam(name, list.param(name));
    q.setParam(QStringLiteral("SEEK_KEY"), key);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

}  // namespace

void DBLookupComboBox::load() {
    if (loading_) return;
    QVariant key;
    if (link_->hasField())
        key = link_->value();
    else if (list_ && list_->isOpen() && list_->currentIndex() >= 0)
        key = list_->field(keyField_);
    int at = key.isNull() ? -1 : findData(key);
    const QSignalBlocker block(this);
    if (search_ && at < 0 && !key.isNull() && list_ && list_->hasField(listField_)) {
        // A data field's row is looked up by its key; the list's current row shows as it is.
        const QVariant shown = link_->hasField() ? seekShownValue(*list_, key) : list_->field(listField_);
        clear();
        if (!shown.isNull()) {
            addItem(shown.toString(), key);
            at = 0;
        }
    }
    setCurrentIndex(at);
}

void DBLookupComboBox::choose(int index) {
    if (index < 0 || !list_) return;
    const QVariant key = itemData(index);
    runGuarded([&] {
        list_->locate(keyField_, key);
        if (link_->dataset() && !link_->write(key)) load();
    });
}

namespace {
// The picker's lowest value stands for an empty field and shows as nothing.
const QDateTime kEmptyPicker(QDate(1899, 12, 30), QTime(0, 0));
}  // namespace

TDBDateTimePicker::TDBDateTimePicker(QWidget* parent) : QDateTimeEdit(parent), link_(new FieldLink(this)) {
    setCalendarPopup(true);
    setMinimumDateTime(kEmptyPicker);
    setSpecialValueText(QStringLiteral(" "));
    ui::on(link_, &FieldLink::dataChanged, this, &TDBDateTimePicker::load);
    ui::on(this, &QDateTimeEdit::dateTimeChanged, this, &TDBDateTimePicker::changed);
}

void TDBDateTimePicker::bind(db::Dataset* dataset, const QString& field) { link_->bind(dataset, field); }

void TDBDateTimePicker::load() {
    loading_ = true;
    const QVariant v = link_->value();
    const QDateTime shown = v.isNull()                       ? kEmptyPicker
                            : v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                             : v.toDateTime();
    setDateTime(shown);
    loading_ = false;
}

void TDBDateTimePicker::changed(const QDateTime& value) {
    if (loading_) return;
    const db::Dataset* ds = link_->dataset();
    const bool dateOnly =
        ds && ds->hasField(link_->field()) && ds->fields()[ds->fieldIndex(link_->field())].kind == db::FieldKind::Date;
    const QVariant stored = value <= kEmptyPicker ? QVariant() : dateOnly ? QVariant(value.date()) : QVariant(value);
    // A dataset that cannot be edited keeps its field; the picker shows the field again.
    if (!link_->write(stored)) load();
}

void TDBDateTimePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        setDateTime(kEmptyPicker);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emptyIfTypedAway();
    QDateTimeEdit::keyPressEvent(event);
}

void TDBDateTimePicker::focusOutEvent(QFocusEvent* event) {
    emptyIfTypedAway();
    QDateTimeEdit::focusOutEvent(event);
}

// Left with no text, the spin box would silently put the previous date back.
void TDBDateTimePicker::emptyIfTypedAway() {
    if (!isReadOnly() && lineEdit()->text().trimmed().isEmpty()) setDateTime(kEmptyPicker);
}

int colorToStored(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QColor storedToColor(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

TDBColor::TDBColor(QWidget* parent)
    : QWidget(parent), link_(new FieldLink(this)), button_(new QPushButton(QStringLiteral("..."), this)) {
    resize(121, 21);
    setFocusPolicy(Qt::StrongFocus);
    // Enter in the window is its own default action, never the colour chooser.
    button_->setAutoDefault(false);
    ui::on(link_, &FieldLink::dataChanged, this, &TDBColor::load);
    ui::on(button_, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(color_, this);
        if (chosen.isValid()) setColor(chosen);
    });
}

void TDBColor::bind(db::Dataset* dataset, const QString& field) {
    link_->bind(dataset, field);
    if (dataset) {
        // A pending colour goes into the row when the row is written.
        auto previous = dataset->beforePost;
        dataset->beforePost = [this, previous](db::Dataset& ds) {
            if (previous) previous(ds);
            updateData();
        };
    }
}

void TDBColor::load() {
    if (pending_) return;
    const QVariant v = link_->value();
    color_ = v.isNull() ? QColor(Qt::white) : storedToColor(v.toInt());
    update();
}

void TDBColor::setColor(const QColor& c) {
    if (!link_->canModify()) return;
    runGuarded([&] { link_->dataset()->edit(); });
    color_ = c.toRgb();
    pending_ = true;
    update();
    if (AutoUpdate) updateData();
    emit changed();
}

void TDBColor::updateData() {
    if (!pending_) return;
    pending_ = false;
    link_->write(colorToStored(color_));
}

void TDBColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect().adjusted(0, 0, -button_->width(), 0), color_);
}

void TDBColor::focusOutEvent(QFocusEvent* e) {
    updateData();
    QWidget::focusOutEvent(e);
}

void TDBColor::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int side = height();
    button_->setGeometry(width() - side, 0, side, side);
}

}  // namespace ui
