/*
 * Opens the stock browser or the unit editor from a button: a null window only gives the
 * not-yet-available message, otherwise the button's disabler lives until the window returns.
 */
#include "core/StockWindows.h"

#include "core/FrontDeskWindows.h"
#include "shared/Messages.h"

#include <QAbstractButton>

namespace kelvora {

void OpenStockBrowser(QAbstractButton* button, StockBrowser* browser, const QString& kind) {
    if (!browser) return NotYetAvailable();
    ui::ButtonDisabler disabled(button);
    browser->SetStockView(kind);
    browser->showStockBrowser();
}

void OpenUnitEditor(QAbstractButton* button, BusinessUnitEditor* editor) {
    if (!editor) return NotYetAvailable();
    ui::ButtonDisabler disabled(button);
    editor->showUnitEditor();
}

}  // namespace kelvora
