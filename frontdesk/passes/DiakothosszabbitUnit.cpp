/*
 * Dialog for the current row of the Tagok dataset: it switches the member's student flag and
 * stores a new card expiry. Controls are bound once in the constructor, but the picker is not
 * bound; FormShow fills it at each showing and BitBtn1Click writes it back. The picker is enabled
 * only while the row's DIAK field is "T", and showPicker has to run after each change of that flag
 * to keep this so.
 */
#include "frontdesk/passes/DiakothosszabbitUnit.h"

#include "ui_DiakothosszabbitUnit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TDiakothosszabbit::TDiakothosszabbit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Diakothosszabbit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Diakothosszabbit"));
    db::Dataset* tagok = &members();
    ui_->DBEdit1->bind(tagok, QStringLiteral("DIAKIGSZAM"));
    ui_->DBEdit2->bind(tagok, QStringLiteral("NEV"));
    ui_->DBEdit3->bind(tagok, QStringLiteral("DIAKDATUM"));
    for (QLineEdit* shown : {static_cast<QLineEdit*>(ui_->DBEdit1), static_cast<QLineEdit*>(ui_->DBEdit2),
                             static_cast<QLineEdit*>(ui_->DBEdit3)}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    ui_->DBEdit1->setDisplayOnly(true);
    ui_->DBEdit2->setDisplayOnly(true);
    ui_->MyDBCheckBox1->bind(tagok, QStringLiteral("DIAK"));
    // The handlers that touch the database are wrapped in ui::guarded, as Qt does not support
    // exceptions leaving a slot; Cancel goes straight to QDialog::reject.
    connect(ui_->MyDBCheckBox1, &QCheckBox::clicked, this, ui::guarded([this] { MyDBCheckBox1Click(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
    CentreOnScreen(this);
}

TDiakothosszabbit::~TDiakothosszabbit() = default;

ui::TMyDBCheckBox* TDiakothosszabbit::MyDBCheckBox1() const { return ui_->MyDBCheckBox1; }
QDateEdit* TDiakothosszabbit::DateTimePicker1() const { return ui_->DateTimePicker1; }
QPushButton* TDiakothosszabbit::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TDiakothosszabbit::BitBtn2() const { return ui_->BitBtn2; }

db::Dataset& TDiakothosszabbit::members() { return dm_.dataset(QStringLiteral("Tagok")); }

void TDiakothosszabbit::showStudentCard() { exec(); }

void TDiakothosszabbit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading happens here and not in the constructor, so a dialog object shown again picks up the
    // member current at that time.
    ui::runGuarded([this] { FormShow(); });
}

bool TDiakothosszabbit::isStudent() {
    db::Dataset& tagok = members();
    return tagok.isOpen() && tagok.currentIndex() >= 0 &&
           tagok.field(QStringLiteral("DIAK")).toString() == QLatin1String("T");
}

void TDiakothosszabbit::FormShow() {
    if (!members().isOpen()) members().open();
    db::Dataset& tagok = members();
    // Without a current member the date stays invalid and takes the same path as a missing expiry.
    const QDate expiry = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("DIAKDATUM")).toDate() : QDate();
    // A card without an expiry starts from today.
    ui_->DateTimePicker1->setDate(expiry.isValid() ? expiry : QDate::currentDate());
    showPicker();
    ui_->MyDBCheckBox1->setFocus();
}

void TDiakothosszabbit::showPicker() {
    const bool student = isStudent();
    ui_->DateTimePicker1->setEnabled(student);
    ui::setFieldColour(ui_->DateTimePicker1, student ? QColor(Qt::white) : ui::kSilver);
}

void TDiakothosszabbit::MyDBCheckBox1Click() {
    // The box posted the member row; the tick is committed with it.
    db::ActionGuard guard(dm_.connection());
    // The commit comes before the picker is refreshed, so a commit that throws leaves the picker
    // as it was.
    guard.commit();
    showPicker();
}

void TDiakothosszabbit::BitBtn1Click() {
    if (isStudent()) {
        ui::BusyCursor busy;
        db::Dataset& tagok = members();
        // Opened before edit() so that the changed date is posted within the guard and committed
        // by it below.
        db::ActionGuard guard(dm_.connection());
        try {
            tagok.edit();
            tagok.setField(QStringLiteral("DIAKDATUM"), ui_->DateTimePicker1->date());
            tagok.post();
        } catch (...) {
            // Refused: the row is left as stored, the chosen date stays in the picker.
            tagok.cancel();
            // Rethrown after the row has left edit mode; commit and accept() are skipped, and the
            // dialog stays open.
            throw;
        }
        guard.commit();
    }
    accept();
}

}  // namespace kelvora
