/*
 * Runs the sign-up window: choosing a course, its enrolments and payments, and the buttons that
 * enrol, take money, sell passes, print and write notes. The central step is
 * RefreshCourseFigures(), which after nearly every action derives the fee options, figures, button
 * states and message anew from the current rows. The dialogs behind the buttons are reached
 * through windows_, and their results are written back with linkEnrolment(). The course and
 * session lists are shared with the main window, so FormShow() binds them and onCloseClicked()
 * releases and restores them. feeChosen_ remembers whether the ticked fee option still belongs to
 * the course shown.
 */
#include "frontdesk/courses/Tanfolyamtagok.h"

#include "shared/FlagColumn.h"
#include "ui_Tanfolyamtagok.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseLoaders.h"
#include "frontdesk/courses/CourseSignUpPrints.h"
#include "frontdesk/courses/CourseSignUpRules.h"
#include "frontdesk/courses/StyledCellDelegate.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kelvora {

namespace {

const QColor kLime(0, 255, 0), kGreen(0, 128, 0), kRed(255, 0, 0), kSilver(192, 192, 192);
const QString kNoCoursePass = QStringLiteral("A tagnak még nincs eladva bérlet!");
const QString kNotYetAMember = QStringLiteral("A felíratkozott személy még nem tagja a klubnak!");
const QString kNewNoteCaption = QStringLiteral("Új megjegyzés");

// Value of the current row, or a null QVariant when the list is closed or has no current row;
// callers need only test for null.
QVariant current(db::Dataset& d, const char* field) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QLatin1String(field)) : QVariant();
}

// Reads any row without moving the current one, as painting requires. A missing column gives null.
QVariant rowValue(db::Dataset& d, int row, const char* field) {
    const int c = d.fieldIndex(QLatin1String(field));
    return c < 0 ? QVariant() : d.value(row, c);
}

// Edits draw with the Text role and labels with WindowText, so both are set.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A sum as a plain number: no trailing zeros after the decimal point.
QString plainNumber(const db::Decimal& d) {
    QString s = d.toString();
    // "12.50" becomes "12.5" and "12.00" becomes "12". Without the test for the point, "100" would
    // lose its own zeros and end as "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// The enrolments: by the fee paid, the course pass, the student card and cancellation.
SignUpCellStyle EnrolmentStyle(CourseSignUpData& data, const Clock& clock, const QModelIndex& index, bool selected) {
    // Gathers the facts of the row being painted, not of the selected one. The fee terms come from
    // the current course, so the same row can change colour when the course's terms or the clock's
    // day change.
    db::Dataset& rows = data.enrolments();
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    const QString column = model ? model->columnField(index.column()).toUpper() : QString();
    const int r = index.row();
    EnrolmentRowFacts f;
    f.paid = AmountOf(rowValue(rows, r, "OSSZEG"));
    f.hasPass = !rowValue(rows, r, "BTORZSAZON").isNull();
    f.student = rowValue(rows, r, "DIAK").toString() == QLatin1String("T");
    f.studentUntil = rowValue(rows, r, "DIAKDATUM").toDate();
    f.discounted = rowValue(rows, r, "KEDVEZMENYES").toString() == QLatin1String("T");
    f.cancelled = rowValue(rows, r, "LEMONDTA").toString() == QLatin1String("T");
    return EnrolmentCellStyle(data.feeTerms(), f, column, clock.now(), selected);
}

// The payments: occasion payments sky blue, marked remarks on yellow.
SignUpCellStyle PaymentStyle(CourseSignUpData& data, const QModelIndex& index, bool selected) {
    // The flag belongs to the payment's row while the text is that of the single cell, so a marked
    // remark can stand out within its row.
    const bool occasions = rowValue(data.payments(), index.row(), "ALKALMATFIZET").toString() == QLatin1String("T");
    return PaymentCellStyle(index.data(Qt::DisplayRole).toString(), occasions, selected);
}

}  // namespace

