/*
 * Turns the parallel lists of a level's objects into a two-row word list and draws it with the
 * hint, score, pause and added buttons. SetItemLists groups the entries by key, LayoutLabels
 * places a label per key in pending, and OnItemFound either lowers a count or moves the label to
 * found, where it keeps its place but is drawn grey. The vectors names, counts and images share
 * one index and must change together. Update advances the timed effects and OnGameMessage reacts
 * to their messages, so the panel needs both calls.
 */
#include "hog/HogItemPanel.h"

#include <algorithm>
#include <map>

#include "bwlib/sound.h"
#include "bwlib/text.h"
#include "core/GameString.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "modules/InventoryBar.h"
#include "toolkit/UiButtonDesc.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeScriptHost.h"

namespace {

const TColor kFoundColour(0.47f, 0.43f, 0.34f, 1.0f);
// The list's own ink, which a label's plain white colour stands for: dark on
// the parchment, so a name still to find reads clearly and a found one greys.
const TColor kListInk(0.09f, 0.06f, 0.05f, 1.0f);

// An exact comparison is enough here, because LayoutLabels writes exactly 1 into each channel.
// Alpha is not looked at.
bool IsWhite(const TColor& c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f;
}

void Play(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

}  // namespace

HogItemPanel::HogItemPanel()
{
    frame.InitFromPath("HiddenObject/UI/Hud/hudFrame", 400, 548, "hudFrame", 1.0f, true, 0);
    frameMask.InitFromPath("HiddenObject/UI/Hud/hudFrameMask", 400, 546, "hudFrameMask", 1.0f, true, 0);
    potGlow.InitFromPath("HiddenObject/UI/Hud/collectionPotGlow", 412, 507, "collectionPotGlow", 1.0f, true, 0);
    scoreImage.InitFromPath("HiddenObject/UI/Button/Score", 753, 525, "Score", 1.0f, true, 0);
    scoreLabel.Init("", 749, 517, "HiddenObject/UI/Font/times.mvec", 800, 600, 1, 13, TColor(0, 0, 0, 1));
    UpdateScoreText();

    listText = TTextGraphic::Create("q", 240, 60, 0, listFont, listFontSize, kListInk);

    pauseStyle.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    pauseStyle.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    pauseStyle.image[2] = "HiddenObject/UI/Button/pausebuttonnormal";
    pauseStyle.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    pauseStyle.fontPath = "HiddenObject/UI/Font/Requiem.mvec";
    pauseStyle.fontSize = 16;
    // pauseStyle is a member declared before pauseButton, so the address passed here outlives the
    // button.
    pauseButton.Init("pauseButton", TVec2(-2, 570), "pause", &pauseStyle, "", "pause", false, 0, 0, 0, 0);

    hintAnim.Load("HiddenObject/Anim/HintAnim", "hintAnim", 750, 565, false, false, 1.0f, 0);
    // The charge carries over from the last hidden-object scene.
    const int saved = SaveGameData::GetInstance().GetHintFrameNum();
    // The saved frame is held between 0 and the last frame. With 100 frames a saved 75 stays 75
    // and a saved 140 becomes 99; with no frames at all, last is -1 and the outer max still gives
    // 0.
    const int last = hintAnim.GetFrameCount() - 1;
    hintAnim.SetFrame(std::max(0, std::min(saved, last)));
    hintAnim.Pause();
    hintAnim.Play();

    hintUnavailableSound = CachedOrFileSound("HiddenObject/Audio/Sfx/hint_unavailable.ogg");
    hintReadySound = CachedOrFileSound("HiddenObject/Audio/Sfx/hint_ready.ogg");
    InventoryBar::GetInstance()->MoveToHiddenPosition();
}

HogItemPanel::~HogItemPanel()
{
    if (listText) listText->Destroy();
    for (UiButton* button : buttons) delete button;
}

// The lists run in parallel and are read up to the shortest of the three. Entries already found
// are counted like the rest, so the layout has room for them, and are then replayed through
// OnItemFound.
void HogItemPanel::SetItemLists(const std::vector<str>& listNames, const std::vector<str>& listCategories,
                                const std::vector<int>& listStates, const std::vector<str>&)
{
    std::map<str, int> countByKey;
    foundAtLoad.clear();
    const size_t n = std::min(listNames.size(), std::min(listCategories.size(), listStates.size()));
    for (size_t i = 0; i < n; ++i) {
        const str& category = listCategories[i];
        const str key = category.empty() ? listNames[i] : category;
        // Only a category adds up: three entries of category "Coin" give one key with count 3,
        // while two uncategorised entries of the same name stay one key with count 1.
        if (!category.empty() && countByKey.count(category))
            ++countByKey[category];
        else
            countByKey[key] = 1;
        if (listStates[i] == 0) foundAtLoad.push_back(key);
    }
    names.clear();
    counts.clear();
    for (const auto& entry : countByKey) names.push_back(entry.first);
    // The map hands the keys over in its own order, and the stable sort keeps that order among
    // names of equal length, so the same level gives the same list each time.
    std::stable_sort(names.begin(), names.end(), [](const str& a, const str& b) { return a.length() < b.length(); });
    for (const str& name : names) counts.push_back(countByKey[name]);
    images.assign(names.size(), str());
    LayoutLabels();
    // This has to follow LayoutLabels, since OnItemFound works on the labels in pending.
    for (const str& key : foundAtLoad) OnItemFound(key, key);
}

// Fills columns of two, top row then bottom row. Label 0 stands at (120, 540) and label 1 below it
// at (120, 570). If label 1 is 80 wide, label 2 starts at 120 + 80 + 15 = 215 in the top row and
// label 3 goes under it.
void HogItemPanel::LayoutLabels()
{
    pending.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        HogItemLabel label;
        label.name = names[i];
        label.countText = str::format(" (%d)", counts[i]);
        // Measured with its full count, even " (1)", which LabelText later hides. The count only
        // goes down, so the label never has to be placed again.
        listText->SetText(ShownName(label.name) + label.countText);
        label.width = static_cast<unsigned>(std::max(0, listText->GetTextBounds(1.0f).GetWidth()));
        if (i == 0) {
            label.baseX = startX;
            label.baseY = startY;
        } else if (i % 2 == 1) {
            label.baseX = pending[i - 1].baseX;
            label.baseY = static_cast<float>(startY + rowGap);
        } else {
            // Right of the bottom-row label before it.
            label.baseX = pending[i - 1].baseX + pending[i - 1].width + 15;
            label.baseY = startY;
        }
        label.x = label.baseX;
        label.y = label.baseY;
        label.colour = TColor(1, 1, 1, 1);
        label.imagePath = images[i];
        pending.push_back(label);
    }
    if (pending.empty()) return;
    // The right edge of the last label plus a margin of 30, measured from x = 0 and not from
    // startX.
    listWidth = pending.back().baseX + pending.back().width + 30;
    if (listWidth < 690) CentreLabels();
}

