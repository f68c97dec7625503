/*
 * Holds the spare pictures as the bar's own copies, so grid cells can break or fall without
 * touching them. The puzzle chooses the cells, Fill lays them out, and marks set by the puzzle
 * show which spares are used up. Fill appends, so the bar has to be emptied before it is filled
 * again.
 */
#include "puzzles/hieroglyphone/PhraseBonusBar.h"

#include "puzzles/frame/PuzzleWindow.h"

PhraseBonusBar::PhraseBonusBar()
    : background("Modules/Chapter1/HieroglyphicsOnePuzzle/Image/Objects/Container", 300, 540, "bar", 1.0f, false, 0)
{
}

void PhraseBonusBar::Fill(const std::vector<const HieroglyphicsOneCell*>& chosen)
{
    // With the corner at (300, 540) and pictures 60 by 60, the first centre is (338, 576.5) and
    // the second (398, 576.5).
    const TVec2 corner = background.GetPosition();
    float x = corner.x + 8;
    for (const HieroglyphicsOneCell* cell : chosen) {
        std::unique_ptr<HieroglyphicsOneCell> copy(new HieroglyphicsOneCell(*cell, TVec2(0, 0)));
        const float w = copy->Width(), h = copy->Height();
        copy->position = TVec2(x + w * 0.5f, corner.y + 6.5f + h * 0.5f);
        copy->image->SetPosition(copy->position.x, copy->position.y);
        x += w;
        pictures.push_back(std::move(copy));
    }
}

bool PhraseBonusBar::Holds(int picture) const
{
    return FirstWith(picture) != nullptr;
}

bool PhraseBonusBar::AllMarked() const
{
    for (const std::unique_ptr<HieroglyphicsOneCell>& p : pictures)
        if (!p->marked) return false;
    return true;
}

// Gives the leftmost match or null. The bar keeps ownership, so the pointer ends with Empty.
HieroglyphicsOneCell* PhraseBonusBar::FirstWith(int picture) const
{
    for (const std::unique_ptr<HieroglyphicsOneCell>& p : pictures)
        if (p->picture == picture) return p.get();
    return nullptr;
}

void PhraseBonusBar::PlaySlide()
{
    PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/bonus_slide.ogg"));
}

void PhraseBonusBar::Update(unsigned dt)
{
    for (std::unique_ptr<HieroglyphicsOneCell>& p : pictures) p->Update(dt);
}

void PhraseBonusBar::OnGameMessage(const str& message)
{
    // While all spares are used, each message is preceded by one for the blinker that
    // StartBottomBlink starts.
    if (AllMarked())
        for (std::unique_ptr<HieroglyphicsOneCell>& p : pictures) p->OnGameMessage("blinkerZoomOut_BottomTileBlinker");
    for (std::unique_ptr<HieroglyphicsOneCell>& p : pictures) p->OnGameMessage(message);
}

void PhraseBonusBar::Draw()
{
    if (background.IsVisible()) background.Draw();
    for (std::unique_ptr<HieroglyphicsOneCell>& p : pictures) p->Draw();
}
