/*
 * Tests the rows of the loaded static tables against each other and against the ids, keys and list
 * lengths written down here. TableRules::Check passes one Checker through seven groups of checks,
 * which loop over the rows and call its helpers. A broken rule appends a Violation and the run
 * goes on, so one call reports problems from all groups, in the order the groups ran. The row
 * classes' static data is the only input, so the tables have to be loaded before Check is called.
 */
#include "data/static/TableRules.h"

#include "data/static/SDAICups.h"
#include "data/static/SDAIWeapon.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDBuilding.h"
#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDress.h"
#include "data/static/SDDropCoin.h"
#include "data/static/SDGrade.h"
#include "data/static/SDGuide.h"
#include "data/static/SDHome.h"
#include "data/static/SDLaguage.h"
#include "data/static/SDLitAnimal.h"
#include "data/static/SDMainRole.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDMapItemConst.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightAI.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRank.h"
#include "data/static/SDRole.h"
#include "data/static/SDRoosterAI.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "data/static/SDWeaponUpgrade.h"
#include "data/static/SDWildAnimal.h"
#include "data/static/SDWildAnimalAI.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace StaticData {

namespace {

// The highest upgrade level; rows above it are talents.
constexpr int kMaxLvl = 13;
// The guide step value that means the tutorial is over; no row has it.
constexpr std::string_view kGuideFinish = "finish";

// Selects one of the three lists of an SDConstant row: intValues, floatValues or stringValues.
enum class ListKind { Int, Float, String };

// A designer constant the code reads: its key, the list it reads and how many items it indexes.
struct ConstantKey {
    std::string_view key;
    ListKind list;
    // The least length the list may have; a longer list passes. With 0 the row must still exist,
    // but its list may be empty.
    size_t items;
};

constexpr ConstantKey kConstantKeys[] = {
    {"RoleMaxEnergy", ListKind::Int, 1},
    {"AIBigMoveEnergyMulti", ListKind::Float, 1},
    {"DefenseCount", ListKind::Int, 1},
    {"DefenseTime", ListKind::Float, 1},
    {"DefenseInterval", ListKind::Float, 1},
    {"RoleLeafingHrztalSpeed", ListKind::Int, 1},
    {"RoleFallingHrztalSpeed", ListKind::Int, 1},
    {"AIFallingHrztalSpeed", ListKind::Int, 1},
    {"RoleLeafingVerticalSpeed", ListKind::Int, 1},
    {"RoleFallingVerticalSpeed", ListKind::Int, 1},
    {"FloorAprMove", ListKind::Float, 1},
    {"AirAprMove", ListKind::Float, 1},
    {"RoleLeafingCameraLerp", ListKind::Float, 1},
    {"RoleLowestDropHeight", ListKind::Int, 1},
    {"RemoveFromWallForce", ListKind::Int, 1},
    {"DiamondRebirthCount", ListKind::Int, 1},
    {"DiamondRebirthDistance", ListKind::Float, 2},
    {"DiamondRebirthTime", ListKind::Float, 1},
    {"WeaponRebirthTime", ListKind::Float, 1},
    {"WeaponRebirthDistance", ListKind::Float, 1},
    {"BallHitForceMulti", ListKind::Float, 1},
    {"BigMoveSlowTime", ListKind::Float, 1},
    {"BigMoveSlowTimeMulti", ListKind::Float, 1},
    {"BigMoveBgMusicVolume", ListKind::Float, 1},
    {"BgBigMoveAudioSpeed", ListKind::Float, 1},
    {"HitCameraShowTime", ListKind::Float, 1},
    {"AudioMaxDistance", ListKind::Int, 1},
    {"MinMatchingTime", ListKind::Float, 1},
    {"MaxMatchingTime", ListKind::Float, 1},
    {"MatchTip", ListKind::Int, 1},
    {"AIOriginEvaluation", ListKind::Float, 1},
    {"AIDiffRatio", ListKind::Float, 1},
    {"AIChangeTargetPercent", ListKind::Float, 1},
    {"AIChangeTargetDisRatio", ListKind::Float, 1},
    {"MaxMapItemGenerCount", ListKind::Int, 1},
    {"QuickMapItemGenerTime", ListKind::Float, 1},
    {"ExtraDiamondsCount", ListKind::Int, 1},
    {"BattleMusic", ListKind::String, 0},
    {"HomeMusic", ListKind::String, 0},
    {"InitDress", ListKind::String, 1},
    {"BridgePrice", ListKind::Int, 1},
    {"CollectDiamondTime", ListKind::Float, 1},
    {"GoldSpeedUpTime", ListKind::Float, 1},
    {"DoubleCupCnt", ListKind::Float, 1},
    {"DoubleDiamondBattleCnt", ListKind::Float, 1},
    {"InterstitialAdCnt", ListKind::Int, 2},
};

// Text keys the code asks the language table for by name.
constexpr std::string_view kTextKeys[] = {
    "tuisong_1",
    "UITask_Home",
    "LeftBasketBall",
    "CanCollect",
    "UINotice_Jinbibugou",
    "UINotice_Baoshibuzu",
    "UINotice_dazhaojiesuo",
    "UIHomeItemPanel_Confirm_Text_01",
    "UIHomeItemPanel_Confirm_Text_02",
    "UIHomeItemPanel_Confirm_Text_03",
    "UIHomeItemPanel_Confirm_Content_Text_01",
    "UIHomeItemPanel_Confirm_Content_Text_02",
    "UIHomeItemPanel_Confirm_Content_Text_03",
    "UIHomeItemPanel_Confirm_Content_Text_04",
    "UIHomeItemPanel_Confirm_Content_Text_05",
    "NeedWeapon",
    "NeedWeaponSix",
    "sdguide_desc_tiaoxia",
    "UIWeaponItemPanel_GoldSpeedUp_Text",
    "UIWeaponItemPanel_AdsSpeedUp_TimeText",
    "LevelTo6Tips",
    "WeaponTryReplaceTip",
    "WeaponDetailAdsTip",
    "TakeOff",
    "Equip",
    "UISuperSkill_Finished_Text",
    "UISuperSkill_Bottom_Text",
    "UISuperSkill_Talent_Text",
    "UISuperSkill_Unlock_Text",
    "NewWeaponAdsUnlock",
    "NewWeaponAdsUpgrade",
    "UIBattle_SelfKillCount",
    "UIMatching_MatchingBar_MatchInfo",
    "moreCupUnlock",
    "NewSkin",
    "NewScene",
    "NewBuff",
    "NewDiaoXiang",
    "DefenseDesc",
    "GetFromBattleCard",
    "WeapoonTryFree",
    "tryWeaponSucceed",
    "zhuanpan_upgrade",
    "RenameIsNull",
    "RenameLengthError",
    "RenameInvalid",
    "RenameSucceed",
    "upgrade_grade",
    "UIBuildingPanel_Finish_Text",
    "UIBaksetballPanel_Text",
    "UICircleTips_Text_yigui",
    "UICircleTips_Text_wuqi",
    "UICircleTips_Text_Weapon",
    "UICircleTips_Text_bonus",
    "UICircleTips_Text_SpeedUpWeapon",
    "UICircleTips_Text_BattleCard",
    // The weapon properties, by their EWeaponProperty member names.
    "addSpeed",
    "singleAtkBulletCnt",
    "atkInterval",
    "hitTime",
    "hitForce",
    "energyPlus",
    "continueTime",
    "hitForceDecay",
};

// Each of these needs an SDGuide row. They are looked up exactly as written, so a spelling such as
// "pushCion" can change only together with the id in the table.
constexpr std::string_view kGuideSteps[] = {"firstBattle",   "secondBattle", "thirdBattle", "forthBattle",
                                            "buildBridge",   "closet",       "buyWeapon",   "collectDiamond",
                                            "upgradeWeapon", "pushCion",     "firstDress"};

// Award kinds of the battle cards whose list column names another table's row.
constexpr int kAwardSkin = 3;
constexpr int kAwardBuff = 6;
constexpr int kAwardBigTuiTui = 10;
// Valid award types run from 0 to 12, one below this count.
constexpr int kAwardTypeCount = 13;

// AI kinds whose rows live in a table of their own.
constexpr int kAINormalFight = 1;
// CheckRoles looks up aiID only for the kinds named here; a role of another kind passes without a
// lookup.
constexpr int kAILitAnimal = 3;
constexpr int kAIWildAnimal = 4;

// Values of bigMoveType that need more columns: 2 reads one float parameter, 5 reads two, and 4
// names two weapons. CheckWeapons asks nothing extra of other values.
constexpr int kBigMoveCDDecrease = 2;
constexpr int kBigMoveChangeWeapon = 4;
constexpr int kBigMoveAbsorpMultiRoles = 5;
// Hits of one attacker the rooster compares: the first and the third.
constexpr int kCrazyBeHitCount = 3;

// Collects the violations and holds the tests the groups share. RequireId reports against the
// table as a whole, since a missing row has no index, while Reference, Length and Text report
// against the row they were given.
class Checker {
public:
    std::vector<TableRules::Violation> violations;

