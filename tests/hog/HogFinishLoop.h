// The finishing loop: for 500 seeds of the random cut, a fresh visit of a level
// is played by a player who clicks what the level asks for (what the panel
// lists, then the revealed composite or level-end object) until "hogLevelEnd".
// It fails with the seed and the reason when a cut leaves something that
// cannot be clicked, something to find that the panel does not list, or no end.
//
// Point it at any level: Start(data root in front of the game's data, or "",
// module name), then RunSeeds(module name).
#pragma once

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "HogFixture.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "bwlib/texture.h"
#include "hog/HogLevelAssetCollector.h"
#include "hog/HogLevelLoader.h"

const int kHogLoopSeeds = 500;

// Stands in for the module window: the level's own messages come back to it.
struct MessageHost {
    HogLevelMgr* level = nullptr;
    bool ended = false;
    void OnGameMessage(str message)
    {
        if (message == "hogLevelEnd") ended = true;
        if (level) level->OnGameMessage(message);
    }
};

class HogFinishLoop : public HogFixture {
protected:
    void SetUp() override {}
    void TearDown() override
    {
        HogLevelLoader::SetCutShuffle(HogLevelLoader::CutShuffle());
        if (h) UnbindLuaObject(GameLuaState(), &host);
        kept.clear();
        HogFixture::TearDown();
    }

    void Start(const std::string& root, const str& module)
    {
        ShutDown();
        Boot(root.empty() ? std::vector<std::string>() : std::vector<std::string>{root});
        // The level asks the top modal window which module it is.
        ASSERT_TRUE(h->RunLua("Modal { name = '" + module + "', Window { type = 'Window', name = 'host' } }"));
        ASSERT_EQ(h->TopName(), module);
        BindLuaMethod(GameLuaState(), "SendGameMessage", &host, &MessageHost::OnGameMessage);
        // As the loading screen does: the chapter's level pictures are cached,
        // and the panel's own pictures stay loaded between visits.
        std::vector<TextureEntry> entries;
        HogLevelAssetCollector().CollectObjectPaths(entries);
        for (const TextureEntry& entry : entries) VeAssetMgr::GetInstance()->LoadTexture(entry);
        kept.clear();
        for (const char* p : {"HiddenObject/UI/Hud/hudFrame", "HiddenObject/UI/Hud/hudFrameMask",
                              "HiddenObject/UI/Hud/collectionPotGlow", "HiddenObject/UI/Button/Score",
                              "HiddenObject/Anim/HintAnim/HintAnim"})
            kept.push_back(TTexture::Get(p, 0));
    }

    // One fresh visit with the cut ordered by seed; returns a failure text or "".
    std::string PlayToTheEnd(const str& module, unsigned seed)
    {
        SaveGameData::Transaction oneCommit;
        ModuleRegistry::GetInstance().ClearAllCompleted();
        ModuleRegistry::GetInstance().SelectChapter(chapter);  // the current modules forget it too
        SaveGameData::GetInstance().ClearScreenState();
        HogLevelLoader::SetCutShuffle([seed](std::vector<int>& candidates) {
            std::mt19937 generator(seed);
            std::shuffle(candidates.begin(), candidates.end(), generator);
        });
        HogLevelMgr level;
        host.level = &level;
        host.ended = false;
        level.Load(module);
        std::string failure;
        for (int round = 0; round < 60 && !host.ended && failure.empty(); ++round) {
            std::vector<HOGObject*> targets = Targets(level);
            if (targets.empty()) {
                failure = std::string("nothing left to click, but no level end") +
                          (ModuleRegistry::GetInstance().IsCompleted(module) ? " (completed)" : "") + "; left:";
                for (VeDisplayObject* slot : level.GetDisplayList())
                    if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
                        failure += " " + object->GetName().std() + (object->IsActive() ? "" : "(inactive)") +
                                   (object->IsVisible() ? "" : "(hidden)");
                break;
            }
            std::set<str> listed;
            for (const HogItemLabel& label : level.GetPanel()->GetPending()) listed.insert(label.name);
            for (HOGObject* target : targets) {
                // The category a piece of this round fixed may refuse the next.
                if (!Contains(Targets(level), target)) continue;
                const bool listable = target->GetType() == HIDDENOBJ && !target->IsLevelEndObj();
                if ((listable || target->GetType() == SUBCOMPOSITEOBJ) &&
                    !listed.count(HogLevelLoader::GetListName(target))) {
                    failure = "the panel does not list " + target->GetName().std();
                    break;
                }
                const TPoint at = FindPoint(level, target);
                if (at.x < 0) {
                    failure = target->GetName().std() + " cannot be clicked";
                    break;
                }
                level.OnMouseDown(at, nullptr, nullptr);
                if (!target->IsPopping()) {
                    failure = "a click on " + target->GetName().std() + " did not take it";
                    break;
                }
            }
            // Coarse frames: the rules, not the timing, are under test here.
            for (int frame = 0; frame < 200 && AnyMoving(level); ++frame) level.Update(50, nullptr, nullptr);
        }
        if (failure.empty() && !host.ended) failure = "the level never ended";
        if (failure.empty() && !level.GetPanel()->GetPending().empty())
            failure = "the level ended with names still listed";
        host.level = nullptr;
        return failure;
    }

    static bool Contains(const std::vector<HOGObject*>& v, HOGObject* o)
    {
        return std::find(v.begin(), v.end(), o) != v.end();
    }

    void RunSeeds(const str& module)
    {
        SCOPED_TRACE(module.c_str());
        for (int seed = 0; seed < kHogLoopSeeds; ++seed) {
            const std::string failure = PlayToTheEnd(module, static_cast<unsigned>(seed));
            ASSERT_EQ(failure, "") << "seed " << seed;
        }
    }

    MessageHost host;
    int chapter = 1;  // the chapter whose levels are played
    std::vector<boost::shared_ptr<TTexture>> kept;
};
