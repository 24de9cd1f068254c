#pragma once
// What the windows acting on a sold pass share: the main window's pass list (its current row
// is the pass selected), and the lists other windows show that a sale or a removal changes.
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class SoldPassData {
public:
    explicit SoldPassData(db::DataModule& dm);

    db::Dataset& soldPasses();
    // The pass list when it is open and stands on a pass; null otherwise.
    db::Dataset* selectedPass();
    // The key of the pass selected; 0 without one.
    int selectedPassKey();
    // The course member the course window stands on: his pass (null without one), his member
    // and his row (0 without one).
    struct CourseMember {
        QVariant pass;
        int memberId = 0;
        int row = 0;
    };
    CourseMember courseMemberShown();
    // The course window's payments read again, and its members unless one is being edited.
    void coursePaymentsChanged();
    // The product lines and the stock read again where they stood, when they are open.
    void stockChanged();
    // The open credits listed follow what changed of them (only the members changed are read).
    void creditsChanged();
    bool isActiveMember(int member);

    // The key of the pass the removed passes' list stands on; 0 without one.
    int selectedRemovedPassKey();
    // The history of one pass, each a read-only list of its own whose parameter BTorzsazon is
    // the pass: the changes made to it, its entries (removed ones too) and its payments.
    std::unique_ptr<db::Dataset> passChanges();
    std::unique_ptr<db::Dataset> passEntries();
    std::unique_ptr<db::Dataset> passPayments();

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
