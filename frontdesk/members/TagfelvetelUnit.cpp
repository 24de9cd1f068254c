/*
 * Takes in one new member through a modal form: fields are checked as they lose focus, a photo can
 * be staged, and a stored procedure writes the record. Callers enter through RecordNewMember,
 * NewMemberForCode or startNewMember, which clear the fields, run the dialog and then read saved_,
 * savedCode_ and savedId_; FormShow resets these three at each showing. BitBtn1Click wraps save(),
 * and a successful save does not close the form itself. It starts timer1_, whose handler selects
 * the member, prints the card if the workstation wants it and accepts the dialog.
 */
#include "frontdesk/members/TagfelvetelUnit.h"

#include "ui_TagfelvetelUnit.h"

#include "core/CodeRouting.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/FotoUnit.h"
#include "frontdesk/members/MemberCodes.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

namespace kelvora {

namespace {

// The student card runs for half a year from the day "Diák" is ticked.
constexpr int kStudentCardDays = 180;
// IBINI.FENYKEPPATH holds at most this many characters.
constexpr int kPhotoFolderLength = 100;

// The typed name with a 2 added is the suggestion: "Kiss Anna" gives "pl. Kiss Anna2!". Both parts
// go into one arg() call, so a "%1" inside the name stays plain text.
QString duplicateNameMessage(const QString& name, bool later) {
    return QStringLiteral("Már van ilyen nevű tag, ezért nem tudom %1rögzíteni!\n\nVálassz másik nevet pl. %2")
        .arg(later ? QStringLiteral("majd ") : QString(), name + QStringLiteral("2!"));
}

}  // namespace

TTagfelvetel::TTagfelvetel(db::DataModule& dm, DeskKeysSource desk, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), desk_(std::move(desk)), clock_(clock), ui_(std::make_unique<Ui::Tagfelvetel>()) {
    ui_->setupUi(this);
    ui_->CheckBox1->setVisible(false);  // "Hitel van": never ticked here
    ui_->CheckBox7->setVisible(false);  // "Vendég"
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);
    timer1_->setSingleShot(true);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, ui::guarded([this] { Timer1Timer(); }));
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    connect(ui_->BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
    connect(ui_->BitBtn6, &QPushButton::clicked, this, ui::guarded([this] { BitBtn6Click(); }));
    connect(ui_->CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    // clicked comes only from the operator, not from setChecked, so showing the stored value does
    // not write it back.
    connect(ui_->MyDBCheckBox1, &QCheckBox::clicked, this, ui::guarded([this](bool on) {
                StorePrintSwitch(dm_.connection(), QStringLiteral("NYOMTATTAGSAGI"), desk_().workstation, on);
            }));
    // findChildren goes through all levels, so the inner editors of the date pickers get the
    // filter too.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    ui_->CheckBox4->setChecked(true);  // "Nő"
    // The box starts unticked or not as designed, and without a change no toggled signal comes, so
    // the student fields are brought in line by hand.
    CheckBox3Click();
}

TTagfelvetel::~TTagfelvetel() = default;

bool TTagfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Focus lost while the form is not visible starts no checks and no messages.
        if (edit && isVisible()) {
            if (edit == ui_->Edit1)
                ui::runGuarded([this] { Edit1Exit(); });
            else if (edit == ui_->Edit4)
                Edit4Exit();
            else if (edit == ui_->Edit9)
                ui::runGuarded([this] { Edit9Exit(); });
            // Runs after the exit handlers, because Edit4 and Edit9 may have a new text by then.
            ui::RecolourRequiredEdit(edit);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only flag 1 empties the card code in Edit9 as well; any other value spares it. Both dates go
// back to today.
void TTagfelvetel::ClearFields(int flag) {
    const QDate today = clock_.now().date();
    ui_->DateTimePicker1->setDate(today);
    ui_->DateTimePicker2->setDate(today);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit == ui_->Edit9 && flag != 1) continue;
        // The date pickers' own editors are not text fields of the form.
        if (edit->parentWidget() == ui_->DateTimePicker1 || edit->parentWidget() == ui_->DateTimePicker2) continue;
        edit->clear();
    }
}

void TTagfelvetel::SetBarcode(const QString& code) { ui_->Edit9->setText(code); }

// Meant to be read after exec() has returned. Either pointer may be null, and code and id mean
// something only when the result is true.
bool TTagfelvetel::GetNewMember(QString* code, int* id) const {
    if (code) *code = savedCode_;
    if (id) *id = savedId_;
    return saved_;
}

