/*
 * Rotation, angle, easing and noise helpers for game code. Angles are in degrees at the interface
 * and become radians just around the trigonometric calls. Quaternion inputs to the blending and
 * measuring functions first pass through normalizedOrIdentity, so drift from repeated
 * multiplication does not distort the result. The functions keep no state; smoothDamp's velocity
 * belongs to the caller, who passes the same variable on each step.
 */
#include "platform/Maths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvx::maths {
namespace {

const glm::vec3 kAxisX{1, 0, 0}, kAxisY{0, 1, 0}, kAxisZ{0, 0, 1};

// The negated comparison also catches a NaN length, which "len <= 1e-12f" would let through. The
// constructor takes w first, so (1, 0, 0, 0) is no rotation.
glm::quat normalizedOrIdentity(glm::quat q) {
    const float len = glm::length(q);
    if (!(len > 1e-12f)) return glm::quat(1, 0, 0, 0);
    return q / len;
}

// Wraps degrees into (-180, 180].
float wrap180(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

} // namespace

glm::quat euler(float degrees) {
    return glm::angleAxis(degrees * kDeg2Rad, kAxisZ);
}

// The rightmost factor acts first: a vector is turned about z, then x, then y. angleZ relies on
// this order.
glm::quat euler(glm::vec3 degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * kDeg2Rad, kAxisX);
    const glm::quat qy = glm::angleAxis(degrees.y * kDeg2Rad, kAxisY);
    const glm::quat qz = glm::angleAxis(degrees.z * kDeg2Rad, kAxisZ);
    return qy * qx * qz;
}

// A quarter turn about z has w and z near 0.7071, so the sine part is 1, the cosine part 0 and the
// result 90.
float angleZ(glm::quat q) {
    q = normalizedOrIdentity(q);
    // Row 1 of the rotation matrix of y * x * z, read back for the z turn; a
    // pure turn about z gives exactly its angle.
    const float sinPart = 2.0f * (q.x * q.y + q.w * q.z);
    const float cosPart = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float deg = std::atan2(sinPart, cosPart) * kRad2Deg;
    // Rounding leaves a half turn a hair short of -180; the range is (-180, 180].
    return deg <= -179.9999f ? 180.0f : deg;
}

float angleBetween(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps rounding from pushing acos out of its domain and returning NaN.
    const float d = std::min(std::fabs(glm::dot(normalizedOrIdentity(a), normalizedOrIdentity(b))), 1.0f);
    // The dot product is the cosine of half the angle: for a quarter turn acos gives 45 degrees,
    // doubled to 90. Results run from 0 to 180.
    return 2.0f * std::acos(d) * kRad2Deg;
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // Testing this first means that equal rotations return here, so the division below has an
    // angle greater than zero. With 90 degrees to go and a step of 30, the blend factor is 1/3.
    if (angle <= maxDegrees) return normalizedOrIdentity(to);
    if (maxDegrees <= 0.0f) return normalizedOrIdentity(from);
    return slerp(from, to, maxDegrees / angle);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    a = normalizedOrIdentity(a);
    b = normalizedOrIdentity(b);
    // glm::slerp already takes the short way when the dot product is negative.
    return normalizedOrIdentity(glm::slerp(a, b, t));
}

// Builds a rotation that takes +z to `forward` and +y as near to `up` as it can. A zero forward
// gives no rotation.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float flen = glm::length(forward);
    if (!(flen > 1e-12f)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / flen;
    glm::vec3 r = glm::cross(up, f);
    if (!(glm::length(r) > 1e-6f)) {
        // Up along forward leaves the roll free: take any side axis.
        r = glm::cross(std::fabs(f.y) < 0.99f ? kAxisY : kAxisX, f);
    }
    r = glm::normalize(r);
    // Recomputed from the other two axes, so `up` need not be perpendicular to `forward`. The
    // matrix columns are the images of x, y and z.
    const glm::vec3 u = glm::cross(f, r);
    const glm::mat3 m(r, u, f);
    return normalizedOrIdentity(glm::quat_cast(m));
}

