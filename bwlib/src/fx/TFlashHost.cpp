/*
 * Plays a timed show of pictures, captions and music, described by an XML file that lies beside
 * the requested .swf path. The constructor loads the description; Start resets the time and enters
 * the host in a process-wide list. FrameAll goes through that list, sets the time of the running
 * hosts from the clock it is given and draws them. Stop takes a host off the list, and the
 * destructor relies on it so that no dead pointer stays behind. Picture and caption are looked up
 * from the time whenever they are needed, so there is no current item to keep in step.
 */
#include "bwlib/flash.h"

#include <algorithm>
#include <vector>

#include "bwlib/files.h"
#include "bwlib/geom.h"
#include "bwlib/render.h"
#include "bwlib/sound.h"
#include "bwlib/text.h"
#include "bwlib/texture.h"
#include "bwlib/xml.h"

namespace {

const int kScreenW = 800, kScreenH = 600;
const char* const kCaptionFont = "HiddenObject/UI/Font/times.mvec";
const unsigned kCaptionSize = 22;

struct Picture {
    str path;
    unsigned start = 0, duration = 0;
    boost::shared_ptr<TTexture> texture;  // loaded when first shown
};

struct Caption {
    str text;
    unsigned start = 0, duration = 0;
};

// Missing, unreadable, zero and negative numbers all become 0, which Load takes as "not given".
unsigned Millis(const str& text) {
    int v = text.to_int();
    return v > 0 ? static_cast<unsigned>(v) : 0u;
}

// The end is exclusive: start 1000 with duration 500 covers 1000 to 1499. Subtracting after the
// first test keeps the unsigned difference from wrapping and avoids a sum that could overflow.
bool Covers(unsigned start, unsigned duration, unsigned t) { return t >= start && t - start < duration; }

// Never destroyed: a movie held by a process-wide object stops during exit.
std::vector<TFlashHost*>& Running() {
    static auto* hosts = new std::vector<TFlashHost*>;
    return *hosts;
}

// "Splash/story.swf" -> "Splash/story.movie.xml"
str StandInPath(const str& swfPath) {
    // Only the comparison uses the lower-case copy; the result keeps the case of the path, so
    // "Intro.SWF" becomes "Intro.movie.xml".
    str lower = swfPath.downcase();
    int n = swfPath.length();
    if (n >= 4 && lower.substr(n - 4) == ".swf") return swfPath.substr(0, n - 4) + ".movie.xml";
    return swfPath + ".movie.xml";
}

}  // namespace

struct TFlashHost::Impl {
    str swfPath;
    bool hasStandIn = false;
    unsigned length = 0;
    std::vector<Picture> pictures;
    std::vector<Caption> captions;
    str musicPath;
    boost::shared_ptr<TSound> music;

    // started stays true after Stop; stopped then makes the movie count as finished even if its
    // time had not run out.
    bool started = false, running = false, stopped = false;
    unsigned time = 0;
    // While this is false, startClock means nothing; the first FrameAll after Start fills it in.
    bool clockKnown = false;
    unsigned startClock = 0;

    TTextGraphic* captionGraphic = nullptr;

    void Load() {
        str path = StandInPath(swfPath);
        if (BwResolvePath(path).empty()) return;  // no stand-in: a black movie of length 0
        TXmlNode doc;
        if (!doc.ParseFile(path)) return;
        TXmlNode* movie = doc.GetChild("movie");
        if (!movie) return;
        // A movie element is enough, even when none of its items turns out to be usable.
        hasStandIn = true;
        musicPath = movie->GetAttribute("music");
        unsigned end = 0;
        movie->ResetChildren();
        while (TXmlNode* item = movie->GetNextChild()) {
            if (item->GetName() == "picture") {
                Picture p;
                p.path = item->GetAttribute("path");
                p.start = Millis(item->GetAttribute("start"));
                p.duration = Millis(item->GetAttribute("duration"));
                if (p.path.empty() || p.duration == 0) continue;
                // Collects the latest end of all accepted items. A picture from 0 for 3000 and a
                // caption from 2500 for 2000 give 4500, which becomes the length if the movie
                // names none.
                end = std::max(end, p.start + p.duration);
                pictures.push_back(p);
            } else if (item->GetName() == "caption") {
                Caption c;
                c.text = item->GetAttribute("text");
                c.start = Millis(item->GetAttribute("start"));
                c.duration = Millis(item->GetAttribute("duration"));
                if (c.duration == 0) continue;
                end = std::max(end, c.start + c.duration);
                captions.push_back(c);
            }
        }
        length = Millis(movie->GetAttribute("length"));
        if (length == 0) length = end;
    }

