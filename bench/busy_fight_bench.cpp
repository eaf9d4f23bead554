// A busy fight on the shipped fighter test arena, played by the arena's own driver: ten fighters of
// the shipped templates circling, fifty bullets of the shipped rows kept in flight from the bullet
// pool, each fired from one fighter at another, a fighter with the arena's vacuum holding another
// (caught again whenever a hold ends), and the arena's wooden fence bursting under rockets just as the
// measured frames begin. Measured per frame of one fixed step, against the same ten characters of the
// shipped templates built and walked on Bullet alone.
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "fighters/scenery/WallBoom.h"
#include "fighters/scenery/WallBoomChild.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/debug/RoleTestDriver.h"
#include "game/pools/BulletPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include "bench/support/ArenaFighters.h"
#include "bench/support/ArenaScope.h"
#include "bench/support/Circling.h"
#include "bench/support/RawFighterRun.h"
#include "bench/support/ShippedArena.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kFighters = 10;
constexpr int kBulletsInFlight = 50;
constexpr int kSteps = 250;
constexpr float kStep = 0.02f;
// Steps that bring the fighters on Bullet alone into their stride.
constexpr int kRawWarmUpSteps = 100;
// Most steps the fighters take to land; then the fight runs until its bullets are all in flight.
constexpr int kMaxLandingSteps = 600;
constexpr int kFightWarmUpSteps = 60;
// The fighters drop in from just above their places, so the landing is short.
constexpr float kDropHeight = 0.5f;
// Bullets leave from chest height, a little in front of the shooter.
constexpr float kMuzzleHeight = 1.0f;
constexpr float kMuzzleReach = 0.8f;

// The fighters the arena lacks for ten.
const bench::FighterCopy kCopies[] = {
    {"Fighter", "Fighter2", {0.5f, 0.02f, 1}}, {"Fighter", "Fighter3", {0.5f, 0.02f, 3}},
    {"Rooster", "Rooster2", {4, 0.02f, 7}},    {"Rooster", "Rooster3", {-8, 0.02f, -6}},
    {"Wolf", "Wolf2", {-3, 0.02f, 5}},
};

// The fighter that takes up the arena's vacuum, and the one next to it that it holds. The two take no
// move input: only the hold moves them.
constexpr const char* kHolder = "Fighter2";
constexpr const char* kHeld = "Fighter3";
constexpr const char* kVacuum = "Vacuum_Ground";

// A shipped bullet row and a weapon that fires it.
struct Shot {
    const char* bulletID;
    const char* weaponID;
};

// The breakable wall that bursts, the spear row and weapon that burst it (the rocket slices walls
// instead), and where the spears start: in front of its first piece, one every few frames until it
// bursts.
constexpr const char* kWall = "WoodFence";
const Shot kWallShot = {"SpearBullet", "Spear"};
const glm::vec3 kWallShotOffset{0, 0.3f, -2.5f};
constexpr int kWallShotFrames = 5;
constexpr int kMaxWallFrames = 200;

// The shipped bullet rows the fighters fire in turn.
const Shot kShots[] = {{"Spit", "Saliva"}, {"Rocket", "Bazooka"}};

// The arena with ten fighters in its driver's list, none steered by the user (every fighter takes
// the bench's move input), dropping in from just above their places.
bool AddFighters(nlohmann::json& tree) {
    nlohmann::json* driverObject = bench::FindByName(tree["objects"], "RoleTestDriver");
    nlohmann::json* roles = bench::DriverRoles(tree);
    if (!driverObject || !roles) {
        return false;
    }
    (*driverObject)["components"][0]["dropHeight"] = kDropHeight;
    for (nlohmann::json& entry : *roles) {
        entry["realControll"] = false;
    }
    return bench::AddCopies(tree, kCopies) && roles->size() == kFighters;
}

// The busy arena and what keeps it busy.
class BusyFight {
public:
    // Builds the arena, lands its fighters, runs the fight until all its bullets are in flight and
    // goes on until the fence bursts; false when any of it fails.
    bool Build() {
        fighters_.clear();
        flying_.clear();
        step_ = 0;
        holdFrames_ = 0;
        std::optional<nlohmann::json> tree;
        if (!bench::OpenShippedContent("busy-fight", kStep) || !(tree = bench::ShippedArenaTree()) ||
            !AddFighters(*tree) || !bench::BuildArena(*tree)) {
            return false;
        }
        // The scene's driver sets its fighters up in its first frame.
        Runtime::Get().Frame(kStep);
        GameObject* driver = GameObject::Find("RoleTestDriver");
        if (!driver || !driver->GetComponent<Zor::RoleTestDriver>()) {
            return false;
        }
        for (const Zor::RoleTestEntry& entry : driver->GetComponent<Zor::RoleTestDriver>()->roles) {
            if (Zor::Role* role = entry.role.get(); role && role->isInit) {
                fighters_.push_back(role);
            }
        }
        const Zor::Main* main = Zor::Main::Instance.get();
        if (fighters_.size() != kFighters || !main || !main->poolMgrCollection) {
            return false;
        }
        for (int i = 0; i < kMaxLandingSteps && AnyLeafing(); ++i) {
            Runtime::Get().Frame(kStep);
        }
        if (!TakeUpVacuum()) {
            return false;
        }
        for (int i = 0; i < kFightWarmUpSteps; ++i) {
            Frame();
        }
        if (!BurstWall()) {
            return false;
        }
        holdFrames_ = 0;
        return !AnyLeafing() && flying_.size() >= kBulletsInFlight;
    }

