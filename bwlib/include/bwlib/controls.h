// The framework's controls: text, buttons, sliders and single-line text edits.
// Layout type names: "Text", "Button", "Slider", "TextEdit".
#pragma once

#include <memory>

#include <boost/shared_ptr.hpp>

#include "bwlib/window.h"

class TTexture;

class TTextGraphic;

// A line or box of text. Style keys: "text", "font" (".mvec" path), "size"
// (pixels, default 16), "color" (default black), "align" ("left", "center", "right"),
// "fit" (bool: a text too large for the window is drawn smaller until it fits,
// never cut).
class TText : public TWindow {
public:
    TText();
    ~TText() override;
    static TWindow* Create();
    static TClassId ClassId() { return &TText::Create; }
    str GetTypeName() const override { return "TText"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseUp(const TPoint& point) override;

    virtual void SetText(const str& text);
    const str& GetText() const { return mText; }
    void SetTextColor(const TColor& color);
    const TColor& GetTextColor() const { return mColor; }
    // The size the text is drawn at (below the style's size when "fit" shrank it).
    int GetDrawnSize() const { return mDrawnSize; }
    // The style's font path ("" draws in the game's display face), size and "fit".
    const str& GetFont() const { return mFont; }
    int GetSize() const { return mSize; }
    bool GetFit() const { return mFit; }

protected:
    // Makes the graphic for the current text at the style's size, or smaller for "fit".
    void MakeGraphic();

    str mText;
    str mFont;
    int mSize;
    TColor mColor;
    int mAlign;    // 0 left, 1 centre, 2 right
    bool mMiddle;  // centred vertically in the window (button labels)
    bool mPlain;   // drawn as written, without markup (typed text)
    bool mFit = false;
    int mDrawnSize = 0;
    TTextGraphic* mGraphic;  // owned; made lazily when the text is drawn
    bool mGraphicStale;
    TPoint mGraphicSize;  // the box the graphic was laid out for
};

// A clickable window. A click (press and release on the button while it is
// enabled) flips the on state of a toggle button, runs the style's Lua
// "command" and sends TMessage kButtonPressed to its ancestors.
// Style keys: "command", "toggle" (bool), "on" (bool), "image" (picture path),
// "onimage" (picture when on), "label" (text), plus TText's.
class TButton : public TText {
public:
    TButton();
    static TWindow* Create();
    static TClassId ClassId() { return &TButton::Create; }
    str GetTypeName() const override { return "TButton"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    void OnMouseLeave() override;

    void SetOn(bool on);
    bool GetOn() const { return mOn; }
    bool IsToggle() const { return mToggle; }
    const str& GetCommand() const { return mCommand; }
    void SetCommand(const str& command) { mCommand = command; }
    bool IsPressed() const { return mPressed; }

protected:
    // What a click does (the toggle, the command, the message).
    virtual void OnClick();

    str mCommand;
    bool mToggle;
    bool mOn;
    bool mPressed;
    str mImage;
    str mOnImage;
    // Held from Init, so a picture is decoded once, not every frame.
    boost::shared_ptr<TTexture> mImageTexture;
    boost::shared_ptr<TTexture> mOnImageTexture;
};

// A horizontal slider with a value 0..1. Dragging it (or clicking on it) sets the
// value from the pointer's place along the width and sends TMessage
// kSliderChanged (9), named after the slider, to the nearest ancestor that handles it.
// Style keys: "value" (0..1), "image" (track picture), "thumb" (thumb picture).
class TSlider : public TWindow {
public:
    TSlider();
    static TWindow* Create();
    static TClassId ClassId() { return &TSlider::Create; }
    str GetTypeName() const override { return "TSlider"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;

    // Clamped to 0..1; notify true also sends the change message.
    void SetValue(float value, bool notify = false);
    float GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }

private:
    void SetFromPoint(const TPoint& point);

    float mValue;
    bool mDragging;
    str mImage;
    str mThumb;
    boost::shared_ptr<TTexture> mImageTexture;
    boost::shared_ptr<TTexture> mThumbTexture;
};

// A single-line text edit. Clicking it gives it the focus; typed characters are
// inserted at the caret, Backspace/Delete/Left/Right/Home/End edit and move, and
// Ctrl+V pastes the clipboard's first line. An edit becomes its modal window's
// default focus when that has none, so typing reaches it without a click.
// The text is UTF-8: the length, the maximum and the caret count bytes, and no
// edit, cut or caret move ever splits a character. A character the edit's font
// cannot draw is refused: the text stays as it is and the field is outlined in
// red until the next key.
// Style keys: "text", "maxlength" (bytes, 0 = no limit; default 256), "command"
// (Lua run on Enter), "changecommand" (Lua run after a key changed the text),
// plus TText's.
class TTextEdit : public TText {
public:
    // The kinds of key press KeyHit sees.
    enum eKeyType {
        kKeyChar = 0,     // a printable character (c)
        kKeyControl = 1,  // an editing key: c is 8 Backspace, 127 Delete, or a caret move below
        kKeyPaste = 2,    // Ctrl+V
        kKeyEnter = 3,    // Enter (c = 13)
        kKeyNotify = 4    // reserved for subclasses; the framework never sends it
    };
    // Caret moves carried by kKeyControl (the low bytes of the key codes).
    enum { kCaretLeft = 1, kCaretRight = 2, kCaretHome = 5, kCaretEnd = 6 };

    TTextEdit();
    static TWindow* Create();
    static TClassId ClassId() { return &TTextEdit::Create; }
    str GetTypeName() const override { return "TTextEdit"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool CanAcceptFocus() override { return true; }
    bool OnChar(char c) override;
    bool OnUTF8Char(str text) override;
    bool OnKeyDown(char key, unsigned flags) override;
    void OnSetFocus(TWindow* previous) override;
    void OnKillFocus(TWindow* next) override;

    // One key press; true when the edit accepted it (false: refused, e.g. a
    // character past the maximum length or a backspace at the start).
    virtual bool KeyHit(eKeyType type, char c);

    void SetText(const str& text) override;
    int GetMaxLength() const { return mMaxLength; }
    void SetMaxLength(int length) { mMaxLength = length; }
    int GetCaret() const { return mCaret; }
    // True while the edit receives the keys.
    bool HasFocus() const;
    // While KeyHit(kKeyChar, c) runs for a typed character: all its UTF-8 bytes
    // (c is the first of them).
    const str& GetTypedCharacter() const { return mTyped; }
    // True from a refused character until the next key.
    bool ShowsRefusal() const { return mRefused; }

protected:
    // Inserts as much of text as fits without splitting a character; false when
    // nothing fitted.
    bool Insert(const str& text);
    // One typed character: KeyHit, then the change command if the text changed.
    bool TypeCharacter(const str& character);
    void RunCommand(const str& command);

    int mMaxLength;
    int mCaret;
    bool mFocused;
    str mTyped;
    bool mRefused = false;
    str mCommand;
    str mChangeCommand;
};
