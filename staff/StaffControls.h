#pragma once
// A data-aware number field in the staff program's form: "1.234,5" shown and read back
// (thousands points, decimal comma). A typed number goes into the row when the field is
// left or the row is stored; a text that is no number, or a number its column cannot hold,
// is never written: leaving the field says why, keeps the text and puts the focus back.
// A control, not a window: laid out in code and placed by a form.
#include "database/Decimal.h"
#include "shared/DBControls.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace zovoza {

class TStaffNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TStaffNumberEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field, int decimals = 2);
    ui::FieldLink* link() const { return link_; }
    // The field's name in messages; unset: its label's text.
    void setCaption(const QString& caption) { caption_ = caption; }
    QString caption() const;
    // The most the field's meaning allows (a wage, say), below what the column holds.
    void setMost(const db::Decimal& most) { most_ = most; }
    // A further test of a value the column can hold: a Hungarian refusal, or empty.
    void setCheck(std::function<QString(const db::Decimal&)> check) { check_ = std::move(check); }
    // Why the text cannot be written (a message), or empty when it can.
    QString refusal() const;
    // Writes the typed figure; false after saying why it cannot be.
    bool commitText();

signals:
    // A typed number was written into the row.
    void valueWritten();

protected:
    // Enter writes the figure (or says why not) and moves on; it never closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void typed(const QString& text);
    void finished();
    ui::FieldLink* link_;
    QString caption_;
    std::function<QString(const db::Decimal&)> check_;
    std::optional<db::Decimal> most_;
    int decimals_ = 2;
    bool writing_ = false;
    bool refusing_ = false;
    bool pending_ = false;
    int pendingRow_ = -1;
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
