/*
 * Lets the user pick one member and enrol that member on the selected course. The current row of
 * the member dataset decides who is shown: choosing in the combo or finding a code moves that row,
 * the bound fields follow it, and the combo is then set back to match it. OK takes the member's
 * key from that same row, not from the combo, and passes it with the course and the time to the
 * enrol call. Controls are bound once in the constructor, while each showing opens the list if
 * needed and aligns the combo again.
 */
#include "frontdesk/courses/Tanfolyamtagokfelvetel.h"

#include "ui_Tanfolyamtagokfelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/ScannedCode.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

namespace {

const QColor kWhite(255, 255, 255), kSilver(192, 192, 192);

// Changes only the Base role, the background behind a line edit's text, on a copy of the palette,
// so the widget's other colours stay as they were.
void setBase(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

}  // namespace

// The controls are fetched by their form names, so setupUi has to run before the first designed
// call.
TTanfolyamtagokfelvetel::TTanfolyamtagokfelvetel(db::DataModule& dm, const Session& session,
                                                 CodeFieldRegistry& registry, const Clock& clock, QWidget* parent)
    : QDialog(parent), data_(dm, session), clock_(clock), ui_(std::make_unique<Ui::Tanfolyamtagokfelvetel>()),
      lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    // With CustomizeWindowHint and only the title hint the frame has no close button, so the
    // dialog is left through its own buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    db::Dataset* members = &data_.members();
    memberBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    memberBox_->bindSearch(members, QStringLiteral("AZON"), QStringLiteral("NEV"));
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    newMemberButton_ = designed<QPushButton>(this, "BitBtn3");

    const std::pair<const char*, const char*> fields[] = {{"DBEdit1", "NEV"},         {"DBEdit2", "CIM"},
                                                          {"DBEdit3", "TEL"},         {"DBEdit4", "MOBIL"},
                                                          {"DBEdit5", "FAX"},         {"DBEdit6", "EMAIL"},
                                                          {"DBEdit7", "ADOSZAM"},     {"DBEdit8", "ADOAZONOSITO"},
                                                          {"DBEdit9", "EAN"},         {"DBEdit10", "ANYJANEVE"},
                                                          {"DBEdit12", "DIAKIGSZAM"}, {"DBEdit14", "TAJ"},
                                                          {"DBEdit15", "MEGJEGY"},    {"DBEdit16", "FIGYELMEZTETES"},
                                                          {"DBEdit17", "SULIKAR"},    {"DBEdit18", "SULISZAK"},
                                                          {"DBEdit19", "SULIEVF"},    {"DBEdit20", "SULIEHAKOD"},
                                                          {"DBEdit21", "SULISPORTAG"}};
    for (const auto& [name, field] : fields) designed<ui::DBEdit>(this, name)->bind(members, QLatin1String(field));
    // These two are shown without being editable, so the member's key cannot be changed by typing
    // here.
    for (const auto& [name, field] : {std::pair{"DBEdit22", "AZON"}, std::pair{"DBEdit23", "DATUM"}}) {
        auto* shown = designed<ui::DBEdit>(this, name);
        shown->setDisplayOnly(true);
        shown->bind(members, QLatin1String(field));
    }
    for (const auto& [name, field] : {std::pair{"DBEdit11", "SZULDATUM"}, std::pair{"DBEdit13", "DIAKDATUM"}})
        designed<ui::TDBDateEdit>(this, name)->bind(members, QLatin1String(field));
    // Both are among the controls bound above, held again as plain line edits so that
    // showStudentFields can treat the text field and the date field alike.
    studentCardEdit_ = designed<QLineEdit>(this, "DBEdit12");
    studentCardUntilEdit_ = designed<QLineEdit>(this, "DBEdit13");
    const std::pair<const char*, const char*> boxes[] = {{"DBCheckBox1", "NEME"},
                                                         {"DBCheckBox2", "KULFOLDI"},
                                                         {"DBCheckBox3", "DIAK"},
                                                         {"DBCheckBox4", "TESIIGAZOLAS"},
                                                         {"DBCheckBox5", "DOLGOZO"},
                                                         {"DBCheckBox6", "JELENTKEZESILAP"},
                                                         {"DBCheckBox7", "ALTALANOSHIRLEVEL"},
                                                         {"DBCheckBox8", "SPECIALISHIRLEVEL"},
                                                         {"DBCheckBox9", "NEFENYKEP"}};
    for (const auto& [name, field] : boxes)
        designed<ui::TMyDBCheckBox>(this, name)->bind(members, QLatin1String(field));
    studentBox_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox3");

