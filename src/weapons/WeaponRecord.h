#pragma once
// One of the player's weapons as designers write it, in assets/weapons/<name>.json:
// everything the mount, the weapon panel, the menu, the pickups and the game
// manager's damage table used to repeat in lists of their own, in one place. Loaded and
// checked by Tolvex::Weapons (ui/Weapons.h); the members are described in
// src/weapons/README.md.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tolvex {

struct WeaponAmmo {
    int start = 0;  // the counter's count when a level starts
    int most = 0;   // the most it is meant to hold (no counter bounds its count yet)
    int pickup = 0; // what one ammunition pickup adds
};

struct WeaponIcon {
    std::string sprite;                     // the panel entry's picture
    std::array<float, 4> color{1, 1, 1, 1}; // its tint
};

struct WeaponRecord {
    std::string file;      // the asset it was read from ("weapons/laser.json")
    int number = 0;        // the panel's key and the stored key "weaponNumber<n>"; from 1, no gaps
    std::string name;      // the name of its object on the mount and of its panel entry
    std::string behaviour; // the prefab of what it is on the mount
    WeaponIcon icon;
    std::string look; // the sprite of the gun in the player's hands
    // Sounds by the behaviour's event list that plays them, in playing order.
    std::map<std::string, std::vector<std::string>> sounds;
    int damage = 0;                  // what one of its shots deals to an enemy
    std::optional<float> wallDamage; // what one of its shots deals to rock, if it breaks any
    WeaponAmmo ammo;
    bool alwaysCarried = false; // kept by the panel without a choice in the menu
    std::string description;
};

} // namespace Tolvex