// The sale starts only after a save, when Timer1Timer has already made the new member the current
// record. passSale_ must be set before this is called.
void TTagfelvetel::startNewMember() {
    if (RecordNewMember()) passSale_->startPassSale();
}

bool TTagfelvetel::RecordNewMember() {
    ClearFields(1);
    exec();
    return GetNewMember();
}

// The fields are cleared first and the code is put in afterwards, so the form opens with the given
// code.
bool TTagfelvetel::NewMemberForCode(const QString& code) {
    ClearFields(0);
    SetBarcode(code);
    exec();
    return GetNewMember();
}

// Reads the workstation's row anew at each call, so a switch changed while the form is open counts
// at the next use. Only the letter "T" means yes; without a row the defaults of
// WorkstationSettings apply.
TTagfelvetel::WorkstationSettings TTagfelvetel::settings() {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select VONALKODGENTAG, NYOMTATTAGSAGI, FENYKEPPATH from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), desk_().workstation);
    q.open();
    WorkstationSettings s;
    if (q.eof()) return s;
    s.generateCodes = q.field(0).toString() == QLatin1String("T");
    s.printCard = q.field(1).toString() == QLatin1String("T");
    s.photoFolder = q.field(2).toString();
    return s;
}

PhotoStaging TTagfelvetel::staging() { return PhotoStaging(dm_.connection(), desk_()); }

void TTagfelvetel::clearStagedPicture() {
    db::ActionGuard guard(dm_.connection());
    staging().clear();
    guard.commit();
}

void TTagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Prepares the form for a fresh entry at every showing, since the same dialog object can be run
// again. A picture staged for an earlier entry is dropped here so that it does not carry over to
// this member.
void TTagfelvetel::FormShow() {
    timer1_->stop();
    timer2_->start();
    ui_->BitBtn1->setEnabled(true);
    ui_->Image1->clear();
    clearStagedPicture();
    const WorkstationSettings s = settings();
    ui_->BitBtn5->setEnabled(s.generateCodes);
    // The result is ignored: without a code the form still opens, and save() asks for one again.
    if (s.generateCodes) GenerateBarcode();
    saved_ = false;
    savedCode_.clear();
    savedId_ = 0;
    // Unticking CheckBox3 runs CheckBox3Click if it was ticked, which locks the student number and
    // sets its date back to today.
    for (QCheckBox* box :
         {ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox5, ui_->CheckBox6, ui_->CheckBox9, ui_->CheckBox10})
        box->setChecked(false);
    ui_->CheckBox8->setChecked(true);
    // The PE days: the active weekdays.
    for (QComboBox* day : {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2}) {
        day->clear();
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("select AZON, MEGNEV from NAPOK where AKTIV = 'T' and AZON < 8 order by AZON"));
        q.open();
        // The key travels as item data and is what save() later sends through currentData().
        for (; !q.eof(); q.next()) day->addItem(q.field(1).toString(), q.field(0));
        // With no active day nothing is selected, and save() then passes an invalid QVariant for
        // the day.
        day->setCurrentIndex(day->count() > 0 ? 0 : -1);
    }
    {
        // Showing the stored setting must not count as a change by the operator.
        const QSignalBlocker block(ui_->MyDBCheckBox1);
        ui_->MyDBCheckBox1->setChecked(s.printCard);
    }
    ui::CheckRequiredEdits(this, true);
    if (ui_->Edit1->isEnabled()) ui_->Edit1->setFocus();
}

// On a refusal the reason is shown and Edit9 keeps what it held. save() stops on false, while the
// other callers ignore it.
bool TTagfelvetel::GenerateBarcode() {
    const GeneratedCode next = NextMemberCode(dm_.connection());
    if (next.code.isEmpty()) {
        ui::Messages::warning(next.refusal);
        return false;
    }
    ui_->Edit9->setText(next.code);
    return true;
}

void TTagfelvetel::BitBtn5Click() { GenerateBarcode(); }

// Upper case on both sides makes "kiss anna" collide with "Kiss Anna". Inactive members and the
// records with AZON 1 and 2 do not count, so the name of an inactive member can be used again.
bool TTagfelvetel::nameTaken(const QString& name) {
    db::Query q(dm_.connection());
    q.setSql(
        QStringLiteral("select first 1 AZON from TAGOK where AZON > 2 and AKTIV = 'T' and upper(NEV) = upper(:NEV)"));
    q.setParam(QStringLiteral("NEV"), name);
    q.open();
    return !q.eof();
}

