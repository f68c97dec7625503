/*
 * Looks up each code point in the shared regular font, stopping at the first one missing; empty
 * text passes.
 */
#include <SDL_ttf.h>

#include "bwlib/text.h"
#include "core/Utf8.h"
#include "render/FontCache.h"

bool TFontHasGlyphs(const str& fontPath, const str& text) {
    TTF_Font* font = FontCache::GetFont(fontPath, 16, false);
    if (!font) return false;
    for (int cp : Utf8::Decode(text.std()))
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
    return true;
}
