#pragma once
// The return as the taxpayer sees it now: the store, with what the shown
// screen holds and the worksheet open on it, in a return of its own. What
// the desktop works out or compares from it leaves the return being typed
// untouched.

namespace qelt {

class TaxReturn;
class TChildForm;

// `into` becomes a copy of the calling thread's return with the shown
// screen's controls stored and its open worksheet saved in its kind.
void CopyShownReturn(TaxReturn& into, TChildForm* shown);

}  // namespace qelt
