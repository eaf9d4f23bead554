/*
 * Fills the in-memory state of the six archives one after another, so the documents they read have
 * to be loaded before this runs.
 */
#include "data/archives/Archives.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/BattleCardArchive.h"
#include "data/archives/DressArchive.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"

namespace Zor {

void Archives::Init() {
    PlayerArchive::Init();
    WeaponArchives::Init();
    DressArchive::Init();
    HomeArchives::Init();
    BattleCardArchive::Init();
    AdsArchive::Init();
}

} // namespace Zor
