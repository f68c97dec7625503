/*
 * Keeps a lit flag and a hidden glowing picture for each of four slots, and always changes the two
 * together. The glowing picture is drawn over the empty one at the same spot, so lighting a bug
 * only means showing it. The power-up effect runs apart from the slots and starts only through
 * StartPowerUp.
 */
#include "puzzles/hieroglyphtwo/BugProgressBar.h"

BugSlot::BugSlot(float x, float y)
    : empty("Modules/Chapter1/HieroglyphicTwoPuzzle/Image/emptybug", x, y, "bug", 1.0f, true, 0),
      glowing("Modules/Chapter1/HieroglyphicTwoPuzzle/Image/glowingbug", x, y, "bugLit", 1.0f, true, 0)
{
    glowing.SetVisible(false);
}

BugProgressBar::BugProgressBar()
    : background("Modules/Chapter1/HieroglyphicTwoPuzzle/Image/bottomareabg", 210, 520, "bugBar", 1.0f, false, 0)
{
    const TVec2 corner = background.GetPosition();
    // Added to the background's x, the offsets are 70, 160, 250 and 340.
    for (int k = 0; k < 4; ++k)
        slots.emplace_back(new BugSlot(corner.x + 70 + 90.0f * k, corner.y + background.GetScaledHeight() * 0.5f + 10));
}

bool BugProgressBar::LightNext()
{
    for (std::unique_ptr<BugSlot>& slot : slots)
        if (!slot->lit) {
            slot->lit = true;
            slot->glowing.SetVisible(true);
            return true;
        }
    return false;
}

void BugProgressBar::Clear()
{
    for (std::unique_ptr<BugSlot>& slot : slots) {
        slot->lit = false;
        slot->glowing.SetVisible(false);
    }
}

int BugProgressBar::LitCount() const
{
    int n = 0;
    for (const std::unique_ptr<BugSlot>& slot : slots) n += slot->lit;
    return n;
}

void BugProgressBar::StartPowerUp()
{
    // Replacing the old effect restarts it. Clear leaves it alone, so it plays on after the bugs
    // go dark.
    powerUp.reset(new TLuaParticleSystem());
    powerUp->Init("TLuaParticleEffects/PowerUpPfx.lua");
    powerUp->DoLuaString("gActive = true;");
}

void BugProgressBar::Update(unsigned dt)
{
    if (powerUp) powerUp->Update(static_cast<int>(dt));
}

void BugProgressBar::Draw()
{
    background.Draw();
    for (std::unique_ptr<BugSlot>& slot : slots) {
        slot->empty.Draw();
        slot->glowing.Draw();
    }
    if (powerUp) powerUp->Draw(TVec3(420, 570, 0));
}
