/*
 * Offers the unit's tables with open consumption in a grid, with the number edit as the meeting
 * point: a grid click or key release copies the row's number into it, and the leave, move and hot
 * key paths read it. Leaving checks the number, keeps it in chosen_, hands it to the point-of-sale
 * screen and then accepts the dialog. The grid is filled again on each showing and after each
 * table move.
 */
#include "frontdesk/products/KajaasztalUnit.h"

#include "ui_KajaasztalUnit.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelvora {

TKajaasztal::TKajaasztal(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kajaasztal>()),
      screen_(&standIn<PointOfSaleServices>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaasztal"));
    ui_->StringGrid1->setColumnCount(2);
    ui_->StringGrid1->setColumnWidth(0, 40);
    ui_->StringGrid1->setColumnWidth(1, 80);
    ui_->BitBtn3->hide();
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    // Writing the cleaned text fires textChanged again; the comparison ends that second round once
    // nothing is left to strip.
    connect(ui_->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString clean = WithoutKeypadSigns(text);
        if (clean != text) ui_->Edit1->setText(clean);
    });
    connect(ui_->Edit1, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(ui_->Edit1); });
    connect(ui_->StringGrid1, &QTableWidget::cellClicked, this, [this] { takeGridRow(); });
    // The row is copied into the edit first, because BitBtn2Click reads the number from there and
    // not from the grid.
    connect(ui_->StringGrid1, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] {
                takeGridRow();
                BitBtn2Click();
            }));
    ui_->StringGrid1->installEventFilter(this);
    ui_->Edit1->installEventFilter(this);
}

TKajaasztal::~TKajaasztal() = default;

QLineEdit* TKajaasztal::Edit1() const { return ui_->Edit1; }
QTableWidget* TKajaasztal::StringGrid1() const { return ui_->StringGrid1; }
QPushButton* TKajaasztal::BitBtn1() const { return ui_->BitBtn1; }
QString TKajaasztal::tableNumberText() const { return ui_->Edit1->text(); }

// Sets both the remembered table and the edit; HotKey later reports chosen_, so the two must start
// out equal.
void TKajaasztal::SetTable(int table) {
    chosen_ = table;
    ui_->Edit1->setText(QString::number(table));
}

// Without a session the query runs with unit key 0. The grid takes ownership of each new cell, and
// clearContents deletes the previous ones.
void TKajaasztal::ReloadTables() {
    const Session* session = FindSession(windows_);
    const std::vector<OpenTable> tables = OpenTables(dm_.connection(), session ? session->unitKey() : 0);
    QTableWidget* grid = ui_->StringGrid1;
    grid->clearContents();
    grid->setRowCount(int(tables.size()));
    for (int row = 0; row < int(tables.size()); ++row) {
        const QString texts[2] = {QString::number(tables[row].table),
                                  AmountText(QVariant::fromValue(tables[row].amount)) + QStringLiteral(" Ft.")};
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, cell);
        }
    }
    // With no open table the edit falls back to 1, the lowest number BitBtn2Click accepts.
    if (tables.empty()) {
        ui_->Edit1->setText(QStringLiteral("1"));
        return;
    }
    // The current row is kept by position, not by table number, as long as it lies within the new
    // row count; otherwise the first row is taken.
    if (grid->currentRow() < 0 || grid->currentRow() >= grid->rowCount()) grid->setCurrentCell(0, 0);
    takeGridRow();
}

void TKajaasztal::takeGridRow() {
    // With no current row item() returns null, and the typed number stays as it is.
    const QTableWidgetItem* cell = ui_->StringGrid1->item(ui_->StringGrid1->currentRow(), 0);
    if (cell) ui_->Edit1->setText(cell->text());
}

void TKajaasztal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The reload comes before the selection because it rewrites the edit's text; with all of it
// selected, the first key typed replaces the number.
void TKajaasztal::FormShow() {
    ReloadTables();
    ui_->StringGrid1->setColumnWidth(0, 40);
    ui_->StringGrid1->setColumnWidth(1, 80);
    ui_->Edit1->setFocus();
    ui_->Edit1->selectAll();
    ui::CheckRequiredEdits(this, true);
}

void TKajaasztal::resetNumber(const QString& message) {
    ui::Messages::warning(message);
    ui_->Edit1->setText(QStringLiteral("1"));
    ui_->Edit1->setFocus();
    ui_->Edit1->selectAll();
}

// Empty text and numbers below 1 are reset to 1, while text that is no int stays selected for
// correction. So "0" parses and becomes 1, but "99999999999" overflows, leaves ok false and stays.
void TKajaasztal::BitBtn2Click() {
    const QString text = ui_->Edit1->text().trimmed();
    if (text.isEmpty()) return resetNumber(QStringLiteral("Asztalszám nem lehet semmi!"));
    bool ok = false;
    const int table = text.toInt(&ok);
    if (!ok) {
        ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes asztalszám!").arg(text));
        ui_->Edit1->setFocus();
        ui_->Edit1->selectAll();
        return;
    }
    if (table < 1) return resetNumber(QStringLiteral("Asztalszám nem lehet kisebb mint 1!"));
    chosen_ = table;
    screen_->SetTable(table, QString());
    screen_->SetTableCaption(ui_->Edit1->text());
    accept();
}

// The screen learns the key before the dialog closes, whatever the edit holds. Text that is no
// number gives 0 from toInt, so the screen's table and caption are then left alone.
void TKajaasztal::HotKey(const QString& key) {
    screen_->SetPendingHotKey(key);
    const QString text = ui_->Edit1->text().trimmed();
    if (text.isEmpty()) {
        resetNumber(QStringLiteral("Asztalszám nem lehet kisebb mint 1!"));
    } else if (text.toInt() > 0) {
        // The screen leaves the table view: the table chosen so far stays its table.
        screen_->SetTable(chosen_, QString());
        screen_->SetTableCaption(ui_->Edit1->text());
    }
    accept();
}

// The move dialog starts from the number in the edit. Its result is not looked at, so the grid is
// read again after a cancelled move too.
void TKajaasztal::BitBtn1Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    if (!move_) return;
    move_->SetFromTable(ui_->Edit1->text());
    move_->showTableMove();
    ReloadTables();
}

void TKajaasztal::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // The trailing void() gives the return statement a void value whatever runGuarded returns.
    case Qt::Key_F1: return ui::runGuarded([this] { HotKey(QStringLiteral("F1")); }), void();
    case Qt::Key_F3: return ui::runGuarded([this] { HotKey(QStringLiteral("F3")); }), void();
    case Qt::Key_F4: return ui::runGuarded([this] { HotKey(QStringLiteral("F4")); }), void();
    default: QDialog::keyPressEvent(event);
    }
}

// Escape chooses the typed table as "&Kilépés" does.
void TKajaasztal::reject() {
    // QDialog brings both Escape and the window's close here, so a number that BitBtn2Click
    // refuses keeps the dialog open.
    ui::runGuarded([this] { BitBtn2Click(); });
}

// The row is copied on key release, when an arrow key has already moved the current row. Enter is
// consumed on press, so neither the grid nor the dialog's default button acts on it as well.
bool TKajaasztal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->StringGrid1 && event->type() == QEvent::KeyRelease) takeGridRow();
    if (watched == ui_->StringGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { BitBtn2Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