// Measured counterclockwise from +x: (0, 1) gives 90. A zero vector gives 0.
float headingDegrees(glm::vec2 dir) {
    if (dir.x == 0.0f && dir.y == 0.0f) return 0.0f;
    return std::atan2(dir.y, dir.x) * kRad2Deg;
}

// Turns the +y axis to point along `dir`; the 90 is subtracted because headings start at +x. (0,
// 1) gives no turn, and a zero vector gives -90.
glm::quat upTowards(glm::vec2 dir) {
    return euler(headingDegrees(dir) - 90.0f);
}

// The signed short way from a to b: from 350 to 10 is 20, not -340.
float deltaAngle(float a, float b) {
    return wrap180(b - a);
}

float moveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    // Lands exactly on the target when it is within reach: from 9 towards 10 with a step of 3
    // gives 10, not 12.
    if (std::fabs(diff) <= maxDelta) return target;
    return current + (diff > 0 ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float inverseLerp(float a, float b, float v) {
    // Avoids a division by zero. A descending range works too: a = 10, b = 0, v = 2 gives 0.8.
    if (a == b) return 0.0f;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// A critically damped spring, integrated with a cubic fit of exp(-omega dt) that
// stays stable for any step; it reaches the target without overshooting it.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because `target` is moved below when the speed limit applies, while the overshoot test
    // needs the real one.
    const float goal = target;
    // Limits the distance the spring feels, which in turn limits its speed. With maxSpeed 10 and
    // smoothTime 0.5 it feels at most 5 units.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has passed the goal, whichever side it started from. Velocity is cleared
    // so the next step does not carry on beyond it.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt,
                     float maxSpeed) {
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 goal = target;
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scales the whole vector rather than each component, so the direction of travel is kept.
    if (len > maxChange) change *= maxChange / len;
    target = current - change;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // Positive when the new point lies beyond the goal as seen from the start; the vector form of
    // the scalar test.
    if (glm::dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = glm::vec3(0);
    }
    return out;
}

namespace {

// Ken Perlin's reference permutation, so the noise field is the familiar one.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int perm(int i) {
    // The mask wraps indices such as 255 + 1 to 0, so neighbouring cells join up and the table
    // needs no second copy.
    return kPermutation[i & 255];
}

float fade(float t) {
    // Runs from 0 to 1 with zero slope and curvature at both ends, which hides the seams between
    // cells; 0.5 maps to 0.5.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradients: the diagonals and the axes, each a dot product with (x, y).
float grad(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

namespace {
// The lattice index modulo the table size, safe for coordinates far beyond int.
int cell(float floored) {
    // The mask maps -1 to 255, so the lattice continues evenly across zero.
    if (std::fabs(floored) < 1e9f) return int(int64_t(floored) & 255);
    float m = std::fmod(floored, 256.0f);
    if (m < 0) m += 256.0f;
    return int(m) & 255;
}
} // namespace

// The field repeats after 256 cells on each axis. At whole coordinates the corner offsets are
// zero, so the result is exactly 0.5, the same as for non-finite input.
float perlin(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = cell(fx), yi = cell(fy);
    const float xf = x - fx, yf = y - fy;
    const float u = fade(xf), v = fade(yf);
    // Hashes the four corners; the first letter is the x side, the second the y side. The blend
    // goes along x, then along y.
    const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    const float x1 = grad(aa, xf, yf) + u * (grad(ba, xf - 1, yf) - grad(aa, xf, yf));
    const float x2 = grad(ab, xf, yf - 1) + u * (grad(bb, xf - 1, yf - 1) - grad(ab, xf, yf - 1));
    const float n = x1 + v * (x2 - x1); // in [-1, 1] for these gradients
    return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

} // namespace tvx::maths
