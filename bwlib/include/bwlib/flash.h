// Movies. ".swf" files cannot be played here; a movie plays the stand-in
// beside its path instead: "Splash/story.swf" -> "Splash/story.movie.xml":
//
//   <movie length="175416" music="Splash/story_music.ogg">
//     <picture path="Splash/Story/scene1" start="0" duration="20000"/>
//     <caption text="Long ago..." start="500" duration="4000"/>
//   </movie>
//
// Times are milliseconds from Start. "length" may be left out: the movie then
// lasts until its last picture or caption ends. The music (type 1001) plays
// once from Start. Pictures are drawn full screen (800 x 600, black behind);
// a caption is drawn near the bottom, centred. After its length the movie
// holds its last picture until it is stopped. With no stand-in the movie has
// length 0 and shows black while it runs.
//
// A running movie draws itself: the platform's frame calls
// TFlashHost::FrameAll(clock ms) after the windows have drawn, which advances
// every started movie by the clock and draws it on top.
#pragma once

#include <memory>

#include "bwlib/str.h"

class TFlashHost {
public:
    explicit TFlashHost(const str& swfPath);
    ~TFlashHost();  // stops the movie
    TFlashHost(const TFlashHost&) = delete;
    TFlashHost& operator=(const TFlashHost&) = delete;

    // Starts from the beginning. The three flags are accepted and have no
    // meaning here (the game passes false for all three).
    void Start(bool loop = false, bool transparent = false, bool sound = false);
    // Stops picture and sound; the movie no longer draws.
    void Stop();

    bool IsRunning() const;   // started and not stopped
    bool IsFinished() const;  // ran to its length (at once when there is no stand-in), or stopped
    bool HasStandIn() const;  // the stand-in file was found and read

    unsigned GetLength() const;  // ms
    unsigned GetTime() const;    // ms since Start

    // Moves the movie to this many ms after Start (the frame does it through
    // FrameAll; tests call it directly).
    void SetTime(unsigned ms);

    // What shows at the current time: picture path and caption, "" for none.
    str GetCurrentPicture() const;
    str GetCurrentCaption() const;

    // Draws the current frame full screen (black when there is no picture).
    void Draw();

    // Every running movie: time := clock - its start clock, then Draw.
    static void FrameAll(unsigned clockMs);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
