/*
 * Builds a scene's buttons from the level file and turns hovering and pressing into a green cursor
 * and a switch of module. At load the file's flags come first, then the saved bits, and finished
 * modules have the last word. Two flags steer the pointer handling: `greenCursorSet` idles the
 * hover test until OnMouseMove takes the cursor back, and `switching` stops it once a press has
 * succeeded.
 */
#include "modules/SceneButtonMgr.h"

#include "bwlib/geom.h"
#include "bwlib/platform.h"
#include "bwlib/sound.h"
#include "bwlib/texture.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

const char* const kButtonClick = "HiddenObject/Audio/Sfx/buttonclick.ogg";
const char* const kSceneParticles = "TLuaParticleEffects/scene.lua";

void Play(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

}  // namespace

// ---- SceneButton ----

void SceneButton::Init(const str& path, TVec2 position_, const str& name_, const str& particleScript_, bool active_,
                       bool visible_)
{
    InitFromPath(path, position_.x, position_.y, name_, 1.0f, true, 0);
    // The button's own copy, used as the place where its particles are drawn.
    position = position_;
    particleScript = particleScript_;
    active = active_;
    SetVisible(visible_);
    clickSound = CachedOrFileSound(kButtonClick);
}

void SceneButton::InitParticles()
{
    particles.Init(particleScript);
}

void SceneButton::StartParticles()
{
    if (active) particles.DoLuaString("gActive = true;");
}

// Besides the flag this tells the particle script, which SetActive does not; Load uses SetActive
// because the scripts are initialised only after the saved bits.
void SceneButton::Activate()
{
    active = true;
    particles.DoLuaString("gActive = true;");
}

void SceneButton::Deactivate()
{
    active = false;
    particles.DoLuaString("gActive = false;");
}

str SceneButton::Click(const TPoint& point)
{
    // Threshold 0 here against 150 in IsHovered: a faint edge pixel can take a press without
    // turning the cursor green.
    if (!active || !HitTest(point.x, point.y, 0)) return "";
    Play(clickSound);
    return GetName();
}

bool SceneButton::IsHovered(const TPoint& point) const
{
    return active && HitTest(point.x, point.y, 150);
}

void SceneButton::UpdateParticles(int dt)
{
    particles.Update(dt);
}

void SceneButton::DrawParticles()
{
    // Inactive buttons draw no particles, though UpdateParticles still advances them.
    if (active) particles.Draw(TVec3(position.x, position.y, 0));
}

// ---- SceneButtonMgr ----

SceneButtonMgr::SceneButtonMgr()
{
    clickSound = CachedOrFileSound(kButtonClick);
    popupSound = TSound::Get("HiddenObject/Audio/Sfx/screenpopup.ogg", false, 1000);
}

SceneButtonMgr::~SceneButtonMgr()
{
    for (SceneButton* button : buttons) delete button;
}

void SceneButtonMgr::Load(TXmlNode* level)
{
    TXmlNode* section = level ? level->GetChild("Buttons") : nullptr;
    if (section) {
        section->ResetChildren();
        while (TXmlNode* node = section->GetNextChild("Button")) {
            const str visibleText = node->GetAttribute("visible");
            // A missing "visible" means shown, whereas a missing "active" means inactive.
            const bool visible = visibleText.empty() || visibleText == "true";
            SceneButton* button = new SceneButton();
            button->Init(node->GetChildContent("Texture"),
                         TVec2(BwClampCoordf(node->GetChildContent("x").to_float()), BwClampCoordf(node->GetChildContent("y").to_float())),
                         node->GetAttribute("windowname"), kSceneParticles, node->GetAttribute("active") == "true",
                         visible);
            buttons.push_back(button);
        }
    }

    // Saved bits only activate; none is read beyond the saved count.
    const ScreenStateRecord& saved = SaveGameData::GetInstance().ScreenObjectStatus();
    // Bounded by both the stored count and the bits present: a count of 5 with 3 bits reads 3, and
    // a negative count reads none.
    const size_t savedCount = std::min(static_cast<size_t>(std::max(saved.buttonObjCount, 0)), saved.buttonObj.size());
    // Bits are matched by position, so changing the order of the buttons in the level file would
    // give them to other buttons. A false bit leaves a button active if the file made it so.
    for (size_t i = 0; i < buttons.size() && i < savedCount; ++i)
        if (saved.buttonObj[i]) buttons[i]->SetActive(true);

    // Inactive buttons are included, since Activate may start their scripts later in the scene.
    for (SceneButton* button : buttons) button->InitParticles();

    // A button never leads into a finished module, and shows it finished when
    // its art has a picture for that (the path followed by "Done": a lamp put
    // out, a table without its glow).
    for (SceneButton* button : buttons) {
        // Comes after the saved bits so that a finished module wins over them.
        if (!ModuleRegistry::GetInstance().IsCompleted(button->GetName())) continue;
        button->SetActive(false);
        const str done = button->GetPath() + "Done";
        if (TTexture::Get(done)->IsEmpty()) continue;
        // Carried across the change of picture, so a hidden button stays hidden.
        const bool visible = button->IsVisible();
        button->InitFromPath(done, button->GetPosition().x, button->GetPosition().y, button->GetName(), 1.0f, true, 0);
        button->SetVisible(visible);
    }
}

