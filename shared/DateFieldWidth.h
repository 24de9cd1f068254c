#pragma once
// Date and time fields keep the width their text needs: in a crowded row the style's size
// hint leaves no room for the last characters beside the calendar button, and "2026.12.14."
// would show as "2026.12.14".
#include <QObject>

namespace ui {

class DateFieldWidth : public QObject {
public:
    using QObject::QObject;
    // Every date and time field of the application, from its first showing on.
    static void watchApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
