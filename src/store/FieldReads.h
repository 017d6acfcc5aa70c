#pragma once
// While set, the observer is told of every field read through the store's
// free reading functions (not its members): the checks learn from it which
// boxes a rule looked at. nullptr turns it off; off, a read costs one test
// of a pointer.

namespace qelt {

using FieldReadObserver = void (*)(int tag);
void SetFieldReadObserver(FieldReadObserver observer);

}  // namespace qelt
