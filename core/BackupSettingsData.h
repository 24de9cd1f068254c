#pragma once
// The backup window's settings tab: this workstation's own settings row, read and posted by
// the window's data-aware controls; a stored edit is handed to the session, which the rest of
// the program reads.
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class BackupSettingsData {
public:
    BackupSettingsData(db::DataModule& dm, Session& session);
    ~BackupSettingsData();

    // The row's dataset as it stands, for the controls to bind to (it may be closed).
    db::Dataset& dataset() { return *row_; }
    // The row, read again whenever it is not being edited.
    db::Dataset& row();
    // Posts an edit in its own action and tells the session; nothing when none is open.
    void store();
    // One column set and stored at once (a folder picked with "...").
    void storeColumn(const QString& column, const QVariant& value);

private:
    db::DataModule& dm_;
    Session& session_;
    std::unique_ptr<db::Dataset> row_;
};

}  // namespace kelvora
