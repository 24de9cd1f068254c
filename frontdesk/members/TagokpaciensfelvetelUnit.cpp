/*
 * Asks for a new health entry and inserts it for the current member through a stored procedure.
 * addEntry starts each run with an empty memo and returns true only when BitBtn1Click got as far
 * as accept, after the commit.
 */
#include "frontdesk/members/TagokpaciensfelvetelUnit.h"

#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_TagokpaciensfelvetelUnit.h"

namespace kelvora {

TTagokpaciensfelvetel::TTagokpaciensfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokpaciensfelvetel>()) {
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    // At most the column's length: what is typed past it is dropped.
    connect(ui_->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ui_->Memo1->toPlainText();
        if (text.size() <= kHealthEntryLength) return;
        // The blocker keeps setPlainText from calling this lambda again. Whatever stands beyond
        // character 2000 is lost: a pasted text of 2500 keeps its first 2000. The cursor is moved
        // because replacing the text resets it to the start.
        const QSignalBlocker block(ui_->Memo1);
        ui_->Memo1->setPlainText(text.left(kHealthEntryLength));
        ui_->Memo1->moveCursor(QTextCursor::End);
    });
}

TTagokpaciensfelvetel::~TTagokpaciensfelvetel() = default;

QPlainTextEdit* TTagokpaciensfelvetel::Memo1() const { return ui_->Memo1; }

bool TTagokpaciensfelvetel::addEntry() {
    // Never the previous member's text.
    ui_->Memo1->clear();
    ui_->Memo1->setFocus();
    return exec() == QDialog::Accepted;
}

void TTagokpaciensfelvetel::BitBtn3Click() {
    if (ui::Messages::question(QStringLiteral("Valóban törli a beírt szöveget?"))) ui_->Memo1->clear();
}

// Blanks alone count as empty, yet an accepted text is stored untrimmed. A failure in any database
// step leaves the dialog open with its text, since accept comes last.
void TTagokpaciensfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString text = ui_->Memo1->toPlainText();
    const QVariant member = CurrentKey(dm_, QStringLiteral("Tagok"));
    // An empty entry says nothing: it is refused like an empty required field.
    if (text.trimmed().isEmpty() || member.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(ui_->BitBtn1);
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("PROC_TAGOKPACIENS_BESZURAS"));
    // Parameters left from an earlier insert are removed, because dm_ hands out the procedure by
    // reference.
    insert.clearParams();
    insert.setParam(QStringLiteral("TAGOKAZON"), member);
    insert.setParam(QStringLiteral("MEGJEGY"), text);
    insert.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
    insert.execute();
    db::Dataset& entries = dm_.dataset(QStringLiteral("Tagokpaciens"));
    // The history is queried again on the guarded connection before the commit, so the caller
    // finds it open and on its first row. If reopening throws, the insert is not committed either.
    entries.close();
    entries.open();
    entries.first();
    guard.commit();
    accept();
}

}  // namespace kelvora
