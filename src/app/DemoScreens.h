#pragma once
// Demonstration screens registered under the numbers of screens that are not
// built yet, so that qelt shows the frame and the navigation at work: the
// start screen, the personal details and one Yes/No question. Each real
// screen class replaces its stand-in when it registers.

namespace qelt {

void RegisterDemoScreens();

}  // namespace qelt
