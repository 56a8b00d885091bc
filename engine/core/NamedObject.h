#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

// An object that keeps its own name: scene objects, data assets, meshes, fonts. Components carry none
// (they answer with their object's).
class NamedObject : public Object {
public:
    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

protected:
    NamedObject() = default;
    explicit NamedObject(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

} // namespace engine
