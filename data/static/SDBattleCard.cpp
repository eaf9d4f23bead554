/*
 * Instantiates the card table and answers questions about a player's place on the track, relying
 * on file order for gifts and on numeric ids for neighbours.
 */
#include "data/static/SDBattleCard.h"

#include <algorithm>
#include <charconv>
#include <string>

template class StaticData::StaticTable<StaticData::SDBattleCard>;

namespace StaticData {

const SDBattleCard* SDBattleCard::FindGift(int cups,
                                           const std::function<bool(const SDBattleCard&)>& freeAwardTaken) {
    for (const SDBattleCard& card : dataList) {
        // Stopping here needs rows in rising cups; a cheaper card further down would be missed.
        if (card.cups > cups) {
            return nullptr;
        }
        if (!freeAwardTaken(card)) {
            return &card;
        }
    }
    return nullptr;
}

const SDBattleCard* SDBattleCard::GetPrevious(const SDBattleCard& card) {
    int number = 0;
    const auto [end, error] = std::from_chars(card.id.data(), card.id.data() + card.id.size(), number);
    // The whole id must be a number: "12a" parses as 12 but leaves end short.
    if (error != std::errc() || end != card.id.data() + card.id.size()) {
        return nullptr;
    }
    return GetData(std::to_string(number - 1));
}

float SDBattleCard::GetFill(const SDBattleCard& card, int cups) {
    const SDBattleCard* previous = GetPrevious(card);
    const int from = previous == nullptr ? 0 : previous->cups;
    if (cups >= card.cups) {
        return 1;
    }
    // Keeps the division below from a zero or negative span.
    if (card.cups <= from) {
        return 0;
    }
    // From 100 to 300, 150 cups give 50 / 200 = 0.25.
    return std::clamp(static_cast<float>(cups - from) / static_cast<float>(card.cups - from), 0.0f, 1.0f);
}

} // namespace StaticData
