#pragma once
// The roles through which the staff program's windows reach its dialogs, connected by the
// program's wiring.
#include <QHash>
#include <QString>
#include <optional>

namespace zovoza {

// A dialog opened modally from a button of the main window.
class StaffDialog {
public:
    virtual ~StaffDialog() = default;
    virtual void openDialog() = 0;
};

// The dialog the wiring gave the button of that name; a button left out throws, naming it.
StaffDialog& WiredDialog(const QHash<QString, StaffDialog*>& dialogs, const QString& button);

// The new-operator dialog: the key of the operator it recorded, nothing when it was
// left without one.
class NewOperatorEntry {
public:
    virtual ~NewOperatorEntry() = default;
    virtual std::optional<int> enterNewOperator() = 0;
};

// The schedule fill dialog: the shown month filled (mode 0) or cleared (mode 1).
class ScheduleFillEntry {
public:
    virtual ~ScheduleFillEntry() = default;
    virtual void openScheduleFill(int mode) = 0;
};

}  // namespace zovoza