TTanfolyamtagok::TTanfolyamtagok(db::DataModule& dm, const Session& session,
                                 std::function<bool(const QString&)> rightCheck, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm, session), rightCheck_(std::move(rightCheck)),
      clock_(clock), ui_(std::make_unique<Ui::Tanfolyamtagok>()) {
    ui_->setupUi(this);
    // The preview is the built-in output; it opens with this window as its parent.
    outputs_.preview = [this](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer, this);
    };
    // The course list the window leaves behind reads the unit in force.
    ui::on(&session, &Session::unitChanged, this, [this] { data_.followUnit(); });
    courseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    sessionList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    enrolmentGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    paymentGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    activeRadio_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveRadio_ = designed<QRadioButton>(this, "RadioButton2");
    groupFilterBox_ = designed<QCheckBox>(this, "CheckBox1");
    byDateRadio_ = designed<QRadioButton>(this, "RadioButton7");
    byNameRadio_ = designed<QRadioButton>(this, "RadioButton8");
    const char* radios[] = {"RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"};
    const char* labels[] = {"Label3", "Label4", "Label5", "Label6"};
    const char* fees[] = {"DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6"};
    const char* feeColumns[] = {"DIJ", "KEDVDIJ", "AFASDIJ", "EGYEBDIJ"};
    // The four arrays run in step: index 1 is RadioButton4, Label4, DBEdit4 and KEDVDIJ.
    // Reordering one of them alone would show a fee beside the wrong option.
    for (int i = 0; i < 4; ++i) {
        optionRadios_[i] = designed<QRadioButton>(this, radios[i]);
        optionLabels_[i] = designed<QLabel>(this, labels[i]);
        // selectOption() marks the ticked option through the label's background, which a label
        // paints only with this on.
        optionLabels_[i]->setAutoFillBackground(true);
        auto* fee = designed<ui::DBEdit>(this, fees[i]);
        fee->setDisplayOnly(true);
        fee->bind(&data_.courses(), QLatin1String(feeColumns[i]));
        optionFees_[i] = fee;
        // Options count from 1, so index 0 is option 1 and index 3 is option 4; selectedOption()
        // and selectOption() use the same shift.
        const FeeOption option = static_cast<FeeOption>(i + 1);
        // The option is marked first, because the refresh reads it back to decide the buttons.
        ui::on(optionRadios_[i], &QRadioButton::clicked, this, [this, option] {
            selectOption(option);
            RefreshCourseFigures();
        });
    }
    weekdayLabel_ = designed<QLabel>(this, "Label9");
    headcountField_ = designed<QLineEdit>(this, "Edit1");
    paidInFullField_ = designed<QLineEdit>(this, "Edit2");
    paidInPartField_ = designed<QLineEdit>(this, "Edit3");
    cancelledField_ = designed<QLineEdit>(this, "Edit4");
    totalField_ = designed<QLineEdit>(this, "Edit5");
    messageField_ = designed<QLineEdit>(this, "Edit6");
    newNoteField_ = designed<QLineEdit>(this, "Edit7");
    // Nothing typed is cut: a note longer than the room left is refused by the field's name.
    newNoteField_->setMaxLength(32767);
    newNoteField_->setAccessibleName(kNewNoteCaption);

    const std::pair<const char*, const char*> courseFields[] = {
        {"DBEdit1", "LETSZAM"}, {"DBEdit2", "MEGJEGY"}, {"DBEdit7", "AZON"}};
    for (const auto& [name, field] : courseFields) {
        auto* edit = designed<ui::DBEdit>(this, name);
        edit->setDisplayOnly(true);
        edit->bind(&data_.courses(), QLatin1String(field));
    }
    const std::pair<const char*, const char*> sessionFields[] = {{"DBEdit8", "IDOTOL"},
                                                                 {"DBEdit9", "IDOIG"},
                                                                 {"DBEdit10", "NEV"},
                                                                 {"DBEdit11", "MEGNEV"},
                                                                 {"DBEdit12", "MEGNEV1"}};
    for (const auto& [name, field] : sessionFields) {
        auto* edit = designed<ui::DBEdit>(this, name);
        edit->setDisplayOnly(true);
        edit->bind(&data_.sessions(), QLatin1String(field));
    }
    // Kept as a member too, since applyButtons() colours this sum by the state of the enrolment.
    auto* paidTotal = designed<ui::DBEdit>(this, "DBEdit14");
    paidTotal->setDisplayOnly(true);
    paidTotal->bind(&data_.enrolments(), QStringLiteral("OSSZEG"));
    paidTotalField_ = paidTotal;
    auto* remark = designed<ui::DBEdit>(this, "DBEdit13");
    remark->bind(&data_.enrolments(), QStringLiteral("MEGJEGY"));
    designed<ui::TMyDBCheckBox>(this, "DBCheckBox1")->bind(&data_.enrolments(), QStringLiteral("LEMONDTA"));
    auto* notes = designed<ui::DBMemo>(this, "DBMemo1");
    notes->setMaxLength(kCourseNotesLength);
    notes->bind(&data_.courses(), QStringLiteral("MEGJEGY2"));

    // The course and session lists are bound while the window is shown (FormShow).
    groupList_->bindList(&data_.groups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    enrolmentGrid_->setDataset(&data_.enrolments());
    enrolmentGrid_->datasetModel()->setColumns(
        {"NEV", "OSSZEG", "EAN", "MOBIL", "MEGJEGY", "EMAIL", "DIAK", "DIAKDATUM", "LEMONDTA", "NEV1", "DATUM"},
        {QStringLiteral("NÉV"), QStringLiteral("ÖSSZEG"), QStringLiteral("VONALKÓD"), QStringLiteral("MOBIL"),
         QStringLiteral("MEGJEGYZÉS"), QStringLiteral("E-MAIL"), QStringLiteral("DIÁK"), QStringLiteral("DIÁKDÁTUM"),
         QStringLiteral("LEMONDTA"), QStringLiteral("KEZELŐ"), QStringLiteral("DÁTUM")});
    // Of an enrolment only its cancellation and remark change here; fees and codes change
    // through the payment, pass and member windows, and a payment not at all.
    enrolmentGrid_->datasetModel()->setChangeableFields({QStringLiteral("MEGJEGY"), QStringLiteral("LEMONDTA")});
    // The delegate asks for the style at each painting, so new terms show after a repaint without
    // rebuilding the grid.
    enrolmentGrid_->setItemDelegate(new StyledCellDelegate(
        [this](const QModelIndex& index, bool selected) { return EnrolmentStyle(data_, clock_, index, selected); },
        enrolmentGrid_));
    paymentGrid_->setDataset(&data_.payments());
    paymentGrid_->datasetModel()->setColumns(
        {"OSSZEG", "DATUM", "MEGNEV", "NEV", "MEGJEGY"},
        {QStringLiteral("ÖSSZEG"), QStringLiteral("DÁTUM"), QStringLiteral("FIZ.MÓD"), QStringLiteral("KEZELŐ"),
         QStringLiteral("MEGJEGYZÉS")});
    paymentGrid_->datasetModel()->setChangeableFields({});
    paymentGrid_->setItemDelegate(new StyledCellDelegate(
        [this](const QModelIndex& index, bool selected) { return PaymentStyle(data_, index, selected); },
        paymentGrid_));

    // Swaps the message's colour each second while a message stands; setMessage() starts and stops
    // it.
    blink_ = new QTimer(this);
    blink_->setInterval(1000);
    ui::on(blink_, &QTimer::timeout, this, [this] {
        blinkRed_ = !blinkRed_;
        setTextColour(messageField_, blinkRed_ ? kRed : kSilver);
    });

    auto button = [this](const char* name) { return designed<QPushButton>(this, name); };
    enrolButton_ = button("BitBtn1");
    removeEnrolmentButton_ = button("BitBtn2");
    editMemberButton_ = button("BitBtn3");
    paymentButton_ = button("BitBtn4");
    refundButton_ = button("BitBtn5");
    registerButton_ = button("BitBtn6");
    sellButton_ = button("BitBtn7");
    removePassButton_ = button("BitBtn8");
    addOccasionsButton_ = button("BitBtn9");
    takeOccasionsButton_ = button("BitBtn10");
    promoSellButton_ = button("BitBtn11");
    mailButton_ = button("BitBtn12");
    receiptButton_ = button("BitBtn13");
    recountButton_ = button("BitBtn14");
    addNoteButton_ = button("BitBtn15");
    editNotesButton_ = button("BitBtn16");
    printListButton_ = button("BitBtn17");
    switchUnitButton_ = button("BitBtn18");
    closeButton_ = button("BitBtn19");
    // In a QDialog push buttons are auto-default, so Return in the new note's field would also
    // press one of them besides adding the note.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    ui::on(enrolButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onEnrolClicked);
    ui::on(removeEnrolmentButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onRemoveEnrolmentClicked);
    ui::on(editMemberButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onEditMemberClicked);
    // One handler serves both directions: 1 takes a payment, 0 gives a refund.
    ui::on(paymentButton_, &QPushButton::clicked, this, [this] { onPaymentClicked(1); });
    ui::on(refundButton_, &QPushButton::clicked, this, [this] { onPaymentClicked(0); });
    ui::on(registerButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onRegisterClicked);
    ui::on(sellButton_, &QPushButton::clicked, this, [this] { onSellPassClicked(false); });
    ui::on(promoSellButton_, &QPushButton::clicked, this, [this] { onSellPassClicked(true); });
    ui::on(removePassButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onRemovePassClicked);
    ui::on(addOccasionsButton_, &QPushButton::clicked, this, [this] { onOccasionsClicked(QStringLiteral("+")); });
    ui::on(takeOccasionsButton_, &QPushButton::clicked, this, [this] { onOccasionsClicked(QStringLiteral("-")); });
    ui::on(mailButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onMailClicked);
    ui::on(receiptButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onReceiptClicked);
    ui::on(recountButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onRecountClicked);
    ui::on(addNoteButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onAddNoteClicked);
    ui::on(newNoteField_, &QLineEdit::returnPressed, this, &TTanfolyamtagok::onAddNoteClicked);
    ui::on(editNotesButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onEditNotesClicked);
    ui::on(printListButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onPrintListClicked);
    ui::on(switchUnitButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onSwitchUnitClicked);
    ui::on(closeButton_, &QPushButton::clicked, this, &TTanfolyamtagok::onCloseClicked);

    // activated and clicked come from the user only, so the handlers can reload lists and tick
    // options without calling themselves again.
    ui::on(courseList_, qOverload<int>(&QComboBox::activated), this, &TTanfolyamtagok::chooseCourse);
    ui::on(sessionList_, qOverload<int>(&QComboBox::activated), this, &TTanfolyamtagok::showSessionDay);
    ui::on(activeRadio_, &QRadioButton::clicked, this, &TTanfolyamtagok::filterCourses);
    ui::on(inactiveRadio_, &QRadioButton::clicked, this, &TTanfolyamtagok::filterCourses);
    ui::on(groupFilterBox_, &QCheckBox::clicked, this, [this] {
        groupList_->setEnabled(groupFilterBox_->isChecked());
        filterCourses();
    });
    ui::on(groupList_, qOverload<int>(&QComboBox::activated), this, [this] {
        filterCourses();
        // Another group can bring another course, so the option ticked for the last one no longer
        // counts.
        feeChosen_ = false;
        RefreshCourseFigures();
    });
    for (QRadioButton* order : {byDateRadio_, byNameRadio_})
        ui::on(order, &QRadioButton::clicked, this, [this] {
            data_.orderEnrolments(byNameRadio_->isChecked());
            RefreshCourseFigures();
        });
    // A remark or cancellation typed into the list is stored as its cell is left, also for the
    // payments beside it.
    ui::on(enrolmentGrid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { data_.postEdits(); });
    // A click into the members grid recomputes; moving with the arrow keys does not.
    ui::on(enrolmentGrid_, &QAbstractItemView::clicked, this, &TTanfolyamtagok::RefreshCourseFigures);
}

