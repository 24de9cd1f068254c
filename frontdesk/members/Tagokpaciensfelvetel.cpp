/*
 * Takes the text of a new health entry and stores it for the current member under the logged-in
 * operator. addEntry empties the memo and runs the dialog; only onOkClicked accepts it, after the
 * entry has been added, so a true result means a stored entry.
 */
#include "frontdesk/members/Tagokpaciensfelvetel.h"

#include "core/MemberLists.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/members/MemberRecordsData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Tagokpaciensfelvetel.h"

namespace kelvora {

TTagokpaciensfelvetel::TTagokpaciensfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokpaciensfelvetel>()) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    clearButton_ = designed<QPushButton>(this, "BitBtn3");
    textMemo_ = designed<QPlainTextEdit>(this, "Memo1");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(clearButton_, &QPushButton::clicked, this, [this] { onClearClicked(); });
    // At most the column's length: what is typed past it is dropped.
    ui::on(textMemo_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = textMemo_->toPlainText();
        if (text.size() <= kHealthEntryLength) return;
        // Setting the text would send textChanged again and re-enter this lambda. The cut is made
        // at the end: with 2003 characters the last three go, even when the new ones were typed in
        // the middle. setPlainText also puts the cursor at the start, so it is moved back to the
        // end.
        const QSignalBlocker block(textMemo_);
        textMemo_->setPlainText(text.left(kHealthEntryLength));
        textMemo_->moveCursor(QTextCursor::End);
    });
}

TTagokpaciensfelvetel::~TTagokpaciensfelvetel() = default;

bool TTagokpaciensfelvetel::addEntry() {
    // Never the previous member's text.
    textMemo_->clear();
    textMemo_->setFocus();
    return exec() == QDialog::Accepted;
}

void TTagokpaciensfelvetel::onClearClicked() {
    if (ui::Messages::question(QStringLiteral("Valóban törli a beírt szöveget?"))) textMemo_->clear();
}

// Trimming serves only the test for emptiness; the text is stored with its blanks and line breaks.
// If adding throws, accept is not reached and the dialog keeps the text for another try.
void TTagokpaciensfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString text = textMemo_->toPlainText();
    const QVariant member = CurrentKey(MemberLists(dm_).findMembers());
    // An empty entry says nothing: it is refused like an empty required field.
    if (text.trimmed().isEmpty() || member.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(okButton_);
    MemberRecordsData(dm_).addHealthEntry(member, text, ProgramOperator(windows_));
    accept();
}

}  // namespace kelvora
