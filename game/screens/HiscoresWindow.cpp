#include "screens/HiscoresWindow.h"

#include "bwlib/text.h"
#include "core/GameString.h"
#include "core/HighScoreTable.h"
#include "core/UserManager.h"
#include "screens/PlainText.h"
#include "toolkit/Render2dScope.h"

TWindow* HiscoresWindow::Create() { return new HiscoresWindow(); }

bool HiscoresWindow::IsKindOf(TClassId id) const { return id == &HiscoresWindow::Create || id == TWindow::ClassId(); }

HiscoresWindow::~HiscoresWindow()
{
    // The graphics are created in Init, so a window destroyed before that still holds nulls here.
    for (TTextGraphic* graphic : {rows, caption, own})
        if (graphic) graphic->Destroy();
    for (TTextGraphic* graphic : smallerRows)
        if (graphic) graphic->Destroy();
}

void HiscoresWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    subHeading = style.GetColor("SubHeadingColor", TColor(0, 0, 0, 1));
    const TColor black(0, 0, 0, 1);
    rows = TTextGraphic::Create("", 800, 600, 0, kFont, 24, black);
    caption = TTextGraphic::Create("", 800, 600, 0, kFont, 32, subHeading);
    own = TTextGraphic::Create("", 800, 600, 0, kFont, 24, black);
    // Must keep the order of kSizes in FittingRow, which pairs the two lists by index, from
    // largest to smallest.
    for (int size : {21, 18, 15, 12}) smallerRows.push_back(TTextGraphic::Create("", 800, 600, 0, kFont, size, black));
    StartWindowAnimation(0, true, true, false);
}

TTextGraphic* HiscoresWindow::FittingRow(const str& text, float x, int& size)
{
    static const int kSizes[] = {21, 18, 15, 12};
    rows->SetText(text);
    size = 24;
    if (x + rows->GetTextBounds(1.0f).right <= kNameRight) return rows;
    TTextGraphic* fitting = rows;
    for (size_t i = 0; i < smallerRows.size(); ++i) {
        // A graphic that is null is passed over without shifting the index, so size still matches
        // the graphic returned.
        if (!smallerRows[i]) continue;
        fitting = smallerRows[i];
        size = kSizes[i];
        fitting->SetText(text);
        if (x + fitting->GetTextBounds(1.0f).right <= kNameRight) break;
    }
    // If no size fits, this is the smallest graphic available, already holding the text.
    return fitting;
}

bool HiscoresWindow::OnTaskAnimate()
{
    InvalidateScreen();
    return true;
}

void HiscoresWindow::Draw()
{
    Render2dScope pass;
    const TColor black(0, 0, 0, 1);
    UserManager* users = UserManager::GetInstance();
    const str me = users ? users->GetCurrentUserName() : str();
    HighScoreTable& table = HighScoreTable::GetInstance();

    shownRanks.clear();
    shownSizes.clear();
    ownRank = 0;
    int rank = 1;
    str name;
    int score = 0;
    table.Get(0, name, score);
    int previous = score;
    int i = 0;
    for (float y = 55; y < 465; y += 41, ++i) {
        name = str();
        score = 0;
        table.Get(i, name, score);
        if (score < previous) {
            rank += 1;
            previous = score;
        }
        if (name.empty()) break;
        rows->SetColor(black);
        // The rank, then the name where the row's own text would put it ("%d." and
        // fourteen blanks before it); only a name too long for its column is drawn
        // smaller, on the middle of the row's line.
        const float x = rank >= 10 ? 50.0f : 60.0f;
        const str prefix = str::format("%d.              ", rank);
        rows->SetText(prefix + "|");
        float nameX = x + rows->GetTextBounds(1.0f).right;
        rows->SetText("|");
        nameX -= rows->GetTextBounds(1.0f).right;
        rows->SetText(str::format("%d.", rank));
        rows->Draw(TVec2(x, y), 24, 1.0f, 0, 1.0f);
        int size = 24;
        TTextGraphic* row = FittingRow(PlainText(name) + "\n", nameX, size);
        row->Draw(TVec2(nameX, y + (24 - size) * 0.6f), 24, 1.0f, 0, 1.0f);
        shownSizes.push_back(size);
        rows->SetText(str::format("   %d", score));
        rows->Draw(TVec2(380, y), 24, 1.0f, 0, 1.0f);
        shownRanks.push_back(rank);
        if (name == me) ownRank = rank;
    }

    // The heading stands over the free right half of the table.
    caption->SetText(GameString("hiscoresHeading"));
    const TRect heading = caption->GetTextBounds(1.0f);
    caption->Draw(TVec2(600.0f - static_cast<float>(heading.left + heading.right) / 2, 70), 32, 1.0f, 0, 1.0f);

    // A player not in the table (an empty table too) has no rank to be told.
    if (ownRank == 0) return;
    // "Your rank is" and the rank are one line in one type.
    caption->SetText(GameString("yourRankIs") + str::format(" %d", ownRank));
    caption->Draw(TVec2(160, 474), 32, 1.0f, 0, 1.0f);
}
