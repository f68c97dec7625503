#include "scenes/ModuleContainer.h"

#include <algorithm>

#include "bwlib/event.h"
#include "bwlib/platform.h"
#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "core/TopModal.h"
#include "core/UserManager.h"
#include "modules/HudPanel.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "scenes/PauseDialog.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

const char* const kFaderName = "moduleContainerFader";

void Play(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

// Names are matched exactly, and Escape relies on this to open no pause over a map; a map under a
// new name has to be added here.
bool IsMapScreen(const str& name)
{
    return name == "MapScreenChapter1" || name == "MapScreenChapter2" || name == "MapScreenChapter3" ||
           name == "MapScreenChapter4";
}

bool DialogOpen()
{
    return !VeDialogMgr::GetInstance()->IsEmpty();
}

// True for whatever object the cursor holds, not just an item this module put there; attachedItem
// tells the two apart.
bool Carrying()
{
    return VeCursorMgr::GetInstance()->HasObject();
}

}  // namespace

unsigned ModuleContainer::StepBetween(unsigned last, unsigned now)
{
    // The unsigned difference survives a wrap of the clock: from 0xFFFFFFF8 to 8 it is 16. From
    // 1000 to 1600 gives 600, which becomes 0, and from 1000 to 990 gives -10, also 0.
    const int step = static_cast<int>(now - last);
    return (step > 500 || step < 0) ? 0u : static_cast<unsigned>(step);
}

ModuleContainer::ModuleContainer() : fader(kFaderName)
{
    if (UserManager* users = UserManager::GetInstance()) users->SetMainMenu(false);
    if (TPlatform* platform = TPlatform::GetInstance()) platform->SetConfig("vsync", "1");
    inventoryPickSound = TSound::Get("HiddenObject/Audio/Sfx/inventorypick", true, 1000);
    navigationClickSound = TSound::Get("HiddenObject/Audio/Sfx/navigationclick", true, 1000);
}

ModuleContainer::~ModuleContainer()
{
    // SendGameMessage must never reach a module that is gone.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    // The fader is a member and dies with this object, so the registry must drop its pointer
    // first.
    ModuleRegistry::GetInstance().ForgetFader(&fader);
    delete hud;
    hud = nullptr;
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    // The item is deleted only while the cursor still holds it; an interactive object that took it
    // has deleted it already. The cursor is cleared first so that it keeps no pointer to a deleted
    // item.
    if (attachedItem && cursor->GetObject() == attachedItem) {
        cursor->ClearObject();
        delete attachedItem;
    }
    // A picked item that never reached the cursor still belongs to the module. The comparison
    // keeps one item from being deleted twice.
    if (pickedItem && pickedItem != attachedItem) delete pickedItem;
}

bool ModuleContainer::OnMessage(TMessage*)
{
    return false;
}

TXmlNode* ModuleContainer::LoadModuleData(TXmlNode& document)
{
    // moduleName is not set until Init, and this runs in the subclass constructor, so the name
    // comes from the top modal window.
    const str name = TopModalName();
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(name);
    // The saved state is read before the sections load and even when the level file turns out to
    // be missing.
    SaveGameData::GetInstance().LoadScreenState(name);
    // A missing level file, or one without "Level", loads no section.
    if (path.empty() || !document.ParseFile(path)) return nullptr;
    TXmlNode* level = document.GetChild("Level");
    if (!level) return nullptr;
    level->ResetChildren();
    sceneButtons.Load(level);
    interactiveObjects.Load(level);
    images.Load(level);
    levelEndButtons.Load(level);
    chatBubbles.Load(level);
    navigation.Load(level);
    // The element belongs to the caller's document, so it may be used only as long as that
    // document lives.
    return level;
}

