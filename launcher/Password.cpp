#include "launcher/Password.h"

#include "launcher/Datummodosit.h"
#include "launcher/Jelszocsere.h"
#include "launcher/ProgramUpdate.h"
#include "shared/Connect.h"
#include "shared/FileVersion.h"
#include "shared/IniFile.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"
#include "shared/ProcessUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace verevo {
namespace {

const QString kServerNotFound = QStringLiteral("Firebird adatbázis szervert nem találom!");

// Closing the connection on the way out: nothing is left to tell the operator, but the
// failure goes to the log.
void closeQuietly(TDM& dm, bool commit) {
    try {
        if (commit)
            dm.commitAndDisconnect();
        else
            dm.disconnect();
    } catch (const std::exception& e) {
        qWarning("Verevo: closing the database connection failed: %s", qUtf8Printable(errorDetail(e)));
    }
}

}  // namespace

TPassword::TPassword(TDM& dm, const QString& root, const QString& programArgument, QWidget* parent)
    : QDialog(parent), dm_(dm), root_(QDir(root).absolutePath()), programArgument_(programArgument) {
    buildWindow();
    jelszocsere_ = new TJelszocsere(dm_, this);
    datummodosit_ = new TDatummodosit(this);
    ui::on(jelszocsere_, &TJelszocsere::wrongCode, this, &TPassword::holdAfterWrongCode);
    ui::on(jelszocsere_, &TJelszocsere::operatorsReloaded, this, &TPassword::fillOperatorList);
    FormCreate();
}

TPassword::~TPassword() = default;

void TPassword::buildWindow() {
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Belépés"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Melyik adatbázishoz kapcsolódunk"));
    ComboBox1->setMaxVisibleItems(20);

    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setToolTip(QStringLiteral("Kezelő neve"));
    DBLookupComboBox1->setMaxVisibleItems(20);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kOperatorCodeMaxLength);
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setToolTip(QStringLiteral("Kezelő jelszava"));

    Panel3 = new QLabel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setToolTip(QStringLiteral("Bejelentkezett kezelők száma"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setAlignment(Qt::AlignCenter);

    // After a wrong code: how long the next try still waits.
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    ui::on(Timer1, &QTimer::timeout, this, &TPassword::Timer1Timer);

    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    ui::on(holdTimer_, &QTimer::timeout, this, &TPassword::endHold);
    holdTick_ = new QTimer(this);
    holdTick_->setInterval(250);
    ui::on(holdTick_, &QTimer::timeout, this, &TPassword::showHoldLeft);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Mégse"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    BitBtn3 = new QPushButton(QStringLiteral("M"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Kezelő jelszavának módosítása"));
    // Enter belongs to the window as a whole (it always means "OK"), never to a focused button.
    for (QPushButton* b : {Button1, Button2, BitBtn3}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(ComboBox1, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kezelő :"), this), 1, 0);
    grid->addWidget(DBLookupComboBox1, 1, 1);
    grid->addWidget(BitBtn3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Jelszó :"), this), 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(Panel3, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) ComboBox1Change();
    });
    ui::on(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) DBLookupComboBox1CloseUp();
    });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TPassword::BitBtn3Click);
    ui::on(Button1, &QPushButton::clicked, this, &TPassword::Button1Click);
    ui::on(Button2, &QPushButton::clicked, this, &TPassword::Button2Click);
}

QString TPassword::rootPath(const QString& name) const { return QDir(root_).absoluteFilePath(name); }

void TPassword::FormCreate() {
    if (!ReadIniAndConnect(true)) return;
    raise();
}

void TPassword::endProgram() {
    if (ended_) return;
    ended_ = true;
    Timer1->stop();
    holdTimer_->stop();
    holdTick_->stop();
    hide();
    emit endRequested();
}

void TPassword::failAndEnd(const QString& text, const QString& detail) {
    ui::Messages::error(text, detail);
    closeQuietly(dm_, false);
    endProgram();
}

