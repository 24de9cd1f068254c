#pragma once
// TEdzestipusfelvetel: "Edzéstípus felvétel", a new training type: name (required), remark,
// the head count (20 unless changed; a whole number from 0 that the column holds) and
// "Aktív". Its class length and permission are set in the editor afterwards.
#include "core/LookupAddDialog.h"

#include <memory>

class QCheckBox;

namespace Ui {
class Edzestipusfelvetel;
}

namespace kelvora {

// The head count as typed; nothing, with the reason in `why`, for anything but a whole
// number from 0 to 999999999.
std::optional<int> HeadCount(const QString& text, QString* why);

class TEdzestipusfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TEdzestipusfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEdzestipusfelvetel() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::Edzestipusfelvetel> ui_;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLineEdit* headCount_ = nullptr;
    QCheckBox* active_ = nullptr;
};

}  // namespace kelvora