void ModuleContainer::Init(TWindowStyle&)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    moduleName = TopModalName();
    const int type = registry.GetModuleType(moduleName);
    // Hidden-object scenes and maps get no HUD here, so the rest of the class must test hud for
    // null. An earlier panel is deleted first in case Init runs again.
    if ((type == ModuleRecord::SCREEN || type == ModuleRecord::PUZZLE) && hudEnabled) {
        delete hud;
        hud = new HudPanel();
    }
    hogLevel.Load(moduleName);
    const str wrong = "HiddenObject/Audio/Sfx/object_wrong.ogg";
    if (VeSound* cached = VeAssetMgr::GetInstance()->GetSound(wrong))
        objectWrongSound = cached->GetSound();
    else
        objectWrongSound = TSound::Get(wrong, true, 1000);
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "SendGameMessage", this, &ModuleContainer::OnGameMessage);
    StartWindowAnimation(16, true, true, false);
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    fader.Start(VeScreenFader::kFromBlack);
    // Starts the frame clock here, so the first step counts from Init and not from zero.
    lastClock = GetWindowAnim();
    // A scene screen finished on an earlier visit opens its exits at once. Hidden-object scenes
    // are left to the completion message in OnGameMessage.
    if (registry.IsCompleted(moduleName) && type == ModuleRecord::SCREEN) navigation.UnlockAll();
    UserManager* users = UserManager::GetInstance();
    const int player = users ? users->GetCurrentUser() : -1;
    ScoreKeeper::GetInstance().SetScore(SaveGameData::GetInstance().GetScore(player));
}

PauseDialog* ModuleContainer::GetPauseDialog()
{
    // The stack may have deleted it without its pop-out (the main-menu button
    // closes every dialog at once).
    if (pauseDialog) {
        // Only addresses are compared, because the remembered dialog may be deleted already; it
        // must not be followed until it is found on the stack.
        const std::vector<VeDialog*>& stack = VeDialogMgr::GetInstance()->GetStack();
        if (std::find(stack.begin(), stack.end(), static_cast<VeDialog*>(pauseDialog)) == stack.end()) {
            pauseDialog = nullptr;
            paused = false;
        }
    }
    return pauseDialog;
}

bool ModuleContainer::OnTaskAnimate()
{
    FindCommit find(*this);
    InvalidateScreen();
    const unsigned now = GetWindowAnim();
    dt = StepBetween(lastClock, now);

    if (DialogOpen()) {
        int step = static_cast<int>(dt);
        VeDialogMgr::GetInstance()->Update(&step);
        // A dialog opened during a fade must not hold the fade halfway.
        if (fader.IsFading()) fader.Update(2 * dt);
        lastClock = now;
        return true;
    }

    fader.Update(2 * dt);

    PauseDialog* pause = GetPauseDialog();
    if (navigation.IsDisabled() && pause && !pause->IsAnimating()) {
        const bool release = hud ? !chatBubbles.IsBubbleActive() : hudEnabled;
        if (release) navigation.SetDisabled(false);
    }

    if (hud) hud->Update(dt);
    navigation.Update(dt);
    sceneButtons.Update(dt);
    interactiveObjects.Update(dt, sceneButtons, images, navigation, chatBubbles, moduleName);
    images.Update(dt);
    if (hogLevel.Update(dt, hud, &navigation)) ActivateLevelEndButtons();
    lastClock = now;
    return true;
}

void ModuleContainer::DrawObjects()
{
    // Later calls paint over earlier ones, so the hidden-object level lies at the bottom and the
    // module images on top.
    hogLevel.Draw();
    sceneButtons.Draw();
    interactiveObjects.Draw();
    images.Draw();
}

void ModuleContainer::Draw()
{
    // Comes after the subclass has drawn its scene. The HUD and the exits lie under the fader and
    // darken with it; particles, dialogs and the cursor follow it, with the cursor last so that a
    // carried item stays on top.
    if (hudEnabled && hud) hud->Draw();
    navigation.Draw();
    fader.Draw();
    if (fader.IsFading()) {
        // Particles and the carried object wait for the fade; a dialog opened
        // meanwhile is shown, since it takes every press.
        if (DialogOpen()) VeDialogMgr::GetInstance()->Draw();
        return;
    }
    sceneButtons.DrawParticles();
    interactiveObjects.DrawParticles();
    VeDialogMgr::GetInstance()->Draw();
    VeCursorMgr::GetInstance()->Draw();
}