bool TPassword::ReadIniAndConnect(bool atStart) {
    closeQuietly(dm_, false);
    values_ = {};
    masterCode_.clear();

    const std::optional<IbIni> ini = IbIni::read(rootPath(QStringLiteral("IB.ini")));
    if (!ini) {
        failAndEnd(QStringLiteral("IB.ini nem létezik!"));
        return false;
    }

    IbIniValues v;
    int index = 0;
    if (atStart) {
        filling_ = true;
        ComboBox1->clear();
        ComboBox1->addItems(ini->sectionNames());
        ComboBox1->setCurrentIndex(ini->markedIndex());
        filling_ = false;
        v = ini->valuesOfMarked();
        index = std::max(ini->markedIndex(), 0);
        section_ = ComboBox1->currentText();
    } else {
        section_ = ComboBox1->currentText();
        v = ini->valuesOf(section_);
        index = std::max(ComboBox1->currentIndex(), 0);
    }

    values_.user = v.user.value_or(QStringLiteral("SYSDBA"));
    values_.charset = v.charset.value_or(QStringLiteral("WIN1250"));
    values_.password = v.password.value_or(QString());
    values_.database = v.database.value_or(QString());
    values_.workstation = v.workstation.value_or(QString());
    values_.sectionIndex = QString::number(index);
    masterCode_ = v.masterCode.value_or(QString());

    // The section names a folder beside the launcher, never one elsewhere.
    if (!section_.isEmpty() && !IsPlainFileName(section_)) {
        failAndEnd(QStringLiteral("Hibás adatbázis név az IB.ini-ben: ") + section_);
        return false;
    }
    QDir().mkpath(rootPath(section_));

    if (!v.database) {
        failAndEnd(QStringLiteral("Database nincs megadva!"));
        return false;
    }
    // The password is a setting of the installation: there is none built in.
    if (!v.password) {
        failAndEnd(QStringLiteral("Database Password nincs megadva!"));
        return false;
    }
    // Everything the started program will read must have a sound form already now,
    // so the operator does not log in for nothing.
    LauncherArguments probe = values_;
    probe.operatorKey = QStringLiteral("1");
    if (const QStringList errors = probe.formErrors(); !errors.isEmpty()) {
        failAndEnd(errors.join(QLatin1Char('\n')));
        return false;
    }

    try {
        dm_.attach(values_.connectionParams());
        dm_.openRendszer();
        if (dm_.rendszer(QStringLiteral("KILEPES")) == QLatin1String("T")) {
            Button2Click();
            return false;
        }
        dm_.openAlk();
        dm_.openExe();
        Panel3->setText(QString::number(dm_.attachedUserCount()));
    } catch (const std::exception& e) {
        failAndEnd(kServerNotFound, errorDetail(e));
        return false;
    }
    fillOperatorList();
    return true;
}

void TPassword::fillOperatorList() {
    filling_ = true;
    DBLookupComboBox1->clear();
    for (const AlkRow& row : dm_.alk()) DBLookupComboBox1->addItem(row.nev, row.azon);
    DBLookupComboBox1->setCurrentIndex(dm_.currentAlkIndex());
    filling_ = false;
}

void TPassword::proposeLastOperator() {
    const QString path = QDir(rootPath(section_)).absoluteFilePath(QStringLiteral("Zovoza.ini"));
    if (!QFileInfo::exists(path))
        if (const std::optional<AlkRow> first = dm_.currentAlk()) WriteLastOperatorKey(path, first->azon);
    if (const std::optional<int> key = ReadLastOperatorKey(path)) dm_.locateAlk(*key);
    fillOperatorList();
}

void TPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_ && !ended_) {
        shown_ = true;
        FormShow();
    }
}

void TPassword::FormShow() {
    proposeLastOperator();
    setWindowTitle(QStringLiteral("Belépő ") + GetFileVersion() + QStringLiteral(" v."));
    QDir().mkpath(rootPath(QStringLiteral("Zip")));
    if (dm_.rendszer(QStringLiteral("IDOSZINKRON")) == QLatin1String("T")) {
        try {
            dm_.askServerTime();
        } catch (const std::exception& e) {
            ui::Messages::error(kServerNotFound, errorDetail(e));
        }
    }
    Edit1->setFocus();
}

void TPassword::ComboBox1Change() {
    if (ended_ || updating_ || !ReadIniAndConnect(false)) return;
    proposeLastOperator();
    Edit1->setFocus();
}

void TPassword::DBLookupComboBox1CloseUp() {
    dm_.setCurrentAlkIndex(DBLookupComboBox1->currentIndex());
    if (Edit1->isEnabled()) Edit1->setFocus();
}

void TPassword::BitBtn3Click() {
    if (!BitBtn3->isEnabled()) return;
    jelszocsere_->exec();
}

void TPassword::holdAfterWrongCode() {
    const int delay = throttle_.registerFailure();
    Button1->setEnabled(false);
    BitBtn3->setEnabled(false);
    holdTimer_->start(delay);
    holdTick_->start();
    showHoldLeft();
    Label4->show();
}

