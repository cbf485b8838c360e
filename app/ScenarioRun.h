#pragma once
// One scenario file, run in this process on a fresh engine and a store inside `storeDir`.
#include <string>

#include "app/Report.h"

namespace app {

// With `frameStats`, the frames' times go on the report at the end.
void runScenario(const std::string& file, const std::string& storeDir, const std::string& sceneDir, Report& report,
                 bool frameStats = false);

}  // namespace app