bool ModuleContainer::OnMouseDown(const TPoint& point)
{
    FindCommit find(*this);
    if (DialogOpen()) {
        VeDialogMgr::GetInstance()->OnMouseDown(point);
        return true;
    }
    if (fader.IsFading()) return true;

    if (hud && !Carrying()) hud->OnMouseDown(point);

    InventoryBar* bar = InventoryBar::GetInstance();
    bar->OnMouseDown(point.x, point.y);
    if (LunInventoryItem* picked = bar->PickSelectedItem()) {
        // One press picks one item; an earlier one not yet attached goes back.
        if (pickedItem) ReturnToBar(pickedItem);
        pickedItem = picked;
        Play(inventoryPickSound);
    }

    sceneButtons.OnMouseDown(point, fader);

    // A second placing must not swallow the results of the first.
    if (Carrying() && interactiveObjects.IsPlacingPending()) ApplyPendingPlacing();
    str activateOut, imageOut;
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    const bool carryingOurs = attachedItem && cursor->GetObject() == attachedItem;
    interactiveObjects.OnMouseDown(point, activateOut, imageOut, chatBubbles, navigation);
    // An object that took the item deleted it: the module no longer holds it.
    if (carryingOurs && !cursor->HasObject()) attachedItem = nullptr;

    if (!Carrying()) hogLevel.OnMouseDown(point, &chatBubbles, &navigation);

    if (!Carrying()) {
        str target;
        int chapter = -1;
        int index = -1;
        navigation.HitTest(point, target, chapter, index);
        // The module is left only when the switch begins; a refused one keeps it as it is.
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        if (chapter >= 0 && registry.CanEnterChapter(target, chapter)) {
            SaveGameData::Transaction transaction;  // the save and the new chapter: one commit
            Play(navigationClickSound);
            leaving = true;
            QuitSave();
            registry.GoToChapter(target, chapter, fader);
        } else if (chapter < 0 && !target.empty() && navigation.GoToModule(target, fader)) {
            Play(navigationClickSound);
            leaving = true;
        }
    }
    return true;
}

bool ModuleContainer::OnMouseUp(const TPoint& point)
{
    if (DialogOpen()) {
        VeDialogMgr::GetInstance()->OnMouseUp(point);
        return true;
    }
    // Unlike a press, a release is passed on during a fade too, so a button or object pressed
    // before the fade still gets its release.
    if (hud && !Carrying()) hud->OnMouseUp(point);
    hogLevel.OnMouseUp(point);
    // False tells a subclass that calls this first that no dialog took the release and it may
    // handle it itself.
    return false;
}

bool ModuleContainer::OnMouseMove(const TPoint& point)
{
    if (DialogOpen()) {
        VeDialogMgr::GetInstance()->OnMouseMove(point);
        return true;
    }
    if (fader.IsFading()) return true;
    if (hud && !Carrying()) hud->OnMouseMove(point);
    VeCursorMgr::GetInstance()->OnMouseMove(point);
    sceneButtons.OnMouseMove(point);
    hogLevel.OnMouseMove(point);
    // Exits do not react to the pointer while an item is carried, in step with OnMouseDown, which
    // ignores them then.
    if (!Carrying()) navigation.OnMouseHover(point, chatBubbles);
    return true;
}

bool ModuleContainer::OnMouseHover(const TPoint& point)
{
    if (DialogOpen()) {
        VeDialogMgr::GetInstance()->OnMouseHover(point);
        return true;
    }
    sceneButtons.OnMouseHover(point);
    hogLevel.OnMouseHover(point);
    return true;
}

bool ModuleContainer::OnKeyDown(char key, unsigned)
{
    if (DialogOpen()) {
        // char may be signed: a key code of 0xE9 would arrive as -23 without the cast and arrives
        // as 233 with it.
        VeDialogMgr::GetInstance()->OnKeyDown(static_cast<unsigned char>(key));
        return true;
    }
    if (static_cast<unsigned char>(key) == TEvent::kEscape && !leaving) {
        // On a map or during a fade Escape is still consumed but opens nothing. Once the module is
        // leaving, the key is reported as unhandled.
        if (!IsMapScreen(moduleName) && !fader.IsFading()) OpenPause();
        return true;
    }
    return false;
}

