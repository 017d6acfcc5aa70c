#pragma once
// The capital gains, baby bonus and family tax benefit scripts: their tests
// check these scripts' inventory rows, which the return form's tests leave out.

#include <vector>

namespace qelt::test {

struct Schedule {
  const char* name;
  int bands;
  // The list field of the worksheet kind whose row the print-out loads into
  // the work fields before loading the script; 0 for none.
  int worksheet;
};

// Band counts are what the print selection loads: "SCHEDCGT" bands 1-4, and so on.
inline const std::vector<Schedule>& Schedules() {
  static const std::vector<Schedule> all = {
      {"SCHEDCGT", 4, 1220}, {"CGTWSHT", 1, 0},   {"CGTCHOICE", 2, 0},  {"CGTNASS", 1, 0},
      {"CGTDISEV", 3, 0},    {"BBDET", 5, 769},   {"BBONELG", 2, 769},  {"FTB1", 1, 771},
      {"FTB2", 1, 770},      {"FTB3", 1, 770},    {"FTB4", 1, 773},     {"FTB5", 1, 773},
      {"FTB6", 1, 777},      {"FTB7", 1, 777},    {"FTB9", 1, 0},       {"FTB8SCMP", 1, 771},
      {"FTBDRSC", 1, 777},   {"FTBDSC", 1, 773},  {"FTBMATSC", 1, 771}, {"FTBPOSSC", 1, 771},
      {"FTBPRSC", 1, 777},   {"FTBSPSC", 1, 770},
  };
  return all;
}

}  // namespace qelt::test
