/*
 * Sends one letter to the members enrolled on a course and shows the outcome in a log. The grid
 * and the tick box work on the enrolments dataset, whose EMAILKULDES field holds who is to be
 * mailed. Sending combines the seller's name and address, the workstation's mail settings and the
 * typed subject and text into one job, then passes it with the recipients and the injected sender
 * to MailCourseMembers(). Letters can be saved, or picked in another dialog to refill the fields.
 * Each showing starts with empty fields, and closing posts pending ticks.
 */
#include "frontdesk/courses/Tanfolyamemail.h"

#include "ui_Tanfolyamemail.h"

#include "core/DialogParts.h"
#include "core/ReportRows.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseMail.h"
#include "frontdesk/courses/Emailkibeolvas.h"
#include "frontdesk/courses/StyledCellDelegate.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

namespace {

// Both limits are compared with QString::size(), which counts UTF-16 units, so an emoji outside
// the basic plane counts as two.
constexpr int kLetterLength = 5000;
constexpr int kAttachmentLength = 100;
const QColor kSilver(192, 192, 192), kBlue(0, 0, 255), kRed(255, 0, 0), kYellow(255, 255, 0);

// Names a column by its dataset field, so the callers do not depend on column order. An index
// without a DatasetModel gives an empty string, which matches no field.
QString columnOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    return model ? model->columnField(index.column()).toUpper() : QString();
}

}  // namespace

TTanfolyamemail::TTanfolyamemail(db::DataModule& dm, const Session& session, TEmailkibeolvas& letters,
                                 const Clock& clock, MailSender send, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm, session), letters_(letters), clock_(clock),
      send_(std::move(send)), ui_(std::make_unique<Ui::Tanfolyamemail>()) {
    ui_->setupUi(this);
    // The custom hint drops the default window buttons and only the title is put back, so no close
    // button is offered.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    subjectEdit_ = designed<QLineEdit>(this, "Edit1");
    attachmentEdit_ = designed<QLineEdit>(this, "Edit2");
    letterEdit_ = designed<QPlainTextEdit>(this, "Memo1");
    logView_ = designed<QPlainTextEdit>(this, "Memo2");
    allMembersBox_ = designed<QCheckBox>(this, "CheckBox1");
    sendButton_ = designed<QPushButton>(this, "BitBtn2");
    saveButton_ = designed<QPushButton>(this, "BitBtn3");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    // Cells cannot be typed into; ticks change by a click in the grid or through the two check
    // boxes.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    designed<ui::TMyDBCheckBox>(this, "DBCheckBox1")->bind(&data_.enrolments(), QStringLiteral("EMAILKULDES"));

    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TTanfolyamemail::onCloseClicked);
    ui::on(sendButton_, &QPushButton::clicked, this, &TTanfolyamemail::onSendClicked);
    ui::on(saveButton_, &QPushButton::clicked, this, &TTanfolyamemail::onSaveClicked);
    ui::on(designed<QPushButton>(this, "BitBtn4"), &QPushButton::clicked, this, &TTanfolyamemail::onLoadClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this, &TTanfolyamemail::onAttachmentClicked);
    // Bound to clicked, not toggled: only the user's own click rewrites the ticks, not a state set
    // from code.
    ui::on(allMembersBox_, &QCheckBox::clicked, this, &TTanfolyamemail::onAllMembersClicked);
    ui::on(grid_, &QAbstractItemView::clicked, this, &TTanfolyamemail::onGridClicked);
    // Enter in the subject goes on to the letter; sending is a deliberate click.
    ui::on(subjectEdit_, &QLineEdit::returnPressed, this, [this] { letterEdit_->setFocus(); });
    CentreOnScreen(this);
}

// The grid reads the data module's dataset: it goes first.
TTanfolyamemail::~TTanfolyamemail() { delete grid_; }