    // The picture at the time: the last listed one that covers it; after the
    // end, the one that ends last stays.
    Picture* PictureAt(unsigned t) {
        Picture* found = nullptr;
        for (Picture& p : pictures)
            if (Covers(p.start, p.duration, t)) found = &p;
        // With equal ends, >= lets the later entry win. In a gap before the end nothing is found,
        // and Draw leaves the screen black.
        if (!found && t >= length)
            for (Picture& p : pictures)
                if (!found || p.start + p.duration >= found->start + found->duration) found = &p;
        return found;
    }

    // The last listed match wins here too, but no caption is held over once its time has passed.
    const Caption* CaptionAt(unsigned t) const {
        const Caption* found = nullptr;
        for (const Caption& c : captions)
            if (Covers(c.start, c.duration, t)) found = &c;
        return found;
    }
};

TFlashHost::TFlashHost(const str& swfPath) : impl_(new Impl) {
    impl_->swfPath = swfPath;
    impl_->Load();
}

TFlashHost::~TFlashHost() {
    // Stop comes first, so FrameAll can no longer find this host while its parts are taken down.
    Stop();
    if (impl_->captionGraphic) impl_->captionGraphic->Destroy();
}

void TFlashHost::Start(bool, bool, bool) {
    Impl& m = *impl_;
    m.started = true;
    m.running = true;
    m.stopped = false;
    m.time = 0;
    m.clockKnown = false;
    std::vector<TFlashHost*>& hosts = Running();
    // Calling Start again rewinds a running movie without entering it twice, which would draw it
    // twice in each frame.
    if (std::find(hosts.begin(), hosts.end(), this) == hosts.end()) hosts.push_back(this);
    if (!m.musicPath.empty()) {
        if (!m.music) m.music = TSound::Get(m.musicPath, true, 1001);
        m.music->Play(false);
    }
}

void TFlashHost::Stop() {
    Impl& m = *impl_;
    // Stopping a movie that was never started does not make it finished.
    if (m.started) m.stopped = true;
    m.running = false;
    if (m.music) m.music->Kill();
    std::vector<TFlashHost*>& hosts = Running();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

bool TFlashHost::IsRunning() const { return impl_->running; }

// A movie of length 0 is finished as soon as it is started, so a caller waiting for the end is not
// held up.
bool TFlashHost::IsFinished() const { return impl_->stopped || (impl_->started && impl_->time >= impl_->length); }

bool TFlashHost::HasStandIn() const { return impl_->hasStandIn; }

unsigned TFlashHost::GetLength() const { return impl_->length; }

unsigned TFlashHost::GetTime() const { return impl_->time; }

// On a running host this lasts only until the next FrameAll, which works the time out from the
// clock again.
void TFlashHost::SetTime(unsigned ms) { impl_->time = ms; }

str TFlashHost::GetCurrentPicture() const {
    Picture* p = impl_->PictureAt(impl_->time);
    return p ? p->path : str();
}

str TFlashHost::GetCurrentCaption() const {
    const Caption* c = impl_->CaptionAt(impl_->time);
    return c ? c->text : str();
}

void TFlashHost::Draw() {
    Impl& m = *impl_;
    bool began = TRenderer::Begin2d();
    TRect screen(0, 0, kScreenW, kScreenH);
    TRenderer::FillRect(screen, TColor(0, 0, 0, 1));
    if (Picture* p = m.PictureAt(m.time)) {
        if (!p->texture) p->texture = TTexture::Get(p->path, 0);
        if (!p->texture->IsEmpty()) TRenderer::FillRect(screen, TColor(1, 1, 1, 1), p->texture);
    }
    if (const Caption* c = m.CaptionAt(m.time)) {
        // One graphic serves all captions; its text is set only when the caption changes, not on
        // each frame.
        if (!m.captionGraphic)
            m.captionGraphic = TTextGraphic::Create(c->text, kScreenW - 80, 90, kTextCenter, kCaptionFont, kCaptionSize,
                                                    TColor(1, 1, 1, 1));
        else if (m.captionGraphic->GetText() != c->text)
            m.captionGraphic->SetText(c->text);
        if (m.captionGraphic) m.captionGraphic->Draw(TRect(40, kScreenH - 100, kScreenW - 40, kScreenH - 10), 1.0f, 1, 1.0f);
    }
    // Only a 2D section that this call opened is closed, so a caller's own section stays open.
    if (began) TRenderer::End2d();
}

void TFlashHost::FrameAll(unsigned clockMs) {
    // a copy: drawing never changes the list, but stay safe if it did
    std::vector<TFlashHost*> hosts = Running();
    for (TFlashHost* host : hosts) {
        Impl& m = *host->impl_;
        // A host stopped by another one during this pass is still in the copy, so the flag has to
        // be tested here.
        if (!m.running) continue;
        // Time counts from the first frame, not from Start, so a slow load in between skips
        // nothing: a first frame at clock 5200 gives time 0, and one at 5240 gives 40.
        if (!m.clockKnown) {
            m.startClock = clockMs;
            m.clockKnown = true;
        }
        m.time = clockMs - m.startClock;
        host->Draw();
    }
}
