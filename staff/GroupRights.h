#pragma once
// The group side of the rights registry as the staff program edits it: refusing a right
// to a group and allowing it again, saved rights templates, memberships. Each step is
// one action on the database: it lands whole or not at all.
#include <QString>
#include <QStringList>

namespace db {
class DataModule;
}

namespace zovoza {

class GroupRights {
public:
    explicit GroupRights(db::DataModule& dm) : dm_(dm) {}

    // A refusal row ('F') of the right `right` (JOGOK key) for the group, recorded by `recorder`.
    void refuse(int group, int right, int recorder);
    // The group's right row `row` (ALKCSOPJOGOK key) deleted: the right counts as allowed.
    void allow(int row);
    // The group's right rows stored under `name`; an existing template of that name is replaced.
    void saveTemplate(const QString& name, int group, int recorder);
    // The group's right rows become those of the template.
    void loadTemplate(const QString& name, int group, int recorder);
    void deleteTemplate(const QString& name);
    // Names of the saved templates, one each.
    QStringList templateNames();
    // The operator becomes a member of the group.
    void addMembership(int operatorKey, int group);
    // A new group; an empty name is refused before anything is written.
    void addGroup(const QString& name, const QString& remark, int recorder);
    void removeGroup(int group);

    // The group's right lists for the editor: reopened for `group`.
    void reopenLists(int group);

private:
    db::DataModule& dm_;
};

}  // namespace zovoza
