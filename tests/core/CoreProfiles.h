// A fresh home folder with the profile store open on it.
#pragma once

#include "CoreTestHome.h"
#include "bwlib/prefs.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

class CoreProfiles : public CoreTestHome {
protected:
    void SetUp() override
    {
        CoreTestHome::SetUp();
        HighScoreTable::GetInstance().Clear();
        users = UserManager::CreateInstance();
    }
    void TearDown() override
    {
        UserManager::DestroyInstance();
        CoreTestHome::TearDown();
    }
    // Closes the store and opens it again, as a restart of the game does.
    void Restart()
    {
        UserManager::DestroyInstance();
        users = UserManager::CreateInstance();
    }
    TPrefs& prefs() { return *users->GetPrefs(); }

    UserManager* users = nullptr;
};

// The profile "Amira" with an empty saved game.
class CoreSavedGame : public CoreProfiles {
protected:
    void SetUp() override
    {
        CoreProfiles::SetUp();
        users->CreateNewUser("Amira", false);
        save().ClearScreenState();
        save().ClearInventory();
        save().Reset();
    }
    SaveGameData& save() { return SaveGameData::GetInstance(); }
};