    codeEdit_->installEventFilter(this);
    memberBox_->installEventFilter(this);
    // A hit in the lookup comes back here and moves the member list to the found row.
    // ProcessCodeField relies on this: after the lookup it only reads the current row.
    lookup_->onMemberFound = [this](const MemberRecord& m) {
        db::Dataset& list = data_.members();
        if (!list.isOpen()) list.open();
        list.locate(QStringLiteral("AZON"), m.id);
    };
    // QComboBox emits activated for the user's choices only, so the setCurrentIndex calls in this
    // class do not lead back into memberChosen.
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, &TTanfolyamtagokfelvetel::memberChosen);
    // QCheckBox emits clicked for the user's action, not when a row move changes the box, so the
    // code that moves the row calls showStudentFields itself.
    ui::on(studentBox_, &QCheckBox::clicked, this, &TTanfolyamtagokfelvetel::showStudentFields);
    ui::on(newMemberButton_, &QPushButton::clicked, this, &TTanfolyamtagokfelvetel::onNewMemberClicked);
    ui::on(okButton_, &QPushButton::clicked, this, &TTanfolyamtagokfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    // The handler ignores the edit it is given, because ProcessCodeField reads codeEdit_ directly.
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

// Defined here, where the generated form class and MemberLookup are complete types; unique_ptr
// needs that to delete them.
TTanfolyamtagokfelvetel::~TTanfolyamtagokfelvetel() = default;

void TTanfolyamtagokfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The order matters: the list has to be open before the combo reloads from it, and the combo
// reloaded before memberChosen looks for the current member among its entries.
void TTanfolyamtagokfelvetel::FormShow() {
    db::Dataset& members = data_.members();
    if (!members.isOpen()) members.open();
    memberBox_->reload();
    memberChosen();
    codeEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

// The student card's fields are for students only.
void TTanfolyamtagokfelvetel::showStudentFields() {
    // Read from the box, not from the dataset, so a click takes effect before the record is
    // stored.
    const bool student = studentBox_->isChecked();
    for (QLineEdit* field : {studentCardEdit_, studentCardUntilEdit_}) {
        // Read-only on grey for a non-student, editable on white for a student. The texts are not
        // cleared, so unticking and ticking the box again loses nothing.
        field->setReadOnly(!student);
        setBase(field, student ? kWhite : kSilver);
    }
}

// The combo shows the member list's current row, and the fields follow it.
void TTanfolyamtagokfelvetel::memberChosen() {
    db::Dataset& members = data_.members();
    // Without a current entry the data is invalid and the list is not moved; the combo is then
    // simply set from the row the list stands on.
    const QVariant key = memberBox_->currentData();
    if (key.isValid() && members.isOpen()) members.locate(QStringLiteral("AZON"), key);
    const QSignalBlocker block(memberBox_);
    // A closed list or one without a current row gives -1, which leaves the combo blank. findData
    // also returns -1 when the combo has no entry for the key.
    memberBox_->setCurrentIndex(members.isOpen() && members.currentIndex() >= 0
                                    ? memberBox_->findData(members.field(QStringLiteral("AZON")))
                                    : -1);
    showStudentFields();
}

// Reached from a code key in the field, through eventFilter, and from the registry's handler.
// Whatever the lookup finds, the end of the method shows the row that is current by then.
void TTanfolyamtagokfelvetel::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    // The lookup says so itself when no member has the code; the member shown before stays.
    if (CodeCanBeAnyones(code))
        lookup_->FindMemberByCode(code);
    else
        ui::Messages::warning(kNoMemberWithCode);
    // Emptied after a hit and a miss alike, so the next scan is not appended to the old code.
    codeEdit_->clear();
    memberBox_->reload();
    db::Dataset& members = data_.members();
    // memberChosen is not used here: it first moves the list to the combo's entry, which may still
    // be the earlier member, and that would undo the move made by the lookup.
    const QSignalBlocker block(memberBox_);
    memberBox_->setCurrentIndex(
        members.currentIndex() >= 0 ? memberBox_->findData(members.field(QStringLiteral("AZON"))) : -1);
    showStudentFields();
}

void TTanfolyamtagokfelvetel::onNewMemberClicked() {
    ui::ButtonDisabler disabled(newMemberButton_);
    newMember_->startNewMember();
    // The new member is picked from the list or by the code: the list reads it now.
    db::Dataset& members = data_.members();
    if (members.isOpen()) members.reopenKeepPosition();
    memberBox_->reload();
    memberChosen();
}

// Each failed check warns and returns with the dialog open, so the user can correct the choice and
// press OK again. Only a successful enrol call reaches accept.
void TTanfolyamtagokfelvetel::onOkClicked() {
    // Enrolling is the one mode there is.
    if (mode_ != 1) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(okButton_);
    const int course = data_.selectedCourse();
    if (course == 0) {
        ui::Messages::warning(kNoCourseToEnrolOn);
        return;
    }
    db::Dataset& members = data_.members();
    // Zero stands for no member. A null or non-numeric AZON also becomes 0 through toInt, so such
    // a row is refused just like an empty list.
    const int member =
        members.isOpen() && members.currentIndex() >= 0 ? members.field(QStringLiteral("AZON")).toInt() : 0;
    if (member == 0) {
        ui::Messages::warning(kNoMemberToEnrol);
        codeEdit_->setFocus();
        return;
    }
    // The time is taken at the click, not when the dialog opened. A false result is reported as an
    // existing enrolment, and another member can then be chosen.
    if (!data_.enrol(course, member, clock_.now())) {
        ui::Messages::warning(kAlreadyEnrolled);
        return;
    }
    accept();
}

bool TTanfolyamtagokfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (IsCodeKey(key)) {
            // An empty code field waits for a code: Enter does not enrol from it.
            if (!codeEdit_->text().isEmpty()) ui::runGuarded([this] { ProcessCodeField(); });
            // Consumed even when the field is empty: if Enter were passed on, QDialog would click
            // its default button.
            return true;
        }
    }
    // The release is used because the combo has handled the key by then: when Down moves it from
    // entry 2 to 3, a press would still find 2 here. The event is not consumed.
    if (watched == memberBox_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)
            ui::runGuarded([this] { memberChosen(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
