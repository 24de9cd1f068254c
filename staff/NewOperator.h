#pragma once
// Recording a new operator: the ALK row (PROC_ALK_BESZURAS, his code as a hash), then
// his schedule and wage rows for the financial years from the current one on, all as one
// action.
#include "database/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class DataModule;
}

namespace zovoza {

struct NewOperator {
    QString nev;
    QString kod;  // as typed; stored upper-cased, as a hash
    QString megjegy;
    QString cim;
    QString tel;
    QString szulhely;
    QDate szuldatum;  // null: not given
    QString szemigszam;
    QString anyjaneve;
    QString leanykorinev;
    QString ebedido = QStringLiteral("0");
    QString adoazonosito;
    QString adoszam;
    QString taj;
    QVariant alkmnypazon;
    QDate mnypdatum;  // null: not given
    QString mnypszam;
    QVariant alkgyermekazon;
    QVariant alkvegzettsegazon;
    bool csaladipotlek = false;
    QVariant raktarazon;
    QVariant alkcsopazon;
    QString kezdobruttober = QStringLiteral("0");
    QString email;
    QVariant egysegazon;
};

// A picked date that still shows today stands for "not given"; so does the pension-fund
// date while the fund is key 1 (none).
QDate PickedDate(const QDate& picked, const QDate& today);
QDate PensionFundDate(const QDate& picked, const QDate& today, const QVariant& fund);

// Why the operator cannot be recorded as typed; empty when he can.
QString NewOperatorRefusal(const NewOperator& op);

// The financial years (EVEK keys) that get rows: the one named `year` and every later one.
QList<int> YearsFrom(db::DataModule& dm, int year);

// Records the operator and his rows for the years from `today`'s on; returns his key.
// One action: a failure leaves nothing behind. Throws on a refusal of the database.
int CreateOperator(db::DataModule& dm, const NewOperator& op, const QDate& today);

}  // namespace zovoza
