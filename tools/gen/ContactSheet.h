// A chapter's art on one picture: every module's background with its buttons,
// objects and exits in place, and beside it every picture of the module (the
// hidden objects, scene buttons, interactive objects and revealed images)
// with its name, as the level files list them.
#pragma once

#include <string>
#include <vector>

#include "ArtScript.h"

// chapter: data-relative ("Modules/Chapter1"); roots: the data folders searched
// in order (data/, then the generated art). Throws DescError on failure.
void RenderContactSheet(const std::string& chapter, const std::vector<std::string>& roots, const GenOptions& options,
                        const std::string& outFile);

// One module's level at full size (module: "Modules/Chapter2/TombChamberHOG"),
// and on standard output, for every hidden object, how much of it is left in
// view by what is drawn over it and whether its centre is hit.
void RenderScene(const std::string& module, const std::vector<std::string>& roots, const std::string& outFile);
