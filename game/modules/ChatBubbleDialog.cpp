#include "modules/ChatBubbleDialog.h"

#include <algorithm>

#include "bwlib/window.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VeImage.h"

namespace {
const char* kBackground = "HiddenObject/Image/dialog_bg";
const char* kFont = "HiddenObject/UI/Font/times.mvec";
const char* kButtonMessage = "chatDialogButtonPress";

unsigned Whole(float pixels) { return pixels > 0 ? static_cast<unsigned>(pixels) : 0u; }

ButtonStyle BubbleButtonStyle() {
    ButtonStyle style;
    style.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    style.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    style.image[2] = "HiddenObject/UI/Button/pausebuttonclick";
    style.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    style.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";
    style.fontPath = "HiddenObject/UI/Font/Requiem.mvec";
    style.fontSize = 17;
    style.r = style.g = style.b = 0;
    style.labelYOffset = 0;
    return style;
}
}  // namespace

ChatBubbleDialog::ChatBubbleDialog(const str& name_, const str& dialogPath_, TVec2 position_,
                                   std::vector<ChatPage*> pages_, bool once_)
    : once(once_), dialogPath(dialogPath_) {
    Init(kBackground, dialogPath, name_, position_.x, position_.y);
    pages = pages_;

    float w = dialog ? dialog->GetTextureWidth() : 0;
    float h = dialog ? dialog->GetTextureHeight() : 0;
    label.Init("", position.x, position.y, kFont, Whole(w - 80), Whole(h), 1, 20, TColor(0, 0, 0, 1));

    ButtonStyle style = BubbleButtonStyle();
    button.Init("dialogButton", TVec2(position.x + 147, position.y + 47), pages.size() >= 2 ? "more" : "ok", &style,
                "", kButtonMessage, false, UiButton::kNormal, 0, 0, 0);
}

ChatBubbleDialog::~ChatBubbleDialog() {
    delete portrait;
    for (ChatPage* p : pages) delete p;
}

ChatBubbleDialog* ChatBubbleDialog::Clone() const {
    std::vector<ChatPage*> copies;
    for (const ChatPage* p : pages) copies.push_back(new ChatPage(*p));
    return new ChatBubbleDialog(name, dialogPath, position, copies, once);
}

void ChatBubbleDialog::PopIn() {
    VeDialog::PopIn();
    page = 0;
    ShowPage(0);
}

void ChatBubbleDialog::ShowPage(int index) {
    delete portrait;
    portrait = nullptr;
    // A bubble the data gave no pages shows one empty page.
    const ChatPage& shown =
        (index >= 0 && index < static_cast<int>(pages.size())) ? *pages[index] : emptyPage;
    if (!shown.characterImgPath.empty()) {
        portrait = new VeImage(shown.characterImgPath, position.x + shown.position.x, position.y + shown.position.y,
                               "", 1.0f, true, 0);
        FitPortrait();
    }
    TVec2 at = LayOutText(portrait != nullptr);
    label.SetText(shown.text);
    // The place above is where the text begins; the text sprite centres its lines
    // on the label's position, so the label sits half the text's height lower.
    label.SetPosition(at.x, at.y + label.GetTextHeight() / 2);
}

void ChatBubbleDialog::FitPortrait() {
    float W = portrait->GetTextureWidth(), H = portrait->GetTextureHeight();
    // A portrait that did not load has no size to fit.
    if (W <= 0 || H <= 0) return;
    float newH = H, newW = W;
    if (H >= 65) {
        newH = 65;
        newW = W * 65 / H;
    } else if (W >= 75) {
        newW = 75;
        newH = H * 75 / W;
    } else if (H < 50) {
        newH = H + 15;
        newW = W * (H + 15) / H;
    } else if (W < 56.6f) {
        newH = 65;
        newW = W * 65 / H;
    } else {
        return;
    }
    portrait->SetHeight(newH);
    portrait->SetWidth(newW);
}

TVec2 ChatBubbleDialog::LayOutText(bool withPortrait) {
    float B = static_cast<float>(label.GetBoxWidth());
    float w = dialog ? dialog->GetTextureWidth() : 0;
    float h = dialog ? dialog->GetTextureHeight() : 0;
    float plainTop = position.y + 40 - h / 2;  // where a page without portrait begins
    if (withPortrait) {
        label.SetTextRect(Whole(B - 80), Whole(B - 15));
        int t = label.GetTextHeight() / 5;
        // That height would start the first line above the bubble's top edge; the
        // text begins no higher than on a page without portrait.
        float y = std::max(position.y + t - h / 2 - 10, plainTop);
        return TVec2(position.x + 0.7f * B - w / 2 - 5, y);
    }
    label.SetTextRect(Whole(B - 15), Whole(B - 15));
    return TVec2(position.x + 280 - w / 2, plainTop);
}

void ChatBubbleDialog::OnGameMessage(str message) {
    VeDialog::OnGameMessage(message);
    // The stack hands every message to every dialog; only the bubble on top
    // answers its button, so a bubble under another one keeps its page.
    if (message != kButtonMessage || VeDialogMgr::GetInstance()->GetTop() != this) return;
    page += 1;
    if (page < GetPageCount())
        ShowPage(page);
    else
        PopOut();
    if (GetPageCount() == page + 1) button.SetLabelById("ok");
}

void ChatBubbleDialog::Update(int* dt) {
    int step = std::max(0, *dt);
    button.Update(static_cast<unsigned>(step));
    // A bubble pops in and out four times as fast as other dialogs.
    int fast = 4 * step;
    VeDialog::Update(&fast);
}

void ChatBubbleDialog::Draw() {
    VeDialog::Draw();
    label.Draw();
    if (portrait) portrait->Draw();
    button.Draw();
}

bool ChatBubbleDialog::OnKeyDown(int) { return true; }
bool ChatBubbleDialog::OnKeyUp(int) { return true; }
bool ChatBubbleDialog::OnMouseHover(TPoint) { return true; }

bool ChatBubbleDialog::OnMouseDown(TPoint point) {
    button.OnMouseDown(point);
    return true;
}

bool ChatBubbleDialog::OnMouseMove(TPoint point) {
    button.OnMouseMove(point);
    return true;
}

bool ChatBubbleDialog::OnMouseUp(TPoint point) {
    if (!IsAnimating()) button.OnMouseUp(point);
    return true;
}

std::string ChatBubbleDialog::Describe() const
{
    return "bubble=" + BwLookWord(name.std()) + " page=" + std::to_string(page + 1) + "/" + std::to_string(GetPageCount()) +
           " button=" + button.Describe();
}
