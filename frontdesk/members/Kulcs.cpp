/*
 * Searches the key log for a period and shows what it finds in a grid. A click on the run button
 * or on either radio button goes to runKeyQuery, which hands the form's values to data_ and
 * redraws the grid from the dataset data_ owns. Each showing of the dialog first sets both dates
 * to the clock's day and empties the key field.
 */
#include "frontdesk/members/Kulcs.h"

#include "ui_Kulcs.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TKulcs::TKulcs(db::Connection& connection, const Clock& clock, QWidget* parent)
    : QDialog(parent), clock_(clock), data_(connection), ui_(std::make_unique<Ui::Kulcs>()) {
    // The widgets fetched by name below exist only once setupUi has built them.
    ui_->setupUi(this);
    from_ = designed<QDateEdit>(this, "DateTimePicker1");
    to_ = designed<QDateEdit>(this, "DateTimePicker2");
    keyEdit_ = designed<QLineEdit>(this, "Edit1");
    byName_ = designed<QRadioButton>(this, "RadioButton1");
    byDate_ = designed<QRadioButton>(this, "RadioButton2");
    run_ = designed<QPushButton>(this, "BitBtn1");
    auto* exit = designed<QPushButton>(this, "BitBtn2");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    grid_->setDataset(&data_.rows());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // One guarded handler serves all three buttons, so changing the choice between name and date
    // searches again at once.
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
    // Both locals last until the function is left, by an exception too.
    ui::ButtonDisabler off(run_);
    ui::BusyCursor busy;
    const QString key = keyEdit_->text().trimmed();
    data_.keyHolders(from_->date(), to_->date(), key, byName_->isChecked());
    // The column titles are set after every search; the widths are fitted only when there are rows
    // to measure.
    grid_->datasetModel()->setColumns({"NEV", "KULCS", "ALKNEV", "DATUM"}, {"NÉV", "KULCS", "KEZELŐ", "DÁTUM"});
    if (data_.rows().recordCount() > 0) grid_->AutoSizeColumns();
}

}  // namespace kelvora
