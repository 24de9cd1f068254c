/*
 * Opens the preview window on a two-page report without content and checks the page count, the
 * window title and the zoom.
 */
#include "ReportTestUtil.h"

#include "report/ReportPreview.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

TEST(ReportPreview, ShowsEveryPageAndZooms) {
    report::PreparedReport p;
    p.title = QStringLiteral("Kassza");
    p.pages.push_back({QSizeF(72, 100), {}, {}});
    // The pages carry no items, so the labels counted below come from the pages themselves and not
    // from printed text.
    p.pages.push_back({QSizeF(72, 100), {}, {}});
    TReportPreview preview;
    preview.setReport(p, QStringLiteral("-"));
    // One picture a page, in the scroll area's pages.
    EXPECT_EQ(preview.findChild<QScrollArea*>()->widget()->findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Előnézet - Kassza"));
    preview.findChild<QPushButton*>(QStringLiteral("ZoomInButton"))->click();
    EXPECT_EQ(preview.zoomPercent(), 125);
    // Out-of-range values are cut to the limit, not refused: 1000 becomes 400.
    preview.setZoomPercent(1000);
    EXPECT_EQ(preview.zoomPercent(), 400);
}

}  // namespace
