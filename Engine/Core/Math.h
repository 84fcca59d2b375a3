#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{
    using Vector2 = glm::vec2;
    using Vector3 = glm::vec3;
    using Vector4 = glm::vec4;
    using Quaternion = glm::quat;

    // Linear RGBA. Defaults to transparent black; equality is exact.
    struct Color
    {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;

        friend bool operator==(const Color&, const Color&) = default;
    };

    // The engine's space is left-handed: X right, Y up, Z forward. Rotations use the usual quaternion
    // algebra, so a positive angle about X tips forward down and a positive angle about Y turns
    // forward to the right.
    namespace Math
    {
        inline constexpr float PI = 3.14159265358979323846f;
        inline constexpr float DEG2RAD = PI / 180.0f;
        inline constexpr float RAD2DEG = 180.0f / PI;

        // Lengths at or below this count as zero when normalising; two vectors closer than this are equal.
        inline constexpr float VECTOR_EPSILON = 1e-5f;

        inline constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
        inline constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
        inline constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
        inline constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
        inline constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
        inline constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
        inline constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
        inline constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

        // Scalars

        // Clamps into the interval between the two bounds, whichever order they come in.
        float Clamp(float value, float lo, float hi);
        float Clamp01(float value);
        float Lerp(float a, float b, float t);
        float LerpUnclamped(float a, float b, float t);
        // Where value lies between a and b, clamped to [0, 1]; a == b answers 0.
        float InverseLerp(float a, float b, float value);
        // Wraps t into [0, length) (length itself may come out by rounding; a negative length wraps
        // into (length, 0]); length 0 answers 0.
        float Repeat(float t, float length);
        float PingPong(float t, float length);
        // The shortest signed difference from current to target, in degrees within (-180, 180].
        float DeltaAngle(float current, float target);
        float MoveTowards(float current, float target, float maxDelta);
        // Relative tolerance of 1e-6 with a floor of eight times the smallest positive float, so a
        // comparison against zero is in effect exact.
        bool Approximately(float a, float b);
        // 1 for zero and positive values (negative zero included), -1 otherwise (NaN included).
        float Sign(float value);

        // Vectors

        inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
        inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
        inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
        inline float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
        inline float SqrMagnitude(const Vector2& v) { return Dot(v, v); }
        float Magnitude(const Vector3& v);
        float Magnitude(const Vector2& v);
        float Distance(const Vector3& a, const Vector3& b);
        float Distance(const Vector2& a, const Vector2& b);
        // The unit vector along v, or zero when v is at most VECTOR_EPSILON long.
        Vector3 Normalize(const Vector3& v);
        Vector2 Normalize(const Vector2& v);
        // True when the squared distance is below VECTOR_EPSILON squared.
        bool Equals(const Vector3& a, const Vector3& b);
        bool Equals(const Vector2& a, const Vector2& b);
        // A normal at most VECTOR_EPSILON long has no direction: projecting onto it answers zero and
        // the plane it would define leaves the vector unchanged.
        Vector3 Project(const Vector3& v, const Vector3& onNormal);
        Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
        Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
        // A maximum length at or below zero answers the zero vector.
        Vector3 ClampMagnitude(const Vector3& v, float maxLength);
        Vector2 ClampMagnitude(const Vector2& v, float maxLength);
        Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
        Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
        Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
        // Unsigned angle in degrees within [0, 180]; 0 when either vector is (nearly) zero.
        float Angle(const Vector3& from, const Vector3& to);
        // Angle from `from` to `to`, signed so that AngleAxis(answer, axis) turns `from` towards `to`
        // (positive from Forward to Right about Up).
        float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

        // Critically damped spring towards target (closed form with a polynomial exp approximation).
        // The change per call is limited to maxSpeed * smoothTime; smoothTime is at least 1e-4. The
        // result never passes the target: reaching or passing it answers the target and zero velocity.
        // A deltaTime that is not positive answers current and leaves velocity as it is.
        float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                         float deltaTime);
        Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                           float maxSpeed, float deltaTime);

        // Rotations

        inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
        inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
        inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

        // Degrees. Applied roll (Z) first, then pitch (X), then yaw (Y): q = qY * qX * qZ.
        Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
        Quaternion Euler(const Vector3& degrees);
        // The inverse of Euler: each angle in [0, 360). At pitch +-90 the roll is reported as 0 and the
        // yaw carries the whole turn about the vertical.
        Vector3 EulerAngles(const Quaternion& q);

        // Degrees about the normalised axis; an axis at most VECTOR_EPSILON long answers identity.
        Quaternion AngleAxis(float degrees, const Vector3& axis);
        // The shortest-arc rotation taking one direction to another. Opposite directions turn half
        // way about the part of Up square to them (of Right when they lie along Up). A zero direction
        // answers identity.
        Quaternion FromToRotation(const Vector3& from, const Vector3& to);
        // A rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
        // forward answers identity. When forward is parallel to up (or up is zero) the answer is the
        // shortest arc from Forward to `forward`, so its up is whatever that arc makes of Up.
        Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());

        // t is clamped to [0, 1]; both take the shorter way round.
        Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
        Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
        // The angle in degrees of the rotation taking a to b, within [0, 180]; exactly 0 for equal
        // rotations (q and -q included).
        float Angle(const Quaternion& a, const Quaternion& b);

        // Local and world space for a position, rotation and scale. Directions ignore scale. Inverting
        // a zero scale component answers 0 on that axis rather than dividing by zero.
        Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                               const Vector3& localPoint);
        Vector3 InverseTransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                                      const Vector3& worldPoint);
        inline Vector3 TransformDirection(const Quaternion& rotation, const Vector3& direction)
        {
            return rotation * direction;
        }
        inline Vector3 InverseTransformDirection(const Quaternion& rotation, const Vector3& direction)
        {
            return Inverse(rotation) * direction;
        }
    }
}
