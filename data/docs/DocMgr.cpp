#include "data/docs/DocMgr.h"

#include "data/docs/DataLinks.h"
#include "data/docs/userInfo.pb.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <iterator>

namespace Zor {

namespace {

// The save-data version this game writes.
constexpr char kCurrentVersion[] = "2.0.0";

// The save-data versions whose documents are wiped at start-up; an empty one means a fresh install.
bool IsWipedVersion(const std::string& version) {
    return version.empty() || version == "1.0.0";
}

template <class Doc> bool Load(std::unique_ptr<Doc>& doc, const std::string& fileName) {
    if (!doc) {
        doc = std::make_unique<Doc>();
    }
    return Framework::LoadSaveSystem::LoadMessage(*doc, fileName);
}

} // namespace

DocMgr::SaveGroup::SaveGroup(DocMgr& docs) : docs_(&docs) {
    ++docs.groupDepth_;
}

DocMgr::SaveGroup::SaveGroup() : SaveGroup(Get()) {}

DocMgr::SaveGroup::~SaveGroup() {
    DocMgr* docs = docs_.get();
    if (docs && --docs->groupDepth_ == 0) {
        docs->CommitGroup();
    }
}

DocMgr::DocMgr() = default;

DocMgr::~DocMgr() = default;

DocMgr& DocMgr::Get() {
    return *DataLinks::Get().docMgr();
}

bool DocMgr::LoadAllDocument(std::string_view userFilePath) {
    if (!DoLoad(userFilePath)) {
        return false;
    }
    if (!IsWipedVersion(userInfoDoc_->appversion())) {
        return true;
    }
    if (Framework::LoadSaveSystem::StartedAfresh(USER_INFO_FILE_NAME)) {
        // A user info that was unreadable is no first launch: the wipe would delete the rest of the
        // player's progress and the files kept aside.
        userInfoDoc_->set_appversion(kCurrentVersion);
        SaveUserInfoDoc();
        return true;
    }
    Framework::LoadSaveSystem::ClearAlltoreage();
    weaponDoc_.reset();
    homeDoc_.reset();
    commonItemDoc_.reset();
    dressDoc_.reset();
    userInfoDoc_.reset();
    Framework::LoadSaveSystem::Init();
    if (!DoLoad(userFilePath)) {
        return false;
    }
    userInfoDoc_->set_appversion(kCurrentVersion);
    SaveUserInfoDoc();
    // The wipe deleted the files of the two documents it keeps; an empty one reads back the same
    // without a file.
    if (battleCardDoc_->ByteSizeLong() > 0) {
        SaveBattleCardDoc();
    }
    if (adsInfoDoc_->ByteSizeLong() > 0) {
        SaveAdsDoc();
    }
    return true;
}

bool DocMgr::DoLoad(std::string_view userFilePath) {
    if (!userFilePath.empty()) {
        Framework::LoadSaveSystem::SetSavePath(userFilePath);
    }
    // Every document is tried, so one failed launch puts aside all the unreadable ones at once.
    const bool loaded[] = {
        Load(weaponDoc_, WEAPON_FILE_NAME),         Load(homeDoc_, HOME_FILE_NAME),
        Load(commonItemDoc_, COMMONITEM_FILE_NAME), Load(dressDoc_, DRESS_FILE_NAME),
        Load(userInfoDoc_, USER_INFO_FILE_NAME),    Load(battleCardDoc_, BATTLECARD_INFO_FILE_NAME),
        Load(adsInfoDoc_, ADS_INFO_FILE_NAME),
    };
    return std::all_of(std::begin(loaded), std::end(loaded), [](bool ok) { return ok; });
}

template <class Doc> void DocMgr::Save(const std::unique_ptr<Doc>& doc, const std::string& fileName) {
    if (!doc) {
        return;
    }
    if (groupDepth_ == 0) {
        Framework::LoadSaveSystem::SaveMessage(*doc, fileName);
    } else if (std::none_of(grouped_.begin(), grouped_.end(),
                            [&fileName](const auto& marked) { return marked.fileName == fileName; })) {
        // The names are the manager's own members, so the marks may keep views of them.
        grouped_.push_back({doc.get(), fileName});
    }
}

void DocMgr::CommitGroup() {
    const std::vector<Framework::LoadSaveSystem::Document> marked = std::move(grouped_);
    grouped_.clear();
    Framework::LoadSaveSystem::SaveMessages(marked);
}

void DocMgr::SaveUserInfoDoc() {
    Save(userInfoDoc_, USER_INFO_FILE_NAME);
}
void DocMgr::SaveWeaponDoc() {
    Save(weaponDoc_, WEAPON_FILE_NAME);
}
void DocMgr::SaveHomeDoc() {
    Save(homeDoc_, HOME_FILE_NAME);
}
void DocMgr::SaveCommonItemDoc() {
    Save(commonItemDoc_, COMMONITEM_FILE_NAME);
}
void DocMgr::SaveDressItemDoc() {
    Save(dressDoc_, DRESS_FILE_NAME);
}
void DocMgr::SaveBattleCardDoc() {
    Save(battleCardDoc_, BATTLECARD_INFO_FILE_NAME);
}
void DocMgr::SaveAdsDoc() {
    Save(adsInfoDoc_, ADS_INFO_FILE_NAME);
}

void DocMgr::AddCommonItem(const std::string& id, int cnt, bool autoSave) {
    int& counter = (*commonItemDoc_->mutable_itemdic())[id];
    counter = std::max(counter + cnt, 0);
    if (autoSave) {
        SaveCommonItemDoc();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::DocMgr)
