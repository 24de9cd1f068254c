#include "staff/DolgozoTab.h"

#include "database/DataModule.h"
#include "shared/Messages.h"
#include "staff/OperatorRecord.h"
#include "staff/StaffRoles.h"
#include "ui_DolgozoTab.h"

#include <QTimer>

namespace zovoza {

QString OperatorListSql(bool active) {
    return QStringLiteral("select * from ALK A, EGYSEG E where A.Aktiv='%1' and A.Egysegazon=E.Azon and A.Azon>1 "
                          "order by A.Nev")
        .arg(active ? QLatin1Char('T') : QLatin1Char('F'));
}

TDolgozoTab::TDolgozoTab(db::DataModule& dm, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DolgozoTab>()), dm_(dm) {
    ui_->setupUi(this);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(500);
    timer2_->setSingleShot(true);
    connect(timer2_, &QTimer::timeout, this, [this] { ui::runGuarded([this] { Timer2Timer(); }); });
    ui_->DBLookupComboBox2->bindList(&dm_.dataset(QStringLiteral("Alk")), QStringLiteral("AZON"), QStringLiteral("NEV"));
    // The combo moves the list on its own; the page follows afterwards.
    connect(ui_->DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
            [this] { ui::runGuarded([this] { chosenInSelector(); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn2Click(); }); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn3Click(); }); });
    connect(ui_->BitBtn30, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { BitBtn30Click(); }); });
    for (QRadioButton* radio : {ui_->RadioButton1, ui_->RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ui::runGuarded([this] { reloadOperatorList(); });
        });
    // The code is typed for a change only: Enter in the field is "M".
    connect(ui_->Edit1, &QLineEdit::returnPressed, ui_->BitBtn30, &QPushButton::click);
}

TDolgozoTab::~TDolgozoTab() = default;

int TDolgozoTab::chosenOperator() const {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    return alk.isOpen() && alk.recNo() > 0 ? alk.field(QStringLiteral("AZON")).toInt() : 0;
}

void TDolgozoTab::postOperator() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (alk.state() == db::Dataset::State::Edit || alk.state() == db::Dataset::State::Insert) {
        alk.post();
        dm_.commitRetaining();
    }
}

void TDolgozoTab::showPage() {
    const QSignalBlocker block(ui_->RadioButton2);
    ui_->RadioButton2->setChecked(true);
    reloadOperatorList();
}

void TDolgozoTab::reloadOperatorList() {
    postOperator();
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    alk.close();
    alk.setSql(OperatorListSql(!ui_->RadioButton1->isChecked()));
    alk.open();
    alk.fetchAll();
    alk.first();
    showChosen();
}

bool TDolgozoTab::chooseOperator(int key) {
    postOperator();
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (!alk.isOpen() || !alk.locate(QStringLiteral("AZON"), key)) return false;
    showChosen();
    return true;
}

void TDolgozoTab::chosenInSelector() {
    // The combo has already moved the list; a pending edit belongs to the row it left,
    // which the dataset posts itself when it moves.
    postOperator();
    showChosen();
}

void TDolgozoTab::showChosen() {
    ui_->DBLookupComboBox2->reload();
    // A code is never shown: the field is for a new one.
    ui_->Edit1->clear();
    emit operatorChosen();
}

void TDolgozoTab::BitBtn2Click() {
    if (!ui::buttonAllowed(ui_->BitBtn2)) return;
    ui::ButtonDisabler disabled(ui_->BitBtn2);
    postOperator();
    if (!newOperator_) {
        NotYetAvailable::instance().openDialog();
        return;
    }
    const int before = chosenOperator();
    const std::optional<int> created = newOperator_->enterNewOperator();
    if (!created) return;
    // The list comes back on the operator chosen before; the new one follows shortly.
    reloadOperatorList();
    if (before) chooseOperator(before);
    newKey_ = *created;
    timer2_->start();
}

void TDolgozoTab::Timer2Timer() {
    timer2_->stop();
    if (newKey_) chooseOperator(newKey_);
}

void TDolgozoTab::BitBtn3Click() {
    if (!ui::buttonAllowed(ui_->BitBtn3)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    if (!ui::Messages::confirmDelete()) return;
    postOperator();
    QString refusal;
    bool removed = false;
    {
        ui::BusyCursor busy;
        removed = RemoveOperator(dm_, key, &refusal);
    }
    if (!removed) {
        ui::Messages::warning(refusal);
        return;
    }
    reloadOperatorList();
}

void TDolgozoTab::BitBtn30Click() {
    if (!ui::buttonAllowed(ui_->BitBtn30)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(ui_->BitBtn30);
    if (!ui::Messages::question(kCodeChangeQuestion)) return;
    postOperator();
    CodeChangeResult result;
    {
        ui::BusyCursor busy;
        result = ChangeOperatorCode(dm_, key, ui_->Edit1->text());
    }
    if (result != CodeChangeResult::Changed) {
        // The typed code stays for a correction.
        ui::Messages::warning(CodeChangeMessage(result));
        return;
    }
    ui_->Edit1->clear();
    dm_.dataset(QStringLiteral("Alk")).reopenKeepPosition();
    ui_->DBLookupComboBox2->reload();
}

}  // namespace zovoza
