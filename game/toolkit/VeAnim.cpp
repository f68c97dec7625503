/*
 * Loads a sprite sheet with its frame list, cuts the frames out and steps through them by elapsed
 * time. currentFrame drives everything: -1 means nothing is drawn, hit or advanced, and other
 * values are checked against the frame count before use. frameRects and frames run in parallel,
 * which lets DoTask cut each frame again from its own rectangle. A run that does not loop ends by
 * sending the animation's name as a game message.
 */
#include "toolkit/VeAnim.h"

#include <cmath>

#include "bwlib/xml.h"
#include "toolkit/VeLoadableAsset.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScriptHost.h"

VeAnim::VeAnim() {}

VeAnim::VeAnim(str dir, str name_, float x, float y, bool play, bool loop_, float scale, int startFrame_)
    : startFrame(startFrame_)
{
    Load(dir, name_, x, y, play, loop_, scale, startFrame_);
}

VeAnim::~VeAnim()
{
    // Unregistering comes first, so a texture refresh cannot reach frames or a sheet that are
    // already freed.
    if (listening) TTexture::OrphanTextureRefreshListener(this);
    Clear();
}

void VeAnim::Clear()
{
    for (VeImage* frame : frames) delete frame;
    frames.clear();
    frameRects.clear();
    delete sheet;
    sheet = nullptr;
}

void VeAnim::Load(str dir, str name_, float x, float y, bool play, bool loop_, float scale, int startFrame_)
{
    Clear();
    elapsed = 0;
    currentFrame = -1;
    frameDelay = 0;

    // For dir "X/Walk" base is "Walk" and sheetPath "X/Walk/Walk"; a dir without a slash is its
    // own base.
    int slash = dir.rfind('/');
    str base = slash < 0 ? dir : dir.substr(slash + 1);
    str sheetPath = dir + "/" + base;

    name = name_;
    sheet = new VeTexture(sheetPath);
    position = TVec2(x, y);
    startFrame = startFrame_;

    // The list must be read before cutting, and the frames must exist before startFrame is checked
    // and the scale applied. A missing list leaves no frames, so currentFrame stays -1.
    ReadFrameList(sheetPath + ".xml");
    CutFrames(x, y);

    if (play) {
        paused = false;
        if (currentFrame == -1 && IsShowable(startFrame)) currentFrame = startFrame;
    }
    loop = loop_;
    SetScale(scale);

    // Load can run repeatedly on one object; the flag keeps it registered just once.
    if (!listening) {
        TTexture::AdoptTextureRefreshListener(this);
        listening = true;
    }
}

void VeAnim::ReadFrameList(const str& xmlPath)
{
    TXmlNode doc;
    doc.ParseFile(xmlPath);
    TXmlNode* root = doc.GetChild("AnimData");
    TXmlNode* list = root ? root->GetChild("Frames") : nullptr;
    if (!list) return;
    frameDelay = static_cast<unsigned>(std::max(0, list->GetAttribute("delay").to_int()));
    list->ResetChildren();
    while (TXmlNode* node = list->GetNextChild("frame")) {
        FrameRect r;
        r.x = node->GetAttribute("x").to_int();
        r.y = node->GetAttribute("y").to_int();
        r.w = node->GetAttribute("w").to_int();
        r.h = node->GetAttribute("h").to_int();
        frameRects.push_back(r);
    }
}

// Every frame is top-left anchored and placed so that (x, y) is its centre.
void VeAnim::CutFrames(float x, float y)
{
    for (const FrameRect& r : frameRects) {
        VeTexture cut;
        sheet->CopyRect(r.x, r.y, r.w, r.h, &cut);
        // With x = 100 and a width of 51, left is 100 - 25 = 75; rounding down keeps whole
        // coordinates whole.
        float left = x - std::floor(r.w / 2.0f);
        float top = y - std::floor(r.h / 2.0f);
        frames.push_back(new VeImage(&cut, left, top, "", 1.0f, false, 0));
    }
}

void VeAnim::Update(unsigned dt)
{
    if (paused || currentFrame < 0) return;
    elapsed += dt;
    // At most one frame passes per call and the surplus is dropped: with a delay of 100, two steps
    // of 60 advance one frame and discard 20.
    if (elapsed < frameDelay) return;
    ++currentFrame;
    elapsed = 0;
    if (currentFrame >= GetFrameCount()) {
        if (loop && !frames.empty()) {
            currentFrame = 0;
        } else {
            // The frame is cleared before the message goes out, so a Play in response starts again
            // at startFrame.
            currentFrame = -1;
            VeScriptHost::SendGameMessage(name);
        }
    }
}

void VeAnim::Draw()
{
    if (IsShowable(currentFrame)) frames[currentFrame]->Draw();
}

void VeAnim::Play()
{
    paused = false;
    if (currentFrame == -1 && IsShowable(startFrame)) currentFrame = startFrame;
}

void VeAnim::Pause()
{
    paused = true;
}

void VeAnim::Stop()
{
    paused = true;
    currentFrame = -1;
}

void VeAnim::Rewind()
{
    paused = true;
    currentFrame = IsShowable(startFrame) ? startFrame : -1;
}

// -1 shows nothing; other frames the sheet does not have are ignored.
int VeAnim::SetFrame(int n)
{
    if (n == -1 || IsShowable(n)) currentFrame = n;
    return GetFrameCount();
}

void VeAnim::SetPosition(float x, float y)
{
    position = TVec2(x, y);
    for (VeImage* frame : frames) frame->SetPosition(x, y);
}

void VeAnim::Move(float dx, float dy)
{
    SetPosition(position.x + dx, position.y + dy);
}

void VeAnim::SetScale(float s)
{
    for (VeImage* frame : frames) frame->SetScale(s);
}

bool VeAnim::HitTest(int x, int y)
{
    return IsShowable(currentFrame) && frames[currentFrame]->HitTest(x, y, 150);
}

bool VeAnim::DoTask()
{
    for (size_t i = 0; i < frames.size() && i < frameRects.size(); ++i) {
        const FrameRect& r = frameRects[i];
        VeTexture cut;
        sheet->CopyRect(r.x, r.y, r.w, r.h, &cut);
        frames[i]->SetTexture(&cut);
    }
    return true;
}
