/*
 * Resolves a text through the platform singleton; a null platform or table yields the key.
 */
#include "core/GameString.h"

#include "bwlib/platform.h"
#include "bwlib/stringtable.h"

str GameString(const str& key)
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(key) : key;
}
