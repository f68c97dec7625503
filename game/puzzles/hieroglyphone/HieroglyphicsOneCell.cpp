/*
 * Runs one wall cell: its picture, a pulsing mark, a break effect and the fall of a new picture.
 * The mark pulses through messages: each fade ends in one that carries the cell's id, and
 * OnGameMessage answers by starting the opposite fade. Break removes the picture and FallIn
 * supplies the next, which Update slides into place. DrawBreak is separate from Draw, so the
 * caller chooses the layer of the effect.
 */
#include "puzzles/hieroglyphone/HieroglyphicsOneCell.h"

#include <algorithm>

#include "puzzles/frame/PuzzleWindow.h"
#include "toolkit/NumericFunctions.h"

namespace {
const char* const kMarkPath = "Modules/Chapter1/HieroglyphicsOnePuzzle/Image/Objects/fading";
const float kMoveSpeed = 1.2f;  // progress per second: a fall takes about 833 ms
}

HieroglyphicsOneCell::HieroglyphicsOneCell(int id, int picture, const str& imagePath, TVec2 position)
    : id(id), picture(picture), imagePath(imagePath), position(position),
      image(new VeImage(imagePath, position.x, position.y, "glyph", 1.0f, true, 0))
{
}

HieroglyphicsOneCell::HieroglyphicsOneCell(const HieroglyphicsOneCell& other, TVec2 position)
    : HieroglyphicsOneCell(other.id, other.picture, other.imagePath, position)
{
}

void HieroglyphicsOneCell::Mark()
{
    markImage.reset(new VeImage(kMarkPath, position.x, position.y, "mark", 0.0f, true, 0));
    // The mark goes where the picture is now, which during a fall is not yet the cell's own place.
    if (image) markImage->SetPosition(image->GetPosition().x, image->GetPosition().y);
    // Fresh tweens let a cell that is marked again start from an invisible mark, not in mid-fade.
    fadeOut = VeTween();
    fadeIn = VeTween();
    fadeIn.Start(false);
    marked = true;
}

void HieroglyphicsOneCell::Unmark()
{
    // The tweens go with the picture they drive.
    markImage.reset();
    fadeIn = VeTween();
    fadeOut = VeTween();
    marked = false;
}

void HieroglyphicsOneCell::Break()
{
    // The place must be read before the picture is released below.
    breakPoint = image ? image->GetPosition() : position;
    breakEffect.reset(new TLuaParticleSystem());
    breakEffect->Init("TLuaParticleEffects/BrickBreak.lua");
    breakEffect->DoLuaString("gActive = true;");
    image.reset();
    moving = false;
}

void HieroglyphicsOneCell::FallIn(std::unique_ptr<VeImage> newImage, int newPicture, const str& newPath)
{
    image = std::move(newImage);
    picture = newPicture;
    imagePath = newPath;
    // A null picture leaves the cell empty, though it has already taken the new number and path.
    if (!image) return;
    moveTo = position;
    // The fall begins one picture height above the cell: at y 200 with a height of 60 it starts at
    // 140.
    moveFrom = TVec2(position.x, position.y - image->GetScaledHeight());
    moveT = 0;
    moving = true;
    PlaceImage(moveFrom);
}

void HieroglyphicsOneCell::PlaceImage(TVec2 at)
{
    if (image) image->SetPosition(at.x, at.y);
    if (markImage) markImage->SetPosition(at.x, at.y);
}

void HieroglyphicsOneCell::Update(unsigned dt)
{
    if (markImage) {
        if (fadeIn.IsActive())
            fadeIn.Update(markImage.get(), 0, 1, VeTween::kAlpha, str::format("fadeIn:%d", id), 2 * dt);
        // The message above may have unmarked this cell.
        if (markImage && fadeOut.IsActive())
            fadeOut.Update(markImage.get(), 1, 0, VeTween::kAlpha, str::format("fadeOut:%d", id), 2 * dt);
    }
    if (breakEffect) breakEffect->Update(static_cast<int>(dt));
    if (image) {
        tileBlinker.Update(image.get(), dt, 8, 4);
        bottomBlinker.Update(image.get(), dt, 8, 4);
    }
    if (moving) {
        // Progress is read before it is advanced, so the first update draws the starting point. At
        // 20 ms a frame it grows by 0.024; after 42 updates it is past 1, and the 43rd sets the
        // exact target and ends the fall.
        const float u = std::min(moveT, 1.0f);
        if (u >= 1.0f) {
            PlaceImage(moveTo);
            moving = false;
        } else {
            PlaceImage(LerpVec2(moveFrom, moveTo, u));
            moveT += kMoveSpeed * dt / 1000.0f;
        }
    }
}

void HieroglyphicsOneCell::OnGameMessage(const str& message)
{
    tileBlinker.OnGameMessage(message);
    bottomBlinker.OnGameMessage(message);
    // Copies share the id: only a cell that wears a mark answers its pulse.
    if (!marked || !markImage) return;
    if (message == str::format("fadeIn:%d", id)) {
        fadeOut.Start(false);
    } else if (message == str::format("fadeOut:%d", id)) {
        fadeIn.Start(false);
    }
}

void HieroglyphicsOneCell::Draw()
{
    if (image) image->Draw();
    if (markImage) markImage->Draw();
}

void HieroglyphicsOneCell::DrawBreak()
{
    if (breakEffect) breakEffect->Draw(TVec3(breakPoint.x, breakPoint.y, 0));
}

void HieroglyphicsOneCell::PlayClick(bool fromBar)
{
    PlaySound(PuzzleSound(fromBar ? "HiddenObject/Audio/Sfx/bonus_tile_click.ogg"
                                  : "HiddenObject/Audio/Sfx/wall_tile_click.ogg"));
}
