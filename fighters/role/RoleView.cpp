/*
 * Keeps a row of star icons in step with the character's hit points and placed over its head, and
 * switches between two trails. Init finds the row and its template inside the blood bar, so it has
 * to run before stars can be made or placed. UpdateStars grows the list to the number needed, then
 * sets which stars show and how full they are; surplus ones are hidden and reused. LateUpdate
 * moves the row and sets the canvas camera but does not read the hit points.
 */
#include "fighters/role/RoleView.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Role.h"
#include "framework/util/Util.h"
#include "game/cameras/CameraMng.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace Zor {

namespace {

constexpr const char* kStarParent = "StarParent";
constexpr const char* kStarTemplate = "StarTemplate";

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) {
        go->SetActive(shown);
    }
}

// Stars needed for the hit points: one per full four and one for what is left over; none without any.
int StarCount(int hp) {
    // For example, 8 gives 7 / 4 + 1 = 2 and 9 gives 8 / 4 + 1 = 3; subtracting one first keeps
    // exact multiples from adding an extra star.
    return hp > 0 ? (hp - 1) / RoleView::singleFillCount + 1 : 0;
}

} // namespace

void RoleView::Fields(engine::FieldVisitor& visitor) {
    visitor("bloodBar", bloodBar);
    visitor("moveTrail", moveTrail);
    visitor("goldTrail", goldTrail);
    visitor("bloodOffset", bloodOffset);
}

void RoleView::Init(Role* owner) {
    startImgsList.clear();
    role = owner;
    if (bloodBar) {
        engine::Transform* parent = bloodBar->transform()->Find(kStarParent);
        engine::Transform* star = parent ? parent->Find(kStarTemplate) : nullptr;
        if (!star) {
            engine::Log::Error("RoleView " + gameObject()->name + ": blood bar " + bloodBar->name + " has no " +
                               kStarParent + "/" + kStarTemplate + "; the character shows no stars");
        }
        starsParent = parent;
        starTemplate = star ? star->gameObject() : nullptr;
        SetShown(starTemplate, false);
        engine::Canvas* canvas = bloodBar->GetComponent<engine::Canvas>();
        // A screen-space canvas leaves this null, and LateUpdate then sets no camera.
        worldCanvas_ = canvas && !canvas->isScreenSpace() ? canvas : nullptr;
        if (starsParent) {
            PlaceStars();
        }
    }
    SetTrailState(ETrailState::Gold);
}

void RoleView::SetTrailState(ETrailState trailState) {
    SetShown(goldTrail, trailState == ETrailState::Gold);
    SetShown(moveTrail, trailState == ETrailState::Move);
}

void RoleView::UpdateStars() {
    if (!bloodBar || !starTemplate || !starsParent || !role) {
        return;
    }
    const int hp = role->curHP;
    const int needed = StarCount(hp);
    while (static_cast<int>(startImgsList.size()) < needed) {
        // A failed star does not lengthen the list, so without this return the loop would never
        // end.
        if (!AddStar()) {
            return;
        }
    }
    // With 9 hit points three stars show and the rest of 1 fills the third to 0.25; with 8 the
    // rest is 0 and the second star stays full.
    const int rest = hp % singleFillCount;
    for (int i = 0; i < static_cast<int>(startImgsList.size()); ++i) {
        engine::Image* star = startImgsList[static_cast<size_t>(i)].get();
        if (!star) {
            continue;
        }
        star->gameObject()->SetActive(i < needed);
        const bool last = i == needed - 1;
        star->fillAmount = last && rest != 0 ? static_cast<float>(rest) / singleFillCount : 1;
    }
}

void RoleView::OnHit() {
    UpdateStars();
}

void RoleView::LateUpdate() {
    if (starsParent) {
        PlaceStars();
    }
    if (worldCanvas_) {
        worldCanvas_->worldCamera = CameraMng::SelfCamera();
    }
}

void RoleView::PlaceStars() {
    const engine::Transform* root = role ? role->rCurPosRoot.get() : nullptr;
    const engine::Camera* camera = role && role->rCamera ? role->rCamera->mCamera.get() : nullptr;
    auto* rect = starsParent->gameObject()->GetComponent<engine::RectTransform>();
    const engine::RectTransform* area = rect ? rect->parentRect() : nullptr;
    // Without a root, a camera or a parent rect the row stays where it was last put.
    if (!root || !camera || !area) {
        return;
    }
    // The rig's root bone stands upright, so the point over the character is along its up axis.
    const glm::vec3 point = root->position() + root->up() * bloodOffset;
    // The point comes out in the parent's local space, while the row is placed relative to its
    // anchors, hence the second conversion.
    const glm::vec2 local = Framework::Util::WorldToUIPos(point, camera, area, camera);
    rect->SetAnchoredPosition(Framework::Util::LocalToAnchoredPos(*rect, *area, local));
}

engine::Image* RoleView::AddStar() {
    engine::GameObject* made = engine::Instantiate(starTemplate.get(), starsParent.get());
    auto* image = made ? made->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::Error("RoleView " + gameObject()->name + ": the star template has no image");
        if (made) {
            engine::Destroy(made);
        }
        return nullptr;
    }
    // The copy is made from the template Init has hidden, so it has to be switched on.
    made->SetActive(true);
    startImgsList.emplace_back(image);
    return image;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleView)