    // One frame of the fight: every free fighter's move input turns a little, the bullets that ended are
    // replaced, the vacuum holds on, and the arena runs a frame of one physics step (in which some
    // bullets end again).
    void Frame() {
        for (std::size_t i = 0; i < fighters_.size(); ++i) {
            Zor::Role* role = fighters_[i].get();
            if (role && role->rInput && role != holder_.get() && role != held_.get()) {
                const glm::vec3 direction = bench::CirclingDirection(i, step_, kStep);
                role->rInput->SetOuterInput(direction.x, direction.z);
            }
        }
        std::erase_if(flying_,
                      [](const std::shared_ptr<Zor::BulletPoolObj>& entry) { return !Flying(*entry); });
        for (std::size_t tries = 0; flying_.size() < kBulletsInFlight && tries < fighters_.size(); ++tries) {
            Fire();
        }
        KeepHolding();
        Runtime::Get().Frame(kStep);
        ++step_;
    }

    int InFlight() const {
        return static_cast<int>(
            std::count_if(flying_.begin(), flying_.end(), [](const auto& entry) { return Flying(*entry); }));
    }

    int FightersInPlay() const {
        return static_cast<int>(std::count_if(fighters_.begin(), fighters_.end(), [](const auto& role) {
            return role && !role->IsDead && !role->IsOutside;
        }));
    }

    // Frames since the warm-up in which the vacuum held a fighter.
    int HoldFrames() const { return holdFrames_; }

private:
    static bool Flying(const Zor::BulletPoolObj& entry) {
        const Zor::Bullet* bullet = entry.bullet.get();
        return bullet && bullet->isInit && bullet->gameObject()->activeSelf();
    }

    bool AnyLeafing() const {
        return std::any_of(fighters_.begin(), fighters_.end(),
                           [](const auto& role) { return role && role->isLeafing; });
    }

    static Zor::Role* Fighter(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<Zor::Role>() : nullptr;
    }

    // The holder takes the vacuum lying on the arena into its hand.
    bool TakeUpVacuum() {
        Zor::Role* holder = Fighter(kHolder);
        GameObject* ground = GameObject::Find(kVacuum);
        holder_ = holder;
        held_ = Fighter(kHeld);
        if (!holder || !holder->rWeapon || !ground || !ground->GetComponent<Zor::Weapon>() || !held_) {
            return false;
        }
        holder->rWeapon->GetWeapon(ground->GetComponent<Zor::Weapon>(), true);
        vacuum_ = holder->rWeapon->GetCurWeapon();
        Transform* body = held_->gameObject()->transform()->Find("Root/Body");
        heldBody_ = body ? body->gameObject()->GetComponent<Collider>() : nullptr;
        return vacuum_ && heldBody_;
    }

    // The fight goes on while spears strike the fence, until it bursts; false when it never does.
    bool BurstWall() {
        GameObject* object = GameObject::Find(kWall);
        Zor::WallBoom* wall = object ? object->GetComponent<Zor::WallBoom>() : nullptr;
        if (!wall || wall->childsList.empty() || !wall->childsList.front()) {
            return false;
        }
        const Zor::WallBoomChild* piece = wall->childsList.front().get();
        const glm::vec3 from = piece->transform()->position() + kWallShotOffset;
        const glm::vec3 dir = Framework::MathUtil::Normalize(-Framework::MathUtil::ClearY(kWallShotOffset));
        for (int i = 0; i < kMaxWallFrames && !Burst(*wall); ++i) {
            if (i % kWallShotFrames == 0) {
                Fire(kWallShot, fighters_.front().get(), from, dir);
            }
            Frame();
        }
        return Burst(*wall);
    }

    static bool Burst(const Zor::WallBoom& wall) {
        return std::any_of(wall.childsList.begin(), wall.childsList.end(), [](const auto& piece) {
            return piece && piece->rigid && !piece->rigid->isKinematic();
        });
    }

