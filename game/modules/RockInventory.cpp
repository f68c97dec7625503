#include "modules/RockInventory.h"

#include "core/SaveGameData.h"

RockInventory* RockInventory::instance = nullptr;

RockInventory* RockInventory::GetInstance()
{
    if (!instance) instance = new RockInventory();
    return instance;
}

void RockInventory::Destroy()
{
    delete instance;
    instance = nullptr;
}

RockInventory::~RockInventory()
{
    DeleteAllRocks();
}

void RockInventory::Save()
{
    savedNames.clear();
    for (const Rock* rock : rocks) savedNames.push_back(rock->name);
    SaveGameData::GetInstance().SaveRockInventory(savedNames, stripShown);
}

void RockInventory::HideAll()
{
    for (Rock* rock : rocks) rock->visible = false;
    stripShown = false;
    // A new game starts with no rocks: the strip is emptied, not only hidden,
    // so the saved record holds none of the previous game's.
    DeleteAllRocks();
    Save();
}

void RockInventory::DeleteAllRocks()
{
    for (Rock* rock : rocks) delete rock;
    rocks.clear();
    places.clear();
}
