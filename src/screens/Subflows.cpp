/*
 * Keeps one shared depreciation context, 0 until a screen sets it.
 */
#include "screens/Subflows.h"

namespace qelt {

int& DepreciationContext() {
  static int context = 0;
  return context;
}

}  // namespace qelt
