#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zor {

class WeaponDoc;
class HomeDoc;
class CommonItemDoc;
class DressDoc;
class UserInfoDoc;
class BattleCardDoc;
class AdsInfoDoc;

// Owns the seven player documents for the whole run, loads them once at start-up, wiping the data of
// the first save-data version, and saves any one of them whole on request.
class DocMgr : public engine::Component {
public:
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

private:
    bool DoLoad(std::string_view userFilePath);

    // The documents of the run; the version wipe replaces five of them.
    std::unique_ptr<WeaponDoc> weaponDoc_;
    std::unique_ptr<HomeDoc> homeDoc_;
    std::unique_ptr<CommonItemDoc> commonItemDoc_;
    std::unique_ptr<DressDoc> dressDoc_;
    std::unique_ptr<UserInfoDoc> userInfoDoc_;
    std::unique_ptr<BattleCardDoc> battleCardDoc_;
    std::unique_ptr<AdsInfoDoc> adsInfoDoc_;
};

} // namespace Zor
