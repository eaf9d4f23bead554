#pragma once

#include "tests/game/top/TopScreensFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDBattleCard.h"
#include "framework/screens/EUIType.h"
#include "screens/LanguageHelper.h"
#include "screens/cards/UIBattleCardHandler.h"

#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <string>

namespace Zor {

// The cup track at home on the shipped run: the list opened from home, its rows touched through the UI
// event system (scrolled into view first, as a finger would), the award popup over it.
class BattleCardFixture : public TopScreensFixture {
protected:
    static constexpr int32_t kList = Framework::BattleCard;
    static constexpr int32_t kPopup = Framework::GetAward;
    // The list's scroll tween ends within this many frames.
    static constexpr int kScrollFrames = 70;

    // Home after the tutorial's fight with the cups given; the list opened afresh (built again).
    static Main* AtHomeWithCups(int cups) {
        Main* main = AtHome();
        SetCups(cups);
        return main;
    }
    static void SetCups(int cups) { PlayerArchive::AddCups(cups - PlayerArchive::cups()); }
    static void OpenList() {
        MainObject()->uiMgr->CloseUI(kList);
        MainObject()->uiMgr->OpenUISync(kList);
        Frames(kScrollFrames);
        DismissAds();
    }

    static UIBattleCardHandler* List() { return UIBattleCardHandler::Get(); }
    static engine::GameObject* Row(size_t index) {
        UIBattleCardHandler* list = List();
        return list && index < list->items().size() ? list->items()[index]->go() : nullptr;
    }
    static engine::GameObject* RowChild(size_t row, const std::string& path) {
        engine::GameObject* go = Row(row);
        engine::Transform* child = go ? go->transform()->Find(path) : nullptr;
        return child ? child->gameObject() : nullptr;
    }
    // A child of a row's cell: isNormal picks the free cell "Right", else the extra cell "Left".
    static engine::GameObject* CellChild(size_t row, bool isNormal, const std::string& path) {
        return RowChild(row, std::string(isNormal ? "Right" : "Left") + (path.empty() ? "" : "/" + path));
    }
    static std::string TextIn(engine::GameObject* object) {
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool Shown(engine::GameObject* object) { return object && object->activeInHierarchy(); }

    // Scrolls the list so the row's middle sits in the middle of the view, then taps the cell's button.
    static void TapCell(size_t row, bool isNormal) {
        ScrollTo(row);
        Tap(CellChild(row, isNormal, "Btn"));
    }
    static void ScrollTo(size_t row) {
        engine::GameObject* view = View(kList);
        engine::Transform* found = view ? view->transform()->Find("Content/ScrollView") : nullptr;
        engine::ScrollRect* scroll = found ? found->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
        engine::GameObject* go = Row(row);
        ASSERT_TRUE(scroll && go);
        // World heights: the canvas scales all three alike, so their ratios are the layout's.
        const auto height = [](engine::GameObject* object) {
            const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
            return corners[1].y - corners[0].y;
        };
        engine::GameObject* content = go->transform()->parent()->gameObject();
        const auto contentCorners = content->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto rowCorners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float viewport = height(found->gameObject());
        const float middle = contentCorners[1].y - (rowCorners[0].y + rowCorners[2].y) / 2;
        const float room = height(content) - viewport;
        const float offset = std::clamp(middle - viewport / 2, 0.0f, std::max(room, 0.0f));
        scroll->SetVerticalNormalizedPosition(room > 0 ? 1 - offset / room : 1);
        Frames(2);
    }

    static float FillOf(size_t row) {
        engine::GameObject* fill = RowChild(row, "Fill");
        const engine::Image* image = fill ? fill->GetComponent<engine::Image>() : nullptr;
        return image ? image->fillAmount : -1;
    }
    static const StaticData::SDBattleCard& Card(size_t row) { return StaticData::SDBattleCard::dataList.at(row); }
    static bool PopupOpen() { return Shown(View(kPopup)); }
    static void ClosePopup() {
        Tap(Child(kPopup, "Button"));
        Frames(2);
    }
};

} // namespace Zor
