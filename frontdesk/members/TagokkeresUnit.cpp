/*
 * Builds the member search dialog in code and runs it: a name combo, a code field, a photo and a
 * switch bound to the TAGKEP field of Ibini. A code goes through ProcessCodeField() and a name
 * through MemberChosen(); both work on the current Tagok row and end in BitBtn3Click(), which
 * loads the picture. confirmed_ links the buttons to searchMember(): BitBtn1Click() sets it and
 * each photo refresh clears it. The caller reads the chosen member from the Tagok row through
 * chosenMemberCode().
 */
#include "frontdesk/members/TagokkeresUnit.h"

#include "frontdesk/members/MemberChoice.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TTagokkeres::TTagokkeres(db::DataModule& dm, QWidget* parent) : TTagokkeres(dm, CodeFieldRegistry::shared(), parent) {}

TTagokkeres::TTagokkeres(db::DataModule& dm, CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    setObjectName(QStringLiteral("Tagokkeres"));
    setWindowTitle(QStringLiteral("Tagokat keres"));
    // This link is what brings a member found by code to the data module; ProcessCodeField()
    // relies on it when it shows the current member after the lookup.
    FollowFoundMember(*lookup_, dm);
    const MemberChoice choice = MakeMemberChoice(dm, this, 300);
    members_ = choice.names;
    code_ = choice.code;
    Edit1_ = new QLineEdit(this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setMaxLength(14);
    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the fixed size of the label without keeping its proportions: one
    // of 480 by 480 is drawn at 240 by 300.
    Image1_->setScaledContents(true);
    Image1_->setFixedSize(240, 300);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 2px solid gray; }"));
    (new QVBoxLayout(frame))->addWidget(Image1_);
    photoSwitch_ = new ui::TMyDBCheckBox(this);
    photoSwitch_->setObjectName(QStringLiteral("MyDBCheckBox1"));
    photoSwitch_->setText(QStringLiteral("Tagról kép bekapcsolva"));
    // BitBtn3Click() reads the same field, so the tick and the decision to load a photo share one
    // stored value.
    photoSwitch_->bind(&dm.dataset(QStringLiteral("Ibini")), QStringLiteral("TAGKEP"));
    BitBtn1_ = new QPushButton(QStringLiteral("Ok"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2_ = new QPushButton(QStringLiteral("Mégse"), this);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3_ = new QPushButton(this);
    BitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    // The button is in no layout and stays hidden. It serves as a trigger that the photo switch
    // clicks from code.
    BitBtn3_->setVisible(false);
    // With autoDefault off, the default does not follow the focus from one button to the other,
    // and Ok keeps it.
    for (QPushButton* b : {BitBtn1_, BitBtn2_}) b->setAutoDefault(false);
    // Enter outside the code field confirms the member chosen.
    BitBtn1_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tagok :"), members_);
    form->addRow(QStringLiteral("Vonalkód :"), code_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Edit1_);
    codeRow->addWidget(new QLabel(QStringLiteral("<-- Vonalkódot beír ? -->"), this));
    form->addRow(QString(), codeRow);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(photoSwitch_);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1_);
    buttons->addWidget(BitBtn2_);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(frame);

    connect(BitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    // The combo's own handler moves Tagok first.
    connect(members_, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { MemberChosen(); }));
    members_->installEventFilter(this);
    Edit1_->installEventFilter(this);
    // Toggling the photo switch shows the photo again (or leaves it, switched off).
    connect(photoSwitch_, &QCheckBox::clicked, this, [this] {
        // The setting was posted as it was clicked: it is stored now.
        ui::runGuarded([this] { dm_.commitRetaining(); });
        // Comes after the tick has changed the field, so switching on loads the picture of the
        // current member at once.
        BitBtn3_->click();
    });
    registry.add(Edit1_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TTagokkeres::~TTagokkeres() = default;

bool TTagokkeres::searchMember() {
    // The dialog's own result code is ignored. confirmed_ is cleared while the dialog is being
    // shown and set by Ok, so after a cancel it is false even if the search before it ended with
    // Ok.
    exec();
    return confirmed_;
}

QString TTagokkeres::chosenMemberCode() const {
    // findDataset() gives a pointer that can be tested, so a missing, closed or empty member list
    // leads to an empty string.
    db::Dataset* tagok = dm_.findDataset(QStringLiteral("Tagok"));
    return tagok && tagok->isOpen() && tagok->currentIndex() >= 0 ? tagok->field(QStringLiteral("EAN")).toString()
                                                                  : QString();
}

void TTagokkeres::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokkeres::FormShow() {
    db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
    // Both datasets are opened before they are used: the combo and the photo need the Tagok row,
    // and BitBtn3Click() reads the switch from Ibini.
    if (!tagok.isOpen()) tagok.open();
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    if (!ibini.isOpen()) ibini.open();
    members_->reload();
    // Besides showing the first photo, this resets confirmed_ for the new showing.
    BitBtn3Click();
    ui::CheckRequiredEdits(this, true);
    Edit1_->clear();
    if (Edit1_->isEnabled()) Edit1_->setFocus(Qt::OtherFocusReason);
}

void TTagokkeres::ProcessCodeField() {
    ui::BusyCursor busy;
    // The normalised code is put back into the field, so the user sees the form that is searched
    // for while the lookup runs.
    const QString code = NormaliseScannedCode(Edit1_->text());
    Edit1_->setText(code);
    // The lookup says so itself when no member has the code.
    lookup_->FindMemberByCode(code);
    // Done for a failed lookup too, so that the next scan is not appended to the old code. It also
    // means that a following Enter confirms the member instead of searching again.
    Edit1_->clear();
    showCurrentMember();
    BitBtn3Click();
}

void TTagokkeres::showCurrentMember() { ShowCurrentMember(dm_, members_); }

void TTagokkeres::MemberChosen() {
    // A false result means no member was taken, and the present photo is kept.
    if (!TakeChosenMember(dm_, members_)) return;
    BitBtn3Click();
}

// Goes by what the label holds, not by the switch: turning the switch off does not clear the
// label, so a picture loaded before still counts.
bool TTagokkeres::showsPhoto() const { return !Image1_->pixmap().isNull(); }

void TTagokkeres::BitBtn3Click() {
    ui::BusyCursor busy;
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    // With Ibini closed or the field not "T", the label is left alone and only confirmed_ is
    // reset.
    if (ibini.isOpen() && ibini.field(QStringLiteral("TAGKEP")).toString() == QLatin1String("T")) {
        // Straight from the member's row: no picture file is written.
        QByteArray photo;
        db::Dataset& tagok = dm_.dataset(QStringLiteral("Tagok"));
        if (tagok.isOpen() && tagok.currentIndex() >= 0) {
            db::Query q(dm_.connection());
            // A separate query fetches the picture by key, so the Tagok row stays where it is and
            // only one member's picture is read.
            q.setSql(QStringLiteral("select KEP from TAGOK where AZON = :A"));
            q.setParam(QStringLiteral("A"), tagok.field(QStringLiteral("AZON")));
            q.open();
            if (!q.eof()) photo = q.field(0).toByteArray();
            q.close();
        }
        QImage image;
        if (!photo.isEmpty()) image.loadFromData(photo);
        // No current row, no stored picture and data that Qt cannot decode all end here with a
        // null image. Clearing the label keeps the previous member's photo from standing beside
        // the new name.
        if (image.isNull())
            Image1_->clear();
        else
            Image1_->setPixmap(QPixmap::fromImage(image));
    }
    // Runs on each path through the method, so an Ok has to come after the last change of member
    // or switch.
    confirmed_ = false;
}

void TTagokkeres::BitBtn1Click() {
    confirmed_ = true;
    accept();
}

// Nothing to reset: the last photo refresh left confirmed_ false.
void TTagokkeres::BitBtn2Click() { reject(); }

// Takes the search keys when they arrive at the dialog while the code field has the focus. Keys
// delivered to the field itself are handled in eventFilter(), which sees them earlier.
void TTagokkeres::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in an empty code field is the dialog's default action, as everywhere else.
    if ((enter || key == Qt::Key_F10 || key == Qt::Key_F11) && Edit1_->hasFocus() && !Edit1_->text().isEmpty()) {
        ui::runGuarded([this] { ProcessCodeField(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTagokkeres::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F10 || k == Qt::Key_F11) &&
            !Edit1_->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            // Consuming the key keeps one Enter from doing two things. The field is empty after
            // ProcessCodeField(), so keyPressEvent() would treat the same key as the default
            // action and press Ok.
            return true;
        }
    }
    if (watched == Edit1_ && event->type() == QEvent::FocusOut) ui::RecolourRequiredEdit(Edit1_);
    // By the time the key is released the combo has processed the press, so MemberChosen() sees
    // the choice it led to.
    if (watched == members_ && event->type() == QEvent::KeyRelease) ui::runGuarded([this] { MemberChosen(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
