#pragma once

namespace app {
// The program's version, shown by --help.
const char* version();
}  // namespace app