void ModuleContainer::OnGameMessage(str message)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    // 1.-3. The registry, the open dialogs and the chat bubbles see it first.
    registry.OnGameMessage(message, fader.GetFadeInMsg(), this);
    VeDialogMgr::GetInstance()->BroadcastMessage(message);
    chatBubbles.OnGameMessage(message, &fader, &navigation);

    // 4.-5.
    // A module fading out for a switch has saved already, with the place the
    // switch leads to: a quit now must not write its own place over it.
    if ((message == "quit" && !registry.IsSwitching(fader)) || message == "moveToNextChapter") QuitSave();

    // 6.
    if (message == "skip") {
        const str name = TopModalName();
        if (name == "HieroglyphicsOnePuzzleUsage1" || name == "HieroglyphicTwoPuzzleUsage1" ||
            name == "HieroglyphicTwoPuzzle" || name == "ClayPotteryPuzzleUsage1" ||
            name == "ClayPotteryPuzzleUsage2" || name == "PyramidPuzzleUsage1") {
            chatBubbles.Show("last_diag");
            registry.SetCompleted(name);
        } else if (name == "PyramidPuzzleUsage2") {
            chatBubbles.Show("PyramidPuzzleUsage2_last_diag");
        }
    }

    // 7.-10.
    if (hud) hud->OnGameMessage(message);
    navigation.OnGameMessage(message);
    hogLevel.OnGameMessage(message);
    chatBubbles.OnGameMessage(message, &fader, &navigation);

    // 11. The scene has faded in.
    if (message == fader.GetFadeOutMsg()) {
        VeCursorMgr::ShowCursor(true);
        sceneButtons.StartAllParticles();
        interactiveObjects.StartAllParticles();
        registry.ResumeMusic();
    }

    // 12.
    PauseDialog* pause = GetPauseDialog();
    if (message == "pause") {
        if (!pause && !fader.IsFading()) OpenPause();
    } else if (pause && message == pause->GetPopOutEffectMsg()) {
        // The dialog stack deletes it. Nothing else ever sends "resume", so the
        // end of the pause dialog is where play resumes.
        pauseDialog = nullptr;
        paused = false;
    }

    if (message == "help") chatBubbles.Show("helpText");
    if (message == "resume") {
        navigation.SetDisabled(false);
        VeCursorMgr::ShowCursor(true);
        paused = false;
    }
    if (message == "save") {
        // A switch keeps the whole game consistent: completion flags and the
        // inventory are written with the scene, in one commit, so an abnormal
        // end loses nothing and never keeps half of it.
        SaveGameData::Transaction transaction;
        ReturnHeldItems();
        ApplyPendingPlacing();
        registry.SaveAllCompleted();
        SaveAndCommit();
        SaveGameData& saved = SaveGameData::GetInstance();
        InventoryBar::GetInstance()->SaveTo(saved.Inventory());
        saved.SaveInventory();
        SaveModuleState();
    }
    if (message == "hogLevelEnd") ActivateLevelEndButtons();
    if (message == "pauseHelp") chatBubbles.Show("pauseHelp_" + moduleName);
    if (message == "toMainMenu") {
        QuitSave();
        RunGameLua(LuaCall("SwapToModal", "HiddenObject/Script/mainmenu.lua"));
    }
    if (message == moduleName + "_intObj_completed" + "_popOutEffect") {
        navigation.Restore();
        if (registry.IsCompleted(moduleName)) {
            const int type = registry.GetModuleType(moduleName);
            if (type == ModuleRecord::HOG && !interactiveObjects.AnyActive()) {
                navigation.UnlockAll();
                return;
            }
            if (type == ModuleRecord::SCREEN) navigation.UnlockAll();
        }
    }
}

void ModuleContainer::AttachPickedItem()
{
    // The cursor only carries the item; the module stays its owner through attachedItem, which is
    // why the destructor and ReturnCarriedItem deal with it. attachedItem is overwritten without a
    // delete, so no earlier item may still be held.
    VeCursorMgr::GetInstance()->SetObject(pickedItem);
    attachedItem = pickedItem;
    pickedItem = nullptr;
}

void ModuleContainer::ReturnToBar(LunInventoryItem* item)
{
    InventoryBar::GetInstance()->AddItem(item->GetAltImagePath(), item->GetName(), item->GetHogObjCategory(),
                                         item->GetImagePath(), item->GetInventoryCatType(), item->GetLabelText());
    // The bar received the item's strings, not the object, so it can go. Callers must drop their
    // own pointers to it.
    delete item;
}

void ModuleContainer::ReturnCarriedItem()
{
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    VeImage* carried = cursor->GetObject();
    // The cursor lets go before ReturnToBar deletes the item. With an empty cursor the cast below
    // gives null, and neither the bar nor the sound is touched.
    cursor->ClearObject();
    if (LunInventoryItem* item = dynamic_cast<LunInventoryItem*>(carried)) {
        ReturnToBar(item);
        Play(objectWrongSound);
    }
    // carried may be deleted by now; only its address is compared.
    if (carried == attachedItem) attachedItem = nullptr;
    // An item this press took from the bar but has not attached yet (the press
    // also left the module) goes back too.
    if (pickedItem && pickedItem != carried) ReturnToBar(pickedItem);
    pickedItem = nullptr;
}

