#include "player/treeChoping.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

void treeChoping::ResetTrees() { engine::trace("Quitcalled"); }

REGISTER_CLASS(treeChoping, engine::Component) { op("ResetTrees", &treeChoping::ResetTrees); }
