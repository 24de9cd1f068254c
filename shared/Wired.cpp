/*
 * Keeps a set of the links now alive: both constructors enter the object and the destructor
 * removes it, so unsetLinks() visits only existing objects.
 */
#include "shared/Wired.h"

#include <set>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

// Windows live on the GUI thread only.
std::set<const WiredLink*>& alive() {
    static std::set<const WiredLink*> links;
    return links;
}

}  // namespace

WiredLink::WiredLink(const char* name) : name_(name) { alive().insert(this); }

WiredLink::WiredLink(const WiredLink& other) : name_(other.name_) { alive().insert(this); }

WiredLink::~WiredLink() { alive().erase(this); }

void WiredLink::unset() const { throw std::logic_error(std::string("window link never wired: ") + name_); }

QStringList unsetLinks() {
    QStringList names;
    for (const WiredLink* link : alive())
        if (!link->isSet()) names << QString::fromLatin1(link->name());
    // The set is ordered by address, which varies between runs; sorting makes the list repeatable.
    names.sort();
    return names;
}

}  // namespace ui
