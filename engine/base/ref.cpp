/*
 * Counts owners from 1 and deletes the object when release() reaches 0; autorelease() leaves one
 * release() to the shared pool, which carries it out in clear().
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

namespace ww {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_refCount > 0);
    ++_refCount;
}

void Ref::release() {
    assert(_refCount > 0);
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

// Takes no reference of its own: it inherits one from the caller, and an object added twice is
// released twice.
void AutoreleasePool::add(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* o : objects) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace ww
