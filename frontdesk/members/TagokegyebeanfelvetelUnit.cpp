/*
 * Handles the further codes of a member in one dialog, either adding one from three free fields or
 * editing the current Tagokeanok row in place. SetMode() chooses the visible controls;
 * BitBtn1Click() inserts through a stored procedure, and BitBtn2Click(), which reject() also
 * calls, posts a row under edit. Both normalise the code, ask OtherHolderOfCode() and write under
 * an ActionGuard that has to be committed. The member is read from the current Tagok row when
 * needed, so that row must not move while the dialog is open.
 */
#include "frontdesk/members/TagokegyebeanfelvetelUnit.h"

#include "ui_TagokegyebeanfelvetelUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/DBControls.h"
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
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokegyebeanfelvetel"));
    db::Dataset* codes = &dm.dataset(QStringLiteral("Tagokeanok"));
    ui_->DBEdit1->bind(codes, QStringLiteral("NEV"));
    ui_->DBEdit2->bind(codes, QStringLiteral("EAN"));
    ui_->DBEdit3->bind(codes, QStringLiteral("MEGJEGY"));
    // The filter lets eventFilter() see when the focus leaves one of the free fields, which is the
    // moment its required-field colour is refreshed.
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) e->installEventFilter(this);
    connect(ui_->Edit1, &QLineEdit::textChanged, this, ui::guarded([this] { LookUpCodeOwner(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    registry.add(ui_->Edit1, this, {});
    SetMode(1);
    CentreOnScreen(this);
}

TTagokegyebeanfelvetel::~TTagokegyebeanfelvetel() = default;

QLineEdit* TTagokegyebeanfelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* TTagokegyebeanfelvetel::Edit2() const { return ui_->Edit2; }
QLineEdit* TTagokegyebeanfelvetel::Edit3() const { return ui_->Edit3; }
ui::DBEdit* TTagokegyebeanfelvetel::DBEdit1() const { return ui_->DBEdit1; }
ui::DBEdit* TTagokegyebeanfelvetel::DBEdit2() const { return ui_->DBEdit2; }
ui::DBEdit* TTagokegyebeanfelvetel::DBEdit3() const { return ui_->DBEdit3; }
QPushButton* TTagokegyebeanfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TTagokegyebeanfelvetel::BitBtn2() const { return ui_->BitBtn2; }

// Besides swapping the two sets of fields, this moves the default button. With BitBtn1 hidden in
// mode 2, Enter goes to BitBtn2, whose handler stores the row before closing.
void TTagokegyebeanfelvetel::SetMode(int mode) {
    if (mode != 1 && mode != 2) return;
    mode_ = mode;
    const bool adding = mode == 1;
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) e->setVisible(adding);
    for (ui::DBEdit* e : {ui_->DBEdit1, ui_->DBEdit2, ui_->DBEdit3}) e->setVisible(!adding);
    ui_->BitBtn1->setVisible(adding);
    ui_->BitBtn1->setDefault(adding);
    ui_->BitBtn2->setDefault(!adding);
    ui_->BitBtn2->setText(adding ? QStringLiteral("Mégse") : QStringLiteral("Kilépés"));
}

void TTagokegyebeanfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokegyebeanfelvetel::FormShow() {
    // Text left from an earlier showing is dropped. The textChanged this causes is harmless to the
    // remark, as LookUpCodeOwner() ignores an empty text.
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) e->clear();
    ui::CheckRequiredEdits(this, true);
    // In mode 2 Edit1 is hidden, so the focus goes to the bound name field instead.
    if (ui_->Edit1->isVisible() && ui_->Edit1->isEnabled())
        ui_->Edit1->setFocus(Qt::OtherFocusReason);
    else
        ui_->DBEdit1->setFocus(Qt::OtherFocusReason);
}

// A key that is empty or not a number converts to 0, which BitBtn1Click() takes as having no
// member.
int TTagokegyebeanfelvetel::currentMember() const { return CurrentKey(dm_, QStringLiteral("Tagok")).toInt(); }

void TTagokegyebeanfelvetel::LookUpCodeOwner() {
    const QString text = ui_->Edit1->text();
    // Texts of other lengths cost no query. While a 9-character code is typed by hand, the query
    // runs at 5 and again at 9 characters.
    if (text.size() != 5 && text.size() != 9 && text.size() != 10) return;
    // Read apart from Tagok: the member the dialog works for stays the current one.
    db::Query q(dm_.connection(), QStringLiteral("ExtraCodeOwner"));
    // Both sides are in upper case, so the match ignores case. Rows with AZON 1 or 2 and rows not
    // marked active are left out. The "+ 0" makes the key an expression, which keeps Firebird from
    // using an index on AZON for this condition.
    q.setSql(QStringLiteral("select first 1 NEV from TAGOK where UPPER(EAN) = :C and AZON + 0 > 2 and AKTIV = 'T'"));
    q.setParam(QStringLiteral("C"), text.toUpper());
    q.open();
    if (!q.eof()) ui_->Edit3->setText(q.field(0).toString());
    q.close();
}

void TTagokegyebeanfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int member = currentMember();
    if (member <= 0) return;
    // A scanner on a Hungarian keyboard types '0' as 'Ö': stored as the lookup reads it.
    const QString code = NormaliseScannedCode(ui_->Edit2->text().trimmed());
    if (code.isEmpty()) {
        ui::Messages::warning(kNoCodeGiven);
        ui_->Edit2->setFocus();
        return;
    }
    ui::BusyCursor busy;
    {
        // The holder check and the insert run under the same guard. Leaving the block early,
        // through the return below or an exception, skips commit(), and the block ends the guard
        // before the list is reopened.
        db::ActionGuard guard(dm_.connection());
        // No row key is passed here, since the new code has no row yet; BitBtn2Click() does pass
        // one.
        if (const auto holder = OtherHolderOfCode(dm_.connection(), code, member)) {
            ui::Messages::warning(CodeHeldMessage(*holder));
            ui_->Edit2->setFocus();
            return;
        }
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Tagokeanok_Beszuras"));
        // The procedure object comes from the data module by name and may be used again, so values
        // of an earlier call are cleared before the new ones are set.
        p.clearParams();
        p.setParam(QStringLiteral("NEV"), ui_->Edit1->text());
        p.setParam(QStringLiteral("TAGOKAZON"), member);
        p.setParam(QStringLiteral("EAN"), code);
        p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit3->text());
        p.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
        p.execute();
        guard.commit();
    }
    db::Dataset& codes = dm_.dataset(QStringLiteral("Tagokeanok"));
    // The procedure inserted the row without going through this dataset, which must be queried
    // again to show it.
    codes.close();
    codes.open();
    accept();
}