// The grids read the data module's datasets: they go first.
TTanfolyamtagok::~TTanfolyamtagok() {
    // The QDialog destructor would delete the child grids only after data_ is already destroyed.
    delete enrolmentGrid_;
    delete paymentGrid_;
}

void TTanfolyamtagok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTanfolyamtagok::FormShow() {
    // The lists are opened first; then the course to return to is remembered, before filtering can
    // move the current row. The slot's course is preferred, and the course list's own row serves
    // when there is no slot.
    data_.openLists();
    // The course of the slot chosen on the main window's course tab.
    QVariant course = current(data_.sessions(), "TANFOLYAMAZON");
    if (course.isNull()) course = current(data_.courses(), "AZON");
    {
        const QSignalBlocker block(activeRadio_);
        activeRadio_->setChecked(true);
    }
    groupList_->reload();
    groupList_->setEnabled(groupFilterBox_->isChecked());
    // The course and session lists are filled once, by RefreshCourseFigures, on the course found.
    data_.filterCourses(activeRadio_->isChecked(), chosenGroup());
    LoadSessionsOfCourse(dm_);
    // Filtering does not keep the place, so the remembered course is looked up again.
    if (!course.isNull()) data_.courses().locate(QStringLiteral("AZON"), course);
    // The chosen course shown, the others found by name through the index as they are typed.
    courseList_->bindSearch(&data_.courses(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    sessionList_->bindList(&data_.sessions(), QStringLiteral("AZON"), QStringLiteral("DATUMTOL"));
    // Each showing starts afresh on the first option offered by the course.
    feeChosen_ = false;
    RefreshCourseFigures();
    ui::CheckRequiredEdits(this, true);
    courseList_->setFocus();
}

// An empty result means no narrowing. It differs from a result holding a key, which is why the key
// is wrapped in an optional.
std::optional<QVariant> TTanfolyamtagok::chosenGroup() {
    std::optional<QVariant> group;
    // Without any group to choose, the tick box narrows nothing.
    if (groupFilterBox_->isChecked() && !current(data_.groups(), "AZON").isNull())
        group = current(data_.groups(), "AZON");
    return group;
}

void TTanfolyamtagok::filterCourses() {
    // Only the lists are filtered and reloaded here; callers that also need new figures call
    // RefreshCourseFigures() themselves.
    data_.filterCourses(activeRadio_->isChecked(), chosenGroup());
    courseList_->reload();
    sessionList_->reload();
}

void TTanfolyamtagok::chooseCourse() {
    // Forgetting the choice makes showFeeOptions() pick the new course's first option instead of
    // carrying the old one over.
    feeChosen_ = false;
    RefreshCourseFigures();
}

void TTanfolyamtagok::showSessionDay() {
    static const char* names[] = {"Vasárnap", "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat"};
    const QDate day = current(data_.sessions(), "DATUMTOL").toDate();
    // Qt counts Monday as 1 to Sunday as 7, and the remainder turns 7 into 0: a Sunday reads
    // names[0], a Wednesday names[3]. Without a slot the date is invalid and the label is emptied.
    weekdayLabel_->setText(day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() % 7]) : QString());
}

