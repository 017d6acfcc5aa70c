// The entry points of one calculation library, built once for capital gains
// (QELT_MODULE_CGT) and once for family tax benefit. The library carries its
// own copy of the engine and the screen kit: its field store, navigation and
// frame are not the program's.

#include <memory>
#include <string>

#include "interview/LibraryEntryPoints.h"
#include "modules/ModuleFrame.h"

#define QELT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#ifdef QELT_MODULE_CGT
// Picked at build time, so each library exports only its own Run entry point below.
qelt::ModulePart Part() { return qelt::CapitalGainsPart(); }
#else
qelt::ModulePart Part() { return qelt::FamilyBenefitPart(); }
#endif

// One module per library, shared by every entry point; failedIndex outlives the frame so the index
// can still be asked for after FreeDLLResources.
struct Module {
  std::unique_ptr<qelt::ModuleFrame> frame;
  int failedIndex = 0;
};

Module& State() {
  static Module module;
  return module;
}

// The first byte holds the length and the text follows, so {3,'a','b','c'} gives "abc" and at most
// 255 characters fit; null gives an empty string.
std::string FromPrefixed(const unsigned char* p) {
  if (!p) return {};
  return std::string(reinterpret_cast<const char*>(p) + 1, p[0]);
}

void Run(QeltLibraryHost* frame, const unsigned char* fileName, const unsigned char* tfn, std::int32_t screen,
         std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  Module& m = State();
  // The old frame goes first: its destructor frees the shared field store and ends the part, which
  // would tear down a new frame's state if it ran afterwards.
  m.frame.reset();
  // Until a frame exists, for example when building one fails, the answer is the screen that was
  // asked for.
  m.failedIndex = screen;
  qelt::ModuleRun run;
  run.fileName = FromPrefixed(fileName);
  run.tfn = FromPrefixed(tfn);
  run.screen = screen;
  run.placement = {left, top, width, height, false, false};
  m.frame = std::make_unique<qelt::ModuleFrame>(Part(), frame, std::move(run));
}

}  // namespace

// Answers 0 whatever version is passed.
QELT_EXPORT std::int16_t CheckVersion(std::int32_t) { return 0; }

#ifdef QELT_MODULE_CGT
QELT_EXPORT void RunCGTModule(void*, QeltLibraryHost* frame, const unsigned char* fileName,
                              const unsigned char* tfn, std::int32_t screen, std::int32_t left,
                              std::int32_t top, std::int32_t width, std::int32_t height, std::uint8_t,
                              std::uint8_t) {
  Run(frame, fileName, tfn, screen, left, top, width, height);
}
#else
QELT_EXPORT void RunFTBModule(void*, QeltLibraryHost* frame, const unsigned char* fileName,
                              const unsigned char* tfn, std::int32_t screen, std::int32_t left,
                              std::int32_t top, std::int32_t width, std::int32_t height, std::uint8_t,
                              std::uint8_t) {
  Run(frame, fileName, tfn, screen, left, top, width, height);
}
#endif

// A live frame answers for itself; otherwise the index saved when the last frame was freed.
QELT_EXPORT std::int32_t GetFailedScreenIndex() {
  const Module& m = State();
  return m.frame ? m.frame->FailedScreenIndex() : m.failedIndex;
}

// Without a frame every output gets a default-constructed state; null pointers are skipped, and
// the second output receives the zoom.
QELT_EXPORT void GetWindowState(std::int32_t* left, std::int32_t* second, std::int32_t* width,
                                std::int32_t* height, std::uint8_t, std::uint8_t) {
  const Module& m = State();
  const qelt::LibraryWindowState state = m.frame ? m.frame->WindowState() : qelt::LibraryWindowState{};
  if (left) *left = state.left;
  if (second) *second = state.zoom;
  if (width) *width = state.width;
  if (height) *height = state.height;
}

// Saves where the user left before the frame is destroyed; always answers 1.
QELT_EXPORT std::uint8_t FreeDLLResources() {
  Module& m = State();
  if (m.frame) m.failedIndex = m.frame->FailedScreenIndex();
  m.frame.reset();
  return 1;
}
