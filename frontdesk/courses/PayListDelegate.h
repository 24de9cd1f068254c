#pragma once
// How the instructors window draws its pay lists: each row by the kind of class it pays and
// whether it was checked, the settled list's check mark as a box.
#include "frontdesk/courses/InstructorPayRules.h"
#include "shared/DBGrid.h"

namespace kelvora {

class PayListDelegate : public ui::GridCellDelegate {
public:
    PayListDelegate(PayList list, QObject* parent) : ui::GridCellDelegate(parent), list_(list) {}
    // The look of a cell from its row's ORATIPUS and ELLENORIZVE.
    PayCellLook lookOf(const QModelIndex& index, bool selected) const;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    std::optional<bool> cellCheckBox(const QModelIndex& index) const override;

private:
    PayList list_;
};

}  // namespace kelvora
