/*
 * Drives the controls that the calculation windows share. A derived window hands its widgets to
 * attach, then the plan data to showPlan, and from then on the buttons or F3 and F4 print from
 * that data. Both print paths build a heading, prepare a report stamped with the clock's time and
 * pass it to an output function with a printer name read from the workstation's settings. The plan
 * data is only pointed to, so its owner must keep it alive while the window can print.
 */
#include "frontdesk/preorders/PlanCalculationWindow.h"

#include "core/CashReceipt.h"
#include "core/DialogParts.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/ProductionPlanGrids.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

PlanCalculationWindow::PlanCalculationWindow(db::DataModule& dm, Session& session, PlanKind kind, const Clock& clock,
                                             QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), kind_(kind), clock_(&clock), receipt_(printerOutput()),
      a4_(PreviewReports()) {}

// Has to run before showPlan and before F3 or F4 can arrive, because both use the pointers copied
// into c_ here, which start out null.
void PlanCalculationWindow::attach(const Controls& controls) {
    c_ = controls;
    c_.products->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_.recipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_.recipes->setItemDelegate(new RecipeRowDelegate(2, c_.recipes));
    c_.recipeNotes->setReadOnly(true);
    ui::on(c_.receiptButton, &QPushButton::clicked, this, &PlanCalculationWindow::onReceiptClicked);
    ui::on(c_.a4Button, &QPushButton::clicked, this, &PlanCalculationWindow::onA4Clicked);
    ui::on(c_.exitButton, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

void PlanCalculationWindow::showPlan(ProductionPlanData& data) {
    data_ = &data;
    c_.products->setDataset(&data.products());
    c_.products->datasetModel()->setColumns({QStringLiteral("GYARTMENNY"), QStringLiteral("MEGNEV")},
                                            {QStringLiteral("MENNYISÉG"), QStringLiteral("MEGNEVEZÉS")});
    c_.recipes->setDataset(&data.recipes());
    c_.recipes->datasetModel()->setColumns(
        {QStringLiteral("MENNYS"), QStringLiteral("MERTEK"), QStringLiteral("MEGNEV")},
        {QStringLiteral("MENNYS"), QStringLiteral("M"), QStringLiteral("MEGNEV")});
    // The grids stay bound to their datasets, but the notes are a copy of the group row current
    // now, so another group needs another showPlan.
    c_.recipeNotes->setPlainText(data.groups().field(QStringLiteral("RECEPT")).toString());
}

QString PlanCalculationWindow::printerOf(const char* column) const {
    // Trimmed before the test below, so blanks around a stored name make no difference.
    const QString printer =
        WorkstationSetting(dm_, session_.workstation(), QString::fromLatin1(column)).toString().trimmed();
    return report::meansDefaultPrinter(printer) ? QStringLiteral("Default") : printer;
}

PlanPrintHeading PlanCalculationWindow::heading() const {
    PlanPrintHeading heading;
    heading.groupName = data_->groups().field(QStringLiteral("MEGNEV")).toString();
    heading.ingredientName = ingredientName();
    heading.operatorName = session_.operatorName();
    return heading;
}

void PlanCalculationWindow::onReceiptClicked() {
    if (!data_) return;
    PlanPrintHeading receiptHeading = heading();
    // Counted first: a receipt bears the number it was counted with.
    receiptHeading.count = data_->countReceipt(session_, kind_);
    const report::PreparedReport prepared = PreparePlanReceipt(*data_, kind_, receiptHeading, clock_->now());
    if (receipt_) receipt_(prepared, printerOf("PRINTERBLOKK"));
}

void PlanCalculationWindow::onA4Clicked() {
    if (!data_) return;
    // No count is taken on this path, so the heading keeps its default one.
    const report::PreparedReport prepared = PreparePlanA4(*data_, kind_, heading(), clock_->now());
    if (a4_) a4_(prepared, printerOf("PRINTERA4"));
}

void PlanCalculationWindow::keyPressEvent(QKeyEvent* event) {
    // Going through click() gives the key the same path as the button. With the button disabled
    // the key falls through to QDialog, which also handles Esc.
    if (event->key() == Qt::Key_F3 && c_.receiptButton->isEnabled()) return c_.receiptButton->click();
    if (event->key() == Qt::Key_F4 && c_.a4Button->isEnabled()) return c_.a4Button->click();
    QDialog::keyPressEvent(event);
}

}  // namespace kelvora
