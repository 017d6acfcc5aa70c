// The dictionary against its published listing: where each run of records
// starts and ends, the terminators, the totals by type and flag, and the
// structure the writer relies on.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <vector>

#include "lodge/LodgmentDictionary.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

const LodgmentRecord& At(int number) { return LodgmentDictionary()[static_cast<size_t>(number - 1)]; }

// A record that opens a group, a block or a memo: where the listing breaks.
bool OpensSomething(const LodgmentRecord& r) {
  return r.type == 'G' || r.type == 'W' || r.type == 'w' || r.type == 'a' || (r.type == 'M' && r.flag == ' ');
}

struct RecordRun {
  int first, last, tag;  // record numbers from 1; the tag of the first record
};

// Every run of the listing, in order.
const std::vector<RecordRun> kRuns = {
    {1, 38, 997},    {39, 55, 404},    {56, 95, 408},    {96, 178, 973},   {179, 182, 448}, {183, 186, 447},
    {187, 190, 847}, {191, 201, 846},  {202, 206, 574},  {207, 336, 462},  {337, 341, 410}, {342, 345, 840},
    {346, 349, 841}, {350, 353, 1398}, {354, 357, 540},  {358, 360, 974},  {361, 361, 541}, {362, 362, 553},
    {363, 363, 926}, {364, 364, 1393}, {365, 396, 760},  {397, 417, 753},  {418, 424, 600}, {425, 511, 1220},
    {512, 543, 764}, {544, 574, 755},  {575, 575, 9998}, {576, 576, 1010}, {577, 588, 758}, {589, 589, 1011},
    {590, 595, 449}, {596, 596, 1012}, {597, 602, 450},  {603, 603, 1013}, {604, 613, 548}, {614, 614, 1014},
    {615, 622, 452}, {623, 634, 759},  {635, 644, 771},  {645, 647, 719},  {648, 651, 720}, {652, 655, 721},
    {656, 678, 770}, {679, 681, 1107}, {682, 686, 1108}, {687, 694, 773},  {695, 697, 747}, {698, 702, 745},
    {703, 708, 777}, {709, 715, 715},  {716, 732, 769},
};

TEST(LodgmentDictionaryTest, RunsStartWhereTheListingBreaks) {
  ASSERT_EQ(LodgmentDictionary().size(), 734u);
  int expectedFirst = 1;
  for (const RecordRun& run : kRuns) {
    SCOPED_TRACE("records " + std::to_string(run.first) + " to " + std::to_string(run.last));
    EXPECT_EQ(run.first, expectedFirst);
    EXPECT_EQ(At(run.first).tag, run.tag);
    EXPECT_EQ(OpensSomething(At(run.first)), run.first != 1);
    // Nothing else opens inside the run, so its length is the listing's.
    for (int n = run.first + 1; n <= run.last; ++n) EXPECT_FALSE(OpensSomething(At(n))) << "record " << n;
    expectedFirst = run.last + 1;
  }
  EXPECT_EQ(expectedFirst, 733);
}

TEST(LodgmentDictionaryTest, EndsWithTwoTerminators) {
  for (int n : {733, 734}) {
    const LodgmentRecord& r = At(n);
    EXPECT_EQ(r.tag, kLodgmentTerminatorTag);
    EXPECT_TRUE(r.code.empty());
    EXPECT_EQ(r.flag, '\0');
    EXPECT_EQ(r.type, '\0');
    EXPECT_EQ(r.width, 0);
  }
  for (int n = 1; n <= 732; ++n) EXPECT_NE(At(n).tag, kLodgmentTerminatorTag) << "record " << n;
}

TEST(LodgmentDictionaryTest, TotalsByTypeAndFlag) {
  std::map<char, int> types, flags;
  for (const LodgmentRecord& r : LodgmentDictionary()) {
    ++types[r.type];
    ++flags[r.flag];
  }
  const std::map<char, int> expectedTypes = {
      {'$', 299}, {'T', 178}, {'I', 56}, {'Q', 33}, {'D', 32}, {'C', 31}, {'G', 28},
      {'L', 18},  {' ', 13},  {'W', 11}, {'q', 10}, {'M', 9},  {'X', 5},  {'x', 3},
      {'w', 1},   {'E', 1},   {'a', 1},  {'Y', 1},  {'y', 1},  {'U', 1},  {'\0', 2}};
  const std::map<char, int> expectedFlags = {{' ', 556}, {'M', 99}, {'Y', 63},
                                             {'E', 13},  {'y', 1},  {'\0', 2}};
  EXPECT_EQ(types, expectedTypes);
  EXPECT_EQ(flags, expectedFlags);
}

// What the writer takes for granted: codes of three capitals, real field tags
// outside blocks, scratch tags inside them, columns within their group, and
// an end record closing every block.
TEST(LodgmentDictionaryTest, RecordsFitTheWriter) {
  const auto records = LodgmentDictionary();
  bool inBlock = false;
  int groupWidth = -1;
  for (size_t i = 0; i + 2 < records.size(); ++i) {
    const LodgmentRecord& r = records[i];
    SCOPED_TRACE("record " + std::to_string(i + 1));
    if (!r.code.empty()) {
      ASSERT_EQ(r.code.size(), 3u);
      for (char c : r.code) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)));
    }
    if (r.flag == 'M') {
      ASSERT_GE(groupWidth, 1) << "a member without a group";
      EXPECT_GE(r.tag, 0);
      EXPECT_LE(r.tag, groupWidth);
      continue;
    }
    groupWidth = r.type == 'G' ? r.width : -1;
    if (r.type == 'W' || r.type == 'w') {
      EXPECT_FALSE(inBlock) << "blocks do not nest";
      EXPECT_TRUE(ValidWorksheetKind(r.tag - kWorksheetListBase));
      inBlock = true;
    } else if (r.flag == 'E') {
      if (r.tag == 0) {
        EXPECT_TRUE(inBlock) << "an end without a block";
        inBlock = false;
      } else {
        EXPECT_EQ(r.tag, kLodgmentConditionalTag);
      }
    } else if (r.type != 'a') {
      if (inBlock) {
        EXPECT_TRUE(IsScratchTag(r.tag)) << r.tag;
      } else {
        EXPECT_TRUE(ValidTag(r.tag) && !IsScratchTag(r.tag)) << r.tag;
      }
    }
  }
  EXPECT_FALSE(inBlock);
}

}  // namespace
}  // namespace qelt
