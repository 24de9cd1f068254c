#include "staff/Evfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/FinancialYear.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffForms.h"
#include "staff/WageRows.h"
#include "ui_Evfelvetel.h"

#include <QApplication>

namespace zovoza {

namespace {

const char* const kVatColumns[] = {"KASSZA1AFAKULCS", "KASSZA2AFAKULCS", "KASSZA3AFAKULCS",
                                   "KASSZA4AFAKULCS", "AU1AFAKULCS",     "AU2AFAKULCS"};

const QString kAllDays = QStringLiteral("select * from NAPOK where aktiv='T'");
const QString kHolidaysOnly = QStringLiteral("select * from NAPOK where aktiv='T' and azon>7 order by megnev");

void reopenWith(db::Dataset& ds, const QString& sql) {
    ds.close();
    ds.setSql(sql);
    ds.open();
}

}  // namespace

TEvfelvetel::TEvfelvetel(db::DataModule& dm, StaffSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Evfelvetel>()), dm_(dm), session_(session) {
    ui_->setupUi(this);
    db::Dataset* ibini = &dm_.dataset(QStringLiteral("Ibini"));
    db::Dataset* rates = &dm_.dataset(QStringLiteral("Afakulcs"));
    ui::DBLookupComboBox* combos[] = {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox3,
                                      ui_->DBLookupComboBox4, ui_->DBLookupComboBox5, ui_->DBLookupComboBox6};
    for (int i = 0; i < 6; ++i)
        combos[i]->bind(ibini, QString::fromLatin1(kVatColumns[i]), rates, QStringLiteral("AZON"),
                        QStringLiteral("MEGNEV"));
    ui_->DBGrid1->setDataset(&dm_.dataset(QStringLiteral("Napok")));
    ui_->DBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("DÁTUM"), QStringLiteral("MEGJEGYZÉS")});
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::on(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    ui::on(ui_->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::on(ui_->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

TEvfelvetel::~TEvfelvetel() = default;

void TEvfelvetel::openDialog() { exec(); }

void TEvfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEvfelvetel::FormShow() {
    for (const char* name : {"Ibini", "Afakulcs"}) {
        db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
        if (!ds.isOpen()) ds.open();
    }
    dm_.dataset(QStringLiteral("Ibini")).locate(QStringLiteral("AZON"), session_.workstation);
    reopenWith(dm_.dataset(QStringLiteral("Napok")), kHolidaysOnly);
    ui_->DBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("DÁTUM"), QStringLiteral("MEGJEGYZÉS")});
    ui_->Edit1->setText(ProposeYear(dm_, session_.today()));
    ui_->DateTimePicker1->setDate(session_.today());
    for (auto* combo : findChildren<ui::DBLookupComboBox*>()) combo->reload();
    ui_->ProgressBar1->setValue(0);
    ui_->BitBtn1->setEnabled(true);
    ui_->Edit1->setFocus();
}

void TEvfelvetel::done(int result) {
    // The other windows list every active day again.
    ui::runGuarded([this] { reopenWith(dm_.dataset(QStringLiteral("Napok")), kAllDays); });
    QDialog::done(result);
}

QVariant TEvfelvetel::selectedOperator() const {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    return alk.isOpen() && alk.recNo() > 0 ? alk.field(QStringLiteral("AZON")) : QVariant(session_.loggedInOperator);
}

void TEvfelvetel::storeWorkstationRow() {
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    if (ibini.isOpen()) PostIfEditing(ibini);
    dm_.commitRetaining();
}

void TEvfelvetel::BitBtn1Click() {
    const QString yearText = ui_->Edit1->text().trimmed();
    if (!FinancialYearNumber(yearText)) {
        ui::Messages::warning(QStringLiteral("Az év négy számjegyből álljon (például 2025)!"));
        ui_->Edit1->setFocus();
        return;
    }
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    ui::BusyCursor busy;
    ui_->ProgressBar1->setValue(0);
    bool ran = false;
    ui::runGuarded([&] {
        storeWorkstationRow();
        db::Dataset& evek = dm_.dataset(QStringLiteral("Evek"));
        const QVariant remembered = evek.isOpen() && evek.recNo() > 0 ? evek.field(QStringLiteral("AZON")) : QVariant();
        if (!FindYear(dm_, yearText).isNull())
            ui::Messages::info(QStringLiteral("Ezt az évet már létrehoztuk egyszer!"));
        if (!ui::Messages::question(
                QStringLiteral("Valóban létrehozzuk az új évet vagy ellenőrizzük le a már létező évet?")))
            return;
        const StaffActor actor{selectedOperator().toInt(), session_.workstation};
        CreateOrCompleteYear(dm_, yearText, ui_->Edit2->text(), actor, [this](int step) {
            ui_->ProgressBar1->setValue(step);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The figures are computed once the current calendar year exists.
        session_.yearMissing = FindYear(dm_, QString::number(session_.today().year())).isNull();
        evek.close();
        evek.open();
        evek.fetchAll();
        if (!remembered.isNull()) evek.locate(QStringLiteral("AZON"), remembered);
        db::Dataset& calendar = dm_.dataset(QStringLiteral("Evesnaptar"));
        if (calendar.isOpen()) calendar.reopenKeepPosition();
        ran = true;
    });
    ui_->ProgressBar1->setValue(5);
    ui::runGuarded([this] {
        if (!session_.yearMissing) LoadWageRows(dm_);
        emit yearStepDone();
    });
    if (ran) {
        ui::Messages::info(QStringLiteral("Az új évet létrehoztuk!"));
        accept();
    }
}

void TEvfelvetel::BitBtn2Click() {
    {
        ui::BusyCursor busy;
        if (!ui::runGuarded([this] { storeWorkstationRow(); })) return;
    }
    reject();
}

void TEvfelvetel::BitBtn3Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    if (!ui::Messages::question(QStringLiteral("Valóban megváltoztatja a bevétel ÁFA kulcsait a megadott dátumtól?")))
        return;
    ui::BusyCursor busy;
    ui::runGuarded([this] {
        storeWorkstationRow();
        db::Dataset& evek = dm_.dataset(QStringLiteral("Evek"));
        if (!evek.isOpen() || evek.recNo() == 0) return;
        ChangeRevenueVatFrom(dm_, evek.field(QStringLiteral("AZON")), ui_->DateTimePicker1->date(),
                             {selectedOperator().toInt(), session_.workstation});
    });
}

void TEvfelvetel::BitBtn4Click() {
    StaffDialog* dialog = holidayEntry_ ? holidayEntry_ : &NotYetAvailable::instance();
    ui::runGuarded([dialog] { dialog->openDialog(); });
    // The holiday dialog reopens the list with what it was given: this dialog's holidays.
    ui::runGuarded([this] { reopenWith(dm_.dataset(QStringLiteral("Napok")), kHolidaysOnly); });
}

void TEvfelvetel::BitBtn5Click() {
    db::Dataset& napok = dm_.dataset(QStringLiteral("Napok"));
    if (!napok.isOpen() || napok.recNo() == 0) return;
    if (!ui::Messages::confirmDelete()) return;
    const QVariant key = napok.field(QStringLiteral("AZON"));
    ui::runGuarded([&] {
        DeleteHoliday(dm_, key);
        reopenWith(napok, kHolidaysOnly);
    });
}

}  // namespace zovoza
