#pragma once
// The entry points of the external calculation libraries, as the program
// and the libraries both declare them. Texts cross as length-prefixed bytes
// (a length byte, then up to 255 Latin-1 characters).

#include <cstdint>

extern "C" {

// Handed over in place of the frame window: the library posts its completion
// request through it (1131 done, 1132 done and exit the program).
struct QeltLibraryHost {
  void* context;
  void (*post)(void* context, std::int32_t message);
};

// Asked with 1: 0 fits, -1 the library is older, 1 newer.
using CheckVersionProc = std::int16_t (*)(std::int32_t);
// RunFTBModule / RunCGTModule: returns at once, posts through `frame` when done.
using RunModuleProc = void (*)(void* application, QeltLibraryHost* frame, const unsigned char* fileName,
                               const unsigned char* tfn, std::int32_t screen, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height,
                               std::uint8_t maximised, std::uint8_t minimised);
using GetFailedScreenIndexProc = std::int32_t (*)();
using GetWindowStateProc = void (*)(std::int32_t* left, std::int32_t* second, std::int32_t* width,
                                    std::int32_t* height, std::uint8_t, std::uint8_t);
using FreeDLLResourcesProc = std::uint8_t (*)();

}  // extern "C"

namespace qelt {

constexpr std::int32_t kLibraryDoneMessage = 1131;
constexpr std::int32_t kLibraryDoneExitMessage = 1132;

}  // namespace qelt
