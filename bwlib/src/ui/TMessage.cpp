/*
 * Builds a message with its source's name, left empty without a source.
 */
#include "bwlib/window.h"

TMessage::TMessage(int type, TWindow* source)
    : mType(type), mSource(source), mName(source ? source->GetName() : str()) {}
