#pragma once
// Files of the authoring tools live in the application's data folder: a path set in content is
// read below that folder, and one that could lead out of it is refused.

#include <string>
#include <string_view>

// The full path of `relative` inside the data folder. Throws std::invalid_argument, naming the
// path, when it is empty, absolute, or has a ".." part.
std::string DataFolderFile(std::string_view relative);
