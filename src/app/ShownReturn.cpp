#include "app/ShownReturn.h"

#include "engine/TaxReturn.h"
#include "interview/TChildForm.h"
#include "store/ReturnState.h"
#include "store/Worksheets.h"

namespace qelt {

void CopyShownReturn(TaxReturn& into, TChildForm* shown) {
  into.CopyFrom(CurrentReturn());
  into.With([shown] {
    // As saving does: the boxes, then the worksheet they belong to.
    if (shown) StoreScreenControls(*shown);
    if (WorksheetKind() != 0) SaveCurrentWorksheet();
  });
}

}  // namespace qelt
