/*
 * Shows the current member's student card in a modal dialog, where the student flag can be
 * switched and a new expiry date stored. The constructor binds the controls to the member dataset;
 * each showing then runs FormShow, which opens that dataset if needed and fills the picker. The
 * two changes are committed separately, the flag on its click and the date on OK, so Cancel does
 * not take back a flag already switched.
 */
#include "frontdesk/passes/Diakothosszabbit.h"

#include "ui_Diakothosszabbit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/passes/PassSaleData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TDiakothosszabbit::TDiakothosszabbit(db::DataModule& dm, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), clock_(clock), ui_(std::make_unique<Ui::Diakothosszabbit>()) {
    ui_->setupUi(this);
    cardNumberEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    cardExpiryEdit_ = designed<ui::TDBDateEdit>(this, "DBEdit3");
    studentCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    extendToPicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Diakothosszabbit"));
    db::Dataset* tagok = &members();
    cardNumberEdit_->bind(tagok, QStringLiteral("DIAKIGSZAM"));
    nameEdit_->bind(tagok, QStringLiteral("NEV"));
    cardExpiryEdit_->bind(tagok, QStringLiteral("DIAKDATUM"));
    // These three only display the row: the expiry is changed through the picker, and without
    // focus the Tab key passes them by.
    for (QLineEdit* shown : {static_cast<QLineEdit*>(cardNumberEdit_), static_cast<QLineEdit*>(nameEdit_),
                             static_cast<QLineEdit*>(cardExpiryEdit_)}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    cardNumberEdit_->setDisplayOnly(true);
    nameEdit_->setDisplayOnly(true);
    studentCheck_->bind(tagok, QStringLiteral("DIAK"));
    ui::on(studentCheck_, &QCheckBox::clicked, this, [this] { onStudentClicked(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
    CentreOnScreen(this);
}

TDiakothosszabbit::~TDiakothosszabbit() = default;

// The PassSaleData lives only for this call, while the constructor hands the dataset's address to
// the bound controls, so the dataset must not belong to that temporary.
db::Dataset& TDiakothosszabbit::members() { return PassSaleData(dm_).membersAsTheyStand(); }

void TDiakothosszabbit::showStudentCard() { exec(); }

void TDiakothosszabbit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

bool TDiakothosszabbit::isStudent() {
    db::Dataset& tagok = members();
    // A closed dataset or one without a current row is ruled out before the field is read; any
    // value but "T", null included, means no student.
    return tagok.isOpen() && tagok.currentIndex() >= 0 &&
           tagok.field(QStringLiteral("DIAK")).toString() == QLatin1String("T");
}

void TDiakothosszabbit::FormShow() {
    if (!members().isOpen()) members().open();
    db::Dataset& tagok = members();
    const QDate expiry = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("DIAKDATUM")).toDate() : QDate();
    // A card without an expiry starts from today.
    extendToPicker_->setDate(expiry.isValid() ? expiry : clock_.now().date());
    showPicker();
    studentCheck_->setFocus();
}

void TDiakothosszabbit::showPicker() {
    // The picker follows the flag in the member row, not the look of the tick box.
    const bool student = isStudent();
    extendToPicker_->setEnabled(student);
    ui::setFieldColour(extendToPicker_, student ? QColor(Qt::white) : ui::kSilver);
}

void TDiakothosszabbit::onStudentClicked() {
    // The box posted the member row; the tick is committed with it.
    db::ActionGuard guard(dm_.connection());
    guard.commit();
    showPicker();
}

void TDiakothosszabbit::onOkClicked() {
    // For a member who is no student OK writes nothing and just closes, whatever date the disabled
    // picker shows.
    if (isStudent()) {
        ui::BusyCursor busy;
        db::Dataset& tagok = members();
        db::ActionGuard guard(dm_.connection());
        try {
            tagok.edit();
            tagok.setField(QStringLiteral("DIAKDATUM"), extendToPicker_->date());
            tagok.post();
        } catch (...) {
            // Refused: the row is left as stored, the chosen date stays in the picker.
            tagok.cancel();
            // Passing the error on skips both the commit and accept(), so the dialog stays open
            // for another try.
            throw;
        }
        guard.commit();
    }
    accept();
}

}  // namespace kelvora
