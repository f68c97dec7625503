// The bug bar under the tile wall: four bugs that light one by one as bonus
// tiles are broken; four lit clear the top row.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "toolkit/VeImage.h"

struct BugSlot {
    BugSlot(float x, float y);
    VeImage empty;
    VeImage glowing;
    bool lit = false;
};

class BugProgressBar {
public:
    BugProgressBar();

    // Lights the first unlit bug; false when all four are lit already.
    bool LightNext();
    void Clear();
    int LitCount() const;
    void StartPowerUp();
    void Update(unsigned dt);
    void Draw();

private:
    VeImage background;
    std::vector<std::unique_ptr<BugSlot>> slots;
    std::unique_ptr<TLuaParticleSystem> powerUp;
};
