#pragma once

#include "tests/game/weapon/WeaponDetailFixture.h"

#include "framework/screens/EUIType.h"
#include "screens/talent/UIRandomPropertyHandler.h"
#include "screens/talent/UIRandomPropertyItem.h"

#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

namespace Zor {

// The talent screens at home on the shipped run: a weapon owned at the top level, its detail screen's
// talent button opening the slot machine, the spin button and the won-talent screen tapped.
class TalentFixture : public WeaponDetailFixture {
protected:
    static constexpr int kMachine = Framework::RandomProperty;
    static constexpr int kWon = Framework::GetProperty;
    static constexpr const char* kTry = "Content/Try";

    // At home with the weapon at the top level and the diamonds, its slot machine open through the detail
    // screen's talent button.
    static void OpenMachine(const std::string& weapon, int diamonds) {
        Own(weapon, UIWeaponDetailHandler::MaxLvl, diamonds);
        Open(weapon);
        TapAt(std::string(kTalentBtns) + "/Upgrade");
        DismissAds();
    }
    // The weapon owned at the level and equipped, the panel opened for it.
    static void ShowFor(const std::string& weapon, int lvl) {
        Own(weapon, lvl, 0);
        WeaponArchives::SetWeaponUsed(weapon);
        MainObject()->uiMgr->CloseUI(Framework::SuperSkill);
        MainObject()->uiMgr->OpenUISync(Framework::SuperSkill, {weapon});
        Frames(2);
    }
    static UIRandomPropertyHandler* Machine() { return UIRandomPropertyHandler::Get(); }
    static bool IsOpen(int id) { return View(id) != nullptr; }
    static void TapIn(int id, const std::string& path) {
        engine::GameObject* child = Child(id, path);
        ASSERT_NE(child, nullptr) << path;
        Tap(child);
        Frames(2);
    }
    // Whether a toast with the text comes on screen within two seconds (the toasts queue up).
    static bool ToastComes(const std::string& shown) {
        return FramesUntil([&] { return Toasted(shown); }, 60 * 2) >= 0;
    }
    static bool Toasted(const std::string& shown) {
        std::vector<engine::Text*> texts;
        if (engine::GameObject* notices = View(Framework::NoticeUI)) {
            notices->GetComponentsInChildren(texts);
        }
        for (const engine::Text* text : texts) {
            if (text->text() == shown) {
                return true;
            }
        }
        return false;
    }
    // Runs the spin until a talent is picked; the frames it took, -1 when none was picked in 10 s.
    static int SpinToPick() {
        return FramesUntil([] { return Machine()->stopRandom(); }, 60 * 10);
    }
    // Puts both cells of a row (0 to 2) at that place in their columns.
    static void PlaceRow(int row, float y) {
        for (const char* column : {"Left", "Right"}) {
            engine::GameObject* cell =
                Child(kMachine, "Content/Bottom/ItemList/" + std::string(column) + "/" + std::to_string(row + 1));
            ASSERT_NE(cell, nullptr);
            auto* rt = cell->GetComponent<engine::RectTransform>();
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        }
    }
    // The weapon's talent in the saved documents, as the next launch reads it; -1 without a record.
    static int TalentOnDisk(const std::string& weapon) {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& weapons = docs->weaponDoc()->weaponinfodic();
        const auto found = weapons.find(weapon);
        const int talent = found != weapons.end() ? found->second.talentid() : -1;
        engine::Runtime::Get().DestroyNow(object);
        return talent;
    }
    static int NumberOf(const std::string& rowId) { return std::stoi(rowId.substr(rowId.find('_') + 1)); }
};

} // namespace Zor
