#pragma once
// The Simplified Tax System questions (screens 219 to 222), reached in order
// after the lodgment questions or as a detour from an item that cannot be
// completed without the STS election.

namespace qelt {

// The detour from an item's question: tells the user why, remembers the
// item's first screen as the return point and moves to the first STS
// question. The caller shows the new position (a question screen does so
// itself once its position changed).
void StartStsDetour(int itemFirstScreen);

// Leaving the STS questions: back to the screen after the return point when
// one is set (and forgetting it), else `skip` screens on.
void LeaveStsQuestions(int skip);

}  // namespace qelt