void HogItemPanel::CentreLabels()
{
    // A list ending at 460 has listWidth 490 and moves right by (690 - 490) / 2 = 100. A single
    // label also moves down by (587 - (540 + 17)) / 2 = 15, as it has no second row to balance it.
    const int dx = static_cast<int>((690 - listWidth) / 2);
    const int dy = pending.size() == 1 ? static_cast<int>((587 - (pending[0].baseY + 17)) / 2) : 0;
    for (HogItemLabel& label : pending) {
        label.baseX += dx;
        label.baseY += dy;
        label.x = label.baseX;
        label.y = label.baseY;
    }
}

// With a count of 3, the first two finds lower it to 2 and then 1 and leave the label in pending;
// the third moves the label to found. A name that matches nothing changes nothing.
void HogItemPanel::OnItemFound(const str& listName, const str&)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != listName || counts[i] <= 1) continue;
        --counts[i];
        for (HogItemLabel& label : pending)
            for (size_t j = 0; j < names.size(); ++j)
                if (label.name == names[j]) {
                    label.countText = str::format(" (%d)", counts[j]);
                    label.imagePath = images[j];
                }
        return;
    }
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->name != listName) continue;
        it->colour = kFoundColour;
        // The label is copied before the erase, which invalidates the iterator; the return that
        // follows keeps it from being used again.
        found.push_back(*it);
        pending.erase(it);
        return;
    }
}

void HogItemPanel::ResetHintAnim()
{
    hintAnim.SetFrame(0);
    hintAnim.Pause();
}

void HogItemPanel::UpdateScoreText()
{
    scoreLabel.SetText(str::format("SCORE: %d", ScoreKeeper::GetInstance().LoadScore()));
}

bool HogItemPanel::HitTest(const TPoint& point) const
{
    return frame.HitTest(point.x, point.y, 150);
}

void HogItemPanel::Update(unsigned dt)
{
    pauseButton.Update(dt);
    // The quoted name is the message that OnGameMessage waits for to start glowOut, so the two
    // strings must stay equal.
    glowIn.Update(&potGlow, 0.0f, 1.0f, VeTween::kAlpha, "itemCollectionGlowFadeIn", dt);
    glowOut.Update(&potGlow, 1.0f, 0.0f, VeTween::kAlpha, "itemCollectionGlowFadeOut", dt);
    InventoryBar::GetInstance()->Update(dt);
    UpdateScoreText();
    hintAnim.Update(dt);
    for (UiButton* button : buttons) button->Update(dt);
}

