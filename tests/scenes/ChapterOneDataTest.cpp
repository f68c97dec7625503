// Chapter 1's scene data holds together: every scene screen opens with its
// picture, leads somewhere, and names only buttons, images, bubbles and modules
// that exist. A screenshot of each lands in <build>/scene-shots/all/.
#include "ScenesFixture.h"

#include <filesystem>

#include "scenes/ScreenWindow.h"
#include "toolkit/VeImage.h"

namespace {

class ChapterOneDataTest : public ScenesFixture {
protected:
    // Looks the name up in the window type table and compares factories, so a module counts as a
    // scene by the window it creates, not by how it is called. A name missing from the table is no
    // scene.
    static bool IsSceneWindow(const str& name)
    {
        int count = 0;
        const WindowType* types = GetWindowTypes(count);
        for (int i = 0; i < count; ++i)
            if (name == types[i].name) return types[i].factory == ScreenWindow::GetFactory();
        return false;
    }
};

TEST_F(ChapterOneDataTest, EverySceneOpensWithItsPictureAndNamesOnlyWhatExists)
{
    const std::filesystem::path shots = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "scene-shots" / "all";
    std::filesystem::create_directories(shots);
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    int scenes = 0;
    // No chapter is selected first: the test relies on the fixture starting in chapter 1.
    for (const auto& entry : registry.GetCurrentModules()) {
        const str& name = entry.first;
        if (!IsSceneWindow(name)) continue;
        SCOPED_TRACE(name.c_str());
        ++scenes;
        Open(name);
        ASSERT_EQ(h->TopName(), name);
        ModuleContainer* scene = Module();
        ASSERT_TRUE(scene != nullptr) << "no scene window";
        // Layer 0 is indexed on the next line, so an empty list must end the test here.
        ASSERT_FALSE(scene->GetHogLevel().GetLayers().empty()) << "no background";
        // A texture width of 0 is how a picture that did not load shows up; the same check is used
        // for cursors, buttons, images and objects below.
        EXPECT_GT(scene->GetHogLevel().GetLayers()[0]->GetTextureWidth(), 0) << "the background picture is missing";

        ChatBubbleMgr& bubbles = scene->GetChatBubbles();
        // Either form of the start bubble's name will do, with or without the 1.
        EXPECT_TRUE(bubbles.Contains("screenStart_" + name) || bubbles.Contains("screenStart1_" + name));
        EXPECT_TRUE(bubbles.Contains(name + "_help"));
        ASSERT_FALSE(scene->GetNavigation().GetRegions().empty()) << "no exit";
        for (const NavRegion& exit : scene->GetNavigation().GetRegions()) {
            // An empty Lua path means the registry does not know the module, so a misspelt target
            // is caught without going there.
            EXPECT_FALSE(registry.GetLuaPath(exit.targetModuleName).empty()) << exit.targetModuleName.c_str();
            EXPECT_GT(exit.GetTextureWidth(), 0) << "exit cursor of " << exit.targetModuleName.c_str();
        }
        for (SceneButton* button : scene->GetSceneButtons().GetButtons()) {
            EXPECT_FALSE(registry.GetLuaPath(button->GetName()).empty()) << button->GetName().c_str();
            EXPECT_GT(button->GetTextureWidth(), 0) << button->GetName().c_str();
        }
        for (ModuleImg* image : scene->GetImages().GetImages())
            EXPECT_GT(image->GetTextureWidth(), 0) << image->GetName().c_str();
        for (InteractiveObject* object : scene->GetInteractiveObjects().GetObjects()) {
            EXPECT_GT(object->GetTextureWidth(), 0) << object->GetName().c_str();
            EXPECT_TRUE(bubbles.Contains(object->targetChatBubbleNameOnClick)) << object->GetName().c_str();
            EXPECT_TRUE(bubbles.Contains(object->targetChatBubbleOnObjPlaced)) << object->GetName().c_str();
            // The name is fixed by the scene: an object in TentInterior2Scene must lead to
            // TentInterior2Scene_intObj_completed.
            EXPECT_EQ(object->targetChatBubbleOnObjPlaced, name + "_intObj_completed");
            // Stays true once any image of the scene matches, whatever the order of the list.
            bool revealsSomething = false;
            for (ModuleImg* image : scene->GetImages().GetImages())
                revealsSomething = revealsSomething || image->GetName() == object->targImageVisibleName;
            EXPECT_TRUE(revealsSomething) << object->GetName().c_str() << " reveals no image of the scene";
            const str item = "Modules/Chapter1/Items/" + object->itemRequired;
            // The item is not shown in the scene, so its picture is built here just to see whether
            // it loads.
            VeImage picture(item, 0, 0, "", 1.0f, true, 0);
            EXPECT_GT(picture.GetTextureWidth(), 0) << "no picture for the item " << object->itemRequired.c_str();
        }
        for (const str& button : scene->GetLevelEndButtons().GetNames())
            EXPECT_FALSE(registry.GetLuaPath(button).empty()) << button.c_str();
        CloseBubbles();
        // The cursor is parked at the same point for each scene before its screenshot.
        h->MouseMove(150, 480);
        h->Advance(50);
        EXPECT_TRUE(h->Screenshot((shots / (name.std() + ".png")).string()));
    }
    // The exact count also catches a filter that matches nothing, which would let the loop pass
    // without a check. Adding or removing a scene screen means changing it.
    EXPECT_EQ(scenes, 10) << "chapter 1 lists ten scene screens";
}

}  // namespace
