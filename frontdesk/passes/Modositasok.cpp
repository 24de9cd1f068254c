#include "frontdesk/passes/Modositasok.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/SoldPassData.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Modositasok.h"

#include <QPushButton>
#include <QShowEvent>

namespace kelvora {
TModositasok::TModositasok(db::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    Ui::Modositasok form;
    form.setupUi(this);
    SoldPassData history(dm);
    changes_ = history.passChanges();
    occasions_ = history.passEntries();
    payments_ = history.passPayments();
    grids_[0] = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    grids_[1] = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    grids_[2] = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid3");
    db::Dataset* lists[] = {changes_.get(), occasions_.get(), payments_.get()};
    for (int i = 0; i < 3; ++i) grids_[i]->setDataset(lists[i]);
    auto* exitButton = designed<QPushButton>(this, "BitBtn1");
    exitButton->setDefault(true);
    ui::on(exitButton, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

TModositasok::~TModositasok() = default;

void TModositasok::SetPassSource(int source) {
    source_ = source == 2 ? 2 : 1;
    removedPass_ = 0;
}

int TModositasok::sourceKey() const {
    if (source_ == 2 && removedPass_ != 0) return removedPass_;
    SoldPassData passes(dm_);
    return source_ == 2 ? passes.selectedRemovedPassKey() : passes.selectedPassKey();
}

void TModositasok::LoadHistory() {
    const int key = sourceKey();
    for (int i = 0; i < 3; ++i) {
        db::Dataset& list = *grids_[i]->dataset();
        list.close();
        list.setParam(QStringLiteral("BTorzsazon"), key);
        list.open();
        if (!list.isEmpty()) grids_[i]->AutoSizeColumns();
    }
}

void TModositasok::showPassHistory(int source) {
    SetPassSource(source);
    exec();
}

void TModositasok::showRemovedPass(int removedPass) {
    SetPassSource(2);
    removedPass_ = removedPass;
    exec();
}

void TModositasok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { LoadHistory(); });
    grids_[0]->setFocus(Qt::OtherFocusReason);
}

void TModositasok::onExitClicked() {
    for (db::Dataset* d : {changes_.get(), occasions_.get(), payments_.get()}) d->close();
    accept();
}

}  // namespace kelvora
