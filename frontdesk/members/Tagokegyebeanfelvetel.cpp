/*
 * Adds a further code to a member, or edits a stored one in place, with one dialog in two modes.
 * Mode 1 shows three free fields that the OK button sends through
 * MemberRecordsData::addExtraCode(); mode 2 shows three edits bound to the codes dataset, and
 * leaving the dialog posts the row. workOn() sets the two datasets the other methods use, and
 * SetMode() has to run before the dialog is shown, because FormShow() picks the focus by what is
 * visible. Both ways of storing normalise the code first.
 */
#include "frontdesk/members/Tagokegyebeanfelvetel.h"

#include "ui_Tagokegyebeanfelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLists.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/members/MemberRecordsData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>

namespace kelvora {

namespace {

const QString kNoCodeGiven = QStringLiteral("Nincs megadva a vonalkód!");

}  // namespace

TTagokegyebeanfelvetel::TTagokegyebeanfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                               CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokegyebeanfelvetel>()) {
    // The designed() lookups below need the widgets that setupUi() creates, and the calls after
    // them use the pointers unchecked.
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    storedNameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    storedCodeEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    storedRemarkEdit_ = designed<ui::DBEdit>(this, "DBEdit3");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    codeEdit_ = designed<QLineEdit>(this, "Edit2");
    remarkEdit_ = designed<QLineEdit>(this, "Edit3");
    setObjectName(QStringLiteral("Tagokegyebeanfelvetel"));
    for (QLineEdit* e : {nameEdit_, codeEdit_, remarkEdit_}) e->installEventFilter(this);
    ui::on(nameEdit_, &QLineEdit::textChanged, this, [this] { LookUpCodeOwner(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    registry.add(nameEdit_, this, {});
    // Until the member editor hands its own: the data module's current member and codes.
    workOn(MemberLists(dm).members(), MemberLists(dm).extraCodes());
    SetMode(1);
    CentreOnScreen(this);
}

TTagokegyebeanfelvetel::~TTagokegyebeanfelvetel() = default;

// Only the addresses are kept, so both datasets must stay alive as long as the dialog works on
// them. A second call moves the three stored edits over to the new codes dataset.
void TTagokegyebeanfelvetel::workOn(db::Dataset& members, db::Dataset& codes) {
    members_ = &members;
    codes_ = &codes;
    storedNameEdit_->bind(codes_, QStringLiteral("NEV"));
    storedCodeEdit_->bind(codes_, QStringLiteral("EAN"));
    storedRemarkEdit_->bind(codes_, QStringLiteral("MEGJEGY"));
}

// The free and the bound fields swap places, so one set is visible at a time. In mode 2 the OK
// button is hidden and the other button becomes the default, which makes Enter run
// onCancelClicked(), the method that stores the edited row.
void TTagokegyebeanfelvetel::SetMode(int mode) {
    if (mode != 1 && mode != 2) return;
    mode_ = mode;
    const bool adding = mode == 1;
    for (QLineEdit* e : {nameEdit_, codeEdit_, remarkEdit_}) e->setVisible(adding);
    for (ui::DBEdit* e : {storedNameEdit_, storedCodeEdit_, storedRemarkEdit_}) e->setVisible(!adding);
    okButton_->setVisible(adding);
    okButton_->setDefault(adding);
    cancelButton_->setDefault(!adding);
    cancelButton_->setText(adding ? QStringLiteral("Mégse") : QStringLiteral("Kilépés"));
}

void TTagokegyebeanfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokegyebeanfelvetel::FormShow() {
    // Clearing a filled name field fires textChanged; LookUpCodeOwner() then returns at once, as
    // length 0 is not one it looks up.
    for (QLineEdit* e : {nameEdit_, codeEdit_, remarkEdit_}) e->clear();
    ui::CheckRequiredEdits(this, true);
    // isVisible() is true only when the dialog itself is visible too, so this test belongs after
    // the base showEvent(). In mode 2 the free field is hidden and the stored name takes the
    // focus.
    if (nameEdit_->isVisible() && nameEdit_->isEnabled())
        nameEdit_->setFocus(Qt::OtherFocusReason);
    else
        storedNameEdit_->setFocus(Qt::OtherFocusReason);
}

// Gives 0 when there is no dataset, it is closed or it has no current row; onOkClicked() stops on
// 0 or less.
int TTagokegyebeanfelvetel::currentMember() const {
    if (!members_ || !members_->isOpen() || members_->currentIndex() < 0) return 0;
    return members_->field(QStringLiteral("AZON")).toInt();
}

void TTagokegyebeanfelvetel::LookUpCodeOwner() {
    const QString text = nameEdit_->text();
    // The lookup runs at these three lengths only. A 10-character code entered one character at a
    // time is looked up at 5, 9 and 10 characters, and a later hit overwrites the remark set by an
    // earlier one. Without a hit the remark stays as it is.
    if (text.size() != 5 && text.size() != 9 && text.size() != 10) return;
    if (const auto owner = CardCodeOwner(dm_.connection(), text)) remarkEdit_->setText(*owner);
}

void TTagokegyebeanfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int member = currentMember();
    if (member <= 0) return;
    // A scanner on a Hungarian keyboard types '0' as 'Ö': stored as the lookup reads it.
    const QString code = NormaliseScannedCode(codeEdit_->text().trimmed());
    if (code.isEmpty()) {
        ui::Messages::warning(kNoCodeGiven);
        codeEdit_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    // A returned holder is named to the user, and the dialog stays open with the typed text so
    // that the code can be corrected.
    if (const auto holder = MemberRecordsData(dm_).addExtraCode(member, nameEdit_->text(), code, remarkEdit_->text(),
                                                                ProgramOperator(windows_))) {
        ui::Messages::warning(CodeHeldMessage(*holder));
        codeEdit_->setFocus();
        return;
    }
    // addExtraCode() is not handed this dataset, so it is closed and opened again to read the new
    // row.
    if (codes_) {
        codes_->close();
        codes_->open();
    }
    accept();
}

void TTagokegyebeanfelvetel::onCancelClicked() {
    // What is typed and not yet written goes into the row first, so that it is checked as well;
    // a field that refuses its text keeps the dialog open.
    if (!ui::commitTypedFields(this)) return;
    // A row that is not in Edit state has nothing to store here, and the dialog just closes.
    if (codes_ && codes_->isOpen() && codes_->state() == db::Dataset::State::Edit) {
        db::Dataset& codes = *codes_;
        const QString code = NormaliseScannedCode(codes.field(QStringLiteral("EAN")).toString().trimmed());
        // Asked before the post, with the member and the AZON of the row being edited, so that the
        // row can be told apart from other holders of the code. On a hit the row stays in Edit
        // state and closing can be tried again.
        if (const auto holder = OtherHolderOfCode(dm_.connection(), code, currentMember(),
                                                  codes.field(QStringLiteral("AZON")).toInt())) {
            ui::Messages::warning(CodeHeldMessage(*holder));
            return;
        }
        // A store that fails keeps the dialog open with the edits.
        db::ActionGuard guard(dm_.connection());
        // The field is written only when trimming or normalising changed it: " 1234" goes back as
        // "1234", while an unchanged code is left alone.
        if (code != codes.field(QStringLiteral("EAN")).toString()) codes.setField(QStringLiteral("EAN"), code);
        codes.post();
        guard.commit();
    }
    // Called by its qualified name, because reject() of this class leads back into this method and
    // would recurse without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here through QDialog, so they pass the same checks
// and the same store as the button.
void TTagokegyebeanfelvetel::reject() {
    ui::runGuarded([this] { onCancelClicked(); });
}

bool TTagokegyebeanfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == nameEdit_ || watched == codeEdit_ || watched == remarkEdit_))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    // The focus event is only observed. Passing it on lets the field finish its own handling of
    // the loss of focus.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