    // The row index is the distance from the start of Row::dataList, so row must point at an
    // element of that vector and not at a copy: the third element gives 2. This is why the loops
    // below bind their rows by reference. For a null row the caller must name Row explicitly, as
    // it cannot be deduced from nullptr.
    template <class Row> void Fail(const Row* row, std::string_view column, std::string message) {
        const int index = row == nullptr ? -1 : static_cast<int>(row - Row::dataList.data());
        violations.push_back({std::string(Row::kTableName), index, std::string(column), std::move(message)});
    }

    template <class Row> void RequireIds(std::initializer_list<std::string_view> ids) {
        for (std::string_view id : ids) {
            RequireId<Row>(id);
        }
    }
    template <class Row> void RequireId(std::string_view id) {
        if (Row::GetData(id) == nullptr) {
            Fail<Row>(nullptr, "id", "the game names \"" + std::string(id) + "\", which has no row");
        }
    }

    // A reference from a column to a row of another table; the empty string refers to nothing.
    template <class Target, class Row>
    void Reference(const Row& row, std::string_view column, const std::string& id, bool emptyAllowed = true) {
        // An empty id passes only while emptyAllowed is true; otherwise it is looked up like any
        // other id.
        if ((id.empty() && emptyAllowed) || Target::GetData(id) != nullptr) {
            return;
        }
        Fail(&row, column, "\"" + id + "\" names no " + std::string(Target::kTableName) + " row");
    }

