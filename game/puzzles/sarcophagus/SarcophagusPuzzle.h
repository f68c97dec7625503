// The final puzzle: the sarcophagus lid. Its level file lists the gem slots
// ("Gems"); each takes the inventory item whose category is the slot's type.
// A dragged gem is set where its pixels touch its slot; right clicks turn it
// (two, three or four clicks, by the turn it needs) until it locks. When every
// slot is locked the lid is solved: smoke, the module completed, the exits
// gone, and 2.5 s later the good-work bubble and the ending movie, or with 35
// scarabs or more the bonus dialog, whose yes opens the bonus pyramid.
// Leaving before that gives every placed gem back to the inventory.
//
// Keeps the in-scene HUD; runs its own message tests before the base's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "puzzles/frame/PuzzleWindow.h"

class BonusYesNoDialog;
class GemSlot;
class TSound;
class VeImage;

class SarcophagusPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(SarcophagusPuzzle)

public:
    SarcophagusPuzzle();
    ~SarcophagusPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The sockets as the lid shows them, "slots=TYPE:STATE@x,y;..." (STATE
    // empty, set: a gem sits crooked, locked), and "lid=solved" once it is.
    std::string DescribeState() const override;

    // The items the start bubble checks for, in the order they are looked up.
    static const std::vector<str>& FinaleItems();

    const std::vector<std::unique_ptr<GemSlot>>& GetSlots() const { return slots; }
    bool IsSolved() const { return solved; }
    bool ItemsPresent() const { return itemsPresent; }
    bool BonusPending() const { return bonusPending; }
    bool BonusSwitchPending() const { return bonusSwitchPending; }
    void ReturnHeldItems() override;
    const VeImage* GetFinalImage() const { return finalImage.get(); }

private:
    void LoadSlots(TXmlNode* level);
    bool AllLocked() const;
    void ReturnPlacedGems();
    void OnSolved();
    void ShowEndDialog();
    void ShowGoodWork();
    void PlayEnding();

    std::unique_ptr<VeImage> finalImage;
    // Only compared with null: the dialog stack owns (and deletes) it once pushed.
    BonusYesNoDialog* bonusDialog = nullptr;
    bool bonusPending = false;
    bool bonusSwitchPending = false;
    std::unique_ptr<TLuaParticleSystem> smokeEffect;
    bool solved = false;
    bool itemsPresent = true;
    std::vector<std::unique_ptr<GemSlot>> slots;
    int endClock = -1;
    int endingPending = -1;
    boost::shared_ptr<TSound> gameOverSound;
};
