#pragma once
// TKulcs: the locker-key log "Kulcs". Who had a locker key (or any key) in a period, over
// the current and the archived entries alike.
#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Connection;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class TKulcs : public QDialog {
    Q_OBJECT
public:
    explicit TKulcs(db::Connection& connection, QWidget* parent = nullptr);
    ~TKulcs() override;

    void FormShow();
    void RunKeyQuery();

    QDateEdit* DateTimePicker1() const { return from_; }
    QDateEdit* DateTimePicker2() const { return to_; }
    QLineEdit* Edit1() const { return Edit1_; }
    QRadioButton* RadioButton1() const { return byName_; }
    QRadioButton* RadioButton2() const { return byDate_; }
    QPushButton* BitBtn1() const { return run_; }
    db::Dataset& rows() const { return *rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Dataset> rows_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* Edit1_;
    QRadioButton* byName_;
    QRadioButton* byDate_;
    QPushButton* run_;
    ui::TAutosizeDBGrid* grid_;
};

}  // namespace kelvora
