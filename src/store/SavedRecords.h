#pragma once
// Which records a save writes into the return file. The file's writer leaves
// the others out, and the store's settling counts a record the save leaves
// out as no change, however it is typed: a return read back has none of them.

namespace qelt {

struct FieldRecord;

// False for an unset record, an amount of 0, an unticked box and an empty
// list; a zero marker is not 0 and is written.
bool WrittenBySave(const FieldRecord& record);

}  // namespace qelt
