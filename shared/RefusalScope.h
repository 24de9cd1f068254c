#pragma once
// Whether a field is saying why it refuses its text right now.

class QLineEdit;

namespace ui {

// A field whose window checks it itself when it is left (and says why by its name): leaving it
// says nothing more; Enter and the window's own action still check it.
void leavingCheckedByWindow(QLineEdit* field);

// While a field says why it refuses and takes the focus back, the field that loses the focus
// then is not being left by the operator: it says nothing (two refusing fields would otherwise
// pass the focus back and forth for ever).
bool refusalShowing();
class RefusalScope {
public:
    RefusalScope();
    ~RefusalScope();
    RefusalScope(const RefusalScope&) = delete;
    RefusalScope& operator=(const RefusalScope&) = delete;
};

}  // namespace ui
