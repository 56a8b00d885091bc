/*
 * Holds the quit state shared by every singleton type and builds the dotted names given to created
 * singleton objects. SetQuitting needs a running engine, while Quitting also answers without one.
 */
#include "framework/Singleton.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KorvelScripts {
namespace {

// The quit flag lives with the engine run, so a new run (a restart in tests) starts without it.
struct SingletonQuitFlag : engine::Subsystem {
    bool quitting = false;
};

} // namespace

bool Singleton<void>::Quitting() {
    // Without an engine the answer is "quitting", so Instance returns null before it searches any
    // scene.
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (engine == nullptr) {
        return true;
    }
    SingletonQuitFlag* flag = engine->Find<SingletonQuitFlag>();
    return flag != nullptr && flag->quitting;
}

void Singleton<void>::SetQuitting(bool quitting) {
    engine::Engine::current().Get<SingletonQuitFlag>().quitting = quitting;
}

void Singleton<void>::OnApplicationQuit() {
    SetQuitting(true);
}

std::string Singleton<void>::TypeFullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Turns "A::B::C" into "A.B.C".
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

} // namespace KorvelScripts
