#pragma once

#include "data/static/StaticTable.h"

#include <functional>

namespace StaticData {

// A card of the cup track: the cups it needs and its free and extra awards.
class SDBattleCard : public StaticTable<SDBattleCard> {
public:
    VUROVIR_STATIC_ROW(SDBattleCard)

    // The card the home gift marker shows: walking in file order, the first card within the player's cups
    // whose free award is not taken yet; null once a card needs more cups, or past the last card.
    static const SDBattleCard* FindGift(int cups,
                                        const std::function<bool(const SDBattleCard&)>& freeAwardTaken);
    // The card before this one (id number - 1), or null for the first.
    static const SDBattleCard* GetPrevious(const SDBattleCard& card);
    // How far the cups have come from the previous card (0 cups for the first) to this one, 0 to 1.
    static float GetFill(const SDBattleCard& card, int cups);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDBattleCard>;
