/*
 * Gives puzzle windows a common button look, one rule for items picked from the inventory bar, and
 * small wrappers for sounds and data reports. The item helpers work on pickedItem, which comes
 * from ModuleContainer, so they belong after its OnMouseDown. The HUD helpers find a button again
 * by the name it was added under, and do nothing while hud is null.
 */
#include "puzzles/frame/PuzzleWindow.h"

#include <algorithm>
#include <cstdio>

#include "bwlib/sound.h"
#include "core/GameString.h"
#include "modules/HudPanel.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeLoadableAsset.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

ButtonStyle PuzzleWindow::HudButtonStyle()
{
    ButtonStyle style;
    // Plates as wide as the strip's ends they stand on, so that they cover the
    // HUD's own buttons, score and hint there.
    style.image[0] = "HiddenObject/UI/Button/hudPlateNormal";
    style.image[1] = "HiddenObject/UI/Button/hudPlateOver";
    style.image[2] = "HiddenObject/UI/Button/hudPlateOver";
    style.image[3] = "HiddenObject/UI/Button/hudPlateNormal";
    style.fontPath = "HiddenObject/UI/Font/Requiem.mvec";
    style.fontSize = 22;
    style.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";
    return style;
}

str PuzzleWindow::ChancesText(int count)
{
    return GameString("numChances") + str::format("%d", count);
}

bool PuzzleWindow::DialogOpen()
{
    return !VeDialogMgr::GetInstance()->IsEmpty();
}

void PuzzleWindow::ApplyCarriedItemRule()
{
    if (VeCursorMgr::GetInstance()->HasObject())
        ReturnCarriedItem();
    else
        AttachPickedItem();
}

void PuzzleWindow::ReturnPickedItem()
{
    // pickedItem is cleared after the hand-over, so a second call for the same press does nothing.
    if (!pickedItem) return;
    ReturnToBar(pickedItem);
    pickedItem = nullptr;
}

void PuzzleWindow::AddHudButton(const str& name, TVec2 position, const str& message, int state)
{
    if (!hud) return;
    // A 150 px wide picture asked for at x 700 moves to 800 - 150 = 650; one wider than the screen
    // starts at 0. Without a texture the position stays as given.
    ButtonStyle style = HudButtonStyle();
    // The button's picture stays on the screen, so its label can be read.
    if (VeTexture* picture = VeAssetMgr::GetInstance()->GetTexture(style.image[0]))
        position.x = std::max(0.0f, std::min(position.x, 800.0f - picture->GetWidth()));
    hud->AddButton(name, position, name, &style, message, state);
}

void PuzzleWindow::SetChancesLabel(int count)
{
    if (hud) hud->SetButtonLabel("numChances", ChancesText(count));
}

boost::shared_ptr<TSound> PuzzleSound(const str& path)
{
    return CachedOrFileSound(path);
}

void PlaySound(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

void ReportPuzzleData(const str& puzzle, const str& problem)
{
    std::fprintf(stderr, "dunehold: %s: %s\n", puzzle.c_str(), problem.c_str());
}
