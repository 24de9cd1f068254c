#include "staff/Zovozacsopmodosit.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "ui_Zovozacsopmodosit.h"

#include <QShowEvent>
#include <QStyle>

namespace zovoza {

namespace {

const QString kGroups = QStringLiteral("select * from ALKCSOP where aktiv='%1' order by megnev");

void showList(ui::TAutosizeDBGrid* grid, db::Dataset& dataset, bool withRecorder) {
    QStringList fields{QStringLiteral("FORMNEV"), QStringLiteral("MEGNEV"), QStringLiteral("KOMPTIPUS"),
                       QStringLiteral("MEGJEGY")};
    QStringList titles{QStringLiteral("ABLAK"), QStringLiteral("KOMPONENS"), QStringLiteral("KOMPONENSTÍPUS"),
                       QStringLiteral("MEGJEGYZÉS")};
    if (withRecorder) {
        fields << QStringLiteral("NEV") << QStringLiteral("DATUM");
        titles << QStringLiteral("NEV") << QStringLiteral("DATUM");
    }
    grid->setDataset(&dataset);
    grid->datasetModel()->setColumns(fields, titles);
    grid->setItemDelegate(new StaffGridDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

TZovozacsopmodosit::TZovozacsopmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopmodosit>()), dm_(dm) {
    ui_->setupUi(this);
    db::Dataset* groups = &dm_.dataset(QStringLiteral("Alkcsop"));
    ui_->DBLookupComboBox1->bindList(groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBEdit1->bind(groups, QStringLiteral("MEGNEV"));
    ui_->DBEdit2->bind(groups, QStringLiteral("MEGJEGY"));
    ui_->DBEdit3->bind(groups, QStringLiteral("IDOTOL"));
    ui_->DBEdit4->bind(groups, QStringLiteral("IDOIG"));
    ui_->DBEdit1->setMaxLength(30);
    ui_->DBEdit2->setMaxLength(30);
    ui_->DBCheckBox1->bind(groups, QStringLiteral("AKTIV"));
    showList(ui_->DBGrid1, dm_.dataset(QStringLiteral("AlkcsopjogQuery2")), false);
    showList(ui_->DBGrid2, dm_.dataset(QStringLiteral("AlkcsopjogQuery1")), true);
    allowedSearch_ = new ui::GridTypeAhead(ui_->DBGrid1, QStringLiteral("FORMNEV"), QStringLiteral("ABLAK"));
    refusedSearch_ = new ui::GridTypeAhead(ui_->DBGrid2, QStringLiteral("FORMNEV"), QStringLiteral("ABLAK"));
    // Arrow pictures: the catalogue records the buttons under their hints.
    ui_->BitBtn3->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui_->BitBtn4->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui_->BitBtn3->setToolTip(QStringLiteral("Tilt"));
    ui_->BitBtn4->setToolTip(QStringLiteral("Engedélyez"));

    ui::on(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { refreshLists(); });
    ui::on(ui_->DBCheckBox1, &QCheckBox::clicked, this, [this] { dm_.commitRetaining(); });
    ui::on(ui_->RadioButton1, &QRadioButton::clicked, this, [this] { showActive(true); });
    ui::on(ui_->RadioButton2, &QRadioButton::clicked, this, [this] { showActive(false); });
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::on(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    ui::on(ui_->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::on(ui_->DBGrid1, &QAbstractItemView::doubleClicked, ui_->BitBtn3, &QPushButton::click);
    ui::on(ui_->DBGrid2, &QAbstractItemView::doubleClicked, ui_->BitBtn4, &QPushButton::click);
    ui::on(ui_->BitBtn5, &QPushButton::clicked, this, [this] { openSub(ui_->BitBtn5, load_); });
    ui::on(ui_->BitBtn6, &QPushButton::clicked, this, [this] { openSub(ui_->BitBtn6, save_); });
    ui::on(ui_->BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    resize(1000, 640);
}

TZovozacsopmodosit::~TZovozacsopmodosit() = default;

void TZovozacsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopmodosit::FormShow() {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
    if (!groups.isOpen()) groups.open();
    if (!ui_->RadioButton1->isChecked()) {
        ui_->RadioButton1->setChecked(true);
        showActive(true);
        return;
    }
    ui_->DBLookupComboBox1->reload();
    refreshLists();
}

int TZovozacsopmodosit::currentGroup() {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
    return groups.recNo() == 0 ? 0 : groups.field(QStringLiteral("AZON")).toInt();
}

void TZovozacsopmodosit::refreshLists() {
    GroupRights(dm_).reopenLists(currentGroup());
    for (ui::TAutosizeDBGrid* grid : {ui_->DBGrid1, ui_->DBGrid2})
        if (grid->dataset() && grid->dataset()->recordCount() > 0) grid->AutoSizeColumns();
    allowedSearch_->reset();
    refusedSearch_->reset();
}

void TZovozacsopmodosit::showActive(bool active) {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
    groups.close();
    groups.setSql(kGroups.arg(active ? QLatin1Char('T') : QLatin1Char('F')));
    groups.open();
    groups.fetchAll();
    ui_->DBLookupComboBox1->reload();
    refreshLists();
}

void TZovozacsopmodosit::moveTo(const QString& formName) {
    dm_.dataset(QStringLiteral("AlkcsopjogQuery2")).locatePrefix(QStringLiteral("FORMNEV"), formName);
}

void TZovozacsopmodosit::BitBtn3Click() {
    db::Dataset& allowed = dm_.dataset(QStringLiteral("AlkcsopjogQuery2"));
    if (!allowed.isOpen() || allowed.recNo() == 0 || currentGroup() == 0) return;
    ui::BusyCursor busy;
    const QString formName = allowed.field(QStringLiteral("FORMNEV")).toString();
    GroupRights(dm_).refuse(currentGroup(), allowed.field(QStringLiteral("AZON")).toInt(), loggedIn_ ? loggedIn_() : 0);
    refreshLists();
    moveTo(formName);
}

void TZovozacsopmodosit::BitBtn4Click() {
    db::Dataset& refused = dm_.dataset(QStringLiteral("AlkcsopjogQuery1"));
    if (!refused.isOpen() || refused.recNo() == 0) return;
    ui::BusyCursor busy;
    const QString formName = refused.field(QStringLiteral("FORMNEV")).toString();
    GroupRights(dm_).allow(refused.field(QStringLiteral("AZON")).toInt());
    refreshLists();
    moveTo(formName);
}

void TZovozacsopmodosit::BitBtn1Click() {
    StaffDialog* dialog = newGroup_ ? newGroup_ : &NotYetAvailable::instance();
    dialog->openDialog();
    dm_.dataset(QStringLiteral("Alkcsop")).fetchAll();
    ui_->DBLookupComboBox1->reload();
}

void TZovozacsopmodosit::BitBtn2Click() {
    const int group = currentGroup();
    if (group == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    GroupRights(dm_).removeGroup(group);
    db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
    groups.reopenKeepPosition();
    groups.fetchAll();
    ui_->DBLookupComboBox1->reload();
    refreshLists();
}

void TZovozacsopmodosit::openSub(QWidget* button, StaffDialog* dialog) {
    ui::ButtonDisabler disabled(button);
    ui::runGuarded([this, dialog] { (dialog ? dialog : &NotYetAvailable::instance())->openDialog(); });
    ui::runGuarded([this] { refreshLists(); });
}

void TZovozacsopmodosit::BitBtn7Click() {
    // The window closes also when storing fails; the failure is shown, not lost.
    ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
        PostIfEditing(groups);
        dm_.commitRetaining();
        groups.close();
        groups.setSql(kGroups.arg(QLatin1Char('T')));
        groups.open();
        groups.fetchAll();
    });
    QDialog::reject();
}

}  // namespace zovoza
