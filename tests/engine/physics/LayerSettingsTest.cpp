#include "PhysicsFixture.h"

#include "engine/scene/LayerMask.h"

using namespace engine;

namespace {

using LayerSettingsTest = PhysicsFixture;

// The finish, the wall holders and the single walls are ordinary layers: whatever meets Default
// meets them, and the layers that keep to themselves keep away from them too.
TEST_F(LayerSettingsTest, TheFinishAndWallLayersCollideLikeDefault) {
    LoadGameSettings();
    EXPECT_EQ(LayerMask::NameToLayer("RolePick"), 17) << "the earlier layers keep their numbers";
    for (const char* name : {"Win", "WallParent", "WallSingle"}) {
        SCOPED_TRACE(name);
        const int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 18);
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        for (int other = 0; other < LayerMask::kLayerCount; ++other) {
            EXPECT_EQ(Physics::GetIgnoreLayerCollision(layer, other),
                      Physics::GetIgnoreLayerCollision(0, other))
                << LayerMask::LayerToName(other);
        }
    }
}

} // namespace
