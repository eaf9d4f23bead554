/*
 * Checks the dashed outline that marks a spot on the floor, using the shipped prefab. Init lays
 * copies of a horizontal and a vertical template along the edges and sets width and height,
 * InitBottom then fits the plate to those, and ToggleBottom switches the plate. The spacing must
 * be set before Init, since the number of dashes comes from it.
 */
#include "HomeTriggerFixture.h"

#include "game/home/QuadGroup.h"

#include "framework/resources/ResourceManager.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

class QuadGroupTest : public HomeTriggerFixture {
protected:
    static QuadGroup* MakeOutline() {
        engine::GameObject* made = Main::Instance->resMng->InstantiatePrefab(HomeTrigger::kQuadGroupPath);
        QuadGroup* quad = made ? made->GetComponent<QuadGroup>() : nullptr;
        EXPECT_NE(quad, nullptr) << "no shipped outline";
        return quad;
    }
    // The laid dashes (active children other than the plate), by the template they copy.
    static int Dashes(const QuadGroup* quad, const engine::GameObject* original, float* minX, float* maxZ) {
        // The two extremes are only widened, never reset, so the caller has to seed them and they
        // carry over into a second call. Copies are told from the hidden template and the plate by
        // the "(Clone)" suffix.
        int count = 0;
        for (engine::Transform* child : quad->transform()->children()) {
            const std::string& name = child->gameObject()->name;
            if (child->gameObject()->activeSelf() && name == original->name + "(Clone)") {
                ++count;
                *minX = std::min(*minX, child->localPosition().x);
                *maxZ = std::max(*maxZ, child->localPosition().z);
            }
        }
        return count;
    }
};

TEST_F(QuadGroupTest, AnOutlineLaysItsDashesOnTheFourEdgesAndFitsItsPlate) {
    struct Case {
        float sizeX, sizeZ, interval;
        int horizontal, vertical;
        float width, height;
    };
    // A 3.3 by 2.2 zone at scale 1 gives 2.97 by 1.98; the second fits whole spacings exactly.
    const Case cases[] = {
        {3.3f * 0.9f, 2.2f * 0.9f, 1, 2 * 3, 2 * 2, 2.4f, 1.5f},
        {4, 2, 1, 2 * 5, 2 * 3, 4.4f, 2.5f},
        {3, 3, 0.5f, 2 * 7, 2 * 7, 3.4f, 3.5f},
        {0.5f, 0.5f, 1, 2, 2, 0.4f, 0.5f},
    };
    StartLandedHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sizeX) + " by " + std::to_string(c.sizeZ));
        QuadGroup* quad = MakeOutline();
        ASSERT_NE(quad, nullptr);
        quad->interval = c.interval;
        quad->Init(c.sizeX, c.sizeZ);
        quad->InitBottom();
        EXPECT_NEAR(quad->width, c.width, 1e-5f);
        EXPECT_NEAR(quad->height, c.height, 1e-5f);
        float minX = 1e9f, maxZ = -1e9f;
        EXPECT_EQ(Dashes(quad, quad->_lineHorizontal.get(), &minX, &maxZ), c.horizontal);
        EXPECT_NEAR(minX, -c.sizeX / 2, 1e-5f);
        EXPECT_NEAR(maxZ, c.sizeZ / 2, 1e-5f);
        EXPECT_EQ(Dashes(quad, quad->_lineVertical.get(), &minX, &maxZ), c.vertical);
        EXPECT_FALSE(quad->_lineHorizontal->activeSelf()) << "the templates stay hidden";
        EXPECT_EQ(quad->dashCount(), c.horizontal + c.vertical);
        const engine::Transform* plate = quad->_bottom->transform();
        EXPECT_EQ(plate->localScale(), glm::vec3(c.width, c.height, QuadGroup::kPlateThickness));
        // The plate starts at the corner with the smallest x and largest z, not at the middle of
        // the zone. For 2.97 by 1.98 its centre is at x = -1.485 + 1.2 = -0.285 and z = 0.99 -
        // 0.75 = 0.24.
        const glm::vec3 center(-c.sizeX / 2 + c.width / 2, QuadGroup::kLift / 2, c.sizeZ / 2 - c.height / 2);
        EXPECT_LT(glm::distance(plate->localPosition(), center), 1e-5f);
        EXPECT_FALSE(quad->_bottom->activeSelf()) << "the plate is off until the user stands in the spot";
        quad->ToggleBottom(true);
        EXPECT_TRUE(quad->_bottom->activeSelf());
        quad->ToggleBottom(false);
        EXPECT_FALSE(quad->_bottom->activeSelf());
        engine::Destroy(quad->gameObject());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(QuadGroupTest, ASpacingOfZeroLaysTheCornersOnlyInsteadOfDashesWithoutEnd) {
    StartLandedHome();
    QuadGroup* quad = MakeOutline();
    ASSERT_NE(quad, nullptr);
    quad->interval = 0;
    quad->Init(3, 2);
    // One dash on each of the four edges, whatever the zone's size, so the plate shrinks to the
    // extent of a single dash.
    EXPECT_EQ(quad->dashCount(), 4);
    EXPECT_NEAR(quad->width, QuadGroup::kAcross, 1e-5f);
    EXPECT_NEAR(quad->height, QuadGroup::kDown, 1e-5f);
}

} // namespace
} // namespace Zor
