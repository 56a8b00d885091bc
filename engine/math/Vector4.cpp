/*
 * Hands indexing, normalizing, stepping and projection to the shared templates in engine::detail,
 * so the same limits hold for the other vector sizes.
 */
#include "engine/math/Vector4.h"

#include "engine/math/VectorAlgorithms.h"

namespace engine {

float& Vector4::operator[](int index) {
    static constexpr float Vector4::*kMembers[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
    return detail::Component(*this, kMembers, index, "Vector4");
}

float Vector4::operator[](int index) const {
    // The cast only reaches the overload that checks the range; the component is returned by copy
    // and nothing is written.
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::normalized() const {
    return detail::Normalized(*this);
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    return detail::Project(v, onNormal);
}

} // namespace engine
