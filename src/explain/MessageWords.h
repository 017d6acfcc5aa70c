#pragma once
// A check's message explained in the taxpayer's words: each box its rule
// read, named as the taxpayer knows it, with what it held, and the screen
// that asks for it.

#include <string>
#include <vector>

namespace qelt {

struct ReasonLine {
  int tag = 0;     // 0: a line that names no box
  int screen = 0;  // where the box is asked; 0 for none
  std::string words;
};

// The boxes behind the message at `index` of the message list, for messages
// listed while a ReasonRecording ran; empty otherwise.
std::vector<ReasonLine> MessageReasonLines(int index);

// How a box's content reads in a reason: "ticked", "blank", "filled in" (a table), the text.
std::string BoxValueWords(int tag, const std::string& text);

// A box as the taxpayer knows it (the explanation's words); a figure with no
// words of its own is called what it is.
std::string BoxName(int tag);

// The caption of interview screen `number`, or "" when there is no such screen.
std::string ScreenName(int number);

}  // namespace qelt
