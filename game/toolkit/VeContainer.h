// A view over an owner's drawing list: finds images by name and moves an
// object to the top. It owns neither the list nor the objects.
#pragma once

#include <vector>

#include "bwlib/str.h"

class VeDisplayObject;
class VeImage;

class VeContainer {
public:
    explicit VeContainer(std::vector<VeDisplayObject*>* objects) : objects(objects) {}
    virtual ~VeContainer() {}

    // The first image (by run-time type) of that exact name, or null.
    VeImage* FindImageByName(const str& name) const;
    // Moves object to index n; the ones between move down one place. An object
    // not in the list, or an index outside it, changes nothing.
    void MoveToIndex(VeDisplayObject* object, int n);

private:
    std::vector<VeDisplayObject*>* objects;
};
