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

}  // namespace zovoza
