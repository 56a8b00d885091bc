#pragma once

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Something attached to a scene object. Every component but the transform can be destroyed on its own.
class Component : public Object {
public:
    ~Component() override;

    // Components come from the engine's component slabs (see ComponentPool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // Over-aligned components use the heap.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    // The scene object this component is attached to.
    GameObject* gameObject() const { return gameObject_; }
    // The transform of that object.
    Transform* transform() const;
    // The object's name (components share their object's name).
    const std::string& name() const override;
    void SetName(std::string name) override;
    // The object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Calls the handler called `message` on every component of this object.
    void SendMessage(std::string_view message, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // The same on this object and then each of its ancestors.
    void SendMessageUpwards(std::string_view message, const std::any& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // The same on this object and every active descendant.
    void BroadcastMessage(std::string_view message, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // True when this component answers `message`; the argument is ignored when the handler takes none.
    bool HasMessageHandler(std::string_view message) const;
    // Calls this component's own handler; returns false when it has none.
    bool ReceiveMessage(std::string_view message, const std::any& arg);

    // Internal: creation order across the run (scene order, lifecycle order).
    unsigned long long creationIndex() const { return creationIndex_; }
    // Internal: this component as a behaviour, or nullptr (cheaper than a dynamic_cast in the loop).
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // Internal: true for the UI's rectangle, which its object keeps at hand as it keeps its transform.
    virtual bool IsRectTransform() const { return false; }

protected:
    Component();

    // Registers a handler for SendMessage / Invoke by name, for a member without arguments.
    template <class C>
    void RegisterMessage(std::string name, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        Handlers().push_back({std::move(name), [self, method](const std::any&) { (self->*method)(); }});
    }
    // The same for a member with one argument.
    template <class C, class A>
    void RegisterMessage(std::string name, void (C::*method)(A)) {
        C* self = static_cast<C*>(this);
        Handlers().push_back({std::move(name), [self, method](const std::any& arg) {
                                  (self->*method)(detail::MessageArgAs<A>(arg));
                              }});
    }

private:
    friend class GameObject;
    friend class Engine;
    std::vector<MessageHandler>& Handlers();

    // Kept small so that the frame loop reads a behaviour in one cache line: the message table, which
    // most components never have, is held out of line.
    GameObject* gameObject_ = nullptr;
    std::unique_ptr<std::vector<MessageHandler>> handlers_;
    std::uint32_t creationIndex_ = 0;
};

} // namespace engine
