/*
 * Keeps Begin2d's result, so after an early End the destructor does nothing.
 */
#include "toolkit/Render2dScope.h"

#include "bwlib/render.h"

Render2dScope::Render2dScope() : active(TRenderer::Begin2d()) {}

void Render2dScope::End()
{
    if (!active) return;
    TRenderer::End2d();
    active = false;
}
