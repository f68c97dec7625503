// The holder on the left of the pyramid grid: the level's pyramid tiles,
// taken one at a time onto the cursor and put back by any press while one is
// carried. It owns the tiles it holds.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "toolkit/VeImage.h"

class TSound;

class PyramidTileHolder : public VeImage {
public:
    explicit PyramidTileHolder(const str& imagePath);
    ~PyramidTileHolder() override;
    PyramidTileHolder(const PyramidTileHolder&) = delete;
    PyramidTileHolder& operator=(const PyramidTileHolder&) = delete;

    void Refill(const str& tilePath, int n);
    void TakeBackCarried();
    void OnMouseDown(const TPoint& point);
    void Draw() override;

    void PlayPlaceSound();
    void PlayClickSound();
    int GetTileCount() const { return static_cast<int>(tiles.size()); }

private:
    void ClearTiles();

    std::vector<VeImage*> tiles;
    boost::shared_ptr<TSound> placeSound;
    boost::shared_ptr<TSound> clickSound;
};
