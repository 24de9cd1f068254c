#pragma once
// The data module's course lists the course windows, the boards, the facilities, the pass
// sale and the search share, by what they hold: the courses, their groups, sessions,
// enrolments and payments, the instructors and the training types.
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class CourseLists {
public:
    explicit CourseLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& courses() const;        // Tanfolyam: the unit's courses
    db::Dataset& groups() const;         // Tanfolyamcsop
    db::Dataset& sessions() const;       // Tanfolyamidopont: the current course's sessions
    db::Dataset& enrolments() const;     // Tanfolyamtagok: the current course's members
    db::Dataset& payments() const;       // Tanfolyambefizetes: the current enrolment's payments
    db::Dataset& instructors() const;    // Oktatok: the active instructors
    db::Dataset& trainingTypes() const;  // Edzestipus

    // The lists a data module may not hold (another program's, a test's): null then.
    db::Dataset* findGroups() const;
    db::Dataset* findEnrolments() const;
    db::Dataset* findPayments() const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
