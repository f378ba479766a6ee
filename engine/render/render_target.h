#pragma once
// The node lives with the other scene nodes now: include
// "engine/scene/render_target.h". This forwarding header stays only until every
// includer has moved.
#include "engine/scene/render_target.h"
