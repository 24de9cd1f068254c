#pragma once
// TKajarendelesmunkalap: the kitchen's work sheet ("Munkalap nyomtatás"): for one production
// post, or every post in turn ("Mind"), what is to be made for the orders due in a window of
// time, with the figures of the workstation's five business units, on A4.
#include "frontdesk/preorders/ProductionPrint.h"
#include "frontdesk/preorders/WorkSheetData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajarendelesmunkalap : public QDialog {
    Q_OBJECT
public:
    TKajarendelesmunkalap(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                          QWidget* parent = nullptr);

    void setPrintOutput(ReportOutput output) { print_ = std::move(output); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareOnShow();
    void onPrintClicked();
    void onFirstDateChanged();
    // The sheet of one post; a post without rows gives none.
    void PrintWorkSheet(int post, const QDateTime& from, const QDateTime& to);
    void showWeekdays();
    // The window's edge from a date and its time field; nothing, with the field named and
    // focused, when the time is not a time of day.
    std::optional<QDateTime> windowEdge(QDateEdit* date, QLineEdit* time, const QString& label);

    db::DataModule& dm_;
    const Session& session_;
    const Clock& clock_;
    WorkSheetData data_;
    QRadioButton* allPostsRadio_;
    QRadioButton* onePostRadio_;
    QComboBox* postChoice_;
    QDateEdit* firstDate_;
    QDateEdit* lastDate_;
    QLineEdit* firstTime_;
    QLineEdit* lastTime_;
    QLabel* firstWeekday_;
    QLabel* lastWeekday_;
    QPushButton* printButton_;
    QPushButton* exitButton_;
    ReportOutput print_;
};

}  // namespace kelvora
