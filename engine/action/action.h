#pragma once

// Timed actions. Run one with node->runAction(...); tags find it again.
#include "engine/action/Action.h"            // base: target, tag, start/step/update/stop
#include "engine/action/ActionEase.h"        // base of the easings: reshapes an action's progress
#include "engine/action/ActionInstant.h"     // base of the one-step actions
#include "engine/action/ActionInterval.h"    // base of timed actions; subclass it for your own
#include "engine/action/ActionList.h"        // the list of a variadic Sequence or Spawn create
#include "engine/action/ActionManager.h"     // steps every node's actions once per frame
#include "engine/action/BezierBy.h"          // cubic Bezier move, points relative to the start
#include "engine/action/BezierTo.h"          // cubic Bezier move, points in the parent's space
#include "engine/action/CallFunc.h"          // calls a function
#include "engine/action/CallFuncN.h"         // calls a function with the node
#include "engine/action/CallFuncND.h"        // calls a function with the node and a data word
#include "engine/action/DelayTime.h"         // waits
#include "engine/action/EaseBackInOut.h"     // pulls back, then overshoots
#include "engine/action/EaseBounceOut.h"     // lands with bounces
#include "engine/action/EaseIn.h"            // power curve t^rate
#include "engine/action/EaseInOut.h"         // power curve mirrored about the middle
#include "engine/action/EaseOut.h"           // power curve t^(1/rate)
#include "engine/action/EaseRateAction.h"    // base of the power-curve easings
#include "engine/action/EaseSineIn.h"        // quarter sine, slow start
#include "engine/action/EaseSineInOut.h"     // half cosine, slow at both ends
#include "engine/action/EaseSineOut.h"       // quarter sine, slow end
#include "engine/action/FadeIn.h"            // opacity to 255
#include "engine/action/FadeOut.h"           // opacity to 0
#include "engine/action/FadeTo.h"            // opacity to a value
#include "engine/action/FiniteTimeAction.h"  // base of actions with a duration
#include "engine/action/Hide.h"              // makes the node invisible
#include "engine/action/MoveBy.h"            // moves by an offset
#include "engine/action/MoveTo.h"            // moves to a position
#include "engine/action/RemoveSelf.h"        // removes the node from its parent
#include "engine/action/Repeat.h"            // runs an action n times
#include "engine/action/RepeatForever.h"     // runs an action until stopped
#include "engine/action/RotateBy.h"          // turns by an angle (clockwise positive)
#include "engine/action/RotateTo.h"          // turns to an angle, the short way
#include "engine/action/ScaleBy.h"           // multiplies the scale
#include "engine/action/ScaleTo.h"           // scales to a value, uniform or per axis
#include "engine/action/Sequence.h"          // one after another
#include "engine/action/Show.h"              // makes the node visible
#include "engine/action/Spawn.h"             // all at once
#include "engine/action/Speed.h"             // re-times a running action by a factor
#include "engine/action/TintTo.h"            // colour to a value
