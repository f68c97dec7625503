/*
 * Turns two small state values into motion: selected drives the scale and wobble, matched drives
 * the alpha, and UpdateTile applies both on each frame. For either value 2 means not in play yet,
 * 0 is the resting state and 1 is picked or found. Both setters start the one shared tween.
 */
#include "puzzles/patternmatching/PatternMatchingTile.h"

namespace {
const char* const kTweenMessage = "patternTileTween";
}

void PatternMatchingTile::InitCard(const str& picturePath, TVec2 position, int cardId_)
{
    InitFromPath(picturePath, position.x, position.y, "", 1.0f, true, 0);
    cardId = cardId_;
    // At 2 no branch of UpdateTile runs, so the tile stays invisible until SetMatched is called.
    selected = 2;
    matched = 2;
    SetAlpha(0);
}

void PatternMatchingTile::SetSelected(int value)
{
    selected = value;
    tween.Start(false);
}

void PatternMatchingTile::SetMatched(int value)
{
    matched = value;
    tween.Start(false);
}

void PatternMatchingTile::SetHome(float x, float y)
{
    SetPosition(x, y);
    home = TVec2(x, y);
}

void PatternMatchingTile::UpdateTile(unsigned dt)
{
    if (selected == 1) {
        tween.Update(this, 1.0f, 1.1f, VeTween::kScale, kTweenMessage, dt);
        if (!tween.IsActive()) {
            const float x = GetPosition().x;
            // A dt of 16 moves the tile 0.08, and it turns round once it is more than 2 from
            // home.x.
            const float step = dt * 0.005f;
            if (!wobbleBack) {
                SetX(x + step);
                if (x + step > home.x + 2) wobbleBack = true;
            } else {
                SetX(x - step);
                if (x - step < home.x - 2) wobbleBack = false;
            }
        }
    } else if (selected == 0) {
        tween.Update(this, 1.1f, 1.0f, VeTween::kScale, kTweenMessage, dt);
        SetX(home.x);
    }
    if (matched == 1) {
        tween.Update(this, 1.0f, 0.0f, VeTween::kAlpha, kTweenMessage, dt);
    } else if (matched == 0) {
        tween.Update(this, 0.0f, 1.0f, VeTween::kAlpha, kTweenMessage, dt);
        SetAlpha(1.0f);
    }
}
