/*
 * Collects button names from a level node; a null level or absent section adds nothing, and
 * repeated loads append.
 */
#include "modules/LevelEndActivationList.h"

#include "bwlib/xml.h"

void LevelEndActivationList::Load(TXmlNode* level)
{
    TXmlNode* section = level ? level->GetChild("LevelEndActivationBtns") : nullptr;
    if (!section) return;
    section->ResetChildren();
    while (TXmlNode* node = section->GetNextChild("ActivationBtn")) names.push_back(node->GetAttribute("name"));
}
