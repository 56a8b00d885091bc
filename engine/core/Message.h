#pragma once

#include <any>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

// Whether SendMessage complains when no component answers.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
// Converts a message argument to the handler's parameter type. Numbers pass
// between int, float, double and bool so that a sender's 1 reaches a float handler.
template <class A>
A MessageArgAs(const std::any& arg) {
    using D = std::decay_t<A>;
    if (const D* exact = std::any_cast<D>(&arg)) {
        return *exact;
    }
    if constexpr (std::is_arithmetic_v<D>) {
        if (const float* f = std::any_cast<float>(&arg)) {
            return static_cast<D>(*f);
        }
        if (const double* d = std::any_cast<double>(&arg)) {
            return static_cast<D>(*d);
        }
        if (const int* i = std::any_cast<int>(&arg)) {
            return static_cast<D>(*i);
        }
        if (const bool* b = std::any_cast<bool>(&arg)) {
            return static_cast<D>(*b);
        }
    }
    if constexpr (std::is_default_constructible_v<D>) {
        if (!arg.has_value()) {
            return D{};
        }
    }
    throw std::bad_any_cast();
}
} // namespace detail

// A named handler a component answers SendMessage and Invoke with.
struct MessageHandler {
    std::string name;
    std::function<void(const std::any&)> call;
};

} // namespace engine
