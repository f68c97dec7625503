// The game's single-line text edit, registered as the window type "TextEdit" so
// every edit a layout creates is this one. On top of the framework's edit it
// plays a typing sound for each accepted key, removes a prompt text at the first
// key or click, and keeps a named window of its modal (the OK button) enabled
// exactly while the text is not empty.
//
// Style keys: "clearinitial" (bool: the initial text is a prompt) and
// "enablewindow" (the name of the window to enable).
#pragma once

#include "bwlib/controls.h"
#include "bwlib/random.h"
#include "bwlib/sound.h"

class TCustomTextEdit : public TTextEdit {
public:
    TCustomTextEdit();
    ~TCustomTextEdit() override;

    static TWindow* Create();
    static TClassId ClassId() { return &TCustomTextEdit::Create; }
    static TWindowFactory GetFactory() { return &TCustomTextEdit::Create; }

    str GetTypeName() const override { return "TCustomTextEdit"; }
    bool IsKindOf(TClassId id) const override;
    void Init(TWindowStyle& style) override;
    bool OnMouseUp(const TPoint& point) override;
    bool KeyHit(eKeyType type, char c) override;

    // Sets or clears the enable flag of the named window from the text's length.
    void UpdateEnableWindow();

    bool IsInitialTextCleared() const { return initialTextCleared; }
    const str& GetEnableWindow() const { return enableWindow; }
    const TAssetMap& GetTypingSounds() const { return typingSounds; }

private:
    void PlayTypingSound();

    TAssetMap typingSounds;
    TRandom random;
    bool initialTextCleared = true;
    str enableWindow;
};
