/*
 * Checks the guide arrows one at a time on markers built here, then as the rows placed in the
 * shipped Home scene. A GuideEffect puts an arrow under its marker and delays the arrow's particle
 * systems by its index times its delay, so a row lights from its start towards its goal. Lights
 * and Particles read that back from the particle systems below an object, and the scene test adds
 * the position, numbering and direction of each arrow.
 */
#include "WidgetFixture.h"

#include "game/widgets/GuideEffect.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace Zor {
namespace {

class GuideEffectTest : public WidgetFixture {
protected:
    // The particle systems of the arrow the marker shows.
    static std::vector<engine::ParticleSystem*> Lights(const engine::GameObject& marker) {
        std::vector<engine::ParticleSystem*> lights;
        marker.GetComponentsInChildren(lights, true);
        return lights;
    }
    // Summed over all the arrow's systems, so 0 means the whole arrow is dark and more than 0
    // means at least one system has started.
    static int Particles(const engine::GameObject& marker) {
        int count = 0;
        for (const engine::ParticleSystem* light : Lights(marker)) {
            count += light->particleCount();
        }
        return count;
    }
};

TEST_F(GuideEffectTest, AMarkersArrowLightsUpAfterTheDelayOfItsPlaceAlongTheRow) {
    struct Case {
        int index;
        float delay;
        int framesDark; // frames of 1/60 s with no particle yet
    };
    // At 60 frames a second, index 5 with 0.1 s waits 0.5 s or 30 frames, and index 3 with 0.25 s
    // waits 0.75 s or 45 frames. Each dark count stops one frame short of that.
    const Case cases[] = {{0, 0.1f, 0}, {5, 0.1f, 29}, {3, 0.25f, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + ", delay " + std::to_string(c.delay));
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        marker->transform()->SetPosition({3, 0, 4});
        // Inactive until index and delay are set, because the start delay is worked out from both.
        marker->SetActive(false);
        auto* guide = marker->AddComponent<GuideEffect>();
        guide->index = c.index;
        guide->_delay = c.delay;
        marker->SetActive(true);

        ASSERT_EQ(marker->transform()->childCount(), 1);
        const engine::Transform* arrow = marker->transform()->GetChild(0);
        // The identity rotation: the arrow takes its direction from the marker alone, so turning a
        // marker turns its arrow.
        EXPECT_EQ(arrow->localRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_NEAR(glm::distance(arrow->position(), glm::vec3(3, 0, 4)), 0, 0.1f) << "placed on the marker";
        ASSERT_FALSE(Lights(*marker).empty()) << "the arrow has lights";
        for (const engine::ParticleSystem* light : Lights(*marker)) {
            EXPECT_FLOAT_EQ(light->startDelay, c.delay * static_cast<float>(c.index));
        }
        if (c.framesDark == 0) {
            EXPECT_GT(Particles(*marker), 0) << "the first marker lights at once";
        } else {
            Frames(c.framesDark);
            EXPECT_EQ(Particles(*marker), 0);
            // Two more frames step over the due moment: 29 + 2 = 31 is past 30, and 44 + 2 = 46 is
            // past 45.
            Frames(2);
            EXPECT_GT(Particles(*marker), 0);
        }
        engine::Runtime::Get().DestroyNow(marker);
    }
}

// The markers of the home island's guide lead along the island's ground: a row of arrows numbered
// from its start, each pointing at the next, the last at the marker they lead to; shown, they light
// in turn.
TEST_F(GuideEffectTest, TheHomeGuideMarkersLeadToTheirGoalsWithRowsOfArrows) {
    ASSERT_TRUE(Load("Home"));
    engine::GameObject* guide = Object("Guide");
    ASSERT_NE(guide, nullptr);
    int rows = 0;
    for (int m = 0; m < guide->transform()->childCount(); ++m) {
        engine::GameObject* marker = guide->transform()->GetChild(m)->gameObject();
        const engine::Transform* path = marker->transform()->Find("Path");
        // Children of the guide without a Path have no row; they are passed over and not counted.
        if (!path) {
            continue;
        }
        SCOPED_TRACE(marker->name);
        ++rows;
        marker->SetActive(true);
        ASSERT_GE(path->childCount(), 3) << "a row reads as a path";
        for (int i = 0; i < path->childCount(); ++i) {
            const engine::Transform* step = path->GetChild(i);
            const auto* effect = step->gameObject()->GetComponent<GuideEffect>();
            ASSERT_NE(effect, nullptr) << step->gameObject()->name;
            // The number must match the order of the children, or the row would light out of
            // sequence.
            EXPECT_EQ(effect->index, i);
            engine::RaycastHit hit;
            const int ground = engine::LayerMask::GetMask({Const::GroundLayerMask});
            // The ray starts 5 above the arrow and reaches 10 down, so it finds ground up to 5
            // below as well; how close the arrow lies to it is the next check.
            EXPECT_TRUE(
                engine::Physics::Raycast(step->position() + glm::vec3(0, 5, 0), {0, -1, 0}, &hit, 10, ground))
                << step->gameObject()->name << " lies on the island";
            EXPECT_NEAR(step->position().y, hit.point.y, 0.1f) << "on the ground";
            for (const engine::ParticleSystem* light : Lights(*step->gameObject())) {
                EXPECT_FLOAT_EQ(light->startDelay, 0.1f * static_cast<float>(i));
            }
            // The last arrow has no successor, so it is measured against the marker that owns the
            // row.
            const glm::vec3 next = i + 1 < path->childCount() ? path->GetChild(i + 1)->position()
                                                              : marker->transform()->position();
            glm::vec3 ahead = next - step->position();
            // Height is dropped so that a slope between two arrows does not count against their
            // direction.
            ahead.y = 0;
            // A dot product above 0.9 allows about 25 degrees off the line. Two arrows on one spot
            // give a direction of zero length, whose normalized value is not a number, and the
            // comparison then fails.
            EXPECT_GT(glm::dot(step->forward(), glm::normalize(ahead)), 0.9f) << step->gameObject()->name;
        }
    }
    // Guards against a scene where no Path is found and the loop passes without checking anything.
    EXPECT_GE(rows, 6);
}

} // namespace
} // namespace Zor
