#pragma once
// Dialogs open where and as large as they were when last closed: the window manager's frame
// is not added to their place at each opening, and a dialog sizing itself on showing does not
// undo what the operator chose.
class QApplication;
class QObject;

namespace ui {

// Every dialog of `app` keeps its place and size from one opening to the next; the keeper
// returned is the application's (deleting it ends the keeping).
QObject* keepDialogPlaces(QApplication& app);

}  // namespace ui
