// The scrolling credits. The window style names the credits file and its look;
// "left|right" lines fill two columns, other lines are centred, and a word in
// square brackets becomes a header. The text scrolls in an endless loop while
// "creditswindow" is the top modal window; StopScrolling() and
// ResumeScrolling() hold and release it (the game does so on focus changes).
#pragma once

#include "bwlib/geom.h"
#include "bwlib/window.h"

class TTextGraphic;

// One column text: blanks and tabs trimmed, "[" and "]" turned into the header
// markup in the header colour (eight hex digits) and size, a line break added.
str FormatCreditsLine(const str& text, const str& headerColor, int headerSize);

class TCredits : public TWindow {
public:
    TCredits();
    ~TCredits() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &TCredits::Create; }
    str GetTypeName() const override { return "TCredits"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;

    void StopScrolling() { scrolling = false; }
    void ResumeScrolling() { scrolling = true; }

    // The scroll offset in pixels for t ms of scrolling past the intro pause.
    float OffsetAt(unsigned t) const;

    bool IsScrolling() const { return scrolling; }
    unsigned GetScrollTime() const { return scrollTime; }
    float GetOffset() const { return offset; }
    int GetHalfHeight() const { return halfHeight; }
    const str& GetHeaderColor() const { return headerColor; }
    const TTextGraphic* GetColumn(int i) const { return i == 0 ? left : i == 1 ? right : centre; }

private:
    void ReadCreditsFile(str& leftText, str& rightText, str& centreText) const;

    TTextGraphic* left = nullptr;
    TTextGraphic* right = nullptr;
    TTextGraphic* centre = nullptr;
    unsigned startMarker = 0;
    int halfHeight = 0;
    str font;
    int fontSize = 16;
    int columnGap = 0;
    int cycleTime = 0;
    int introPause = 0;
    int columnWidth = 0;
    int headerSize = 0;
    TColor fontColor;
    str headerColor;
    str file;
    float adjustment = 0.5f;
    bool scrolling = true;
    unsigned previousTimer = 0;
    unsigned scrollTime = 0;
    float offset = 0;
};
