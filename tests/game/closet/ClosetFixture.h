#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "data/archives/DressArchive.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDDress.h"
#include "fighters/dress/RoleDress.h"
#include "framework/render/RenderObject.h"
#include "framework/screens/EUIType.h"
#include "screens/closet/UIClosetHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <string>

namespace Zor {

// The closet at home on the shipped run: the user owns costumes, opens screen 1003 with no data, and
// taps its tabs, entries and buttons as a player does.
class ClosetFixture : public ResultScreenFixture {
protected:
    static constexpr int kId = Framework::ClosetUI;
    static constexpr const char* kContent = "Bottom/SkinList/Viewport/Content";

    static UIClosetHandler* Handler() { return UIClosetHandler::Get(); }
    static void Own(const std::string& id) {
        if (!DressArchive::HasDress(id)) {
            DressArchive::AddDress(id);
        }
    }
    static void Open() {
        MainObject()->uiMgr->OpenUISync(kId, {});
        Frames(2);
        DismissAds();
    }
    // The close button, as the player leaves the closet.
    static void CloseClick() { TapAt("Bottom/Close"); }

    static bool Shown(const std::string& path) {
        const engine::GameObject* child = Child(kId, path);
        return child && child->activeInHierarchy();
    }
    static void TapAt(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not on the screen";
        Tap(Child(kId, path));
        Frames(2);
    }
    // The entry of a costume: entries are named after their costume's id.
    static std::string Entry(const std::string& dressId) { return std::string(kContent) + "/" + dressId; }
    // What the saved costume document holds in a slot, as the next launch reads it; "<none>" for nothing.
    static std::string WornOnDisk(int slot) {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& worn = docs->dressDoc()->curdress();
        const auto found = worn.find(slot);
        const std::string value = found != worn.end() ? found->second : "<none>";
        engine::Runtime::Get().DestroyNow(object);
        return value;
    }
    static RoleDress* Preview() { return Handler() ? Handler()->previewDress() : nullptr; }
};

} // namespace Zor
