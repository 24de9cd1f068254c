#pragma once
// What the pass sale reads beside its rules: the data module's member, member-group, rate,
// pass-type and course lists whose current rows the sale stands on (the main window and the
// course window put them there before the sale opens), the few counts it asks for, and the
// lists it has read again once a sale is recorded.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class PassSaleData {
public:
    explicit PassSaleData(db::DataModule& dm);

    // The shared lists, opened when first asked for.
    db::Dataset& members();
    // The member list as it stands, open or not.
    db::Dataset& membersAsTheyStand();
    db::Dataset& memberGroups();
    db::Dataset& rates();
    db::Dataset& passTypes();
    db::Dataset& course();
    db::Dataset& courseMembers();

    // The key of the list's current row; nothing while the list is closed or has no row.
    std::optional<QVariant> currentMemberKey() const;
    std::optional<QVariant> currentGroupKey() const;
    std::optional<QVariant> currentRateKey() const;
    std::optional<QVariant> currentPassTypeKey() const;
    // The pass type's list price (AR) of the current row; 0 without one.
    db::Decimal currentBasePrice() const;

    // The pass-type list offers the active non-day-ticket types of one main group (1 normal,
    // 2 course) until restoreActivePassTypes; it stays on the type it stood on.
    void offerPassTypesOfMainGroup(int mainGroup);
    void restoreActivePassTypes();

    // When the course's first appointment begins; null without appointments.
    QVariant firstCourseDay(const QVariant& course);
    // The coupon number an active coupon rule of the pass type gives; nothing without one.
    std::optional<QString> couponOfPassType(int passType);
    int membersOfGroup(const QVariant& group);

    // Lists other windows show, read again after the sale changed what they hold.
    void couponsChanged();
    void stockChanged();
    void creditsChanged();

private:
    db::Dataset& opened(const QString& name);
    std::optional<QVariant> currentKey(const QString& name) const;
    static std::optional<QVariant> currentKey(const db::Dataset* list);
    void reopenPassTypes(const QString& sql);

    db::DataModule& dm_;
};

}  // namespace kelvora
