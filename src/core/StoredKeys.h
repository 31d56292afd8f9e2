#pragma once
// Every key the game keeps in the stored settings (integer values). Where only
// presence counts, the value written is 1.
#include <string>

namespace Tolvex::StoredKeys {

inline constexpr const char* Score = "Score";   // the saved score (ScoreManager)
inline constexpr const char* mobile = "mobile"; // present: touch controls on
inline constexpr const char* coins = "coins";   // coin count (ads rewards)
// "weaponNumber" followed by the weapon's number (1, 2, ...): present means chosen.
inline constexpr const char* weaponNumberPrefix = "weaponNumber";
inline std::string weaponNumber(int n) {
    return weaponNumberPrefix + std::to_string(n);
}

} // namespace Tolvex::StoredKeys