void ModuleContainer::OpenPause()
{
    if (PauseDialog* open = GetPauseDialog()) {
        open->PopOut();
        return;
    }
    navigation.SetDisabled(true);
    ModuleRegistry::GetInstance().PauseMusic();
    pauseDialog = new PauseDialog();
    VeDialogMgr::GetInstance()->Push(pauseDialog);  // pops it in
    // The dialog takes every press from here on, so an item left on the cursor could not be put
    // down.
    ReturnCarriedItem();
    paused = true;
    navigation.HideCursors();
    VeCursorMgr::ShowCursor(true);
}

void ModuleContainer::ActivateLevelEndButtons()
{
    for (const str& name : levelEndButtons.GetNames()) sceneButtons.Activate(name);
}

void ModuleContainer::ApplyPendingPlacing()
{
    interactiveObjects.ApplyPending(sceneButtons, images, navigation, chatBubbles, moduleName, false);
}

void ModuleContainer::SaveModuleState()
{
    ApplyPendingPlacing();
    interactiveObjects.SaveState();
    images.SaveState();
    sceneButtons.SaveState();
    hogLevel.SaveState();
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    record.screenHiddenObj.clear();
    record.screenHiddenObjCount = 0;
    WherePlayResumes(record.currentScreenName, record.currentScreenNum);
}

void ModuleContainer::WherePlayResumes(str& name, int& chapter) const
{
    name = moduleName;
    chapter = VeAssetMgr::GetInstance()->GetChapter();
}

void ModuleContainer::SaveAndCommit()
{
    // A last object still popping is found before the buttons its find
    // activates are saved.
    hogLevel.FinishPendingFinds();
    if (!hogLevel.AnythingLeftToFind()) ActivateLevelEndButtons();
    ReturnHeldItems();
    ReturnCarriedItem();
    SaveModuleState();
    SaveGameData::GetInstance().SaveScreenState(moduleName);
}

ModuleContainer::FindCommit::FindCommit(ModuleContainer& module_)
    : module(module_), changes(ScoreKeeper::GetInstance().GetChanges())
{
}

ModuleContainer::FindCommit::~FindCommit()
{
    if (ScoreKeeper::GetInstance().GetChanges() != changes) module.SaveFind();
}

void ModuleContainer::SaveFind()
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    // A module on its way out has saved everything already, with the place the
    // way leads to.
    if (leaving || registry.IsSwitching(fader)) return;
    SaveGameData& saved = SaveGameData::GetInstance();
    SaveGameData::Transaction transaction;
    // An item just used: what it opens shows after the object's delay, but is
    // saved with the use, so the scene can never come back used and still shut.
    str pendingButton, pendingImage;
    interactiveObjects.GetPendingResults(pendingButton, pendingImage);
    const bool pending = interactiveObjects.IsPlacingPending();
    if (pending && registry.GetModuleType(moduleName) == ModuleRecord::SCREEN) registry.SetCompleted(moduleName);
    registry.SaveAllCompleted();

    interactiveObjects.SaveState();
    images.SaveState();
    sceneButtons.SaveState();
    hogLevel.RecordState();
    ScreenStateRecord& record = saved.ScreenObjectStatus();
    const std::vector<SceneButton*>& buttons = sceneButtons.GetButtons();
    for (size_t i = 0; i < buttons.size() && i < record.buttonObj.size(); ++i)
        if (!pendingButton.empty() && buttons[i]->GetName() == pendingButton) record.buttonObj[i] = true;
    const std::vector<ModuleImg*>& pictures = images.GetImages();
    for (size_t i = 0; i < pictures.size() && i < record.imageObj.size(); ++i)
        if (!pendingImage.empty() && pictures[i]->GetName() == pendingImage) record.imageObj[i] = true;
    record.screenHiddenObj.clear();
    record.screenHiddenObjCount = 0;
    record.currentScreenName = moduleName;
    record.currentScreenNum = VeAssetMgr::GetInstance()->GetChapter();
    saved.SaveScreenState(moduleName);

    // The bar as it is, with the item in the hand (it goes back there at the next save).
    InventoryRecord& inventory = saved.Inventory();
    InventoryBar::GetInstance()->SaveTo(inventory);
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    for (LunInventoryItem* item : {attachedItem && cursor->GetObject() == attachedItem ? attachedItem : nullptr,
                                   pickedItem != attachedItem ? pickedItem : nullptr}) {
        if (!item) continue;
        inventory.itemPath.push_back(item->GetAltImagePath());
        inventory.itemName.push_back(item->GetName());
        inventory.hogObjCategory.push_back(item->GetHogObjCategory());
        inventory.inventoryImgPath.push_back(item->GetImagePath());
        inventory.inventoryCatType.push_back(item->GetInventoryCatType());
        inventory.scrollName.push_back(item->GetLabelText());
        ++inventory.count;
    }
    saved.SaveInventory();
}

