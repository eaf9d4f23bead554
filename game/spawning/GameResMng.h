#pragma once

#include "framework/countdowns/CountdownData.h"
#include "framework/events/Callback.h"
#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace StaticData {
class SDMapItem;
class SDNormalFightGener;
} // namespace StaticData

namespace Zor {

class Diamond;
class GameRuleMng;
class MapItem;
class Player;
class Rider;
class Role;

// The round's population manager, on the scene's configuration object: at each game start it places
// the user's fighter, chooses and makes the opponents, roosters and wolves, hands out the starting
// diamonds and spawns map items on a timer; it steps every character. Its lists are what the rules,
// the AI and the screens read.
class GameResMng : public engine::Behaviour {
public:
    GameResMng();
    ~GameResMng() override;

    void Fields(engine::FieldVisitor& visitor) override;
    // The opponents' slots go with the scene: they leave the game's slot map first.
    void OnDestroy() override;

    // Each character's frame step.
    virtual void OnUpdate();
    // Each character's physics step.
    virtual void OnFixedUpdate();
    // The round's set-up, before the game starts.
    virtual void Init();
    // The game has started: the characters are made and drop in.
    virtual void OnGameStart();
    // The game has ended.
    virtual void OnGameEnd();

    // The user won: leftover map items go, the win diamonds are pulled in.
    void OnSelfWinGame();
    // Two fighters are left: map items come faster, anywhere on the ground.
    void StartQuickGenerMapItem();
    void StopGenerMapItem();
    // A coin of the home coin rain was taken: it counts addCount times the multiplier, whole coins.
    void HomeEatCoin(int addCount);
    // A multiplier gate was passed: what is taken after it counts plusMulti times as much.
    void HomeEatCoinMulti(float plusMulti);
    // Places the coin drop for a fight's finishing rank above the home landing spot, with the user's
    // drop height it needs; without a drop for that fight and rank, the lowest drop height and no drop.
    void GenerateHomeCoin(int rank);
    // Makes one wolf at the position.
    Role* GenerWildAnimal(const std::string& id, const glm::vec3& pos);
    // The map-item row of that item and level.
    const StaticData::SDMapItem* GetMapItemData(const std::string& id, int lv) const;
    // The opponent pick of an opponent rule: in order, at random, or none (-1).
    static int GetEnemyGenerIdx(int ruleID, int curIdx, int rolePoolCount);

    // The arena floor: moved to the Block layer after a win, rescaled by the shrinking circle.
    engine::Ref<engine::Collider> groundCollider;
    // Kept for the scene data; nothing reads it.
    std::vector<engine::Ref<Rider>> riders;
    // The win object's template name under "Assets/ABData/Prefabs/UI/".
    std::string winObjName;
    // Hidden at the win, and winTime after it.
    std::vector<engine::Ref<engine::GameObject>> roleStartWinHiding;
    std::vector<engine::Ref<engine::GameObject>> roleEndWinHiding;
    // Its children are the map-item spawn points.
    engine::Ref<engine::Transform> mapItemGenerParent;
    // All map-item spawn points.
    std::vector<engine::Ref<engine::Transform>> totalMapItemGenerPoints;
    // Fighters still in: filled as a slot takes its character, emptied by deaths.
    std::vector<engine::Ref<Role>> aliveRoles;
    // Every fighter of this game, the user first; it never shrinks during a game, and a destroyed
    // fighter's entry reads null.
    std::vector<engine::Ref<Role>> mainRoles;
    // Roosters and wolves.
    std::vector<engine::Ref<Role>> litAnimals;
    std::vector<engine::Ref<Role>> wildAnimals;
    // Diamonds and map items lying in the arena.
    std::vector<engine::Ref<Diamond>> aliveDiamonds;
    std::vector<engine::Ref<MapItem>> aliveMapItems;
    // Free map-item spawn points.
    std::vector<glm::vec3> canGenerMapItemPoints;
    // The rule manager's spawn points for this game.
    std::vector<glm::vec3> unusedPointsList;
    // The AI strength standard of this game.
    static int standardAIEvaluation;
    // Coins taken on the user's fall home in this home game, multiplied.
    int eatCoinCount = 0;
    // What a coin taken now counts: the product of the gates passed.
    float eatCoinMutiple = 1;
    // Raised with each amount added to eatCoinCount.
    Framework::MulticastAction<int> EatCoinAction;
    // A coin drop was placed for this landing.
    bool isGenerCoin = false;
    // Raised when all characters of a game start exist.
    Framework::MulticastAction<> GenerRoleCompletedAction;
    // The opponent row matched by cups (not shifted).
    const StaticData::SDNormalFightGener* normalfightGener = nullptr;
    // Extra local players still to place (debug multi-player).
    int resumeSelfPlayerCount = 0;
    // The map-item countdown and its interval in seconds.
    int32_t mapItemGenerCDIdx = -1;
    float mapItemGenerTime = 0;
    // Quick mode: two fighters left, items anywhere on the ground.
    bool quickGenerMapItem = false;
    // The map-item countdown's callback, made by Init.
    Framework::CountdownCallback CircleGenerMapItemAction;

    // The AI strength standard for the stored cups and the difficulty step.
    void SetAIEva();

private:
    // The user's fighter placed or made, then the opponents of the game type.
    void InitRoles(GameRuleMng& rules);
    void InitSelfRole();
    void NormalFightGenerEnemies(const GameRuleMng& rules);
    void BonusGameGenerEnemies();
    // Makes the opponent of a pick at the plain spawn point of its player index.
    void GenerateEnemyRole(const std::string& roleID, int playerIdx);
    // The opponent's slot, its entry in the slot map and the fighter list, and a random outfit.
    void InitEnemy(Role& role, int playerIdx, const std::string& roleID);
    // Roosters, then wolves, of the matched row at random arena points.
    void InitAnimals(const GameRuleMng& rules);
    // The character of that role made at the position, not yet set up; null without a row or template.
    static Role* CreateRole(const std::string& roleID, const glm::vec3& pos);
    // The drop-in height of a fighter's first game and of a landing at home without a coin drop.
    static float LowestDropHeight();
    // Spawn position k: the k-th spawn point (the last one past the end), raised to the drop-in height.
    glm::vec3 SpawnPos(int k, bool raised) const;
    // The drop-in of every character and the game's screens, music and name labels.
    void StartRoles();
    void OpenScreen(int32_t uiType) const;
    static void PlayRandomMusic(const char* key);
    void InitNames();

    void StartGenerMapItem();
    // The map-item countdown restarted at that interval, repeating forever.
    void RestartMapItemCountdown(float interval);
    void CircleGenerMapItem(const std::any& param);
    // Where the next map item goes; false when there is no place for one.
    bool TryGetMapItemPoint(glm::vec3& point);
    // The win diamonds made and every diamond sent toward the winner.
    void AbsorpAllRes();

    // The home coin counters back to a new home game's start.
    void ResetHomeCoins();

    // The opponents' slots of this game.
    std::vector<std::unique_ptr<Player>> enemyPlayers_;
};

} // namespace Zor
