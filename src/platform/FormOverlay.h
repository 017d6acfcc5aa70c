#pragma once
// The display fields laid over the printed form in the main window. The store
// pushes values into them; how a value is drawn is the form view's business.

#include <string_view>

namespace qelt {

class FormOverlay {
 public:
  static constexpr int kEntryCount = 200;

  virtual ~FormOverlay() = default;
  // Entries are numbered 0..199; an entry bound to no field has tag 0.
  virtual int EntryTag(int entry) const = 0;
  virtual void ShowNumber(int entry, long double value) = 0;
  virtual void ShowText(int entry, std::string_view text) = 0;
  virtual void ClearEntry(int entry) = 0;
};

// Where there is no window (tests, the command-line tool): no entry is bound.
class NullFormOverlay final : public FormOverlay {
 public:
  int EntryTag(int) const override { return 0; }
  void ShowNumber(int, long double) override {}
  void ShowText(int, std::string_view) override {}
  void ClearEntry(int) override {}
};

}  // namespace qelt
