// The calculator's first screen: what it will ask and how it ends.

#include "modules/capgain/CapitalGainsScreens.h"

namespace qelt {

namespace {

constexpr int kHelp = 37;

class TQCGT_04 final : public TModuleScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_04";
  static constexpr int kNumber = cgt::kStartScreen;
  TQCGT_04() : TModuleScreen(kName, kNumber, kHelp) {
    nextScreen = cgt::kAfterTheItem;
    ScreenLayout layout(*this);
    layout.Heading("The capital gains calculator");
    layout.Text({"The calculator works out item 17 and the capital gains schedule of your return from a "
                 "worksheet for each asset you sold or otherwise disposed of this year.",
                 "", "Press <T1>Next<.> when you are done: the interview goes on with the next item."});
  }
};

}  // namespace

std::vector<ModuleScreen> CapitalGainsScreens() { return ModuleScreens<TQCGT_04>(); }

}  // namespace qelt