void HogItemPanel::DrawFrame()
{
    frame.Draw();
}

str HogItemPanel::ShownName(const str& name)
{
    // A lookup that gives back the key itself counts as no entry. The name "ruby" is looked up as
    // "hogItem_ruby" and shown as "ruby" when that comes back unchanged.
    const str key = "hogItem_" + name;
    const str text = GameString(key);
    return text == key ? name : text;
}

str HogItemPanel::LabelText(const HogItemLabel& label) const
{
    return label.countText == " (1)" ? ShownName(label.name) : ShownName(label.name) + label.countText;
}

void HogItemPanel::DrawItemList()
{
    for (const HogItemLabel& label : pending) {
        // One text graphic serves every label, so text and colour are set again before each
        // measurement and draw.
        listText->SetText(LabelText(label));
        listText->SetColor(IsWhite(label.colour) ? kListInk : label.colour);
        const int x = static_cast<int>(label.baseX), y = static_cast<int>(label.baseY);
        // The row is 17 px; the box reaches down far enough that descenders
        // (the tail of a "g" or "p") are not cut off.
        const int height = std::max(17, listText->GetTextBounds(1.0f).bottom + 1);
        listText->Draw(TRect(x, y, static_cast<int>(label.baseX + label.width), y + height), 1.0f, 0, 1.0f);
    }
    for (const HogItemLabel& label : found) {
        listText->SetText(ShownName(label.name));
        listText->SetColor(kFoundColour);
        listText->Draw(TRect(static_cast<int>(label.baseX), static_cast<int>(label.baseY), 0, 0), 1.0f, 0, 1.0f);
    }
}

void HogItemPanel::Draw()
{
    InventoryBar::GetInstance()->Draw();
    frameMask.Draw();
    pauseButton.Draw();
    potGlow.Draw();
    hintAnim.Draw();
    scoreImage.Draw();
    scoreLabel.Draw();
    for (UiButton* button : buttons) button->Draw();
}

void HogItemPanel::OnMouseDown(const TPoint& point)
{
    pauseButton.OnMouseDown(point);
    for (UiButton* button : buttons) button->OnMouseDown(point);
}

void HogItemPanel::OnMouseMove(const TPoint& point)
{
    pauseButton.OnMouseMove(point);
    InventoryBar::GetInstance()->OnMouseHover(point.x, point.y);
    for (UiButton* button : buttons) button->OnMouseMove(point);
}

void HogItemPanel::OnMouseUp(const TPoint& point)
{
    pauseButton.OnMouseUp(point);
    if (hintAnim.HitTest(point.x, point.y)) {
        // The button is full on the last frame, 99 of 100. A click then restarts the charge and
        // asks for a hint; on an earlier frame it only plays the refusal sound.
        if (hintAnim.GetCurrentFrame() + 1 == hintAnim.GetFrameCount()) {
            hintAnim.Rewind();
            hintAnim.Play();
            VeScriptHost::SendGameMessage("hintButtonClick");
        } else {
            Play(hintUnavailableSound);
        }
    }
    for (UiButton* button : buttons) button->OnMouseUp(point);
}

void HogItemPanel::OnGameMessage(const str& message)
{
    // The same name is given to hintAnim.Load. Stopping on the last frame is what makes the test
    // in OnMouseUp succeed.
    if (message == "hintAnim") {
        hintAnim.SetFrame(hintAnim.GetFrameCount() - 1);
        hintAnim.Pause();
        Play(hintReadySound);
    } else if (message == "itemCollectionGlowFadeIn") {
        glowOut.Start(false);
    } else if (message == "save" || message == "quit") {
        SaveHintFrame();
    }
}

void HogItemPanel::SaveHintFrame() const
{
    SaveGameData::GetInstance().SetHintFrameNum(std::max(0, hintAnim.GetCurrentFrame()));
}

void HogItemPanel::AddButton(const str& name, TVec2 position, const str& labelStringId, ButtonStyle* style,
                             const str& message, bool enabled)
{
    UiButtonDesc desc;
    desc.name = name;
    desc.pos = position;
    desc.labelStringId = labelStringId;
    desc.style = style;
    desc.message = message;
    desc.centred = false;
    desc.enabled = enabled;
    buttons.push_back(new UiButton(desc));
}

void HogItemPanel::UpdateButton(const str& nameA, const str& nameB)
{
    for (UiButton* button : buttons)
        if (button->GetName() == nameA || button->GetName() == nameB) button->SetLabelText(nameB);
}

const UiButton* HogItemPanel::FindButton(const str& name) const
{
    for (UiButton* button : buttons)
        if (button->GetName() == name) return button;
    return nullptr;
}
