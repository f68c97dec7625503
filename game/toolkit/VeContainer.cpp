#include "toolkit/VeContainer.h"

#include <algorithm>

#include "toolkit/VeImage.h"

// Searches and reorders a list of display objects, doing nothing when the list pointer is null.
VeImage* VeContainer::FindImageByName(const str& name) const
{
    if (!objects) return nullptr;
    for (VeDisplayObject* object : *objects) {
        VeImage* image = dynamic_cast<VeImage*>(object);
        if (image && image->GetName() == name) return image;
    }
    return nullptr;
}

void VeContainer::MoveToIndex(VeDisplayObject* object, int n)
{
    if (!objects) return;
    auto it = std::find(objects->begin(), objects->end(), object);
    if (it == objects->end()) return;
    int i = static_cast<int>(it - objects->begin());
    if (n <= i || n >= static_cast<int>(objects->size())) return;
    // Objects move only towards the end: in A B C D, moving A to index 2 gives B C A D.
    std::rotate(objects->begin() + i, objects->begin() + i + 1, objects->begin() + n + 1);
}