// The radio buttons themselves hold the choice; there is no second copy to keep in step.
FeeOption TTanfolyamtagok::selectedOption() const {
    for (int i = 0; i < 4; ++i)
        if (optionRadios_[i]->isChecked()) return static_cast<FeeOption>(i + 1);
    return FeeOption::None;
}

void TTanfolyamtagok::selectOption(FeeOption option) {
    // The options are one exclusive group: a course that offers none has none ticked, which only
    // the window itself may do.
    QButtonGroup* options = optionRadios_[0]->group();
    // An exclusive group does not let its ticked button be unticked, so option None could not
    // clear it. The group may be absent, hence the test.
    if (options) options->setExclusive(false);
    for (int i = 0; i < 4; ++i) {
        const bool chosen = static_cast<int>(option) == i + 1;
        optionRadios_[i]->setChecked(chosen);
        QPalette p = optionLabels_[i]->palette();
        // The labels not chosen go back to the window's button colour, so the green of the last
        // choice does not stay.
        p.setColor(QPalette::Window, chosen ? kLime : palette().color(QPalette::Button));
        optionLabels_[i]->setPalette(p);
    }
    // Exclusive again, so that the user's next click unticks the other options.
    if (options) options->setExclusive(true);
}

void TTanfolyamtagok::showFeeOptions(const CourseFeeTerms& terms) {
    for (int i = 0; i < 4; ++i) {
        const bool offered = terms[static_cast<size_t>(i)].offered;
        optionFees_[i]->setVisible(offered);
        optionLabels_[i]->setVisible(offered);
        optionRadios_[i]->setVisible(offered);
        // An option not offered is hidden and also disabled.
        optionRadios_[i]->setEnabled(offered);
    }
    // A new course starts on its first option offered; an option no longer offered gives way to it.
    const FeeOption ticked = selectedOption();
    // Option 3 reads terms[2]. The test for None comes first because None has no place in the
    // terms.
    const bool tickedOffered = ticked != FeeOption::None && terms[static_cast<size_t>(ticked) - 1].offered;
    // A refresh keeps the user's option as long as the course offers it; otherwise paying or
    // editing would jump back to the first one.
    if (!feeChosen_ || !tickedOffered) {
        const FeeOption firstOffered = FirstOfferedOption(terms);
        selectOption(firstOffered);
        // A course without options leaves this false, so the next refresh looks for a first option
        // again.
        feeChosen_ = firstOffered != FeeOption::None;
    }
}

