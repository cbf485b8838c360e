/*
 * Activation schedules Fadeout by its name, and Fadeout switches off the whole object, not just
 * this component.
 */
#include "props/SlefDeactivate.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(SlefDeactivate, t) { t.op("Fadeout", &SlefDeactivate::Fadeout); }

void SlefDeactivate::onActivate() { invoke("Fadeout", kShownSeconds); }

void SlefDeactivate::Fadeout() { gameObject().setActive(false); }
