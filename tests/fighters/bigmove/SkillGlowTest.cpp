/*
 * Checks that a super skill colours the rim of its own fighter and weapon and leaves the other
 * fighter alone, and that ending the skill turns that rim black. Set-up arms two fighters alike
 * and reads the glow colour from the weapon database; the test then starts and ends the skill on
 * one of them and counts materials by their "_RimColor". As both weapons have the same skin, a
 * glow written to a material they had in common would show up on the second fighter and fail the
 * test.
 */
#include "tests/fighters/templates/TemplateFixture.h"

#include "fighters/dress/RoleDress.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Main.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Zor {
namespace {

// Two computer fighters of the shipped arena hold the same shipped weapon, in its shipped skin; the
// first one's super skill starts.
class SkillGlowTest : public TemplateFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ASSERT_NE(StartArena(), nullptr);
        skilled = Character("FighterEasy");
        plain = Character("FighterNormal");
        ASSERT_TRUE(skilled && plain);
        // Both fighters must really hold the same item, or the later check on the second weapon
        // would prove nothing about shared skins.
        for (Role* role : {skilled, plain}) {
            ASSERT_NE(role->GenerWeapon(GetParam()), nullptr);
            ASSERT_EQ(role->rWeapon->GetCurWeapon()->itemID, GetParam());
        }
        rim = Main::Instance->weaponDB->rimColor;
    }

    // The materials the fighter's weapon is drawn with.
    static std::vector<std::shared_ptr<engine::Material>> Drawn(const Role* role) {
        std::vector<engine::MeshRenderer*> renderers;
        role->rWeapon->GetCurWeapon()->gameObject()->GetComponentsInChildren(renderers, true);
        std::vector<std::shared_ptr<engine::Material>> drawn;
        for (const engine::MeshRenderer* renderer : renderers) {
            drawn.push_back(renderer->sharedMaterial());
        }
        return drawn;
    }
    // How many of the materials carry the colour as their rim.
    static int Rimmed(const std::vector<std::shared_ptr<engine::Material>>& mats,
                      const engine::Color& color) {
        int count = 0;
        for (const std::shared_ptr<engine::Material>& mat : mats) {
            // A missing material counts as not rimmed, so a count equal to the list's size also
            // proves that no entry is null.
            count += mat && mat->GetColor("_RimColor") == color ? 1 : 0;
        }
        return count;
    }

    Role* skilled = nullptr;
    Role* plain = nullptr;
    engine::Color rim;
};

TEST_P(SkillGlowTest, TheWeaponAndItsFighterGlowForTheSkillAndNoOtherWeaponDoes) {
    // Collected before the skill starts and checked again after it ends, so the colour has to
    // change on these very material objects.
    const auto weapon = Drawn(skilled);
    ASSERT_FALSE(weapon.empty());
    ASSERT_FALSE(skilled->mats.empty()) << "the body's materials";
    const engine::Material* body = skilled->rDress->bodyMaterial();
    ASSERT_NE(body, nullptr);
    skilled->rWeapon->StartBigMove();
    ASSERT_TRUE(skilled->rWeapon->IsInBigMove);

    EXPECT_EQ(Rimmed(weapon, rim), static_cast<int>(weapon.size())) << "every drawn part of the weapon glows";
    EXPECT_EQ(Rimmed(skilled->mats, rim), static_cast<int>(skilled->mats.size()));
    EXPECT_EQ(body->GetColor("_RimColor"), rim) << "the body glows";
    EXPECT_EQ(Rimmed(Drawn(plain), rim), 0) << "the other fighter's weapon of the same skin does not";
    EXPECT_EQ(Rimmed(plain->mats, rim), 0) << "nor does the other fighter";

    skilled->rWeapon->EndBigMove();
    EXPECT_EQ(Rimmed(weapon, engine::Color::Black()), static_cast<int>(weapon.size()));
    EXPECT_EQ(Rimmed(skilled->mats, engine::Color::Black()), static_cast<int>(skilled->mats.size()));
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillGlowTest, ::testing::Values("Bat", "Bazooka", "Vacuum"));

} // namespace
} // namespace Zor