void TTanfolyamtagok::showFigures(const CourseFigures& f) {
    // Without a colour given, the field keeps the one it has.
    auto show = [](QLineEdit* field, const QString& text, std::optional<QColor> colour) {
        field->setText(text);
        if (colour) setTextColour(field, *colour);
    };
    // Reaching the limit is still green: with a limit of 20, a count of 20 is green and 21 is red.
    auto overLimit = [&f](int count) { return count > f.limit ? kRed : kGreen; };
    show(headcountField_, QString::number(f.headcount), overLimit(f.headcount));
    show(cancelledField_, QString::number(f.cancelled), std::nullopt);
    show(paidInFullField_, QString::number(f.paidInFull), overLimit(f.paidInFull));
    show(paidInPartField_, QString::number(f.paidInPart), std::nullopt);
    show(totalField_, plainNumber(f.total), std::nullopt);
}

void TTanfolyamtagok::setMessage(const QString& text) {
    messageField_->setText(text);
    // An empty text stops the timer, so no colour changes run on an empty field.
    if (text.isEmpty()) {
        blink_->stop();
        return;
    }
    // The message starts red at once; the first tick, a second later, turns it silver.
    blinkRed_ = true;
    setTextColour(messageField_, kRed);
    blink_->start();
}

// Without a rights check given, each button counts as allowed.
bool TTanfolyamtagok::hasRight(const QString& button) const { return !rightCheck_ || rightCheck_(button); }

