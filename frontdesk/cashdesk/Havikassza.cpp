#include "frontdesk/cashdesk/Havikassza.h"

#include "ui_Havikassza.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/SessionRows.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/UnitBookGrid.h"
#include "frontdesk/cashdesk/UnitBookRules.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QEvent>
#include <QPushButton>

namespace kelvora {

THavikassza::THavikassza(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(clock), data_(dm), ui_(std::make_unique<Ui::Havikassza>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Havikassza"));
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &THavikassza::onExitClicked);
    ui::on(yearList_, &QComboBox::activated, this, &THavikassza::ReloadMonths);
    // Typed figures are stored before another unit or year is chosen: following the unit
    // would otherwise drop them.
    for (QWidget* list : {static_cast<QWidget*>(unitList_), static_cast<QWidget*>(yearList_)})
        list->installEventFilter(this);
    unitList_->setMinimumWidth(200);
    // The year's twelve months and every column in view without a scroll bar, whatever size
    // the window was last left or laid out at.
    setMinimumSize(800, 460);
    resize(820, 460);
    CentreOnScreen(this);
}

THavikassza::~THavikassza() = default;

void THavikassza::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { showMonths(); });
}

void THavikassza::showMonths() {
    db::Dataset& units = data_.opened(data_.units());
    units.fetchAll();
    db::Dataset& years = data_.opened(data_.years());
    data_.opened(data_.months());
    data_.opened(data_.groups());
    keptUnit_ = ProgramUnit(windows_);
    keptWarehouse_ = ProgramWarehouse(windows_);
    const int year = clock_.now().date().year();
    if (!data_.locateYear(year)) ui::Messages::warning(YearMissingMessage(year));
    unitList_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    yearList_->bindList(&years, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    for (auto [list, rows] : {std::pair{unitList_, &units}, {yearList_, &years}}) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(list->findData(UnitBookData::currentKey(*rows)));
    }
    ReloadMonths();
    if (!wired_) {
        wired_ = true;
        db::Dataset* till = &data_.tillMonths();
        auto* model = new UnitBookModel(till, {}, {}, grid_);
        model->setColumns(
            {QStringLiteral("HONAPOKAZON"), QStringLiteral("NYITO"), QStringLiteral("ZARO"), QStringLiteral("HIANY"),
             QStringLiteral("BANKNYITO"), QStringLiteral("BANKZARO"), QStringLiteral("MEGJEGY")},
            {QStringLiteral("H"), QStringLiteral("NYITÓ"), QStringLiteral("ZÁRÓ"), QStringLiteral("HIÁNY"),
             QStringLiteral("BANKNYITÓ"), QStringLiteral("BANKZÁRÓ"), QStringLiteral("MEGJEGYZÉS")});
        grid_->setDatasetModel(model);
        grid_->setItemDelegate(
            new UnitBookDelegate(nullptr, false,
                                 {QStringLiteral("HONAPOKAZON"), QStringLiteral("NYITO"), QStringLiteral("ZARO"),
                                  QStringLiteral("HIANY"), QStringLiteral("MEGJEGY")},
                                 grid_));
    }
    grid_->AutoSizeColumns();
    grid_->setFocus();
}

void THavikassza::ReloadMonths() {
    data_.store(data_.tillMonths());
    data_.loadTillMonths(yearList_->currentData());
}

bool THavikassza::eventFilter(QObject* watched, QEvent* event) {
    // A click gives the list the focus before the grid hears the press that leaves a row Down
    // appended: the grid drops that row untyped, refuses it lacking a value, or lets the press store it.
    const bool appending = grid_->fillsAppendedRow();
    if ((event->type() == QEvent::FocusIn && !appending) || event->type() == QEvent::MouseButtonPress)
        ui::runGuarded([this] { data_.store(data_.tillMonths()); });
    return QDialog::eventFilter(watched, event);
}

void THavikassza::onExitClicked() {
    ui::BusyCursor busy;
    // A figure still in its cell is stored with the rest, or refused there, the window kept.
    if (!TakeOpenCell(grid_)) return;
    // What cannot be stored keeps the window open with it, the reason shown.
    if (!ui::runGuarded([this] { data_.store(data_.tillMonths()); })) return;
    // Later sales and till rows go with the program's own unit, not the one looked at here.
    ui::runGuarded([this] {
        RestoreUnit(dm_, keptUnit_);
        RestoreWarehouse(dm_, keptWarehouse_);
    });
    QDialog::accept();
}

void THavikassza::reject() { onExitClicked(); }

}  // namespace kelvora
