/*
 * Passes a button press on to the platform's quit service as a request.
 */
#include "frontend/QuitGame.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/QuitRequest.h"

void QuitGame::Quit() { engine().service<eng::QuitRequest>().request(); }

ENG_DESCRIBE(QuitGame, t) { t.op("Quit", &QuitGame::Quit); }
