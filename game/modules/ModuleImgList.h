// Module images: pictures a scene shows or hides (an opened chest, a revealed
// passage). Interactive objects reveal them; nothing hides them again.
#pragma once

#include <vector>

#include "bwlib/str.h"
#include "toolkit/VeImage.h"

class TXmlNode;

class ModuleImg : public VeImage {
public:
    ModuleImg() {}
    ~ModuleImg() override {}
};

class ModuleImgList {
public:
    ModuleImgList() {}
    ~ModuleImgList();
    ModuleImgList(const ModuleImgList&) = delete;
    ModuleImgList& operator=(const ModuleImgList&) = delete;

    // level > "images" > "image", placed by their top-left corners; saved bits
    // only show.
    void Load(TXmlNode* level);
    void SaveState();
    void Update(unsigned dt) { (void)dt; }
    void Draw();
    void Show(const str& name);

    const std::vector<ModuleImg*>& GetImages() const { return images; }

private:
    std::vector<ModuleImg*> images;  // owned, in file order
};
