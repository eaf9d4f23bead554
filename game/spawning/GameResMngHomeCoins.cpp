// The spawning manager's home coin rain: the counters and the coin drop of a landing. The coins are
// shown as they are caught, never added to the player's gold.
#include "game/spawning/GameResMng.h"

#include "data/static/SDDropCoin.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/rules/GameRuleMng.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace Zor {

namespace {

// Where the coin-drop templates live; a row's prefabPath names one.
constexpr const char* kDropCoinPath = "Assets/ABData/Prefabs/DropCoin/";

GameRuleMng* Rules() {
    const Main* main = Main::Instance.get();
    return main ? main->gameRuleMng.get() : nullptr;
}

// The whole part of value, held within an int: many gates would otherwise push it past any int.
int WholeInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

// The user's landing spot at home, at ground level: the first spawn point, or the origin without one.
glm::vec3 LandingSpot(const GameRuleMng* rules) {
    if (!rules || rules->rebirthPointsList.empty()) {
        return glm::vec3(0);
    }
    const glm::vec3& point = rules->rebirthPointsList.front();
    return {point.x, 0, point.z};
}

} // namespace

void GameResMng::ResetHomeCoins() {
    eatCoinCount = 0;
    eatCoinMutiple = 1;
    isGenerCoin = false;
    if (GameRuleMng* rules = Rules()) {
        rules->birthY = LowestDropHeight();
    }
}

void GameResMng::HomeEatCoin(int addCount) {
    const int added = WholeInt(static_cast<double>(addCount) * eatCoinMutiple);
    eatCoinCount = WholeInt(static_cast<double>(eatCoinCount) + added);
    EatCoinAction.Invoke(added);
}

void GameResMng::HomeEatCoinMulti(float plusMulti) {
    eatCoinMutiple *= plusMulti;
}

void GameResMng::GenerateHomeCoin(int rank) {
    GameRuleMng* rules = Rules();
    const int fighters = Main::Instance ? Main::Instance->lastFightPlayerCount : 0;
    const StaticData::SDDropCoin* row = StaticData::SDDropCoin::Find(fighters, rank);
    engine::GameObject* drop = nullptr;
    if (row) {
        const std::string path = kDropCoinPath + row->prefabPath;
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        drop = loader ? loader->InstantiatePrefab(path, LandingSpot(rules), glm::quat(1, 0, 0, 0)) : nullptr;
        if (!drop) {
            engine::Log::Error("GameResMng: the coin drop " + path + " of SDDropCoin row " + row->id +
                               " cannot be made; the user drops in without coins");
        }
    }
    isGenerCoin = drop != nullptr;
    if (rules) {
        rules->birthY = drop ? static_cast<float>(row->birthY) : LowestDropHeight();
    }
}

} // namespace Zor