// Gives the name of the active member holding the code, or an empty string when there is none. The
// comparison ignores case, as in nameTaken.
QString TTagfelvetel::memberWithCode(const QString& code) {
    db::Query q(dm_.connection());
    q.setSql(
        QStringLiteral("select first 1 NEV from TAGOK where AZON > 2 and AKTIV = 'T' and upper(EAN) = upper(:EAN)"));
    q.setParam(QStringLiteral("EAN"), code);
    q.open();
    return q.eof() ? QString() : q.field(0).toString();
}

// Only warns and lets the operator go on typing; save() repeats the test and refuses there.
void TTagfelvetel::Edit1Exit() {
    const QString name = ui_->Edit1->text();
    if (!name.trimmed().isEmpty() && nameTaken(name)) ui::Messages::warning(duplicateNameMessage(name, true));
}

void TTagfelvetel::Edit4Exit() { ui_->Edit4->setText(FormatMobileNumber(ui_->Edit4->text())); }

// The normalised code is written back before the lookup, so the field shows exactly what was
// searched for. An empty code is not looked up, and a code in use brings a warning only.
void TTagfelvetel::Edit9Exit() {
    const QString code = NormaliseScannedCode(ui_->Edit9->text());
    ui_->Edit9->setText(code);
    if (code.isEmpty()) return;
    const QString owner = memberWithCode(code);
    if (!owner.isEmpty()) ui::Messages::warning(owner + QStringLiteral(" tagnak ugyanez a vonalkódja!"));
}

// Ticking enables the student number and proposes an end date: ticked on 1 March, 180 days later
// is 28 August. Unticking puts today back, so a date changed by hand is lost.
void TTagfelvetel::CheckBox3Click() {
    const bool student = ui_->CheckBox3->isChecked();
    const QDate today = clock_.now().date();
    ui_->Edit12->setEnabled(student);
    ui_->Edit12->setReadOnly(!student);
    ui::RecolourRequiredEdit(ui_->Edit12);
    ui_->DateTimePicker2->setDate(student ? today.addDays(kStudentCardDays) : today);
    ui::setFieldColour(ui_->DateTimePicker2, student ? QColor(Qt::white) : ui::kSilver);
    ui_->DateTimePicker2->setEnabled(student);
}

void TTagfelvetel::Timer2Timer() {
    // The three newsletter and sign-up boxes blink together.
    const bool black = ui_->CheckBox8->palette().color(QPalette::WindowText) == QColor(Qt::black);
    for (QCheckBox* box : {ui_->CheckBox8, ui_->CheckBox9, ui_->CheckBox10}) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, black ? ui::kSilver : QColor(Qt::black));
        box->setPalette(p);
    }
}

// Accepting the photo window without a picture empties the preview, while cancelling it leaves the
// preview as it was.
void TTagfelvetel::BitBtn3Click() {
    ui::ButtonDisabler off(ui_->BitBtn3);
    if (!photo_) {
        NotYetAvailable();
        return;
    }
    photo_->PrepareForNewMember();
    if (photo_->exec() == QDialog::Accepted) {
        const QImage picture = photo_->Picture();
        if (picture.isNull())
            ui_->Image1->clear();
        else
            ui_->Image1->setPixmap(QPixmap::fromImage(picture));
    }
}

void TTagfelvetel::BitBtn4Click() {
    // Cleared in the database first: if that throws, the preview still shows the picture.
    clearStagedPicture();
    ui_->Image1->clear();
}