void TTanfolyamemail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTanfolyamemail::FormShow() {
    db::Dataset& enrolments = data_.enrolments();
    // A dataset already set means an earlier showing did this. Repeating it would create another
    // delegate each time, all kept alive by the grid that owns them.
    if (!grid_->dataset()) {
        grid_->setDataset(&enrolments);
        grid_->datasetModel()->setColumns({"NEV", "EMAIL", "EMAILKULDES"},
                                          {QStringLiteral("NÉV"), QStringLiteral("E-MAIL"), QStringLiteral("KÜLDÉS")});
        // Silver for those not ticked, blue for a usable address, red (on yellow) for one that is not.
        grid_->setItemDelegate(new StyledCellDelegate(
            [this](const QModelIndex& index, bool selected) {
                // Cells are read by their own row number, so the colours do not depend on which
                // enrolment is current.
                db::Dataset& rows = data_.enrolments();
                const auto value = [&rows, &index](const char* field) {
                    const int c = rows.fieldIndex(QLatin1String(field));
                    return c < 0 ? QString() : rows.value(index.row(), c).toString();
                };
                const bool valid = IsValidEmail(value("EMAIL"));
                SignUpCellStyle s;
                // The first match wins: selected, then not ticked, then the address test. A row
                // with "F" and an unusable address therefore has silver text, yet its e-mail cell
                // still turns yellow below, as the background ignores both tick and selection.
                s.text = selected                       ? ui::GridCellDelegate::selectedTextColor()
                         : value("EMAILKULDES") == u"F" ? kSilver
                         : valid                        ? kBlue
                                                        : kRed;
                if (!valid && columnOf(index) == QLatin1String("EMAIL")) s.background = kYellow;
                return s;
            },
            grid_));
    }
    subjectEdit_->clear();
    letterEdit_->clear();
    attachmentEdit_->clear();
    if (enrolments.isOpen() && enrolments.recordCount() > 0) grid_->AutoSizeColumns();
    ui::CheckRequiredEdits(this, true);
    subjectEdit_->setFocus(Qt::OtherFocusReason);
}

void TTanfolyamemail::onSendClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // The button stays off until the handler returns, so a second click cannot start the same
    // mailing again.
    ui::ButtonDisabler disabled(sendButton_);
    // Clears the log of the previous run; the finished log replaces this heading. If sending
    // throws, the old names are already gone and cannot be taken for this run's.
    logView_->setPlainText(QStringLiteral("Elküldve:"));
    // A field the seller row lacks reads as an empty string here, not as an error.
    const QVariantMap seller = CurrentSellerRow(dm_, session_.unitKey());
    CourseMailJob job;
    job.smtp = WorkstationSmtp(dm_.connection(), session_.workstation());
    job.senderAddress = seller.value(QStringLiteral("EMAIL")).toString();
    job.senderName = seller.value(QStringLiteral("NEV")).toString();
    job.subject = subjectEdit_->text();
    job.body = letterEdit_->toPlainText();
    // The time is read once, so the whole job carries a single date.
    job.date = clock_.now();
    const QList<MailedRecipient> tried = MailCourseMembers(job, data_.mailRecipients(), send_);
    logView_->setPlainText(CourseMailLog(tried).join(QLatin1Char('\n')));
    ui::Messages::info(kCourseMailDone);
}

void TTanfolyamemail::onSaveClicked() {
    // Exactly 5000 units pass and 5001 are refused. The test comes before the question, so nobody
    // confirms a save that would then be turned down.
    if (letterEdit_->toPlainText().size() > kLetterLength) {
        ui::Messages::warning(QStringLiteral("A levél szövege legfeljebb %1 karakter lehet!").arg(kLetterLength));
        letterEdit_->setFocus();
        return;
    }
    ui::ButtonDisabler disabled(saveButton_);
    if (!ui::Messages::question(QStringLiteral("Valóban menti?"))) return;
    ui::BusyCursor busy;
    data_.saveLetter({subjectEdit_->text(), letterEdit_->toPlainText(), attachmentEdit_->text()});
}

void TTanfolyamemail::onLoadClicked() {
    const std::optional<SavedLetter> letter = letters_.pickLetter();
    // Backing out of the picker leaves the typed letter alone; a picked one replaces all three
    // fields.
    if (!letter) return;
    subjectEdit_->setText(letter->subject);
    letterEdit_->setPlainText(letter->text);
    attachmentEdit_->setText(letter->attachment);
}

void TTanfolyamemail::onAttachmentClicked() {
    const QString file = ui::FileDialogs::openFileName(QStringLiteral("Csatolmány"));
    if (file.isEmpty()) return;
    // A path of 100 units is accepted, one of 101 is not, and a refusal keeps the path chosen
    // before.
    if (file.size() > kAttachmentLength) {
        ui::Messages::warning(
            QStringLiteral("A csatolmány útvonala legfeljebb %1 karakter lehet!").arg(kAttachmentLength));
        return;
    }
    attachmentEdit_->setText(file);
}

void TTanfolyamemail::onAllMembersClicked() { data_.tickAllForMail(allMembersBox_->isChecked()); }

// Only the tick column reacts; a click on a name or address changes nothing here.
void TTanfolyamemail::onGridClicked(const QModelIndex& index) {
    if (columnOf(index) == QLatin1String("EMAILKULDES")) data_.toggleMailTick();
}

// If posting throws, the window stays open, since the close is never reached. The call names
// QDialog::reject() because the override below leads back to this method.
void TTanfolyamemail::onCloseClicked() {
    data_.postEdits();
    QDialog::reject();
}

// Escape leaves as "Kilépés" does.
void TTanfolyamemail::reject() {
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
