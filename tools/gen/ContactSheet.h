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