void TTagfelvetel::BitBtn6Click() {
    const WorkstationSettings s = settings();
    const QString file =
        ui::FileDialogs::openFileName(QStringLiteral("Fénykép"), QStringLiteral("*.jpg (*.jpg)"), s.photoFolder);
    if (file.isEmpty()) return;
    ui::BusyCursor busy;
    QFile f(file);
    // A file that cannot be opened yields empty bytes, which decode to a null image, so it ends in
    // the same message as a file that is no picture.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (QImage::fromData(bytes).isNull()) {
        ui::Messages::error(QStringLiteral("Nem tudom megjeleníteni a képet!"));
        return;
    }
    // absolutePath() has no closing slash below the root, so one is added: "C:/kepek/a.jpg" gives
    // "C:/kepek/". The comparison and the length limit below count that slash.
    const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    db::ActionGuard guard(dm_.connection());
    staging().stage(bytes);
    // A longer folder is just not remembered; the photo is staged all the same. At 100 characters
    // with the slash it is still stored, at 101 not.
    if (folder != s.photoFolder && folder.size() <= kPhotoFolderLength) {
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update IBINI set FENYKEPPATH = :P where AZON = :A"));
        q.setParam(QStringLiteral("P"), folder);
        q.setParam(QStringLiteral("A"), desk_().workstation);
        q.execSql();
    }
    guard.commit();
    // Shown only after the commit, so the preview never runs ahead of what is staged.
    ShowPhoto(ui_->Image1, bytes);
}

QString TTagfelvetel::yesNo(const QCheckBox* box) const {
    return box->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
}

// Keeps "OK" off and the blinking stopped while save() runs. A refusal in save() is a plain return
// with saved_ still false, and an exception is passed on; in both cases the form becomes usable
// again.
void TTagfelvetel::BitBtn1Click() {
    if (!ui_->BitBtn1->isEnabled()) return;
    ui_->BitBtn1->setEnabled(false);
    timer2_->stop();
    // Cleared so that the value read after save() speaks for this attempt alone.
    saved_ = false;
    bool done = false;
    try {
        save();
        done = saved_;
    } catch (...) {
        ui_->BitBtn1->setEnabled(true);
        timer2_->start();
        throw;
    }
    // After a save the form waits for its follow-up with "OK" off; a refusal keeps it open.
    if (!done) {
        ui_->BitBtn1->setEnabled(true);
        timer2_->start();
    }
}

