/*
 * Numbers the furniture slots; HomeArchives stores these numbers as keys in the home document, so
 * changing one would move furniture in existing saves.
 */
#pragma once

namespace Zor {

// The furniture slots of the home island.
enum class EHomePlace {
    LivingRoomZhuozi = 0,
    LivingRoomShafa = 1,
    LivingRoomYinshuiji = 2,
    LivingRoomDianshi = 3,
    LivingRoomDianshigui = 4,
    LivingRoomBingxiang = 5,
    LivingRoomDeng = 6,
    LivingRoomXiegui = 7,
    LivingRoomChuang = 8,
    LivingRoomChaji = 9,
    LivingRoomKongtiao = 10,
    LivingRoomChuangtougui1 = 11,
    LivingRoomJiaota = 12,
    LivingRoomYugang = 13,
    LivingRoomKongtiao1 = 14,
};

} // namespace Zor
