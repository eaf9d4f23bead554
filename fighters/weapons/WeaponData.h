#pragma once

namespace StaticData {
class SDWeapon;
class SDBullet;
class SDWeaponBigMove;
} // namespace StaticData

namespace Zor {

// The three table rows that describe one weapon, joined once at start-up so combat code reaches them
// through one lookup. Read-only after the weapon database has built it.
struct WeaponData {
    // A melee weapon, which hits by contact.
    bool CanSelfAtk() const;

    // The weapon's own row; never null.
    const StaticData::SDWeapon* sdWeapon = nullptr;
    // The row of the bullets it fires; null when it names none or one that does not exist.
    const StaticData::SDBullet* sdBullet = nullptr;
    // The row of its super skill; null when it names none or one that does not exist.
    const StaticData::SDWeaponBigMove* sdBigMove = nullptr;
};

} // namespace Zor
