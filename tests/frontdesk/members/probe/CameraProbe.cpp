// Stands in for a program in a folder of its own: ends with 0 when it finds the camera module
// beside itself and gets a camera from it, with 1 when it does not.
#include "frontdesk/members/CameraBackend.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kelvora::CameraModuleLoads() ? 0 : 1;
}
