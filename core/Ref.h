#pragma once
// Checked handles between objects. A Ref tells whether it still names a live
// object; using a dead or empty one throws MissingReference, which the engine
// turns into one error line that ends the current hook.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Pool.h"

namespace core {

struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct IndexOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// Shared between an object and the handles that name it; non-atomic, since
// everything runs on the one game thread.
struct LifeToken {
    SNACKBOX_POOLED_NEW
    int refs = 1;
    bool alive = true;
};

// What a Ref holds of its object's life; Ref's alone.
class LifeHandle {
    template <class T>
    friend class Ref;
    LifeHandle() = default;
    explicit LifeHandle(LifeToken* t) : token_(t) {
        if (token_) ++token_->refs;
    }
    LifeHandle(const LifeHandle& o) : LifeHandle(o.token_) {}
    LifeHandle(LifeHandle&& o) noexcept : token_(o.token_) { o.token_ = nullptr; }
    LifeHandle& operator=(LifeHandle o) noexcept {
        std::swap(token_, o.token_);
        return *this;
    }
    ~LifeHandle() { release(); }
    bool alive() const { return token_ && token_->alive; }
    void release() {
        if (token_ && --token_->refs == 0) delete token_;
        token_ = nullptr;
    }
    LifeToken* token_ = nullptr;
};

// Base of everything a Ref can name.
class Object {
public:
    Object() : token_(new LifeToken) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        token_->alive = false;
        if (--token_->refs == 0) delete token_;
    }
    bool alive() const { return token_->alive; }

private:
    // Liveness is the engine's alone: an object dies through destroy, which
    // runs its hooks and takes it out of the scene, never by a flag set aside.
    friend class Engine;
    friend class Transform;
    template <class T>
    friend class Ref;
    LifeToken* lifeToken() const { return token_; }
    // Called by the engine when the object is destroyed; memory goes later.
    void markDead() { token_->alive = false; }
    // Called by the engine when a destroyed object is reused: handles to its
    // old life stay dead.
    void revive() {
        if (token_->refs == 1) {
            token_->alive = true;
            return;
        }
        --token_->refs;
        token_ = new LifeToken;
    }
    LifeToken* token_;
};

[[noreturn]] void throwMissingReference(const char* what);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.raw()) {}

    explicit operator bool() const { return ptr_ && life_.alive(); }
    bool valid() const { return static_cast<bool>(*this); }
    T* get() const {
        if (!*this) throwMissingReference(ptr_ ? "destroyed object" : "unset reference");
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Unchecked; null when empty. For identity comparisons and bookkeeping.
    T* raw() const { return ptr_; }
    // Live pointer or null.
    T* getOrNull() const { return *this ? ptr_ : nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.getOrNull() == b.getOrNull(); }
    friend bool operator==(const Ref& a, const T* b) { return a.getOrNull() == b; }

private:
    T* ptr_ = nullptr;
    LifeHandle life_;
};

// Bounds-checked element access: an index outside the array ends the hook.
template <class V>
auto& at(V& v, long long i) {
    if (i < 0 || static_cast<std::size_t>(i) >= v.size())
        throw IndexOutOfRange("index " + std::to_string(i) + " outside an array of " + std::to_string(v.size()));
    return v[static_cast<std::size_t>(i)];
}

}  // namespace core