void TTanfolyamtagok::applyButtons(const SignUpButtons& b) {
    // Sets each of these buttons outright, which also enables again those that a handler disabled
    // before opening its dialog.
    paymentButton_->setEnabled(b.payment);
    refundButton_->setEnabled(b.refund);
    addOccasionsButton_->setEnabled(b.occasions);
    takeOccasionsButton_->setEnabled(b.occasions);
    registerButton_->setEnabled(b.registration);
    sellButton_->setEnabled(b.sale);
    promoSellButton_->setEnabled(b.promoSale);
    removePassButton_->setEnabled(b.passRemoval);
    setTextColour(paidTotalField_, b.totalColour);
    setMessage(b.message);
}

// Order matters here. The options come before the buttons, since DecideSignUpButtons needs the
// option ticked, and the enrolment's member is brought up before the facts are read. It is run
// after actions and not by the arrow keys, so it must give the same result when repeated.
void TTanfolyamtagok::RefreshCourseFigures() {
    // Clears the last message and stops its blinking; applyButtons() sets the one that holds now.
    setMessage({});
    courseList_->reload();
    const CourseFeeTerms terms = data_.feeTerms();
    showFeeOptions(terms);
    data_.showEnrolmentMember();
    showFigures(data_.figures());
    applyButtons(DecideSignUpButtons(terms, selectedOption(), data_.enrolmentFacts(), clock_.now(),
                                     [this](const QString& name) { return hasRight(name); }));
    for (db::Dataset* d : {&data_.enrolments(), &data_.payments()})
        if (d->isOpen()) d->fetchAll();
    // The slots go back to the first one, so the session box and the weekday beside it speak of
    // the same row.
    if (data_.sessions().isOpen()) data_.sessions().first();
    sessionList_->reload();
    showSessionDay();
    // The row colours depend on the fee terms and the clock, which can change without any row
    // changing, so the grid is repainted.
    enrolmentGrid_->viewport()->update();
}

QString TTanfolyamtagok::printerOf(const char* column) { return session_.settings().text(QLatin1String(column)); }

// ---- actions --------------------------------------------------------------------------

void TTanfolyamtagok::onEnrolClicked() {
    enrolButton_->setEnabled(false);
    windows_.dialogs->enrolCourseMember();
    enrolButton_->setEnabled(true);
    RefreshCourseFigures();
}

