#pragma once
// A data-aware number field in the staff program's form: "1.234,5" shown and read back
// (thousands points, decimal comma). A typed number goes into the row at once; a text
// that is no number is kept for correction and never written.
#include "shared/DBControls.h"

#include <QLineEdit>

namespace zovoza {

class TStaffNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TStaffNumberEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field, int decimals = 2);
    ui::FieldLink* link() const { return link_; }

signals:
    // A typed number was written into the row.
    void valueWritten();

private:
    void load();
    void typed(const QString& text);
    ui::FieldLink* link_;
    int decimals_ = 2;
    bool writing_ = false;
};

// A data-aware time of day in the staff program's forms: "07:00:00" shown; a typed time
// ("7", "7:30", "0730", "07:30:00") goes into the row at once, an empty text clears it; a
// text that is no time is kept for correction and never written.
class TStaffTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TStaffTimeEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    ui::FieldLink* link() const { return link_; }

private:
    void load();
    void typed(const QString& text);
    ui::FieldLink* link_;
    bool writing_ = false;
};

}  // namespace zovoza
