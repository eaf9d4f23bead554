#pragma once

#include "data/docs/LoadSaveSystem.h"
#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zor {

class WeaponDoc;
class HomeDoc;
class CommonItemDoc;
class DressDoc;
class UserInfoDoc;
class BattleCardDoc;
class AdsInfoDoc;

// Owns the seven player documents for the whole run, loads them once at start-up, wiping the data of
// the first save-data version, and saves any one of them whole on request, or several together.
class DocMgr : public engine::Component {
public:
    // While one lives, the documents saved are only marked; when the outermost ends, those marked are
    // stored together, so a crash leaves either all of them as they were or all as they are now (a
    // payment and what it bought, say). Groups nest; one that outlives its manager stores nothing.
    // A group that cannot be stored (a full or read-only disk) stays pending: its documents in memory
    // keep what it changed, so every later save of any of them stores the whole pending group with
    // it, until one succeeds.
    class SaveGroup {
    public:
        explicit SaveGroup(DocMgr& docs);
        // The run's manager's group.
        SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
        ~SaveGroup();

    private:
        engine::Ref<DocMgr> docs_;
    };

    DocMgr();
    ~DocMgr() override;

    // The run's manager, Main::Instance's; the archives reach their documents through it.
    static DocMgr& Get();

    const std::string WEAPON_FILE_NAME = "WEAPON";
    const std::string HOME_FILE_NAME = "HOME";
    const std::string COMMONITEM_FILE_NAME = "COMMON_ITEM";
    const std::string DRESS_FILE_NAME = "DRESS";
    const std::string USER_INFO_FILE_NAME = "USER_INFO";
    const std::string BATTLECARD_INFO_FILE_NAME = "BATTLECARD_INFO";
    const std::string ADS_INFO_FILE_NAME = "ADS_INFO";

    // Null until LoadAllDocument, never null after it succeeded.
    WeaponDoc* weaponDoc() const { return weaponDoc_.get(); }
    HomeDoc* homeDoc() const { return homeDoc_.get(); }
    CommonItemDoc* commonItemDoc() const { return commonItemDoc_.get(); }
    DressDoc* dressDoc() const { return dressDoc_.get(); }
    UserInfoDoc* userInfoDoc() const { return userInfoDoc_.get(); }
    BattleCardDoc* battleCardDoc() const { return battleCardDoc_.get(); }
    AdsInfoDoc* adsInfoDoc() const { return adsInfoDoc_.get(); }

    // The start-up load, from the named user's folder (the default one when empty). False, after an
    // error line for each document that cannot be read, which is then kept aside: start-up must end
    // then, and the next launch starts those documents afresh.
    bool LoadAllDocument(std::string_view userFilePath);

    void SaveUserInfoDoc();
    void SaveWeaponDoc();
    void SaveHomeDoc();
    void SaveCommonItemDoc();
    void SaveDressItemDoc();
    void SaveBattleCardDoc();
    void SaveAdsDoc();

    // Adds cnt to a COMMON_ITEM counter, never leaving it below 0.
    void AddCommonItem(const std::string& id, int cnt, bool autoSave);

    // Whether a save group is open, so saves wait for its end.
    bool saveGrouped() const { return groupDepth_ > 0; }
    // Whether a group's documents wait for a save that stores them together.
    bool savePending() const { return !pending_.empty(); }

    // Tells the player, once a run, that progress is not being stored: called at the first save that
    // fails, or at once when one failed before it was set. The game sets it at start-up.
    void SetSaveFailedCallback(Framework::Callback<> callback);

private:
    // Stores a document at once, or marks it for the end of the open group.
    template <class Doc> void Save(const std::unique_ptr<Doc>& doc, const std::string& fileName);
    // Stores every document marked by the group that ended.
    void CommitGroup();
    // Stores the documents together, with the pending group when they share one of its documents;
    // those that fail together become the pending group.
    void Store(std::vector<Framework::LoadSaveSystem::Document> documents);
    // The first failure of the run reaches the player.
    void OnSaveFailed();

    bool DoLoad(std::string_view userFilePath);

    // The documents of the run; the version wipe replaces five of them.
    std::unique_ptr<WeaponDoc> weaponDoc_;
    std::unique_ptr<HomeDoc> homeDoc_;
    std::unique_ptr<CommonItemDoc> commonItemDoc_;
    std::unique_ptr<DressDoc> dressDoc_;
    std::unique_ptr<UserInfoDoc> userInfoDoc_;
    std::unique_ptr<BattleCardDoc> battleCardDoc_;
    std::unique_ptr<AdsInfoDoc> adsInfoDoc_;
    // Open save groups, and the documents saved in them, in the order first saved.
    int groupDepth_ = 0;
    std::vector<Framework::LoadSaveSystem::Document> grouped_;
    // The groups whose save failed, each to be stored whole with the next save of any of its
    // documents; no two share a document.
    std::vector<std::vector<Framework::LoadSaveSystem::Document>> pending_;
    // A save of this run failed, and whether the player was told.
    bool saveFailed_ = false;
    bool saveFailedTold_ = false;
    // What tells the player; unset until the game sets it.
    Framework::Callback<> saveFailedCallback_;
};

} // namespace Zor
