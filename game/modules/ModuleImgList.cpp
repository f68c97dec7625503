/*
 * Holds a scene's pictures in level file order and draws the visible ones in that order, so later
 * pictures cover earlier ones. SaveState writes one flag per picture, and Load matches the flags
 * back by position.
 */
#include "modules/ModuleImgList.h"

#include <algorithm>

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"

ModuleImgList::~ModuleImgList()
{
    for (ModuleImg* image : images) delete image;
}

void ModuleImgList::Load(TXmlNode* level)
{
    TXmlNode* section = level ? level->GetChild("images") : nullptr;
    if (section) {
        section->ResetChildren();
        while (TXmlNode* node = section->GetNextChild("image")) {
            ModuleImg* image = new ModuleImg();
            image->InitFromPath(node->GetAttribute("imagePath"), BwClampCoordf(node->GetAttribute("posX").to_float()),
                                BwClampCoordf(node->GetAttribute("posY").to_float()), node->GetAttribute("name"), 1.0f, false, 0);
            image->SetVisible(node->GetAttribute("visible") == "true");
            images.push_back(image);
        }
    }

    const ScreenStateRecord& saved = SaveGameData::GetInstance().ScreenObjectStatus();
    // Clamping a negative count to 0 before the cast keeps it from becoming a huge size.
    const size_t savedCount = std::min(static_cast<size_t>(std::max(saved.imageObjCount, 0)), saved.imageObj.size());
    // A saved false changes nothing, so a picture marked visible in the level file stays visible.
    for (size_t i = 0; i < images.size() && i < savedCount; ++i)
        if (saved.imageObj[i]) Show(images[i]->GetName());
}

void ModuleImgList::SaveState()
{
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    record.imageObj.clear();
    for (ModuleImg* image : images) record.imageObj.push_back(image->IsVisible());
    record.imageObjCount = static_cast<int>(images.size());
}

void ModuleImgList::Draw()
{
    for (ModuleImg* image : images)
        if (image->IsVisible()) image->Draw();
}

// Shows each picture with this name, also when several share it; an unknown name does nothing.
void ModuleImgList::Show(const str& name)
{
    for (ModuleImg* image : images)
        if (image->GetName() == name) image->SetVisible(true);
}
