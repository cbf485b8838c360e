#pragma once

#include <string>

namespace eng::storefile {

// Renames `path`, with the side files SQLite keeps next to it, to the first
// free "<path>.corrupt-N" and returns that name. Never replaces an existing
// file. Throws std::system_error when the rename fails.
std::string moveAside(const std::string& path);

// Makes a file's creation or renaming in its folder survive a power cut.
void syncFolderOf(const std::string& path);

}  // namespace eng::storefile