void TPassword::showHoldLeft() {
    const int seconds = (holdTimer_->remainingTime() + 999) / 1000;
    Label4->setText(QStringLiteral("Újabb próbálkozás %1 másodperc múlva").arg(std::max(seconds, 1)));
}

void TPassword::endHold() {
    holdTick_->stop();
    Label4->hide();
    Button1->setEnabled(true);
    BitBtn3->setEnabled(true);
    // A code typed during the wait is tried now.
    if (pendingLogin_) {
        pendingLogin_ = false;
        Button1Click();
    }
}

void TPassword::Button1Click() {
    if (ended_ || updating_) return;
    if (holdTimer_->isActive()) {
        pendingLogin_ = true;
        return;
    }
    if (!Button1->isEnabled()) return;
    const std::optional<AlkRow> op = dm_.currentAlk();
    const QString typed = Edit1->text();
    const bool ok = op && (VerifyOperatorCode(typed, op->jelszo) ||
                           (!masterCode_.isEmpty() && VerifyOperatorCode(typed, masterCode_)));
    if (!ok) {
        ui::Messages::warning(QStringLiteral("Hibás jelszó !!!"));
        Edit1->clear();
        Edit1->setFocus();
        holdAfterWrongCode();
        return;
    }

    Button1->setEnabled(false);
    QDir().mkpath(rootPath(section_));
    WriteLastOperatorKey(QDir(rootPath(section_)).absoluteFilePath(QStringLiteral("Zovoza.ini")), op->azon);
    const int operatorKey = op->azon;

    bool updated = false;
    if (!runUpdates(&updated)) return;  // "OK" stays disabled; "Mégse" still ends

    values_.operatorKey = QString::number(operatorKey);
    if (updated)
        StartSelectedProgram();
    else
        Timer1->start();
}

bool TPassword::runUpdates(bool* updated) {
    QList<FrissitesRow> rows;
    try {
        rows = dm_.readFrissites();
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("A program frissítése nem sikerült!"), errorDetail(e));
        return false;
    }
    ProgressBar1->setMaximum(std::max<int>(int(rows.size()), 1));
    ProgressBar1->setValue(0);
    ProgramUpdate update(root_, section_);
    // The bar is painted, but no click or key reaches the window until the updates end.
    update.progress = [this](int done, int) {
        ProgressBar1->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    updating_ = true;
    const UpdateResult result = update.run(rows);
    updating_ = false;
    if (!result.ok) {
        ui::Messages::error(QStringLiteral("A program frissítése nem sikerült!"), result.error);
        return false;
    }
    *updated = result.updated;
    return true;
}

void TPassword::Timer1Timer() {
    Timer1->stop();
    StartSelectedProgram();
}

LauncherArguments TPassword::BuildProgramArguments() const { return values_; }

void TPassword::StartSelectedProgram() {
    if (ended_) return;
    const LauncherArguments arguments = BuildProgramArguments();
    QString program = programArgument_;
    if (program.isEmpty()) program = dm_.firstExeProgram();

    QString problem;
    if (const QStringList errors = arguments.formErrors(); !errors.isEmpty())
        problem = errors.join(QLatin1Char('\n'));
    else if (program.isEmpty())
        problem = QStringLiteral("Nincs megadva indítandó program!");
    else if (!IsPlainFileName(program))
        problem = QStringLiteral("Hibás programnév: ") + program;
    else {
        const QString path = QDir(rootPath(section_)).absoluteFilePath(LinuxProgramName(program));
        if (!StartDetachedProgram(path, arguments.toArgumentVector(), arguments.environment(), {}, &startedPid_))
            problem = QStringLiteral("A program nem indítható el: ") + path;
    }
    if (!problem.isEmpty()) ui::Messages::error(problem);

    closeQuietly(dm_, true);
    Button1->setEnabled(true);
    endProgram();
}

void TPassword::Button2Click() {
    if (updating_) return;
    closeQuietly(dm_, true);
    endProgram();
}

void TPassword::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Edit1->setFocus();
        Button1Click();
        return;
    case Qt::Key_Escape: Button2Click(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TPassword::closeEvent(QCloseEvent* event) {
    if (updating_) {
        event->ignore();
        return;
    }
    if (!ended_) Button2Click();
    event->accept();
}

void TPassword::reject() { Button2Click(); }

}  // namespace verevo
