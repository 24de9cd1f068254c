#include "frontdesk/courses/Oktatokbertabla.h"

#include "ui_Oktatokbertabla.h"

#include "core/ListEditing.h"
#include "database/Dataset.h"
#include "frontdesk/courses/Oktatokbertablabeszuras.h"
#include "frontdesk/courses/Oktatokbertablafelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QPushButton>

namespace kelvora {

namespace {

QVariant currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

}  // namespace

TOktatokbertabla::TOktatokbertabla(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokbertabla>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbertabla"));
    chooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    bands_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TOktatokbertabla::onAddTableClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this,
           &TOktatokbertabla::onRemoveTableClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TOktatokbertabla::onAddBandClicked);
    ui::on(designed<QPushButton>(this, "BitBtn4"), &QPushButton::clicked, this, &TOktatokbertabla::onRemoveBandClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this, &TOktatokbertabla::onExitClicked);
}

TOktatokbertabla::~TOktatokbertabla() = default;

void TOktatokbertabla::setDialogs(TOktatokbertablafelvetel* newTable, TOktatokbertablabeszuras* newBand) {
    newTable_ = newTable;
    newBand_ = newBand;
}

void TOktatokbertabla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        data_.openLists();
        db::Dataset& tables = data_.payTables();
        if (!chooser_->count()) {
            chooser_->bindList(&tables, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
            designed<ui::DBEdit>(this, "DBEdit1")->bind(&tables, QStringLiteral("MEGNEV"));
            designed<ui::DBEdit>(this, "DBEdit2")->bind(&tables, QStringLiteral("MEGJEGY"));
            bands_->setDataset(&data_.bands());
            bands_->datasetModel()->setColumns({QStringLiteral("FOTOL"), QStringLiteral("FOIG"),
                                                QStringLiteral("OKTATOBER"), QStringLiteral("KAMATSZ")},
                                               {QStringLiteral("FŐTŐL"), QStringLiteral("FŐIG"),
                                                QStringLiteral("FIX ÖSSZEG"), QStringLiteral("JUTALÉK")});
        }
        chooser_->reload();
        bands_->AutoSizeColumns();
    });
    chooser_->setFocus();
}

void TOktatokbertabla::keyPressEvent(QKeyEvent* event) {
    // No close box: Escape leaves as "Kilépés" does.
    if (event->key() == Qt::Key_Escape) {
        onExitClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOktatokbertabla::onAddTableClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn1"));
    newTable_->exec();
    chooser_->reload();
}

void TOktatokbertabla::onRemoveTableClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn2"));
    const QVariant key = currentKey(data_.payTables());
    if (key.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removePayTable(key);
    chooser_->reload();
}

void TOktatokbertabla::onAddBandClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn3"));
    if (currentKey(data_.payTables()).isNull())
        return ui::Messages::warning(QStringLiteral("Nincs kiválasztott bértábla!"));
    newBand_->exec();
    bands_->AutoSizeColumns();
}

void TOktatokbertabla::onRemoveBandClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn4"));
    const QVariant key = currentKey(data_.bands());
    if (key.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removeBand(key);
}

void TOktatokbertabla::onExitClicked() {
    // A refused edit keeps the window open with what was typed.
    if (!StorePendingEdits(dm_, {QStringLiteral("Bertablafej"), QStringLiteral("Bertabla")})) return;
    accept();
}

}  // namespace kelvora
