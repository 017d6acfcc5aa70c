#pragma once
// The audit: answers that are allowed but unusual, worth a second look before
// lodging. Its warnings go into the validation message list; they never stop
// the lodgment.

namespace qelt {

// Runs every audit rule, adding its messages to the list (the caller empties
// it first); true when the list is empty afterwards.
bool AuditReturn();

}  // namespace qelt
