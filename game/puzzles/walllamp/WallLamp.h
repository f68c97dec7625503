// One torch of the wall-lamp puzzle (also the hanging lamp's lamps): its
// holder, an invisible click area, and four animations (lighting, the fire,
// its reflection, going out) drawn under the holder. A plain record owned by
// its puzzle.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "puzzles/walllamp/WallLampData.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"

class TSound;

class WallLamp;

// Toggles lamp i of a rows x cols grid (lamps in index order) and then its
// left, right, lower and upper neighbours that lie inside the grid.
template <typename Lamps>
void ToggleLampCross(Lamps& lamps, int rows, int cols, int i)
{
    const int row = i / cols, col = i % cols;
    lamps[row * cols + col]->Toggle();
    if (col > 0) lamps[row * cols + col - 1]->Toggle();
    if (col + 1 < cols) lamps[row * cols + col + 1]->Toggle();
    if (row + 1 < rows) lamps[(row + 1) * cols + col]->Toggle();
    if (row > 0) lamps[(row - 1) * cols + col]->Toggle();
}

class WallLamp {
public:
    WallLamp(int index, const str& holderPath, const str& collisionPath, const str& litSoundPath,
             const str& extinguishSoundPath, float x, float y, const WallLampAnimEntry& lit,
             const WallLampAnimEntry& fire, const WallLampAnimEntry& reflection,
             const WallLampAnimEntry& extinguish);
    virtual ~WallLamp() {}
    WallLamp(const WallLamp&) = delete;
    WallLamp& operator=(const WallLamp&) = delete;

    void Toggle();
    // A start torch: lit without a sound; asks for the next one ("initLampLit").
    void InitLight();
    void Off();
    void OnGameMessage(const str& message);
    bool HitTest(const TPoint& point) const { return collisionImage.HitTest(point.x, point.y, 150); }
    bool IsLit() const { return lit; }
    int GetIndex() const { return index; }
    TVec2 GetPosition() const { return holderImage.GetPosition(); }
    void Update(unsigned dt);
    virtual void Draw();

protected:
    // The four animations, back to front; the holder goes on top of them.
    void DrawFlames();
    void DrawHolder() { holderImage.Draw(); }

private:
    int index;
    VeImage holderImage;
    VeImage collisionImage;
    VeAnim litAnim, fireAnim, reflectionAnim, extinguishAnim;
    bool lit = false;
    boost::shared_ptr<TSound> litSound;
    boost::shared_ptr<TSound> extinguishSound;
};
