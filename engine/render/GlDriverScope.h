#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// Marks a stretch of calls into the GL driver. Mesa's software driver keeps some allocations (shader
// variants compiled at draw time) for the life of the process and is unloaded before the leak check
// runs, so its frames cannot be suppressed by name; under the sanitizer, allocations made inside the
// scope are left out of the leak report. Elsewhere it does nothing.
class GlDriverScope {
public:
    // Written out (not defaulted) so that a scope variable never reads as unused.
    GlDriverScope() {}
    GlDriverScope(const GlDriverScope&) = delete;
    GlDriverScope& operator=(const GlDriverScope&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler_;
#endif
};

} // namespace engine
