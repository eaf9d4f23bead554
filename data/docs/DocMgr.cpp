#include "data/docs/DocMgr.h"

#include "data/docs/DataLinks.h"
#include "data/docs/userInfo.pb.h"

#include "engine/core/Log.h"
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

using Document = Framework::LoadSaveSystem::Document;

bool Names(const std::vector<Document>& documents, std::string_view fileName) {
    return std::any_of(documents.begin(), documents.end(),
                       [fileName](const Document& marked) { return marked.fileName == fileName; });
}

// Adds the document unless it is there already: a save of several names each document once.
void Mark(std::vector<Document>& documents, const Document& document) {
    if (!Names(documents, document.fileName)) {
        documents.push_back(document);
    }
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
    // The wipe deleted what a pending group would complete, and its documents go now.
    pending_.clear();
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
    // The names are the manager's own members, so the marks may keep views of them.
    const Document document{doc.get(), fileName};
    if (groupDepth_ > 0) {
        Mark(grouped_, document);
    } else {
        Store({document});
    }
}

void DocMgr::CommitGroup() {
    std::vector<Document> marked = std::move(grouped_);
    grouped_.clear();
    Store(std::move(marked));
}

void DocMgr::Store(std::vector<Document> documents) {
    if (documents.empty()) {
        return;
    }
    // The pending groups share no document with one another, so one pass finds every one the save
    // must take along.
    std::erase_if(pending_, [&documents](const std::vector<Document>& group) {
        const bool shares = std::any_of(group.begin(), group.end(), [&documents](const Document& document) {
            return Names(documents, document.fileName);
        });
        if (shares) {
            for (const Document& document : group) {
                Mark(documents, document);
            }
        }
        return shares;
    });
    if (Framework::LoadSaveSystem::SaveMessages(documents)) {
        return;
    }
    // A single document that fails is stored whole by its next save anyway.
    if (documents.size() > 1) {
        engine::Log::Warning(
            "DocMgr: the documents of the failed save are stored together at the next save of any of them");
        pending_.push_back(std::move(documents));
    }
    OnSaveFailed();
}

void DocMgr::OnSaveFailed() {
    saveFailed_ = true;
    if (!saveFailedTold_ && saveFailedCallback_) {
        saveFailedTold_ = true;
        saveFailedCallback_();
    }
}

void DocMgr::SetSaveFailedCallback(Framework::Callback<> callback) {
    saveFailedCallback_ = std::move(callback);
    if (saveFailed_) {
        OnSaveFailed();
    }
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