void TTanfolyamtagok::onRemoveEnrolmentClicked() {
    const int enrolment = data_.selectedEnrolment();
    // The selection is tested first, so with no enrolment the user is not asked to confirm
    // anything.
    if (enrolment == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removeEnrolment(enrolment);
    RefreshCourseFigures();
}

void TTanfolyamtagok::onPaymentClicked(int direction) {
    // The refund button stays enabled while its dialog is open.
    if (direction == 1) paymentButton_->setEnabled(false);
    windows_.dialogs->takeCoursePayment(direction);
    RefreshCourseFigures();
}

void TTanfolyamtagok::onRegisterClicked() {
    const int enrolment = data_.selectedEnrolment();
    // Without an enrolment there is nothing to link the new member to, so the registration is not
    // even opened.
    if (enrolment == 0) return;
    registerButton_->setEnabled(false);
    const std::optional<RegisteredMember> member = windows_.registration->registerMember(data_.newMemberDetails());
    // No member returned means that none was registered, and the enrolment stays as it was.
    if (member) {
        // The enrolment's course pass and promotional flag stay as they are.
        db::Dataset& e = data_.enrolments();
        EnrolmentLink link;
        link.enrolment = enrolment;
        link.member = member->key;
        // linkEnrolment() takes the whole link, so the pass and the flag already stored are read
        // back and given again.
        link.pass = current(e, "BTORZSAZON");
        // A member without a code is linked with null, not with an empty text.
        link.code = member->code.isEmpty() ? QVariant() : QVariant(member->code);
        link.promotional = flagText(current(e, "AKCIOS").toString() == QLatin1String("T"));
        data_.linkEnrolment(link);
    }
    RefreshCourseFigures();
}

void TTanfolyamtagok::onSellPassClicked(bool promotional) {
    const int enrolment = data_.selectedEnrolment();
    if (enrolment == 0) return;
    QPushButton* clicked = promotional ? promoSellButton_ : sellButton_;
    // Only the clicked button is disabled here; the refresh at the end decides on both.
    clicked->setEnabled(false);
    const FeeOption option = selectedOption();
    // An option without a fee goes to the sale as zero. The sum already paid goes along with it.
    const std::optional<db::Decimal> fee = TermsOf(data_.feeTerms(), option).fee;
    const db::Decimal paid = AmountOf(current(data_.enrolments(), "OSSZEG"));
    const std::optional<int> pass =
        windows_.passSale->sellCoursePass(static_cast<int>(option), fee.value_or(db::Decimal()), paid);
    // Without a pass key from the sale the enrolment is not touched. With one, the pass, the
    // member's code and the promotional flag are stored together.
    if (pass) {
        const QVariant member = current(data_.enrolments(), "TAGOKAZON");
        EnrolmentLink link;
        link.enrolment = enrolment;
        link.member = member;
        link.pass = *pass;
        link.code = data_.memberCode(member);
        link.promotional = flagText(promotional);
        data_.linkEnrolment(link);
    }
    // The enrolment's new state decides both buttons.
    RefreshCourseFigures();
}

void TTanfolyamtagok::onRemovePassClicked() {
    const int enrolment = data_.selectedEnrolment();
    if (enrolment == 0 || !ui::Messages::confirmDelete()) return;
    const QVariant member = current(data_.enrolments(), "TAGOKAZON");
    EnrolmentLink link;
    link.enrolment = enrolment;
    link.member = member;
    // The null pass is what detaches it. Member and code are given again so that the link to the
    // member stays, and the promotional flag goes with the pass.
    link.pass = QVariant();
    link.code = data_.memberCode(member);
    link.promotional = QStringLiteral("F");
    data_.linkEnrolment(link);
    RefreshCourseFigures();
}

void TTanfolyamtagok::onOccasionsClicked(const QString& sign) {
    // Occasions are counted on a pass, so an enrolment without one gets a warning. The sign, "+"
    // or "-", tells the dialog the direction.
    if (current(data_.enrolments(), "BTORZSAZON").isNull()) {
        ui::Messages::warning(kNoCoursePass);
        return;
    }
    windows_.occasions->changeCourseMemberOccasions(sign);
}

void TTanfolyamtagok::onEditMemberClicked() {
    // The editor edits the member list's current row: without a member it would be another's.
    if (current(data_.enrolments(), "TAGOKAZON").isNull()) {
        ui::Messages::warning(kNotYetAMember);
        return;
    }
    // Brings the member list to the enrolment's member, whom the editor then opens.
    data_.showEnrolmentMember();
    editMemberButton_->setEnabled(false);
    windows_.memberEditor->showMemberEditor();
    editMemberButton_->setEnabled(true);
    RefreshCourseFigures();
}

void TTanfolyamtagok::onMailClicked() {
    mailButton_->setEnabled(false);
    windows_.dialogs->mailCourseMembers();
    mailButton_->setEnabled(true);
}

void TTanfolyamtagok::onReceiptClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(receiptButton_);
    db::Dataset& sessions = data_.sessions();
    // The receipt carries the day of the course's first slot, whichever slot was chosen; without
    // slots the date is invalid.
    if (sessions.isOpen()) sessions.first();
    const report::PreparedReport prepared =
        PrepareCoursePaymentReceipt(data_, current(sessions, "DATUMTOL").toDate(), clock_.now());
    // 1 prints straight away; another value shows the preview. Both outputs take the same prepared
    // report and the receipt printer.
    const ReceiptOutput& output = directPrint_ == 1 ? outputs_.print : outputs_.preview;
    output(prepared, printerOf("PRINTERBLOKK"));
}

