#pragma once
// What the discount rules and their entry dialog work on: the data module's rule list and
// rule groups, and the lookups a rule names (days, pass types, members, products). While the
// rules are open the day list names the special days too and the type list offers the day
// tickets; leaving puts both back as the other windows read them.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <array>
#include <map>

#include "database/Decimal.h"

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// A rule as the entry dialog adds it; the pass type, member, day and product it names are the
// lookups' current rows.
struct NewDiscountRule {
    QString name;
    QString note;
    QTime from;
    QTime to;
    int group = 0;  // DIJSZABASCSOPAZON
    db::Decimal amountFrom;
    db::Decimal amountTo;
    QDate day;                      // the day it is entered, its validity's both ends
    std::array<QVariant, 3> rates;  // the pass, day-ticket and product discount rate rows
    int validDays = 0;
    int coupons = 0;
    bool fromSale = false;
    db::Decimal passAmount;
    db::Decimal dayTicketAmount;
    db::Decimal productAmount;
    bool couponOnOccasionOnly = false;
    int occasion = 1;
    QVariant operatorKey;
};

class DiscountRuleData {
public:
    explicit DiscountRuleData(db::DataModule& dm);

    db::Dataset& rules();
    db::Dataset& ruleGroups();
    db::Dataset& days();
    db::Dataset& passTypes();
    db::Dataset& members();
    db::Dataset& products();

    // The rules window: every day, the active types, the groups and the rules read whole.
    void openForRules();
    // Leaving it: the weekdays only, the pass types as the window found them.
    void restoreLists();
    // The rule list read again (after a rule was added or removed).
    void reloadRules();
    // The rules' pending flags stored; false (said why) when refused.
    bool storeEdits();
    // After the question; false when the operator said no or the database refused.
    bool removeRule(const QVariant& rule);

    // The entry dialog: its lookups opened.
    void openForEntry();
    // The key of the list's current row; null when it is closed or stands on no row.
    int currentGroup();
    QVariant currentPassType();
    QVariant currentMember();
    QVariant currentDay();
    QVariant currentProduct();
    // A column of the current row; empty without one.
    QString currentMemberName();
    QString currentPassTypeName();
    QString currentProductName();
    // The member of that card code made the current member; false when there is none.
    bool findMemberByCode(const QString& code);
    // The rate rows by their name ("10%").
    std::map<QString, int> ratesByName();
    // The rule added as one action.
    void addRule(const NewDiscountRule& rule);

private:
    QVariant currentKey(const QString& list);
    QString currentText(const QString& list, const QString& column);
    static QString currentText(const db::Dataset* list, const QString& column);

    db::DataModule& dm_;
    // The type list's statement when the rules window opened.
    QString keptTypes_;
};

}  // namespace kelvora
