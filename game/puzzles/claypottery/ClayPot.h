// A clay pot of the row, with the lid it wears (owned). A swap flies the lid
// in three legs: across to the other lid's hovering place, down to y = 249,
// and a hold there for one more leg, after which the pot reports the swap done.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "puzzles/claypottery/PotTop.h"
#include "toolkit/VeImage.h"

class ClayPot : public VeImage {
public:
    ClayPot(int number, const str& picturePath, float x, float y);

    void SetLid(PotTop* lid);
    bool IsMatched() const { return lid && number == lid->GetNumber(); }
    bool OnMouseDown(const TPoint& point);
    void Deselect();
    // True when a leg of a lid move arrived in this step.
    bool Update(unsigned dt);
    void SwapLids(ClayPot& other);
    void Draw() override;

    int GetNumber() const { return number; }
    PotTop* GetLid() const { return lid.get(); }
    bool selected = false;
    bool landed = false;
    bool swapDone = false;
    bool IsMoving() const { return moving; }

private:
    void TakeLid(std::unique_ptr<PotTop> newLid, TVec2 from, TVec2 to);

    int number;
    std::unique_ptr<PotTop> lid;
    bool moving = false;
    float moveT = 0;
    TVec2 moveFrom, moveTo;
};
