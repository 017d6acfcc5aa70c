#pragma once
// Where the shared depreciation screens are working: the worksheet kind they
// edit, which also says where they go back to when the user is done. The
// screen that opens them sets it first.

namespace qelt {

int& DepreciationContext();

}  // namespace qelt
