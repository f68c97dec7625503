/*
 * Wraps one CollectedItemEffect whose presence is the whole state: without it, drawing, presses
 * and messages do nothing.
 */
#include "puzzles/frame/PuzzleReward.h"

#include "modules/InventoryBar.h"

void PuzzleReward::Show(const str& name_, const str& imagePath_, const str& text_, const str& inventoryImgPath_)
{
    name = name_;
    imagePath = imagePath_;
    text = text_;
    inventoryImgPath = inventoryImgPath_;
    effect.reset(new CollectedItemEffect(name, imagePath, text, inventoryImgPath));
}

bool PuzzleReward::Update(unsigned dt)
{
    if (!effect || !effect->Update(dt)) return false;
    effect.reset();
    return true;
}

void PuzzleReward::Draw()
{
    if (effect) effect->Draw();
}

bool PuzzleReward::OnMouseDown(const TPoint& point)
{
    return effect && effect->OnMouseDown(point);
}

void PuzzleReward::OnGameMessage(const str& message)
{
    if (effect) effect->OnGameMessage(message);
}

// An item that is shown but not yet flying is left alone. The strings kept by Show are needed
// here, because the bar entry is made without the effect's help.
bool PuzzleReward::PutInBarIfFlying()
{
    if (!IsFlying()) return false;
    InventoryBar::GetInstance()->AddItem(imagePath, name, name, inventoryImgPath, "", text);
    effect.reset();
    return true;
}
