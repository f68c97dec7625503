// A chat bubble on the dialog stack: a picture with pages of story text, each
// with an optional portrait, and one button reading "more" until the last page
// and "ok" there.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "modules/ChatPage.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeTextLabel.h"

class VeImage;

class ChatBubbleDialog : public VeDialog {
public:
    // Takes ownership of the pages.
    ChatBubbleDialog(const str& name, const str& dialogPath, TVec2 position, std::vector<ChatPage*> pages, bool once);
    ~ChatBubbleDialog() override;
    ChatBubbleDialog(const ChatBubbleDialog&) = delete;
    ChatBubbleDialog& operator=(const ChatBubbleDialog&) = delete;

    // A new bubble with the same name, picture, position, once flag and copies of the pages.
    ChatBubbleDialog* Clone() const;
    void ShowPage(int index);

    void Update(int* dt) override;
    void Draw() override;
    void OnGameMessage(str message) override;
    void PopIn() override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseDown(TPoint point) override;
    bool OnMouseMove(TPoint point) override;
    bool OnMouseHover(TPoint point) override;
    bool OnMouseUp(TPoint point) override;

    const str& GetName() const { return name; }
    std::string Describe() const override;
    bool IsOnce() const { return once; }
    int GetPage() const { return page; }
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    const std::vector<ChatPage*>& GetPages() const { return pages; }
    const VeImage* GetPortrait() const { return portrait; }
    const VeTextLabel& GetLabel() const { return label; }
    const UiButton& GetButton() const { return button; }
    const str& GetDialogPath() const { return dialogPath; }

private:
    void FitPortrait();
    // Sets the text box and returns where the text begins (centred across, top down).
    TVec2 LayOutText(bool withPortrait);

    // The name and the position are the base dialog's.
    bool once;
    VeTextLabel label;
    VeImage* portrait = nullptr;
    std::vector<ChatPage*> pages;
    UiButton button;
    int page = 0;
    str dialogPath;
    ChatPage emptyPage;  // shown by a bubble the data gave no pages
};
