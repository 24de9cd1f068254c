/*
 * Lets the user pick a table number by typing it or from a grid of open tables with their amounts,
 * and hands the choice to the point of sale screen. The number edit is the meeting point: grid
 * clicks and keys copy into it, and leaving validates what it holds. chosen_ keeps the last table
 * set or accepted, apart from the text being edited. Leaving by button, double click, Enter in the
 * grid or Escape goes through onExitClicked, while F1, F3 and F4 close the dialog through HotKey.
 */
#include "frontdesk/products/Kajaasztal.h"

#include "ui_Kajaasztal.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelvora {

namespace {
// The table numbers a desk can have (the field held three digits).
constexpr int kLastTable = 999;
}  // namespace

TKajaasztal::TKajaasztal(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), screen_(&standIn<PointOfSaleServices>()) {
    // The generated form object is only needed during setup. The widgets belong to the dialog and
    // are fetched by their designer names afterwards, so renaming one in the form must be matched
    // here.
    Ui::Kajaasztal form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaasztal"));
    tableNumberEdit_ = designed<QLineEdit>(this, "Edit1");
    // Three digits at most, said rather than cut: a scanned code is no table number.
    tableNumberEdit_->setMaxLength(32767);
    tablesGrid_ = designed<QTableWidget>(this, "StringGrid1");
    moveButton_ = designed<QPushButton>(this, "BitBtn1");
    tablesGrid_->setColumnCount(2);
    tablesGrid_->setColumnWidth(0, 40);
    tablesGrid_->setColumnWidth(1, 80);
    // The form's third button has no use here.
    designed<QPushButton>(this, "BitBtn3")->hide();
    auto* exitButton = designed<QPushButton>(this, "BitBtn2");
    ui::on(moveButton_, &QPushButton::clicked, this, &TKajaasztal::onMoveClicked);
    ui::on(exitButton, &QPushButton::clicked, this, &TKajaasztal::onExitClicked);
    KeepKeypadSignsOut(tableNumberEdit_);
    ui::on(tableNumberEdit_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(tableNumberEdit_); });
    ui::on(tablesGrid_, &QTableWidget::cellClicked, this, [this] { takeGridRow(); });
    // The row is copied first because onExitClicked reads only the number edit.
    ui::on(tablesGrid_, &QTableWidget::cellDoubleClicked, this, [this] {
        takeGridRow();
        onExitClicked();
    });
    // Key events go to the focused grid before the dialog, so a filter is needed to see them
    // there.
    tablesGrid_->installEventFilter(this);
    tableNumberEdit_->installEventFilter(this);
}

TKajaasztal::~TKajaasztal() = default;

QString TKajaasztal::tableNumberText() const { return tableNumberEdit_->text(); }

// Sets both the remembered table and the text. Later typing or grid moves change only the text,
// until onExitClicked accepts it.
void TKajaasztal::SetTable(int table) {
    chosen_ = table;
    tableNumberEdit_->setText(QString::number(table));
}

// Rebuilds the grid from the database and then overwrites the number edit, so a number typed
// before the call is lost.
void TKajaasztal::ReloadTables() {
    const std::vector<OpenTable> tables = OpenTables(dm_.connection(), session_.unitKey());
    QTableWidget* grid = tablesGrid_;
    grid->clearContents();
    grid->setRowCount(int(tables.size()));
    for (int row = 0; row < int(tables.size()); ++row) {
        const QString texts[2] = {QString::number(tables[row].table),
                                  AmountText(QVariant::fromValue(tables[row].amount)) + QStringLiteral(" Ft.")};
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(Qt::AlignCenter);
            // The grid takes ownership of the cell.
            grid->setItem(row, column, cell);
        }
    }
    // With no open table there is no row to copy, so the edit starts at 1.
    if (tables.empty()) {
        tableNumberEdit_->setText(QStringLiteral("1"));
        return;
    }
    // A current row that still exists is kept across reloads; otherwise the first row is chosen.
    if (grid->currentRow() < 0 || grid->currentRow() >= grid->rowCount()) grid->setCurrentCell(0, 0);
    takeGridRow();
}

void TKajaasztal::takeGridRow() {
    // Without a current row, item() returns null and the typed number stays.
    const QTableWidgetItem* cell = tablesGrid_->item(tablesGrid_->currentRow(), 0);
    if (cell) tableNumberEdit_->setText(cell->text());
}

