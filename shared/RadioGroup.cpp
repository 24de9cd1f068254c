/*
 * Builds radio buttons from a list of texts and reports the chosen one by its position. setItems
 * numbers the buttons in the QButtonGroup by list position, so group ids, buttons_ and itemIndex
 * agree, and toggles in the group reach listeners as itemIndexChanged.
 */
#include "shared/RadioGroup.h"
#include "shared/Connect.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

TRadioGroup::TRadioGroup(QWidget* parent) : TRadioGroup(QString(), parent) {}

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    group_->setExclusive(true);
    // A change of choice toggles two buttons; passing on only the one switched on gives one signal
    // with the new index.
    ui::on(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) emit itemIndexChanged(id);
    });
}

void TRadioGroup::setItems(const QStringList& items) {
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        // No designer name: an item is not a component of the window.
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        layout_->addWidget(b);
        buttons_.append(b);
    }
}

QStringList TRadioGroup::items() const {
    QStringList out;
    for (const QRadioButton* b : buttons_) out << b->text();
    return out;
}

QRadioButton* TRadioGroup::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

int TRadioGroup::itemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* on = group_->checkedButton()) {
        // Nothing chosen: the group has to let go of its checked button first.
        group_->setExclusive(false);
        on->setChecked(false);
        group_->setExclusive(true);
        // The handler in the constructor ignores buttons switched off, so clearing has to report
        // -1 itself.
        emit itemIndexChanged(-1);
    }
}

}  // namespace ui
