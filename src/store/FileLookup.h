#pragma once
// Finding return files on disk without regard to case: names are completed
// in upper case, while a file copied from elsewhere may be in lower case.
// A directory that cannot be read answers "nothing there"; nothing throws.

#include <string>

namespace qelt {

// The regular file that `path` names: as spelt when it is there, else the one
// in its directory whose name differs only in the case of ASCII letters.
// Empty when there is none.
std::string FindFileAnyCase(const std::string& path);

// Whether `directory` holds a return file: a regular file whose extension is
// ".TAX" in any case.
bool HasReturnFile(const std::string& directory);

}  // namespace qelt
