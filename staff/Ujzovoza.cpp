#include "staff/Ujzovoza.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "ui_Ujzovoza.h"

#include <QScreen>

namespace zovoza {

namespace {

db::Dataset& opened(db::DataModule& dm, const char* name) {
    db::Dataset& ds = dm.dataset(QString::fromLatin1(name));
    if (!ds.isOpen()) ds.open();
    return ds;
}

}  // namespace

TUjzovoza::TUjzovoza(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Ujzovoza>()), dm_(dm) {
    ui_->setupUi(this);
    setMinimumWidth(720);
    ui_->Edit14->setText(QStringLiteral("0"));
    ui_->DBLookupComboBox4->hide();
    ui_->Label21->hide();  // "Raktár :"
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::on(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // No fund: no membership date or number.
        const bool none = ui_->DBLookupComboBox1->currentData().toInt() == 1;
        ui_->DateTimePicker2->setEnabled(!none);
        ui_->Edit13->setEnabled(!none);
    });
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

TUjzovoza::~TUjzovoza() = default;

void TUjzovoza::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

std::optional<int> TUjzovoza::enterNewOperator() {
    created_.reset();
    exec();
    return created_;
}

void TUjzovoza::FormShow() {
    for (const char* name :
         {"Alk", "Alkcsop", "Raktar", "Alkmnyp", "Alkgyermek", "Alkvegzettseg", "Evek", "Honapok", "Egyseg"})
        opened(dm_, name);
    const struct {
        ui::DBLookupComboBox* combo;
        const char* list;
        const char* shown;
    } lookups[] = {{ui_->DBLookupComboBox1, "Alkmnyp", "MEGNEV"},       {ui_->DBLookupComboBox2, "Alkgyermek", "SZAMA"},
                   {ui_->DBLookupComboBox3, "Alkvegzettseg", "MEGNEV"}, {ui_->DBLookupComboBox4, "Raktar", "MEGNEV"},
                   {ui_->DBLookupComboBox5, "Alkcsop", "MEGNEV"},       {ui_->DBLookupComboBox6, "Egyseg", "MEGNEV"}};
    for (const auto& l : lookups) {
        db::Dataset& list = dm_.dataset(QString::fromLatin1(l.list));
        // Row 1 of each list is its "none" or default row; the unit stays the current one.
        if (qstrcmp(l.list, "Egyseg") != 0) list.locate(QStringLiteral("AZON"), 1);
        l.combo->bindList(&list, QStringLiteral("AZON"), QString::fromLatin1(l.shown));
    }
    const QDate today = clock_->now().date();
    ui_->DateTimePicker1->setDate(today);
    ui_->DateTimePicker2->setDate(today);
    ui_->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6, ui_->Edit7, ui_->Edit8,
                         ui_->Edit9, ui_->Edit10, ui_->Edit11, ui_->Edit12, ui_->Edit13})
        e->clear();
    ui_->CheckBox1->setChecked(false);
    ui_->BitBtn1->setEnabled(true);
    ui_->Edit1->setFocus();
}

NewOperator TUjzovoza::typed() const {
    const QDate today = clock_->now().date();
    NewOperator op;
    op.nev = ui_->Edit1->text().trimmed();
    op.kod = ui_->Edit2->text();
    op.megjegy = ui_->Edit3->text();
    op.cim = ui_->Edit4->text();
    op.tel = ui_->Edit5->text();
    op.szulhely = ui_->Edit6->text();
    op.szuldatum = PickedDate(ui_->DateTimePicker1->date(), today);
    op.szemigszam = ui_->Edit7->text();
    op.anyjaneve = ui_->Edit8->text();
    op.leanykorinev = ui_->Edit9->text();
    op.ebedido = ui_->ComboBox1->currentText();
    op.adoazonosito = ui_->Edit10->text();
    op.adoszam = ui_->Edit11->text();
    op.taj = ui_->Edit12->text();
    op.alkmnypazon = ui_->DBLookupComboBox1->currentData();
    op.mnypdatum = PensionFundDate(ui_->DateTimePicker2->date(), today, op.alkmnypazon);
    op.mnypszam = op.alkmnypazon.toInt() == 1 ? QString() : ui_->Edit13->text();
    op.alkgyermekazon = ui_->DBLookupComboBox2->currentData();
    op.alkvegzettsegazon = ui_->DBLookupComboBox3->currentData();
    op.csaladipotlek = ui_->CheckBox1->isChecked();
    op.raktarazon = ui_->DBLookupComboBox4->currentData();
    op.alkcsopazon = ui_->DBLookupComboBox5->currentData();
    op.kezdobruttober = ui_->Edit14->text();
    op.email = ui_->Edit15->text();
    op.egysegazon = ui_->DBLookupComboBox6->currentData();
    return op;
}

void TUjzovoza::BitBtn1Click() {
    const NewOperator op = typed();
    if (const QString refusal = NewOperatorRefusal(op); !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    int key = 0;
    {
        ui::BusyCursor busy;
        if (!ui::runGuarded([&] { key = CreateOperator(dm_, op, clock_->now().date()); })) return;
    }
    created_ = key;
    accept();
}

void TUjzovoza::BitBtn2Click() { reject(); }

}  // namespace zovoza
