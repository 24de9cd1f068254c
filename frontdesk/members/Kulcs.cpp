#include "frontdesk/members/Kulcs.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

#include <QButtonGroup>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

TKulcs::TKulcs(db::Connection& connection, const Clock& clock, QWidget* parent)
    : QDialog(parent), clock_(clock), data_(connection) {
    setObjectName(QStringLiteral("Kulcs"));
    setWindowTitle(QStringLiteral("Kulcs"));

    auto* period = new QGroupBox(QStringLiteral("Időszak :"), this);
    period->setObjectName(QStringLiteral("GroupBox1"));
    from_ = new QDateEdit(period);
    from_->setObjectName(QStringLiteral("DateTimePicker1"));
    to_ = new QDateEdit(period);
    to_->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    }
    auto* periodForm = new QFormLayout(period);
    periodForm->addRow(QStringLiteral("Dátumtól :"), from_);
    periodForm->addRow(QStringLiteral("Dátumig :"), to_);
    keyEdit_ = new QLineEdit(this);
    keyEdit_->setObjectName(QStringLiteral("Edit1"));
    keyEdit_->setMaxLength(3);
    byName_ = new QRadioButton(QStringLiteral("Név"), this);
    byName_->setObjectName(QStringLiteral("RadioButton1"));
    byName_->setChecked(true);
    byDate_ = new QRadioButton(QStringLiteral("Dátum"), this);
    byDate_->setObjectName(QStringLiteral("RadioButton2"));
    auto* orderChoice = new QButtonGroup(this);
    orderChoice->addButton(byName_);
    orderChoice->addButton(byDate_);
    run_ = new QPushButton(QStringLiteral("Lekérdez"), this);
    run_->setObjectName(QStringLiteral("BitBtn1"));
    run_->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("Kilépés"), this);
    exit->setObjectName(QStringLiteral("BitBtn2"));
    exit->setAutoDefault(false);
    grid_ = new ui::TAutosizeDBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setDataset(&data_.rows());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* keyForm = new QFormLayout;
    keyForm->addRow(QStringLiteral("Kulcs :"), keyEdit_);
    auto* order = new QVBoxLayout;
    order->addWidget(byName_);
    order->addWidget(byDate_);
    auto* top = new QHBoxLayout;
    top->addWidget(period);
    top->addLayout(keyForm);
    top->addLayout(order);
    top->addStretch();
    top->addWidget(run_);
    top->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    resize(800, 560);

    auto run = ui::guarded([this] { runKeyQuery(); });
    ui::on(run_, &QPushButton::clicked, this, run);
    ui::on(byName_, &QRadioButton::clicked, this, run);
    ui::on(byDate_, &QRadioButton::clicked, this, run);
    ui::on(exit, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

TKulcs::~TKulcs() = default;

void TKulcs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    resetPeriod();
}

void TKulcs::resetPeriod() {
    const QDate today = clock_.now().date();
    from_->setDate(today);
    to_->setDate(today);
    keyEdit_->clear();
    keyEdit_->setFocus(Qt::OtherFocusReason);
}

void TKulcs::runKeyQuery() {
    ui::ButtonDisabler off(run_);
    ui::BusyCursor busy;
    const QString key = keyEdit_->text().trimmed();
    data_.keyHolders(from_->date(), to_->date(), key, byName_->isChecked());
    grid_->datasetModel()->setColumns({"NEV", "KULCS", "ALKNEV", "DATUM"}, {"NÉV", "KULCS", "KEZELŐ", "DÁTUM"});
    if (data_.rows().recordCount() > 0) grid_->AutoSizeColumns();
}

}  // namespace kelvora
