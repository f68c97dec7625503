/*
 * Builds three text columns from a credits file and scrolls them by elapsed time. Init reads the
 * style first, because the file reader needs the header look and the file name, then pads each
 * text by a screen of blank lines and stores it twice. Each animation tick only asks for a redraw;
 * Draw advances the clock, turns it into an offset through OffsetAt and gives all columns the same
 * scroll. The script can hold and release the clock through two bound functions.
 */
#include "screens/TCredits.h"

#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/text.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/TopModal.h"
#include "toolkit/Render2dScope.h"

// "[Art] Bob" becomes the header start, "Art", the closing tags and " Bob" with a line break.
// Brackets are replaced one at a time and not matched, so the file has to pair them.
str FormatCreditsLine(const str& text, const str& headerColor, int headerSize)
{
    const str trimmed = text.trim();
    const str headerStart = str::format("<b><font color='%s'  size = '%d'>", headerColor.c_str(), headerSize);
    str out;
    for (int i = 0; i < trimmed.length(); ++i) {
        const char c = trimmed[i];
        if (c == '[')
            out = out + headerStart;
        else if (c == ']')
            out = out + "</font></b>";
        else
            out = out + str(1, c);
    }
    return out + "\n";
}

TWindow* TCredits::Create() { return new TCredits(); }

bool TCredits::IsKindOf(TClassId id) const { return id == &TCredits::Create || id == TWindow::ClassId(); }

TCredits::TCredits() {}

TCredits::~TCredits()
{
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    // The graphics are released through Destroy rather than delete, and are still null if Init
    // never ran.
    for (TTextGraphic* graphic : {left, right, centre})
        if (graphic) graphic->Destroy();
}

void TCredits::ReadCreditsFile(str& leftText, str& rightText, str& centreText) const
{
    // Without its file the credits show no text rather than failing.
    BwFile* handle = bw_open(file, 1);
    if (!handle) return;
    char buffer[1024];
    while (bw_gets(buffer, sizeof buffer, handle)) {
        str line(buffer);
        line = line.substr(0, line.length() - 1);  // the line break (or a last line's final character)
        // Only the first bar splits a line; later ones stay in the right text. "A|B" adds "A"
        // left, "B" right and an empty line in the centre. Each branch adds a line break to all
        // three texts, which keeps their rows level.
        const int bar = line.find('|');
        if (bar != str::npos) {
            leftText = leftText + FormatCreditsLine(line.substr(0, bar), headerColor, headerSize);
            rightText = rightText + FormatCreditsLine(line.substr(bar + 1), headerColor, headerSize);
            centreText = centreText + "\n";
        } else {
            leftText = leftText + "\n";
            rightText = rightText + "\n";
            centreText = centreText + FormatCreditsLine(line, headerColor, headerSize);
        }
    }
    bw_close(handle);
}

void TCredits::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    adjustment = style.GetNumber("adjustment", 0.5f);
    cycleTime = style.GetInt("time", 0);
    introPause = style.GetInt("intropause", 0);
    columnGap = style.GetInt("columngap", 0);
    columnWidth = style.GetInt("columnwidth", 0);
    headerSize = style.GetInt("headerSize", 0);
    font = style.GetString("font", "");
    fontSize = static_cast<int>(style.GetNumber("fontsize", 16));
    if (fontSize < 1) fontSize = 1;  // the screen's line count divides by it
    fontColor = style.GetColor("fontcolor", TColor(1, 1, 1, 1));
    const TColor header = style.GetColor("headercolor", TColor(1, 1, 1, 1));
    // Each channel from 0 to 1 is cut down to a whole byte: 1 gives "ff", and 0.5 gives 127, so
    // "7f".
    headerColor = str::format("%02x%02x%02x%02x", static_cast<int>(header.r * 255), static_cast<int>(header.g * 255),
                              static_cast<int>(header.b * 255), static_cast<int>(header.a * 255));
    file = style.GetString("file", "");

    str leftText = "\n", rightText = "\n", centreText = "\n";
    ReadCreditsFile(leftText, rightText, centreText);

    // A window 600 high with a font size of 16 gets 37 blank lines, which separate the end of one
    // copy from the start of the next.
    const int n = GetHeight() / fontSize;
    for (int i = 0; i < n; ++i) {
        leftText = leftText + "\n";
        rightText = rightText + "\n";
        centreText = centreText + "\n";
    }

    // Negative sizes become 0 before the cast, as they would otherwise turn into huge unsigned
    // numbers.
    const unsigned height = static_cast<unsigned>(GetHeight() > 0 ? GetHeight() : 0);
    const unsigned side = static_cast<unsigned>(columnWidth > 0 ? columnWidth : 0);
    const int centreWidth = columnGap + 2 * columnWidth;
    const unsigned size = static_cast<unsigned>(fontSize);
    left = TTextGraphic::Create(leftText + leftText, side, height, 1, font, size, fontColor);
    right = TTextGraphic::Create(rightText + rightText, side, height, 1, font, size, fontColor);
    centre = TTextGraphic::Create(centreText + centreText, static_cast<unsigned>(centreWidth > 0 ? centreWidth : 0),
                                  height, 1, font, size, fontColor);

    // The text was stored twice, so half its measured height is one copy. Only the left column is
    // measured, and its value serves all three.
    halfHeight = left->GetTextBounds(1.0f).bottom / 2;

    StartWindowAnimation(0, true, true, false);
    if (lua_State* L = GameLuaState()) {
        BindLuaMethod(L, "StopScrolling", this, &TCredits::StopScrolling);
        BindLuaMethod(L, "ResumeScrolling", this, &TCredits::ResumeScrolling);
    }
}

