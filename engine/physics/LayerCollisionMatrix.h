#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of layers collide (and report trigger and collision callbacks); all do at first.
class LayerCollisionMatrix {
public:
    // Stops (or, with `ignore` false, restarts) collisions between layers `a` and `b`.
    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) {
            return;
        }
        std::uint32_t bitA = 1u << a;
        std::uint32_t bitB = 1u << b;
        if (ignore) {
            rows_[static_cast<std::size_t>(a)] &= ~bitB;
            rows_[static_cast<std::size_t>(b)] &= ~bitA;
        } else {
            rows_[static_cast<std::size_t>(a)] |= bitB;
            rows_[static_cast<std::size_t>(b)] |= bitA;
        }
    }
    // True when objects on layers `a` and `b` collide; out-of-range layers always do.
    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) {
            return true;
        }
        return (rows_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
    }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    std::array<std::uint32_t, 32> rows_ = MakeAll();
    static constexpr std::array<std::uint32_t, 32> MakeAll() {
        std::array<std::uint32_t, 32> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

} // namespace engine
