/*
 * Shows the selected course's notes in a memo bound to MEGJEGY2 and adds new ones from a separate
 * edit. A new note goes through CourseNoteRefusal before addCourseNote() stores it, while
 * corrections in the memo are posted on closing. Both ways out, the button and Escape, run through
 * onCloseClicked().
 */
#include "frontdesk/courses/Tanfolyammegjegyzesmodosit.h"

#include "ui_Tanfolyammegjegyzesmodosit.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TTanfolyammegjegyzesmodosit::TTanfolyammegjegyzesmodosit(db::DataModule& dm, const Session& session, const Clock& clock,
                                                         QWidget* parent)
    : QDialog(parent), data_(dm, session), clock_(clock), ui_(std::make_unique<Ui::Tanfolyammegjegyzesmodosit>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* name = designed<ui::DBEdit>(this, "DBEdit1");
    name->setDisplayOnly(true);
    name->bind(&data_.courses(), QStringLiteral("MEGNEV"));
    notes_ = designed<ui::DBMemo>(this, "DBMemo1");
    notes_->setMaxLength(kCourseNotesLength);
    notes_->bind(&data_.courses(), QStringLiteral("MEGJEGY2"));
    newNoteEdit_ = designed<QLineEdit>(this, "Edit1");
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this,
           &TTanfolyammegjegyzesmodosit::onAddClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this,
           &TTanfolyammegjegyzesmodosit::onEditClicked);
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this,
           &TTanfolyammegjegyzesmodosit::onCloseClicked);
    CentreOnScreen(this);
}

TTanfolyammegjegyzesmodosit::~TTanfolyammegjegyzesmodosit() = default;

void TTanfolyammegjegyzesmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts with the notes locked and the edit empty, even if the last one ended
    // with the memo open for correcting.
    notes_->setReadOnly(true);
    newNoteEdit_->clear();
    newNoteEdit_->setFocus(Qt::OtherFocusReason);
}

void TTanfolyammegjegyzesmodosit::onAddClicked() {
    if (data_.selectedCourse() == 0) return;
    // The earlier notes are kept whole: a note longer than the room left is refused, not cut.
    const QDateTime now = clock_.now();
    // The same moment measures the room left and goes to the stored note, so the check and the
    // write work from one time.
    if (const QString refusal =
            CourseNoteRefusal(newNoteEdit_->text(), data_.courseNoteRoom(now), QStringLiteral("Megjegyzés hozzáadása"));
        !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        newNoteEdit_->setFocus();
        return;
    }
    // A correction typed into the notes goes with the new note.
    data_.addCourseNote(newNoteEdit_->text(), now);
    newNoteEdit_->clear();
    newNoteEdit_->setFocus();
}

// The button is a toggle: a second click locks the notes again, and what was typed stays in the
// memo.
void TTanfolyammegjegyzesmodosit::onEditClicked() { notes_->setReadOnly(!notes_->isReadOnly()); }

void TTanfolyammegjegyzesmodosit::onCloseClicked() {
    // A correction made in place is kept.
    data_.postEdits();
    // The base class is named on purpose: a plain reject() would run the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// Escape leaves as "Kilépés" does.
void TTanfolyammegjegyzesmodosit::reject() {
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
