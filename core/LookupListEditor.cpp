/*
 * Edits one lookup list in place: a chooser picks the row, bound fields change it, and buttons
 * add, delete and leave. LookupListKind says which list and queries are meant. The derived form
 * first attaches its controls; each showing then loads and binds the list. Choosing, filtering,
 * adding, deleting and the exit button first pass through storePending(), and all but choosing
 * stop when it refuses. After a reload showCurrentRow() brings the chooser back in line with the
 * list's current row.
 */
#include "core/LookupListEditor.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

LookupListEditor::LookupListEditor(db::DataModule& dm, const LookupListKind& kind, Showing showing, QWidget* parent)
    : QDialog(parent), dm_(dm), kind_(kind), showing_(showing) {
    // Left only through its buttons (and Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// The controls must already exist. The filter radios and the delete button may be null, but the
// chooser, the add button and the exit button are used unchecked.
void LookupListEditor::attach(const Controls& controls) {
    c_ = controls;
    activeBox_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    ui::on(c_.chooser, qOverload<int>(&QComboBox::activated), this, &LookupListEditor::onChosen);
    if (c_.activeRadio) {
        c_.activeRadio->setChecked(true);
        ui::on(c_.activeRadio, &QRadioButton::clicked, this, &LookupListEditor::onFilterClicked);
        ui::on(c_.inactiveRadio, &QRadioButton::clicked, this, &LookupListEditor::onFilterClicked);
    }
    ui::on(c_.addButton, &QPushButton::clicked, this, &LookupListEditor::onAddClicked);
    if (c_.deleteButton) ui::on(c_.deleteButton, &QPushButton::clicked, this, &LookupListEditor::onDeleteClicked);
    ui::on(c_.exitButton, &QPushButton::clicked, this, &LookupListEditor::onExitClicked);
    // Enter therefore presses the exit button, which stores the pending edit before leaving.
    c_.exitButton->setDefault(true);
    CentreOnScreen(this);
}

void LookupListEditor::attachDesigned(const char* deleteButton, const char* exitButton, bool filterBackOnLeave) {
    Controls controls;
    controls.chooser = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    // An editor that lists every row (the cabinets) has no active/inactive filter.
    controls.activeRadio = designedOptional<QRadioButton>(this, "RadioButton1");
    // The second radio is asked for only when the first exists, so a form has both or neither.
    controls.inactiveRadio = controls.activeRadio ? designed<QRadioButton>(this, "RadioButton2") : nullptr;
    controls.addButton = designed<QPushButton>(this, "BitBtn1");
    controls.deleteButton = deleteButton ? designed<QPushButton>(this, deleteButton) : nullptr;
    controls.exitButton = designed<QPushButton>(this, exitButton);
    controls.nameEdit = designed<QLineEdit>(this, "DBEdit1");
    controls.filterBackOnLeave = filterBackOnLeave;
    attach(controls);
}

db::Dataset& LookupListEditor::list() { return KindRows(dm_, kind_); }

// Null when the list is closed or stands on no row, so callers need not test either case
// themselves.
QVariant LookupListEditor::currentKey() {
    db::Dataset& rows = list();
    return rows.isOpen() && rows.currentIndex() >= 0 ? rows.field(QStringLiteral("AZON")) : QVariant();
}

// An editor without the filter counts as showing the active rows.
bool LookupListEditor::activeChosen() const { return !c_.activeRadio || c_.activeRadio->isChecked(); }

void LookupListEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void LookupListEditor::FormShow() {
    db::Dataset& rows = list();
    // EveryVisible sets the radio back to active, AsItStands keeps the query the list already has
    // and fetches all its rows, and ByFilter reloads for the radio chosen now and passes on the
    // current key.
    switch (showing_) {
    case Showing::EveryVisible:
        if (c_.activeRadio) c_.activeRadio->setChecked(true);
        ListEveryVisibleRow(dm_, kind_);
        break;
    case Showing::AsItStands:
        if (!rows.isOpen()) rows.open();
        rows.fetchAll();
        break;
    case Showing::ByFilter: ReloadFiltered(dm_, kind_, activeChosen(), currentKey()); break;
    }
    c_.chooser->bindList(&rows, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    bindFields(rows);
    // The dialog can be shown many times, but the signal must be connected once; otherwise each
    // showing would add another call of showCurrentRow() per row change.
    if (!followingList_) {
        ui::on(&rows, &db::Dataset::currentChanged, this, [this] { showCurrentRow(); });
        followingList_ = true;
    }
    showCurrentRow();
    c_.chooser->setFocus();
}

// The chooser's signals are blocked, because refilling it and setting its index would otherwise
// look like choices to whatever listens. The row is found by key, since its position may differ
// after a reload.
void LookupListEditor::showCurrentRow() {
    const QSignalBlocker block(c_.chooser);
    c_.chooser->reload();
    c_.chooser->setCurrentIndex(c_.chooser->findData(currentKey()));
}

// Replaces the earlier pairs of widget name and column; the binding itself waits for bindFields()
// at the next showing.
void LookupListEditor::setBoundFields(const std::vector<std::pair<const char*, const char*>>& fields) {
    boundFields_.clear();
    for (const auto& [name, column] : fields)
        boundFields_.emplace_back(designed<QWidget>(this, name), QString::fromLatin1(column));
}

void LookupListEditor::bindFields(db::Dataset& list) {
    // Only these three kinds of field are bound; a widget of another type is passed over without a
    // word.
    for (const auto& [field, col] : boundFields_) {
        if (auto* edit = qobject_cast<ui::DBEdit*>(field))
            edit->bind(&list, col);
        else if (auto* memo = qobject_cast<ui::DBMemo*>(field))
            memo->bind(&list, col);
        else if (auto* box = qobject_cast<ui::TMyDBCheckBox*>(field))
            box->bind(&list, col);
    }
    activeBox_->bind(&list, QStringLiteral("AKTIV"));
}

// A name of spaces alone counts as empty. With the list closed or on no row there is nothing to
// refuse.
std::optional<QString> LookupListEditor::refusal() {
    db::Dataset& rows = list();
    if (rows.isOpen() && rows.currentIndex() >= 0 &&
        rows.field(QStringLiteral("MEGNEV")).toString().trimmed().isEmpty())
        return ui::kRequiredMissingMessage;
    return std::nullopt;
}

QWidget* LookupListEditor::refusedField() { return c_.nameEdit; }

// True means nothing is left pending, also when there was nothing to store. On false the caller
// must not reload or leave, or the operator's edit would be lost.
bool LookupListEditor::storePending() {
    // What is typed and not yet written goes into the row first, so that it is checked too;
    // a field that refuses its text (by its name) keeps the editor open.
    if (!ui::commitTypedFields(this)) return false;
    db::Dataset& rows = list();
    // Tested only after the typed text was committed, since that can take the list out of Browse.
    if (!rows.isOpen() || rows.state() == db::Dataset::State::Browse) return true;
    if (const std::optional<QString> why = refusal()) {
        ui::Messages::warning(*why);
        if (QWidget* field = refusedField()) field->setFocus();
        return false;
    }
    return StorePendingEdits(dm_, {kind_.list});
}

void LookupListEditor::onChosen() {
    // The chooser has moved the list, which posts the row left; the post is committed here
    // (a refusal is shown and its edit kept).
    storePending();
    // Runs whether or not the store succeeded, so the chooser shows the row the list really stands
    // on.
    showCurrentRow();
}

void LookupListEditor::onFilterClicked() {
    if (!storePending()) return;
    // The clicked radio is already checked here, so activeChosen() gives the new choice. The key
    // is read before the reload replaces the rows.
    ReloadFiltered(dm_, kind_, activeChosen(), currentKey());
    showCurrentRow();
}

void LookupListEditor::onAddClicked() {
    ui::ButtonDisabler off(c_.addButton);
    if (!storePending()) return;
    // Read before the add dialog opens, because storing a row there can move the list.
    const QVariant before = currentKey();
    const bool added = addDialog_->addLookupRow();
    // The program's current warehouse is the list's current row: it stays where it was.
    RereadList(dm_, kind_, added && kind_.copies.isEmpty() ? currentKey() : before);
    showCurrentRow();
}

// The pending edit is stored before the question, so a refused deletion does not lose it in the
// re-read.
void LookupListEditor::onDeleteClicked() {
    ui::ButtonDisabler off(c_.deleteButton);
    const QVariant key = currentKey();
    if (key.isNull() || !key.isValid()) return;
    if (!storePending()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    const DeleteOutcome outcome = DeleteLookupRow(dm_, kind_, key);
    // A deleted row cannot be returned to, so no key is passed; a row still in use keeps its
    // place. The warning comes last, when the list already shows the outcome.
    RereadList(dm_, kind_, outcome.deleted ? QVariant() : key);
    showCurrentRow();
    if (!outcome.deleted) ui::Messages::warning(InUseText(kind_, outcome.holder));
}

// The key is taken before the query is changed, while the row is still current. Both ways out come
// through here, so Esc also closes the dialog with Accepted.
void LookupListEditor::leave() {
    const QVariant key = currentKey();
    ui::BusyCursor busy;
    RestoreLeavingQuery(dm_, kind_, key);
    if (c_.filterBackOnLeave && c_.activeRadio) c_.activeRadio->setChecked(true);
    QDialog::accept();
}

void LookupListEditor::onExitClicked() {
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storePending()) return;
    leave();
}

void LookupListEditor::reject() {
    // Esc drops the edit of the row shown and leaves.
    ui::runGuarded([this] {
        db::Dataset& rows = list();
        // The edit must be cancelled before leave() changes the query, because reopening or moving
        // the list could otherwise post it. Rows stored earlier in the same showing stay stored.
        if (rows.isOpen() && rows.state() != db::Dataset::State::Browse) rows.cancel();
        leave();
    });
}

}  // namespace kelvora