// Each refusal returns before the stored procedure runs and leaves saved_ false, which
// BitBtn1Click reads as "not done". The three results are set at the very end, once the commit and
// the reopening of the list have gone through.
void TTagfelvetel::save() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString name = ui_->Edit1->text();
    if (name.trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Add meg a tag nevét!"));
        if (ui_->Edit1->isEnabled()) ui_->Edit1->setFocus();
        return;
    }
    // Tested again because Edit1Exit only warns, and another desk may have taken the name since.
    if (nameTaken(name)) {
        ui::Messages::warning(duplicateNameMessage(name, false));
        return;
    }
    const WorkstationSettings s = settings();
    // The code written is the one computed now, not the one shown at opening.
    if (s.generateCodes && !GenerateBarcode()) return;
    // Normalised once more, since a save started from the keyboard may come without Edit9 losing
    // focus.
    ui_->Edit9->setText(NormaliseScannedCode(ui_->Edit9->text()));
    ui::BusyCursor busy;
    const DeskKeys desk = desk_();
    // Stays an invalid QVariant when the seller has no row, and is passed on like that.
    QVariant creditLimit;
    {
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("select HITELKERET from ELADO where AZON = :A"));
        q.setParam(QStringLiteral("A"), desk.sellerKey);
        q.open();
        if (!q.eof()) creditLimit = q.field(0);
    }
    const bool student = ui_->CheckBox3->isChecked();
    db::ActionGuard guard(dm_.connection());
    db::StoredProc p(dm_.connection(), QStringLiteral("Proc_Tagok_Beszuras"));
    auto text = [&](const char* param, const QLineEdit* edit) { p.setParam(QLatin1String(param), edit->text()); };
    text("NEV", ui_->Edit1);
    text("CIM", ui_->Edit2);
    text("TEL", ui_->Edit3);
    text("MOBIL", ui_->Edit4);
    text("FAX", ui_->Edit5);
    text("EMAIL", ui_->Edit6);
    text("ADOSZAM", ui_->Edit7);
    text("ADOAZONOSITO", ui_->Edit8);
    text("EAN", ui_->Edit9);
    text("FIGYELMEZTETES", ui_->Edit10);
    text("MEGJEGY", ui_->Edit11);
    text("DIAKIGSZAM", ui_->Edit12);
    text("ANYJANEVE", ui_->Edit13);
    text("ORVOSNEV", ui_->Edit14);
    text("SULIKAR", ui_->Edit28);
    text("SULISZAK", ui_->Edit29);
    text("SULIEVF", ui_->Edit30);
    text("SULIEHAKOD", ui_->Edit31);
    text("SULISPORTAG", ui_->Edit32);
    // displayText() gives the field as it looks on screen; text() would drop the blanks of an
    // input mask.
    p.setParam(QStringLiteral("TAJ"), ui_->MaskEdit3->displayText());
    p.setParam(QStringLiteral("SZULDATUM"), ui_->DateTimePicker1->date());
    // Without the student tick this is the day CheckBox3Click or ClearFields last put in, not a
    // card's end date.
    p.setParam(QStringLiteral("DIAKDATUM"), ui_->DateTimePicker2->date());
    p.setParam(QStringLiteral("HITEL"), yesNo(ui_->CheckBox1));
    p.setParam(QStringLiteral("DOLGOZO"), yesNo(ui_->CheckBox2));
    p.setParam(QStringLiteral("DIAK"), student ? QStringLiteral("T") : QStringLiteral("F"));
    p.setParam(QStringLiteral("NEME"), yesNo(ui_->CheckBox4));
    p.setParam(QStringLiteral("KULFOLDI"), yesNo(ui_->CheckBox5));
    p.setParam(QStringLiteral("TESIIGAZOLAS"), yesNo(ui_->CheckBox6));
    p.setParam(QStringLiteral("VENDEG"), yesNo(ui_->CheckBox7));
    p.setParam(QStringLiteral("ALTALANOSHIRLEVEL"), yesNo(ui_->CheckBox8));
    p.setParam(QStringLiteral("SPECIALISHIRLEVEL"), yesNo(ui_->CheckBox9));
    p.setParam(QStringLiteral("JELENTKEZESILAP"), yesNo(ui_->CheckBox10));
    p.setParam(QStringLiteral("SULITESINAP"), yesNo(ui_->CheckBox11));
    p.setParam(QStringLiteral("SULITESINAPOKAZON"), ui_->DBLookupComboBox1->currentData());
    p.setParam(QStringLiteral("SULITESINAPOKAZON2"), ui_->DBLookupComboBox2->currentData());
    p.setParam(QStringLiteral("SULITESIORA"), QTime(0, 0));
    p.setParam(QStringLiteral("SULITESIORA2"), QTime(0, 0));
    p.setParam(QStringLiteral("HITELKERET"), creditLimit);
    p.setParam(QStringLiteral("ALKAZON"), desk.operatorKey);
    p.setParam(QStringLiteral("IBINIAZON"), desk.workstation);
    p.execute();
    const int id = p.output(QStringLiteral("AZONOSITO")).toInt();
    // The caller gets the code the procedure returns, not the text of Edit9.
    const QString code = p.output(QStringLiteral("VNK")).toString();
    guard.commit();
    // Reopened after the commit so that the list holds the new row when Timer1Timer looks for it.
    db::Dataset& members = dm_.dataset(QStringLiteral("Tagok"));
    members.close();
    members.open();
    saved_ = true;
    savedCode_ = code;
    savedId_ = id;
    // The follow-up runs half a second later from the event loop, when BitBtn1Click has returned
    // and the busy cursor is gone.
    timer1_->start();
}

void TTagfelvetel::Timer1Timer() {
    // reject() calls this directly while the timer is still running; without the stop it would
    // fire again and the card could be printed twice.
    timer1_->stop();
    ui_->BitBtn1->setEnabled(false);
    // The windows that follow (the pass sale, the member editor) take the current member.
    db::Dataset& members = dm_.dataset(QStringLiteral("Tagok"));
    if (!members.isOpen()) members.open();
    members.locate(QStringLiteral("AZON"), savedId_);
    // The setting is read now, so a change made on the open form still counts.
    if (settings().printCard) cardPrint_->PrintMemberCard(savedId_);
    ui_->BitBtn1->setEnabled(true);
    accept();
}

void TTagfelvetel::BitBtn2Click() { reject(); }

// Cancel, Escape and the window's close box all end up here. Once a member is saved, cancelling
// cannot undo it, so the call finishes the follow-up and the dialog ends as accepted.
void TTagfelvetel::reject() {
    // A pending follow-up of a save still selects the member; "Mégse" before a save saves nothing.
    if (timer1_->isActive()) {
        ui::runGuarded([this] { Timer1Timer(); });
        return;
    }
    saved_ = false;
    // Needed on this path only; after a save BitBtn1Click has already stopped the blinking.
    timer2_->stop();
    QDialog::reject();
}

}  // namespace kelvora
