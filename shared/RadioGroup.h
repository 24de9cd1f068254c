#pragma once
// A framed group of radio buttons made from a list of texts. The buttons belong to the
// group, not to the window: the rights catalogue keeps one entry per item.
// A control, not a window: its buttons are laid out in code from the texts.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    // A form's .ui gives the items and the chosen one.
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    int count() const { return static_cast<int>(buttons_.size()); }
    // The item's button, or null outside 0 .. count() - 1.
    QRadioButton* button(int index) const;

    // -1 while no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* group_;
    QVBoxLayout* layout_;
    QList<QRadioButton*> buttons_;
};

}  // namespace ui