void TTanfolyamtagok::printCoursePaymentReceipt() {
    // Direct printing holds for this one receipt: the mode is switched on, the same handler as the
    // button's runs, and the guard object resets it on leaving.
    SetDirectPrint(1);
    // Back to the preview also when the print fails.
    struct PreviewAgain {
        TTanfolyamtagok* window;
        ~PreviewAgain() { window->SetDirectPrint(0); }
    } again{this};
    onReceiptClicked();
}

void TTanfolyamtagok::onRecountClicked() {
    const int enrolment = data_.selectedEnrolment();
    // With no enrolment selected there is no sum to recount.
    if (enrolment == 0) return;
    ui::ButtonDisabler disabled(recountButton_);
    ui::BusyCursor busy;
    data_.recountPaid(enrolment);
}

void TTanfolyamtagok::onAddNoteClicked() {
    if (data_.selectedCourse() == 0) return;
    const QDateTime now = clock_.now();
    // The room is measured and the note stored with the same moment. A refused note stays in the
    // field for shortening.
    if (const QString refusal = CourseNoteRefusal(newNoteField_->text(), data_.courseNoteRoom(now), kNewNoteCaption);
        !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        newNoteField_->setFocus();
        return;
    }
    data_.addCourseNote(newNoteField_->text(), now);
    newNoteField_->clear();
    newNoteField_->setFocus();
}

void TTanfolyamtagok::onEditNotesClicked() {
    editNotesButton_->setEnabled(false);
    windows_.dialogs->editCourseNotes();
    editNotesButton_->setEnabled(true);
}

void TTanfolyamtagok::onPrintListClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(printListButton_);
    const report::PreparedReport prepared = PrepareCourseMemberList(data_, clock_.now());
    // The member list goes to the preview whatever the direct print mode, which concerns receipts
    // only.
    outputs_.preview(prepared, printerOf("PRINTERA4"));
    RefreshCourseFigures();
}

void TTanfolyamtagok::onSwitchUnitClicked() {
    ui::ButtonDisabler disabled(switchUnitButton_);
    windows_.unitSwitch->switchBusinessUnit();
    // The unit may have changed in the dialog, so the courses are filtered anew first, then the
    // slots of the course now current are read, and the figures come last. The ticked option
    // belonged to the old unit's course.
    filterCourses();
    LoadSessionsOfCourse(dm_);
    feeChosen_ = false;
    RefreshCourseFigures();
}

void TTanfolyamtagok::onCloseClicked() {
    // An unmet required field keeps the window open, on Escape as well, since reject() comes
    // through here.
    if (!ui::CheckRequiredEdits(this, false)) return;
    {
        ui::BusyCursor busy;
        // Pending edits are posted while the lists still stand on their rows; releasing and
        // restoring the lists comes after.
        data_.postEdits();
        blink_->stop();
        ReleaseSharedList(courseList_, data_.courses());
        ReleaseSharedList(sessionList_, data_.sessions());
        data_.findCoursesByName(false);
        // The refresh of the main window's tab is optional and runs only once this window has let
        // go of the shared lists.
        if (windows_.courseTabRefresh) windows_.courseTabRefresh();
        data_.restoreCourseList(session_.unitKey());
    }
    // Named with its class, since the override below would call this handler again.
    QDialog::reject();
}

// Escape leaves as "Kilépés" does.
void TTanfolyamtagok::reject() {
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
