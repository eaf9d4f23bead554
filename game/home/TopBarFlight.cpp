/*
 * Gathers what a flight needs, the start anchor, the target counter and the icon count, and hands
 * it to the shared effect helper together with the burst to run on arrival. The bar is looked up
 * again by each call and each burst, since it can close in between. A null anchor or counter ends
 * the call before anything flies.
 */
#include "game/home/TopBarFlight.h"

#include "framework/events/Callback.h"
#include "framework/util/Util.h"
#include "screens/top/UITopHandler.h"

#include "engine/ui/core/RectTransform.h"

#include <algorithm>

namespace Zor {

namespace {

// The burst at the counter an icon reached; the bar may have closed while it flew.
void DiamondBurst() {
    if (UITopHandler* top = UITopHandler::Get(); top && top->diamond()) {
        top->PlayDiamondEffect();
    }
}

void GoldBurst() {
    if (UITopHandler* top = UITopHandler::Get(); top && top->goldCoin()) {
        top->PlayGoldEffect();
    }
}

void Fly(const char* icon, int amount, engine::RectTransform* target, Framework::Callback<> burst) {
    engine::RectTransform* start = TopBarFlight::Anchor();
    if (amount <= 0 || !start || !target) {
        return;
    }
    Framework::Util::PlayGoldEffect(icon, TopBarFlight::IconCount(amount), target, start, std::move(burst));
}

} // namespace

int TopBarFlight::IconCount(int amount) {
    // The tier's count is a ceiling, not the result: 8 gives 8 icons, 150 gives 15, 201 gives 26
    // and 501 gives 40, while a negative amount gives 0.
    const int icons = amount <= 200 ? 15 : amount <= 500 ? 26 : 40;
    return std::clamp(amount, 0, icons);
}

engine::RectTransform* TopBarFlight::Anchor() {
    UITopHandler* top = UITopHandler::Get();
    return top ? top->effectRT() : nullptr;
}

bool TopBarFlight::PlaceAnchor(glm::vec2 anchoredPosition) {
    engine::RectTransform* anchor = Anchor();
    if (!anchor) {
        return false;
    }
    anchor->SetAnchoredPosition(anchoredPosition);
    return true;
}

void TopBarFlight::FlyDiamonds(int amount) {
    UITopHandler* top = UITopHandler::Get();
    Fly(kDiamondIcon, amount, top ? top->diamond() : nullptr, Framework::Callback<>::Bind<&DiamondBurst>());
}

void TopBarFlight::FlyGold(int amount) {
    UITopHandler* top = UITopHandler::Get();
    Fly(kGoldIcon, amount, top ? top->goldCoin() : nullptr, Framework::Callback<>::Bind<&GoldBurst>());
}

} // namespace Zor
