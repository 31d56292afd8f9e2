#pragma once
// The side to which the machine gun throws its spent shells.
#include <cstdint>

#include <boost/describe.hpp>

namespace Tolvex {

// Scoped: `left` and `right` are too common to sit loose in the namespace.
enum class direction : int32_t { left = 0, right = 1 };
BOOST_DESCRIBE_ENUM(direction, left, right)

} // namespace Tolvex
