// Short Ogg sounds from a ".snd" description (format: tools/README.md).
#pragma once

#include <string>
#include <vector>

#include "ArtScript.h"

// Makes every sound of the description in outDir; appends the files written.
// Throws DescError with "file:line: message" on a bad description.
void RunSoundScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written);

// Mono samples -1..1 at the rate, written as Ogg Vorbis. False with a message on failure.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, std::string& error);
