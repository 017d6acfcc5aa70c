#pragma once
// A calculation library is mapped into the program as it lies on disk: a file
// cut short maps pages past its end, and the first touch of one kills the
// program. So a library file is looked over before it is loaded.

#include <string>

namespace qelt {

// Empty when `path` is a regular file holding a whole shared library for this
// machine: its header, its program and section header tables and every loaded
// segment lie within the file. Otherwise why not, naming the file.
std::string LibraryFileFault(const std::string& path);

}  // namespace qelt