void TTagokegyebeanfelvetel::BitBtn2Click() {
    db::Dataset& codes = dm_.dataset(QStringLiteral("Tagokeanok"));
    // Closing stores something only when the row is under edit; in other states the method goes
    // straight to the base reject().
    if (codes.isOpen() && codes.state() == db::Dataset::State::Edit) {
        const QString code = NormaliseScannedCode(codes.field(QStringLiteral("EAN")).toString().trimmed());
        // The AZON of the edited row goes along so that its own stored code can be told apart from
        // a code held elsewhere. The return below leaves the row in Edit state for another try.
        if (const auto holder = OtherHolderOfCode(dm_.connection(), code, currentMember(),
                                                  codes.field(QStringLiteral("AZON")).toInt())) {
            ui::Messages::warning(CodeHeldMessage(*holder));
            return;
        }
        // A store that fails keeps the dialog open with the edits.
        db::ActionGuard guard(dm_.connection());
        // Compared with the raw field text, so "1234 " is replaced by "1234" and a code already in
        // its final form is not set again.
        if (code != codes.field(QStringLiteral("EAN")).toString()) codes.setField(QStringLiteral("EAN"), code);
        codes.post();
        guard.commit();
    }
    // The base version is named on purpose: the override below calls this method, and an
    // unqualified call would loop.
    QDialog::reject();
}

// QDialog sends Escape and the window's close button here, so neither can skip the code check and
// the post.
void TTagokegyebeanfelvetel::reject() {
    ui::runGuarded([this] { BitBtn2Click(); });
}

bool TTagokegyebeanfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == ui_->Edit1 || watched == ui_->Edit2 || watched == ui_->Edit3))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
