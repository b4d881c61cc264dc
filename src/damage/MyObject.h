#pragma once
// MyObject: the base of the game's plain objects that compare by value (hit reports, drivers).
//
// Equality is decided in one place: Equals refuses an absent object or one of a different
// run-time type, and otherwise asks IsEqualNoCheck, which a subclass overrides with its own
// rule (true unless overridden). The operators go through Equals; AreEqual compares two
// possibly absent objects: two absent ones are equal, an absent and a present one are not.

#include <typeinfo>

namespace Crashmoor {

class MyObject {
public:
    virtual ~MyObject() = default;

    bool Equals(const MyObject* obj) const {
        if (!obj || typeid(*obj) != typeid(*this)) return false;
        return IsEqualNoCheck(*obj);
    }
    // Called only with an object of this object's own run-time type.
    virtual bool IsEqualNoCheck(const MyObject& /*obj*/) const { return true; }

    static bool AreEqual(const MyObject* a, const MyObject* b) {
        if (!a || !b) return a == b;
        return a->Equals(b);
    }
    friend bool operator==(const MyObject& a, const MyObject& b) { return a.Equals(&b); }
    friend bool operator!=(const MyObject& a, const MyObject& b) { return !a.Equals(&b); }
};

} // namespace Crashmoor
