#pragma once
// The occasions warning of the course windows: while the compared pass types' occasions
// differ, the "Alkalom :" fields swap orange and silver every half second; once they agree
// the blinking stops and every field is silver.
#include <QColor>
#include <QObject>
#include <QVariant>
#include <vector>

class QTimer;
class QWidget;

namespace kelvora {

inline const QColor kOccasionOrange(0xFF, 0x80, 0x00);

class OccasionBlink : public QObject {
public:
    // `fields`: every "Alkalom :" field; `blinking`: those that swap colours.
    OccasionBlink(std::vector<QWidget*> fields, std::vector<QWidget*> blinking, QObject* parent);
    // Tests the warning for the occasions compared.
    void test(const std::vector<QVariant>& occasions);
    // One half-second step.
    void tick();

private:
    std::vector<QWidget*> fields_;
    std::vector<QWidget*> blinking_;
    QTimer* timer_ = nullptr;
};

}  // namespace kelvora
