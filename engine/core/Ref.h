#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Thrown when code reaches through a handle whose target is missing or destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
[[noreturn]] void ThrowMissingReference(const std::type_info& type);
}

// A weak handle to an engine object (scene object, component or data asset).
// It tests false once its target is destroyed; reaching through an empty
// handle throws MissingReference instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object != nullptr) {
            anchor_ = static_cast<const Object*>(object)->anchor();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when it is missing or destroyed.
    T* get() const { return (anchor_ && anchor_->object != nullptr) ? ptr_ : nullptr; }
    // The target; throws MissingReference when it is missing or destroyed.
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // The target as a derived or related type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    // Two handles are equal when they reach the same live target; all empty handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(asObject()) == static_cast<const void*>(other.asObject());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // Internal: the target seen as an engine object, for comparisons across types.
    const Object* asObject() const {
        T* p = get();
        return p ? static_cast<const Object*>(p) : nullptr;
    }

private:
    T* checked() const {
        T* p = get();
        if (p == nullptr) {
            detail::ThrowMissingReference(typeid(T));
        }
        return p;
    }

    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

} // namespace engine
