// The object types of a level file's "ObjectsList" (the value of "type") and
// the per-object states a hidden-object level saves, in file order.
#pragma once

enum HogObjectType {
    BGLAYERS = 0,
    HIDDENOBJ = 1,
    COMPOSITEOBJ = 2,
    COMPOSITEOBJ_HOLDER = 3,
    SUBCOMPOSITEOBJ_HOLDER = 4,
    SUBCOMPOSITEOBJ = 5,
    PIVOTROTATE_ACTION = 6,
    SCROLLING_ACTION = 7,
    ANIM = 8,
    ANIM_ACTION = 9,
    PARTICLES = 10,
    kNoHogObjectType = -1
};

enum HogObjectState {
    kHogCut = 0,      // taken out of play by the random cut, still drawn
    kHogPresent = 1,
    kHogFound = 2     // removed from the scene
};