bool TCredits::OnTaskAnimate()
{
    InvalidateScreen();
    return true;
}

float TCredits::OffsetAt(unsigned t) const
{
    // A style without a positive cycle time keeps the credits still.
    if (cycleTime <= 0) return 0;
    // The modulo restarts the scroll each cycle. With halfHeight 1000, cycleTime 20000 and
    // adjustment 0.5, t = 5000 gives 1000 * 5000 / 20000 * 0.5 = 125 pixels. The product is taken
    // in 64 bits because a tall text times a long cycle can exceed 32.
    const long long distance = static_cast<long long>(halfHeight) * (t % static_cast<unsigned>(cycleTime));
    return static_cast<float>(static_cast<double>(distance) / cycleTime * adjustment);
}

void TCredits::Draw()
{
    if (TopModalName() != "creditswindow") return;
    TPlatform* platform = TPlatform::GetInstance();
    const unsigned timer = platform ? platform->Timer() : 0;
    // Zero means not started yet, so a timer that reads 0 is stored as 1 to keep this block from
    // running twice.
    if (startMarker == 0) {
        startMarker = timer ? timer : 1;
        previousTimer = timer;
        scrollTime = 0;
    }
    unsigned step = timer - previousTimer;
    previousTimer = timer;
    // previousTimer has already moved on, so time spent on hold is dropped and the text resumes
    // without a jump.
    if (!scrolling) step = 0;
    scrollTime += step;

    // With an intro pause of 3000, a scrollTime of 2500 gives t = 0 and one of 5000 gives t =
    // 2000.
    const unsigned t = scrollTime < static_cast<unsigned>(introPause > 0 ? introPause : 0)
                           ? 0
                           : scrollTime - static_cast<unsigned>(introPause > 0 ? introPause : 0);
    offset = OffsetAt(t);

    Render2dScope pass;
    const TRect screen = GetScreenRect();
    const int w = GetWidth(), h = GetHeight();
    const int top = screen.top - fontSize, bottom = screen.top + h + 2 * fontSize;
    // The graphics scroll in lines, not pixels: 125 pixels at size 16 are 7.8125 lines.
    const float lines = offset / static_cast<float>(fontSize);
    // For a window 800 wide with a gap of 20, the columns span 20 to 390 and 410 to 780, and the
    // centre text 20 to 780. All reach one font size above the window and two below it.
    const TRect rects[3] = {
        TRect(screen.left + columnGap, top, screen.left + w / 2 - columnGap / 2, bottom),
        TRect(screen.left + w / 2 + columnGap / 2, top, screen.left + w - columnGap, bottom),
        TRect(screen.left + columnGap, top, screen.left + w - columnGap, bottom),
    };
    TTextGraphic* graphics[3] = {left, right, centre};
    for (int i = 0; i < 3; ++i) {
        if (!graphics[i]) continue;
        graphics[i]->SetVerticalScroll(lines);
        graphics[i]->Draw(rects[i], 1.0f, 0, 1.0f);
    }
}
