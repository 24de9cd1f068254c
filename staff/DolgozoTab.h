#pragma once
// The "Dolgozó" page of the main window: the operator list (active or inactive), the
// chosen operator with his code change, new operators and removal.
#include <QWidget>
#include <memory>

class QTimer;

namespace Ui {
class DolgozoTab;
}
namespace db {
class DataModule;
}

namespace zovoza {

class NewOperatorEntry;

// The operator list's statement: active or inactive operators with a valid unit, never
// the system's own operator, by name.
QString OperatorListSql(bool active);

class TDolgozoTab : public QWidget {
    Q_OBJECT
public:
    explicit TDolgozoTab(db::DataModule& dm, QWidget* parent = nullptr);
    ~TDolgozoTab() override;

    void setNewOperatorEntry(NewOperatorEntry* entry) { newOperator_ = entry; }
    Ui::DolgozoTab& form() { return *ui_; }
    QTimer* Timer2() const { return timer2_; }

    // The page's show step: "Csak aktív" and the list reloaded.
    void showPage();
    // Reloads the list by the radio buttons; the first operator by name becomes current.
    void reloadOperatorList();
    // The operator with this key becomes the chosen one; false when he is not listed.
    bool chooseOperator(int key);
    // The operator chosen in the selector (current row of Alk); 0 when there is none.
    int chosenOperator() const;
    // Posts a pending edit of the operator row.
    void postOperator();

    void BitBtn2Click();   // "+"
    void BitBtn3Click();   // "-"
    void BitBtn30Click();  // "M"
    // Half a second after a new operator was recorded: he becomes the chosen one.
    void Timer2Timer();

signals:
    // Another operator became the chosen one (the page's other parts follow him).
    void operatorChosen();

private:
    void chosenInSelector();
    void showChosen();

    std::unique_ptr<Ui::DolgozoTab> ui_;
    db::DataModule& dm_;
    NewOperatorEntry* newOperator_ = nullptr;
    QTimer* timer2_;
    int newKey_ = 0;
};

}  // namespace zovoza
