#include "world/BallThrowEvent.h"

#include "platform/core/TypeBuilder.h"

// The first ThrowBall of the ball's object throws, as the scene may name another one of it.
void BallThrowEvent::Throw() { throwball->gameObject().requireComponent<ThrowBall>().Throwball(); }

ENG_DESCRIBE(BallThrowEvent, t) {
    t.field("throwball", &BallThrowEvent::throwball);
    t.op("Throw", &BallThrowEvent::Throw);
}
