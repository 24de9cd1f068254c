#pragma once
// "Nyomtatás": picks a printer and prints the grid a caller handed over.
// Its form is still laid out in code.
#include <QDialog>
#include <QString>

class QComboBox;
class QPrinter;
class QPushButton;
class QTableView;

class TNyomtatas : public QDialog {
    Q_OBJECT
public:
    explicit TNyomtatas(QWidget* parent = nullptr);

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

    QComboBox* printerList_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