void TKajaasztal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Runs at each show, so the tables are up to date when the dialog is reused. Selecting comes after
// the reload, because setting the text would drop the selection; the first digit typed then
// replaces the number.
void TKajaasztal::FormShow() {
    ReloadTables();
    tablesGrid_->setColumnWidth(0, 40);
    tablesGrid_->setColumnWidth(1, 80);
    tableNumberEdit_->setFocus();
    tableNumberEdit_->selectAll();
    ui::CheckRequiredEdits(this, true);
}

// Used for empty input and numbers below 1, where nothing is worth keeping. The text is replaced
// before it is selected so that typing overwrites the 1.
void TKajaasztal::resetNumber(const QString& message) {
    ui::Messages::warning(message);
    tableNumberEdit_->setText(QStringLiteral("1"));
    tableNumberEdit_->setFocus();
    tableNumberEdit_->selectAll();
}

// Accepts 1 to 999. "1000" gets the limit message and "12a" the invalid one, both leaving the text
// to be corrected; "0" and "-3" are reset to 1. A number too big for int fails to parse and counts
// as invalid. The dialog stays open on each refusal.
void TKajaasztal::onExitClicked() {
    const QString text = tableNumberEdit_->text().trimmed();
    if (text.isEmpty()) return resetNumber(QStringLiteral("Asztalszám nem lehet semmi!"));
    bool ok = false;
    const int table = text.toInt(&ok);
    if (!ok || table > kLastTable) {
        ui::Messages::warning(ok ? QStringLiteral("\"Asztal\" legfeljebb %1 lehet!").arg(kLastTable)
                                 : QStringLiteral("\"%1\" nem érvényes asztalszám!").arg(text.left(40)));
        tableNumberEdit_->setFocus();
        tableNumberEdit_->selectAll();
        return;
    }
    if (table < 1) return resetNumber(QStringLiteral("Asztalszám nem lehet kisebb mint 1!"));
    chosen_ = table;
    screen_->SetTable(table, QString());
    screen_->SetTableCaption(tableNumberEdit_->text());
    accept();
}

// Records the key for the screen and closes the dialog whatever the edit holds. The table and
// caption are passed on only for a number from 1 to 999.
void TKajaasztal::HotKey(const QString& key) {
    screen_->SetPendingHotKey(key);
    const QString text = tableNumberEdit_->text().trimmed();
    if (text.isEmpty()) {
        resetNumber(QStringLiteral("Asztalszám nem lehet kisebb mint 1!"));
    } else if (text.toInt() > 0 && text.toInt() <= kLastTable) {
        // The screen leaves the table view: the table chosen so far stays its table.
        screen_->SetTable(chosen_, QString());
        screen_->SetTableCaption(tableNumberEdit_->text());
    }
    accept();
}

void TKajaasztal::onMoveClicked() {
    // Keeps the button disabled until this method returns, so a second click can't start another
    // move meanwhile.
    ui::ButtonDisabler disabled(moveButton_);
    if (!move_) return;
    move_->SetFromTable(tableNumberEdit_->text());
    move_->showTableMove();
    // A move can change which tables are open and their amounts.
    ReloadTables();
}

void TKajaasztal::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // The trailing void() makes the returned expression void whatever runGuarded gives back.
    case Qt::Key_F1: return ui::runGuarded([this] { HotKey(QStringLiteral("F1")); }), void();
    case Qt::Key_F3: return ui::runGuarded([this] { HotKey(QStringLiteral("F3")); }), void();
    case Qt::Key_F4: return ui::runGuarded([this] { HotKey(QStringLiteral("F4")); }), void();
    // The base class must still get the other keys: it turns Escape into reject().
    default: QDialog::keyPressEvent(event);
    }
}

// Escape chooses the typed table as "&Kilépés" does.
void TKajaasztal::reject() {
    // QDialog's close button ends here too, so the dialog can't be dismissed with an invalid
    // number. accept() does not pass through here, so there is no loop.
    ui::runGuarded([this] { onExitClicked(); });
}

bool TKajaasztal::eventFilter(QObject* watched, QEvent* event) {
    // Done on release because the grid moves its current row on the press; at the press the old
    // row would be copied.
    if (watched == tablesGrid_ && event->type() == QEvent::KeyRelease) takeGridRow();
    if (watched == tablesGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { onExitClicked(); });
            // Stops Enter at the grid, so the dialog doesn't also act on it through a default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
