#pragma once
// Angles, rotations and noise in the game's terms: the plane z = 0, turns about z
// in degrees, everything pointing along its local up axis.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tvx::maths {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Rotation of `degrees` about z.
glm::quat euler(float degrees);
glm::quat euler(glm::vec3 degrees); // x, y, z in degrees, applied z then x then y
// The turn about z of q, in degrees, in (-180, 180].
float angleZ(glm::quat q);
// Angle between two rotations in degrees [0, 180].
float angleBetween(glm::quat a, glm::quat b);
// Turns `from` toward `to` by at most maxDegrees; reaches `to` when closer.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);
// Spherical interpolation, t clamped to [0, 1], the short way round.
glm::quat slerp(glm::quat a, glm::quat b, float t);
// The rotation whose forward (+z) is `forward` and whose up leans to `up`.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Heading angle (degrees, 0 along +x) of a 2D direction.
float headingDegrees(glm::vec2 dir);
// Rotation that makes the local up axis point along `dir` (heading a gives a - 90).
glm::quat upTowards(glm::vec2 dir);

// Signed smallest difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t); // t clamped
float inverseLerp(float a, float b, float v);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt,
                     float maxSpeed = 1e30f);

// a + b held at the ends of int's range instead of wrapping past them: for
// the counters the game adds to (score, coins, ammunition), whose stored or
// designed values may lie anywhere in that range. A subtraction passes -b
// (b is wide, so that -INT_MIN is a number too).
constexpr int addSaturated(int a, long long b) {
    const long long s = (long long)a + b;
    return s > 2147483647LL ? 2147483647 : s < -2147483648LL ? int(-2147483647 - 1) : int(s);
}

// Classic 2D Perlin noise mapped to [0, 1]; 0.5 on every integer lattice point.
float perlin(float x, float y);

} // namespace tvx::maths
