#pragma once
// TKajasablonmentes: "Sablon mentés", saves the business order under entry as a template of
// its unit under a name; a template of the same name is replaced.
#include "frontdesk/preorders/PreOrderEntry.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Kajasablonmentes;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajasablonmentes : public QDialog, public TemplateSaveDialog {
    Q_OBJECT
public:
    TKajasablonmentes(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                      QWidget* parent = nullptr);
    ~TKajasablonmentes() override;

    void setClock(const Clock& clock) { clock_ = &clock; }

    // TemplateSaveDialog
    int saveTemplate(const TemplateDraft& draft) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSaveClicked();

    db::DataModule& dm_;
    const Session& session_;
    const Clock* clock_;
    std::unique_ptr<Ui::Kajasablonmentes> ui_;
    QLineEdit* nameField_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
    TemplateDraft draft_;
    int saved_ = 0;
};

}  // namespace kelvora
