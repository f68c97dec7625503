// The drawable base of the toolkit's display objects. There is no scene graph:
// owners keep plain pointers and call Draw in the order the objects appear.
#pragma once

class VeDisplayObject {
public:
    virtual ~VeDisplayObject() {}
    virtual void Draw() = 0;
};
