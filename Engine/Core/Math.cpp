/*
 * Provides scalar, vector and quaternion helpers for interpolation, angles, smoothing, rotations
 * and transforms. Angles enter and leave in degrees and are converted to or from radians around
 * the trigonometric calls. The larger functions lean on the small ones: Clamp and Repeat keep
 * values in range, and Normalize answers exact zero for a vector too short to have a direction,
 * which the rotation builders test for. Nothing is kept between calls; SmoothDamp's velocity
 * belongs to the caller.
 */
#include "Engine/Core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Math
{
    namespace
    {
        // Component-wise, so that the arithmetic is spelled out rather than left to operator overloads.
        Quaternion Blend(const Quaternion& a, float wa, const Quaternion& b, float wb)
        {
            return Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb);
        }

        Quaternion Negate(const Quaternion& q) { return Quaternion(-q.w, -q.x, -q.y, -q.z); }

        // A zero divisor answers 0 so that an axis scaled to nothing does not produce infinity or
        // NaN in InverseTransformPoint.
        float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

        float Wrap360(float degrees)
        {
            float wrapped = Repeat(degrees, 360.0f);
            // Rounding may land exactly on 360, and a negative zero reads badly.
            return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
        }
    }

    float Clamp(float value, float lo, float hi)
    {
        // Bounds may come in either order, and a NaN value passes through, as it fails both
        // comparisons below.
        if (lo > hi) std::swap(lo, hi);
        if (value < lo) return lo;
        if (value > hi) return hi;
        return value;
    }

    float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

    float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

    // Works for descending ranges too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. An
    // empty range answers 0 instead of dividing by zero.
    float InverseLerp(float a, float b, float value)
    {
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }

    // Floor, unlike truncation, wraps negative input upwards: -30 over 360 gives -30 + 360 = 330.
    float Repeat(float t, float length)
    {
        if (length == 0.0f) return 0.0f;
        // t / length may round up to a whole number, leaving the difference a hair below zero.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    float PingPong(float t, float length)
    {
        float wrapped = Repeat(t, length * 2.0f);
        return length - std::fabs(wrapped - length);
    }

    // Takes the shorter way round, above -180 and up to 180: from 350 to 10 gives 20, from 10 to
    // 350 gives 340 - 360 = -20.
    float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    float MoveTowards(float current, float target, float maxDelta)
    {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    bool Approximately(float a, float b)
    {
        // The tolerance grows with the operands, to 0.001 at 1000. The tiny floor lets two zeros
        // compare equal, since the comparison below is strict.
        float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
        return std::fabs(b - a) < tolerance;
    }

    float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
    float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
    float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
    float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }

    Vector3 Normalize(const Vector3& v)
    {
        float length = Magnitude(v);
        return length > VECTOR_EPSILON ? v / length : Zero();
    }

    Vector2 Normalize(const Vector2& v)
    {
        float length = Magnitude(v);
        return length > VECTOR_EPSILON ? v / length : Vector2(0.0f, 0.0f);
    }

    bool Equals(const Vector3& a, const Vector3& b)
    {
        return SqrMagnitude(a - b) < VECTOR_EPSILON * VECTOR_EPSILON;
    }

    bool Equals(const Vector2& a, const Vector2& b)
    {
        return SqrMagnitude(a - b) < VECTOR_EPSILON * VECTOR_EPSILON;
    }

    Vector3 Project(const Vector3& v, const Vector3& onNormal)
    {
        float sqrLength = SqrMagnitude(onNormal);
        if (sqrLength <= VECTOR_EPSILON * VECTOR_EPSILON) return Zero();
        // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
        // scales it by 6 / 4 = 1.5, giving (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }

    Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
    {
        float sqrLength = SqrMagnitude(planeNormal);
        if (sqrLength <= VECTOR_EPSILON * VECTOR_EPSILON) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
    }

    Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
    {
        Vector3 delta = target - current;
        float sqrDistance = SqrMagnitude(delta);
        // Squaring loses the sign, so a negative step is kept out of the arrival test; it moves
        // away from the target. The zero-distance test prevents a division by zero below.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }

    Vector3 ClampMagnitude(const Vector3& v, float maxLength)
    {
        if (maxLength <= 0.0f) return Zero();
        float sqrLength = SqrMagnitude(v);
        if (sqrLength <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrLength) * maxLength;
    }

    Vector2 ClampMagnitude(const Vector2& v, float maxLength)
    {
        if (maxLength <= 0.0f) return Vector2(0.0f, 0.0f);
        float sqrLength = SqrMagnitude(v);
        if (sqrLength <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrLength) * maxLength;
    }

    Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

    Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
    {
        float c = Clamp01(t);
        return a + (b - a) * c;
    }

    Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

    float Angle(const Vector3& from, const Vector3& to)
    {
        float product = SqrMagnitude(from) * SqrMagnitude(to);
        if (product < 1e-15f) return 0.0f;
        // Rounding can push the ratio just past 1, where acos would answer NaN.
        float cosine = Clamp(Dot(from, to) / std::sqrt(product), -1.0f, 1.0f);
        return std::acos(cosine) * RAD2DEG;
    }

    float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
    {
        // The cross product leans along the axis or against it, which picks the sign. A zero dot
        // product counts as positive.
        return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
    }

    // Steps a critically damped spring towards the target. The caller must keep velocity between
    // calls, since it carries the motion from one step to the next.
    float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                     float deltaTime)
    {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = std::max(1e-4f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // The polynomial approximates exp(-x): a smoothTime of 0.5 and a step of 0.1 give x = 0.4
        // and a decay of about 0.6703.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        // Limiting the change caps the speed by chasing a nearer temporary target; the real one is
        // kept for the overshoot test.
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        // The two sides agree when the output has crossed the target, whichever side it started
        // from, so it snaps there and stops rather than swinging back.
        if ((originalTarget - current > 0.0f) == (output > originalTarget))
        {
            output = originalTarget;
            velocity = 0.0f;
        }
        return output;
    }

    Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                       float maxSpeed, float deltaTime)
    {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = std::max(1e-4f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        Vector3 limitedTarget = current - change;
        Vector3 temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        Vector3 output = limitedTarget + (change + temp) * decay;
        // The vector form of the overshoot test: a positive dot product means the output lies
        // beyond the target as seen from current.
        if (Dot(target - current, output - target) > 0.0f)
        {
            output = target;
            velocity = Zero();
        }
        return output;
    }

    Quaternion Euler(float xDegrees, float yDegrees, float zDegrees)
    {
        Quaternion qx = glm::angleAxis(xDegrees * DEG2RAD, Right());
        Quaternion qy = glm::angleAxis(yDegrees * DEG2RAD, Up());
        Quaternion qz = glm::angleAxis(zDegrees * DEG2RAD, Forward());
        // The rightmost factor acts first, so a vector is turned about z, then x, then y.
        // EulerAngles relies on this order.
        return qy * qx * qz;
    }

    Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    Vector3 EulerAngles(const Quaternion& rotation)
    {
        float length = std::sqrt(glm::dot(rotation, rotation));
        if (!(length > 0.0f)) return Zero();
        Quaternion q(rotation.w / length, rotation.x / length, rotation.y / length, rotation.z / length);

        // The matrix Ry * Rx * Rz has -sin(x) at row 1, column 2; yaw and roll come from the pairs
        // beside it, which all carry cos(x).
        float r02 = 2.0f * (q.x * q.z + q.w * q.y);
        float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        float r12 = 2.0f * (q.y * q.z - q.w * q.x);
        // Being a square root, this is never negative, which keeps the pitch between -90 and 90
        // before wrapping; -30 then leaves as 330.
        float cosX = std::sqrt(r10 * r10 + r11 * r11);

        float x = std::atan2(-r12, cosX);
        float y;
        float z;
        if (cosX > 1e-6f)
        {
            y = std::atan2(r02, r22);
            z = std::atan2(r10, r11);
        }
        else
        {
            // Pitch at +-90: yaw and roll turn about the same axis, so the roll is folded into the yaw.
            float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
            float r20 = 2.0f * (q.x * q.z - q.w * q.y);
            y = std::atan2(-r20, r00);
            z = 0.0f;
        }
        return Vector3(Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG));
    }

    Quaternion AngleAxis(float degrees, const Vector3& axis)
    {
        Vector3 unit = Normalize(axis);
        if (unit == Zero()) return Identity();
        return glm::angleAxis(degrees * DEG2RAD, unit);
    }

    Quaternion FromToRotation(const Vector3& from, const Vector3& to)
    {
        Vector3 a = Normalize(from);
        Vector3 b = Normalize(to);
        if (a == Zero() || b == Zero()) return Identity();
        float cosine = Dot(a, b);
        // For opposite directions the half-way quaternion shrinks to zero, so a half turn about a
        // perpendicular axis is built directly. Up gives that axis unless it is parallel to a,
        // when Right does.
        if (cosine <= -1.0f + 1e-6f)
        {
            Vector3 axis = Normalize(ProjectOnPlane(Up(), a));
            if (axis == Zero()) axis = Normalize(ProjectOnPlane(Right(), a));
            return Quaternion(0.0f, axis.x, axis.y, axis.z);
        }
        // The half-way quaternion: (1 + cos, a x b) has half the angle between a and b.
        Vector3 c = Cross(a, b);
        return glm::normalize(Quaternion(1.0f + cosine, c.x, c.y, c.z));
    }

    Quaternion LookRotation(const Vector3& forward, const Vector3& up)
    {
        Vector3 f = Normalize(forward);
        if (f == Zero()) return Identity();
        // Zero when up is zero or parallel to forward; then no roll can be derived from it.
        Vector3 right = Normalize(Cross(Normalize(up), f));
        if (right == Zero()) return FromToRotation(Forward(), f);
        // Recomputed so that the three columns are perpendicular even when up leans towards
        // forward.
        Vector3 trueUp = Cross(f, right);
        return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
    }

    Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t)
    {
        float c = Clamp01(t);
        // A quaternion and its negation are the same rotation; flipping b when the dot product is
        // negative takes the shorter way.
        Quaternion near = glm::dot(a, b) < 0.0f ? Negate(b) : b;
        return glm::normalize(Blend(a, 1.0f - c, near, c));
    }

    Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t)
    {
        float c = Clamp01(t);
        float cosine = glm::dot(a, b);
        Quaternion near = b;
        if (cosine < 0.0f)
        {
            near = Negate(b);
            cosine = -cosine;
        }
        // Nearly equal rotations: sin(theta) vanishes, and the chord is as good as the arc.
        if (cosine > 1.0f - 1e-6f) return glm::normalize(Blend(a, 1.0f - c, near, c));
        float theta = std::acos(cosine);
        float sinTheta = std::sin(theta);
        // The sine weights keep the angular speed constant: halfway through a theta of 60 degrees
        // each weight is 0.5 / 0.866, about 0.577.
        return glm::normalize(Blend(a, std::sin((1.0f - c) * theta) / sinTheta, near, std::sin(c * theta) / sinTheta));
    }

    float Angle(const Quaternion& a, const Quaternion& b)
    {
        // The relative rotation's half angle, from atan2 rather than acos so that small angles keep
        // their precision and equal rotations answer exactly 0.
        Quaternion relative = glm::conjugate(a) * b;
        float vectorLength = std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
        // Taking the absolute w keeps the answer within 180 degrees, as both signs of a quaternion
        // mean one rotation.
        return 2.0f * std::atan2(vectorLength, std::fabs(relative.w)) * RAD2DEG;
    }

    Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                           const Vector3& localPoint)
    {
        return position + rotation * (scale * localPoint);
    }

    Vector3 InverseTransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                                  const Vector3& worldPoint)
    {
        // Undoes TransformPoint in reverse order: translation, rotation, then scale, which belongs
        // to local space.
        Vector3 unscaled = Inverse(rotation) * (worldPoint - position);
        return Vector3(SafeDivide(unscaled.x, scale.x), SafeDivide(unscaled.y, scale.y),
                       SafeDivide(unscaled.z, scale.z));
    }
}
