// A frame animation cut from one sprite sheet. The folder "X/Name" holds the
// sheet "X/Name/Name" and "X/Name/Name.xml", which lists the frame rectangles
// and the delay. Each frame is cut into a texture of its own once, so drawing a
// frame is a single sprite draw; the sheet is kept only to cut the frames again
// when the display rebuilds its textures.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "bwlib/texture.h"
#include "toolkit/VeDisplayObject.h"

class VeImage;
class VeTexture;

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class VeAnim : public VeDisplayObject, public TTask {
public:
    VeAnim();
    VeAnim(str dir, str name, float x, float y, bool play, bool loop, float scale, int startFrame);
    ~VeAnim() override;
    VeAnim(const VeAnim&) = delete;
    VeAnim& operator=(const VeAnim&) = delete;

    // Loads the folder's sheet and frame list; (x, y) becomes the centre of every
    // frame. Loading again replaces the previous frames.
    void Load(str dir, str name, float x, float y, bool play, bool loop, float scale, int startFrame);

    void Update(unsigned dt);
    void Draw() override;

    void Play();
    void Pause();
    void Stop();
    void Rewind();
    bool IsPlaying() const { return !paused; }

    // Shows frame n when it exists; returns the frame count.
    int SetFrame(int n);
    void SetFrameDelay(unsigned ms) { frameDelay = ms; }

    // These place the frames' top-left corner at the point.
    void SetPosition(float x, float y);
    void Move(float dx, float dy);
    TVec2 GetPosition() const { return position; }
    void SetScale(float s);

    bool HitTest(int x, int y);

    // Texture refresh: cuts every frame again from the sheet.
    bool DoTask() override;

    int GetCurrentFrame() const { return currentFrame; }
    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    const str& GetName() const { return name; }
    unsigned GetFrameDelay() const { return frameDelay; }
    bool IsLooping() const { return loop; }
    // Frame i's picture, or null.
    const VeImage* GetFrame(int i) const { return IsShowable(i) ? frames[i] : nullptr; }

private:
    void ReadFrameList(const str& xmlPath);
    void CutFrames(float x, float y);
    void Clear();
    bool IsShowable(int frame) const { return frame >= 0 && frame < GetFrameCount(); }

    VeTexture* sheet = nullptr;
    str name;
    TVec2 position;
    unsigned frameDelay = 0;
    std::vector<FrameRect> frameRects;
    std::vector<VeImage*> frames;
    unsigned elapsed = 0;
    int currentFrame = -1;
    int startFrame = 0;
    bool loop = false;
    bool paused = false;
    bool listening = false;
};
