/*
 * The address of Create doubles as the type's class id.
 */
#include "modules/Bubble.h"

TWindow* Bubble::Create() { return new Bubble(); }

bool Bubble::IsKindOf(TClassId id) const { return id == GetFactory() || id == TWindow::ClassId(); }
