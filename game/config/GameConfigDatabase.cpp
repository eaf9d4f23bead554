/*
 * Holds the game configurations in a list and finds them by kind through a map of pointers into
 * that list. Init must run before AddNewScene or GetGameConfig can find anything, because both go
 * through the map. A change of the must-load scene is written to memory and, when the user-info
 * document is there, saved with it at once.
 */
#include "game/config/GameConfigDatabase.h"

#include "data/archives/BattleCardArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "game/Main.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/FieldJson.h"

#include <algorithm>

namespace Zor {

namespace {

// The user-info document of the run; null while no main object has loaded the documents.
DocMgr* StoredDocs() {
    // A document manager without a user-info document counts as absent, so callers need a single
    // null check before they use the document.
    const Main* main = Main::Instance.get();
    return main && main->docMgr && main->docMgr->userInfoDoc() ? main->docMgr : nullptr;
}

} // namespace

void GameConfigDatabase::Fields(engine::FieldVisitor& visitor) {
    visitor("initGameType", initGameType);
    visitor("homeItemCanMove", homeItemCanMove);
    visitor("gameCfgsList", gameCfgsList);
    visitor("toBattleCoinCupsInterval", toBattleCoinCupsInterval);
}

void GameConfigDatabase::Init() {
    // Scene data takes precedence over the shipped file. If the file cannot be read either, the
    // list stays empty and every look-up gives null.
    if (gameCfgsList.empty()) {
        LoadShippedConfigs();
    }
    gameCfgsDic.clear();
    for (GameConfig& config : gameCfgsList) {
        // The map keeps addresses of list elements, so adding to or replacing gameCfgsList later
        // would leave them dangling until the map is rebuilt. If two entries share a kind, the
        // later one wins.
        gameCfgsDic[config.type] = &config;
    }
    AddNewScene(GameType::NormalFight, &BattleCardArchive::GetSceneList());
    const DocMgr* docs = StoredDocs();
    mustLoadScene_ = docs ? docs->userInfoDoc()->mustloadscene() : std::string();
}

bool GameConfigDatabase::LoadShippedConfigs() {
    const std::shared_ptr<engine::TextAsset> asset = engine::Assets::Load<engine::TextAsset>(kConfigPath);
    if (!asset) {
        engine::Log::Error(std::string("GameConfigDatabase: no game configurations at ") + kConfigPath);
        return false;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the object test
    // below turns down like any other wrong content.
    const nlohmann::json json = nlohmann::json::parse(asset->text(), nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error(std::string("GameConfigDatabase: ") + kConfigPath + " is no JSON object");
        return false;
    }
    engine::SerialContext context;
    context.file = kConfigPath;
    context.componentType = "GameConfigDatabase";
    engine::ReadComponentFields(json, *this, context, {});
    return true;
}

void GameConfigDatabase::AddNewScene(GameType type, const std::vector<std::string>* sceneNames) {
    if (!sceneNames) {
        return;
    }
    const auto found = gameCfgsDic.find(type);
    if (found == gameCfgsDic.end()) {
        engine::Log::Error("cant find gameConfig:" + std::string(GameTypeName(type)));
        return;
    }
    std::vector<std::string>& names = found->second->sceneNames;
    for (const std::string& name : *sceneNames) {
        // Names already present are skipped and the order is kept: adding B and C to A and B gives
        // A, B, C.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
        if (type == GameType::NormalFight) {
            SetMustLoadScene(name);
        }
    }
}

void GameConfigDatabase::SetMustLoadScene(const std::string& name) {
    // The member is set even without a document, in which case the name lasts only as long as this
    // component.
    mustLoadScene_ = name;
    if (DocMgr* docs = StoredDocs()) {
        docs->userInfoDoc()->set_mustloadscene(name);
        docs->SaveUserInfoDoc();
    }
}

void GameConfigDatabase::RemoveMustLoadScene() {
    // An empty name stands for no must-load scene.
    SetMustLoadScene(std::string());
}

const GameConfig* GameConfigDatabase::GetGameConfig(GameType type) const {
    const auto found = gameCfgsDic.find(type);
    return found == gameCfgsDic.end() ? nullptr : found->second;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameConfigDatabase)
