#pragma once
// How keyboard fire works for the weapons under a mount: repeated while the
// fire key is held, or one shot per press. Weapons copy it from the mount.
#include <cstdint>

#include <boost/describe.hpp>

namespace Tolvex {

enum ShootMode : int32_t { burst = 0, single = 1 };
BOOST_DESCRIBE_ENUM(ShootMode, burst, single)

} // namespace Tolvex
