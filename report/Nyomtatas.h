#pragma once
// "Nyomtatás": picks a printer and prints the grid a caller handed over.
#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QPrinter;
class QPushButton;
class QTableView;

namespace Ui {
class Nyomtatas;
}

class TNyomtatas : public QDialog {
    Q_OBJECT
public:
    explicit TNyomtatas(QWidget* parent = nullptr);
    ~TNyomtatas() override;

    // Set by the caller before showing; kept until it sets them again.
    QTableView* Grid = nullptr;
    QString Title;
    QString Heading;

    // Fills the list with the given printers and selects the current one.
    void fillPrinters(const QStringList& installed, const QString& defaultName);
    QString chosenPrinter() const;
    bool printTo(QPrinter& printer, QString* error = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onPrintClicked();

    std::unique_ptr<Ui::Nyomtatas> ui_;
    QComboBox* printerList_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
