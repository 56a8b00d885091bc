/*
 * Gives components their memory, their view of the object they sit on and their table of named
 * message handlers. Name, tag and transform are read from that object, with fallbacks while there
 * is none. RegisterMessage fills the table and ReceiveMessage calls from it, which is also how the
 * engine carries out an Invoke.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentPool.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return detail::AllocateComponent(size);
}

void Component::operator delete(void* block, std::size_t size) noexcept {
    // The size picks the free list, so it must be the one given at allocation; the virtual
    // destructor makes delete pass that of the real class.
    detail::FreeComponent(block, size);
}

void* Component::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Component::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(block, size, alignment);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::SendMessage(std::string_view message, const std::any& arg, SendMessageOptions options) const {
    gameObject_->SendMessage(message, arg, options);
}

void Component::SendMessageUpwards(std::string_view message, const std::any& arg,
                                   SendMessageOptions options) const {
    gameObject_->SendMessageUpwards(message, arg, options);
}

void Component::BroadcastMessage(std::string_view message, const std::any& arg,
                                 SendMessageOptions options) const {
    gameObject_->BroadcastMessage(message, arg, options);
}

std::vector<MessageHandler>& Component::Handlers() {
    // The table is made on first use, so components without handlers pay for one pointer only.
    if (!handlers_) {
        handlers_ = std::make_unique<std::vector<MessageHandler>>();
    }
    return *handlers_;
}

bool Component::HasMessageHandler(std::string_view message) const {
    if (!handlers_) {
        return false;
    }
    for (const auto& h : *handlers_) {
        if (h.name == message) {
            return true;
        }
    }
    return false;
}

bool Component::ReceiveMessage(std::string_view message, const std::any& arg) {
    bool handled = false;
    // The table and its size are read again each turn, since a handler may register more. Handlers
    // sharing the name all run, including one added during this loop.
    for (std::size_t i = 0; handlers_ && i < handlers_->size(); ++i) {
        if ((*handlers_)[i].name == message) {
            // Copy: a handler may register more handlers and move the vector.
            auto call = (*handlers_)[i].call;
            call(arg);
            handled = true;
        }
    }
    return handled;
}

} // namespace engine
