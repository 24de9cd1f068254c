#pragma once
// What the member's own records take beside the member row: the health entries (added and
// deleted) and the extra codes a member is known by, each written as one action.
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataModule;
}  // namespace db

namespace kelvora {

class MemberRecordsData {
public:
    explicit MemberRecordsData(db::DataModule& dm) : dm_(dm) {}

    // The entry is added and the member's entries are read again on the newest, in one action.
    void addHealthEntry(const QVariant& member, const QString& text, const QVariant& operatorKey);
    void deleteHealthEntry(const QVariant& entry);
    // The code given to the member; when another member carries it already nothing is
    // written and that member's name comes back.
    std::optional<QString> addExtraCode(int member, const QString& name, const QString& code, const QString& remark,
                                        const QVariant& operatorKey);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
