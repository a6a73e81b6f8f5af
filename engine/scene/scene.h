#pragma once

// The scene tree.
#include "engine/scene/ActionRunner.h"  // what a node asks of the action manager
#include "engine/scene/Label.h"         // text in a bitmap font or the system font
#include "engine/scene/Layer.h"         // a full-screen node (content size = visible size)
#include "engine/scene/Node.h"  // tree, transforms, opacity/colour, actions, steps, drawing hooks
#include "engine/scene/ParticleSystem.h"  // particles from a .plist description
#include "engine/scene/Scene.h"           // the root of the running tree
#include "engine/scene/StepScheduler.h"   // what a node asks of the scheduler
