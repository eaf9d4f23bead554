#pragma once

#include "fighters/role/ETrailState.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Zor {

class Role;

// The small display parts on a character: the drop-in and walking trails and the row of star icons
// that shows its hit points over its head.
class RoleView : public engine::Behaviour {
public:
    // Hit points one full star stands for.
    static constexpr int singleFillCount = 4;

    void Fields(engine::FieldVisitor& visitor) override;

    // Takes on the character, finds the star row of the blood bar and puts it over the character as
    // the character's own camera sees it, then shows the gold trail.
    void Init(Role* owner);
    // Shows the trail of the state and hides the other.
    void SetTrailState(ETrailState trailState);
    // One star per four hit points, the last one filled by the share left over.
    void UpdateStars();
    // The character started being hit.
    void OnHit();

    // Keeps the star row over the character as it moves, and has a world-space bar drawn through the
    // camera the user looks through, whichever character that camera belongs to.
    void LateUpdate() override;

    // The bar that carries the star row; optional.
    engine::Ref<engine::GameObject> bloodBar;
    // The trail shown while walking; optional.
    engine::Ref<engine::GameObject> moveTrail;
    // The trail shown while dropping in; optional.
    engine::Ref<engine::GameObject> goldTrail;
    // How far above the character's root the star row sits.
    float bloodOffset = 5;
    // The row the stars are laid out in.
    engine::Ref<engine::Transform> starsParent;
    // The hidden star every new star is made from.
    engine::Ref<engine::GameObject> starTemplate;
    // The stars made so far, shown or not.
    std::vector<engine::Ref<engine::Image>> startImgsList;
    // The owner.
    engine::Ref<Role> role;

private:
    // Puts the star row where the character's own camera sees the point over its root.
    void PlaceStars();
    // One more star under the row, made from the template; null when the template has no image.
    engine::Image* AddStar();

    // The blood bar's canvas, when it is a world-space one.
    engine::Ref<engine::Canvas> worldCanvas_;
};

} // namespace Zor