    // The length must match exactly, so a list that is too long is reported as well.
    // CheckConstants differs here, as it accepts longer lists.
    template <class Row, class Item>
    void Length(const Row& row, std::string_view column, const std::vector<Item>& list, size_t length) {
        if (list.size() != length) {
            Fail(&row, column,
                 "holds " + std::to_string(list.size()) + " items where " + std::to_string(length) +
                     " are read");
        }
    }

    // An empty key is not excused, so callers with an optional text must test for that first, as
    // CheckHome does for the names on battle cards.
    template <class Row> void Text(const Row& row, std::string_view column, const std::string& key) {
        Reference<SDLaguage>(row, column, key, false);
    }
};

void CheckWeapons(Checker& check) {
    check.RequireIds<SDWeapon>(
        {"Shield", "Spear", "CoinPusher", "CoinPusher2", "WolfMouse", "FlashLight", "Saliva", "Saliva1"});
    check.RequireId<SDAIWeapon>("Null");
    check.RequireId<SDBullet>("Flashlight");
    for (const SDWeapon& weapon : SDWeapon::dataList) {
        // Levels start at 1 and include kMaxLvl. Each missing level is reported on its own, so a
        // weapon without any upgrade rows adds 13 violations.
        for (int level = 1; level <= kMaxLvl; ++level) {
            if (SDWeaponUpgrade::GetData(weapon.id, level) == nullptr) {
                check.Fail(&weapon, "id",
                           "has no SDWeaponUpgrade row " + weapon.id + "_" + std::to_string(level));
            }
        }
        // The AI settings of a weapon are found under the weapon's own id, so adding a weapon
        // means adding an SDAIWeapon row too.
        check.Reference<SDAIWeapon>(weapon, "id", weapon.id, false);
        // These three columns may be empty, which means the weapon has no such link; a filled one
        // must name an existing row.
        check.Reference<SDBullet>(weapon, "bulletID", weapon.bulletID);
        check.Reference<SDWeaponBigMove>(weapon, "bigMoveID", weapon.bigMoveID);
        check.Reference<SDWeapon>(weapon, "nextWeapon", weapon.nextWeapon);
        check.Length(weapon, "shootLineOffset", weapon.shootLineOffset, 3);
        check.Text(weapon, "name", weapon.name);
    }
    for (const SDWeaponBigMove& bigMove : SDWeaponBigMove::dataList) {
        // The type decides which columns are required. For a weapon change both ids must be filled
        // and exist, so neither may be left empty.
        if (bigMove.bigMoveType == kBigMoveChangeWeapon) {
            check.Reference<SDWeapon>(bigMove, "newWeaponID", bigMove.newWeaponID, false);
            check.Reference<SDWeapon>(bigMove, "originWeaponID", bigMove.originWeaponID, false);
        } else if (bigMove.bigMoveType == kBigMoveCDDecrease) {
            check.Length(bigMove, "floatParams", bigMove.floatParams, 1);
        } else if (bigMove.bigMoveType == kBigMoveAbsorpMultiRoles) {
            check.Length(bigMove, "floatParams", bigMove.floatParams, 2);
        }
    }
}

void CheckRoles(Checker& check) {
    check.RequireIds<SDRole>({"VuroVir", "Rooster", "Wolf"});
    check.RequireId<SDMainRole>("VuroVir");
    for (const SDRole& role : SDRole::dataList) {
        // A role may have no initial weapons at all, but an empty string inside the list is
        // reported.
        for (const std::string& weapon : role.initWeaponID) {
            check.Reference<SDWeapon>(role, "initWeaponID", weapon, false);
        }
        // aiType decides which table aiID points into. Kinds 3 and 4 also need a row under the
        // role's own id in the matching animal table, so one such role can add two violations.
        if (role.aiType == kAINormalFight) {
            check.Reference<SDNormalFightAI>(role, "aiID", role.aiID, false);
        } else if (role.aiType == kAILitAnimal) {
            check.Reference<SDRoosterAI>(role, "aiID", role.aiID, false);
            check.Reference<SDLitAnimal>(role, "id", role.id, false);
        } else if (role.aiType == kAIWildAnimal) {
            check.Reference<SDWildAnimalAI>(role, "aiID", role.aiID, false);
            check.Reference<SDWildAnimal>(role, "id", role.id, false);
        }
    }
    for (const SDNormalFightAI& ai : SDNormalFightAI::dataList) {
        check.Length(ai, "traceTime", ai.traceTime, 2);
        check.Length(ai, "traceInterval", ai.traceInterval, 2);
    }
    for (const SDRoosterAI& ai : SDRoosterAI::dataList) {
        check.Length(ai, "NormalthinkTime", ai.NormalthinkTime, 2);
        check.Length(ai, "crazyThinkTime", ai.crazyThinkTime, 2);
        // Tested for equality because the rule is tied to fixed positions among the hits: 4 is
        // reported just as 2 is.
        if (ai.crazyBeHitCount != kCrazyBeHitCount) {
            check.Fail(&ai, "crazyBeHitCount",
                       "must be 3: the first and the third recorded hits are compared");
        }
    }
    for (const SDWildAnimalAI& ai : SDWildAnimalAI::dataList) {
        check.Length(ai, "NormalthinkTime", ai.NormalthinkTime, 2);
    }
}

void CheckLineUps(Checker& check) {
    // Needs a test of its own, because the loop over this table further down reports nothing when
    // there are no rows.
    if (SDBonusGameGener::First() == nullptr) {
        check.Fail<SDBonusGameGener>(nullptr, "", "the coin round reads the first row, and there is none");
    }
    for (const SDNormalFightGener& gener : SDNormalFightGener::dataList) {
        // Only the number of items is checked here, not their values or order.
        check.Length(gener, "cupCount", gener.cupCount, 2);
        for (const std::string& role : gener.roles) {
            check.Reference<SDRole>(gener, "roles", role, false);
        }
    }
    for (const SDBonusGameGener& gener : SDBonusGameGener::dataList) {
        for (const std::string& role : gener.roles) {
            check.Reference<SDRole>(gener, "roles", role, false);
        }
    }
    for (const SDAICups& cups : SDAICups::dataList) {
        check.Length(cups, "cupCount", cups.cupCount, 2);
    }
    for (const SDDropCoin& drop : SDDropCoin::dataList) {
        check.Length(drop, "rank", drop.rank, 2);
    }
    for (const SDMatch& match : SDMatch::dataList) {
        check.Reference<SDWeapon>(match, "id", match.id, false);
        check.Reference<SDRole>(match, "aiId", match.aiId, false);
    }
    // Ranks are looked up by number from "1": a gap would hide the ranks after it.
    for (size_t i = 0; i < SDRank::dataList.size(); ++i) {
        // The row at index i must have the id i + 1, written without leading zeros. With the ids
        // 1, 2, 4 the row at index 2 is reported, because "3" is expected there, and rows after
        // the gap that keep counting from 4 are reported too.
        if (SDRank::dataList[i].id != std::to_string(i + 1)) {
            check.Fail(&SDRank::dataList[i], "id", "ranks must be numbered 1, 2, ... in order");
        }
    }
}

void CheckHome(Checker& check) {
    check.RequireIds<SDBuilding>({"LivingRoom", "Bedroom", "BasketballCourt"});
    check.RequireId<SDGrade>("23");
    check.RequireId<SDRandomNameConfigZh>("1");
    check.RequireId<SDRandomNameConfigEn>("1");
    for (std::string_view step : kGuideSteps) {
        check.RequireId<SDGuide>(step);
    }
    for (const SDGuide& guide : SDGuide::dataList) {
        check.Text(guide, "desc", guide.desc);
        // Follows nextStep from this guide until a row leads to "finish". With A to B to "finish",
        // the walk stops on B and passes. With A to B to A, the second visit to A fails to insert
        // into seen, which ends the loop on a row that does not lead to "finish", so the guide is
        // reported. Each guide is walked separately, so one broken link is reported for all steps
        // that lead into it.
        std::set<std::string_view> seen;
        const SDGuide* step = &guide;
        // The order of the tests matters: the null test guards the two after it, and "finish" has
        // to be caught before the lookup because it names no row.
        while (step != nullptr && step->nextStep != kGuideFinish && seen.insert(step->id).second) {
            step = SDGuide::GetData(step->nextStep);
        }
        // A null step means some nextStep named no row; a step that is not null but does not lead
        // to "finish" means the walk came round in a loop.
        if (step == nullptr || step->nextStep != kGuideFinish) {
            check.Fail(&guide, "nextStep", "the steps from here never reach \"finish\"");
        }
    }
    for (size_t i = 0; i < SDBattleCard::dataList.size(); ++i) {
        const SDBattleCard& card = SDBattleCard::dataList[i];
        if (card.id != std::to_string(i + 1)) {
            check.Fail(&card, "id", "cards must be numbered 1, 2, ... in order");
        }
        // Cups must rise strictly: 100 followed by 100 is reported. The first card has no
        // predecessor and is skipped.
        if (i > 0 && card.cups <= SDBattleCard::dataList[i - 1].cups) {
            check.Fail(&card, "cups", "cards must need more cups than the card before");
        }
        // Runs the normal and the extra award through the same tests. The tuples hold pointers to
        // the strings so that they are not copied, and each string is taken whole as one id.
        for (const auto& [type, column, list] :
             {std::tuple{card.awardType, "awardList", &card.awardList},
              std::tuple{card.extraAwardType, "extraAwardList", &card.extraAwardList}}) {
            // The range is tested first, so 13 or a negative type is reported as such. Types
            // within the range that have no branch below pass without a look at the list column.
            if (type < 0 || type >= kAwardTypeCount) {
                check.Fail(&card, column, "award type " + std::to_string(type) + " is no EAwardType");
            } else if (type == kAwardSkin) {
                check.Reference<SDDress>(card, column, *list, false);
            } else if (type == kAwardBuff) {
                check.Reference<SDRandomMapItem>(card, column, *list, false);
            } else if (type == kAwardBigTuiTui) {
                check.Reference<SDWeapon>(card, column, *list, false);
            }
        }
        for (const auto& [column, key] :
             {std::pair{"awardName", &card.awardName}, std::pair{"extraAwardName", &card.extraAwardName},
              std::pair{"buffName", &card.buffName}}) {
            // These names are optional, and Text would report an empty key.
            if (!key->empty()) {
                check.Text(card, column, *key);
            }
        }
    }
    // Equal cups are allowed between neighbouring grades, unlike between battle cards. Starting at
    // 1 keeps i - 1 valid and makes an empty table pass.
    for (size_t i = 1; i < SDGrade::dataList.size(); ++i) {
        if (SDGrade::dataList[i].cup < SDGrade::dataList[i - 1].cup) {
            check.Fail(&SDGrade::dataList[i], "cup", "grades must not need fewer cups than the grade before");
        }
    }
    for (const SDGrade& grade : SDGrade::dataList) {
        check.Text(grade, "name", grade.name);
    }
    for (const SDHome& home : SDHome::dataList) {
        check.Text(home, "name", home.name);
        check.Text(home, "desc", home.desc);
    }
    for (const SDBuilding& building : SDBuilding::dataList) {
        check.Text(building, "name", building.name);
    }
    for (const SDDress& dress : SDDress::dataList) {
        check.Text(dress, "name", dress.name);
    }
}

void CheckMapItems(Checker& check) {
    const SDMapItemConst* generateTime = SDMapItemConst::GetData("ItemGenerateTime");
    if (generateTime == nullptr) {
        // The row is already known to be missing; RequireId repeats the lookup to record it with
        // the usual message. The branch also keeps generateTime from being read while null.
        check.RequireId<SDMapItemConst>("ItemGenerateTime");
    } else if (generateTime->floatValues.empty()) {
        check.Fail(generateTime, "floatValues", "the spawn interval is item 0, and there is none");
    }
    for (const SDRandomMapItem& item : SDRandomMapItem::dataList) {
        // Both level 1 and level 2 are needed for each item, and each missing one is reported.
        for (int level = 1; level <= 2; ++level) {
            if (SDMapItem::GetData(item.id, level) == nullptr) {
                check.Fail(&item, "id", "has no SDMapItem row " + item.id + "_" + std::to_string(level));
            }
        }
    }
}

void CheckConstants(Checker& check) {
    for (const ConstantKey& key : kConstantKeys) {
        const SDConstant* row = SDConstant::GetData(key.key);
        if (row == nullptr) {
            // RequireId records the missing row, and continue keeps the null pointer from being
            // read below.
            check.RequireId<SDConstant>(key.key);
            continue;
        }
        // This choice and the one for the column name have to stay in step, or the violation would
        // name a different list from the one counted.
        const size_t items = key.list == ListKind::Int     ? row->intValues.size()
                             : key.list == ListKind::Float ? row->floatValues.size()
                                                           : row->stringValues.size();
        const char* column = key.list == ListKind::Int     ? "intValues"
                             : key.list == ListKind::Float ? "floatValues"
                                                           : "stringValues";
        // Only a shortage counts. DiamondRebirthDistance needs two floats: one item is reported,
        // while two or three pass.
        if (items < key.items) {
            check.Fail(row, column,
                       "holds " + std::to_string(items) + " items where " + std::to_string(key.items) +
                           " are read");
        }
    }
    // A missing row or an empty list for this key was already reported by the loop above, so
    // nothing is added here when there is no string. A string that is present must name a dress,
    // and an empty one is not excused.
    if (const std::optional<std::string_view> dress = SDConstant::GetString("InitDress")) {
        check.Reference<SDDress>(*SDConstant::GetData("InitDress"), "stringValues", std::string(*dress),
                                 false);
    }
}

void CheckTexts(Checker& check) {
    for (std::string_view key : kTextKeys) {
        check.RequireId<SDLaguage>(key);
    }
    // MatchTip is an exclusive upper bound: a value of 5 requires Tip_1 to Tip_4, and 0 or 1
    // requires none. A constant without a value counts as 0, so this loop adds nothing for it.
    const int tips = SDConstant::GetInt("MatchTip").value_or(0);
    for (int tip = 1; tip < tips; ++tip) {
        check.RequireId<SDLaguage>("Tip_" + std::to_string(tip));
    }
}

} // namespace

// The explicit std::move is needed because violations is a member of a local object, and a plain
// return would copy it.
std::vector<TableRules::Violation> TableRules::Check() {
    Checker check;
    CheckWeapons(check);
    CheckRoles(check);
    CheckLineUps(check);
    CheckHome(check);
    CheckMapItems(check);
    CheckConstants(check);
    CheckTexts(check);
    return std::move(check.violations);
}

} // namespace StaticData
