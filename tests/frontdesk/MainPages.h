#pragma once
// The main window's tab pages as a person reaches them: a page of the page control, by its name.
#include "core/FrontDeskTabs.h"

#include <QTabWidget>

namespace frontdesktest {

// The page `page` (kelvora::FrontDeskTab) of the main window `form`; null when it has none.
inline QWidget* TabPage(const QWidget* form, int page) {
    const auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->widget(i)->objectName() == kelvora::TabSheetName(page)) return tabs->widget(i);
    return nullptr;
}

}  // namespace frontdesktest
