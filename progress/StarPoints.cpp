/*
 * Reads the points afresh from the store each time, 0 when never written.
 */
#include "progress/StarPoints.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"

int StarPoints::Points() { return eng::Engine::current().store().getInt("Points", 0); }

ENG_STATICS(StarPoints, t) { t.staticProperty<int>("Points", &StarPoints::Points); }
