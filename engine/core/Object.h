#pragma once
#include <memory>
#include <stdexcept>

namespace engine {

// Thrown when code uses a reference to an object that has been destroyed.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Shared between an engine object and every Ref to it; cleared when the object is destroyed.
struct ObjectAnchor {
    bool alive = true;
};

// Base of game objects and components: gives them an anchor that references can check.
class Object {
public:
    Object() : anchor_(std::make_shared<ObjectAnchor>()) {}
    virtual ~Object() { anchor_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return anchor_->alive; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

protected:
    void MarkDestroyed() { anchor_->alive = false; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

// A checked reference: reads as empty once its object is destroyed, and throws
// MissingReference instead of touching freed memory when used after that.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), anchor_(object ? object->Anchor() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Get()), anchor_(other.Get() ? other.Get()->Anchor() : nullptr) {}

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        if (T* p = Get()) return *p;
        throw MissingReference(ptr_ ? "use of a destroyed object" : "use of an empty reference");
    }
    void Reset() { ptr_ = nullptr; anchor_.reset(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
