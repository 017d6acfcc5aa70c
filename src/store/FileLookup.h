#pragma once
// Finding return files on disk without regard to case: names are completed
// in upper case, while a file copied from elsewhere may be in lower case.
// A directory that cannot be read answers "nothing there"; nothing throws.

#include <string>
#include <vector>

namespace qelt {

// The regular file that `path` names: as spelt when it is there, else the one
// in its directory whose name differs only in the case of ASCII letters.
// Empty when there is none.
std::string FindFileAnyCase(const std::string& path);

// The names of the return files of `directory`: regular files whose extension
// is ".TAX" in any case, in name order without regard to case.
std::vector<std::string> ReturnFilesIn(const std::string& directory);

// Whether `directory` holds a return file.
bool HasReturnFile(const std::string& directory);

}  // namespace qelt
