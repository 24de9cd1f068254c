#pragma once
// Required text fields carry their mark in their background colour: yellow while empty,
// near-white once filled, silver while they cannot be filled. The rights paint the mark
// (which fields are required is kept in the rights catalogue); leaving a field and saving
// a window keep it up to date. Only plain one-line text fields take part.
#include <QColor>

class QLineEdit;
class QWidget;

namespace ui {

// As stored (0x00BBGGRR): yellow 0x00FFFF, near-white 0xFFFFFE, silver 0xC0C0C0.
inline const QColor kRequiredEmpty = QColor(0xFF, 0xFF, 0x00);
// One step from white, so that a filled required field differs from an ordinary one.
inline const QColor kRequiredFilled = QColor(0xFE, 0xFF, 0xFF);
inline const QColor kSilver = QColor(0xC0, 0xC0, 0xC0);

inline const QString kRequiredMissingMessage = QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !");

// Background colour of a field, and setting it for every state of the field.
QColor fieldColour(const QWidget* field);
void setFieldColour(QWidget* field, const QColor& colour);
// Back to the ordinary window colour of the style.
void resetFieldColour(QWidget* field);

// A plain one-line text field: not data-aware, not the editor inside a spin or combo box.
QLineEdit* asPlainEdit(QWidget* component);
bool isRequiredMark(const QColor& colour);

// Marking by the rights: yellow when empty, near-white when filled, whatever the colour was.
void MarkRequiredEdit(QLineEdit* edit);

// Run when a field is left: a field that carries the mark is painted again by its text.
void RecolourRequiredEdit(QWidget* component);

// Repaints every marked field of the window; false when one that can be filled is empty,
// and then, unless quiet, the operator is told once.
bool CheckRequiredEdits(QWidget* window, bool quiet);

}  // namespace ui
