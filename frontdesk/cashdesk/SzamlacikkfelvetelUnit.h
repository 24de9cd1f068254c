#pragma once
// TSzamlacikkfelvetel: enters a new invoice article with its VAT rate, unit and customs
// tariff number ("Számlacikk felvétel").
#include <QDialog>
#include <memory>

namespace Ui {
class TSzamlacikkfelvetel;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class TSzamlacikkfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlacikkfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzamlacikkfelvetel() override;

    void FormShow();
    void BitBtn1Click();  // "Ok"
    void BitBtn2Click();  // "Mégse"

    // The key of the article the last "Ok" stored (0 before any).
    int lastArticle() const { return lastArticle_; }
    Ui::TSzamlacikkfelvetel& form() { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::DataModule& dm_;
    std::unique_ptr<Ui::TSzamlacikkfelvetel> ui_;
    std::unique_ptr<db::Dataset> rates_;
    std::unique_ptr<db::Dataset> units_;
    int lastArticle_ = 0;
};

}  // namespace kelvora