void SceneButtonMgr::SaveState()
{
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    // Emptied first, so that repeated saves don't pile up bits. They go in file order, the order
    // in which Load reads them back.
    record.buttonObj.clear();
    for (SceneButton* button : buttons) record.buttonObj.push_back(button->IsActive());
    record.buttonObjCount = static_cast<int>(buttons.size());
}

void SceneButtonMgr::Update(unsigned dt)
{
    for (SceneButton* button : buttons) button->UpdateParticles(static_cast<int>(dt));
}

void SceneButtonMgr::Draw()
{
    for (SceneButton* button : buttons) button->Draw();
}

void SceneButtonMgr::DrawParticles()
{
    for (SceneButton* button : buttons) button->DrawParticles();
}

void SceneButtonMgr::StartAllParticles()
{
    for (SceneButton* button : buttons) button->StartParticles();
}

bool SceneButtonMgr::OnMouseDown(const TPoint& point, VeScreenFader& fader)
{
    str name;
    for (SceneButton* button : buttons) {
        name = button->Click(point);
        // Where pictures overlap, the first active button in file order takes the press. An empty
        // name reads as no hit.
        if (!name.empty()) break;
    }
    if (name.empty()) return false;
    // A button into a module that cannot be opened does nothing: the cursor
    // and the buttons stay as they were.
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    // Tried before the cursor, the Lua name or `switching` is touched, so a refused switch has
    // nothing to undo.
    if (!registry.Switch(registry.GetLuaPath(name), fader)) return false;
    Play(clickSound);
    VeCursorMgr::SetRedCursor();
    registry.SetLuaGameName(name);
    switching = true;
    return true;
}

bool SceneButtonMgr::OnMouseMove(const TPoint& point)
{
    if (!greenCursorSet) return false;
    // Passing straight from one button to another keeps the cursor green; it turns red only when
    // no button is hovered.
    for (SceneButton* button : buttons)
        if (button->IsHovered(point)) return false;
    VeCursorMgr::SetRedCursor();
    greenCursorSet = false;
    return false;
}

bool SceneButtonMgr::OnMouseHover(const TPoint& point)
{
    // Once the cursor is green the pixel tests are skipped, so the popup sound plays once per
    // visit and not on every call.
    if (greenCursorSet || switching) return true;
    for (SceneButton* button : buttons) {
        if (!button->IsHovered(point)) continue;
        // While an item is carried its cursor is left alone, and the flag stays clear so a later
        // hover can still turn it green.
        if (!VeCursorMgr::GetInstance()->HasObject()) {
            VeTexture* green = VeAssetMgr::GetInstance()->GetTexture("HiddenObject/UI/Cursor/cursor_green");
            TPlatform* platform = TPlatform::GetInstance();
            // Without the cached picture the cursor simply stays as it is.
            if (green && platform) {
                platform->SetCursor(green->GetTexture(), TPoint(1, 1), true);
                Play(popupSound);
                // Set only when the cursor really changed; with the picture absent the next hover
                // tries again.
                greenCursorSet = true;
            }
        }
        return false;
    }
    return false;
}

void SceneButtonMgr::Activate(const str& name)
{
    // Activates each button of that name, while IsActive answers for the first one alone.
    for (SceneButton* button : buttons)
        if (button->GetName() == name) button->Activate();
}

bool SceneButtonMgr::IsActive(const str& name) const
{
    for (const SceneButton* button : buttons)
        if (button->GetName() == name) return button->IsActive();
    return false;
}