    // A vacuum whose hold ended catches its fighter again, touched as by its contact relay.
    void KeepHolding() {
        Zor::Weapon* vacuum = vacuum_.get();
        Zor::Role* held = held_.get();
        if (!vacuum || !held || held->IsDead || held->IsOutside || !heldBody_) {
            return;
        }
        if (!vacuum->Absorping()) {
            vacuum->TriggerEnterAction(heldBody_.get());
        }
        holdFrames_ += vacuum->Absorping() ? 1 : 0;
    }

    // The next fighter after that index that is not in the vacuum's hold: a hit on either of the two
    // would end the hold.
    Zor::Role* TargetAfter(std::size_t idx) const {
        for (std::size_t step = 1; step < fighters_.size(); ++step) {
            Zor::Role* role = fighters_[(idx + step) % fighters_.size()].get();
            if (role && role != held_.get() && role != holder_.get()) {
                return role;
            }
        }
        return nullptr;
    }

    // The next fighter in turn shoots the next shipped bullet row at a fighter after it; a fighter out
    // of play lets its turn pass.
    void Fire() {
        const std::size_t shooterIdx = nextShooter_++ % fighters_.size();
        Zor::Role* shooter = fighters_[shooterIdx].get();
        Zor::Role* target = TargetAfter(shooterIdx);
        if (!shooter || !target || !shooter->rCurPosRoot || !target->rCurPosRoot || shooter->IsDead) {
            return;
        }
        const glm::vec3 at = shooter->rCurPosRoot->position();
        const glm::vec3 dir =
            Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(target->rCurPosRoot->position() - at));
        Fire(kShots[nextShot_++ % std::size(kShots)], shooter,
             at + glm::vec3(0, kMuzzleHeight, 0) + dir * kMuzzleReach, dir);
    }

    // A bullet of that row from the pool, armed for a flight from that point.
    void Fire(const Shot& shot, Zor::Role* owner, const glm::vec3& from, const glm::vec3& dir) {
        Zor::BulletGenerData request;
        request.bulletID = shot.bulletID;
        request.weaponID = shot.weaponID;
        request.ownedRole = owner;
        request.initPosition = from;
        request.initForward = dir;
        if (auto entry = Zor::Main::Instance->poolMgrCollection->GenerateBullet(request);
            entry && Flying(*entry)) {
            flying_.push_back(entry);
        }
    }

    // The ten fighters in the driver's order.
    std::vector<Ref<Zor::Role>> fighters_;
    // The vacuum in the holder's hand, the two fighters of the hold and the held one's body collider.
    Ref<Zor::Weapon> vacuum_;
    Ref<Zor::Role> holder_;
    Ref<Zor::Role> held_;
    Ref<Collider> heldBody_;
    // Frames since the warm-up in which the vacuum held its fighter.
    int holdFrames_ = 0;
    // The pool entries of the bullets fired and not yet known to have ended.
    std::vector<std::shared_ptr<Zor::BulletPoolObj>> flying_;
    // Frames of the fight so far; the move input turns with it.
    int step_ = 0;
    // Whose turn it is to shoot, and which row it fires.
    std::size_t nextShooter_ = 0;
    std::size_t nextShot_ = 0;
};

void ReportPerStep(benchmark::State& state) {
    state.counters["per_step_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSteps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_BusyFight(benchmark::State& state) {
    bench::ArenaScope scope;
    BusyFight fight;
    double inFlight = 0;
    double holding = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fight.Build()) {
            state.SkipWithError("the busy arena did not start: build the shipped_content target");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            fight.Frame();
            inFlight += fight.InFlight();
        }
        holding += fight.HoldFrames();
    }
    ReportPerStep(state);
    // Fighters blown off the platform or bullets left unfired would make the fight cheaper; the
    // counters show how busy it stayed.
    state.counters["fighters_in_play"] = fight.FightersInPlay();
    const double frames = static_cast<double>(state.iterations()) * kSteps;
    state.counters["bullets_in_flight"] = inFlight / frames;
    state.counters["holding_share"] = holding / frames;
}

// The fight's ten, five fighters, three roosters and two wolves of the shipped templates, built on
// Bullet alone and walking their circles as long.
void BM_BusyFightFightersOnRawBullet(benchmark::State& state) {
    const std::string roles = std::string(VUROVIR_SOURCE_DIR) + "/content/Assets/ABData/Prefabs/Roles/";
    std::vector<std::string> templates = bench::FighterTemplates(5);
    templates.insert(templates.end(), 3, roles + "Rooster.prefab");
    templates.insert(templates.end(), 2, roles + "Wolf.prefab");
    bench::TimeRawFighters(state, templates, kRawWarmUpSteps, kSteps, kStep);
}

BENCHMARK(BM_BusyFight)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BusyFightFightersOnRawBullet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
