#pragma once
// The operator record as the staff program keeps it: the code change and the removal.
// A code is stored only as its hash (shared/OperatorCode), so it is never shown: the code
// field is for typing a new one.
#include <QString>
#include <QStringList>

namespace db {
class DataModule;
}

namespace zovoza {

enum class CodeChangeResult { Changed, Empty, TooLong, SameAsBefore };

// "Valóban módosítja a jelszót?"
inline const QString kCodeChangeQuestion = QStringLiteral("Valóban módosítja a jelszót?");
// The code field's caption on the "Dolgozó" page and in the new operator's dialog.
inline const QString kOperatorCodeCaption = QStringLiteral("Kezelő kódja");

// Stores the typed code (upper-cased, as every program compares it) as the operator's
// code, unless it is empty, too long or the code he has. One action.
CodeChangeResult ChangeOperatorCode(db::DataModule& dm, int operatorKey, const QString& typed);
// Whether the typed code would be refused (Changed when it would be stored): said before the
// change is asked for.
CodeChangeResult CheckNewOperatorCode(db::DataModule& dm, int operatorKey, const QString& typed);
// What the operator is told; empty for Changed.
QString CodeChangeMessage(CodeChangeResult result);

// The tables with rows that name the operator and would stay behind him (shifts, sales,
// members and payments he recorded): lists that join them to the operator would lose
// those rows. His own companion rows, which the removal takes with him, are not among them.
QStringList OperatorDependents(db::DataModule& dm, int operatorKey);
// "A kezelő nem törölhető, mert ... Inaktívvá tehető." for the tables found.
QString RemovalRefusedMessage(const QStringList& dependents);

// Removes the operator with his own rows (PROC_ALK_TORLES) as one action; refuses, with
// the message, while rows depend on him. True when he was removed.
bool RemoveOperator(db::DataModule& dm, int operatorKey, QString* refusal = nullptr);

}  // namespace zovoza
