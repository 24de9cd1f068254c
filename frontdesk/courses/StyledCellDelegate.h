#pragma once
// A course grid's cells coloured by its window's rules: `style` answers for a cell, selected
// or not; a cell without its own background keeps the palette's.
#include "frontdesk/courses/CourseSignUpRules.h"
#include "shared/DBGrid.h"

#include <functional>

namespace kelvora {

class StyledCellDelegate : public ui::GridCellDelegate {
public:
    using Style = std::function<SignUpCellStyle(const QModelIndex&, bool selected)>;
    StyledCellDelegate(Style style, QObject* parent) : ui::GridCellDelegate(parent), style_(std::move(style)) {}

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return style_(index, selected).text;
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const SignUpCellStyle s = style_(index, selected);
        if (s.background) return *s.background;
        return selected ? option.palette.highlight() : option.palette.base();
    }

private:
    Style style_;
};

}  // namespace kelvora
