#include "frontdesk/passes/Modositasok.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "ui_Modositasok.h"

#include <QPushButton>
#include <QShowEvent>

namespace kelvora {
namespace {

std::unique_ptr<db::Dataset> readOnlyList(db::DataModule& dm, const char* name, const QStringList& lines) {
    db::DatasetOptions o;
    o.readOnly = true;
    o.noInsert = true;
    o.noDelete = true;
    return std::make_unique<db::Dataset>(dm.connection(), QString::fromLatin1(name), lines.join(QLatin1Char(' ')), o);
}

}  // namespace

TModositasok::TModositasok(db::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    Ui::Modositasok form;
    form.setupUi(this);
    changes_ = readOnlyList(
        dm, "Query1",
        {"select j.Megnev,M.Ertek,M.Megjegy,A.Nev,M.datum", "from MODOSITASOK M, ALK A, JOGOK J",
         "where (M.alkazon=A.azon)", "and (M.jogokazon=J.azon)", "and (btorzsazon=:BTorzsazon)", "order by M.datum"});
    occasions_ = readOnlyList(
        dm, "Query2",
        {"SELECT BS.ALKALOM,BS.ERVDATUM,A.NEV,BS.DATUM", "FROM BstatTOROL BS, Alk A", "WHERE BS.ALKAZON=A.AZON",
         "AND BS.BTORZSAZON=:BTorzsazon", "UNION", "SELECT BS.ALKALOM,BS.ERVDATUM,A.NEV,BS.DATUM",
         "FROM Bstat BS, Alk A", "WHERE BS.ALKAZON=A.AZON", "AND BS.BTORZSAZON=:BTorzsazon", "order by 4 desc"});
    payments_ = readOnlyList(dm, "Query3",
                             {"SELECT TT.OSSZEG,F.Megnev,A.NEV,TT.DATUM", "FROM TTorzs TT, Alk A, Fizmod F",
                              "WHERE TT.ALKAZON=A.AZON", "AND TT.Fizmodazon=F.Azon", "AND TT.BTORZSAZON=:BTorzsazon"});
    grids_[0] = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid1"));
    grids_[1] = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid2"));
    grids_[2] = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid3"));
    db::Dataset* lists[] = {changes_.get(), occasions_.get(), payments_.get()};
    for (int i = 0; i < 3; ++i) grids_[i]->setDataset(lists[i]);
    auto* exitButton = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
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
    db::Dataset* d = dm_.findDataset(source_ == 2 ? QStringLiteral("BTorol") : QStringLiteral("BTorzsQuery1"));
    if (!d || !d->isOpen() || d->currentIndex() < 0) return 0;
    return d->field(QStringLiteral("AZON")).toInt();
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
