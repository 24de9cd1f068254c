/*
 * Opens windows from buttons; a null window is replaced by standIn's object, so the calls need no
 * check.
 */
#include "core/SettingsRoles.h"

#include "core/StandIn.h"
#include "shared/Messages.h"

#include <QAbstractButton>

namespace kelvora {

void OpenStockBrowser(QAbstractButton* button, StockBrowser* browser, const QString& kind) {
    if (!browser) browser = &standIn<StockBrowser>();
    ui::ButtonDisabler disabled(button);
    // The kind is set before showing, so the browser opens on it.
    browser->SetStockView(kind);
    browser->showStockBrowser();
}

void OpenUnitEditor(QAbstractButton* button, BusinessUnitEditor* editor) {
    if (!editor) editor = &standIn<BusinessUnitEditor>();
    ui::ButtonDisabler disabled(button);
    editor->showUnitEditor();
}

}  // namespace kelvora
