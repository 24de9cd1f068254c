/*
 * Finds a member by name or by code while showing the photo, and hands the choice back as the
 * current Tagok row. searchMember() runs the dialog and returns confirmed_; chosenMemberCode()
 * then reads the row. Codes from the keyboard or the registry end in ProcessCodeField(), names in
 * MemberChosen(), and both refresh the picture through onPhotoClicked(). That method also clears
 * confirmed_, so a search succeeds only when onOkClicked() ran last.
 */
#include "frontdesk/members/Tagokkeres.h"

#include "ui_Tagokkeres.h"

#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/WorkstationSwitch.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/StoredTick.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TTagokkeres::TTagokkeres(db::DataModule& dm, Session& session, QWidget* parent)
    : TTagokkeres(dm, session, CodeFieldRegistry::shared(), parent) {}

TTagokkeres::TTagokkeres(db::DataModule& dm, Session& session, CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), lookup_(std::make_unique<MemberLookup>(dm.connection())),
      ui_(std::make_unique<Ui::Tagokkeres>()) {
    ui_->setupUi(this);
    // ProcessCodeField() does not use the lookup's result but shows the current member afterwards,
    // so a member found by code has to reach the data module through this link.
    FollowFoundMember(*lookup_, dm);
    const MemberChoice choice = UseMemberChoice(dm, this);
    members_ = choice.names;
    code_ = choice.code;
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    photoLabel_ = designed<QLabel>(this, "Image1");
    auto* photoSwitch = designed<WorkstationSwitch>(this, "MyDBCheckBox1");
    // The switch works on the same TAGKEP setting that onPhotoClicked() reads from the session.
    photoSwitch->attach(dm, session, QStringLiteral("TAGKEP"));
    photoSwitch_ = photoSwitch;
    // Enter outside the code field confirms the member chosen.
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    photoButton_ = designed<QPushButton>(this, "BitBtn3");

    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(photoButton_, &QPushButton::clicked, this, [this] { onPhotoClicked(); });
    // The combo's own handler moves Tagok first.
    ui::on(members_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    members_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
    // Toggling the photo switch shows the photo again (or leaves it, switched off).
    // The setting is stored as it is clicked.
    ui::CommitEachTick(photoSwitch_);
    // click() also works on a hidden button, so the photo handler runs through its normal
    // connection.
    ui::on(photoSwitch_, &QCheckBox::clicked, this, [this] { photoButton_->click(); });
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TTagokkeres::~TTagokkeres() = default;

bool TTagokkeres::searchMember() {
    // The result of exec() is not needed. FormShow() has reset confirmed_ for this showing, so an
    // Ok from an earlier search does not count after a cancel.
    exec();
    return confirmed_;
}

QString TTagokkeres::chosenMemberCode() const {
    // Gives an empty string when the dataset does not exist, is closed or has no current row.
    db::Dataset* tagok = lists_.findMembers();
    return tagok && tagok->isOpen() && tagok->currentIndex() >= 0 ? tagok->field(QStringLiteral("EAN")).toString()
                                                                  : QString();
}

void TTagokkeres::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokkeres::FormShow() {
    db::Dataset& tagok = lists_.members();
    // The list must be open before the combo is reloaded and the photo is read from its current
    // row.
    if (!tagok.isOpen()) tagok.open();
    members_->reload();
    onPhotoClicked();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->clear();
    if (codeEdit_->isEnabled()) codeEdit_->setFocus(Qt::OtherFocusReason);
}

void TTagokkeres::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    // Emptied whether or not a member was found. The next scan then starts in an empty field
    // instead of being added to this code.
    codeEdit_->clear();
    showCurrentMember();
    onPhotoClicked();
}

void TTagokkeres::showCurrentMember() { ShowCurrentMember(dm_, members_); }

void TTagokkeres::MemberChosen() {
    // When no member was taken, the picture and confirmed_ stay as they are.
    if (!TakeChosenMember(dm_, members_)) return;
    onPhotoClicked();
}

void TTagokkeres::onPhotoClicked() {
    ui::BusyCursor busy;
    if (session_.settings().flag(QStringLiteral("TAGKEP"))) {
        // Straight from the member's row: no picture file is written.
        QByteArray photo;
        db::Dataset& tagok = lists_.members();
        // Without a current row the array stays empty, and ShowPhoto() is still called with it.
        if (tagok.isOpen() && tagok.currentIndex() >= 0)
            photo = StoredMemberPhoto(dm_.connection(), tagok.field(QStringLiteral("AZON")).toInt());
        ShowPhoto(photoLabel_, photo);
    }
    // Reset even with the photo switched off, because a refresh means that the member or the
    // setting may have changed since the last Ok.
    confirmed_ = false;
}

void TTagokkeres::onOkClicked() {
    confirmed_ = true;
    accept();
}

// confirmed_ needs no reset here: it has been false since FormShow() and only the Ok handler sets
// it.
void TTagokkeres::onCancelClicked() { reject(); }

// Covers key events that reach the dialog itself while the code field has the focus; those sent to
// the field are taken by eventFilter() first.
void TTagokkeres::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in an empty code field is the dialog's default action, as everywhere else.
    if ((enter || key == Qt::Key_F10 || key == Qt::Key_F11) && codeEdit_->hasFocus() && !codeEdit_->text().isEmpty()) {
        ui::runGuarded([this] { ProcessCodeField(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTagokkeres::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEdit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F10 || k == Qt::Key_F11) &&
            !codeEdit_->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // The key must stop here. ProcessCodeField() has just emptied the field, so an Enter
            // passed on would reach the dialog as its default action and confirm at once.
            return true;
        }
    }
    if (watched == codeEdit_ && event->type() == QEvent::FocusOut) ui::RecolourRequiredEdit(codeEdit_);
    // Handled on release, when the combo has already dealt with the press and holds its new
    // choice.
    if (watched == members_ && event->type() == QEvent::KeyRelease) ui::runGuarded([this] { MemberChosen(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
