#pragma once
// TTagokpaciensfelvetel "Kórelőzmény": a new history entry of the current member, written as
// the logged-in operator's. The text starts empty at every opening.
#include <QDialog>
#include <memory>

class QPlainTextEdit;

namespace Ui {
class Tagokpaciensfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

class QPushButton;

namespace kelvora {

inline constexpr int kHealthEntryLength = 2000;

class TTagokpaciensfelvetel : public QDialog {
    Q_OBJECT
public:
    TTagokpaciensfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TTagokpaciensfelvetel() override;

    // Shown modally for the current member of Tagok; true when an entry was stored.
    bool addEntry();

    void onOkClicked();
    void onClearClicked();

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokpaciensfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPlainTextEdit* textMemo_ = nullptr;
};

}  // namespace kelvora