void ModuleContainer::QuitSave()
{
    SaveGameData::Transaction transaction;  // one commit for the whole save
    // Before the completion marks: handing a held item over may complete the module.
    ReturnHeldItems();
    ApplyPendingPlacing();
    ModuleRegistry::GetInstance().SaveAllCompleted();
    SaveAndCommit();
    SaveGameData& saved = SaveGameData::GetInstance();
    InventoryBar::GetInstance()->SaveTo(saved.Inventory());
    saved.SaveInventory();
    RockInventory::GetInstance()->Save();
}

// Builds one line of "key=value" words, with "-" for an empty value and ";" between entries, such
// as "bar=rope@150,560;key@210,560 beyond=2".
std::string ModuleContainer::Describe() const
{
    std::string told = "module=" + BwLookWord(moduleName.std());
    VeDialog* dialog = VeDialogMgr::GetInstance()->GetTop();
    told += " " + (dialog ? dialog->Describe() : std::string("dialog=-"));
    InventoryBar* bar = InventoryBar::GetInstance();
    // The items between the arrows; the arrows scroll the others in while the
    // pointer rests on them.
    std::string items;
    int beyond = 0;
    const TVec2 left = bar->GetLeftArrow().GetPosition(), right = bar->GetRightArrow().GetPosition();
    for (const InventoryBar::Group* group : bar->GetGroups()) {
        const TRect r = group->head->GetRect();
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        // An item is judged by the centre of its picture. With arrows at 100 and 700, a centre of
        // 101 or 699 is listed, while 100 and 700 count as beyond.
        if (x <= left.x || x >= right.x) {
            ++beyond;
            continue;
        }
        // A point on the picture: a thin one (a snake, a sceptre) may leave its centre bare.
        TPoint at(x, y);
        // The result is not tested, so a bar item is listed whether or not a point was found.
        // Buttons and objects below are left out without one.
        group->head->FindClickPoint(150, [](int, int) { return true; }, at);
        items += (items.empty() ? "" : ";") + BwLookWord(group->head->GetName().std()) + "@" + std::to_string(at.x) +
                 "," + std::to_string(at.y);
    }
    told += " bar=" + (items.empty() ? std::string("-") : items);
    told += " beyond=" + std::to_string(beyond) + " arrows=" + std::to_string(static_cast<int>(left.x)) + "," +
            std::to_string(static_cast<int>(left.y)) + ";" + std::to_string(static_cast<int>(right.x)) + "," +
            std::to_string(static_cast<int>(right.y));
    told += std::string(" shown=") + (bar->IsShown() ? "1" : "0");
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    told += " carrying=" + (cursor->HasObject() ? BwLookWord(cursor->GetObjectName().std()) : std::string("-"));
    told += " scarabs=" + std::to_string(ScoreKeeper::GetInstance().GetScarabs());
    told += " score=" + std::to_string(ScoreKeeper::GetInstance().GetScore());
    // Active scene buttons by the module they open, active objects by the item they take.
    auto anywhere = [](int, int) { return true; };
    std::string buttons, takes;
    for (SceneButton* button : sceneButtons.GetButtons()) {
        TPoint at;
        if (button->IsActive() && button->FindClickPoint(150, anywhere, at))
            buttons += (buttons.empty() ? "" : ";") + BwLookWord(button->GetName().std()) + "@" + std::to_string(at.x) + "," +
                       std::to_string(at.y);
    }
    for (InteractiveObject* object : interactiveObjects.GetObjects()) {
        TPoint at;
        if (object->IsActive() && object->FindClickPoint(1, anywhere, at))
            takes += (takes.empty() ? "" : ";") + BwLookWord(object->itemRequired.std()) + "@" + std::to_string(at.x) + "," +
                     std::to_string(at.y);
    }
    told += " buttons=" + (buttons.empty() ? std::string("-") : buttons);
    told += " takes=" + (takes.empty() ? std::string("-") : takes);
    // Hidden-object words appear only when the level has such objects.
    if (hogLevel.FirstHogObject()) told += " " + hogLevel.Describe();
    const std::string more = DescribeState();
    return more.empty() ? told : told + " " + more;
}
