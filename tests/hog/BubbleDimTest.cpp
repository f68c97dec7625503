// A bubble dims everything under it alike: the scene and the bottom frame
// with the object list, its buttons, the score and the hint.
#include "HogFixture.h"

#include <utility>
#include <vector>

namespace {

float Brightness(unsigned argb)
{
    return static_cast<float>(((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff));
}

using BubbleDimTest = HogFixture;

TEST_F(BubbleDimTest, TheItemPanelDimsAsTheSceneDoes)
{
    Open("GardenHOG");
    CloseBubbles();
    h->Advance(1500);
    // Outside the bubble: two places of the scene, then the list's parchment,
    // the Help button, the score plate and the hint.
    const std::vector<std::pair<int, int>> scene = {{50, 100}, {750, 120}};
    const std::vector<std::pair<int, int>> panel = {{150, 560}, {640, 575}, {58, 515}, {750, 518}, {750, 565}};
    std::vector<float> before;
    for (const auto& at : scene) before.push_back(Brightness(h->Pixel(at.first, at.second)));
    for (const auto& at : panel) before.push_back(Brightness(h->Pixel(at.first, at.second)));

    ASSERT_TRUE(h->RunLua("SendGameMessage('help')"));
    h->Advance(1200);
    ASSERT_FALSE(VeDialogMgr::GetInstance()->IsEmpty());
    std::vector<float> ratio;
    size_t k = 0;
    for (const auto& at : scene) ratio.push_back(Brightness(h->Pixel(at.first, at.second)) / before[k++]);
    for (const auto& at : panel) ratio.push_back(Brightness(h->Pixel(at.first, at.second)) / before[k++]);
    const float sceneRatio = ratio[0];
    ASSERT_LT(sceneRatio, 0.7f) << "the bubble dims the scene";
    for (size_t i = 0; i < ratio.size(); ++i)
        EXPECT_NEAR(ratio[i], sceneRatio, 0.08f) << "place " << i << " dims unlike the scene";
}

}  // namespace
