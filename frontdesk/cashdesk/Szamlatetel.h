#pragma once
// TSzamlatetel: the lines of the invoice chosen in the storno list, read-only.
#include <QDialog>
#include <memory>

class QPushButton;
namespace ui {
class TAutosizeDBGrid;
}  // namespace ui

namespace Ui {
class TSzamlatetel;
}
namespace db {
class DataModule;
}

namespace kelvora {

class TSzamlatetel : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlatetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzamlatetel() override;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    std::unique_ptr<Ui::TSzamlatetel> ui_;
    ui::TAutosizeDBGrid* linesGrid_;
    QPushButton* closeButton_;
};

}  // namespace kelvora
