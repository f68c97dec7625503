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
    for (TTextGraphic* graphic : {rows, caption, own})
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
    StartWindowAnimation(0, true, true, false);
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
        rows->SetText(str::format("%d.              %s\n", rank, PlainText(name).c_str()));
        rows->Draw(TVec2(rank >= 10 ? 50.0f : 60.0f, y), 24, 1.0f, 0, 1.0f);
        rows->SetText(str::format("   %d", score));
        rows->Draw(TVec2(380, y), 24, 1.0f, 0, 1.0f);
        shownRanks.push_back(rank);
        if (name == me) ownRank = rank;
    }

    caption->SetText(GameString("yourRankIs"));
    caption->Draw(TVec2(160, 474), 32, 1.0f, 0, 1.0f);
    own->SetColor(black);
    own->SetText(str::format("%d", ownRank));
    own->Draw(TVec2(ownRank >= 10 ? 340.0f : 365.0f, 480.4f), 72, 1.0f, 0, 1.0f);
}
