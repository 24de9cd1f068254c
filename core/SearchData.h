#pragma once
// The search dialog's data: the statement of a search, the keys of the lists the caller stands
// on (the product and course groups, the shop's unit), the product groups it offers, an
// order's lines and total, and the caller's lists placed on the row found.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class DataModule;
class Dataset;
class Decimal;
}  // namespace db

namespace kelvora {

// What one search runs, made from the dialog's choices and the data module's current rows.
struct SearchRequest {
    int mode = 0;
    int productChoice = 0;  // 0 "Termék", 1 "Csoport", 2 "Receptúra"
    int orderState = 0;     // 0 "Aktív", 1 "Passzív"
    int orderKey = 0;       // 0 "Név", 1 "Sorszám"
    int receiptKey = 0;     // 0 "Sorszám", 1 "Összeg", 2 "Név"
    bool deadline = false;
    QDate deadlineFrom, deadlineTo;
    QString text;
    bool productsInactive = false;
    bool coursesInactive = false;
    bool courseGroupFilter = false;
    bool listsActiveOrders = true;
    QVariant unit, productGroup, courseGroup;
};

struct SearchStatement {
    bool run = false;  // false: the result stays empty (or nothing happens)
    QString error;     // a refusal for the operator; no search runs
    QStringList sql;   // line by line
    QVariantMap params;
};

// The statement of a search. The typed text is always a bound parameter: % and _ in it
// stay wildcards, a quote is only a character.
SearchStatement BuildSearch(const SearchRequest& r);
// The LIKE pattern of a typed text: a substring match.
QString LikePattern(const QString& text);
// The caption in front of the search text.
QString SearchCaption(int mode, int productChoice, int orderKey);

class SearchData {
public:
    explicit SearchData(db::DataModule& dm);

    // The AZON of each list's current row; null when the list is closed or on no row.
    QVariant productGroupKey() const;
    QVariant courseGroupKey() const;
    // The unit of the shop's own unit list (Egyseg2) when it stands on one, else `fallback`.
    QVariant shopUnitKey(const QVariant& fallback) const;
    // The product groups, opened.
    db::Dataset& productGroups() const;
    // `lines` opened on the lines of pre-order `order`, priced for the unit and operator.
    void openOrderLines(db::Dataset& lines, const QVariant& order, const QVariant& unit, const QVariant& op) const;
    // The order's lines and their options added up, priced for the unit (the shop's own unit
    // when its list stands on one) and operator.
    db::Decimal orderLinesTotal(const QVariant& order, const QVariant& unit, const QVariant& op) const;
    // "Ugrás": the caller's list of that search (products, members, courses, orders, stock)
    // placed on the row found, where it is open.
    void placeCallerListsOn(int mode, const QVariant& key) const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
